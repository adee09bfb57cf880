// The figures a page's result frame shows, and the one row of its result grid that is in use:
// the row the grid highlights, the results report prints, Transfer hands to the host and the
// roughness dialogs start from.
//
// Figures belong to the choice they were computed for: the tool, grade and material group as
// the page's lists highlight them. Before a run writes the frame, figures of another choice go
// (ShownChoice), so that neither a report nor the host takes them for the choice on screen.
//
// Rows are identified by their place below the header: the n-th step of the choice's feed or
// chip-thickness series. A run's new rows keep the row that was in use current while the grid
// still has it; the shown values of a row change with the relative feed and speed, its place
// does not. Rows of another choice have gone before the refill, so a new choice starts at the
// row its run proposes, else at the first data row.
#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace marlevo {

class Grid;

// What the result frame shows figures of; nothing while it is empty.
template <typename Choice>
class ShownChoice {
public:
    // The frame was emptied, or the page attached anew.
    void forget() { shown_.reset(); }

    // Whether the frame shows figures of a choice other than `current`.
    bool showsOther(const Choice& current) const { return shown_ && *shown_ != current; }

    // Figures of another choice than `current` go: `clear` empties the page's frame (and calls
    // forget()).
    void dropOther(const Choice& current, const std::function<void()>& clear) {
        if (showsOther(current))
            clear();
    }

    // A run for `current` writes the frame next: what it showed of another choice goes first.
    void runFor(const Choice& current, const std::function<void()>& clear) {
        dropOther(current, clear);
        shown_ = current;
    }

private:
    std::optional<Choice> shown_;
};

// What a page's calculation differs in. runPageCalculation does what every page does with it.
template <typename Choice, typename Result>
struct PageCalculation {
    bool attached = false;  // the page view is loaded; without it nothing runs
    ShownChoice<Choice>& shown;
    std::function<Choice()> highlighted;       // the choice the page's lists highlight now
    std::function<void()> clear;               // empties the result frame (and forgets the choice)
    std::function<bool()> chosen;              // a tool and grade are chosen to calculate for
    std::function<Result()> calculate;         // gathers the inputs and calculates
    std::function<void(const Result&)> apply;  // writes what the run left behind
    // The message for a failure outside the calculation, from the failure's description.
    std::function<QString(const QString& description)> failureText;
};

namespace detail {
// Runs `body`. Should it fail, `dropStale` runs (its own failure ignored) and a message box shows
// `failureText` of the failure's description.
void runReportingFailure(const std::function<void()>& body, const std::function<void()>& dropStale,
                         const std::function<QString(const QString&)>& failureText);
}  // namespace detail

// One run of a page's calculation: without a loaded page nothing happens; without a choice the
// figures of another choice go and nothing is calculated; otherwise the calculation runs, and
// when it ran, the figures of another choice go before its result is written. A failure on the
// way drops the figures of another choice and shows its message.
template <typename Choice, typename Result>
void runPageCalculation(const PageCalculation<Choice, Result>& c) {
    if (!c.attached)
        return;
    const auto dropStale = [&c] { c.shown.dropOther(c.highlighted(), c.clear); };
    detail::runReportingFailure(
        [&c, &dropStale] {
            if (!c.chosen()) {
                dropStale();
                return;
            }
            const Result r = c.calculate();
            if (r.ran)
                c.shown.runFor(c.highlighted(), c.clear);
            c.apply(r);
        },
        dropStale, c.failureText);
}

// Replaces the data rows of a result grid by `rows` (each a tab-separated text of its cells),
// the header row kept, and makes the row in use current and highlighted across the whole row:
// the data row that was current before, while the grid still has it; else `proposed` when it
// is a data row; else the first data row. Drawing is held off while the rows are written.
void refillResultRows(Grid& grid, const std::vector<QString>& rows,
                      std::optional<int> proposed = std::nullopt);

// The row of a result grid that is in use: its current row; the first data row while the
// header row is current; none without a data row.
std::optional<int> rowInUse(const Grid& grid);

// How often the grid's rows were written by refillResultRows. A calculation that fails before
// it writes its rows leaves the rows of the run before it, and this count as it was.
int resultRefills(const Grid& grid);

// Whether a grade grid has a current row to read a grade from. A page without one has nothing
// chosen: it calculates nothing, as without any tool.
bool gradeChosen(const Grid& grades);

}  // namespace marlevo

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

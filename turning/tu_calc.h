// The turning calculation as a plain function of its inputs: the status lines, the depth-of-cut
// limit of the chosen grade, and one result row per feed step of the grade with feed, chip
// thickness, cutting speed, spindle speed and power. The page gathers the inputs from its controls
// and the database and applies the result; nothing here touches a widget or the database.
//
// A value that could not be read travels as a failed CalcValue; the run fails at the step that
// reads it, with the failure box of the values reached so far. No NaN or infinity ever reaches a
// result row: every quantity is checked as it is computed.
#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "calcvalue.h"

namespace marlevo::turning {

struct TuCalcInput {
    // Page state.
    bool hasHolders = false;  // the holder list has entries; without them nothing runs
    QString gradeRowError;    // set when the grade grid has no current row to read
    QString gradeName;        // column 0 of the grade row
    QString gradeMark;        // column 1 of the grade row ("x": unsuitable)
    QString group;            // material group as the combo shows it

    // Boxes, already converted.
    CalcValue relFeed, relSpeed;  // percent
    CalcValue ap;                 // mm
    CalcValue diameter;           // mm
    CalcValue kappa;              // hidden entering-angle caption, degrees
    float maxAp = 0;              // gsngTuMaxAp

    // Grade part (qrySelectPartsTurning by the grade row's part id).
    CalcValue start, stop;  // whole numbers, 16-bit
    CalcValue y, yjust;     // their sum is the rake angle

    // Grade factor (qrySelectSortTurning): whether the grade has a row, and its factor.
    bool gradeFound = false;
    CalcValue hFactor;

    // Material group (qrySelectMatGroup).
    CalcValue v0t, kc11, mc;

    // Feed steps from Start to Stop (qrySelectFeed), in order. A step beyond the vector is the
    // "no current record" failure of reading past the end.
    std::vector<CalcValue> feeds;
};

struct TuRow {
    float f = 0, h = 0, vc = 0, n = 0, p = 0;
};

// The failure box: the description and the values of the run at that moment.
struct TuCalcError {
    QString description;
    float h = 0, kappa = 0, d = 0, v0t = 0, ap = 0;
};

// What one run leaves behind. Fields that the run did not reach stay empty; the page writes
// only what is set, in the order of the steps.
struct TuCalcResult {
    bool ran = false;  // false when the holder list is empty: nothing is written
    std::vector<int> statusTexts;
    std::optional<CalcNumber> limitMessage;  // message 1004 with the limit, and the box's new text
    int stopText = 0;                        // a text shown alone that ends the run (111)
    bool gridCleared = false;                // the result grid was emptied to its header row
    std::vector<TuRow> rows;                 // rows appended after clearing
    std::optional<int> gridHeight;           // twips
    std::optional<TuCalcError> error;
};

// The relative speed and feed come from spinners that step between these bounds; a typed value
// beyond them is refused, since a feed below -100 % would turn the feed negative.
inline constexpr double kTuRelativeMin = -100;
inline constexpr double kTuRelativeMax = 100;

// The largest workpiece diameter in mm: the box holds a single-precision value shown with one
// decimal, and a single keeps 7 significant digits, so a larger value no longer shows its tenth.
inline constexpr double kTuMaxDiameter = 999999.9;

// Height of the header row of the result grid, in twips: the grid never gets lower.
inline constexpr int kTuGridHeaderTwips = 500;

TuCalcResult tuCalculate(const TuCalcInput& in);

}  // namespace marlevo::turning

namespace marlevo::turning {

// The holder dimension as the dimension list shows it, from its designation s (positions from
// 1; a position beyond the end counts as empty):
// - a "-" in position 5: the first 4 characters ("AB12-CDEFG" shows "AB12");
// - else a "-" in position 3: the first 3 characters, "-", then s from position 10
//   ("AB-CDEFG-123" shows "AB--123");
// - else s from position 6 ("ABCDE20K11" shows "20K11"; five characters or fewer show empty).
QString tuShortDesignation(const QString& s);

}  // namespace marlevo::turning

namespace marlevo::turning {

// The theoretical roughness of each feed step of a grade: f = Feed x (rf / 100 + 1) and
// Ra = f^2 x 50 / r, with r the nose radius CRadius, or the length of a round insert (one whose
// designation starts with an upper-case "R").
struct TuSurfaceInput {
    QString rem1;
    CalcValue cRadius, length;
    CalcValue start, stop;         // 16-bit whole numbers
    CalcValue relFeed;             // percent
    std::vector<CalcValue> feeds;  // from Start on; a step beyond is "no current record"
};

struct TuSurfaceRow {
    float f = 0, ra = 0;
};

struct TuSurfaceResult {
    std::vector<TuSurfaceRow> rows;  // the rows reached, also when the run failed
    int gridHeight = 0;              // twips, 240 for the header and for every row
    std::optional<QString> error;    // ends the run; shown with the feed and radius below
    float f = 0, r = 0;              // the values at the end (0 when not reached)
};

TuSurfaceResult tuSurfaceRoughness(const TuSurfaceInput& in);

// The depth of cut as a whole percentage of the diameter, 2 x ap / D x 100 rounded (halves to
// even); empty when either is no number or D is 0.
std::optional<int> tuDepthPercent(const CalcValue& ap, const CalcValue& d);

}  // namespace marlevo::turning

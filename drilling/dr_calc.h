// The drilling calculation as a plain function of its inputs: the drill type built from the drill's
// designation, group and grade, the feed and cutting speed found for it, and one result row with
// cutting speed, spindle speed, feed, feed force, feed rate, torque and power.
//
// The page gathers the inputs from its controls and the database; the few rules that decide which
// rows and columns it reads (series code, grade of the factor row, material column) are the small
// functions below, shared by the page and the calculation so both name the same row. Nothing here
// touches a widget or the database.
//
// Failures: a value that is missing (box without a number, empty or absent field, no row) ends the
// run at the step that reads it, with its description and nothing else; what the run reached
// before stays (status, labels). A relative speed or feed beyond -100 to 100 % ends the run too:
// the spinners never go there, and beyond it the feed or speed turns negative. Every result is
// checked: no infinity or NaN ever reaches the grid.
#pragma once

#include <QString>
#include <optional>

#include "calcvalue.h"

namespace marlevo::drilling {

// The operation whose series-55 drills keep their own technology rows ("DW555").
inline constexpr long kDrSeries555GroupId = 2064470;
// The drill grade whose entering angle is 70 degrees and whose rake angle follows the series.
inline constexpr char kDrAngleGrade[] = "GV51";
// Masknr that takes the grade of the factor row from the peripheral grade list.
inline constexpr int kDrInsertGradeMask = 5;

// Characters 3 and 4 of the designation, after the group rule: "55" in operation 2064470 becomes
// "555", elsewhere "52".
QString drSeriesCode(const QString& rem1, long groupId);
// The drill's own grade: its Sort, or "ux" when it has none.
QString drDrillGrade(const std::optional<QString>& sort);
// True for the grade with the 70-degree rule ("GV51" in any letter case).
bool drIsAngleGrade(const QString& drillGrade);
// The grade whose factor row is required: the peripheral grade for Masknr 5, else the drill's.
QString drFactorGrade(int masknr, const QString& insertGrade, const QString& drillGrade);
// The material column that must hold a number: "mfb" for the 70-degree grade, else "mfi" with
// the series code and the chip breaker.
QString drMaterialColumn(const QString& series, const QString& breaker, const QString& drillGrade);
// The series code after the 70-degree rule ("30", "20" or "10"); others unchanged.
QString drTechSeries(const QString& series, const QString& drillGrade);
// The drill type of the technology rows: "DW" and the series code.
QString drDrillType(const QString& techSeries);

struct DrCalcInput {
    // Page state.
    bool hasDrills = false;   // the drill list has entries; without them nothing runs
    bool insertMode = false;  // the operation's first drill names inserts
    QString breaker;          // last two characters of the peripheral insert; empty without one
    QString insertGrade;      // the selected peripheral grade; empty without one

    // Boxes, already converted (percent).
    CalcValue relFeed, relSpeed;

    // The drill (qrySelectPartsDrilling).
    CalcValue dmc;
    bool cLengthEmpty = false;  // an empty CLength shows an empty label
    CalcValue cLength;
    std::optional<QString> sort;  // nullopt: empty field
    QString rem1;
    long groupId = 0;
    CalcValue rake;  // y; the page gives 0 for an empty field
    CalcValue masknr;

    // Required but not used: the factor row of the grade (column "HM" + group), the group's
    // matfakt and its material column (drMaterialColumn).
    CalcValue gradeFactor;
    CalcValue matfakt, kc11, z;
    CalcValue materialFactor;

    // Technology rows for the drill type.
    CalcValue feed, vc;
};

struct DrRow {
    float vc = 0, n = 0, f = 0, ff = 0, vf = 0, mc = 0, p = 0;
};

// What one run leaves behind. Fields the run did not reach stay empty; the page writes only what
// is set, in the order of the steps.
struct DrCalcResult {
    bool ran = false;    // false when the drill list is empty: nothing is written
    int statusText = 0;  // 0: empty status; 131, 152 or 153
    std::optional<float> dia;
    std::optional<std::optional<float>> maxDepth;  // written with dia; inner nullopt: empty
    std::optional<DrRow> row;                      // the grid is rewritten only with a row
    std::optional<QString> error;                  // the description shown alone
};

DrCalcResult drCalculate(const DrCalcInput& in);

}  // namespace marlevo::drilling

// The milling calculation as a plain function of its inputs: limits of depth and width of cut,
// working diameter and entering angle of the special cutter families, engagement angle, and one
// result row per mean chip thickness. The page gathers the inputs from its controls and the
// database and applies the result; nothing here touches a widget or the database.
#pragma once

#include <QString>

#include "calcvalue.h"
#include <optional>
#include <vector>

namespace marlevo::milling {


// Special operation: the ball rule on the cutter diameter for every family.
inline constexpr long kMiBallOperationId = 2064442;

struct MiCalcInput {
    // Page state.
    bool hasCutters = false;  // the cutter list has entries; without them nothing runs
    QString family;           // first seven characters of the selected cutter family
    QString gradeRowError;    // set when the grade grid has no current row to read
    QString gradeName;        // column 0 of the grade row
    QString gradeMark;        // column 1 of the grade row ("x": unsuitable)
    long operationId = 0;     // glOperationID
    bool hmFromDialog = false;
    CalcValue hmStart, hmStep;  // the chip-thickness dialog's series while hmFromDialog is set

    // Boxes, already converted.
    CalcValue relFeed, relSpeed;  // percent
    CalcValue ae, ap;             // mm
    CalcValue diameterText;       // the selected diameter entry as a number (ordinary bodies)
    CalcValue teeth;              // whole number (ties to even), 16-bit range checked by the reader
    CalcValue following;          // read only for family "K617.43"
    CalcValue kappa0;             // caption of the entering angle, degrees
    CalcValue position;           // item data of the cutter position: 0 centred, 1 at one edge
    double r = 0;               // gsngMiCLength: insert radius and maximum depth of cut
    QString group;              // material group as the combo shows it

    // Grade part (qrySelectParts by the grade row's part id).
    CalcValue maxHm, selHm;  // whole numbers
    CalcValue yjust;
    bool partIsHead = false;  // the part's designation begins with "QH"
    CalcValue partDmc;          // its diameter, used for a head

    // Grade factor (qrySelectSort): whether the grade has a row, and its factor for the group.
    bool gradeFound = false;
    CalcValue hmFactor;

    // Material group (qrySelectMatGroup).
    CalcValue v0, kc11;

    // Cutter family (qryShortRem1): rake angle, tool factor, chip-thickness series hm1, hm2...
    // A series value beyond the vector counts as a missing field.
    CalcValue y0, toolFact;
    std::vector<CalcValue> hm;
};

// A numbered program message shown through HandleError, with its value for 1004 and 1005.
struct MiMessage {
    int number = 0;
    std::optional<CalcNumber> value;
    // Shown once the working diameter and the entering angle are on the page (1007, 1003 and
    // 1005 come after those captions; 1006 and 1004 before them).
    bool afterCaptions = false;
};

struct MiRow {
    float fz = 0, hm = 0, vc = 0, vf = 0, n = 0, p = 0;
};

// The failure box: the description and the values of the run at that moment.
struct MiCalcError {
    QString description;
    float hm = 0, d = 0, we = 0, v0 = 0, ae = 0, ap = 0;
    int sel = 0, max = 0;
};

// What one run leaves behind. Fields that the run did not reach stay empty; the page writes
// only what is set, in the order of the steps.
struct MiCalcResult {
    bool ran = false;  // false when the cutter list is empty: nothing is written
    std::vector<int> statusTexts;
    bool unsuitableGrade = false;
    std::vector<MiMessage> messages;  // in the order they are shown
    std::optional<CalcNumber> txtap, txtae;
    std::optional<bool> roundInsert;
    std::optional<float> workingDia, kappaDeg, weDeg;
    int stopText = 0;          // a text shown in a plain message box that ends the run (111)
    bool gridCleared = false;  // the result grid was emptied to its header row
    std::vector<MiRow> rows;   // rows appended after clearing
    std::optional<int> selectedRow;
    std::optional<int> gridHeight;  // twips
    std::optional<MiCalcError> error;
};

MiCalcResult miCalculate(const MiCalcInput& in);

// Material group 7 (the group as the combo shows it, read as a number) gets a single result row.
bool miGroupSeven(const QString& group);

}  // namespace marlevo::milling

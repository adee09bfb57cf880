// The milling page: its selection chain (operation, cutter family, diameter or exchangeable
// head, insert, grade) and its calculation. The procedures work on the page view that the main
// window registers with MiAttachPage when it loads.
//
// No figures of an earlier choice stay where a report or the host could take them: a step of the
// chain that ends without a tool empties the lists after it, the cutter data when no body was
// read (boxes, designation, entering angle) and the result frame (rows, working diameter,
// engagement angle, status); a grade step that does not reach the calculation empties the
// result frame. A calculation that fails before it writes its rows keeps the rows only when they
// were computed for the tool, grade and material group highlighted now. Without a grade row
// nothing is chosen, and a calculation does nothing, as without cutters.
//
// The result row in use (highlighted, printed, handed to the host) is the one the calculation
// proposes until the person clicks another; a recalculation for the same choice keeps it
// (resultrows.h).
#pragma once

#include <QString>
#include <functional>
#include <optional>

namespace marlevo {

class mi_pageMilling;

// Registers the milling page view (nullptr detaches it), connects its lists, grids and buttons to
// the handlers below and puts the page procedures into the page hooks. Key presses in the
// parameter boxes and the two spinners are the main window's.
void MiAttachPage(mi_pageMilling* page);
mi_pageMilling* MiPage();

// Shows the current operation glOperationID on the page (name on Command9, picture row).
void MiUpdateOperation(long operationId);
// Fills the cutter list for the operation and selects a family, which runs the whole chain.
void MiUpdateLstCutter(long groupId);
// Fills the diameter (or head) list for the selected family and selects an entry.
void MiUpdateLstDiameter();
// Fills the insert list for the selected body, the parameter boxes, then selects an insert.
void MiUpdateLstInsert();
// Writes the selected body's data into the parameter boxes and gsngMiCLength.
// False when the body's data could not be read (text 109 was shown).
bool MiUpdateCutterData();
// Fills the grade grid for the selected insert and material group, then calculates. sCaller is
// "MatGroup" when the material group changed (the selected grade row stays).
void MiUpdateLstSort(const QString& sCaller);
// Recalculates the milling page from its controls into the result grid.
void MiCalculate();

// Event handlers of the page (connected by MiAttachPage; public so callers and tests can fire
// them the way a click does).
void MiLstCutterClick();
void MiLstDiameterClick();
void MiLstInsertClick();
void MiLstSortClick();
void MiLstSortMouseUp();
void MiGridOutputMouseUp();
void MiLstPositionClick();

// The dialogs the page's buttons open live above or beside this library; whoever owns one
// registers how it is shown. A button whose dialog is not registered does nothing.
enum class MiDialog {
    OperationPicker,  // Command9
    MaterialGroup,    // Command1
    CircInterpol,     // Command2
    Surface,          // Command3 (only with a family selected)
    Easy,             // Command4 (only with a family selected)
    Teeth,            // Command5
    Depth,            // Command6
    Width,            // Command7, Command8
    ChipSeries,       // Command10 (only when the grade is suitable)
};
void MiSetDialogOpener(MiDialog dialog, std::function<void()> open);
// Runs the handler of the button that opens the dialog (with its checks).
void MiOpenDialog(MiDialog dialog);

// The chip-thickness series dialog hands its two box texts over here before it sets
// gbHmFromDialog and runs MiCalculate; the calculation reads them while the flag is set.
void MiSetHmSeriesTexts(const QString& startText, const QString& stepText);
// The number of result rows the next calculation computes: 1 for material group 7, else the
// MaxHM of the selected grade; nullopt when it cannot be read.
std::optional<int> MiSeriesRowCount();

}  // namespace marlevo

// The drilling page: its selection chain (operation, drill, peripheral and centre inserts and
// their grades) and its calculation. The procedures work on the page view that the main window
// registers with DrAttachPage when it loads.
//
// The first drill an operation lists decides the page's mode for all its drills: with an insert
// match code the page works with inserts (the four insert and grade lists are shown), without one
// it works with solid drills (the lists and their captions are hidden and keep their entries).
// The mode is page state, kept by DrUpdateLstDrill until the next operation, so it does not depend
// on whether the page is on screen.
//
// Failures: the drill list reports with text 2007 and the error text, the insert lists with text
// 107 for a drill without inserts, else 135 and the error text; a grade list that stays empty or
// cannot be read reports text 136 and the error text and calculates nothing; the calculation
// shows the error text alone. Nothing here writes to the database.
//
// No figures of an earlier choice stay where a report or the host could take them: a step that
// ends without a drill empties the insert and grade lists, and a step that ends without a drill,
// peripheral insert or grade empties the result row, the drill's labels and the status. A
// calculation that fails keeps the row only when it was computed for the drill, insert, grade
// and material group highlighted now. Without a selected drill, or on an insert drill without a
// peripheral grade, nothing is chosen, and a calculation does nothing, as without drills. The one
// result row shows highlighted: it is the row in use (resultrows.h).
#pragma once

#include <functional>

namespace marlevo {

class dr_pageDrilling;

// Registers the drilling page view (nullptr detaches it), connects its lists and buttons to the
// handlers below and puts the page procedures into the page hooks. Key presses in the percent
// boxes and the two spinners are the main window's.
void DrAttachPage(dr_pageDrilling* page);
dr_pageDrilling* DrPage();

// Shows the current operation glOperationID on the page (name on Command20, picture row).
void DrUpdateOperation(long operationId);
// Fills the drill list for the operation, sets the page's mode and selects a drill, which runs
// the whole chain.
void DrUpdateLstDrill(long groupId);
// Fills the peripheral and centre insert lists for the selected drill and selects in them.
void DrUpdateLstInsert();
// Fills the peripheral grade list and selects its first grade, which calculates.
void DrUpdateLstPSort();
// Fills the centre grade list and selects its first grade.
void DrUpdateLstCSort();
// Recalculates the drilling page from its controls into the result row.
void DrCalculate();

// True while the page works with insert drills (set by DrUpdateLstDrill).
bool DrInsertDrillMode();

// Event handlers of the page (connected by DrAttachPage; public so callers and tests can fire
// them the way a click does).
void DrLstDrillClick();
void DrLstPeripheralClick();
void DrLstPSortClick();
void DrLstCentreClick();

// The dialogs the page's buttons open; whoever owns one registers how it is shown. A button
// whose dialog is not registered does nothing. The help grids of this folder register
// themselves when the page is attached.
enum class DrDialog {
    SortHelp,       // Command21
    ChipHelp,       // Command23
    MaterialGroup,  // Command22
};
void DrSetDialogOpener(DrDialog dialog, std::function<void()> open);
// Runs the handler of the button that opens the dialog.
void DrOpenDialog(DrDialog dialog);

}  // namespace marlevo

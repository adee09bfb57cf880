// The turning page: its selection chain (operation, holder family, holder dimension, insert,
// grade) and its calculation. The procedures work on the page view that the main window
// registers with TuAttachPage when it loads.
//
// Failures: each list procedure shows its own text with the error's description (2007 holders,
// 134 dimensions, 135 inserts, 136 grades; 108 alone for a missing record while the grade grid
// fills, 107 alone for a dimension without a match code, message 1008 for the part data) and
// ends; the calculation ends with its failure box. Nothing here writes to the database.
//
// Stale figures: a step that ends without a tool empties everything after it (the later lists,
// the dimension's labels and the grade's depth preset, the result grid and status), and a
// calculation that ends before it writes its rows drops rows computed for another dimension,
// insert, grade or material group. Print and Transfer never find an earlier tool's figures.
// Without a grade row nothing is chosen, and a calculation does nothing, as without holders.
//
// The result row in use (highlighted, printed, handed to the host, shown by the roughness
// dialog) is the first until the person clicks another; a recalculation for the same choice
// keeps it (resultrows.h).
#pragma once

#include <QString>
#include <functional>
#include <optional>

namespace marlevo {

class tu_pageTurning;

// Registers the turning page view (nullptr detaches it), connects its lists, grids and buttons
// to the handlers below and puts the page procedures into the page hooks. Key presses in the
// parameter boxes and the two spinners are the main window's.
void TuAttachPage(tu_pageTurning* page);
tu_pageTurning* TuPage();

// Shows the current operation glOperationID on the page (name on Command14, picture row).
void TuUpdateOperation(long operationId);
// Fills the holder list for the operation and selects a family, which runs the whole chain.
void TuUpdateLstHolder(long groupId);
// Fills the dimension list for the selected family, selects a dimension, then enables the easy
// choice from the family's first non-zero (or the host's) match code.
void TuUpdateLstDimension();
// Fills the insert list for the selected dimension and selects an insert.
void TuUpdateLstInsert();
// Fills the grade grid for the selected insert and material group, reads the part data and
// calculates. sCaller is "MatGroup" when the material group changed (the grade row stays).
void TuUpdateLstSort(const QString& sCaller);
// Reads the maximum depth of cut of the selected grade into gsngTuMaxAp and the depth box, and
// the designation and entering angle of the selected dimension.
void TuUpdatePartData();
// Recalculates the turning page from its controls into the result grid.
void TuCalculate();

// Event handlers of the page (connected by TuAttachPage; public so callers and tests can fire
// them the way a click does).
void TuLstHolderClick();
void TuLstDimensionClick();
void TuLstInsertClick();
void TuLstSortClick();
void TuLstSortMouseUp();
// Makes grade row `row` current, selects its name and mark, and calculates with it. The limit
// stays the one the last refill read: the caller refills the grid next, which presets the depth
// of cut to this grade's maximum, so no correction message shows for a depth nobody typed.
void TuSelectGradeRow(int row);
void TuGridOutputClick();

// The dialogs the page's buttons open live above or beside this library; whoever owns one
// registers how it is shown. A button whose dialog is not registered does nothing.
enum class TuDialog {
    MaterialGroup,  // Command19
    Easy,           // Command13 (only with a holder selected)
    Surface,        // Command18 (only with a holder selected)
    Depth,          // Command15, Command17
};
void TuSetDialogOpener(TuDialog dialog, std::function<void()> open);
// Runs the handler of the button that opens the dialog (with its checks).
void TuOpenDialog(TuDialog dialog);

// The maximum depth of cut of the grade part `partId` (column 2 of a grade row): Relap times
// Maxa, an empty value taken as 0, rounded to one decimal. Empty when the part has no row.
std::optional<float> TuMaxApOfPart(const QString& partId);

}  // namespace marlevo

// The thread-turning page: the tool lists (insert size, dimension, insert, grade grid with the
// unsuitability marks), the calculation data of a grade row with the pitch box's two modes, the
// pitch checks and profile depths, and the page driver that reads the controls into the thread
// calculation object, plans the passes and fills the result grid. The procedures work on the page
// view that the main window registers with ThrAttachPage.
//
// Failures: the list procedures show a fixed text naming the procedure and the error
// description; the calculation object shows nothing, and the driver shows its text (11047 or
// 110) on the page's message line. Each lookup reads the thread connection (threaddb.h).
#pragma once

#include <QString>
#include <exception>
#include <functional>

#include "pagesupport.h"

class QListWidget;
class QWidget;

namespace marlevo {

class Grid;
class thr_pageThread;

// Registers the thread page view (nullptr detaches it), connects its controls and puts the
// grade marks and the result-grid set-up into the page hooks.
void ThrAttachPage(thr_pageThread* page);
thr_pageThread* ThrPage();

// Empties the result grid (its header row keeps its captions, one empty row under them), the
// cutting-speed and helix-angle boxes; no plan is shown any more, so none is listed or printed.
void ThrEmptyResult();
// Entering the page with a new calculation object: the plan of the object before is emptied
// from the page (the grid keeps its header and one empty row), then the grid is set up. The
// lists and the chosen grade stay, so a calculation plans them again.
void ThrEnterPage(QWidget* form, const QString& gridName);

// ---- Shared by the thread dialogs ----

// The error handler of the thread procedures: in a message box, the fixed text naming the
// procedure (empty for those that show the description alone) and the error description.
template <typename F>
void withThrError(const QString& prefix, F&& body) {
    try {
        body();
    } catch (const std::exception& e) {
        plainMessage(prefix + describe(e));
    }
}

// Centres a window on the screen.
void ThrCenterForm(QWidget* form);
// Captions a window and its tagged controls from the text ids in their Tags.
void ThrSetCaptions(QWidget* form);
// Sets every option button of the window to `value`.
void ThrSetOptionButtons(QWidget* form, bool value);
// Empties the thread type, number, side, feed direction and tool hand.
void ThrClearSelection();

// ---- Tool lists ----

// Copies the type number, side and hand letter into the search members of goThreadFormulas.
void ThrSetSearchParameters();
// The whole chain after the method dialog's OK: empties and fills the four lists.
void ThrUpdateLst(QWidget* form);
void ThrUpdateLstCutter(QListWidget* list);
void ThrUpdateLstDimension(const QString& nMatchC1, QListWidget* list);
void ThrUpdateLstInsert(const QString& nMatchC1, QListWidget* list);
void ThrUpdateLstSort(Grid* grid, const QString& insert);
// "x" factor 0, "*" a factor row, "EOF" none for grade and group, "Error" the lookup failed.
QString ThrGetHmMarker(const QString& grade);
// The grade number 1 to 8 of the eight grade codes (exact and case-sensitive), else 0.
qint16 ThrGetSortNr(const QString& grade);
// Renews the marks of the grade grid for the page's material group (colours stay).
void UpdateThreadSortMarks();

// ---- Pitch and profile depth ----

// Loads the calculation data of a grade row and sets the pitch box's mode.
void ThrUpdateCalcData(const QString& nID, QWidget* form);
// Keeps the entered pitch inside the insert's range by prompts, then sets the profile depth.
void ThrCheckPitch(QWidget* form);
// The profile depth of the entered pitch from the depth tables.
void ThrSetProfileDepth();
// True when profile depth, smallest pitch, nose radius and profile angle are above 0.
bool ThrCheckInput();

// ---- Handlers (connected by ThrAttachPage; public so tests fire them as a click does) ----

void cmdThrCalc_Click();
void chkFlankFeed_Click();
void Command30_Click();
void cmdThread_Click();
void lstThreadCutter_Click();
void lstThreadDimension_Click();
void lstThreadInsert_Click();
void flxThreadSort_Click();
void txtPitch_Change();
void txtPitch_GotFocus();

// ---- Dialogs opened from the page by whoever owns them ----

enum class ThrDialog {
    MaterialGroup,  // Command30, the "..." beside the material-group combo
    DataListing,    // cmdThrPrint
    NcProgram,      // cmdProgram
};
// Registers how a dialog is shown; a button whose dialog is not registered does nothing.
void ThrSetDialogOpener(ThrDialog dialog, std::function<void()> open);

}  // namespace marlevo

// The material-group dialogs' link to the main window and the rules they share.
//
// The main window hands over, when it loads, itself (the dialogs open over it) and its four
// material-group combos (lstMatGroup 0 to 3). The dialogs hand a group back by setting the text
// of a page's combo: the entry with exactly that text is selected and the combos' click handler
// runs, which re-runs the page; a text the combo does not list changes nothing.
#pragma once

#include <QDialog>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <array>

#include "formregistry.h"
#include "pageview.h"

class QComboBox;
class QEvent;
class QWidget;

namespace marlevo {

struct MatGroupHost {
    QWidget* mainWindow = nullptr;
    std::array<QComboBox*, 4> combos{};
};

// Registers the main window and its combos (nullptrs detach them).
void MatAttachHost(const MatGroupHost& host);
QWidget* matMainWindow();

// The text of the selected entry of the combo of page `page` ("" when there is none).
QString pageComboText(int page);
// Selects the entry of page `page`'s combo whose text is `text` and runs its click handler;
// false (and nothing changes) when the combo does not list it.
bool setPageComboText(int page, const QString& text);

// The own group (30) is listed, and its details offered, only once it has a name: neither empty
// (nor an empty field) nor the placeholder "<Name>".
inline constexpr int kUserMatGroup = 30;
bool isUserGroupName(const QVariant& name);

// Whether the typed text is the access code that reveals the own-group button: exactly the
// stored code in upper case or exactly in lower case. An absent or empty code accepts nothing.
bool accessCodeAccepted(const QString& storedCode, const QString& typed);

// The nine designation systems in their fixed order: the search's list, the suffix of each
// system's stored query, its designation field, and the columns 1 to 9 of the material grid.
const std::array<QString, 9>& designationSystems();

// The text of a field as the grids and boxes show it: an empty field is the empty text.
QString fieldText(const QVariant& field);

// The page whose combo the dialogs serve while they are open (set by ShowMatGroupDialog).
int matDialogPage();

// The material dialogs are loaded at their first use, as children of the main window, and then
// kept (hidden, never closed) for the run.
template <class Dialog>
Dialog& keptDialog(QPointer<Dialog>& slot) {
    if (!slot) {
        slot = new Dialog(matMainWindow());
        RegisterLoadedForm(slot);
    }
    return *slot;
}

// Shows a kept dialog modally, centred on the window that opens it.
template <class Dialog>
void showCentredOn(QPointer<Dialog>& slot, QWidget* opener) {
    Dialog& dialog = keptDialog(slot);
    centreOn(&dialog, opener);
    dialog.exec();
}

// Whether the event is a press of Enter (either key), which the dialogs' boxes take for
// themselves.
bool isEnterKey(const QEvent* event);

// Opens the material-group dialog modally for page `page` (0 milling, 1 turning, 2 drilling,
// 3 thread turning): it preselects that page's group and hands its choice to that page's combo.
// This is what each page's "..." button runs.
void ShowMatGroupDialog(int page);

}  // namespace marlevo

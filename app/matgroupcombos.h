// The four material-group combos of the main window (lstMatGroup 0 to 3: milling, turning,
// drilling, thread turning): filled together once at load, served by one click handler and one
// focus handler.
//
// A change of a combo re-runs its page unless gbNoMatGroupClick is set (code is setting the
// combos), and then, also when code set it, the group's first material becomes glMaterialNr
// unless gbMaterialByNr marks a material chosen by number. Entering a combo clears that mark.
#pragma once

#include <array>

class QComboBox;
class QListWidget;
class QPushButton;

namespace marlevo {

class Grid;

// The controls the handlers read: the four combos, the first list of the milling, turning and
// drilling pages, and the thread page's grade grid and calculate button.
struct MatGroupControls {
    std::array<QComboBox*, 4> combos{};
    QListWidget* lstCutter = nullptr;
    QListWidget* tu_lstHolder = nullptr;
    QListWidget* dr_lstDrill = nullptr;
    Grid* flxThreadSort = nullptr;
    QPushButton* cmdThrCalc = nullptr;
};

// Attaches the click and focus handlers to the combos (the main window, when it loads).
void attachMatGroupCombos(const MatGroupControls& controls);

// Fills the four combos from qryMatGroup and selects the first entry of each (the caller sets
// gbNoMatGroupClick around it). Group 30 is listed only when the user has named it
// (gvUserMatGroup). A failure shows its text and ends the filling.
void UpdateLstMatGroup();

// The click handler of combo index (0 to 3); failures are ignored.
void lstMatGroup_Click(int index);
// The focus handler (any combo): clears gbMaterialByNr.
void lstMatGroup_GotFocus();

}  // namespace marlevo

// The material-group dialog: one row per material group (number, name, description, kc1.1, mc;
// the own group 30 as a 21st row once it is listed, with the user's name for it) and, for the
// selected group, its materials with their designations in the nine systems. OK hands the group
// to the page's combo and the material's number to glMaterialNr (marked as chosen by number);
// Cancel hands back nothing. The search and, once the access code has been typed into the hidden
// access box (double-click beside the buttons), the own-group dialog open from here.
//
// The dialog is hidden, never closed, so the revealed own-group button stays for the run. Each
// showing, and each return from the search, refills both grids and preselects the page's group.
// A group list that cannot be read to its 20 (21) rows shows the error and keeps the rows read;
// every other step fails alone.
#pragma once

#include <QDialog>
#include <memory>

namespace marlevo {

class Grid;

namespace Ui {
class mi_frmMatGroup;
}

class mi_frmMatGroup : public QDialog {
    Q_OBJECT

public:
    explicit mi_frmMatGroup(QWidget* parent = nullptr);
    ~mi_frmMatGroup() override;

    Grid* gridMatGroup() const;
    Grid* gridMatGroupDetail() const;

    // Activation: texts, position, both grids, the page's group preselected.
    void Form_Activate();

    void gridMatGroup_Click();
    void gridMatGroup_MouseUp();
    void Command1_Click();  // OK
    void Command2_Click();  // Cancel
    void Command3_Click();  // search
    void Command4_Click();  // own group
    void Frame1_DblClick();
    // Enter in the access box; other keys are typed as usual.
    void Text1_Enter();

    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void applyTexts();
    void fillGroupGrid();
    void setUpDetailGrid();
    void selectPageGroup();

    std::unique_ptr<Ui::mi_frmMatGroup> ui_;
    int detailGroupRow_ = -1;  // the group row whose materials the detail grid lists
};

// The dialog of this run, loaded at its first use (a child of the main window).
mi_frmMatGroup& frmMatGroup();
bool frmMatGroupLoaded();

}  // namespace marlevo

// The own-group dialog: the name of the user's material group (group 30), the base group whose
// material and grade factors it takes over, and its own base cutting speeds for milling, turning
// and drilling. The base list and the speeds show once the name box holds a name (Enter in the
// box shows or hides them). Save refuses a missing name and a speed that is no number or
// negative before anything is written, then writes the group in one transaction (owngroup.h).
// A group that the combos list already is then selected on the page; a new one is listed from
// the next start, and the user is asked whether to end the program now.
//
// The dialog is hidden, never closed; the base list and the name are read once, at load.
#pragma once

#include <QDialog>
#include <memory>

namespace marlevo {

namespace Ui {
class mi_frmMatGroupAdd;
}

class mi_frmMatGroupAdd : public QDialog {
    Q_OBJECT

public:
    explicit mi_frmMatGroupAdd(QWidget* parent = nullptr);
    ~mi_frmMatGroupAdd() override;

    // Enter in the name box.
    void TxtNewMat_Enter();
    void MatTypSel_Click();
    void Command1_Click();  // save
    void Command2_Click();  // Cancel

    // Whether the base list and the speeds are shown.
    bool detailSetShown() const;

    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fillBaseList();
    void showDetailSet(bool show);
    void afterSave();

    std::unique_ptr<Ui::mi_frmMatGroupAdd> ui_;
};

// The dialog of this run, loaded at its first use.
mi_frmMatGroupAdd& frmMatGroupAdd();
bool frmMatGroupAddLoaded();
// Shows it modally, centred on the window that opens it.
void ShowMatGroupAdd(QWidget* opener);

}  // namespace marlevo

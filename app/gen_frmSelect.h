// The operation picker: a modal dialog that shows the children of one operation group as up to
// ten picture buttons. A group's button opens that group; an operation's button picks it for
// the current page (glOperationID, and glOperationGroupID its group) and hands it to the page.
// The dialog is hidden, not closed, after use, so it keeps its state for the run; each showing
// starts at glOperationGroupID.
#pragma once

#include <QDialog>
#include <array>
#include <memory>

class QPushButton;

namespace marlevo {

class PictureBox;

namespace Ui {
class gen_frmSelect;
}

class gen_frmSelect : public QDialog {
    Q_OBJECT

public:
    static constexpr int kButtons = 10;

    explicit gen_frmSelect(QWidget* parent = nullptr);
    ~gen_frmSelect() override;

    // Shows the children of group groupId. More children than buttons: the first ten are
    // shown, then the failure's text.
    void UpdateSelect(long groupId);

    // The handlers of the buttons.
    void btnTarget_Click(int index);
    void Command1_Click();  // cancel
    void Command2_Click();  // to the page's root group
    void Command3_Click();  // one group up

    QPushButton* btnTarget(int index) const { return buttons_.at(index); }
    PictureBox* oleTarget(int index) const { return pictures_.at(index); }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Form_Activate();
    void fillButton(int index);
    void hideButton(int index);

    std::unique_ptr<Ui::gen_frmSelect> ui_;
    std::array<QPushButton*, kButtons> buttons_{};
    std::array<PictureBox*, kButtons> pictures_{};
};

// The picker of this run, loaded at its first use (it is a child of the main window).
gen_frmSelect& frmSelect();
bool frmSelectLoaded();
// Shows the picker modally.
void ShowFrmSelect();
// Unloads the picker (the next use loads it again).
void UnloadFrmSelect();

// glCategoryRootID = the root operation group of page giTabIndex (qryCategory); failures are
// ignored and a page without a row keeps the old value.
void LoadCategoryRoot();

}  // namespace marlevo

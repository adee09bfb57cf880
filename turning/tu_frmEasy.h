// The turning easy choice: nine buttons in three rows (material classes, which set groups "4",
// "9" and "13") of three applications ("F", "M", "R"). A button lists the inserts, each with its
// grade, that the catalogue offers for the selected dimension's match code; OK selects the insert
// and the grade on the turning page, which calculates, and then sets the page's material group.
//
// The load and the lists ignore failures statement by statement; their only message is text 107
// for a dimension without match code. A button whose flag is false, or cannot be read, is hidden;
// an empty flag keeps it. OK without a chosen insert shows text 404 and stays open.
#pragma once

#include <QDialog>
#include <array>
#include <memory>

#include "ui_tu_frmEasy.h"

class QPushButton;

namespace marlevo {

class tu_frmEasy : public QDialog {
    Q_OBJECT

public:
    explicit tu_frmEasy(QWidget* parent = nullptr);
    ~tu_frmEasy() override;

    // Fills both lists for button iIdx (0 to 8) and records it as the button whose list shows.
    void UpdateEasyList(int iIdx);

    void Form_Activate();
    void Command1_Click(int index);
    void lstInsert_Click();
    void Command3_Click();  // OK
    void Command2_Click();  // Cancel

    QPushButton* Command1(int index) const { return command1_.at(size_t(index)); }
    int vEasyDefault() const { return vEasyDefault_; }
    int iEasyIndex() const { return iEasyIndex_; }
    Ui::tu_frmEasy& form() const { return *ui_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void loadButtons();

    std::unique_ptr<Ui::tu_frmEasy> ui_;
    std::array<QPushButton*, 9> command1_{};
    int vEasyDefault_ = 0;
    int iEasyIndex_ = 0;
    bool activated_ = false;
};

// Shows the easy choice modally, centred on the window of the turning page.
void ShowTuFrmEasy();

}  // namespace marlevo

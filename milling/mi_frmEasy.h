// Easy choice: the insert and grade that the cutter family's guide recommends for a material
// group, for up to three machining conditions. OK selects the group, the insert and the grade
// on the milling page and recalculates it; the dialog is closed after OK or Cancel.
//
// Two layouts: the ball-nose and round-insert families (but "K640.51") offer two conditions,
// every other family three. Rows 1, 3 and 5 hold the family's second guide; they are never shown
// and cannot be chosen.
//
// A choice without insert or grade shows text 404 and keeps the dialog open. A recommended insert
// that the page does not list leaves the insert as it is (the grades are marked afresh for the
// new group); a recommended grade the grade list lacks shows text 405, and the dialog closes
// either way. Any other failure shows its text and keeps the dialog open.
#pragma once

#include <QDialog>
#include <array>
#include <memory>

class QLineEdit;
class QRadioButton;

namespace marlevo {

namespace Ui {
class mi_frmEasy;
}

class mi_frmEasy : public QDialog {
    Q_OBJECT

public:
    static constexpr int kRows = 6;

    explicit mi_frmEasy(QWidget* parent = nullptr);
    ~mi_frmEasy() override;

    // Empties the rows and fills them from the family's guides for the chosen group.
    void UpdateEasyChoice();
    // Empties the insert and grade boxes of every row.
    void ClearFields();

    void Command1_Click();  // OK
    void Command2_Click();  // Cancel

    QRadioButton* optChoice(int index) const { return options_.at(index); }
    QLineEdit* txtInsert(int index) const { return inserts_.at(index); }
    QLineEdit* txtSort(int index) const { return grades_.at(index); }
    // The layout with the third condition (row 4).
    bool threeConditions() const { return three_; }

    const std::unique_ptr<Ui::mi_frmEasy> ui;

private:
    void chooseLayout();
    void fillMatGroups();
    void fillRows(int first, const QString& query, bool easyMayBeEmpty);
    int chosenRow() const;
    void applyChoice(const QString& insert, const QString& grade);

    std::array<QRadioButton*, kRows> options_{};
    std::array<QLineEdit*, kRows> inserts_{};
    std::array<QLineEdit*, kRows> grades_{};
    bool three_ = true;
};

void ShowFrmEasy();

}  // namespace marlevo

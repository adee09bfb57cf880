// The material search: a designation system, one of its designations, and the group and number
// of the material that carries it. OK hands the group (as typed in the group box, its leading
// number in the locale's form or with the point: "07" gives 7) to the page's combo and the
// number to glMaterialNr, marked as chosen by number, and hides this dialog and the
// material-group dialog; Cancel hides only this one.
//
// The designation lists leave out empty designations and the materials of group 99, which are
// never offered. Each entry stands for one material: a designation that several materials share
// is listed once for each, followed by the material's number and DIN designation ("G10450
// (1.0503, C45)"), and hands back that material and its group. A designation is looked up
// exactly, only as a bound value. One that no material carries empties both boxes and disables
// OK, so a number found before cannot go back with it. The dialog is hidden, never closed, and
// keeps its choices for the run.
#pragma once

#include <QDialog>
#include <memory>

namespace marlevo {

namespace Ui {
class mi_frmMatSearch;
}

class mi_frmMatSearch : public QDialog {
    Q_OBJECT

public:
    explicit mi_frmMatSearch(QWidget* parent = nullptr);
    ~mi_frmMatSearch() override;

    void MatStandard_Click();
    void Matdet_Click();
    void Command1_Click();  // OK
    void Command2_Click();  // Cancel

    void reject() override;

private:
    std::unique_ptr<Ui::mi_frmMatSearch> ui_;
};

// The search of this run, loaded at its first use.
mi_frmMatSearch& frmMatSearch();
bool frmMatSearchLoaded();
// Shows the search modally, centred on the window that opens it.
void ShowMatSearch(QWidget* opener);

}  // namespace marlevo

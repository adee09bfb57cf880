// Chip-thickness series: replaces the cutter family's series by an arithmetic one (start and
// step) for one calculation of the milling page. The dialog proposes the series the result grid
// shows; OK recalculates with the series when every value it yields is above 0, else shows the
// message for unusable values and stays open. It is closed after use.
//
// The two spinners are not tied to the boxes: their buttons change the box by 0.01 (two
// decimals); a box that holds no number stays as it is.
#pragma once

#include <QDialog>
#include <memory>

class QLineEdit;

namespace marlevo {

namespace Ui {
class mi_frmhm;
}

class mi_frmhm : public QDialog {
    Q_OBJECT

public:
    explicit mi_frmhm(QWidget* parent = nullptr);
    ~mi_frmhm() override;

    void Command1_Click();               // OK
    void Command2_Click();               // Cancel
    void UpDown1_Change(int direction);  // -1 down, +1 up
    void UpDown2_Change(int direction);

    const std::unique_ptr<Ui::mi_frmhm> ui;

private:
    void proposeSeries();
};

void ShowFrmhm();

}  // namespace marlevo

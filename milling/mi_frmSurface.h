// Surface roughness: for every row of the milling result grid the feed per tooth, the mean chip
// thickness, the theoretical roughness R and the feed per revolution. The formula follows the
// cutter family (round inserts and ball noses) and the diameters of the circular-interpolation
// dialog. It computes afresh at each opening, writes nothing back and is closed after use.
//
// A value that is not a number, or a divisor of 0, shows the error text; the dialog then opens
// with the rows computed before it.
#pragma once

#include <QDialog>
#include <memory>

namespace marlevo {

namespace Ui {
class mi_frmSurface;
}

class mi_frmSurface : public QDialog {
    Q_OBJECT

public:
    explicit mi_frmSurface(QWidget* parent = nullptr);
    ~mi_frmSurface() override;

    void Command1_Click();
    void gridSurface_MouseUp();

    const std::unique_ptr<Ui::mi_frmSurface> ui;

private:
    void showPictures(bool round);
    void setUpGrid();
    // Fills the rows; false when a row failed (its message is shown).
    bool fillRows();
};

void ShowFrmSurface();

}  // namespace marlevo

// The depth of cut on the workpiece: Label1 gains the depth as a whole percentage of the
// diameter when both boxes of the page hold numbers and the diameter is not 0. It shows no
// message and changes nothing on the page.
#pragma once

#include <QDialog>
#include <memory>

#include "ui_tu_frmDiameter.h"

namespace marlevo {

class tu_frmDiameter : public QDialog {
    Q_OBJECT

public:
    explicit tu_frmDiameter(QWidget* parent = nullptr);
    ~tu_frmDiameter() override;

    Ui::tu_frmDiameter& form() const { return *ui_; }

private:
    std::unique_ptr<Ui::tu_frmDiameter> ui_;
};

// Shows the dialog modally, centred on the window of the turning page.
void ShowTuFrmDiameter();

}  // namespace marlevo

// The help grid of the chip breakers of the drilling page, in the current language; its one button
// closes it on Enter and on Esc.
#pragma once

#include <QDialog>
#include <memory>

namespace marlevo {

namespace Ui {
class dr_frmChipHelp;
}

class dr_frmChipHelp : public QDialog {
    Q_OBJECT

public:
    explicit dr_frmChipHelp(QWidget* parent = nullptr);
    ~dr_frmChipHelp() override;

    void Command1_Click();

private:
    std::unique_ptr<Ui::dr_frmChipHelp> ui_;
};

// Shows the dialog modally, centred on the main window.
void ShowDrFrmChipHelp(QWidget* mainWindow);

}  // namespace marlevo

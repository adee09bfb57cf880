// The help grid of the drilling grades of the drilling page, in the current language; its one
// button closes it on Enter and on Esc.
#pragma once

#include <QDialog>
#include <memory>

namespace marlevo {

namespace Ui {
class dr_frmSortHelp;
}

class dr_frmSortHelp : public QDialog {
    Q_OBJECT

public:
    explicit dr_frmSortHelp(QWidget* parent = nullptr);
    ~dr_frmSortHelp() override;

    void Command1_Click();

private:
    std::unique_ptr<Ui::dr_frmSortHelp> ui_;
};

// Shows the dialog modally, centred on the main window.
void ShowDrFrmSortHelp(QWidget* mainWindow);

}  // namespace marlevo

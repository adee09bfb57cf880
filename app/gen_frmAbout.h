// The about box: the program's title and version and a disclaimer; it opens the language
// dialog, starts the system-information program and, after a host command with data during
// this run (gsHostMode not empty), offers the renumbering of the host's part ids. Loaded when
// shown and closed after use.
#pragma once

#include <QDialog>
#include <QString>
#include <memory>

namespace marlevo {

namespace Ui {
class gen_frmAbout;
}

class gen_frmAbout : public QDialog {
    Q_OBJECT

public:
    explicit gen_frmAbout(QWidget* parent = nullptr);
    ~gen_frmAbout() override;

    void cmdOK_Click();
    void cmdSysInfo_Click();
    void Command1_Click();  // the language dialog
    void Command2_Click();  // renumbering of the host's part ids

private:
    std::unique_ptr<Ui::gen_frmAbout> ui_;
};

// The version as major.minor.revision.
QString programVersion();

// Shows the about box modally, centred on the main window.
void ShowAboutBox();

}  // namespace marlevo

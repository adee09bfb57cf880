#include <QApplication>
#include <QStringList>
#include <memory>

#include "boxstart.h"
#include "listselect.h"
#include "mi_frmMain.h"
#include "qtuserinterface.h"
#include "startup.h"
#include "ui.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    marlevo::SetProgramIdentity();
    marlevo::installBoxStartFilter();
    marlevo::installListEmptyPartFilter();
    marlevo::setUserInterface(std::make_unique<marlevo::QtUserInterface>());

    // The command line after the program name (Qt's own options already taken out).
    QStringList args = QCoreApplication::arguments();
    if (!args.isEmpty())
        args.removeFirst();
    marlevo::Main(args.join(u' '));

    int code = 1;  // no main window: the start failed
    if (marlevo::frmMainLoaded())
        code = QApplication::exec();
    marlevo::CloseAllDbs();
    marlevo::unloadFrmMain();
    return code;
}

// The main of every test program: a QApplication on the offscreen platform (unless
// QT_QPA_PLATFORM says otherwise), a fixed locale, and a process-wide sandbox for the home,
// configuration, runtime and drive folders, so that no test reaches the real ones, also tests
// that do not use the AppTest fixture.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <memory>

#include "boxstart.h"
#include "listselect.h"
#include "mi_frmMain.h"
#include "scriptedui.h"
#include "shutdown.h"
#include "startup.h"
#include "ui.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    QTemporaryDir sandbox;
    if (!sandbox.isValid())
        return 2;
    const auto sub = [&](const char* name) {
        const QString p = sandbox.path() + u'/' + QLatin1String(name);
        QDir().mkpath(p);
        return QFile::encodeName(p);
    };
    qputenv("HOME", sub("home"));
    qputenv("XDG_CONFIG_HOME", sub("config"));
    const QByteArray runtime = sub("runtime");
    QFile::setPermissions(QFile::decodeName(runtime),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", runtime);
    qputenv("MARLEVO_DRIVE_C", sub("home"));
    qputenv("MARLEVO_DRIVE_D", sub("drive_d"));
    qputenv("MARLEVO_DRIVE_E", sub("drive_e"));
    qputenv("MARLEVO_DRIVE_F", sub("drive_f"));

    QApplication app(argc, argv);
    marlevo::SetProgramIdentity();
    marlevo::installBoxStartFilter();
    marlevo::installListEmptyPartFilter();
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    marlevo::setUserInterface(std::make_unique<marlevo::test::ScriptedUi>());

    const int result = RUN_ALL_TESTS();
    marlevo::CloseAllDbs();
    marlevo::unloadFrmMain();
    return result;
}

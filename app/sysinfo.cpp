#include "sysinfo.h"

#include <QProcess>
#include <QStandardPaths>

#include "texts.h"
#include "ui.h"

namespace marlevo {

const QStringList& sysInfoPrograms() {
    static const QStringList programs = {
        QStringLiteral("hardinfo2"),
        QStringLiteral("hardinfo"),
        QStringLiteral("kinfocenter"),
        QStringLiteral("gnome-system-monitor"),
        QStringLiteral("mate-system-monitor"),
        QStringLiteral("xfce4-taskmanager"),
        QStringLiteral("lxtask"),
    };
    return programs;
}

bool StartSysInfo() {
    for (const QString& name : sysInfoPrograms()) {
        const QString program = QStandardPaths::findExecutable(name);
        if (program.isEmpty())
            continue;
        if (QProcess::startDetached(program, {}))
            return true;
        break;  // found but not startable: the message below
    }
    ui().message(GetText(125).toString());
    return false;
}

}  // namespace marlevo

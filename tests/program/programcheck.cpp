// A check linked into the program's own main. Once that main has made the application, this
// gives the run its own folders and the demo catalogue where the default path finds it; once
// the program's event loop runs, it checks on a new form, with a person's click, what the
// program's main sets up for every form:
// - a box the program fills shows the start of a text wider than the box (the box-start
//   filter);
// - a click below the last entry of a list keeps the selected entry (the filter for the empty
//   part of lists).
// The program then ends with 0 when both hold, else 1 with the reason on the error output; it
// ends with 3 when the program did not come up with its main window.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

#include "mi_frmMain.h"

namespace {

QTemporaryDir& sandbox() {
    static QTemporaryDir dir;
    return dir;
}

QString folder(const char* name) {
    const QString path = sandbox().path() + u'/' + QLatin1String(name);
    QDir().mkpath(path);
    return path;
}

void fail(const char* why) {
    std::fprintf(stderr, "program check: %s\n", why);
}

bool copyCatalogue(const QString& toFolder) {
    QString from = qEnvironmentVariable("MARLEVO_CATALOGUE_DIR");
    if (from.isEmpty())
        from = QString::fromUtf8(MARLEVO_CATALOGUE_DIR);
    QDir().mkpath(toFolder);
    for (const char* file : {"bx32.mda", "bxhost.mda"}) {
        const QString name = QString::fromLatin1(file);
        if (!QFile::copy(from + u'/' + name, toFolder + u'/' + name))
            return false;
    }
    return true;
}

// A form of the kind every page is: a list, and a box the program fills while the list has
// the focus.
struct Form {
    QWidget window;
    QListWidget* list = new QListWidget(&window);
    QLineEdit* box = new QLineEdit(&window);

    Form() {
        list->setGeometry(10, 10, 100, 120);
        list->addItems({QStringLiteral("GV61"), QStringLiteral("T71K")});
        box->setGeometry(120, 10, 60, 24);
    }
    bool show() {
        window.show();
        list->setFocus();
        return QTest::qWaitForWindowExposed(&window) && list->hasFocus();
    }
};

bool boxShowsItsStart(Form& form) {
    form.box->setText(QStringLiteral("118.75 m/min 118.75 m/min"));
    QCoreApplication::processEvents();
    return form.box->cursorPosition() == 0;
}

bool listKeepsItsEntry(Form& form) {
    QListWidget* list = form.list;
    list->setCurrentRow(1);
    const QRect last = list->visualItemRect(list->item(1));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      QPoint(last.center().x(), last.bottom() + 4));
    return list->currentRow() == 1 && list->item(1)->isSelected();
}

void check() {
    if (!marlevo::frmMainLoaded() || QApplication::activeModalWidget()) {
        fail("the program did not come up with its main window");
        sandbox().remove();
        std::_Exit(3);
    }
    Form form;
    if (!form.show()) {
        fail("the check's form did not show");
        QCoreApplication::exit(1);
        return;
    }
    bool ok = true;
    if (!boxShowsItsStart(form)) {
        fail("a filled box shows the end of its text: main installs no box-start filter");
        ok = false;
    }
    if (!listKeepsItsEntry(form)) {
        fail("a click below a list's entries cleared it: main installs no empty-part filter");
        ok = false;
    }
    QCoreApplication::exit(ok ? 0 : 1);
}

void prepare() {
    if (!sandbox().isValid())
        std::_Exit(3);
    qputenv("HOME", QFile::encodeName(folder("home")));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder("config")));
    const QString runtime = folder("runtime");
    QFile::setPermissions(runtime,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
    qputenv("MARLEVO_DRIVE_C", QFile::encodeName(folder("home")));
    for (const char* drive : {"MARLEVO_DRIVE_D", "MARLEVO_DRIVE_E", "MARLEVO_DRIVE_F"})
        qputenv(drive, QFile::encodeName(folder(drive)));
    if (!copyCatalogue(folder("home") + QStringLiteral("/depot"))) {
        fail("cannot copy the demo catalogue (build the target catalogue)");
        std::_Exit(3);
    }
    QTimer::singleShot(0, check);
}

}  // namespace

// Runs while the program's main makes its QApplication, before anything of the program starts.
Q_COREAPP_STARTUP_FUNCTION(prepare)

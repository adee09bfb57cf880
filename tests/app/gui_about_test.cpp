// The about box (its texts, the renumbering button after a host command with data, the
// system-information program) and the language dialog (the current language selected; OK with
// No and Yes; Cancel; a person's clicks from the choice to the next start).
#include <sys/stat.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QToolButton>
#include <QVersionNumber>

#include "../support/clicks.h"
#include "filerights.h"
#include "gen_frmAbout.h"
#include "globals.h"
#include "gui_fixture.h"
#include "hostsocketpath.h"
#include "listselect.h"
#include "mi_frmCountry.h"
#include "modal.h"
#include "qtuserinterface.h"
#include "sysinfo.h"
#include "texts.h"

using namespace marlevo;
using namespace marlevo::test;

namespace {

template <typename T>
T* child(const QObject& parent, const char* name) {
    T* c = parent.findChild<T*>(QString::fromLatin1(name));
    if (!c)
        ADD_FAILURE() << "no control " << name;
    return c;
}

class AboutBox : public MainWindowTest {};

TEST_F(AboutBox, ShowsTitleVersionAndDisclaimerInTheLanguage) {
    start(QStringLiteral("44"));
    gen_frmAbout about(&frmMain());
    const auto label = [&](const char* name) { return child<QLabel>(about, name)->text(); };
    EXPECT_EQ(about.windowTitle(), GetText(123).toString() + QStringLiteral(" Marlevo"));
    EXPECT_EQ(label("lblTitle"), QStringLiteral("Marlevo"));
    // The version the build was made as, in three parts.
    const QVersionNumber built = QVersionNumber::fromString(QStringLiteral(MARLEVO_BUILD_VERSION));
    ASSERT_FALSE(built.isNull());
    const QString shown = QStringLiteral("%1.%2.%3")
                              .arg(built.majorVersion())
                              .arg(built.minorVersion())
                              .arg(built.microVersion());
    EXPECT_EQ(QCoreApplication::applicationVersion(), QStringLiteral(MARLEVO_BUILD_VERSION));
    EXPECT_EQ(label("lblVersion"), GetText(124).toString() + QLatin1Char(' ') + shown);
    EXPECT_EQ(label("lblDisclaimer"), GetText(126).toString());
    EXPECT_EQ(child<QToolButton>(about, "Command1")->text(), QStringLiteral("Sprache"));
    EXPECT_EQ(child<QPushButton>(about, "cmdSysInfo")->text(), GetText(128).toString());
    EXPECT_TRUE(child<QPushButton>(about, "cmdOK")->isDefault());
    EXPECT_FALSE(child<QLabel>(about, "picIcon")->pixmap().isNull());
}

TEST_F(AboutBox, OffersTheRenumberingOnlyAfterAHostCommandWithData) {
    start();
    recordHooks();
    for (const char* mode : {"", "CutData", "Tool"}) {
        gsHostMode = QString::fromLatin1(mode);
        gen_frmAbout about(&frmMain());
        EXPECT_EQ(child<QToolButton>(about, "Command2")->isHidden(), gsHostMode.isEmpty()) << mode;
    }
    gen_frmAbout about(&frmMain());
    child<QToolButton>(about, "Command2")->click();
    EXPECT_EQ(calls, QStringList{QStringLiteral("renumberPartIds")});
}

// A folder for PATH holding the given programs, each a script that notes its start.
QString programsFolder(const QString& root, const QStringList& names) {
    const QString folder = root + QStringLiteral("/bin");
    QDir().mkpath(folder);
    for (const QString& name : names) {
        const QString path = folder + u'/' + name;
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly))
            return folder;
        f.write(QStringLiteral("#!/bin/sh\necho started > \"%1/%2.started\"\n")
                    .arg(root, name)
                    .toUtf8());
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    return folder;
}

class SysInfo : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        oldPath_ = qgetenv("PATH");
    }
    void TearDown() override {
        qputenv("PATH", oldPath_);
        MainWindowTest::TearDown();
    }
    QByteArray oldPath_;
};

TEST_F(SysInfo, WithoutAProgramShowsText125) {
    start();
    qputenv("PATH", QFile::encodeName(programsFolder(env().root(), {})));
    EXPECT_FALSE(StartSysInfo());
    EXPECT_EQ(ui().messageTexts(), QStringList{GetText(125).toString()});
}

TEST_F(SysInfo, StartsTheFirstProgramOfTheListFound) {
    start();
    const QStringList& list = sysInfoPrograms();
    ASSERT_GE(list.size(), 3);
    // The second and third of the list are there: the second is started, without a shell.
    qputenv("PATH", QFile::encodeName(programsFolder(env().root(), {list[2], list[1]})));
    gen_frmAbout about(&frmMain());
    about.cmdSysInfo_Click();
    EXPECT_TRUE(ui().messages.empty());
    const QString marker = env().root() + u'/' + list[1] + QStringLiteral(".started");
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(marker); }, 5000));
    EXPECT_FALSE(QFileInfo::exists(env().root() + u'/' + list[2] + QStringLiteral(".started")));
}

class LanguageDialog : public MainWindowTest {};

TEST_F(LanguageDialog, SelectsTheCurrentLanguage) {
    start(QStringLiteral("44"));
    mi_frmCountry dialog(&frmMain());
    const QListWidget* list = child<QListWidget>(dialog, "lstCountry");
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(0)->data(Qt::UserRole).toInt(), 83);
    EXPECT_EQ(list->item(1)->data(Qt::UserRole).toInt(), 44);
    EXPECT_EQ(list->currentRow(), 1);  // 44, the list's last
    EXPECT_EQ(dialog.windowTitle(), GetText(1100).toString());
    EXPECT_EQ(child<QPushButton>(dialog, "Command1")->text(), GetText(127).toString());
}

TEST_F(LanguageDialog, OkThenNoChangesNothing) {
    start();
    mi_frmCountry dialog(&frmMain());
    child<QListWidget>(dialog, "lstCountry")->setCurrentRow(1);
    ui().answers = {Answer::No};
    dialog.Command1_Click();
    ASSERT_EQ(ui().questions.size(), 1u);
    EXPECT_EQ(ui().questions[0], GetText(1101).toString() + u'\n' + GetText(1102).toString());
    EXPECT_FALSE(ui().ended());
    EXPECT_EQ(GetSetting(QStringLiteral("Language")), QStringLiteral("83"));
    EXPECT_NE(gdbData, nullptr);
    EXPECT_EQ(dialog.result(), 0);  // still open
}

TEST_F(LanguageDialog, OkAsksWithTheCriticalIconAndYesNo) {
    start();
    mi_frmCountry dialog(&frmMain());
    // The program's own message boxes, answered No as soon as the question shows.
    std::unique_ptr<UserInterface> scripted = setUserInterface(std::make_unique<QtUserInterface>());
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    QString text;
    const test::ModalAnswer answer = test::whenModal<QMessageBox>([&](QMessageBox& box) {
        icon = box.icon();
        buttons = box.standardButtons();
        text = box.text();
        box.button(QMessageBox::No)->click();
    });
    dialog.Command1_Click();
    setUserInterface(std::move(scripted));
    EXPECT_EQ(icon, QMessageBox::Critical);
    EXPECT_EQ(buttons, QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(text, GetText(1101).toString() + u'\n' + GetText(1102).toString());
    EXPECT_FALSE(ui().ended());
    EXPECT_EQ(GetSetting(QStringLiteral("Language")), QStringLiteral("83"));
}

TEST_F(LanguageDialog, OkThenYesSavesTheLanguageAndEndsWithoutTheExitSteps) {
    start();
    mi_frmCountry dialog(&frmMain());
    child<QListWidget>(dialog, "lstCountry")->setCurrentRow(1);
    ASSERT_TRUE(QFileInfo::exists(hostSocketPath()));
    ui().answers = {Answer::Yes};
    bool ended = false;
    try {
        dialog.Command1_Click();
    } catch (const ProgramEnd&) {
        ended = true;
    }
    EXPECT_TRUE(ended);
    EXPECT_EQ(GetSetting(QStringLiteral("Language")), QStringLiteral("44"));
    EXPECT_EQ(gdbData, nullptr);                        // the database objects are closed
    EXPECT_FALSE(QFileInfo::exists(hostSocketPath()));  // the ended copy leaves no socket
    for (const char* key : {"MainLeft", "MainTop", "TabIndex"}) {
        EXPECT_TRUE(GetSetting(QString::fromLatin1(key)).isEmpty()) << key;
    }
}

TEST_F(LanguageDialog, YesWithoutASelectionStillEnds) {
    start();
    mi_frmCountry dialog(&frmMain());
    child<QListWidget>(dialog, "lstCountry")->setCurrentRow(-1);
    ui().answers = {Answer::Yes};
    EXPECT_THROW(dialog.Command1_Click(), ProgramEnd);
    EXPECT_EQ(GetSetting(QStringLiteral("Language")), QStringLiteral("83"));
}

// The person opens the language dialog from the about box, clicks "Deutsch", then into the
// list below it, then OK and Yes: German is saved, and the next start is German.
TEST_F(LanguageDialog, AClickBelowTheLanguagesKeepsTheChoiceForTheNextStart) {
    start();
    ui().onEnd = ScriptedUi::OnEnd::Record;
    ui().answers = {Answer::Yes};
    frmMain().show();
    auto about = std::make_unique<gen_frmAbout>(&frmMain());
    about->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(about.get()));
    bool answered = false;
    const test::ModalAnswer person = test::whenModal<mi_frmCountry>([&](mi_frmCountry& dialog) {
        QListWidget* list = child<QListWidget>(dialog, "lstCountry");
        ASSERT_EQ(list->count(), 2);
        ASSERT_EQ(list->item(1)->text(), QStringLiteral("Deutsch"));
        clickRow(list, 1);
        const QRect last = list->visualItemRect(list->item(1));
        const QPoint below(last.center().x(), last.bottom() + 4);
        ASSERT_LT(below.y(), list->viewport()->height());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, below);
        EXPECT_EQ(listIndex(list), 1);
        EXPECT_TRUE(list->item(1)->isSelected());
        answered = true;
        const QPointer<mi_frmCountry> open(&dialog);
        click(child<QPushButton>(dialog, "Command1"));
        // The recorded end leaves the dialog up, as a real end would not.
        if (open && open->isVisible())
            open->close();
    });
    click(child<QToolButton>(*about, "Command1"));
    about.reset();
    ASSERT_TRUE(answered);
    EXPECT_TRUE(ui().ended());
    EXPECT_EQ(GetSetting(QStringLiteral("Language")), QStringLiteral("44"));

    // The next start, as a new process begins it.
    unloadFrmMain();
    resetModuleData();
    ui().endCode.reset();
    const MainRun next = runMain();
    ASSERT_FALSE(next.ended) << ui().messageTexts().join(u'|').toStdString();
    EXPECT_EQ(gsLanguage, QStringLiteral("44"));
    gen_frmAbout german(&frmMain());
    EXPECT_EQ(child<QToolButton>(german, "Command1")->text(), QStringLiteral("Sprache"));
}

// A settings folder the user may not write: the start's save of the database path found on
// drive d says so, and the language the person then chooses in the language dialog, which is
// lost with it (the next start is in the old language), says so too rather than passing unseen.
TEST_F(LanguageDialog, ALanguageThatCannotBeSavedSaysSoAfterTheStartsFailedSave) {
    SaveSetting(QStringLiteral("DBPath"), env().root() + QStringLiteral("/gone/bx32.mda"));
    SaveSetting(QStringLiteral("Language"), QStringLiteral("83"));
    env().installCatalogue(QStringLiteral("d:\\DEPOT\\BX32.MDA"));
    const QByteArray settings = readFileBytes(settingsFilePath());
    const QByteArray folder = QFile::encodeName(QFileInfo(settingsFilePath()).absolutePath());
    ASSERT_EQ(::chmod(folder.constData(), 0555), 0);
    const auto writableAgain = qScopeGuard([&] { ::chmod(folder.constData(), 0755); });
    const WithoutFileOverride ordinary;
    ASSERT_TRUE(ordinary.ok()) << "root could not give up its power over file modes";
    const auto expectFailedSave = [this] {
        ASSERT_EQ(ui().messages.size(), 1u) << ui().messageTexts().join(u'|').toStdString();
        const QString text = ui().messages[0].text;
        EXPECT_TRUE(text.startsWith(
            QStringLiteral("The settings could not be saved in %1 (").arg(settingsFilePath())))
            << text.toStdString();
        EXPECT_TRUE(text.endsWith(QStringLiteral("Permission denied)."))) << text.toStdString();
        ui().messages.clear();
    };

    const MainRun run = runMain();
    ASSERT_FALSE(run.ended) << ui().messageTexts().join(u'|').toStdString();
    ASSERT_TRUE(frmMainLoaded());
    expectFailedSave();

    ui().onEnd = ScriptedUi::OnEnd::Record;
    ui().answers = {Answer::Yes};
    frmMain().show();
    bool answered = false;
    const test::ModalAnswer person = test::whenModal<mi_frmCountry>([&](mi_frmCountry& dialog) {
        QListWidget* list = child<QListWidget>(dialog, "lstCountry");
        ASSERT_EQ(listIndex(list), 0);
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Down);
        ASSERT_EQ(list->item(listIndex(list))->text(), QStringLiteral("Deutsch"));
        answered = true;
        const QPointer<mi_frmCountry> open(&dialog);
        click(child<QPushButton>(dialog, "Command1"));
        if (open && open->isVisible())  // the recorded end leaves it up
            open->close();
    });
    ShowLanguageDialog(&frmMain());
    ASSERT_TRUE(answered);
    EXPECT_EQ(ui().questions.size(), 1u);
    EXPECT_TRUE(ui().ended());
    expectFailedSave();
    EXPECT_EQ(readFileBytes(settingsFilePath()), settings);
}

TEST_F(LanguageDialog, CancelClosesIt) {
    start();
    mi_frmCountry dialog(&frmMain());
    child<QPushButton>(dialog, "Command2")->click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_TRUE(ui().questions.empty());
}

}  // namespace

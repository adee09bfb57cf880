// The end of the program: the exit steps of the main window, closing the database objects and
// unloading the other windows.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <QCoreApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QScopeGuard>
#include <chrono>
#include <csignal>

#include "filerights.h"
#include "globals.h"
#include "settings.h"
#include "startup.h"
#include "testenv.h"

namespace marlevo {
namespace {

using test::AppTest;

class Shutdown : public AppTest {
protected:
    void start() {
        ASSERT_TRUE(SaveSetting(QStringLiteral("DBPath"), env().catalogueCopy()));
        runMain();
        ASSERT_TRUE(gdbData);
        ASSERT_TRUE(grsResource.isOpen());
        ui().onEnd = test::ScriptedUi::OnEnd::Record;
    }
};

TEST_F(Shutdown, ExitStepsSavePositionInTwipsAndPage) {
    start();
    auto* dialog = new QDialog;
    QPointer<QDialog> watch(dialog);
    RegisterLoadedForm(dialog);
    RunExitSteps(MainWindowExitState{false, 80, 60, 2});
    EXPECT_EQ(GetSetting(QStringLiteral("MainLeft")), QStringLiteral("1200"));
    EXPECT_EQ(GetSetting(QStringLiteral("MainTop")), QStringLiteral("900"));
    EXPECT_EQ(GetSetting(QStringLiteral("Tabindex")), QStringLiteral("2"));
    EXPECT_FALSE(gdbData);
    EXPECT_FALSE(grsResource.isOpen());
    EXPECT_TRUE(loadedForms().empty());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(watch.isNull());
    EXPECT_EQ(ui().endCode, 0);
}

TEST_F(Shutdown, MinimizedWindowSavesNothing) {
    start();
    SaveSetting(QStringLiteral("MainLeft"), QStringLiteral("15"));
    const QByteArray before = test::readFileBytes(settingsFilePath());
    RunExitSteps(MainWindowExitState{true, 80, 60, 2});
    EXPECT_EQ(test::readFileBytes(settingsFilePath()), before);
    EXPECT_FALSE(gdbData);
    EXPECT_EQ(ui().endCode, 0);
}

// A copy stopped while it held the settings lock: closing the window waits for it once, not
// once for each of the three values (which go in one write, so all or none are saved), ends,
// and says once that the settings were not saved.
TEST_F(Shutdown, ALockHeldForGoodDelaysTheEndOnlyOnce) {
    start();
    SaveSetting(QStringLiteral("MainLeft"), QStringLiteral("15"));
    const QByteArray before = test::readFileBytes(settingsFilePath());
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t holder = ::fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {  // the stopped copy
        const int fd = ::open(
            QFile::encodeName(settingsFilePath() + QStringLiteral(".lock")).constData(), O_RDWR);
        ::flock(fd, LOCK_EX);
        (void)!::write(ready[1], "x", 1);
        ::pause();
        ::_exit(0);
    }
    char got = 0;
    ASSERT_EQ(::read(ready[0], &got, 1), 1);
    ::close(ready[0]);
    ::close(ready[1]);

    QElapsedTimer took;
    took.start();
    RunExitSteps(MainWindowExitState{false, 80, 60, 2});
    const qint64 ms = took.elapsed();
    ::kill(holder, SIGKILL);
    ::waitpid(holder, nullptr, 0);

    const qint64 oneWait = std::chrono::milliseconds(kSettingsLockWait).count();
    EXPECT_LT(ms, 2 * oneWait) << "the lock was waited for more than once";
    EXPECT_EQ(ui().endCode, 0);
    EXPECT_EQ(test::readFileBytes(settingsFilePath()), before);
    ASSERT_EQ(ui().messages.size(), 1u) << ui().messageTexts().join(" | ").toStdString();
    EXPECT_TRUE(ui().messages[0].text.contains(QLatin1String("another copy of the program")))
        << ui().messages[0].text.toStdString();
}

// A settings folder the user may not write: the start says that the database path found on
// drive d is not saved, and closing the window says that position and page are not saved
// either, in one box for the three.
TEST_F(Shutdown, AFolderThatMayNotBeWrittenIsToldAtTheStartAndOnceAtTheEnd) {
    ASSERT_TRUE(SaveSetting(QStringLiteral("DBPath"), env().root() + QStringLiteral("/gone.mda")));
    env().installCatalogue(QStringLiteral("d:\\DEPOT\\BX32.MDA"));
    const QByteArray before = test::readFileBytes(settingsFilePath());
    const QByteArray folder = QFile::encodeName(QFileInfo(settingsFilePath()).absolutePath());
    ASSERT_EQ(::chmod(folder.constData(), 0555), 0);
    const auto writableAgain = qScopeGuard([&] { ::chmod(folder.constData(), 0755); });
    const test::WithoutFileOverride ordinary;
    ASSERT_TRUE(ordinary.ok()) << "root could not give up its power over file modes";

    runMain();
    ASSERT_TRUE(gdbData);
    EXPECT_EQ(ui().messages.size(), 1u) << ui().messageTexts().join(" | ").toStdString();
    ui().onEnd = test::ScriptedUi::OnEnd::Record;
    RunExitSteps(MainWindowExitState{false, 80, 60, 2});
    EXPECT_EQ(ui().endCode, 0);
    ASSERT_EQ(ui().messages.size(), 2u) << ui().messageTexts().join(" | ").toStdString();
    for (const auto& m : ui().messages) {
        EXPECT_TRUE(m.text.startsWith(QStringLiteral("The settings could not be saved in ")))
            << m.text.toStdString();
    }
    EXPECT_EQ(test::readFileBytes(settingsFilePath()), before);
}

TEST_F(Shutdown, ExitStepsReadTheWindow) {
    start();
    QWidget window;
    window.move(80, 60);
    window.show();
    RunExitSteps(window, 1);
    EXPECT_EQ(GetSetting(QStringLiteral("MainLeft")), QString::number(window.x() * 15));
    EXPECT_EQ(GetSetting(QStringLiteral("TabIndex")), QStringLiteral("1"));
}

TEST_F(Shutdown, EndingAtOnceKeepsTheSavedPositionAndPage) {
    start();
    SaveSetting(QStringLiteral("TabIndex"), QStringLiteral("3"));
    const QByteArray before = test::readFileBytes(settingsFilePath());
    CloseAllDbs();
    UnloadAllForms();
    EndProgram(0);
    EXPECT_TRUE(ProgramEnded());
    EXPECT_EQ(test::readFileBytes(settingsFilePath()), before);
    CloseAllDbs();  // again: nothing left to close, no failure
}

TEST_F(Shutdown, UnloadAllFormsMostRecentFirst) {
    QStringList order;
    std::vector<std::unique_ptr<QWidget>> owned;
    for (const char* name : {"first", "second", "third"}) {
        owned.push_back(std::make_unique<QWidget>());
        QWidget* w = owned.back().get();
        RegisterLoadedForm(w, [&order, name, &owned, w] {
            order << QString::fromLatin1(name);
            for (auto& o : owned) {
                if (o.get() == w)
                    o.reset();
            }
        });
    }
    RegisterLoadedForm(owned[0].get());  // again: keeps its place
    auto* gone = new QWidget;
    RegisterLoadedForm(gone);
    delete gone;  // destroyed before the end: skipped
    EXPECT_EQ(loadedForms().size(), 3u);
    UnloadAllForms();
    EXPECT_EQ(order, (QStringList{"third", "second", "first"}));
    EXPECT_TRUE(loadedForms().empty());
}

}  // namespace
}  // namespace marlevo

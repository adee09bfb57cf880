// Host commands at start-up: the fields, the cut-data record, the start without data, and the
// commands that cannot be read.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <optional>

#include "globals.h"
#include "hostcommand.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "ThreadFormulas.h"
#include "dbsupport.h"
#include "dr_pageDrilling.h"
#include "formregistry.h"
#include "grid.h"
#include "mi_frmMain.h"
#include "mi_pageMilling.h"
#include "settings.h"
#include "shutdown.h"
#include "tabcontrol.h"
#include "testenv.h"
#include "texts.h"
#include "thr_pageThread.h"

namespace marlevo {
namespace {

using test::AppTest;

class HostCommand : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        db_ = env().catalogueCopy();
        ASSERT_TRUE(SaveSetting(QStringLiteral("DBPath"), db_));
    }
    QString hostFile() const {
        return QFileInfo(db_).absolutePath() + QStringLiteral("/bxhost.mda");
    }
    void expectFlagsClear() {
        EXPECT_FALSE(gbHostCommand);
        EXPECT_FALSE(gbHostCutData);
    }
    QString db_;
};

TEST_F(HostCommand, CutDataCommandStoresFieldsAndTakesTheRecord) {
    test::execSql(
        hostFile(),
        QStringLiteral("UPDATE CutData SET User = 5, MaterialNr = 1234, ap = 2.5, ae = 30, DM = 63 "
                       "WHERE Nr = 9"));
    runMain(QStringLiteral("12,345,340,0,CutData,678,9"));
    EXPECT_TRUE(ui().messages.empty()) << ui().messageTexts().join(" | ").toStdString();
    EXPECT_TRUE(frmMainLoaded());
    EXPECT_EQ(glHostPartID, 12);
    EXPECT_EQ(glOperationID, 345);
    EXPECT_EQ(glOperationGroupID, 340);
    EXPECT_EQ(giTabIndex, 0);
    EXPECT_EQ(gsHostMode, QStringLiteral("CutData"));
    EXPECT_EQ(glHostInsertID, 678);
    EXPECT_EQ(glCutDataNr, 9);
    EXPECT_TRUE(gbMaterialByNr);
    EXPECT_FALSE(gvHostInsertRem1.isNull());  // the insert's designation
    EXPECT_EQ(glHostMatGroup, 5);
    EXPECT_EQ(glMaterialNr, 1234);
    EXPECT_FLOAT_EQ(gsngHostAp, 2.5f);
    EXPECT_FLOAT_EQ(gsngHostAe, 30.f);
    EXPECT_FLOAT_EQ(gsngHostDM, 63.f);
    EXPECT_NE(glShortRemID, 0);  // the active cutter's family
    EXPECT_FALSE(gsHostDim.isEmpty());
    expectFlagsClear();

    // The milling chain ran with the host's items preselected and calculated.
    const auto& page = *frmMain().milling().ui;
    EXPECT_EQ(frmMain().tabMarlevo()->currentIndex(), 0);
    EXPECT_EQ(frmMain().lstMatGroup(0)->currentText(), QStringLiteral("5"));
    ASSERT_NE(page.lstDiameter->currentItem(), nullptr);
    EXPECT_EQ(page.lstDiameter->currentItem()->data(Qt::UserRole).toInt(), 1234);
    ASSERT_NE(page.lstInsert->currentItem(), nullptr);
    EXPECT_EQ(QVariant(page.lstInsert->currentItem()->text()), gvHostInsertRem1);
    EXPECT_EQ(page.txtap->text(), QStringLiteral("2.5"));
    EXPECT_EQ(page.txtae->text(), QStringLiteral("30.0"));
    EXPECT_GT(page.gridOutput->rows(), 1);
    EXPECT_FALSE(page.Command12->isHidden());
}

TEST_F(HostCommand, EmptyFieldsOfTheRecordCountAsDefaults) {
    test::execSql(
        hostFile(),
        QStringLiteral(
            "UPDATE CutData SET User = NULL, MaterialNr = NULL, ap = NULL, ae = NULL, DM = NULL "
            "WHERE Nr = 9"));
    runMain(QStringLiteral("12,345,340,3,CutData,678,9"));
    EXPECT_TRUE(ui().messages.empty()) << ui().messageTexts().join(" | ").toStdString();
    EXPECT_EQ(glHostMatGroup, 1);
    EXPECT_EQ(glMaterialNr, 0);
    EXPECT_FLOAT_EQ(gsngHostAp, 0.f);
    EXPECT_FLOAT_EQ(gsngHostDM, 0.f);
}

TEST_F(HostCommand, OtherModeWordReadsNoRecord) {
    runMain(QStringLiteral("12,345,340,3,Other,678,9"));
    EXPECT_TRUE(ui().messages.empty()) << ui().messageTexts().join(" | ").toStdString();
    EXPECT_TRUE(frmMainLoaded());
    EXPECT_EQ(gsHostMode, QStringLiteral("Other"));
    EXPECT_FALSE(gbMaterialByNr);
    EXPECT_EQ(glHostMatGroup, 0);
    EXPECT_FALSE(gvHostInsertRem1.isValid());
    EXPECT_EQ(glShortRemID, 0);  // thread page: nothing more is read
    expectFlagsClear();
}

TEST_F(HostCommand, MissingCutDataRecordIsNoFailure) {
    runMain(QStringLiteral("12,345,340,3,CutData,424242,424242"));
    EXPECT_TRUE(ui().messages.empty()) << ui().messageTexts().join(" | ").toStdString();
    EXPECT_TRUE(frmMainLoaded());
    EXPECT_TRUE(gbMaterialByNr);
    EXPECT_EQ(glHostMatGroup, 0);
    EXPECT_FALSE(gvHostInsertRem1.isValid());
}

TEST_F(HostCommand, CommandsThatCannotBeReadLeaveNoWindow) {
    const struct {
        const char* command;
        const char* shown;
    } cases[] = {
        {"12,345,340,0", "Invalid procedure call or argument"},
        {"bxempty", "Invalid procedure call or argument"},
        {"12,abc,340,0,CutData,678,9", "Type mismatch"},
        {"12,345,340,0,CutData,678,9,1", "Type mismatch"},
        {"12,345,340,0,CutData,678,9,x", "Type mismatch"},
        {"12,345,340,,CutData,678,9", "Type mismatch"},
        {"12,345,340,99999,CutData,678,9", "Overflow"},
        {"12,345,340,0,CutData,678,99999999999", "Overflow"},
        {"12,345,340,4,CutData,678,9", "Invalid property value"},
        {"12,345,340,-1,CutData,678,9", "Invalid property value"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        const test::MainRun run = runMain(QString::fromLatin1(c.command));
        EXPECT_FALSE(run.ended);  // Main returns; no window means the program ends
        EXPECT_FALSE(frmMainLoaded());
        ASSERT_EQ(ui().messages.size(), 1u);
        EXPECT_TRUE(ui().messages[0].text.startsWith(QString::fromLatin1(c.shown)))
            << ui().messages[0].text.toStdString();
        EXPECT_EQ(glHostPartID, 0);  // no field is stored before all of them are read
        EXPECT_EQ(giTabIndex, 0);
        expectFlagsClear();
        resetModuleData();
        ui().messages.clear();
    }
}

TEST_F(HostCommand, FailingCommandKeepsTheEarlierCommandsState) {
    runMain(QStringLiteral("12,345,340,3,CutData,678,9"));
    ASSERT_TRUE(frmMainLoaded());
    for (const char* bad :
         {"13,346,341,2,Other,679,9,x", "13,346,341,4,Other,679,10", "13,346,341,1,Other,679"}) {
        SCOPED_TRACE(bad);
        ui().messages.clear();
        ProcessHostCommand(QString::fromLatin1(bad));
        EXPECT_EQ(ui().messages.size(), 1u);
        EXPECT_EQ(glHostPartID, 12);
        EXPECT_EQ(glOperationID, 345);
        EXPECT_EQ(giTabIndex, 3);
        EXPECT_EQ(gsHostMode, QStringLiteral("CutData"));
        EXPECT_EQ(glCutDataNr, 9);
        EXPECT_EQ(frmMain().tabMarlevo()->currentIndex(), 3);
        expectFlagsClear();
    }
}

TEST_F(HostCommand, MissingToolBodyFailsAfterTheWindowIsShown) {
    runMain(QStringLiteral("99999999,345,340,0,Other,678,9"));
    ASSERT_EQ(ui().messages.size(), 1u);
    EXPECT_TRUE(frmMainLoaded());  // the window stays
    EXPECT_EQ(glHostPartID, 99999999);
    expectFlagsClear();
}

// The host file is shared with a running host program: one that is damaged or held locked
// past the busy timeout counts as missing. The window opens, the file stays as it is, and a host
// command fails in its own handler with its own text.
TEST_F(HostCommand, DamagedOrLockedHostFileStillOpensTheWindow) {
    enum class Damage { RandomBytes, Truncated, Locked };
    for (const Damage damage : {Damage::RandomBytes, Damage::Truncated, Damage::Locked}) {
        SCOPED_TRACE(static_cast<int>(damage));
        db_ = env().catalogueCopy(QStringLiteral("db%1").arg(static_cast<int>(damage)));
        ASSERT_TRUE(SaveSetting(QStringLiteral("DBPath"), db_));
        if (damage == Damage::RandomBytes) {
            QByteArray noise(8192, Qt::Uninitialized);
            for (int i = 0; i < noise.size(); ++i)
                noise[i] = static_cast<char>((i * 7919 + 13) % 251);
            test::writeFile(hostFile(), noise);
        } else if (damage == Damage::Truncated) {
            QFile file(hostFile());
            ASSERT_TRUE(file.resize(file.size() / 3));
        }
        std::optional<test::DatabaseLock> lock;
        if (damage == Damage::Locked) {
            lock.emplace(hostFile());
            ASSERT_TRUE(lock->locked());
        }
        const QByteArray before = test::readFileBytes(hostFile());

        // The start: the window and no message.
        EXPECT_FALSE(runMain().ended);
        EXPECT_TRUE(frmMainLoaded());
        EXPECT_TRUE(ui().messages.empty()) << ui().messageTexts().join(" | ").toStdString();

        // Host commands to the running window: each its own error text, and the window stays.
        // Each tries the host file again; the lock makes that try give up at once.
        std::optional<test::LockWait> quick;
        if (lock)
            quick.emplace();
        for (const char* command : {"12,345,340,0,CutData,678,9", "12,345,340,0,Other,678,9"}) {
            ProcessHostCommand(QString::fromLatin1(command));
            EXPECT_TRUE(frmMainLoaded());
            ASSERT_EQ(ui().messages.size(), 1u) << command;
            EXPECT_TRUE(ui().messages[0].text.contains(QStringLiteral("host")))
                << ui().messages[0].text.toStdString();
            expectFlagsClear();
            ui().messages.clear();
        }
        quick.reset();
        endRun();

        lock.reset();
        EXPECT_EQ(test::readFileBytes(hostFile()), before);
    }
}

// A "CutData" start whose host file cannot be read ends as any failed start, with one message
// that names the host file and the real cause, never the engine's "no such table".
TEST_F(HostCommand, CutDataStartNamesTheHostFileAndTheCause) {
    enum class Host { Missing, Damaged, Locked };
    const struct {
        Host host;
        const char* cause;
    } cases[] = {
        {Host::Missing, "cannot be found"},
        {Host::Damaged, "is damaged or is not a database"},
        {Host::Locked, "is in use by another program"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cause);
        db_ = env().catalogueCopy(QStringLiteral("db%1").arg(static_cast<int>(c.host)));
        ASSERT_TRUE(SaveSetting(QStringLiteral("DBPath"), db_));
        if (c.host == Host::Missing) {
            ASSERT_TRUE(QFile::remove(hostFile()));
        }
        if (c.host == Host::Damaged)
            test::writeFile(hostFile(), QByteArray(4096, 'x'));
        std::optional<test::DatabaseLock> lock;
        if (c.host == Host::Locked) {
            lock.emplace(hostFile());
            ASSERT_TRUE(lock->locked());
        }

        runMain(QStringLiteral("12,345,340,0,CutData,678,9"));
        EXPECT_FALSE(frmMainLoaded());
        ASSERT_EQ(ui().messages.size(), 1u);
        const QString& shown = ui().messages[0].text;
        EXPECT_TRUE(shown.contains(QDir::toNativeSeparators(hostFile())) &&
                    shown.contains(QLatin1String(c.cause)))
            << shown.toStdString();
        expectFlagsClear();
        endRun();
    }
}

// A host that takes its file's lock while the program runs: the command waits under the wait
// cursor, then names the file in use; once the host lets go, the same command is applied.
TEST_F(HostCommand, CutDataCommandWhileTheHostHoldsItsFile) {
    runMain();
    ASSERT_TRUE(frmMainLoaded());
    const QString command = QStringLiteral("12,345,340,0,CutData,678,9");
    {
        test::DatabaseLock lock(hostFile());
        ASSERT_TRUE(lock.locked());
        test::LockWait wait;
        ProcessHostCommand(command);
        EXPECT_GE(wait.waits, 1);
        EXPECT_EQ(wait.cursor, Qt::WaitCursor);
    }
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    ASSERT_EQ(ui().messages.size(), 1u);
    EXPECT_EQ(ui().messages[0].text, "The host file " + QDir::toNativeSeparators(hostFile()) +
                                         " is in use by another program.");
    expectFlagsClear();

    ui().messages.clear();
    ProcessHostCommand(command);
    EXPECT_TRUE(ui().messages.empty()) << ui().messageTexts().join(" | ").toStdString();
}

// A copy that started while its host file was out of reach (held locked by the host, not made
// yet, empty) attaches it at the next command: until the file is there each command names it
// and the cause; then the same command takes the record, without a restart.
TEST_F(HostCommand, HostFileOutOfReachAtTheStartComesBackAtTheNextCommand) {
    using test::HostOutOfReach;
    const test::HostOutOfReachCase cases[] = {
        {HostOutOfReach::Locked, " is in use by another program."},
        {HostOutOfReach::Missing, " cannot be found."},
        {HostOutOfReach::Empty, " is empty or is not a database."},
    };
    const QString command = QStringLiteral("12,345,340,0,CutData,678,9");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cause);
        db_ = env().catalogueCopy(QStringLiteral("db%1").arg(static_cast<int>(c.how)));
        ASSERT_TRUE(SaveSetting(QStringLiteral("DBPath"), db_));
        test::execSql(hostFile(), QStringLiteral("UPDATE CutData SET User = 5, MaterialNr = 1234 "
                                                 "WHERE Nr = 9"));
        const QByteArray kept = test::readFileBytes(hostFile());
        std::optional<test::DatabaseLock> lock;
        test::putOutOfReach(hostFile(), c.how, lock);
        runMain();
        ASSERT_TRUE(frmMainLoaded());
        ASSERT_TRUE(ui().messages.empty()) << ui().messageTexts().join(" | ").toStdString();

        test::expectHostFileRefused(
            ui(), hostFile(), c, [&command] { ProcessHostCommand(command); },
            [this] { expectFlagsClear(); });
        EXPECT_EQ(glHostMatGroup, 0);
        if (c.how == HostOutOfReach::Empty) {
            EXPECT_EQ(QFileInfo(hostFile()).size(), 0);  // nothing written into it
        }

        // The host lets go of its file, or makes it.
        lock.reset();
        if (c.how != HostOutOfReach::Locked)
            test::writeFile(hostFile(), kept);
        ProcessHostCommand(command);
        EXPECT_TRUE(ui().messages.empty()) << ui().messageTexts().join(" | ").toStdString();
        EXPECT_EQ(glHostMatGroup, 5);
        EXPECT_EQ(glMaterialNr, 1234);
        EXPECT_EQ(frmMain().lstMatGroup(0)->currentText(), QStringLiteral("5"));
        expectFlagsClear();
        endRun();
    }
}

// The host saves its data file anew while the program runs (a new copy renamed over the old
// one): the next command reads the record of the file at the path, not the old file's figures.
// A file the host deletes, empties or replaces by a database of another program is named with
// the cause, never with the engine's "no such table"; once it is back, the command reads it.
TEST_F(HostCommand, CommandReadsTheHostFileAtItsPath) {
    using test::HostOutOfReach;
    const test::HostOutOfReachCase cases[] = {
        {HostOutOfReach::Missing, " cannot be found."},
        {HostOutOfReach::Empty, " is empty or is not a database."},
        {HostOutOfReach::WithoutHostTables, " does not hold the host's tables."},
    };
    const QString command = QStringLiteral("12,345,340,0,CutData,678,9");
    test::execSql(hostFile(), QStringLiteral("UPDATE CutData SET User = 5 WHERE Nr = 9"));
    runMain();
    ASSERT_TRUE(frmMainLoaded());
    ProcessHostCommand(command);
    EXPECT_EQ(glHostMatGroup, 5);

    test::saveHostFileAnew(hostFile(), QStringLiteral("UPDATE CutData SET User = 7, "
                                                      "MaterialNr = 4321 WHERE Nr = 9"));
    ProcessHostCommand(command);
    EXPECT_TRUE(ui().messages.empty()) << ui().messageTexts().join(" | ").toStdString();
    EXPECT_EQ(glHostMatGroup, 7);
    EXPECT_EQ(glMaterialNr, 4321);
    EXPECT_EQ(frmMain().lstMatGroup(0)->currentText(), QStringLiteral("7"));

    const QByteArray kept = test::readFileBytes(hostFile());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cause);
        std::optional<test::DatabaseLock> lock;
        test::putOutOfReach(hostFile(), c.how, lock);
        glHostMatGroup = 0;
        test::expectHostFileRefused(
            ui(), hostFile(), c, [&command] { ProcessHostCommand(command); },
            [this] { expectFlagsClear(); });
        EXPECT_EQ(glHostMatGroup, 0);
        test::writeFile(hostFile(), kept);
        ProcessHostCommand(command);
        EXPECT_TRUE(ui().messages.empty()) << ui().messageTexts().join(" | ").toStdString();
        EXPECT_EQ(glHostMatGroup, 7);
    }
}

// In German, the failures of a command say so in German: the program's own wording, the file's
// name as it is.
TEST_F(HostCommand, FailuresOfACommandInGerman) {
    ASSERT_TRUE(SaveSetting(QStringLiteral("Language"), QStringLiteral("44")));
    ASSERT_TRUE(QFile::remove(hostFile()));
    runMain();
    ASSERT_TRUE(frmMainLoaded());
    const struct {
        const char* command;
        QString shown;
    } cases[] = {
        {"12,345,340,0,CutData,678,9",
         "Die Host-Datei " + QDir::toNativeSeparators(hostFile()) + " wurde nicht gefunden."},
        {"12,345,340,0", QStringLiteral("Ungültiger Prozeduraufruf oder ungültiges Argument")},
        {"12,abc,340,0,CutData,678,9", QStringLiteral("Typen unverträglich")},
        {"12,345,340,99999,CutData,678,9", QStringLiteral("Überlauf")},
        {"12,345,340,4,CutData,678,9", QStringLiteral("Ungültiger Eigenschaftswert")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        ui().messages.clear();
        ProcessHostCommand(QString::fromLatin1(c.command));
        EXPECT_EQ(ui().messageTexts(), QStringList{c.shown});
        expectFlagsClear();
    }
}

TEST_F(HostCommand, StartWithoutDataTakesTheStoredPage) {
    for (const char* command : {"", "BXEmpty"}) {
        SCOPED_TRACE(command);
        ASSERT_TRUE(SaveSetting(QStringLiteral("TabIndex"), QStringLiteral("2")));
        gbMaterialByNr = true;
        runMain(QString::fromLatin1(command));
        EXPECT_TRUE(ui().messages.empty()) << ui().messageTexts().join(" | ").toStdString();
        EXPECT_TRUE(frmMainLoaded());
        EXPECT_EQ(giTabIndex, 2);
        EXPECT_EQ(frmMain().tabMarlevo()->currentIndex(), 2);
        EXPECT_FALSE(gbMaterialByNr);
        expectFlagsClear();
        for (int i = 0; i < 4; ++i) EXPECT_EQ(frmMain().lstMatGroup(i)->currentIndex(), 3) << i;
        EXPECT_EQ(frmMain().thread().ui->cmdThread->text(), GetText(11043).toString());
        // Only a start without host hides the transfer buttons.
        EXPECT_EQ(frmMain().milling().ui->Command12->isHidden(), *command == '\0');
        EXPECT_EQ(frmMain().drilling().ui->Command25->isHidden(), *command == '\0');
        resetModuleData();
        unloadFrmMain();
    }
}

// A stored page that is no page would end every start without a window, since only the exit
// steps write it: it counts as page 0.
// The first showing after a stored thread page: that page shows with its calculation object.
TEST_F(HostCommand, StoredThreadPageShowsWithItsCalculationObject) {
    ASSERT_TRUE(SaveSetting(QStringLiteral("TabIndex"), QStringLiteral("3")));
    runMain();
    EXPECT_TRUE(ui().messages.empty()) << ui().messageTexts().join(" | ").toStdString();
    ASSERT_TRUE(frmMainLoaded());
    EXPECT_EQ(giTabIndex, 3);
    EXPECT_EQ(frmMain().tabMarlevo()->currentIndex(), 3);
    EXPECT_TRUE(frmMain().thread().isVisible());
    EXPECT_TRUE(gbThreadFormulasSet);
    EXPECT_NE(goThreadFormulas, nullptr);
}

TEST_F(HostCommand, StoredPageThatIsNoPageOpensTheFirstPage) {
    for (const char* stored : {"abc", "", "7", "-1", "1.5"}) {
        SCOPED_TRACE(stored);
        ASSERT_TRUE(SaveSetting(QStringLiteral("TabIndex"), QString::fromLatin1(stored)));
        runMain();
        EXPECT_TRUE(ui().messages.empty()) << ui().messageTexts().join(" | ").toStdString();
        EXPECT_TRUE(frmMainLoaded());
        EXPECT_EQ(giTabIndex, 0);
        resetModuleData();
        unloadFrmMain();
        ui().messages.clear();
    }
}

TEST_F(HostCommand, ModeWordStaysUntilTheNextCommandWithData) {
    runMain(QStringLiteral("12,345,340,3,CutData,678,9"));
    ASSERT_TRUE(frmMainLoaded());
    ProcessHostCommand(QStringLiteral("BXEmpty"));
    EXPECT_EQ(gsHostMode, QStringLiteral("CutData"));
    ProcessHostCommand(QStringLiteral("1,2,3,3,,5,6"));
    EXPECT_EQ(gsHostMode, QString());
    EXPECT_TRUE(ui().messages.empty()) << ui().messageTexts().join(" | ").toStdString();
}

}  // namespace
}  // namespace marlevo

// Handing the page's results to the host: the fields written per page, the mode rule, numbers
// in the locale's form, a missing record, a failing update, and the host window's answers (a
// recording link stands in for the X11 one).
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTest>
#include <optional>

#include "dbsupport.h"
#include "dr_pageDrilling.h"
#include "formregistry.h"
#include "grid.h"
#include "gui_fixture.h"
#include "handoff.h"
#include "hostwindow.h"
#include "mi_pageMilling.h"
#include "recordinglink.h"
#include "report_fixture.h"
#include "shutdown.h"
#include "tabcontrol.h"
#include "testenv.h"
#include "texts.h"
#include "tu_pageTurning.h"

namespace marlevo {
namespace {

using test::RecordingLink;

const QStringList kFields = {"ap", "ae", "DM", "Teeth", "MaterialNr", "Vc", "fz", "P", "s", "f"};

void fillResults(Grid* grid, const QStringList& row) {
    grid->setCols(static_cast<int>(row.size()));
    grid->setRows(2);
    for (int c = 0; c < row.size(); ++c) grid->setTextMatrix(1, c, row[c]);
}

class HandOffTest : public test::MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        auto link = std::make_unique<RecordingLink>(link_);
        linkPtr_ = link.get();
        previous_ = setHostWindowLink(std::move(link));
        startWithCutData();
    }
    void startWithCutData() {
        start();
        gsHostMode = QStringLiteral("CutData");
        glCutDataNr = 10;  // the empty record
        glMaterialNr = 202;
        frmMain().show();
    }
    void TearDown() override {
        setHostWindowLink(std::move(previous_));
        QLocale::setDefault(QLocale::c());
        MainWindowTest::TearDown();
    }
    QString hostFile() const { return test::hostFileBeside(dbPath_); }
    // The record's fields in kFields order, as stored ("-" for an empty field).
    QStringList record(int nr) const {
        QStringList out;
        const auto rows =
            test::readRows(test::hostFileBeside(dbPath_),
                           "SELECT " + kFields.join(u',') + " FROM CutData WHERE Nr = ?", {nr});
        for (const QVariant& v : rows.value(0))
            out << (v.isNull() ? QStringLiteral("-") : v.toString());
        return out;
    }
    void fillMilling() {
        auto& m = *frmMain().milling().ui;
        m.txtap->setText(QStringLiteral("2.5"));
        m.txtae->setText(QStringLiteral("35"));
        test::selectOnly(m.lstDiameter, QStringLiteral("50"));
        m.txtZ->setText(QStringLiteral("4"));
        fillResults(m.gridOutput, {"0.12", "0.1", "250", "764", "1592", "7.5"});
        m.gridOutput->setRow(1);
    }
    void click(int page) {
        QPushButton* buttons[] = {frmMain().milling().ui->Command12,
                                  frmMain().turning().ui->Command24,
                                  frmMain().drilling().ui->Command25};
        frmMain().tabMarlevo()->setCurrentIndex(page);
        QTest::mouseClick(buttons[page], Qt::LeftButton);
    }
    QStringList link_;
    RecordingLink* linkPtr_ = nullptr;
    std::unique_ptr<HostWindowLink> previous_;
};

TEST_F(HandOffTest, EachPageWritesItsFieldsAndKeepsTheOthers) {
    fillMilling();
    click(0);
    EXPECT_TRUE(ui().messages.empty()) << ui().messageTexts().join(u'|').toStdString();
    EXPECT_EQ(record(10),
              (QStringList{"2.5", "35", "50", "4", "202", "250", "0.12", "7.5", "1592", "764"}));
    EXPECT_EQ(link_, (QStringList{"activate", "F9"}));

    // Turning: not ae and f; Teeth from the milling page's box; the caption row current, so
    // the first data row counts.
    auto& t = *frmMain().turning().ui;
    t.tu_txtDiameter->setText(QStringLiteral("80.0"));
    t.tu_txtap->setText(QStringLiteral("3"));
    frmMain().milling().ui->txtZ->setText(QStringLiteral("6"));
    fillResults(t.tu_gridOutput, {"0.3", "0.25", "180", "716", "9.1"});
    t.tu_gridOutput->setRow(0);
    glMaterialNr = 1301;
    click(1);
    EXPECT_EQ(record(10),
              (QStringList{"3", "35", "80", "6", "1301", "180", "0.3", "9.1", "716", "764"}));

    // Drilling: not ap and ae; an empty txtZ keeps Teeth.
    auto& d = *frmMain().drilling().ui;
    d.dr_lblDia->setText(QStringLiteral("20.0"));
    frmMain().milling().ui->txtZ->clear();
    fillResults(d.dr_gridOutput, {"150", "2387", "0.08", "3100", "191", "12.4", "4.2"});
    click(2);
    EXPECT_EQ(record(10),
              (QStringList{"3", "35", "20", "6", "1301", "150", "0.08", "4.2", "2387", "191"}));
    EXPECT_EQ(link_.size(), 6);
    EXPECT_TRUE(ui().messages.empty());

    // Without a data row nothing is handed over, the shown diameter neither, and the host is
    // not told to reload.
    d.dr_gridOutput->setRows(1);
    d.dr_lblDia->setText(QStringLiteral("25.0"));
    click(2);
    EXPECT_EQ(record(10),
              (QStringList{"3", "35", "20", "6", "1301", "150", "0.08", "4.2", "2387", "191"}));
    EXPECT_EQ(link_.size(), 6);
    EXPECT_EQ(ui().messageTexts(),
              QStringList{"This page shows no results. Nothing was handed over; the host's "
                          "record is unchanged."});
}

TEST_F(HandOffTest, TextsThatAreNoNumberKeepTheField) {
    fillMilling();
    test::selectOnly(frmMain().milling().ui->lstDiameter, QStringLiteral("QH-C12"));  // a head
    frmMain().milling().ui->txtae->clear();
    glCutDataNr = 9;  // ae 35, DM 50 stored
    click(0);
    const QStringList r = record(9);
    EXPECT_EQ(r[1], QStringLiteral("35"));
    EXPECT_EQ(r[2], QStringLiteral("50"));
    EXPECT_EQ(r[0], QStringLiteral("2.5"));
    EXPECT_EQ(r[5], QStringLiteral("250"));
    EXPECT_TRUE(ui().messages.empty());
}

TEST_F(HandOffTest, CommaLocaleNumbersAreStoredAsNumbers) {
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    fillMilling();
    frmMain().milling().ui->txtap->setText(QStringLiteral("1,25"));
    fillResults(frmMain().milling().ui->gridOutput, {"0,12", "0,1", "250", "764", "1592", "7,5"});
    click(0);
    const QStringList r = record(10);
    EXPECT_EQ(r[0], QStringLiteral("1.25"));
    EXPECT_EQ(r[6], QStringLiteral("0.12"));
    EXPECT_EQ(r[7], QStringLiteral("7.5"));
}

TEST_F(HandOffTest, OtherModeOnlyActivatesTheHost) {
    fillMilling();
    const QStringList before = record(10);
    for (const char* mode : {"cutdata", "Other", ""}) {
        link_.clear();
        gsHostMode = QString::fromLatin1(mode);
        click(0);
        EXPECT_EQ(record(10), before) << mode;
        EXPECT_EQ(link_, QStringList{"activate"}) << mode;
    }
    EXPECT_TRUE(ui().messages.empty());

    linkPtr_->activates = false;  // no host running
    click(0);
    EXPECT_EQ(ui().messageTexts(), QStringList{GetText(138).toString()});
}

TEST_F(HandOffTest, MissingRecordStillRefreshesTheHost) {
    fillMilling();
    glCutDataNr = 999;
    click(0);
    EXPECT_EQ(link_, (QStringList{"activate", "F9"}));
    EXPECT_TRUE(ui().messages.empty());
}

TEST_F(HandOffTest, FailedUpdateShowsTheErrorAndLeavesTheHostAlone) {
    test::execSql(hostFile(),
                  QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON CutData "
                                 "BEGIN SELECT RAISE(ABORT, 'record locked by the host'); END"));
    fillMilling();
    const QStringList before = record(10);
    click(0);
    EXPECT_EQ(record(10), before);
    EXPECT_TRUE(link_.isEmpty());
    ASSERT_EQ(ui().messages.size(), 1u);
    EXPECT_TRUE(ui().messages[0].text.contains(QLatin1String("record locked by the host")));
}

// Another program holds the host file's lock: a write lock, which still lets the program read
// the record, or an exclusive one. The program waits under the wait cursor, then says which file
// is in use and that nothing was written; the record stays as it was and the host is left alone.
TEST_F(HandOffTest, HostFileInUseIsNamedAndNothingIsWritten) {
    fillMilling();
    const QStringList before = record(10);
    for (const auto kind : {test::DatabaseLock::Kind::Write, test::DatabaseLock::Kind::Exclusive}) {
        SCOPED_TRACE(static_cast<int>(kind));
        {
            test::DatabaseLock lock(hostFile(), kind);
            ASSERT_TRUE(lock.locked());
            test::LockWait wait;
            click(0);
            EXPECT_GE(wait.waits, 1);
            EXPECT_EQ(wait.cursor, Qt::WaitCursor);
        }
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(record(10), before);
        EXPECT_TRUE(link_.isEmpty());
        ASSERT_EQ(ui().messages.size(), 1u);
        const QString& shown = ui().messages[0].text;
        EXPECT_TRUE(shown.contains(QDir::toNativeSeparators(hostFile())) &&
                    shown.contains(QLatin1String("is in use by another program")) &&
                    shown.contains(QLatin1String("Nothing was written")))
            << shown.toStdString();
        ui().messages.clear();
    }
}

// A copy that started while its host file was out of reach (held locked by the host, not made
// yet, empty) attaches it at the next transfer: until the file is there each click names it and
// the cause and writes nothing; then the same click writes the record and refreshes the host.
TEST_F(HandOffTest, HostFileOutOfReachAtTheStartComesBackAtTheNextTransfer) {
    using test::HostOutOfReach;
    const test::HostOutOfReachCase cases[] = {
        {HostOutOfReach::Locked, " is in use by another program. Nothing was written."},
        {HostOutOfReach::Missing, " cannot be found. Nothing was written."},
        {HostOutOfReach::Empty, " is empty or is not a database. Nothing was written."},
    };
    const QByteArray kept = test::readFileBytes(hostFile());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cause);
        endRun();
        test::writeFile(hostFile(), kept);  // the empty record again
        std::optional<test::DatabaseLock> lock;
        test::putOutOfReach(hostFile(), c.how, lock);
        startWithCutData();
        fillMilling();
        test::expectHostFileRefused(
            ui(), hostFile(), c, [this] { click(0); }, [this] { EXPECT_TRUE(link_.isEmpty()); });
        if (c.how == HostOutOfReach::Empty) {
            EXPECT_EQ(QFileInfo(hostFile()).size(), 0);
        }

        // The host lets go of its file, or makes it.
        lock.reset();
        if (c.how != HostOutOfReach::Locked)
            test::writeFile(hostFile(), kept);
        click(0);
        EXPECT_TRUE(ui().messages.empty()) << ui().messageTexts().join(" | ").toStdString();
        EXPECT_EQ(record(10).mid(0, 2), (QStringList{"2.5", "35"}));
        EXPECT_EQ(link_, (QStringList{"activate", "F9"}));
        link_.clear();
    }
}

// Whether the user may write the host file changes while the program runs. A file attached for
// reading only while the user may write it (as after a start while it was read-only) is attached
// again and written. One the user may not write is named, and nothing is written or sent, until
// it is writable again.
TEST_F(HandOffTest, HostFileWritableAgainIsWrittenWithoutARestart) {
    fillMilling();
    test::attachHostFileReadOnly();
    click(0);
    EXPECT_TRUE(ui().messages.empty()) << ui().messageTexts().join(" | ").toStdString();
    EXPECT_EQ(record(10).mid(0, 2), (QStringList{"2.5", "35"}));
    EXPECT_EQ(link_, (QStringList{"activate", "F9"}));

    link_.clear();
    frmMain().milling().ui->txtap->setText(QStringLiteral("3"));
    const QStringList before = record(10);
    {
        const test::HostFileReadOnly readOnly(hostFile());
        click(0);
    }
    EXPECT_EQ(record(10), before);
    EXPECT_TRUE(link_.isEmpty());
    EXPECT_EQ(ui().messageTexts(),
              QStringList{"The host file " + QDir::toNativeSeparators(hostFile()) +
                          " is not writable. Nothing was written."});

    ui().messages.clear();
    click(0);
    EXPECT_TRUE(ui().messages.empty()) << ui().messageTexts().join(" | ").toStdString();
    EXPECT_EQ(record(10).at(0), QStringLiteral("3"));
    EXPECT_EQ(link_, (QStringList{"activate", "F9"}));
}

// The host saves its data file anew while the program runs (a new copy renamed over the old one),
// before the first transfer or between two. Each transfer writes the record of the file at the
// path, the host's own change in the new copy kept, and only then sends the refresh key.
TEST_F(HandOffTest, HostFileSavedAnewGetsEveryTransfer) {
    const QByteArray kept = test::readFileBytes(hostFile());
    for (const bool transferFirst : {true, false}) {
        SCOPED_TRACE(transferFirst ? "after a first transfer" : "before the first transfer");
        endRun();
        test::writeFile(hostFile(), kept);
        startWithCutData();
        fillMilling();
        if (transferFirst) {
            click(0);
            EXPECT_EQ(record(10).at(0), QStringLiteral("2.5"));
            link_.clear();
        }
        test::saveHostFileAnew(hostFile(), QStringLiteral("UPDATE CutData SET Vc = 111 "
                                                          "WHERE Nr = 9"));
        for (const char* ap : {"3.5", "4"}) {
            frmMain().milling().ui->txtap->setText(QString::fromLatin1(ap));
            click(0);
            EXPECT_TRUE(ui().messages.empty()) << ui().messageTexts().join(" | ").toStdString();
            EXPECT_EQ(record(10).at(0), QString::fromLatin1(ap));
            EXPECT_EQ(record(9).at(5), QStringLiteral("111"));
            EXPECT_EQ(link_, (QStringList{"activate", "F9"}));
            link_.clear();
        }
    }
}

// The host saves its file anew while the program waits for the host's lock: the lock to begin the
// write (the host writing), or to commit it (the host reading). A write that then goes into the
// old file reached nobody: it is made again on the file at the path before the host gets its key.
TEST_F(HandOffTest, HostFileSavedAnewDuringTheWriteGetsItAgain) {
    const QByteArray kept = test::readFileBytes(hostFile());
    for (const auto kind : {test::DatabaseLock::Kind::Write, test::DatabaseLock::Kind::Read}) {
        SCOPED_TRACE(kind == test::DatabaseLock::Kind::Write ? "writing host" : "reading host");
        endRun();
        test::writeFile(hostFile(), kept);
        startWithCutData();
        fillMilling();
        click(0);  // attached and written once
        link_.clear();
        const QString ap = kind == test::DatabaseLock::Kind::Write ? "3.5" : "4.5";
        frmMain().milling().ui->txtap->setText(ap);
        std::optional<test::DatabaseLock> lock;
        lock.emplace(hostFile(), kind);
        ASSERT_TRUE(lock->locked());
        {
            test::LockWait wait;
            wait.atFirstWait = [&] {
                test::saveHostFileAnew(hostFile());
                lock.reset();
            };
            click(0);
            EXPECT_EQ(wait.waits, 1);
        }
        EXPECT_TRUE(ui().messages.empty()) << ui().messageTexts().join(" | ").toStdString();
        EXPECT_EQ(record(10).at(0), ap);
        EXPECT_EQ(link_, (QStringList{"activate", "F9"}));
        link_.clear();
    }
}

// The host file goes out of reach while the program runs, after a transfer that reached it:
// deleted, emptied, or replaced by a database of another program. Each transfer names the file
// and the cause, never the engine's "no such table"; it writes nothing and sends no key. Once the
// host puts its file back, the next transfer writes it.
TEST_F(HandOffTest, HostFileOutOfReachWhileRunningIsNamedAndComesBack) {
    const QByteArray kept = test::readFileBytes(hostFile());
    for (const auto& c : test::kHostFileGoneForAWrite) {
        SCOPED_TRACE(c.cause);
        endRun();
        test::writeFile(hostFile(), kept);
        startWithCutData();
        fillMilling();
        click(0);
        EXPECT_EQ(link_, (QStringList{"activate", "F9"}));
        link_.clear();

        frmMain().milling().ui->txtap->setText(QStringLiteral("3.5"));
        std::optional<test::DatabaseLock> lock;
        test::putOutOfReach(hostFile(), c.how, lock);
        test::expectHostFileRefused(
            ui(), hostFile(), c, [this] { click(0); }, [this] { EXPECT_TRUE(link_.isEmpty()); });
        if (c.how == test::HostOutOfReach::Empty) {
            EXPECT_EQ(QFileInfo(hostFile()).size(), 0);
        }

        test::writeFile(hostFile(), kept);
        click(0);
        EXPECT_TRUE(ui().messages.empty()) << ui().messageTexts().join(" | ").toStdString();
        EXPECT_EQ(record(10).at(0), QStringLiteral("3.5"));
        EXPECT_EQ(link_, (QStringList{"activate", "F9"}));
        link_.clear();
    }
}

TEST_F(HandOffTest, HostThatCannotBeReachedGetsNoKey) {
    fillMilling();
    linkPtr_->activates = false;
    click(0);
    EXPECT_EQ(link_, QStringList{"activate"});  // no key without a confirmed host
    EXPECT_EQ(ui().messageTexts(), QStringList{GetText(138).toString()});
    EXPECT_EQ(record(10).at(0), QStringLiteral("2.5"));  // the record is written all the same

    ui().messages.clear();
    linkPtr_->activates = true;
    linkPtr_->keySent = false;
    click(0);
    EXPECT_EQ(ui().messageTexts(), QStringList{GetText(138).toString()});
}

TEST(HostTitlePattern, EscapesAndAnchors) {
    EXPECT_EQ(titlePattern(QStringLiteral("Brixtel 98"), false), QByteArray("^Brixtel 98$"));
    EXPECT_EQ(titlePattern(QStringLiteral("VEVER Brixtel"), true), QByteArray("^VEVER Brixtel"));
    EXPECT_EQ(titlePattern(QStringLiteral("a.b*(c)[d]$^|+?\\{}"), false),
              QByteArray("^a\\.b\\*\\(c\\)\\[d\\]\\$\\^\\|\\+\\?\\\\\\{\\}$"));
}

}  // namespace
}  // namespace marlevo

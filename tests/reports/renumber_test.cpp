// Renumbering the host's part ids: two runs over one fixture worked out by hand, the question,
// a failure half-way, a host holding the file, many parts; and the about box's button.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QTest>
#include <QToolButton>
#include <map>
#include <optional>

#include "database.h"
#include "dbsupport.h"
#include "gen_frmAbout.h"
#include "globals.h"
#include "gui_fixture.h"
#include "modal.h"
#include "renumber.h"
#include "report_fixture.h"
#include "shutdown.h"
#include "testenv.h"
#include "texts.h"

namespace marlevo {
namespace {

using test::txt;

// ID -> UID ("NULL" for an empty field) of every host part.
std::map<int, QString> uids(const QString& hostFile) {
    std::map<int, QString> out;
    for (const QVariantList& row :
         test::readRows(hostFile, QStringLiteral("SELECT ID, UID FROM parts")))
        out[row[0].toInt()] = row[1].isNull() ? QStringLiteral("NULL") : row[1].toString();
    return out;
}

// The parts of the fixture: ID, Rem1 (NULL for none), UID before, owner.
const char* const kFixture =
    "DELETE FROM parts;"
    "INSERT INTO parts (ID, Rem1, UID, OwnerNr) VALUES"
    " (1, 'AB-100', NULL, 32), (2, 'AB-100', NULL, 32), (3, 'AB-100', NULL, 32),"
    " (4, 'ABCDEFGHIJKLMNOPQ', NULL, 32), (5, '   LEAD-7', NULL, 32), (6, NULL, NULL, 32),"
    " (7, 'HOST-1', 'H-000123', 32), (8, 'SHORT', 'AB', 32), (9, 'SHORT', '', 32),"
    " (10, 'Q''*?%_1', NULL, 32), (11, 'Q''*?%_1', NULL, 32),"
    " (12, 'NINE', NULL, 32), (13, 'NINE', 'NINE-KV/99', 32),"
    " (14, 'ABC-KVX', NULL, 32), (15, 'ABC', NULL, 32), (16, 'ABC', NULL, 32),"
    " (17, 'ABC-KVX', NULL, 32), (20, NULL, 'ABC-KV-07', 32), (21, NULL, 'ABC-KV/7', 32),"
    " (18, 'AB-100', NULL, 5), (19, 'AB-100', 'AB-100-KV/50', 5);";

const std::map<int, QString> kBefore = {{1, "NULL"},          {2, "NULL"},       {3, "NULL"},
                                        {4, "NULL"},          {5, "NULL"},       {6, "NULL"},
                                        {7, "H-000123"},      {8, "AB"},         {9, ""},
                                        {10, "NULL"},         {11, "NULL"},      {12, "NULL"},
                                        {13, "NINE-KV/99"},   {14, "NULL"},      {15, "NULL"},
                                        {16, "NULL"},         {17, "NULL"},      {18, "NULL"},
                                        {19, "AB-100-KV/50"}, {20, "ABC-KV-07"}, {21, "ABC-KV/7"}};

const std::map<int, QString> kRun1 = {{1, "AB-100-KV/01"},
                                      {2, "AB-100-KV/02"},
                                      {3, "AB-100-KV/03"},
                                      {4, "ABCDEFGHIJKLMN-KV"},
                                      {5, "LEAD-7-KV"},
                                      {6, "NULL"},
                                      {7, "H-000123"},
                                      {8, "AB"},
                                      {9, ""},
                                      {10, "Q'*?%_1-KV/01"},
                                      {11, "Q'*?%_1-KV/02"},
                                      {12, "XXX12"},
                                      {13, "XXX13"},
                                      {14, "ABC-KVX-KV/01"},
                                      {15, "ABC-KV/01"},
                                      {16, "ABC-KV/02"},
                                      {17, "ABC-KVX-KV/02"},
                                      {18, "NULL"},
                                      {19, "AB-100-KV/50"},
                                      {20, "ABC-KV-07"},
                                      {21, "ABC-KV/7"}};

const std::map<int, QString> kRun2 = {{1, "AB-100-KV/04"},
                                      {2, "AB-100-KV/05"},
                                      {3, "AB-100-KV/06"},
                                      {4, "ABCDEFGHIJKLMN-KV"},
                                      {5, "LEAD-7-KV"},
                                      {6, "NULL"},
                                      {7, "H-000123"},
                                      {8, "AB"},
                                      {9, ""},
                                      {10, "Q'*?%_1-KV/03"},
                                      {11, "Q'*?%_1-KV/04"},
                                      {12, "XXX12"},
                                      {13, "XXX13"},
                                      {14, "ABC-KVX-KV/03"},
                                      {15, "ABC-KV/03"},
                                      {16, "ABC-KV/04"},
                                      {17, "ABC-KVX-KV/04"},
                                      {18, "NULL"},
                                      {19, "AB-100-KV/50"},
                                      {20, "ABC-KV-07"},
                                      {21, "ABC-KV/7"}};

class RenumberTest : public test::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        const QString db = env().catalogueCopy();
        test::execSql(test::hostFileBeside(db), QString::fromLatin1(kFixture));
        test::openProgramDatabase(db);
    }
    QString hostFile() const { return test::hostFileBeside(gsDBPath); }
    void run(Answer answer = Answer::Yes) {
        ui().answers.push_back(answer);
        RenumberPartIds();
    }
    QString doneMessage(const char* count) const {
        return txt(147) + QStringLiteral(" ") + QString::fromLatin1(count);
    }
};

TEST_F(RenumberTest, TwoRunsNumberTheFixtureAsWorkedOut) {
    run();
    EXPECT_EQ(uids(hostFile()), kRun1);
    ASSERT_EQ(ui().questions.size(), 1u);
    EXPECT_EQ(ui().questions[0], txt(148) + QStringLiteral("\n\n") + txt(149));
    EXPECT_EQ(ui().messageTexts(), QStringList{doneMessage(" 19")});
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    ui().messages.clear();
    run();
    EXPECT_EQ(uids(hostFile()), kRun2);
    EXPECT_EQ(ui().messageTexts(), QStringList{doneMessage(" 19")});
}

TEST_F(RenumberTest, NoChangesNothingAndShowsNothing) {
    run(Answer::No);
    EXPECT_EQ(uids(hostFile()), kBefore);
    EXPECT_TRUE(ui().messages.empty());
}

TEST_F(RenumberTest, FailureHalfWayLeavesTheTableAsItWas) {
    test::execSql(
        hostFile(),
        QStringLiteral("CREATE TRIGGER locked BEFORE UPDATE OF UID ON parts WHEN OLD.ID = 16 "
                       "BEGIN SELECT RAISE(ABORT, 'part 16 is in use'); END"));
    run();
    EXPECT_EQ(uids(hostFile()), kBefore);  // parts 1 to 15 rolled back as well
    ASSERT_EQ(ui().messages.size(), 1u);
    EXPECT_TRUE(ui().messages[0].text.contains(QLatin1String("part 16 is in use")));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(RenumberTest, HostHoldingTheFileStopsTheRunBeforeAnyWrite) {
    {
        test::DatabaseLock lock(hostFile());
        ASSERT_TRUE(lock.locked());
        run();
    }
    EXPECT_EQ(uids(hostFile()), kBefore);
    ASSERT_EQ(ui().messages.size(), 1u);
    EXPECT_NE(ui().messages[0].text, doneMessage(" 19"));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// A host file that was locked when the program opened its database is attached again for the
// renumbering: while the lock holds, the message names the file and says nothing was written;
// once the host lets go, the parts are renumbered without a restart.
TEST_F(RenumberTest, HostFileLockedAtTheStartIsTriedAgainAtTheNextRun) {
    CloseAllDbs();
    {
        test::DatabaseLock lock(hostFile());
        ASSERT_TRUE(lock.locked());
        test::openProgramDatabase(gsDBPath);
        const test::LockWait wait;
        run();
        EXPECT_GE(wait.waits, 1);
    }
    EXPECT_EQ(uids(hostFile()), kBefore);
    EXPECT_EQ(ui().messageTexts(),
              QStringList{"The host file " + QDir::toNativeSeparators(hostFile()) +
                          " is in use by another program. Nothing was written."});
    ui().messages.clear();
    run();
    EXPECT_EQ(uids(hostFile()), kRun1);
    EXPECT_EQ(ui().messageTexts(), QStringList{doneMessage(" 19")});
}

// The host file changes under the running program before a renumbering: saved anew (a new copy
// renamed over the old one), or attached for reading only while the user may write it now. The
// run renumbers the parts of the file at the path.
TEST_F(RenumberTest, RunRenumbersTheHostFileAtItsPath) {
    enum class Change { SavedAnew, WritableNow };
    for (const Change change : {Change::SavedAnew, Change::WritableNow}) {
        SCOPED_TRACE(change == Change::SavedAnew ? "saved anew" : "writable now");
        CloseAllDbs();
        test::execSql(hostFile(), QString::fromLatin1(kFixture));
        test::openProgramDatabase(gsDBPath);
        ui().messages.clear();
        if (change == Change::SavedAnew)
            test::saveHostFileAnew(hostFile());
        else
            test::attachHostFileReadOnly();
        for (const auto* expected : {&kRun1, &kRun2}) {
            run();
            EXPECT_EQ(uids(hostFile()), *expected);
            EXPECT_EQ(ui().messageTexts(), QStringList{doneMessage(" 19")});
            ui().messages.clear();
        }
    }
}

// The host file goes out of reach while the program runs (deleted, emptied, replaced by a
// database of another program): each run names the file and the cause, never the engine's "no
// such table", and changes nothing; once the host puts its file back, the run renumbers it.
TEST_F(RenumberTest, HostFileOutOfReachWhileRunningIsNamed) {
    const QByteArray kept = test::readFileBytes(hostFile());
    for (const auto& c : test::kHostFileGoneForAWrite) {
        SCOPED_TRACE(c.cause);
        std::optional<test::DatabaseLock> lock;
        test::putOutOfReach(hostFile(), c.how, lock);
        test::expectHostFileRefused(ui(), hostFile(), c, [this] { run(); });
        test::writeFile(hostFile(), kept);
        run();
        EXPECT_EQ(uids(hostFile()), kRun1);
        EXPECT_EQ(ui().messageTexts(), QStringList{doneMessage(" 19")});
        ui().messages.clear();
        test::writeFile(hostFile(), kept);
    }
}

TEST_F(RenumberTest, CountIsTheRealNumberOfParts) {
    // 40,000 parts of owner 32 (above a short integer), half of them in pairs of one designation.
    test::execSql(hostFile(),
                  QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                                 "WHERE i < 39981) INSERT INTO parts (ID, Rem1, OwnerNr) "
                                 "SELECT 100000 + i, CASE WHEN i <= 20000 THEN 'U-' || i "
                                 "ELSE 'S-' || (i % 10000) END, 32 FROM n"));
    run();
    EXPECT_EQ(ui().messageTexts(), QStringList{doneMessage(" 40000")});
    const auto after = uids(hostFile());
    EXPECT_EQ(after.at(100001), QStringLiteral("U-1-KV"));
    EXPECT_EQ(after.at(120001), QStringLiteral("S-1-KV/01"));
    EXPECT_EQ(after.at(130001), QStringLiteral("S-1-KV/02"));
    EXPECT_EQ(after.at(130000), QStringLiteral("S-0-KV"));  // the only one of its designation
    EXPECT_EQ(after.at(139981), QStringLiteral("S-9981-KV/02"));
}

TEST(RenumberRules, BaseIdAndDueRule) {
    EXPECT_EQ(renumberBaseId(QStringLiteral("ABCDEFGHIJKLMNOPQ")),
              QStringLiteral("ABCDEFGHIJKLMN-KV"));
    EXPECT_EQ(renumberBaseId(QStringLiteral("  LEAD")), QStringLiteral("LEAD-KV"));
    EXPECT_EQ(renumberBaseId(QString::fromUtf8("ÄÖÜäöüßÄÖÜäöüßXY")),
              QString::fromUtf8("ÄÖÜäöüßÄÖÜäöüß-KV"));
    EXPECT_EQ(renumberBaseId(QString()), QStringLiteral("-KV"));
    EXPECT_TRUE(renumberDue(QVariant()));
    EXPECT_TRUE(renumberDue(QStringLiteral("X-KV/01")));
    EXPECT_TRUE(renumberDue(QStringLiteral("-KVabc")));
    EXPECT_FALSE(renumberDue(QStringLiteral("-KV/1")));
    EXPECT_FALSE(renumberDue(QStringLiteral("ABC-KV")));
    EXPECT_FALSE(renumberDue(QStringLiteral("")));  // host-made, too short
}

class RenumberAboutBoxTest : public test::MainWindowTest {};

TEST_F(RenumberAboutBoxTest, AboutBoxButtonRenumbersTheDemoParts) {
    start();
    gsHostMode = QStringLiteral("CutData");
    ui().answers.push_back(Answer::Yes);
    test::answerModal([](QWidget& about) {
        auto* button = about.findChild<QToolButton*>(QStringLiteral("Command2"));
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->isVisible());
        QTest::mouseClick(button, Qt::LeftButton);
        about.close();
    });
    ShowAboutBox();
    const auto after = uids(test::hostFileBeside(dbPath_));
    EXPECT_EQ(after.at(5001), QStringLiteral("MX-SHELL-063-KV/01"));
    EXPECT_EQ(after.at(5002), QStringLiteral("MX-SHELL-063-KV/02"));
    EXPECT_EQ(after.at(5003), QStringLiteral("MX-DRILL-200-3-KV"));
    EXPECT_EQ(after.at(5004), QStringLiteral("NULL"));      // another owner
    EXPECT_EQ(after.at(680), QStringLiteral("HOST-0680"));  // an id the host made
    ASSERT_EQ(ui().messages.size(), 1u);
    EXPECT_TRUE(ui().messages[0].text.startsWith(txt(147) + QStringLiteral("  ")));
}

}  // namespace
}  // namespace marlevo

// One read transaction per action of a person: the handler runner opens it, the user interface
// and every write end it, so the host writing the shared file never waits behind an open
// message, and a failing handler leaves no lock behind.
#include <sqlite3.h>

#include <QFile>
#include <QSqlDriver>
#include <stdexcept>

#include "database.h"
#include "globals.h"
#include "readscope.h"
#include "testenv.h"
#include "ui.h"
#include "userhandler.h"

namespace marlevo {
namespace {

class ReadScopeTest : public test::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        path_ = env().catalogueCopy();
        gdbData = db::Database::open(path_);
    }
    void TearDown() override {
        gdbData.reset();
        AppTest::TearDown();
    }

    // Whether the program's connection is inside a transaction.
    static bool inTransaction() {
        const QVariant v = gdbData->connection().driver()->handle();
        sqlite3* h = *static_cast<sqlite3* const*>(v.data());
        return sqlite3_get_autocommit(h) == 0;
    }

    // A write as the host makes it on the same file, without waiting for a lock.
    int hostWrites() const {
        sqlite3* h = nullptr;
        sqlite3_open_v2(QFile::encodeName(path_).constData(), &h, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_busy_timeout(h, 0);
        int rc = sqlite3_exec(h, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        if (rc == SQLITE_OK)
            rc = sqlite3_exec(h, "UPDATE Country SET SortOrder = SortOrder", nullptr, nullptr,
                              nullptr);
        if (rc == SQLITE_OK)
            rc = sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
        else
            sqlite3_exec(h, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(h);
        return rc;
    }

    static void read() {
        const db::Recordset rs = db::runStoredQuery(*gdbData, u"qryShowcountry", {});
        ASSERT_FALSE(rs.eof());
    }

    QString path_;
};

TEST_F(ReadScopeTest, AnActionReadsInOneTransactionThatEndsWithIt) {
    bool during = false;
    runUserHandler([&] {
        read();
        read();
        during = inTransaction() && db::readScopeOpen();
        // Holding its read lock, the action keeps the host's commit out.
        EXPECT_EQ(hostWrites(), SQLITE_BUSY);
    });
    EXPECT_TRUE(during);
    EXPECT_FALSE(inTransaction());
    EXPECT_FALSE(db::readScopeOpen());
    EXPECT_EQ(hostWrites(), SQLITE_OK);
}

TEST_F(ReadScopeTest, AMessageEndsTheTransactionBeforeItShows) {
    int atMessage = -1;
    ui().onMessage = [&](const QString&) { atMessage = hostWrites(); };
    runUserHandler([&] {
        read();
        marlevo::ui().message(QStringLiteral("shown"));
        read();  // reads after the message go one statement at a time
        EXPECT_FALSE(inTransaction());
    });
    ui().onMessage = nullptr;
    EXPECT_EQ(atMessage, SQLITE_OK);
}

TEST_F(ReadScopeTest, AWriteInsideAnActionRunsInItsOwnTransaction) {
    runUserHandler([&] {
        read();
        db::Transaction write(*gdbData);
        gdbData->execute(QStringLiteral("UPDATE Country SET SortOrder = 7 WHERE CountryCode = 44"));
        write.commit();
        read();
    });
    EXPECT_TRUE(ui().messages.empty()) << ui().messageTexts().join(u'|').toStdString();
    EXPECT_FALSE(inTransaction());
    const db::Recordset rs = gdbData->openRecordsetSql(
        QStringLiteral("SELECT SortOrder FROM Country WHERE CountryCode = 44"));
    EXPECT_EQ(rs.field(u"SortOrder").toInt(), 7);
}

TEST_F(ReadScopeTest, AFailingOrNestedHandlerLeavesNoLock) {
    runUserHandler([&] {
        read();
        runUserHandler([&] { read(); });  // the inner action shares the outer transaction
        EXPECT_TRUE(inTransaction());
        throw std::runtime_error("failed");
    });
    ASSERT_EQ(ui().messages.size(), 1u);
    EXPECT_FALSE(inTransaction());
    EXPECT_EQ(hostWrites(), SQLITE_OK);

    // A database closed inside the action: nothing is left to end afterwards.
    runUserHandler([&] {
        read();
        gdbData.reset();
    });
    EXPECT_FALSE(db::readScopeOpen());
}

}  // namespace
}  // namespace marlevo

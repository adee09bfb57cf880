// One read transaction per action of a person: the handler runner opens it, the user interface
// and every write end it, so the host writing the shared file never waits behind an open
// message, and a failing handler leaves no lock behind. Inside it a query run again with the
// same values is answered from the rows already read, until a write ends the transaction.
#include <sqlite3.h>

#include <QFile>
#include <QSqlDriver>
#include <stdexcept>

using namespace Qt::StringLiterals;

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

// Counts the statements the program's connection sends to SQLite.
class StatementCount {
public:
    explicit StatementCount(const db::Database& db) : handle_(handleOf(db)) {
        sqlite3_trace_v2(
            handle_, SQLITE_TRACE_STMT,
            [](unsigned, void* self, void*, void*) {
                ++static_cast<StatementCount*>(self)->count;
                return 0;
            },
            this);
    }
    ~StatementCount() { sqlite3_trace_v2(handle_, 0, nullptr, nullptr); }
    StatementCount(const StatementCount&) = delete;
    StatementCount& operator=(const StatementCount&) = delete;
    int count = 0;

private:
    static sqlite3* handleOf(const db::Database& db) {
        const QVariant v = db.connection().driver()->handle();
        return *static_cast<sqlite3* const*>(v.data());
    }
    sqlite3* handle_;
};

db::Recordset group(const QVariant& id) {
    return db::runStoredQuery(*gdbData, u"qrySelectMatGroup", {{u"matgroupid", id}});
}

TEST_F(ReadScopeTest, AQueryRunAgainInsideAnActionIsAnsweredFromItsRows) {
    StatementCount statements(*gdbData);
    runUserHandler([&] {
        db::Recordset first = group(1);
        const int afterFirst = statements.count;
        first.moveNext();  // moving one result does not move the next
        const db::Recordset again = group(1);
        EXPECT_EQ(statements.count, afterFirst);
        EXPECT_FALSE(again.eof());
        EXPECT_EQ(again.field(u"matgroupid").toInt(), 1);

        // Other values are other queries: another group, no value, an empty text.
        EXPECT_EQ(group(10).field(u"matgroupid").toInt(), 10);
        EXPECT_TRUE(group(QVariant()).eof());
        EXPECT_TRUE(group(QString(u""_s)).eof());
        EXPECT_EQ(statements.count, afterFirst + 3);
    });
    const int atEnd = statements.count;
    group(1);  // the action is over: read again
    EXPECT_GT(statements.count, atEnd);
}

TEST_F(ReadScopeTest, AfterAWriteInsideAnActionTheQueryReadsTheFileAgain) {
    double before = 0;
    runUserHandler([&] {
        before = group(2).field(u"v0").toDouble();
        gdbData->execute(QStringLiteral("UPDATE MatGroup SET v0 = ? WHERE matgroupid = 2"),
                         {before + 11});
        EXPECT_DOUBLE_EQ(group(2).field(u"v0").toDouble(), before + 11);

        const auto ownGroup = [] {
            return db::runStoredQuery(*gdbData, u"qryMatGroup3", {{u"matgroupid", 2}});
        };
        db::Recordset rs = ownGroup();
        rs.edit();
        rs.setField(u"v0", before + 22);
        rs.update();
        EXPECT_DOUBLE_EQ(ownGroup().field(u"v0").toDouble(), before + 22);
        EXPECT_DOUBLE_EQ(group(2).field(u"v0").toDouble(), before + 22);
    });
    // The next action keeps nothing of the rows read before the write.
    runUserHandler([&] { EXPECT_DOUBLE_EQ(group(2).field(u"v0").toDouble(), before + 22); });
    EXPECT_TRUE(ui().messages.empty()) << ui().messageTexts().join(u'|').toStdString();
}

}  // namespace
}  // namespace marlevo

// The database layer on small files made here: opening without creating, error classes,
// result sets with null state, edits, finds and seeks.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include "database.h"

using namespace marlevo;
using db::ErrorKind;

namespace {

// Builds a small SQLite file with plain QtSql, outside the layer under test.
void makeFile(const QString& path, const QStringList& statements) {
    {
        QSqlDatabase c = QSqlDatabase::addDatabase("QSQLITE", "maker");
        c.setDatabaseName(path);
        ASSERT_TRUE(c.open());
        QSqlQuery q(c);
        for (const QString& s : statements) ASSERT_TRUE(q.exec(s)) << s.toStdString();
        c.close();
    }
    QSqlDatabase::removeDatabase("maker");
}

ErrorKind openKind(const QString& path) {
    try {
        db::Database::open(path);
    } catch (const db::DbError& e) {
        return e.kind();
    }
    ADD_FAILURE() << "opened " << path.toStdString();
    return ErrorKind::Closed;
}

class DatabaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath("t.mda");
        makeFile(path, {
            "CREATE TABLE Resource (ID INTEGER, CountryCode TEXT, Caption TEXT,"
            " PRIMARY KEY (ID, CountryCode))",
            "INSERT INTO Resource VALUES (1, '83', 'Cutting data'), (1, '44', 'Schnittdaten'),"
            " (2, '83', NULL)",
            "CREATE TABLE T (Nr INTEGER PRIMARY KEY, Name TEXT, ap REAL)",
            "INSERT INTO T VALUES (1, 'one', 1.5), (2, NULL, NULL), (3, 'three', 0)",
        });
    }
    QTemporaryDir dir;
    QString path;
};

TEST_F(DatabaseTest, PathErrorsAreClassedAndNothingIsCreated) {
    const struct {
        QString path;
        ErrorKind kind;
    } cases[] = {
        {"", ErrorKind::InvalidPath},
        {"   ", ErrorKind::InvalidPath},
        {dir.filePath("no-such-folder/bx32.mda"), ErrorKind::InvalidPath},
        {dir.path(), ErrorKind::InvalidPath},
        {dir.filePath(QString(300, 'x') + ".mda"), ErrorKind::InvalidPath},
        {dir.filePath("missing.mda"), ErrorKind::FileNotFound},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(openKind(c.path), c.kind) << c.path.toStdString();
    }
    EXPECT_FALSE(QFile::exists(dir.filePath("missing.mda")));
}

TEST_F(DatabaseTest, FilesThatAreNoDatabaseFailAtOpen) {
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"random.mda", QByteArray(4096, '\x5a')},
        {"text.mda", "this is not a database\n"},
        {"truncated.mda", QByteArray("SQLite format 3\0", 16) + QByteArray(40, '\0')},
    };
    for (const auto& c : cases) {
        const QString p = dir.filePath(c.name);
        QFile f(p);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.bytes);
        f.close();
        try {
            db::Database::open(p);
            ADD_FAILURE() << c.name << " opened";
        } catch (const db::DbError& e) {
            EXPECT_EQ(e.kind(), ErrorKind::Engine) << c.name;
            EXPECT_FALSE(e.text().isEmpty());
        }
        QFile back(p);
        ASSERT_TRUE(back.open(QIODevice::ReadOnly));
        EXPECT_EQ(back.readAll(), c.bytes) << c.name << " was changed";
    }
}

TEST_F(DatabaseTest, ResultKeepsNullStateAndFailsAtEndOfData) {
    auto d = db::Database::open(path);
    db::Recordset rs = d->openRecordsetSql("SELECT Nr, Name, ap FROM T ORDER BY Nr");
    EXPECT_EQ(rs.recordCount(), 3);
    EXPECT_EQ(rs.field(u"name").toString(), "one");  // names match without regard to case
    rs.moveNext();
    EXPECT_TRUE(rs.field(u"Name").isNull());
    EXPECT_TRUE(rs.field(u"ap").isNull());  // empty is not 0
    rs.moveNext();
    EXPECT_FALSE(rs.field(u"ap").isNull());
    EXPECT_EQ(rs.field(u"ap").toDouble(), 0.0);
    rs.moveNext();
    EXPECT_TRUE(rs.eof());
    try {
        rs.field(u"Name");
        ADD_FAILURE();
    } catch (const db::DbError& e) {
        EXPECT_EQ(e.kind(), ErrorKind::NoCurrentRecord);
        EXPECT_EQ(e.number(), 3021);
    }
    rs.moveLast();
    EXPECT_EQ(rs.field(u"Nr").toInt(), 3);
    try {
        rs.field(u"NoSuchField");
        ADD_FAILURE();
    } catch (const db::DbError& e) {
        EXPECT_EQ(e.kind(), ErrorKind::ItemNotFound);
    }
}

TEST_F(DatabaseTest, EmptyResultIsAtEndOfData) {
    auto d = db::Database::open(path);
    db::Recordset rs = d->openRecordsetSql("SELECT * FROM T WHERE Nr > 100");
    EXPECT_TRUE(rs.eof());
    EXPECT_EQ(rs.recordCount(), 0);
    EXPECT_THROW(rs.field(u"Nr"), db::DbError);
    EXPECT_THROW(rs.moveFirst(), db::DbError);
}

TEST_F(DatabaseTest, EditWritesBoundValuesOnlyToItsRow) {
    auto d = db::Database::open(path);
    db::Recordset rs =
        d->openRecordsetSql("SELECT Nr, Name, ap FROM T WHERE Nr = 2", data::UpdateTarget{"T", "Nr"});
    rs.edit();
    rs.setField(u"Name", "x'); DROP TABLE T; --");
    rs.setField(u"ap", 2.25);
    rs.update();
    db::Recordset all = d->openRecordsetSql("SELECT Nr, Name, ap FROM T ORDER BY Nr");
    EXPECT_EQ(all.recordCount(), 3);
    EXPECT_EQ(all.field(u"Name").toString(), "one");
    all.moveNext();
    EXPECT_EQ(all.field(u"Name").toString(), "x'); DROP TABLE T; --");
    EXPECT_DOUBLE_EQ(all.field(u"ap").toDouble(), 2.25);

    db::Recordset ro = d->openRecordsetSql("SELECT Nr FROM T");
    EXPECT_THROW(ro.edit(), db::DbError);
}

TEST_F(DatabaseTest, FindFirstAndNextOnCriterion) {
    auto d = db::Database::open(path);
    db::Recordset rs = d->openRecordsetSql("SELECT Nr, Name FROM T ORDER BY Nr");
    rs.findFirst("Nr = 3");
    EXPECT_FALSE(rs.noMatch());
    EXPECT_EQ(rs.field(u"Name").toString(), "three");
    rs.findFirst("Name = 'one'");
    EXPECT_FALSE(rs.noMatch());
    EXPECT_EQ(rs.field(u"Nr").toInt(), 1);
    rs.findNext("Name = 'one'");
    EXPECT_TRUE(rs.noMatch());
    EXPECT_EQ(rs.field(u"Nr").toInt(), 1);  // position kept
    EXPECT_THROW(rs.findFirst("Bogus = 1"), db::DbError);
}

TEST_F(DatabaseTest, SeekOnTwoKeysReadsAgainEveryTime) {
    auto d = db::Database::open(path);
    db::Recordset rs = d->openTable("Resource");
    rs.setIndex("PrimaryKey");
    rs.seek(1, "44");
    ASSERT_FALSE(rs.noMatch());
    EXPECT_EQ(rs.field(u"Caption").toString(), "Schnittdaten");
    rs.seek(1, "99");
    EXPECT_TRUE(rs.noMatch());
    rs.seek(2, "83");
    ASSERT_FALSE(rs.noMatch());
    EXPECT_TRUE(rs.field(u"Caption").isNull());

    d->execute("UPDATE Resource SET Caption = ? WHERE ID = 1 AND CountryCode = '83'", {"New"});
    rs.seek(1, "83");
    EXPECT_EQ(rs.field(u"Caption").toString(), "New");
    EXPECT_THROW(rs.setIndex("NoSuchIndex"), db::DbError);
    EXPECT_THROW(d->openTable("NoSuchTable"), db::DbError);
}

TEST_F(DatabaseTest, StoredQueriesComeOnlyFromTheCatalogue) {
    auto d = db::Database::open(path);
    try {
        d->queryDef(u"SELECT * FROM T");
        ADD_FAILURE();
    } catch (const db::DbError& e) {
        EXPECT_EQ(e.kind(), ErrorKind::ItemNotFound);
    }
}

}  // namespace

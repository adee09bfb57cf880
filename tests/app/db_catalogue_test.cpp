// The database layer on a copy of the demo catalogue: stored queries by name with typed
// parameters, the attached host file, and edits of a host record.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <optional>

#include "database.h"
#include "dbsupport.h"
#include "testenv.h"

using namespace marlevo;
using db::ErrorKind;

namespace {

class CatalogueDbTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        const QDir src(QStringLiteral(MARLEVO_CATALOGUE_DIR));
        for (const char* f : {"bx32.mda", "bxhost.mda"})
            ASSERT_TRUE(QFile::copy(src.filePath(f), dir.filePath(f))) << f;
        path = dir.filePath("bx32.mda");
    }
    static ErrorKind kindOf(const std::function<void()>& f) {
        try {
            f();
        } catch (const db::DbError& e) {
            return e.kind();
        }
        return ErrorKind::Closed;
    }
    QTemporaryDir dir;
    QString path;
};

TEST_F(CatalogueDbTest, ParametersConvertToTheirDeclaredType) {
    auto d = db::Database::open(path);
    db::QueryDef q = d->queryDef(u"QRYCATEGORY");  // query names match without regard to case
    q.setParameter(u"catid", 1);                   // and so do parameter names
    EXPECT_EQ(q.parameter(u"CatID").toLongLong(), 1);
    q.setParameter(u"CatID", "2.5");  // ties go to the even neighbour
    EXPECT_EQ(q.parameter(u"CatID").toLongLong(), 2);
    q.setParameter(u"CatID", 3.5);
    EXPECT_EQ(q.parameter(u"CatID").toLongLong(), 4);

    EXPECT_EQ(kindOf([&] { q.setParameter(u"CatID", 40000); }), ErrorKind::Overflow);
    EXPECT_EQ(kindOf([&] { q.setParameter(u"CatID", "abc"); }), ErrorKind::TypeMismatch);
    EXPECT_EQ(kindOf([&] { q.setParameter(u"NoSuch", 1); }), ErrorKind::ItemNotFound);
    EXPECT_EQ(kindOf([&] { d->queryDef(u"qryNoSuchQuery"); }), ErrorKind::ItemNotFound);

    db::QueryDef cut = d->queryDef(u"qrySelectCutData");
    EXPECT_EQ(kindOf([&] { cut.setParameter(u"Nr", 3000000000.0); }), ErrorKind::Overflow);
}

TEST_F(CatalogueDbTest, HostFileIsAttachedAndItsRecordCanBeEdited) {
    auto d = db::Database::open(path);
    ASSERT_TRUE(d->hostAttached());
    db::Recordset rs = db::runStoredQuery(*d, u"qrySelectCutData", {{u"Nr", 9}});
    ASSERT_FALSE(rs.eof());
    rs.edit();
    rs.setField(u"Vc", "245");
    rs.setField(u"MaterialNr", 1234);
    rs.update();
    d.reset();

    auto again = db::Database::open(path);
    db::Recordset back = db::runStoredQuery(*again, u"qrySelectCutData", {{u"Nr", 9}});
    EXPECT_EQ(back.field(u"Vc").toString(), "245");
    EXPECT_EQ(back.field(u"MaterialNr").toInt(), 1234);
}

TEST_F(CatalogueDbTest, MissingHostFileIsNeitherCreatedNorFatal) {
    ASSERT_TRUE(QFile::remove(dir.filePath("bxhost.mda")));
    auto d = db::Database::open(path);
    EXPECT_FALSE(d->hostAttached());
    EXPECT_FALSE(QFile::exists(dir.filePath("bxhost.mda")));
    EXPECT_EQ(kindOf([&] {
                  db::runStoredQuery(*d, u"qrySelectCutData", {{u"Nr", 9}});
              }),
              ErrorKind::Engine);
}

// A host file out of reach when the database opened (not there yet, empty, held locked by the
// host) is attached at the next try once it is there; until then every try keeps the cause, and
// an empty file is left empty. SQLite would take the empty file for an empty database, and every
// host query would then fail with "no such table".
TEST_F(CatalogueDbTest, HostFileOutOfReachIsAttachedAgainOnceItIsThere) {
    enum class Host { Missing, Empty, Locked };
    const struct {
        Host host;
        db::HostFileProblem problem;
        const char* cause;
    } cases[] = {
        {Host::Missing, db::HostFileProblem::Missing, "cannot be found"},
        {Host::Empty, db::HostFileProblem::Empty, "is empty or is not a database"},
        {Host::Locked, db::HostFileProblem::InUse, "is in use by another program"},
    };
    const QString host = dir.filePath("bxhost.mda");
    const QByteArray kept = test::readFileBytes(host);
    db::Database::Options quick;
    quick.busyTimeoutMs = 50;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cause);
        std::optional<test::DatabaseLock> lock;
        if (c.host == Host::Missing)
            ASSERT_TRUE(QFile::remove(host));
        else if (c.host == Host::Empty)
            test::writeFile(host, {});
        else
            lock.emplace(host);
        auto d = db::Database::open(path, quick);
        for (int attempt = 0; attempt < 2; ++attempt) {
            EXPECT_FALSE(d->hostAttached());
            EXPECT_EQ(d->hostFileProblem(), c.problem);
            try {
                db::runStoredQuery(*d, u"qrySelectCutData", {{u"Nr", 9}});
                ADD_FAILURE() << "the host's record was read";
            } catch (const db::DbError& e) {
                const auto shown = db::hostFileFailure(*d, e);
                ASSERT_TRUE(shown.has_value());
                EXPECT_TRUE(shown->contains(QDir::toNativeSeparators(host)) &&
                            shown->contains(QLatin1String(c.cause)))
                    << shown->toStdString();
            }
            d->attachHostFileAgain();
        }
        EXPECT_EQ(QFileInfo::exists(host), c.host != Host::Missing);  // never made
        if (c.host == Host::Empty) {
            EXPECT_EQ(QFileInfo(host).size(), 0);
        }

        // The host lets go of its file, or makes it.
        lock.reset();
        if (c.host != Host::Locked)
            test::writeFile(host, kept);
        d->attachHostFileAgain();
        EXPECT_TRUE(d->hostAttached());
        EXPECT_EQ(d->hostFileProblem(), db::HostFileProblem::None);
        db::Recordset rs = db::runStoredQuery(*d, u"qrySelectCutData", {{u"Nr", 9}});
        EXPECT_FALSE(rs.eof());
    }
}

// The host changes its file under the attach: SQLite keeps the file it opened, so without a new
// attach every read and write would still reach the old one. The layer sees the change, attaches
// the file at the path again, and names a file that is out of reach for the cause, never with
// the engine's "no such table". A host that drops its table in place is seen by the failure.
TEST_F(CatalogueDbTest, AttachFollowsTheFileAtItsPath) {
    enum class Change { SavedAnew, Emptied, WithoutHostTables, TableDropped };
    const struct {
        Change change;
        bool seenBeforeAnyStatement;
        db::HostFileProblem problem;
        const char* cause;
    } cases[] = {
        {Change::SavedAnew, true, db::HostFileProblem::None, nullptr},
        {Change::Emptied, true, db::HostFileProblem::Empty, " is empty or is not a database."},
        {Change::WithoutHostTables, true, db::HostFileProblem::NoHostTables,
         " does not hold the host's tables."},
        {Change::TableDropped, false, db::HostFileProblem::NoHostTables,
         " does not hold the host's tables."},
    };
    const QString host = dir.filePath("bxhost.mda");
    const QByteArray kept = test::readFileBytes(host);
    const auto vcOf9 = [](const db::Database& d) {
        return db::runStoredQuery(d, u"qrySelectCutData", {{u"Nr", 9}}).field(u"Vc").toInt();
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.change));
        test::writeFile(host, kept);
        auto d = db::Database::open(path);
        ASSERT_TRUE(d->hostAttached());
        EXPECT_FALSE(d->hostFileChanged());
        std::optional<test::DatabaseLock> unused;
        switch (c.change) {
            case Change::SavedAnew:
                test::saveHostFileAnew(host, QStringLiteral("UPDATE CutData SET Vc = 321 "
                                                            "WHERE Nr = 9"));
                break;
            case Change::Emptied:
                test::putOutOfReach(host, test::HostOutOfReach::Empty, unused);
                break;
            case Change::WithoutHostTables:
                test::putOutOfReach(host, test::HostOutOfReach::WithoutHostTables, unused);
                break;
            case Change::TableDropped:
                test::execSql(host, QStringLiteral("DROP TABLE CutData"));
                break;
        }
        EXPECT_EQ(d->hostFileChanged(), c.seenBeforeAnyStatement);
        d->attachHostFileAgain();
        if (!c.seenBeforeAnyStatement) {
            try {
                vcOf9(*d);
                ADD_FAILURE() << "read a dropped table";
            } catch (const db::DbError& e) {
                EXPECT_TRUE(d->hostFileChangedUnder(e));
            }
            d->reattachHostFile();
        }
        EXPECT_EQ(d->hostFileProblem(), c.problem);
        if (!c.cause) {
            EXPECT_TRUE(d->hostAttached());
            EXPECT_FALSE(d->hostFileChanged());
            EXPECT_EQ(vcOf9(*d), 321);
            continue;
        }
        EXPECT_FALSE(d->hostAttached());
        try {
            vcOf9(*d);
            ADD_FAILURE() << "the host's record was read";
        } catch (const db::DbError& e) {
            EXPECT_EQ(db::hostFileFailure(*d, e),
                      "The host file " + QDir::toNativeSeparators(host) + c.cause);
        }
    }
}

}  // namespace

// The database layer on a copy of the demo catalogue: stored queries by name with typed
// parameters, the attached host file, and edits of a host record.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "database.h"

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
    q.setParameter(u"catid", 1);                    // and so do parameter names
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
    EXPECT_EQ(kindOf([&] { db::runStoredQuery(*d, u"qrySelectCutData", {{u"Nr", 9}}); }),
              ErrorKind::Engine);
}

}  // namespace

// The stored-query catalogue against the built demo catalogue: every stored query
// prepares, takes its declared parameters and returns the fields its callers read; the row orders and
// edge cases that code relies on; the texts and pictures the frame needs. Uses QtSql directly.
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include "storedqueries.h"

namespace {

using marlevo::data::ParamType;
using marlevo::data::StoredQueryDef;

QString catalogueDir() { return QStringLiteral(MARLEVO_CATALOGUE_DIR); }

// The fields the program reads from each stored query.
QStringList hm() {
    QStringList f;
    for (int g = 1; g <= 20; ++g) f << QStringLiteral("HM%1").arg(g);
    return f << QStringLiteral("HM30");
}
QStringList mv() {
    QStringList f;
    for (int n = 1; n <= 9; ++n) f << QStringLiteral("MV%1").arg(n);
    return f;
}
QStringList L(std::initializer_list<const char*> names) {
    QStringList f;
    for (const char* n : names) f << QLatin1String(n);
    return f;
}
const QStringList kNames = L({"Name1_83", "Name2_83", "Name1_44", "Name2_44"});
const QStringList kStandards = L({"StNr", "DIN", "AFNOR", "BS", "UNI", "JIS", "SS", "UNS", "USA"});

std::map<QString, QStringList> expectedFields()
{
    std::map<QString, QStringList> e{
        {"qryCategory", L({"ID"})},
        {"qrySelectGroupUpper", L({"ID", "GroupID"}) + kNames},
        {"qrySelectGroup", L({"ID", "GroupID", "Pic", "UpperGroup"}) + kNames},
        {"qryMatGroup", L({"matgroupid", "descuser", "Name_83", "Description_83", "Name_44",
                           "Description_44", "kc11", "mc"})},
        {"qryMatGroupDetail", L({"Nr"}) + kStandards},
        {"qryShowcountry", L({"Description", "CountryCode"})},
        {"qryCutterActive", L({"ShortRemID", "dmc", "Dim"})},
        {"qrySelectPartsID1", L({"Rem1", "Mid", "MatchC1", "MatchC2"})},
        {"qrySelectCutData", L({"Nr", "User", "MaterialNr", "ap", "ae", "DM", "Teeth", "Vc", "fz", "P",
                                "s", "f"})},
        {"qryCutter", L({"ShortRem1", "ShortRemID"})},
        {"qryDiameter", L({"Rem1", "dmc", "Mid"})},
        {"qryDimension", L({"Rem1", "Mid", "MatchC1"})},
        {"qryDrill", L({"Rem1", "ID", "Mid", "MatchC1"})},
        {"qrySelectParts", L({"Rem1", "MatchC1", "ShortRemID", "CLength", "Teeth", "Following", "ax",
                              "dmc", "EngWidth", "roundins", "CMainArc", "MaxHM", "SelHM", "axjust",
                              "yjust"})},
        {"qrySelectPartsTurning", L({"Rem1", "Maxa", "Relap", "Start", "Stop", "y", "yjust", "CRadius",
                                     "length", "CMainArc"})},
        {"qrySelectPartsDrilling", L({"Rem1", "dmc", "CLength", "Sort", "GroupID", "y", "Masknr",
                                      "MatchC1", "MatchC2"})},
        {"qryInsert", L({"Rem1"})},
        {"qryInsertQH", L({"Rem1"})},
        {"qryInsert_tu", L({"Rem1"})},
        {"qryInsertEasyInit_tu", mv()},
        {"qrySort", L({"Sort", "Mid", "ID"})},
        {"qrySortQH", L({"Sort", "Mid", "ID"})},
        {"qrySelectSort", hm()},
        {"qrySelectSortTurning", hm()},
        {"qrySelectSortDrilling", hm()},
        {"qrySelectMatGroup", L({"v0", "v0t", "kc11", "mc", "z", "matfakt", "mfb", "mfi50", "mfi52",
                                 "mfi55", "mfi555", "mfi60", "mfi70"})},
        {"qryShortRem1", L({"y0", "ToolFact", "hm1", "hm2", "hm3", "hm4", "hm5", "hm6", "hm7", "hm8"})},
        {"qrySelectFeed", L({"Feed"})},
        {"qrySelectGuide", L({"Guide1", "Guide2"})},
        {"qrySelectGuide1", L({"First", "SortFirst", "Difficult", "SortDiff", "Easy", "SortEasy"})},
        {"qrySelectGuide2", L({"First", "SortFirst", "Difficult", "SortDiff", "Easy", "SortEasy"})},
        {"qryDrillTech_feed", L({"Feed"})},
        {"qryDrillTech_vc", L({"Vc"})},
        {"qryDrillTech_feed_noBaseGroup", L({"Feed"})},
        {"qryDrillTech_vc_noBaseGroup", L({"Vc"})},
        {"qrySortDrillingHelp", L({"Sort", "Caption"})},
        {"qryChipDrillingHelp", L({"ShortRem1", "Caption"})},
        {"qryThrDistinctMatchM1", L({"MatchM1"})},
        {"qryThrDistinctClength", L({"CLength", "MatchC1"})},
        {"qryThrDistinctRem1", L({"Rem1"})},
        {"qryThrDimension", L({"Rem1", "MatchC1"})},
        {"qryThrSorts", L({"Sort", "ID"})},
        {"qryThrCalcData", L({"CLength", "DMMin", "DMMax", "CRadius", "CArc", "zmax", "zmin"})},
        {"ThreadHmfakt", L({"Hmfakt"})},
        {"qryThreadMfakt", L({"Mfakt"})},
        {"qryKc11", L({"kc11"})},
        {"qryMC", L({"mc"})},
        {"qryMatGroupDetail2", L({"matgroupid", "Nr"})},
        {"qryMatGroup2", L({"v0", "v0t", "v0d"})},
        {"qryMatGroup3", L({"v0", "v0t", "v0d", "descuser", "Name_83", "Name_44", "matfakt", "kc11",
                            "mc", "mfs", "mfb", "mfi50", "mfi52", "mfi55", "mfi555", "mfi60", "mfi70",
                            "z"})},
    };
    for (int n = 1; n <= 9; ++n) e[QStringLiteral("qryInsertEasy%1_tu").arg(n)] = L({"Rem1", "Sort"});
    for (const QString& s : kStandards)
        e[QStringLiteral("qryMatGroupDet") + s] = QStringList{"matgroupid", s, "Nr", "MatStNr", "MatDIN"};
    return e;
}

QVariant sample(ParamType t)
{
    switch (t) {
    case ParamType::Text: return QStringLiteral("1");
    case ParamType::Int16: return QVariant::fromValue<short>(1);
    case ParamType::Int32: return QVariant::fromValue<int>(1);
    case ParamType::Single: return QVariant::fromValue<float>(1.0f);
    case ParamType::Boolean: return QVariant(true);
    }
    return {};
}

class Catalogue : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        const QString path = QDir(catalogueDir()).filePath(QStringLiteral("bx32.mda"));
        ASSERT_TRUE(QFileInfo::exists(path)) << path.toStdString();
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), conn());
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        ASSERT_TRUE(db.open()) << db.lastError().text().toStdString();

        // The host's data file: named in HostDataFile, relative to the database's folder.
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec(QStringLiteral("SELECT Path FROM HostDataFile")) && q.next());
        QString hostPath = q.value(0).toString();
        if (QFileInfo(hostPath).isRelative()) hostPath = QFileInfo(path).dir().filePath(hostPath);
        ASSERT_TRUE(QFileInfo::exists(hostPath)) << hostPath.toStdString();
        QSqlQuery attach(db);
        attach.prepare(QStringLiteral("ATTACH DATABASE ? AS %1").arg(QLatin1String(marlevo::data::kHostSchema)));
        attach.addBindValue(hostPath);
        ASSERT_TRUE(attach.exec()) << attach.lastError().text().toStdString();
    }
    static void TearDownTestSuite()
    {
        QSqlDatabase::database(conn()).close();
        QSqlDatabase::removeDatabase(conn());
    }
    static QString conn() { return QStringLiteral("test_catalogue"); }
    static QSqlDatabase db() { return QSqlDatabase::database(conn()); }

    // Runs a stored query with the given parameter values (the others get a sample of their type).
    static QSqlQuery run(const char* name, const std::map<QString, QVariant>& values = {})
    {
        const StoredQueryDef* def = marlevo::data::findStoredQuery(QString::fromLatin1(name));
        EXPECT_NE(def, nullptr) << name;
        QSqlQuery q(db());
        if (!def) return q;
        EXPECT_TRUE(q.prepare(def->sql)) << name << ": " << q.lastError().text().toStdString();
        for (const auto& p : def->params) {
            auto it = values.find(p.name);
            q.bindValue(QLatin1Char(':') + p.name, it != values.end() ? it->second : sample(p.type));
        }
        EXPECT_TRUE(q.exec()) << name << ": " << q.lastError().text().toStdString();
        return q;
    }
    static QVariantList column(QSqlQuery& q, const char* field)
    {
        QVariantList out;
        while (q.next()) out << q.value(QLatin1String(field));
        return out;
    }
};

TEST_F(Catalogue, HasSixtyEightUniqueQueries)
{
    const auto& all = marlevo::data::storedQueries();
    EXPECT_EQ(all.size(), 68u);
    QSet<QString> names;
    for (const auto& d : all) names.insert(d.name.toLower());
    EXPECT_EQ(names.size(), 68);
    EXPECT_NE(marlevo::data::findStoredQuery(u"QRYMATGROUP"), nullptr);
    EXPECT_EQ(marlevo::data::findStoredQuery(u"qryMatGroup")->name, QStringLiteral("qryMatGroup"));
    EXPECT_NE(marlevo::data::findStoredQuery(u"threadhmfakt"), nullptr);
    EXPECT_EQ(marlevo::data::findStoredQuery(u"qryNoSuchQuery"), nullptr);
}

TEST_F(Catalogue, EveryQueryIsListedWithTheFieldsItsPartsRead)
{
    const auto expected = expectedFields();
    EXPECT_EQ(expected.size(), marlevo::data::storedQueries().size());
    for (const auto& def : marlevo::data::storedQueries())
        EXPECT_TRUE(expected.count(def.name)) << "no expectation for " << def.name.toStdString();
}

TEST_F(Catalogue, EveryQueryPreparesBindsRunsAndReturnsItsFields)
{
    for (const auto& [name, fields] : expectedFields()) {
        SCOPED_TRACE(name.toStdString());
        QSqlQuery q = run(name.toLatin1().constData());
        const QSqlRecord rec = q.record();
        QStringList got;
        for (int i = 0; i < rec.count(); ++i) got << rec.fieldName(i);
        for (const QString& f : fields)
            EXPECT_TRUE(got.contains(f)) << "field " << f.toStdString() << " missing; has "
                                         << got.join(u',').toStdString();
    }
}

TEST_F(Catalogue, PlaceholdersAreExactlyTheDeclaredParametersEachOnce)
{
    static const QRegularExpression holder(QStringLiteral(":([A-Za-z_][A-Za-z0-9_]*)"));
    for (const auto& def : marlevo::data::storedQueries()) {
        SCOPED_TRACE(def.name.toStdString());
        QStringList used;
        for (auto it = holder.globalMatch(def.sql); it.hasNext();) used << it.next().captured(1);
        QStringList declared;
        for (const auto& p : def.params) declared << p.name;
        EXPECT_EQ(used.size(), QSet<QString>(used.begin(), used.end()).size()) << "a parameter is reused";
        std::sort(used.begin(), used.end());
        std::sort(declared.begin(), declared.end());
        EXPECT_EQ(used, declared);
    }
}

TEST_F(Catalogue, DeclaredParameterTypes)
{
    struct Row { const char* query; const char* param; ParamType type; };
    const Row rows[] = {
        {"qryCategory", "CatID", ParamType::Int16},
        {"qrySelectParts", "Mid", ParamType::Text},
        {"qrySelectPartsTurning", "Mid", ParamType::Text},
        {"qrySelectPartsDrilling", "ID", ParamType::Int32},
        {"qryCutterActive", "ID", ParamType::Int32},
        {"qrySelectCutData", "Nr", ParamType::Int32},
        {"qryMatGroupDetail", "matgroupid", ParamType::Text},
        {"qrySelectMatGroup", "matgroupid", ParamType::Text},
        {"qryMatGroup2", "matgroupid", ParamType::Int32},
        {"qrySelectFeed", "Start", ParamType::Int16},
        {"qryDrillTech_feed", "DIAM", ParamType::Single},
        {"qryDrillTech_feed_noBaseGroup", "DIAM", ParamType::Single},
        {"qryInsertEasy4_tu", "MV4", ParamType::Boolean},
        {"ThreadHmfakt", "nROW", ParamType::Int16},
        {"ThreadHmfakt", "nCOL", ParamType::Int16},
        {"qrySelectSort", "Sort1", ParamType::Text},
    };
    for (const Row& r : rows) {
        const StoredQueryDef* def = marlevo::data::findStoredQuery(QString::fromLatin1(r.query));
        ASSERT_NE(def, nullptr) << r.query;
        auto it = std::find_if(def->params.begin(), def->params.end(),
                               [&](const auto& p) { return p.name == QLatin1String(r.param); });
        ASSERT_NE(it, def->params.end()) << r.query << " " << r.param;
        EXPECT_EQ(it->type, r.type) << r.query << " " << r.param;
    }
}

TEST_F(Catalogue, UpdatableQueriesNameTheirTableAndSelectTheKey)
{
    const std::pair<const char*, const char*> rows[] = {{"qrySelectCutData", "Nr"}, {"qryMatGroup3", "matgroupid"}};
    for (const auto& [name, key] : rows) {
        const StoredQueryDef* def = marlevo::data::findStoredQuery(QString::fromLatin1(name));
        ASSERT_NE(def, nullptr);
        EXPECT_FALSE(def->update.table.isEmpty()) << name;
        EXPECT_EQ(def->update.keyColumn, QLatin1String(key)) << name;
        QSqlQuery q = run(name);
        EXPECT_GE(q.record().indexOf(QLatin1String(key)), 0) << name;
        // The target table exists and has the key column.
        QSqlQuery t(db());
        EXPECT_TRUE(t.exec(QStringLiteral("SELECT %1 FROM %2 LIMIT 0").arg(def->update.keyColumn, def->update.table)))
            << t.lastError().text().toStdString();
    }
    for (const auto& def : marlevo::data::storedQueries()) {
        if (def.name != QLatin1String("qrySelectCutData") && def.name != QLatin1String("qryMatGroup3")) {
            EXPECT_TRUE(def.update.table.isEmpty()) << def.name.toStdString();
        }
    }
}

TEST_F(Catalogue, TableIndexesAreUniqueIndexesOfTheSchema)
{
    ASSERT_NE(marlevo::data::findTableIndex(u"resource", u"primarykey"), nullptr);
    EXPECT_EQ(marlevo::data::findTableIndex(u"Resource", u"PrimaryKey")->columns,
              (QStringList{"ID", "CountryCode"}));
    ASSERT_NE(marlevo::data::findTableIndex(u"ThreadMethod", u"MethodCode"), nullptr);
    EXPECT_EQ(marlevo::data::findTableIndex(u"ThreadMethod", u"MethodCode")->columns, QStringList{"MethodCode"});
    EXPECT_EQ(marlevo::data::findTableIndex(u"Resource", u"NoSuchIndex"), nullptr);

    for (const auto& idx : marlevo::data::tableIndexes()) {
        SCOPED_TRACE((idx.table + QLatin1Char('/') + idx.index).toStdString());
        QString schema = QStringLiteral("main"), table = idx.table;
        if (table.contains(u'.')) { schema = table.section(u'.', 0, 0); table = table.section(u'.', 1); }
        QSqlQuery list(db());
        ASSERT_TRUE(list.exec(QStringLiteral("PRAGMA %1.index_list(%2)").arg(schema, table)));
        bool found = false;
        while (list.next() && !found) {
            if (list.value(QStringLiteral("unique")).toInt() != 1) continue;
            QSqlQuery info(db());
            ASSERT_TRUE(info.exec(QStringLiteral("PRAGMA %1.index_info(%2)").arg(schema, list.value(QStringLiteral("name")).toString())));
            QStringList cols;
            while (info.next()) cols << info.value(QStringLiteral("name")).toString();
            found = cols == idx.columns;
        }
        if (!found) {  // an INTEGER PRIMARY KEY is the rowid and has no index of its own
            QSqlQuery ti(db());
            ASSERT_TRUE(ti.exec(QStringLiteral("PRAGMA %1.table_info(%2)").arg(schema, table)));
            QStringList pk;
            while (ti.next())
                if (ti.value(QStringLiteral("pk")).toInt() > 0) pk << ti.value(QStringLiteral("name")).toString();
            found = pk == idx.columns;
        }
        EXPECT_TRUE(found) << "no unique index on " << idx.columns.join(u',').toStdString();
    }
}

TEST_F(Catalogue, MaterialGroupsTwentyStandardThenOwnGroup)
{
    QSqlQuery q = run("qryMatGroup");
    QList<int> ids;
    QString ownName;
    while (q.next()) {
        ids << q.value(QStringLiteral("matgroupid")).toInt();
        if (ids.last() == 30) ownName = q.value(QStringLiteral("descuser")).toString();
        for (const char* f : {"kc11", "mc", "Name_83", "Name_44", "Description_83"})
            EXPECT_FALSE(q.value(QLatin1String(f)).isNull()) << "group " << ids.last() << " " << f;
    }
    QList<int> want;
    for (int g = 1; g <= 20; ++g) want << g;
    want << 30;
    EXPECT_EQ(ids, want);
    EXPECT_EQ(ownName, QStringLiteral("<Name>"));

    // Every group has all its factor columns filled.
    for (int g : want) {
        QSqlQuery m = run("qrySelectMatGroup", {{"matgroupid", QString::number(g)}});
        ASSERT_TRUE(m.next()) << g;
        for (int i = 0; i < m.record().count(); ++i)
            EXPECT_FALSE(m.value(i).isNull()) << "group " << g << " " << m.record().fieldName(i).toStdString();
    }
}

TEST_F(Catalogue, MaterialDetailDefaultFirst)
{
    const std::pair<const char*, int> rows[] = {{"1", 101}, {"2", 201}, {"4", 402}, {"13", 1301}, {"20", 2001}};
    for (const auto& [group, nr] : rows) {
        QSqlQuery q = run("qryMatGroupDetail", {{"matgroupid", QString::fromLatin1(group)}});
        ASSERT_TRUE(q.next()) << group;
        EXPECT_EQ(q.value(QStringLiteral("Nr")).toInt(), nr) << group;
    }
    for (int g = 1; g <= 20; ++g) {
        QSqlQuery q = run("qryMatGroupDetail", {{"matgroupid", QString::number(g)}});
        EXPECT_TRUE(q.next()) << "group " << g << " has no material";
    }
}

TEST_F(Catalogue, MaterialSearchByDesignation)
{
    std::map<QString, QVariant> p;
    for (const QString& s : kStandards) p[s] = QString();
    p[QStringLiteral("DIN")] = QStringLiteral("C55");
    QSqlQuery q = run("qryMatGroupDetail2", p);
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(QStringLiteral("matgroupid")).toInt(), 2);
    EXPECT_EQ(q.value(QStringLiteral("Nr")).toInt(), 202);
    EXPECT_FALSE(q.next());

    for (const QString& s : kStandards) p[s] = QStringLiteral("");
    p[QStringLiteral("UNS")] = QStringLiteral("S30400");
    QSqlQuery u = run("qryMatGroupDetail2", p);
    ASSERT_TRUE(u.next());
    EXPECT_EQ(u.value(QStringLiteral("Nr")).toInt(), 1001);
}

TEST_F(Catalogue, PartMidAsEightDigitText)
{
    const std::pair<const char*, int> rows[] = {{"00001234", 12}, {"12345678", 679}};
    for (const auto& [mid, id] : rows) {
        QSqlQuery q = run("qrySelectParts", {{"Mid", QString::fromLatin1(mid)}});
        ASSERT_TRUE(q.next()) << mid;
        EXPECT_EQ(q.value(QStringLiteral("ID")).toInt(), id) << mid;
        QSqlQuery t = run("qrySelectPartsTurning", {{"Mid", QString::fromLatin1(mid)}});
        EXPECT_TRUE(t.next()) << mid;
    }
}

TEST_F(Catalogue, HostCommandDemo)
{
    // 12,345,340,0,CutData,678,9
    QSqlQuery cutter = run("qryCutterActive", {{"ID", 12}});
    ASSERT_TRUE(cutter.next());
    EXPECT_EQ(cutter.value(QStringLiteral("ShortRemID")).toInt(), 1);
    EXPECT_DOUBLE_EQ(cutter.value(QStringLiteral("dmc")).toDouble(), 50.0);

    QSqlQuery insert = run("qrySelectPartsID1", {{"ID", 678}});
    ASSERT_TRUE(insert.next());
    EXPECT_EQ(insert.value(QStringLiteral("Rem1")).toString(), QStringLiteral("MT12-45N"));

    QSqlQuery root = run("qryCategory", {{"CatID", QVariant::fromValue<short>(0)}});
    ASSERT_TRUE(root.next());
    EXPECT_EQ(root.value(QStringLiteral("ID")).toInt(), 300);

    QSqlQuery group = run("qrySelectGroupUpper", {{"ID", 340}});
    ASSERT_TRUE(group.next());
    EXPECT_EQ(group.value(QStringLiteral("GroupID")).toInt(), 300);
    QSqlQuery op = run("qrySelectGroupUpper", {{"ID", 345}});
    ASSERT_TRUE(op.next());
    EXPECT_EQ(op.value(QStringLiteral("GroupID")).toInt(), 340);
    EXPECT_EQ(op.value(QStringLiteral("UpperGroup")).toInt(), 0);

    QSqlQuery families = run("qryCutter", {{"GroupID", 345}});
    EXPECT_TRUE(column(families, "ShortRemID").contains(1));
    QSqlQuery bodies = run("qryDiameter", {{"ShortRemID", 1}});
    EXPECT_TRUE(column(bodies, "Mid").contains(1234));
    QSqlQuery grades = run("qrySort", {{"MatchM1", QStringLiteral("245012")}, {"Rem1", QStringLiteral("MT12-45N")}});
    EXPECT_EQ(column(grades, "ID"), (QVariantList{678, 679}));

    QSqlQuery rec = run("qrySelectCutData", {{"Nr", 9}});
    ASSERT_TRUE(rec.next());
    EXPECT_EQ(rec.value(QStringLiteral("User")).toInt(), 2);
    EXPECT_EQ(rec.value(QStringLiteral("MaterialNr")).toInt(), 202);
    EXPECT_DOUBLE_EQ(rec.value(QStringLiteral("ap")).toDouble(), 2.5);
    EXPECT_DOUBLE_EQ(rec.value(QStringLiteral("ae")).toDouble(), 35.0);
    EXPECT_DOUBLE_EQ(rec.value(QStringLiteral("DM")).toDouble(), 50.0);
}

TEST_F(Catalogue, EmptyCutDataRecordGivesNulls)
{
    QSqlQuery rec = run("qrySelectCutData", {{"Nr", 10}});
    ASSERT_TRUE(rec.next());
    for (const char* f : {"User", "MaterialNr", "ap", "ae", "DM"})
        EXPECT_TRUE(rec.value(QLatin1String(f)).isNull()) << f;
    QSqlQuery none = run("qrySelectCutData", {{"Nr", 424242}});
    EXPECT_FALSE(none.next());
}

TEST_F(Catalogue, RowOrders)
{
    QSqlQuery feed = run("qrySelectFeed", {{"Start", QVariant::fromValue<short>(3)}, {"Stop", QVariant::fromValue<short>(8)}});
    QVariantList steps = column(feed, "Step");
    EXPECT_EQ(steps, (QVariantList{3, 4, 5, 6, 7, 8}));

    QSqlQuery lang = run("qryShowcountry");
    EXPECT_EQ(column(lang, "CountryCode"), (QVariantList{83, 44}));

    for (short page = 0; page <= 3; ++page) {
        QSqlQuery q = run("qryCategory", {{"CatID", QVariant::fromValue<short>(page)}});
        EXPECT_TRUE(q.next()) << "page " << page << " has no root group";
    }
}

TEST_F(Catalogue, GradeFactorColumnsByGroup)
{
    QSqlQuery q = run("qrySelectSort", {{"Sort1", QStringLiteral("GV31")}});
    ASSERT_TRUE(q.next());
    EXPECT_FALSE(q.value(QStringLiteral("HM7")).isNull());
    EXPECT_FALSE(q.value(QStringLiteral("HM30")).isNull());
    EXPECT_EQ(q.record().indexOf(QStringLiteral("HM21")), -1);
    EXPECT_DOUBLE_EQ(q.value(QStringLiteral("HM16")).toDouble(), 0.0);  // unsuitable: aluminium
}

TEST_F(Catalogue, LanguageColumnsOfTheOperationTree)
{
    QSqlQuery q = run("qrySelectGroup");
    EXPECT_GE(q.record().indexOf(QStringLiteral("Name1_83")), 0);
    EXPECT_EQ(q.record().indexOf(QStringLiteral("Name1_99")), -1);
    QSqlQuery t(db());
    ASSERT_TRUE(t.exec(QStringLiteral("SELECT ID, Pic FROM GroupsMV WHERE ID IN (300, 400, 500, 600)")));
    int n = 0;
    while (t.next()) {
        ++n;
        EXPECT_TRUE(t.value(1).toByteArray().startsWith("\x89PNG")) << t.value(0).toInt();
    }
    EXPECT_EQ(n, 4);
}

TEST_F(Catalogue, ThreadMethodPictures)
{
    QSqlQuery q(db());
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT MethodCode, Picture FROM ThreadMethod")));
    QStringList codes;
    while (q.next()) {
        codes << q.value(0).toString();
        EXPECT_TRUE(q.value(1).toByteArray().startsWith("\x89PNG")) << q.value(0).toString().toStdString();
    }
    for (const char* c : {"QUOR", "ERT", "ELT", "ERA", "ELA", "NRT", "NLT", "NRA", "NLA"})
        EXPECT_TRUE(codes.contains(QLatin1String(c))) << c;
}

// Every text id that the program uses, in both languages, never empty.
TEST_F(Catalogue, TextsInBothLanguages)
{
    QList<int> ids;
    auto range = [&](int a, int b) { for (int i = a; i <= b; ++i) ids << i; };
    range(1, 26);
    range(100, 111);
    range(118, 153);
    range(200, 208);
    ids << 300 << 301;
    range(400, 410);
    range(500, 503);
    range(600, 606);
    range(609, 615);
    ids << 700 << 701 << 800 << 801;
    range(900, 906);
    range(1000, 1002);
    range(1100, 1102);
    ids << 2001 << 2002 << 2005 << 2006 << 2007 << 2100 << 2101;
    range(2200, 2204);
    ids << 2300;
    range(3000, 3008);
    ids << 3014 << 3020 << 4000 << 4001;
    range(5000, 5007);
    ids << 10139;
    range(11001, 11009);
    range(11011, 11016);
    range(11019, 11022);
    ids << 11024 << 11026 << 11029;
    range(11031, 11034);
    range(11036, 11051);

    QSqlQuery q(db());
    q.prepare(QStringLiteral("SELECT Caption FROM Resource WHERE ID = ? AND CountryCode = ?"));
    for (int id : ids) {
        for (const char* lang : {"83", "44"}) {
            q.addBindValue(id);
            q.addBindValue(QLatin1String(lang));
            ASSERT_TRUE(q.exec());
            EXPECT_TRUE(q.next() && !q.value(0).toString().isEmpty()) << "text " << id << " language " << lang;
        }
    }
    // No text exists in one language only.
    QSqlQuery odd(db());
    ASSERT_TRUE(odd.exec(QStringLiteral("SELECT ID FROM Resource GROUP BY ID HAVING COUNT(*) <> 2")));
    EXPECT_FALSE(odd.next()) << "text " << odd.value(0).toInt() << " lacks a language";
}

}  // namespace

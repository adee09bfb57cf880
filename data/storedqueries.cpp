// The compiled-in stored-query catalogue over the tables of data/schema.sql and, under the
// schema "host", of data/host-schema.sql.
//
// Rules the SQL keeps:
// - every outside value is a named parameter ":Name", spelt as the callers name it, each used once;
// - fields carry exactly the names the callers read (AS aliases where a table column differs);
// - language-dependent columns are returned for every language of the catalogue (kLanguages), so the
//   code reads "Name1_" + language by name and never composes SQL;
// - grade queries return every grade-factor column (HM1 ... HM20, HM30);
// - row orders are fixed by ORDER BY wherever a caller relies on them.
#include "storedqueries.h"

#include <QString>
#include <QStringList>

namespace marlevo::data {

namespace {

// The language codes that the catalogue carries columns for (Country rows, Name_xx columns).
const QStringList& languages()
{
    static const QStringList codes{QStringLiteral("83"), QStringLiteral("44")};
    return codes;
}

// "p.Name1_83, p.Name1_44" for the stems given, with an optional table alias.
QString languageColumns(const QStringList& stems, const QString& alias = {})
{
    QStringList cols;
    const QString prefix = alias.isEmpty() ? QString() : alias + QLatin1Char('.');
    for (const QString& stem : stems)
        for (const QString& code : languages())
            cols << prefix + stem + code;
    return cols.join(QStringLiteral(", "));
}

// The material groups that own a grade-factor column: 1 to 20 and the user's group 30.
QString gradeColumns()
{
    QStringList cols;
    for (int g = 1; g <= 20; ++g)
        cols << QStringLiteral("HM%1").arg(g);
    cols << QStringLiteral("HM30");
    return cols.join(QStringLiteral(", "));
}

QString hmSeriesColumns()
{
    QStringList cols;
    for (int i = 1; i <= 10; ++i)
        cols << QStringLiteral("hm%1").arg(i);
    return cols.join(QStringLiteral(", "));
}

const QString kMaterialFactorColumns = QStringLiteral(
    "v0, v0t, v0d, kc11, mc, z, matfakt, mfs, mfb, mfi50, mfi52, mfi55, mfi555, mfi60, mfi70, "
    "mfi60Q1, mfi60Q2");

const QStringList kStandards{
    QStringLiteral("StNr"), QStringLiteral("DIN"), QStringLiteral("AFNOR"),
    QStringLiteral("BS"),   QStringLiteral("UNI"), QStringLiteral("JIS"),
    QStringLiteral("SS"),   QStringLiteral("UNS"), QStringLiteral("USA")};

QString host(const char* table)
{
    return QLatin1String(kHostSchema) + QLatin1Char('.') + QLatin1String(table);
}

using P = ParamDef;
constexpr ParamType Text = ParamType::Text;
constexpr ParamType I16 = ParamType::Int16;
constexpr ParamType I32 = ParamType::Int32;
constexpr ParamType Sng = ParamType::Single;
constexpr ParamType Bool = ParamType::Boolean;

std::vector<StoredQueryDef> buildCatalogue()
{
    std::vector<StoredQueryDef> q;
    auto add = [&q](const QString& name, const QString& sql, std::vector<ParamDef> params = {},
                    UpdateTarget update = {}) {
        q.push_back(StoredQueryDef{name, sql.simplified(), std::move(params), std::move(update)});
    };

    const QString groupNames = languageColumns({QStringLiteral("Name1_"), QStringLiteral("Name2_")});
    const QString matNames =
        languageColumns({QStringLiteral("Name_"), QStringLiteral("Description_")});

    // ---- Application frame (subsystem 1) -------------------------------------------------------
    add(QStringLiteral("qryCategory"),
        QStringLiteral("SELECT c.ID AS ID, c.CatID AS CatID FROM Category c "
                       "WHERE c.CatID = :CatID ORDER BY c.SortOrder, c.ID"),
        {P{QStringLiteral("CatID"), I16}});

    add(QStringLiteral("qrySelectGroupUpper"),
        QStringLiteral("SELECT ID, GroupID, UpperGroup, %1 FROM GroupsMV WHERE ID = :ID")
            .arg(groupNames),
        {P{QStringLiteral("ID"), I32}});

    // Record source of the operation picker: found with "GroupID = n", children in picker order.
    add(QStringLiteral("qrySelectGroup"),
        QStringLiteral("SELECT ID, GroupID, %1, Pic, UpperGroup FROM GroupsMV "
                       "ORDER BY GroupID, SortOrder, ID")
            .arg(groupNames));

    // Twenty standard groups first, then the user's group 30 as the 21st row.
    add(QStringLiteral("qryMatGroup"),
        QStringLiteral("SELECT matgroupid, descuser, %1, kc11, mc FROM MatGroup "
                       "ORDER BY CASE WHEN matgroupid = 30 THEN 1 ELSE 0 END, matgroupid")
            .arg(matNames));

    // The group's default material (lowest SortOrder) first.
    add(QStringLiteral("qryMatGroupDetail"),
        QStringLiteral("SELECT Nr, matgroupid, %1 FROM Material WHERE matgroupid = :matgroupid "
                       "ORDER BY SortOrder, Nr")
            .arg(kStandards.join(QStringLiteral(", "))),
        {P{QStringLiteral("matgroupid"), Text}});

    add(QStringLiteral("qryShowcountry"),
        QStringLiteral("SELECT Description, CountryCode FROM Country ORDER BY SortOrder, CountryCode"));

    // The host's tool body (host.parts, by the host's part id) and its catalogue part (by MID).
    add(QStringLiteral("qryCutterActive"),
        QStringLiteral("SELECT c.ShortRemID AS ShortRemID, c.dmc AS dmc, c.Dim AS Dim, c.Mid AS Mid, "
                       "c.Rem1 AS Rem1, h.ID AS ID FROM %1 h JOIN Parts c ON c.Mid = h.MID "
                       "WHERE h.ID = :ID")
            .arg(host("parts")),
        {P{QStringLiteral("ID"), I32}});

    // A catalogue part by its part id (shared with the host's part ids; also the drill list's ids).
    add(QStringLiteral("qrySelectPartsID1"),
        QStringLiteral("SELECT ID, Rem1, Mid, MatchC1, MatchC2, Sort FROM Parts WHERE ID = :ID"),
        {P{QStringLiteral("ID"), I32}});

    // The host's cut-data record; updatable.
    add(QStringLiteral("qrySelectCutData"),
        QStringLiteral("SELECT Nr, User, MaterialNr, ap, ae, DM, Teeth, Vc, fz, P, s, f FROM %1 "
                       "WHERE Nr = :Nr")
            .arg(host("CutData")),
        {P{QStringLiteral("Nr"), I32}}, UpdateTarget{host("CutData"), QStringLiteral("Nr")});

    // ---- Milling, turning and drilling pages (subsystems 2 to 4) --------------------------------
    add(QStringLiteral("qryCutter"),
        QStringLiteral("SELECT s.ShortRem1 AS ShortRem1, s.ShortRemID AS ShortRemID FROM ShortRemGroup g "
                       "JOIN ShortRem s ON s.ShortRemID = g.ShortRemID WHERE g.GroupID = :GroupID "
                       "ORDER BY g.SortOrder, s.ShortRem1, s.ShortRemID"),
        {P{QStringLiteral("GroupID"), I32}});

    add(QStringLiteral("qryDiameter"),
        QStringLiteral("SELECT Rem1, dmc, Mid, ID FROM Parts WHERE ShortRemID = :ShortRemID "
                       "ORDER BY SortOrder, dmc, Rem1, Mid"),
        {P{QStringLiteral("ShortRemID"), I32}});

    add(QStringLiteral("qryDimension"),
        QStringLiteral("SELECT Rem1, Mid, MatchC1, Dim, ID FROM Parts WHERE ShortRemID = :ShortRemID "
                       "ORDER BY SortOrder, Rem1, Mid"),
        {P{QStringLiteral("ShortRemID"), I32}});

    add(QStringLiteral("qryDrill"),
        QStringLiteral("SELECT Rem1, ID, Mid, MatchC1 FROM Parts WHERE GroupID = :GroupID "
                       "ORDER BY SortOrder, dmc, Rem1, ID"),
        {P{QStringLiteral("GroupID"), I32}});

    add(QStringLiteral("qrySelectParts"),
        QStringLiteral("SELECT ID, Mid, Rem1, Sort, MatchC1, MatchC2, MatchM1, ShortRemID, CLength, Teeth, "
                       "Following, ax, dmc, EngWidth, roundins, CMainArc, MaxHM, SelHM, axjust, yjust "
                       "FROM Parts WHERE Mid = :Mid"),
        {P{QStringLiteral("Mid"), Text}});

    add(QStringLiteral("qrySelectPartsTurning"),
        QStringLiteral("SELECT ID, Mid, Rem1, Sort, Maxa, Relap, Start, Stop, y, yjust, CRadius, length, "
                       "CMainArc FROM Parts WHERE Mid = :Mid"),
        {P{QStringLiteral("Mid"), Text}});

    add(QStringLiteral("qrySelectPartsDrilling"),
        QStringLiteral("SELECT ID, Mid, Rem1, dmc, CLength, Sort, GroupID, y, Masknr, MatchC1, MatchC2 "
                       "FROM Parts WHERE ID = :ID"),
        {P{QStringLiteral("ID"), I32}});

    // Distinct insert designations for a match code, in list order.
    const QString insertByMatch = QStringLiteral(
        "SELECT Rem1 FROM Parts WHERE MatchM1 = :MatchM1 AND Rem1 IS NOT NULL "
        "GROUP BY Rem1 ORDER BY MIN(SortOrder), Rem1");
    add(QStringLiteral("qryInsert"), insertByMatch, {P{QStringLiteral("MatchM1"), Text}});
    add(QStringLiteral("qryInsert_tu"), insertByMatch, {P{QStringLiteral("MatchM1"), Text}});

    // The exchangeable heads of a family (the heads stand in for the inserts).
    add(QStringLiteral("qryInsertQH"),
        QStringLiteral("SELECT Rem1 FROM Parts WHERE ShortRemID = :ShortRemID AND Rem1 IS NOT NULL "
                       "GROUP BY Rem1 ORDER BY MIN(SortOrder), Rem1"),
        {P{QStringLiteral("ShortRemID"), I32}});

    // Which easy-choice applications the inserts of a match code offer: one row, or none.
    {
        QStringList flags;
        for (int n = 1; n <= 9; ++n)
            flags << QStringLiteral("MAX(MV%1) AS MV%1").arg(n);
        add(QStringLiteral("qryInsertEasyInit_tu"),
            QStringLiteral("SELECT %1 FROM Parts WHERE MatchM1 = :MatchM1 GROUP BY MatchM1")
                .arg(flags.join(QStringLiteral(", "))),
            {P{QStringLiteral("MatchM1"), Text}});
    }
    for (int n = 1; n <= 9; ++n) {
        add(QStringLiteral("qryInsertEasy%1_tu").arg(n),
            QStringLiteral("SELECT Rem1, Sort, ID, Mid FROM Parts WHERE MatchM1 = :MatchM1 "
                           "AND MV%1 = :MV%1 AND Rem1 IS NOT NULL ORDER BY SortOrder, Rem1, Sort")
                .arg(n),
            {P{QStringLiteral("MatchM1"), Text}, P{QStringLiteral("MV%1").arg(n), Bool}});
    }

    add(QStringLiteral("qrySort"),
        QStringLiteral("SELECT Sort, Mid, ID FROM Parts WHERE MatchM1 = :MatchM1 AND Rem1 = :Rem1 "
                       "ORDER BY SortOrder, Sort, ID"),
        {P{QStringLiteral("MatchM1"), Text}, P{QStringLiteral("Rem1"), Text}});

    add(QStringLiteral("qrySortQH"),
        QStringLiteral("SELECT Sort, Mid, ID FROM Parts WHERE Rem1 = :Rem1 AND ShortRemID IS NOT NULL "
                       "ORDER BY SortOrder, Sort, ID"),
        {P{QStringLiteral("Rem1"), Text}});

    const QString grades = gradeColumns();
    add(QStringLiteral("qrySelectSort"),
        QStringLiteral("SELECT Sort, %1 FROM SORT WHERE Sort = :Sort1").arg(grades),
        {P{QStringLiteral("Sort1"), Text}});
    add(QStringLiteral("qrySelectSortTurning"),
        QStringLiteral("SELECT Sort, %1 FROM SORTTURNING WHERE Sort = :Sort1").arg(grades),
        {P{QStringLiteral("Sort1"), Text}});
    add(QStringLiteral("qrySelectSortDrilling"),
        QStringLiteral("SELECT Sort, %1 FROM SORTDRILLING WHERE Sort = :Sort1 COLLATE NOCASE")
            .arg(grades),
        {P{QStringLiteral("Sort1"), Text}});

    add(QStringLiteral("qrySelectMatGroup"),
        QStringLiteral("SELECT matgroupid, %1 FROM MatGroup WHERE matgroupid = :matgroupid")
            .arg(kMaterialFactorColumns),
        {P{QStringLiteral("matgroupid"), Text}});

    add(QStringLiteral("qryShortRem1"),
        QStringLiteral("SELECT ShortRemID, ShortRem1, y0, ToolFact, %1 FROM ShortRem "
                       "WHERE ShortRemID = :ShortRemID")
            .arg(hmSeriesColumns()),
        {P{QStringLiteral("ShortRemID"), I32}});

    add(QStringLiteral("qrySelectFeed"),
        QStringLiteral("SELECT Step, Feed FROM FeedStep WHERE Step >= :Start AND Step <= :Stop "
                       "ORDER BY Step"),
        {P{QStringLiteral("Start"), I16}, P{QStringLiteral("Stop"), I16}});

    add(QStringLiteral("qrySelectGuide"),
        QStringLiteral("SELECT ShortRemID, Guide1, Guide2 FROM ShortRem WHERE ShortRemID = :ShortRemID"),
        {P{QStringLiteral("ShortRemID"), I32}});

    for (const char* which : {"1", "2"}) {
        add(QStringLiteral("qrySelectGuide%1").arg(QLatin1String(which)),
            QStringLiteral("SELECT g.First AS First, g.SortFirst AS SortFirst, g.Difficult AS Difficult, "
                           "g.SortDiff AS SortDiff, g.Easy AS Easy, g.SortEasy AS SortEasy, "
                           "g.Guide AS Guide, g.matgroupid AS matgroupid FROM ShortRem s "
                           "JOIN Guide g ON g.Guide = s.Guide%1 WHERE s.ShortRemID = :ShortRemID "
                           "AND g.matgroupid = :matgroupid")
                .arg(QLatin1String(which)),
            {P{QStringLiteral("ShortRemID"), I32}, P{QStringLiteral("matgroupid"), Text}});
    }

    const std::vector<ParamDef> feedParams{
        P{QStringLiteral("TYP"), Text}, P{QStringLiteral("DIAM"), Sng},
        P{QStringLiteral("BREAKER"), Text}, P{QStringLiteral("MatGrp"), Text}};
    const std::vector<ParamDef> speedParams{
        P{QStringLiteral("TYP"), Text}, P{QStringLiteral("Sort"), Text},
        P{QStringLiteral("MatGrp"), Text}};

    // A group that keeps a base group (the own group 30) drills on the base group's rows, its
    // cutting speed scaled by its own drilling speed v0d over the base group's; without both
    // speeds it has no speed row.
    add(QStringLiteral("qryDrillTech_feed"),
        QStringLiteral("SELECT t.Feed AS Feed, t.TYP AS TYP, t.BREAKER AS BREAKER, "
                       "g.matgroupid AS MatGrp, t.DiamFrom AS DiamFrom, t.DiamTo AS DiamTo "
                       "FROM MatGroup g JOIN DrillTechFeed t "
                       "ON t.MatGrp = COALESCE(g.basegroup, g.matgroupid) "
                       "WHERE g.matgroupid = :MatGrp AND t.TYP = :TYP "
                       "AND :DIAM BETWEEN t.DiamFrom AND t.DiamTo AND t.BREAKER = :BREAKER "
                       "ORDER BY t.DiamFrom DESC"),
        feedParams);

    add(QStringLiteral("qryDrillTech_vc"),
        QStringLiteral("SELECT CASE WHEN g.basegroup IS NULL THEN t.Vc "
                       "ELSE t.Vc * g.v0d / b.v0d END AS Vc, "
                       "t.TYP AS TYP, t.Sort AS Sort, g.matgroupid AS MatGrp "
                       "FROM MatGroup g JOIN MatGroup b "
                       "ON b.matgroupid = COALESCE(g.basegroup, g.matgroupid) "
                       "JOIN DrillTechVc t ON t.MatGrp = b.matgroupid "
                       "WHERE g.matgroupid = :MatGrp AND t.TYP = :TYP AND t.Sort = :Sort "
                       "AND (g.basegroup IS NULL OR (g.v0d IS NOT NULL AND b.v0d > 0))"),
        speedParams);

    // The same on a file that an older copy made, whose MatGroup has no basegroup column yet:
    // every group drills on its own rows.
    add(QStringLiteral("qryDrillTech_feed_noBaseGroup"),
        QStringLiteral("SELECT Feed, TYP, BREAKER, MatGrp, DiamFrom, DiamTo FROM DrillTechFeed "
                       "WHERE TYP = :TYP AND :DIAM BETWEEN DiamFrom AND DiamTo "
                       "AND BREAKER = :BREAKER AND MatGrp = :MatGrp ORDER BY DiamFrom DESC"),
        feedParams);

    add(QStringLiteral("qryDrillTech_vc_noBaseGroup"),
        QStringLiteral("SELECT Vc, TYP, Sort, MatGrp FROM DrillTechVc WHERE TYP = :TYP "
                       "AND Sort = :Sort AND MatGrp = :MatGrp"),
        speedParams);

    add(QStringLiteral("qrySortDrillingHelp"),
        QStringLiteral("SELECT Sort, Caption FROM DrillGradeHelp WHERE CountryCode = :CountryCode "
                       "ORDER BY SortOrder, Sort"),
        {P{QStringLiteral("CountryCode"), Text}});

    add(QStringLiteral("qryChipDrillingHelp"),
        QStringLiteral("SELECT ShortRem1, Caption FROM DrillChipHelp WHERE CountryCode = :CountryCode "
                       "ORDER BY SortOrder, ShortRem1"),
        {P{QStringLiteral("CountryCode"), Text}});

    // ---- Thread turning (subsystem 5) -----------------------------------------------------------
    add(QStringLiteral("qryThrDistinctMatchM1"),
        QStringLiteral("SELECT DISTINCT MatchM1 FROM ThreadInsert WHERE ThreadId = :nThreadId "
                       "AND Pos3 = :tPos3 AND Pos4 = :tPos4 ORDER BY MatchM1"),
        {P{QStringLiteral("nThreadId"), Text}, P{QStringLiteral("tPos3"), Text},
         P{QStringLiteral("tPos4"), Text}});

    add(QStringLiteral("qryThrDistinctClength"),
        QStringLiteral("SELECT DISTINCT CLength, MatchC1 FROM ThreadHolder WHERE MatchC1 = :nMatchC1 "
                       "ORDER BY CLength"),
        {P{QStringLiteral("nMatchC1"), Text}});

    add(QStringLiteral("qryThrDistinctRem1"),
        QStringLiteral("SELECT Rem1 FROM ThreadInsert WHERE MatchM1 = :nMatchC1 AND ThreadId = :nThreadId "
                       "AND Pos3 = :tPos3 AND Pos4 = :tPos4 GROUP BY Rem1 ORDER BY MIN(SortOrder), Rem1"),
        {P{QStringLiteral("nMatchC1"), Text}, P{QStringLiteral("nThreadId"), Text},
         P{QStringLiteral("tPos3"), Text}, P{QStringLiteral("tPos4"), Text}});

    add(QStringLiteral("qryThrDimension"),
        QStringLiteral("SELECT Rem1, MatchC1, ID FROM ThreadHolder WHERE MatchC1 = :nMatchC1 "
                       "ORDER BY SortOrder, Rem1"),
        {P{QStringLiteral("nMatchC1"), Text}});

    add(QStringLiteral("qryThrSorts"),
        QStringLiteral("SELECT Sort, ID FROM ThreadInsert WHERE Rem1 = :tRem1 ORDER BY SortOrder, Sort, ID"),
        {P{QStringLiteral("tRem1"), Text}});

    add(QStringLiteral("qryThrCalcData"),
        QStringLiteral("SELECT ID, CLength, DMMin, DMMax, CRadius, CArc, zmax, zmin FROM ThreadInsert "
                       "WHERE ID = :nID"),
        {P{QStringLiteral("nID"), Text}});

    add(QStringLiteral("ThreadHmfakt"),
        QStringLiteral("SELECT Hmfakt, SortNr, MatGrp FROM ThreadGradeFactor WHERE SortNr = :nROW "
                       "AND MatGrp = :nCOL"),
        {P{QStringLiteral("nROW"), I16}, P{QStringLiteral("nCOL"), I16}});

    add(QStringLiteral("qryThreadMfakt"),
        QStringLiteral("SELECT Mfakt, MfaktID FROM ThreadMatFactor WHERE MfaktID = :nMfaktID"),
        {P{QStringLiteral("nMfaktID"), I16}});

    add(QStringLiteral("qryKc11"),
        QStringLiteral("SELECT kc11, matgroupid FROM MatGroup WHERE matgroupid = :nMatGroupID"),
        {P{QStringLiteral("nMatGroupID"), I16}});

    add(QStringLiteral("qryMC"),
        QStringLiteral("SELECT mc, matgroupid FROM MatGroup WHERE matgroupid = :nMatGroupID"),
        {P{QStringLiteral("nMatGroupID"), I16}});

    // ---- Material groups (subsystem 7) ----------------------------------------------------------
    // Each material with its designation in the system, and what tells materials of one shared
    // designation apart: their material numbers and DIN designations.
    for (const QString& std : kStandards) {
        add(QStringLiteral("qryMatGroupDet") + std,
            QStringLiteral("SELECT matgroupid, %1, Nr, StNr AS MatStNr, DIN AS MatDIN "
                           "FROM Material ORDER BY %1, Nr")
                .arg(std));
    }

    // All parameters empty but the searched system's. An empty parameter becomes NULL, so it
    // matches nothing, also a designation stored as empty text; the comparison is exact (no
    // pattern, case kept). Group 99 is never offered, so its materials are never found either.
    // Each parameter appears once.
    {
        QStringList conds;
        std::vector<ParamDef> params;
        for (const QString& std : kStandards) {
            conds << QStringLiteral("%1 = NULLIF(:%1, '')").arg(std);
            params.push_back(P{std, Text});
        }
        add(QStringLiteral("qryMatGroupDetail2"),
            QStringLiteral("SELECT matgroupid, Nr FROM Material WHERE (%1) AND matgroupid <> 99 "
                           "ORDER BY SortOrder, Nr")
                .arg(conds.join(QStringLiteral(" OR "))),
            std::move(params));
    }

    add(QStringLiteral("qryMatGroup2"),
        QStringLiteral("SELECT matgroupid, v0, v0t, v0d FROM MatGroup WHERE matgroupid = :matgroupid"),
        {P{QStringLiteral("matgroupid"), I32}});

    // Every column of the group, so that the own group takes over each factor the table carries
    // (also material-factor columns added for further drill series).
    add(QStringLiteral("qryMatGroup3"),
        QStringLiteral("SELECT * FROM MatGroup WHERE matgroupid = :matgroupid"),
        {P{QStringLiteral("matgroupid"), I32}},
        UpdateTarget{QStringLiteral("MatGroup"), QStringLiteral("matgroupid")});

    return q;
}

}  // namespace

const std::vector<StoredQueryDef>& storedQueries()
{
    static const std::vector<StoredQueryDef> catalogue = buildCatalogue();
    return catalogue;
}

const StoredQueryDef* findStoredQuery(QStringView name)
{
    for (const StoredQueryDef& def : storedQueries())
        if (QStringView(def.name).compare(name, Qt::CaseInsensitive) == 0)
            return &def;
    return nullptr;
}

const std::vector<TableIndexDef>& tableIndexes()
{
    static const std::vector<TableIndexDef> indexes = [] {
        const QString pk = QStringLiteral("PrimaryKey");
        auto one = [](const char* c) { return QStringList{QLatin1String(c)}; };
        return std::vector<TableIndexDef>{
            {QStringLiteral("Resource"), pk, {QStringLiteral("ID"), QStringLiteral("CountryCode")}},
            {QStringLiteral("ThreadMethod"), QStringLiteral("MethodCode"), one("MethodCode")},
            {QStringLiteral("ThreadMethod"), pk, one("MethodCode")},
            {QStringLiteral("GroupsMV"), pk, one("ID")},
            {QStringLiteral("Country"), pk, one("CountryCode")},
            {QStringLiteral("MatGroup"), pk, one("matgroupid")},
            {QStringLiteral("Material"), pk, one("Nr")},
            {QStringLiteral("Parts"), pk, one("ID")},
            {QStringLiteral("ShortRem"), pk, one("ShortRemID")},
            {QStringLiteral("SORT"), pk, one("Sort")},
            {QStringLiteral("SORTTURNING"), pk, one("Sort")},
            {QStringLiteral("SORTDRILLING"), pk, one("Sort")},
            {QStringLiteral("FeedStep"), pk, one("Step")},
            {QStringLiteral("ThreadHolder"), pk, one("ID")},
            {QStringLiteral("ThreadInsert"), pk, one("ID")},
            {QStringLiteral("host.parts"), pk, one("ID")},
            {QStringLiteral("host.CutData"), pk, one("Nr")},
        };
    }();
    return indexes;
}

const TableIndexDef* findTableIndex(QStringView table, QStringView index)
{
    for (const TableIndexDef& def : tableIndexes())
        if (QStringView(def.table).compare(table, Qt::CaseInsensitive) == 0 &&
            QStringView(def.index).compare(index, Qt::CaseInsensitive) == 0)
            return &def;
    return nullptr;
}

}  // namespace marlevo::data

// A large drilling catalogue for the benchmarks: a copy of the demo catalogue (both files, same
// schema) with one more insert-drill operation whose drills, peripheral and centre inserts in
// their grades add about 100,000 parts, with the grade rows and technology rows they need. The
// shapes follow a big catalogue: a few hundred drills per operation, a few dozen inserts per
// pocket, each in many grades.
#pragma once

#include <sqlite3.h>

#include <QDir>
#include <QString>
#include <string>

#include "mi_largecatalogue.h"

namespace marlevo::bench {

struct LargeDrillingShape {
    int drills = 400;           // all listed by the generated operation
    int pockets = 200;          // peripheral match codes, shared by the drills in turn
    int insertsPerPocket = 25;  // peripheral insert designations per match code
    int centrePockets = 20;     // centre match codes
    int insertsPerCentre = 10;  // centre insert designations per match code
    int grades = 19;            // every insert in every grade
};

struct LargeDrillingCatalogue {
    QString path;          // the database file
    long operationId = 0;  // the generated operation
    long parts = 0;        // parts added
};

// Copies the demo catalogue from demoDir into folder and adds the generated drilling catalogue.
inline LargeDrillingCatalogue makeLargeDrillingCatalogue(const QString& demoDir,
                                                         const QString& folder,
                                                         const LargeDrillingShape& shape = {}) {
    using detail::Insert;
    detail::CatalogueCopy copy(demoDir, folder);
    sqlite3* db = copy.db;
    LargeDrillingCatalogue out;
    out.path = copy.path;
    const long long groupBase = copy.groupBase;
    long long id = copy.id;
    long long mid = copy.mid;
    const long long pocketBase = 800000;
    const long long centreBase = 900000;

    out.operationId = long(groupBase + 1);
    Insert(db,
           "INSERT INTO GroupsMV (ID, GroupID, UpperGroup, SortOrder, Name1_83, Name2_83, "
           "Name1_44, Name2_44) VALUES (?, 510, 0, 999, 'Drilling', 'large catalogue', "
           "'Bohren', 'großer Katalog')")
        .i(out.operationId)
        .run();

    // Grades of the generated inserts: a factor row each and a speed for the drills' type.
    {
        Insert grade(db,
                     "INSERT INTO SORTDRILLING (Sort, HM1, HM2, HM3, HM4, HM5, HM6, HM7, HM8, "
                     "HM9, HM10, HM11, HM12, HM13, HM14, HM15, HM16, HM17, HM18, HM19, HM20, "
                     "HM30) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                     "?, ?)");
        Insert speed(db,
                     "INSERT INTO DrillTechVc (TYP, Sort, MatGrp, Vc) VALUES ('DW60', ?, ?, ?)");
        for (int g = 0; g < shape.grades; ++g) {
            const std::string sort = "LG" + std::to_string(2000 + g);
            grade.t(sort);
            for (int m = 1; m <= 21; ++m) grade.d(0.9 + 0.01 * g);
            grade.run();
            for (int m = 1; m <= 20; ++m) speed.t(sort).i(m).d(120 + 3 * g + m).run();
        }
    }

    // Drills of series 60 from 5 to 40 mm; the peripheral inserts end in the demo's chip
    // breakers, whose feed rows and material columns exist.
    Insert drill(db,
                 "INSERT INTO Parts (ID, Mid, Kind, Rem1, Sort, GroupID, SortOrder, MatchC1, "
                 "MatchC2, CLength, dmc, y, Masknr) VALUES (?, ?, 'drill', ?, 'GV31', ?, ?, ?, ?, "
                 "?, ?, 6, 5)");
    for (int d = 0; d < shape.drills; ++d) {
        const double dmc = 5 + (35.0 * d) / shape.drills;
        drill.i(id++)
            .i(mid++)
            .t("LX60-" + std::to_string(d))
            .i(out.operationId)
            .i(d)
            .i(pocketBase + d % shape.pockets)
            .i(centreBase + d % shape.centrePockets)
            .d(3 * dmc)
            .d(dmc)
            .run();
        ++out.parts;
    }
    Insert insert(db,
                  "INSERT INTO Parts (ID, Mid, Kind, Rem1, Sort, SortOrder, MatchM1) "
                  "VALUES (?, ?, 'insert', ?, ?, ?, ?)");
    const auto addInserts = [&](long long match, int count, const char* prefix) {
        for (int n = 0; n < count; ++n) {
            const std::string rem1 =
                prefix + std::to_string(match) + "-" + std::to_string(n) + (n % 2 ? "Q2" : "Q1");
            for (int g = 0; g < shape.grades; ++g) {
                insert.i(id++)
                    .i(mid++)
                    .t(rem1)
                    .t("LG" + std::to_string(2000 + g))
                    .i(n * 100 + g)
                    .i(match)
                    .run();
                ++out.parts;
            }
        }
    };
    for (int p = 0; p < shape.pockets; ++p)
        addInserts(pocketBase + p, shape.insertsPerPocket, "LP");
    for (int c = 0; c < shape.centrePockets; ++c)
        addInserts(centreBase + c, shape.insertsPerCentre, "LC");
    copy.finish();
    return out;
}

}  // namespace marlevo::bench

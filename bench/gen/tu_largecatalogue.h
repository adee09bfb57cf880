// A large turning catalogue for the benchmarks: a copy of the demo catalogue (both files, same
// schema) with one more turning operation whose holder families, dimensions and inserts in their
// grades add about 100,000 parts. The shapes follow a big real catalogue: many families per
// operation, a few dozen dimensions per family, a few dozen inserts per pocket, each in many
// grades.
#pragma once

#include "mi_largecatalogue.h"

namespace marlevo::bench {

struct LargeTurningShape {
    int families = 200;            // all listed by the generated operation
    int dimensionsPerFamily = 20;  // holders
    int insertsPerPocket = 25;     // insert designations per match code (one a family)
    int grades = 19;               // every insert in every grade
};

struct LargeTurningCatalogue {
    QString path;          // the database file
    long operationId = 0;  // the generated operation
    long parts = 0;        // parts added
};

// Copies the demo catalogue from demoDir into folder and adds the generated turning catalogue.
inline LargeTurningCatalogue makeLargeTurningCatalogue(const QString& demoDir,
                                                       const QString& folder,
                                                       const LargeTurningShape& shape = {}) {
    detail::CatalogueCopy copy(demoDir, folder);
    sqlite3* db = copy.db;
    LargeTurningCatalogue out;
    out.path = copy.path;
    long long& id = copy.id;
    long long& mid = copy.mid;
    const long long matchBase = 800000;

    out.operationId = long(copy.groupBase + 1);
    {
        detail::Insert op(db,
                          "INSERT INTO GroupsMV (ID, GroupID, UpperGroup, SortOrder, Name1_83, "
                          "Name2_83, Name1_44, Name2_44) VALUES (?, NULL, 0, 999, ?, ?, ?, ?)");
        op.i(out.operationId)
            .t("Longitudinal turning")
            .t("large catalogue")
            .t("Längsdrehen")
            .t("großer Katalog")
            .run();
    }
    {
        detail::Insert grade(db,
                             "INSERT OR IGNORE INTO SORTTURNING (Sort, HM1, HM2, HM3, HM4, HM5, "
                             "HM6, HM7, HM8, HM9, HM10, HM11, HM12, HM13, HM14, HM15, HM16, HM17, "
                             "HM18, HM19, HM20, HM30) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                             "?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        for (int g = 0; g < shape.grades; ++g) {
            grade.t("TG" + std::to_string(1000 + g));
            for (int m = 1; m <= 21; ++m) grade.d((g + m) % 7 == 0 ? 0.0 : 0.8 + 0.02 * g);
            grade.run();
        }
    }

    detail::Insert family(db, "INSERT INTO ShortRem (ShortRemID, ShortRem1) VALUES (?, ?)");
    detail::Insert listed(
        db, "INSERT INTO ShortRemGroup (GroupID, ShortRemID, SortOrder) VALUES (?, ?, ?)");
    detail::Insert holder(db,
                          "INSERT INTO Parts (ID, Mid, Kind, Rem1, ShortRemID, SortOrder, MatchC1, "
                          "Dim, CMainArc) VALUES (?, ?, 'holder', ?, ?, ?, ?, ?, 95)");
    detail::Insert insert(db,
                          "INSERT INTO Parts (ID, Mid, Kind, Rem1, Sort, SortOrder, MatchM1, Maxa, "
                          "Relap, Start, Stop, y, yjust, CRadius, length, MV1, MV2, MV3) VALUES "
                          "(?, ?, 'insert', ?, ?, ?, ?, 3, 1, 1, 8, ?, 0, 0.8, 16, 0, 1, 1)");
    for (int f = 0; f < shape.families; ++f) {
        const long long familyId = copy.familyBase + f;
        const std::string code = "TL" + std::to_string(300 + f) + ".2";
        family.i(familyId).t(code).run();
        listed.i(out.operationId).i(familyId).i(f).run();
        const long long match = matchBase + f;
        for (int d = 0; d < shape.dimensionsPerFamily; ++d) {
            const std::string dim =
                std::to_string(1010 + 101 * d) + "K" + std::to_string(f % 90 + 10);
            holder.i(id++).i(mid++).t("TLNRS" + dim).i(familyId).i(d).i(match).t(dim).run();
            ++out.parts;
        }
        for (int n = 0; n < shape.insertsPerPocket; ++n) {
            const std::string rem1 = "TY" + std::to_string(match) + "-" + std::to_string(n);
            for (int g = 0; g < shape.grades; ++g) {
                insert.i(id++)
                    .i(mid++)
                    .t(rem1)
                    .t("TG" + std::to_string(1000 + g))
                    .i(n * 100 + g)
                    .i(match)
                    .d(g % 3 * 2 - 2.0)
                    .run();
                ++out.parts;
            }
        }
    }
    copy.finish();
    return out;
}

}  // namespace marlevo::bench

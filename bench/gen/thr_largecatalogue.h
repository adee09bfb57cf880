// A large thread catalogue for the benchmarks: a copy of the demo catalogue with many more ISO
// metric external right-hand inserts, about 100,000 grade rows in all. The shape follows a big
// real catalogue: a hundred match codes (insert sizes 1 to 100), fifty inserts per match code,
// each in twenty grades.
#pragma once

#include <QDir>
#include <QString>
#include <string>

#include "mi_largecatalogue.h"

namespace marlevo::bench {

struct LargeThreadShape {
    int matchCodes = 100;
    int insertsPerCode = 50;
    int grades = 20;
};

struct LargeThreadCatalogue {
    QString path;
    long gradeRows = 0;
};

inline LargeThreadCatalogue makeLargeThreadCatalogue(const QString& demoDir, const QString& folder,
                                                     const LargeThreadShape& shape = {}) {
    using detail::exec;
    QDir().mkpath(folder);
    LargeThreadCatalogue out;
    out.path = QDir(folder).filePath(QStringLiteral("bx32.mda"));
    detail::copyFile(QDir(demoDir).filePath(QStringLiteral("bx32.mda")), out.path);
    detail::copyFile(QDir(demoDir).filePath(QStringLiteral("bxhost.mda")),
                     QDir(folder).filePath(QStringLiteral("bxhost.mda")));
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(out.path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) !=
        SQLITE_OK) {
        sqlite3_close(db);
        throw std::runtime_error("cannot open " + out.path.toStdString());
    }
    struct Closer {
        sqlite3* db;
        ~Closer() { sqlite3_close(db); }
    } closer{db};

    static const char* const kGrades[] = {"GV21", "GV31", "GV41", "GV51", "T36K", "T2J", "Z26",
                                          "GV301"};
    exec(db, "BEGIN");
    long long holderId = detail::scalar(db, "SELECT COALESCE(MAX(ID), 0) FROM ThreadHolder") + 1;
    long long rowId = detail::scalar(db, "SELECT COALESCE(MAX(ID), 0) FROM ThreadInsert") + 1;
    detail::Insert holder(db,
                          "INSERT INTO ThreadHolder (ID, Rem1, MatchC1, CLength, SortOrder) "
                          "VALUES (?, ?, ?, ?, ?)");
    detail::Insert insert(db,
                          "INSERT INTO ThreadInsert (ID, Rem1, Sort, MatchM1, ThreadId, Pos3, Pos4, "
                          "CLength, DMMin, DMMax, CRadius, CArc, zmax, zmin, SortOrder) VALUES "
                          "(?, ?, ?, ?, 1, 'E', 'R', ?, ?, 0, ?, 60, NULL, NULL, ?)");
    for (int m = 0; m < shape.matchCodes; ++m) {
        const long long match = 900000 + m;
        const int size = 1 + m % 100;
        for (int h = 0; h < 3; ++h)
            holder.i(holderId++)
                .t("LH" + std::to_string(size) + "-" + std::to_string(m) + "-" + std::to_string(h))
                .i(match)
                .d(size)
                .i(h)
                .run();
        for (int k = 0; k < shape.insertsPerCode; ++k) {
            const std::string rem1 = "LI" + std::to_string(m) + "-" + std::to_string(k);
            for (int g = 0; g < shape.grades; ++g) {
                const std::string grade =
                    g < 8 ? kGrades[g] : "LG" + std::to_string(100 + g);
                insert.i(rowId++)
                    .t(rem1)
                    .t(grade)
                    .i(match)
                    .d(0.92)
                    .d(1.5)
                    .d(0.2)
                    .i(k)
                    .run();
                ++out.gradeRows;
            }
        }
    }
    exec(db, "COMMIT");
    exec(db, "ANALYZE");
    return out;
}

}  // namespace marlevo::bench

// A large milling catalogue for the benchmarks: a copy of the demo catalogue (both files, same
// schema) with one more milling operation whose families, bodies and inserts in their grades add
// about 100,000 parts. The shapes follow a big real catalogue: many families per operation, a
// few dozen diameters per family, a few dozen inserts per pocket, each in many grades.
#pragma once

#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QString>
#include <stdexcept>
#include <string>

namespace marlevo::bench {

struct LargeMillingShape {
    int families = 200;         // all listed by the generated operation
    int bodiesPerFamily = 25;   // diameters
    int insertsPerPocket = 25;  // insert designations per match code (one match code a family)
    int grades = 19;            // every insert in every grade
};

struct LargeMillingCatalogue {
    QString path;          // the database file
    long operationId = 0;  // the generated operation
    long parts = 0;        // parts added
};

namespace detail {

inline void exec(sqlite3* db, const std::string& sql) {
    char* err = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
        const std::string what = err ? err : "sqlite error";
        sqlite3_free(err);
        throw std::runtime_error(what + " in: " + sql);
    }
}

inline long long scalar(sqlite3* db, const char* sql) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(db));
    long long v = 0;
    if (sqlite3_step(st) == SQLITE_ROW)
        v = sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
    return v;
}

// A prepared statement that binds its values in order and runs once per call.
class Insert {
public:
    Insert(sqlite3* db, const char* sql) : db_(db) {
        if (sqlite3_prepare_v2(db, sql, -1, &st_, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db));
    }
    ~Insert() { sqlite3_finalize(st_); }
    Insert(const Insert&) = delete;
    Insert& operator=(const Insert&) = delete;

    Insert& i(long long v) {
        sqlite3_bind_int64(st_, ++n_, v);
        return *this;
    }
    Insert& d(double v) {
        sqlite3_bind_double(st_, ++n_, v);
        return *this;
    }
    Insert& t(const std::string& v) {
        sqlite3_bind_text(st_, ++n_, v.c_str(), int(v.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Insert& null() {
        sqlite3_bind_null(st_, ++n_);
        return *this;
    }
    void run() {
        if (sqlite3_step(st_) != SQLITE_DONE)
            throw std::runtime_error(sqlite3_errmsg(db_));
        sqlite3_reset(st_);
        sqlite3_clear_bindings(st_);
        n_ = 0;
    }

private:
    sqlite3* db_;
    sqlite3_stmt* st_ = nullptr;
    int n_ = 0;
};

inline void copyFile(const QString& from, const QString& to) {
    QFile::remove(to);
    if (!QFile::copy(from, to))
        throw std::runtime_error(("cannot copy " + from + " to " + to).toStdString());
    QFile(to).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
}

// A copy of the demo catalogue (both files) in folder, open for writing, and the first free ids
// of the tables that a generator adds to.
class CatalogueCopy {
public:
    CatalogueCopy(const QString& demoDir, const QString& folder) {
        QDir().mkpath(folder);
        path = QDir(folder).filePath(QStringLiteral("bx32.mda"));
        copyFile(QDir(demoDir).filePath(QStringLiteral("bx32.mda")), path);
        copyFile(QDir(demoDir).filePath(QStringLiteral("bxhost.mda")),
                 QDir(folder).filePath(QStringLiteral("bxhost.mda")));
        if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) !=
            SQLITE_OK) {
            sqlite3_close(db);
            throw std::runtime_error("cannot open " + path.toStdString());
        }
        exec(db, "BEGIN");
        groupBase = scalar(db, "SELECT COALESCE(MAX(ID), 0) FROM GroupsMV");
        familyBase = scalar(db, "SELECT COALESCE(MAX(ShortRemID), 0) FROM ShortRem") + 1;
        id = scalar(db, "SELECT COALESCE(MAX(ID), 0) FROM Parts") + 1;
        mid = scalar(db, "SELECT COALESCE(MAX(Mid), 0) FROM Parts") + 1;
    }
    ~CatalogueCopy() { sqlite3_close(db); }
    CatalogueCopy(const CatalogueCopy&) = delete;
    CatalogueCopy& operator=(const CatalogueCopy&) = delete;

    // Commits the rows and renews the planner's statistics.
    void finish() {
        exec(db, "COMMIT");
        exec(db, "ANALYZE");
    }

    QString path;
    sqlite3* db = nullptr;
    long long groupBase = 0, familyBase = 0, id = 0, mid = 0;
};

}  // namespace detail

// Copies the demo catalogue from demoDir into folder and adds the generated milling catalogue.
inline LargeMillingCatalogue makeLargeMillingCatalogue(const QString& demoDir,
                                                       const QString& folder,
                                                       const LargeMillingShape& shape = {}) {
    detail::CatalogueCopy copy(demoDir, folder);
    sqlite3* db = copy.db;
    LargeMillingCatalogue out;
    out.path = copy.path;
    const long long groupBase = copy.groupBase;
    const long long familyBase = copy.familyBase;
    long long& id = copy.id;
    long long& mid = copy.mid;
    const long long matchBase = 700000;

    out.operationId = long(groupBase + 1);
    {
        detail::Insert op(db,
                          "INSERT INTO GroupsMV (ID, GroupID, UpperGroup, SortOrder, Name1_83, "
                          "Name2_83, Name1_44, Name2_44) VALUES (?, NULL, 0, 999, ?, ?, ?, ?)");
        op.i(out.operationId)
            .t("Face milling")
            .t("large catalogue")
            .t("Face milling")
            .t("large catalogue")
            .run();
    }

    {
        detail::Insert grade(db,
                             "INSERT OR IGNORE INTO SORT (Sort, HM1, HM2, HM3, HM4, HM5, HM6, HM7, "
                             "HM8, HM9, HM10, HM11, HM12, HM13, HM14, HM15, HM16, HM17, HM18, "
                             "HM19, HM20, HM30) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                             "?, ?, ?, ?, ?, ?, ?, ?)");
        for (int g = 0; g < shape.grades; ++g) {
            grade.t("LG" + std::to_string(1000 + g));
            for (int m = 1; m <= 21; ++m) grade.d((g + m) % 7 == 0 ? 0.0 : 0.8 + 0.02 * g);
            grade.run();
        }
    }

    detail::Insert family(db,
                          "INSERT INTO ShortRem (ShortRemID, ShortRem1, y0, ToolFact, hm1, hm2, "
                          "hm3, hm4, hm5, Guide1, Guide2) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, "
                          "NULL, NULL)");
    detail::Insert listed(
        db, "INSERT INTO ShortRemGroup (GroupID, ShortRemID, SortOrder) VALUES (?, ?, ?)");
    detail::Insert body(db,
                        "INSERT INTO Parts (ID, Mid, Kind, Rem1, ShortRemID, SortOrder, MatchC1, "
                        "CLength, Teeth, Following, ax, dmc, EngWidth, roundins, CMainArc) "
                        "VALUES (?, ?, 'body', ?, ?, ?, ?, ?, ?, 1, ?, ?, 0.7, NULL, 45)");
    detail::Insert insert(db,
                          "INSERT INTO Parts (ID, Mid, Kind, Rem1, Sort, SortOrder, MatchM1, "
                          "MaxHM, SelHM, axjust, yjust) VALUES (?, ?, 'insert', ?, ?, ?, ?, 5, "
                          "3, 0, ?)");
    for (int f = 0; f < shape.families; ++f) {
        const long long familyId = familyBase + f;
        const std::string code = "L" + std::to_string(300 + f) + ".42";
        family.i(familyId)
            .t(code)
            .d(8 + f % 10)
            .d(1.0)
            .d(0.05)
            .d(0.08)
            .d(0.11)
            .d(0.14)
            .d(0.18)
            .run();
        listed.i(out.operationId).i(familyId).i(f).run();
        const long long match = matchBase + f;
        for (int b = 0; b < shape.bodiesPerFamily; ++b) {
            const int dmc = 20 + 10 * b;
            body.i(id++)
                .i(mid++)
                .t(code + "-" + std::to_string(dmc) + "Q")
                .i(familyId)
                .i(b)
                .i(match)
                .d(6.0)
                .i(2 + dmc / 25)
                .d(4.0)
                .d(dmc)
                .run();
            ++out.parts;
        }
        for (int n = 0; n < shape.insertsPerPocket; ++n) {
            const std::string rem1 = "LX" + std::to_string(match) + "-" + std::to_string(n);
            for (int g = 0; g < shape.grades; ++g) {
                insert.i(id++)
                    .i(mid++)
                    .t(rem1)
                    .t("LG" + std::to_string(1000 + g))
                    .i(n * 100 + g)
                    .i(match)
                    .d(g % 3 - 1.0)
                    .run();
                ++out.parts;
            }
        }
    }
    copy.finish();
    return out;
}

}  // namespace marlevo::bench

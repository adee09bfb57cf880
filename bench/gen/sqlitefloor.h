// The floor of a page chain: the statements that the chain sends to SQLite (a query the chain
// runs again inside its read transaction is answered from the rows it already has), with the
// same parameters, straight through SQLite's C API (each prepared once, every row stepped and every
// column read, no widget). The chain's time divided by the floor's says what the program adds on
// top of the database.
#pragma once

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QString>
#include <cstdio>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "storedqueries.h"

namespace marlevo::bench {

// One row of a stepped query: the columns by name, as text (what the chain goes on with).
using FloorRow = std::map<std::string, std::string>;

class FloorDatabase {
public:
    explicit FloorDatabase(const QString& path) {
        if (sqlite3_open_v2(path.toUtf8().constData(), &db_, SQLITE_OPEN_READONLY, nullptr) !=
            SQLITE_OK) {
            sqlite3_close(db_);
            throw std::runtime_error("cannot open " + path.toStdString());
        }
    }
    ~FloorDatabase() {
        statements_.clear();
        sqlite3_close(db_);
    }
    FloorDatabase(const FloorDatabase&) = delete;
    FloorDatabase& operator=(const FloorDatabase&) = delete;

    // Runs the stored query `name` with text parameters and returns its rows (all stepped).
    // Numbers travel as text too: SQLite compares them by the columns' affinity, as the program's
    // bound values are compared.
    std::vector<FloorRow> run(const char* name,
                              const std::vector<std::pair<const char*, std::string>>& params) {
        sqlite3_stmt* st = prepared(name);
        for (const auto& [param, value] : params) {
            const int index = sqlite3_bind_parameter_index(st, (std::string(":") + param).c_str());
            if (index == 0)
                throw std::runtime_error(std::string("no parameter ") + param + " in " + name);
            sqlite3_bind_text(st, index, value.c_str(), int(value.size()), SQLITE_TRANSIENT);
        }
        std::vector<FloorRow> rows;
        const int columns = sqlite3_column_count(st);
        int rc = 0;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            FloorRow row;
            for (int c = 0; c < columns; ++c) {
                const unsigned char* text = sqlite3_column_text(st, c);
                row[sqlite3_column_name(st, c)] = text ? reinterpret_cast<const char*>(text) : "";
            }
            rows.push_back(std::move(row));
        }
        if (rc != SQLITE_DONE)
            throw std::runtime_error(sqlite3_errmsg(db_));
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
        return rows;
    }

private:
    struct Finalize {
        void operator()(sqlite3_stmt* st) const { sqlite3_finalize(st); }
    };

    sqlite3_stmt* prepared(const char* name) {
        auto it = statements_.find(name);
        if (it != statements_.end())
            return it->second.get();
        const data::StoredQueryDef* def = data::findStoredQuery(QString::fromLatin1(name));
        if (!def)
            throw std::runtime_error(std::string("no stored query ") + name);
        sqlite3_stmt* st = nullptr;
        const QByteArray sql = def->sql.toUtf8();
        if (sqlite3_prepare_v3(db_, sql.constData(), int(sql.size()), SQLITE_PREPARE_PERSISTENT,
                               &st, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db_));
        statements_.emplace(name, std::unique_ptr<sqlite3_stmt, Finalize>(st));
        return st;
    }

    sqlite3* db_ = nullptr;
    std::map<std::string, std::unique_ptr<sqlite3_stmt, Finalize>> statements_;
};

inline std::string midText(const std::string& mid) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%08lld", std::stoll(mid));
    return buf;
}

inline const FloorRow& first(const std::vector<FloorRow>& rows, const char* what) {
    if (rows.empty())
        throw std::runtime_error(std::string("the floor found no ") + what);
    return rows.front();
}

// The queries of one chain run, counting the rows they step.
struct FloorRun {
    explicit FloorRun(FloorDatabase& database) : db(database) {}
    std::vector<FloorRow> operator()(
        const char* name, const std::vector<std::pair<const char*, std::string>>& params) {
        auto result = db.run(name, params);
        rows += result.size();
        return result;
    }
    // The first family the operation lists: where both chains start.
    std::string firstFamily(long operationId) {
        return first((*this)("qryCutter", {{"GroupID", std::to_string(operationId)}}), "family")
            .at("ShortRemID");
    }
    FloorDatabase& db;
    size_t rows = 0;
};

// The milling chain from MiUpdateLstCutter to the filled result grid: its queries in order.
inline size_t millingFloor(FloorDatabase& db, long operationId, const std::string& group) {
    FloorRun run(db);
    const std::string family = run.firstFamily(operationId);
    run("qrySelectGuide", {{"ShortRemID", family}});
    const std::string body =
        midText(first(run("qryDiameter", {{"ShortRemID", family}}), "body").at("Mid"));
    const std::string match = first(run("qrySelectParts", {{"Mid", body}}), "body").at("MatchC1");
    const std::string insert = first(run("qryInsert", {{"MatchM1", match}}), "insert").at("Rem1");
    const auto grades = run("qrySort", {{"MatchM1", match}, {"Rem1", insert}});
    for (const FloorRow& g : grades) run("qrySelectSort", {{"Sort1", g.at("Sort")}});
    const FloorRow& grade = first(grades, "grade");
    run("qrySelectParts", {{"Mid", midText(grade.at("Mid"))}});
    run("qrySelectMatGroup", {{"matgroupid", group}});
    run("qryShortRem1", {{"ShortRemID", family}});
    return run.rows;
}

// The turning chain from TuUpdateLstHolder to the filled result grid: its queries in order.
inline size_t turningFloor(FloorDatabase& db, long operationId, const std::string& group) {
    FloorRun run(db);
    const std::string family = run.firstFamily(operationId);
    const auto dimensions = run("qryDimension", {{"ShortRemID", family}});
    std::string easyMatch = "0";
    for (const FloorRow& d : dimensions) {
        if (easyMatch == "0")
            easyMatch = d.at("MatchC1");
    }
    const std::string dimension = midText(first(dimensions, "dimension").at("Mid"));
    const std::string match =
        first(run("qrySelectParts", {{"Mid", dimension}}), "dimension").at("MatchC1");
    const std::string insert =
        first(run("qryInsert_tu", {{"MatchM1", match}}), "insert").at("Rem1");
    const auto grades = run("qrySort", {{"Rem1", insert}, {"MatchM1", match}});
    for (const FloorRow& g : grades) run("qrySelectSortTurning", {{"Sort1", g.at("Sort")}});
    const FloorRow& grade = first(grades, "grade");
    const FloorRow part =
        first(run("qrySelectPartsTurning", {{"Mid", midText(grade.at("Mid"))}}), "grade part");
    run("qrySelectPartsTurning", {{"Mid", dimension}});
    run("qrySelectMatGroup", {{"matgroupid", group}});
    run("qrySelectFeed", {{"Start", part.at("Start")}, {"Stop", part.at("Stop")}});
    run("qryInsertEasyInit_tu", {{"MatchM1", easyMatch}});
    return run.rows;
}

// The drilling chain from DrUpdateLstDrill to the filled result row and the centre grades: its
// queries in order, each taking its keys from the rows before it.
inline size_t drillingFloor(FloorDatabase& db, long operationId, const std::string& group) {
    size_t rows = 0;
    const auto run = [&](const char* name,
                         const std::vector<std::pair<const char*, std::string>>& params) {
        auto result = db.run(name, params);
        rows += result.size();
        return result;
    };
    const std::string drill =
        first(run("qryDrill", {{"GroupID", std::to_string(operationId)}}), "drill").at("ID");
    const FloorRow part = first(run("qrySelectPartsDrilling", {{"ID", drill}}), "drill");
    const std::string match = part.at("MatchC1");
    const std::string centre = part.at("MatchC2");
    const std::string insert = first(run("qryInsert", {{"MatchM1", match}}), "insert").at("Rem1");
    const std::string centreInsert =
        first(run("qryInsert", {{"MatchM1", centre}}), "centre insert").at("Rem1");
    run("qrySelectPartsID1", {{"ID", drill}});
    const std::string grade =
        first(run("qrySort", {{"Rem1", insert}, {"MatchM1", match}}), "grade").at("Sort");
    // The calculation's reads (the drill's row it has already); the drill type follows the
    // designation (series 60 in both catalogues' insert drills).
    run("qrySelectSortDrilling", {{"Sort1", grade}});
    run("qrySelectMatGroup", {{"matgroupid", group}});
    const std::string type = "DW" + part.at("Rem1").substr(2, 2);
    first(run("qryDrillTech_feed", {{"TYP", type},
                                    {"DIAM", part.at("dmc")},
                                    {"BREAKER", insert.substr(insert.size() - 2)},
                                    {"MatGrp", group}}),
          "feed");
    first(run("qryDrillTech_vc", {{"TYP", type}, {"Sort", grade}, {"MatGrp", group}}), "speed");
    // The centre grades (the drill's row read before).
    run("qrySort", {{"Rem1", centreInsert}, {"MatchM1", centre}});
    return rows;
}

// Runs a chain's floor as a benchmark on a catalogue, counting the rows one run steps; a floor
// that finds no row to go on with marks the run as failed.
template <typename Floor>
void runFloor(benchmark::State& state, const QString& dbPath, Floor floor, long operationId) {
    FloorDatabase db(dbPath);
    size_t rows = 0;
    try {
        rows = floor(db, operationId, "1");
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(floor(db, operationId, "1"));
    state.counters["rows"] = double(rows);
}

}  // namespace marlevo::bench

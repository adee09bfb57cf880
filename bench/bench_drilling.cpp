// The drilling page: the chain from the drill list to the filled result row, the page's
// calculation and the calculation function alone, on the demo catalogue and on a generated
// catalogue of about 100,000 drilling parts; and the floor under the chain: the same stored
// queries with the same parameters through the SQLite C interface, prepared once, every row
// stepped.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <charconv>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include "benchsupport.h"
#include "database.h"
#include "datacontrol.h"
#include "dr_calc.h"
#include "dr_pageDrilling.h"
#include "drilling.h"
#include "gen/dr_largecatalogue.h"
#include "globals.h"
#include "grid.h"
#include "listselect.h"
#include "storedqueries.h"
#include "texts.h"

namespace {

using namespace marlevo;

constexpr long kDemoOperation = 511;

// One catalogue opened as the program opens it, with the drilling page attached.
class Page {
public:
    explicit Page(const QString& dbPath) {
        gsDBPath = dbPath;
        gsLanguage = QStringLiteral("83");
        gsCrLf = QStringLiteral("\r\n");
        gdbData = db::Database::open(dbPath);
        OpenTextTable();
        view_ = std::make_unique<dr_pageDrilling>();
        Ui::dr_pageDrilling& p = *view_->ui;
        for (int g = 1; g <= 20; ++g) addListEntry(p.lstMatGroup, QString::number(g));
        p.lstMatGroup->setCurrentIndex(0);
        p.dr_gridOutput->setCols(7);
        p.dr_dataOper->setDatabaseName(dbPath);
        p.dr_dataOper->refresh();
        DrAttachPage(view_.get());
    }
    ~Page() {
        DrAttachPage(nullptr);
        view_.reset();
        grsResource = db::Recordset();
        gdbData.reset();
    }
    Page(const Page&) = delete;
    Page& operator=(const Page&) = delete;

    const Ui::dr_pageDrilling& ui() const { return *view_->ui; }

private:
    std::unique_ptr<dr_pageDrilling> view_;
};

const bench::LargeDrillingCatalogue& large() {
    static QTemporaryDir dir;
    static const bench::LargeDrillingCatalogue catalogue =
        bench::makeLargeDrillingCatalogue(QStringLiteral(MARLEVO_CATALOGUE_DIR), dir.path());
    return catalogue;
}

bool chainFilledTheRow(benchmark::State& state, const Page& page) {
    if (bench::countingUi()->messages > 0) {
        state.SkipWithError(("message shown: " + bench::countingUi()->last).toUtf8().constData());
        return false;
    }
    if (page.ui().dr_gridOutput->rows() < 2 || page.ui().dr_lstCSort->count() == 0) {
        state.SkipWithError("the chain left the result row or the centre grades empty");
        return false;
    }
    return true;
}

void runChain(benchmark::State& state, const QString& dbPath, long operationId) {
    Page page(dbPath);
    bench::countingUi()->messages = 0;
    glOperationID = operationId;
    DrUpdateOperation(operationId);
    DrUpdateLstDrill(operationId);
    if (!chainFilledTheRow(state, page))
        return;
    for (auto _ : state) DrUpdateLstDrill(operationId);
    state.counters["drills"] = page.ui().dr_lstDrill->count();
    state.counters["inserts"] = page.ui().dr_lstPeripheral->count();
    state.counters["grades"] = page.ui().dr_lstPSort->count();
    chainFilledTheRow(state, page);
}

void runCalculate(benchmark::State& state, const QString& dbPath, long operationId) {
    Page page(dbPath);
    bench::countingUi()->messages = 0;
    glOperationID = operationId;
    DrUpdateLstDrill(operationId);
    if (!chainFilledTheRow(state, page))
        return;
    for (auto _ : state) DrCalculate();
    chainFilledTheRow(state, page);
}

// ----- The floor: the chain's queries through the C interface -----

class Statement {
public:
    Statement(sqlite3* db, const char16_t* query) {
        const data::StoredQueryDef* def = data::findStoredQuery(query);
        if (!def)
            throw std::runtime_error("no stored query");
        const QByteArray sql = def->sql.toUtf8();
        if (sqlite3_prepare_v3(db, sql.constData(), -1, SQLITE_PREPARE_PERSISTENT, &st_, nullptr) !=
            SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db));
    }
    ~Statement() { sqlite3_finalize(st_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& bind(const char* name, long long v) {
        sqlite3_bind_int64(st_, index(name), v);
        return *this;
    }
    Statement& bind(const char* name, double v) {
        sqlite3_bind_double(st_, index(name), v);
        return *this;
    }
    Statement& bind(const char* name, const std::string& v) {
        sqlite3_bind_text(st_, index(name), v.c_str(), int(v.size()), SQLITE_TRANSIENT);
        return *this;
    }
    // Steps every row; keeps the named columns of the first row as text.
    std::map<std::string, std::string> run(std::initializer_list<const char*> keep = {}) {
        std::map<std::string, std::string> first;
        bool atFirst = true;
        while (sqlite3_step(st_) == SQLITE_ROW) {
            const int n = sqlite3_column_count(st_);
            for (int c = 0; c < n; ++c) {
                const unsigned char* text = sqlite3_column_text(st_, c);
                if (!atFirst)
                    continue;
                for (const char* k : keep) {
                    if (sqlite3_stricmp(k, sqlite3_column_name(st_, c)) == 0 && text)
                        first[k] = reinterpret_cast<const char*>(text);
                }
            }
            atFirst = false;
        }
        sqlite3_reset(st_);
        sqlite3_clear_bindings(st_);
        return first;
    }

private:
    int index(const char* name) {
        const int i = sqlite3_bind_parameter_index(st_, (std::string(":") + name).c_str());
        if (i == 0)
            throw std::runtime_error(std::string("no parameter ") + name);
        return i;
    }
    sqlite3_stmt* st_ = nullptr;
};

struct Floor {
    explicit Floor(const QString& path) {
        if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) !=
            SQLITE_OK)
            throw std::runtime_error("cannot open the catalogue");
    }
    ~Floor() {
        statements.clear();
        sqlite3_close(db);
    }
    Statement& q(const char16_t* name) {
        auto& s = statements[name];
        if (!s)
            s = std::make_unique<Statement>(db, name);
        return *s;
    }

    // One run of the chain's reads, each taking its keys from the rows before it.
    bool run(long operationId) {
        const auto drill = q(u"qryDrill").bind("GroupID", (long long)operationId).run({"ID"});
        const long long id = std::stoll(drill.at("ID"));
        auto part = q(u"qrySelectPartsDrilling")
                        .bind("ID", id)
                        .run({"MatchC1", "MatchC2", "dmc", "Sort", "Rem1", "GroupID", "Masknr"});
        const std::string match = part.at("MatchC1");
        const std::string centre = part.at("MatchC2");
        const std::string insert = q(u"qryInsert").bind("MatchM1", match).run({"Rem1"}).at("Rem1");
        const std::string centreInsert =
            q(u"qryInsert").bind("MatchM1", centre).run({"Rem1"}).at("Rem1");
        q(u"qrySelectPartsID1").bind("ID", id).run();
        const std::string grade =
            q(u"qrySort").bind("Rem1", insert).bind("MatchM1", match).run({"Sort"}).at("Sort");
        // The calculation's reads.
        part = q(u"qrySelectPartsDrilling")
                   .bind("ID", id)
                   .run({"dmc", "Sort", "Rem1", "GroupID", "Masknr"});
        q(u"qrySelectSortDrilling").bind("Sort1", grade).run();
        q(u"qrySelectMatGroup").bind("matgroupid", std::string("1")).run();
        const QString rem1 = QString::fromStdString(part.at("Rem1"));
        const QString type = drilling::drDrillType(
            drilling::drTechSeries(drilling::drSeriesCode(rem1, std::stol(part.at("GroupID"))),
                                   QString::fromStdString(part.at("Sort"))));
        const float d = std::stof(part.at("dmc"));
        char buf[32];
        double diam = d;
        std::from_chars(buf, std::to_chars(buf, buf + sizeof buf, d).ptr, diam);
        const auto feed = q(u"qryDrillTech_feed")
                              .bind("TYP", type.toStdString())
                              .bind("DIAM", diam)
                              .bind("BREAKER", insert.substr(insert.size() - 2))
                              .bind("MatGrp", std::string("1"))
                              .run({"Feed"});
        const auto vc = q(u"qryDrillTech_vc")
                            .bind("TYP", type.toStdString())
                            .bind("Sort", grade)
                            .bind("MatGrp", std::string("1"))
                            .run({"Vc"});
        // The centre grades.
        q(u"qrySelectPartsID1").bind("ID", id).run();
        q(u"qrySort").bind("Rem1", centreInsert).bind("MatchM1", centre).run();
        return feed.count("Feed") && vc.count("Vc");
    }

    sqlite3* db = nullptr;
    std::map<std::u16string, std::unique_ptr<Statement>> statements;
};

void runFloor(benchmark::State& state, const QString& dbPath, long operationId) {
    Floor floor(dbPath);
    if (!floor.run(operationId)) {
        state.SkipWithError("the floor found no technology rows");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(floor.run(operationId));
}

void BM_DrillingChainDemo(benchmark::State& state) {
    runChain(state, bench::demoCatalogueCopy(), kDemoOperation);
}

void BM_DrillingChainLarge(benchmark::State& state) {
    state.counters["parts"] = double(large().parts);
    runChain(state, large().path, large().operationId);
}

void BM_DrillingFloorDemo(benchmark::State& state) {
    runFloor(state, bench::demoCatalogueCopy(), kDemoOperation);
}

void BM_DrillingFloorLarge(benchmark::State& state) {
    runFloor(state, large().path, large().operationId);
}

void BM_DrCalculateDemo(benchmark::State& state) {
    runCalculate(state, bench::demoCatalogueCopy(), kDemoOperation);
}

void BM_DrCalculateLarge(benchmark::State& state) {
    runCalculate(state, large().path, large().operationId);
}

// The calculation function alone, without the page and the database.
void BM_DrCalculationOnly(benchmark::State& state) {
    drilling::DrCalcInput in;
    in.hasDrills = true;
    in.insertMode = true;
    in.breaker = QStringLiteral("Q1");
    in.insertGrade = QStringLiteral("GV61");
    in.relFeed = in.relSpeed = CalcValue::of(0);
    in.dmc = CalcValue::of(20);
    in.cLength = CalcValue::of(60);
    in.sort = QStringLiteral("GV31");
    in.rem1 = QStringLiteral("DX60-200");
    in.groupId = 511;
    in.rake = CalcValue::of(6);
    in.masknr = CalcValue::of(5);
    in.gradeFactor = in.matfakt = in.materialFactor = CalcValue::of(1);
    in.kc11 = CalcValue::of(1350);
    in.z = CalcValue::of(0.21);
    in.feed = CalcValue::of(0.12);
    in.vc = CalcValue::of(180);
    for (auto _ : state) benchmark::DoNotOptimize(drilling::drCalculate(in));
}

BENCHMARK(BM_DrillingChainDemo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrillingChainLarge)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrillingFloorDemo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrillingFloorLarge)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrCalculateDemo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrCalculateLarge)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrCalculationOnly)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return marlevo::bench::benchMain(argc, argv);
}

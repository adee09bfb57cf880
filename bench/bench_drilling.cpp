// The drilling page: the chain from the drill list to the filled result row, the page's
// calculation and the calculation function alone, on the demo catalogue and on a generated
// catalogue of about 100,000 drilling parts; and the floor under the chain: the same stored
// queries with the same parameters through the SQLite C interface, prepared once, every row
// stepped.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>
#include <stdexcept>
#include <string>

#include "database.h"
#include "datacontrol.h"
#include "dr_calc.h"
#include "dr_pageDrilling.h"
#include "drilling.h"
#include "gen/benchsupport.h"
#include "gen/dr_largecatalogue.h"
#include "gen/sqlitefloor.h"
#include "globals.h"
#include "grid.h"
#include "listselect.h"
#include "texts.h"
#include "userhandler.h"

namespace {

using namespace marlevo;

constexpr long kDemoOperation = 511;

// One catalogue opened as the program opens it, with the drilling page attached.
class Page {
public:
    explicit Page(const QString& dbPath) : catalogue_(dbPath) {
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
    }
    Page(const Page&) = delete;
    Page& operator=(const Page&) = delete;

    const Ui::dr_pageDrilling& ui() const { return *view_->ui; }

private:
    bench::OpenCatalogue catalogue_;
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
    // As a person's action runs it: through the handler runner, with its read transaction.
    for (auto _ : state) runUserHandler([operationId] { DrUpdateLstDrill(operationId); });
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

void BM_DrillingChainDemo(benchmark::State& state) {
    runChain(state, bench::demoCopy(), kDemoOperation);
}

void BM_DrillingChainLarge(benchmark::State& state) {
    state.counters["parts"] = double(large().parts);
    runChain(state, large().path, large().operationId);
}

void BM_DrillingFloorDemo(benchmark::State& state) {
    bench::runFloor(state, bench::demoCopy(), bench::drillingFloor, kDemoOperation);
}

void BM_DrillingFloorLarge(benchmark::State& state) {
    bench::runFloor(state, large().path, bench::drillingFloor, large().operationId);
}

void BM_DrCalculateDemo(benchmark::State& state) {
    runCalculate(state, bench::demoCopy(), kDemoOperation);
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

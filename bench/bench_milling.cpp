// The milling page: the whole chain from the cutter list to the filled result grid, and the
// calculation alone, on the demo catalogue and on a generated catalogue of about 100,000 parts.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>
#include <stdexcept>

#include "database.h"
#include "datacontrol.h"
#include "gen/benchsupport.h"
#include "gen/mi_largecatalogue.h"
#include "gen/sqlitefloor.h"
#include "globals.h"
#include "grid.h"
#include "listselect.h"
#include "mi_calc.h"
#include "mi_pageMilling.h"
#include "milling.h"
#include "texts.h"
#include "ui.h"
#include "userhandler.h"

namespace {

using namespace marlevo;
using bench::demoCopy;

constexpr long kDemoOperation = 345;

// One catalogue opened as the program opens it, with the milling page attached.
class Page {
public:
    explicit Page(const QString& dbPath) : catalogue_(dbPath) {
        view_ = std::make_unique<mi_pageMilling>();
        Ui::mi_pageMilling& p = *view_->ui;
        addListEntry(p.lstPosition, GetText(25).toString(), 0);
        addListEntry(p.lstPosition, GetText(26).toString(), 1);
        p.lstPosition->setCurrentIndex(0);
        for (int g = 1; g <= 20; ++g) addListEntry(p.lstMatGroup, QString::number(g));
        p.lstMatGroup->setCurrentIndex(0);
        p.dataOper->setDatabaseName(dbPath);
        p.dataOper->refresh();
        MiAttachPage(view_.get());
    }
    ~Page() {
        MiAttachPage(nullptr);
        view_.reset();
    }
    Page(const Page&) = delete;
    Page& operator=(const Page&) = delete;

    const Ui::mi_pageMilling& ui() const { return *view_->ui; }

private:
    bench::OpenCatalogue catalogue_;
    std::unique_ptr<mi_pageMilling> view_;
};

const bench::LargeMillingCatalogue& large() {
    static QTemporaryDir dir;
    static const bench::LargeMillingCatalogue catalogue =
        bench::makeLargeMillingCatalogue(QStringLiteral(MARLEVO_CATALOGUE_DIR), dir.path());
    return catalogue;
}

bool chainFilledTheGrid(benchmark::State& state, const Page& page) {
    return bench::chainFilledTheGrid(state, page.ui().gridOutput);
}

void runChain(benchmark::State& state, const QString& dbPath, long operationId) {
    Page page(dbPath);
    bench::countingUi()->messages = 0;
    glOperationID = operationId;
    MiUpdateOperation(operationId);
    MiUpdateLstCutter(operationId);
    if (!chainFilledTheGrid(state, page))
        return;
    // As a person's action runs it: through the handler runner, with its read transaction.
    for (auto _ : state) runUserHandler([operationId] { MiUpdateLstCutter(operationId); });
    state.counters["families"] = page.ui().lstCutter->count();
    state.counters["grades"] = page.ui().lstSort->rows();
    chainFilledTheGrid(state, page);
}

void runCalculate(benchmark::State& state, const QString& dbPath, long operationId) {
    Page page(dbPath);
    bench::countingUi()->messages = 0;
    glOperationID = operationId;
    MiUpdateLstCutter(operationId);
    if (!chainFilledTheGrid(state, page))
        return;
    for (auto _ : state) MiCalculate();
    chainFilledTheGrid(state, page);
}

void BM_MillingChainDemo(benchmark::State& state) {
    runChain(state, demoCopy(), kDemoOperation);
}

void BM_MillingChainLarge(benchmark::State& state) {
    state.counters["parts"] = double(large().parts);
    runChain(state, large().path, large().operationId);
}

void BM_MiCalculateDemo(benchmark::State& state) {
    runCalculate(state, demoCopy(), kDemoOperation);
}

void BM_MiCalculateLarge(benchmark::State& state) {
    runCalculate(state, large().path, large().operationId);
}

// The chain's stored queries alone, as SQLite runs them.
void BM_MillingFloorDemo(benchmark::State& state) {
    bench::runFloor(state, demoCopy(), bench::millingFloor, kDemoOperation);
}

void BM_MillingFloorLarge(benchmark::State& state) {
    bench::runFloor(state, large().path, bench::millingFloor, large().operationId);
}

// The calculation function alone, without the page and the database.
void BM_MiCalculationOnly(benchmark::State& state) {
    milling::MiCalcInput in;
    in.hasCutters = true;
    in.family = QStringLiteral("K212.08");
    in.relFeed = in.relSpeed = CalcValue::of(0);
    in.ae = CalcValue::of(37.5);
    in.ap = CalcValue::of(3);
    in.diameterText = CalcValue::of(50);
    in.teeth = CalcValue::of(4);
    in.kappa0 = CalcValue::of(45);
    in.position = CalcValue::of(0);
    in.r = 6;
    in.group = QStringLiteral("1");
    in.maxHm = CalcValue::of(6);
    in.selHm = CalcValue::of(3);
    in.yjust = CalcValue::of(0);
    in.gradeFound = true;
    in.hmFactor = CalcValue::of(1);
    in.v0 = CalcValue::of(215);
    in.kc11 = CalcValue::of(1350);
    in.y0 = CalcValue::of(10);
    in.toolFact = CalcValue::of(1);
    for (double hm : {0.06, 0.08, 0.1, 0.12, 0.15, 0.18}) in.hm.push_back(CalcValue::of(hm));
    for (auto _ : state) benchmark::DoNotOptimize(milling::miCalculate(in));
}

BENCHMARK(BM_MillingChainDemo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MillingFloorDemo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MillingChainLarge)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MillingFloorLarge)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MiCalculateDemo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MiCalculateLarge)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MiCalculationOnly)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return marlevo::bench::benchMain(argc, argv);
}

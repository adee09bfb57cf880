// The turning page: the whole chain from the holder list to the filled result grid, the
// calculation on the page and alone, on the demo catalogue and on a generated catalogue of about
// 100,000 turning parts, and the chain's floor: its stored queries straight through SQLite.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTemporaryDir>
#include <memory>

#include "database.h"
#include "datacontrol.h"
#include "gen/benchsupport.h"
#include "gen/sqlitefloor.h"
#include "gen/tu_largecatalogue.h"
#include "globals.h"
#include "grid.h"
#include "listselect.h"
#include "texts.h"
#include "tu_calc.h"
#include "tu_frmEasy.h"
#include "tu_frmSurface.h"
#include "tu_pageTurning.h"
#include "turning.h"
#include "userhandler.h"

namespace {

using namespace marlevo;
using bench::countingUi;

constexpr long kDemoOperation = 411;

// One catalogue opened as the program opens it, with the turning page attached.
class Page {
public:
    explicit Page(const QString& dbPath) : catalogue_(dbPath) {
        view_ = std::make_unique<tu_pageTurning>();
        Ui::tu_pageTurning& p = *view_->ui;
        for (int g = 1; g <= 20; ++g) addListEntry(p.lstMatGroup, QString::number(g));
        p.lstMatGroup->setCurrentIndex(0);
        p.tu_txtDiameter->setText(QStringLiteral("80.0"));
        p.tu_dataOper->setDatabaseName(dbPath);
        p.tu_dataOper->refresh();
        TuAttachPage(view_.get());
    }
    ~Page() {
        TuAttachPage(nullptr);
        view_.reset();
    }
    Page(const Page&) = delete;
    Page& operator=(const Page&) = delete;

    const Ui::tu_pageTurning& ui() const { return *view_->ui; }

private:
    bench::OpenCatalogue catalogue_;
    std::unique_ptr<tu_pageTurning> view_;
};

const bench::LargeTurningCatalogue& large() {
    static QTemporaryDir dir;
    static const bench::LargeTurningCatalogue catalogue =
        bench::makeLargeTurningCatalogue(QStringLiteral(MARLEVO_CATALOGUE_DIR), dir.path());
    return catalogue;
}

bool chainFilledTheGrid(benchmark::State& state, const Page& page) {
    return bench::chainFilledTheGrid(state, page.ui().tu_gridOutput);
}

void runChain(benchmark::State& state, const QString& dbPath, long operationId) {
    Page page(dbPath);
    countingUi()->messages = 0;
    glOperationID = operationId;
    TuUpdateOperation(operationId);
    TuUpdateLstHolder(operationId);
    if (!chainFilledTheGrid(state, page))
        return;
    // As a person's action runs it: through the handler runner, with its read transaction.
    for (auto _ : state) runUserHandler([operationId] { TuUpdateLstHolder(operationId); });
    state.counters["families"] = page.ui().tu_lstHolder->count();
    state.counters["dimensions"] = page.ui().tu_lstDimension->count();
    state.counters["grades"] = page.ui().tu_lstSort->rows();
    chainFilledTheGrid(state, page);
}

void runCalculate(benchmark::State& state, const QString& dbPath, long operationId) {
    Page page(dbPath);
    countingUi()->messages = 0;
    glOperationID = operationId;
    TuUpdateLstHolder(operationId);
    if (!chainFilledTheGrid(state, page))
        return;
    for (auto _ : state) TuCalculate();
    chainFilledTheGrid(state, page);
}

void BM_TurningChainDemo(benchmark::State& state) {
    runChain(state, bench::demoCopy(), kDemoOperation);
}

void BM_TurningChainLarge(benchmark::State& state) {
    state.counters["parts"] = double(large().parts);
    runChain(state, large().path, large().operationId);
}

void BM_TuCalculateDemo(benchmark::State& state) {
    runCalculate(state, bench::demoCopy(), kDemoOperation);
}

void BM_TuCalculateLarge(benchmark::State& state) {
    runCalculate(state, large().path, large().operationId);
}

// The chain's stored queries alone, as SQLite runs them.
void BM_TurningFloorDemo(benchmark::State& state) {
    bench::runFloor(state, bench::demoCopy(), bench::turningFloor, kDemoOperation);
}

void BM_TurningFloorLarge(benchmark::State& state) {
    bench::runFloor(state, large().path, bench::turningFloor, large().operationId);
}

// The calculation function alone, without the page and the database.
void BM_TuCalculationOnly(benchmark::State& state) {
    turning::TuCalcInput in;
    in.hasHolders = true;
    in.gradeName = QStringLiteral("GV61");
    in.group = QStringLiteral("1");
    in.relFeed = in.relSpeed = CalcValue::of(0);
    in.ap = CalcValue::of(2.5);
    in.maxAp = 2.5f;
    in.diameter = CalcValue::of(80);
    in.kappa = CalcValue::of(95);
    in.start = CalcValue::of(1);
    in.stop = CalcValue::of(8);
    in.y = CalcValue::of(6);
    in.yjust = CalcValue::of(0);
    in.gradeFound = true;
    in.hFactor = CalcValue::of(1);
    in.v0t = CalcValue::of(462);
    in.kc11 = CalcValue::of(1350);
    in.mc = CalcValue::of(0.21);
    for (double f : {0.05, 0.08, 0.1, 0.12, 0.15, 0.18, 0.2, 0.25})
        in.feeds.push_back(CalcValue::of(f));
    for (auto _ : state) benchmark::DoNotOptimize(turning::tuCalculate(in));
}

// From the page's button to the dialog shown: the dialog loads, shows and paints; closing it is
// not counted.
template <typename Dialog>
void runDialog(benchmark::State& state) {
    Page page(bench::demoCopy());
    countingUi()->messages = 0;
    glOperationID = kDemoOperation;
    TuUpdateLstHolder(kDemoOperation);
    if (!chainFilledTheGrid(state, page))
        return;
    for (auto _ : state) {
        Dialog dialog;
        dialog.show();
        QApplication::processEvents();
        state.PauseTiming();
        dialog.hide();
        state.ResumeTiming();
    }
    if (countingUi()->messages > 0)
        state.SkipWithError(("message shown: " + countingUi()->last).toUtf8().constData());
}

void BM_TuEasyChoiceShownDemo(benchmark::State& state) {
    runDialog<tu_frmEasy>(state);
}

void BM_TuSurfaceShownDemo(benchmark::State& state) {
    runDialog<tu_frmSurface>(state);
}

BENCHMARK(BM_TurningChainDemo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TurningFloorDemo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TurningChainLarge)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TurningFloorLarge)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TuCalculateDemo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TuCalculateLarge)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TuCalculationOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TuEasyChoiceShownDemo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TuSurfaceShownDemo)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return marlevo::bench::benchMain(argc, argv);
}

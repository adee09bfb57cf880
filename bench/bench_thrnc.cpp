// The thread page's NC program: building the text of a 27-pass plan, and printing it.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cmath>

#include "numbers.h"
#include "thr_listing.h"

namespace {

using namespace marlevo;
using namespace marlevo::threading;

QString benchText(qint32 id) {
    return QStringLiteral("Text %1").arg(id);
}

// An internal flank-infeed plan of 27 passes, depths on the 0.01 steps a plan gives.
ThrListingInput longPlan() {
    ThrListingInput in;
    in.warning = QStringLiteral("ISO metric");
    in.dimension = QStringLiteral("22");
    in.insert = QStringLiteral("TI22-30N");
    in.profileDepth = CalcValue::of(1.92);
    in.side = QStringLiteral("N");
    in.feedDir = QStringLiteral("A");
    in.hand = QStringLiteral("L");
    in.grade = QStringLiteral("GV61");
    in.matGroup = 3;
    in.ff = 1;
    in.lowPos = true;
    in.pitch = 3.0f;
    in.diameter = 64;
    in.length = -40;
    in.vc = in.cuttingSpeed = 127.5;
    double before = 0;
    for (int i = 1; i <= 27; ++i) {
        ThrPassRow p;
        p.x = roundToDecimals(1.92 * std::sqrt(i / 27.0), 2);
        p.h = p.x - before;
        p.z = i == 1 ? 0 : roundToDecimals(p.x * 0.51, 2);
        before = p.x;
        in.passes.push_back(p);
    }
    return in;
}

void BM_NcText27Passes(benchmark::State& state) {
    const ThrListingInput in = longPlan();
    for (auto _ : state) {
        ThrLines out = ncProgramLines(in, benchText);
        benchmark::DoNotOptimize(out);
        if (out.lines.size() != 24 + 4 * 27 + 1)
            state.SkipWithError("unexpected line count");
    }
}

}  // namespace

BENCHMARK(BM_NcText27Passes)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

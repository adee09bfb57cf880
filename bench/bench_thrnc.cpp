// The thread page's NC program: building the text of a 27-pass plan, and printing it.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>
#include <cmath>
#include <memory>

#include "globals.h"
#include "numbers.h"
#include "pdfprinter.h"
#include "reportoutput.h"
#include "thr_listing.h"
#include "ui.h"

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

// Any message (a failed print) is a failure of the benchmark, never a dialog on screen.
class CountingUi final : public UserInterface {
public:
    void message(const QString&, MsgIcon, const QString&) override { ++messages; }
    Answer question(const QString&, const QString&) override { return Answer::No; }
    QString openFile(const FilePrompt&) override { return {}; }
    void endProgram(int) override {}
    int messages = 0;
};

CountingUi* gUi = nullptr;

// The same text printed into an A4 PDF through the report output, as the printer gets it.
void BM_NcPrint27PassesToPdf(benchmark::State& state) {
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("nc.pdf"));
    setReportPrinterFactory(pdfReportPrinter(pdf));
    gsReportTarget = QStringLiteral("Printer");
    const ThrListingInput in = longPlan();
    for (auto _ : state) {
        const ThrLines out = ncProgramLines(in, benchText);
        writeReport([&](ReportOutput& report) {
            for (const QString& line : out.lines)
                report.printLine(line, false, false, ReportFace::FixedPitch);
        });
    }
    setReportPrinterFactory({});
    if (gUi->messages)
        state.SkipWithError("the print failed");
}

}  // namespace

BENCHMARK(BM_NcText27Passes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NcPrint27PassesToPdf)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    auto counting = std::make_unique<CountingUi>();
    gUi = counting.get();
    setUserInterface(std::move(counting));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

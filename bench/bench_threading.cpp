// The thread page: the pass plan alone, and the method dialog's type click and OK down to the
// filled result grid, on the demo catalogue and on a generated one of about 100,000 grade rows.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QRadioButton>
#include <QTemporaryDir>
#include <memory>
#include <stdexcept>

#include "ThrFlexNew.h"
#include "ThreadFormulas.h"
#include "database.h"
#include "datacontrol.h"
#include "gen/thr_largecatalogue.h"
#include "globals.h"
#include "grid.h"
#include "listselect.h"
#include "texts.h"
#include "thr_calc.h"
#include "thr_frmSelectMethod.h"
#include "thr_pageThread.h"
#include "threaddb.h"
#include "threading.h"
#include "ui.h"

namespace {

using namespace marlevo;

class CountingUi final : public UserInterface {
public:
    void message(const QString& text, MsgIcon, const QString&) override {
        ++messages;
        last = text;
    }
    Answer question(const QString&, const QString&) override { return Answer::No; }
    QString openFile(const FilePrompt&) override { return {}; }
    void endProgram(int) override {}
    int messages = 0;
    QString last;
};

CountingUi* gUi = nullptr;

class Page {
public:
    explicit Page(const QString& dbPath) {
        gsDBPath = dbPath;
        gsLanguage = QStringLiteral("83");
        gsCrLf = QStringLiteral("\r\n");
        gdbData = db::Database::open(dbPath);
        OpenTextTable();
        view_ = std::make_unique<thr_pageThread>();
        Ui::thr_pageThread& p = *view_->ui;
        for (int g = 1; g <= 20; ++g) addListEntry(p.lstMatGroup, QString::number(g));
        p.lstMatGroup->setCurrentIndex(0);
        p.datThread->setDatabaseName(dbPath);
        p.datThread->refresh();
        ThrAttachPage(view_.get());
        goThreadFormulas = std::make_unique<ThreadFormulas>();
        ThrFlexInit(view_.get(), QStringLiteral("gridThrOutput"));
    }
    ~Page() {
        ThrAttachPage(nullptr);
        view_.reset();
        goThreadFormulas.reset();
        ThrCloseDatabase();
        grsResource = db::Recordset();
        gdbData.reset();
    }
    Page(const Page&) = delete;
    Page& operator=(const Page&) = delete;

    const Ui::thr_pageThread& ui() const { return *view_->ui; }
    thr_pageThread* view() const { return view_.get(); }

private:
    std::unique_ptr<thr_pageThread> view_;
};

QString demoCopy() {
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString from = QStringLiteral(MARLEVO_CATALOGUE_DIR);
        for (const char* name : {"bx32.mda", "bxhost.mda"}) {
            const QString to = dir.filePath(QLatin1String(name));
            if (!QFile::copy(QDir(from).filePath(QLatin1String(name)), to))
                throw std::runtime_error("demo catalogue missing; build the target catalogue");
            QFile(to).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        }
        return dir.filePath(QStringLiteral("bx32.mda"));
    }();
    return path;
}

const bench::LargeThreadCatalogue& large() {
    static QTemporaryDir dir;
    static const bench::LargeThreadCatalogue catalogue =
        bench::makeLargeThreadCatalogue(QStringLiteral(MARLEVO_CATALOGUE_DIR), dir.path());
    return catalogue;
}

// The method dialog as a person uses it: a click on ISO metric, then OK.
void typeClickAndOk(const Page& page) {
    thr_frmSelectMethod dialog(page.view());
    dialog.form().optIsoMetric->click();
    dialog.form().cmdOK->click();
}

bool gridFilled(benchmark::State& state, const Page& page) {
    if (gUi->messages > 0) {
        state.SkipWithError(("message shown: " + gUi->last).toUtf8().constData());
        return false;
    }
    if (!goThreadFormulas->bIsCalculated || page.ui().gridThrOutput->textMatrix(1, 0).isEmpty()) {
        state.SkipWithError("the chain left the result grid empty");
        return false;
    }
    return true;
}

void runOk(benchmark::State& state, const QString& dbPath) {
    Page page(dbPath);
    gUi->messages = 0;
    typeClickAndOk(page);
    if (!gridFilled(state, page))
        return;
    for (auto _ : state) typeClickAndOk(page);
    state.counters["sizes"] = page.ui().lstThreadCutter->count();
    state.counters["inserts"] = page.ui().lstThreadInsert->count();
    gridFilled(state, page);
}

void BM_ThreadMethodOkDemo(benchmark::State& state) {
    runOk(state, demoCopy());
}

void BM_ThreadMethodOkLarge(benchmark::State& state) {
    state.counters["gradeRows"] = double(large().gradeRows);
    runOk(state, large().path);
}

threading::ThrPlanInput planInput(float pitch, float depth, float radius, double kc, double mc) {
    threading::ThrPlanInput in;
    in.pitch = pitch;
    in.profileDepth = depth;
    in.noseRadius = radius;
    in.profileAngle = 60;
    in.kc11 = kc;
    in.mc = mc;
    in.wcFakt = 1;
    in.matFakt = 150;
    return in;
}

// The worked example: six passes after plans of 1 to 6.
void BM_ThreadPlanExample(benchmark::State& state) {
    const auto in = planInput(1.5f, 0.92f, 0.2f, 1700, 0.25);
    for (auto _ : state) benchmark::DoNotOptimize(threading::thrCalculate(in));
}

// The longest search: a force limit of 0 lets plans of 1 to 27 passes build and none qualify.
void BM_ThreadPlan27(benchmark::State& state) {
    const auto in = planInput(0.49f, 0.33f, 0.05f, 1700, 0.25);
    for (auto _ : state) benchmark::DoNotOptimize(threading::thrCalculate(in));
}

BENCHMARK(BM_ThreadPlanExample)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ThreadPlan27)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ThreadMethodOkDemo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ThreadMethodOkLarge)->Unit(benchmark::kMillisecond);

}  // namespace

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

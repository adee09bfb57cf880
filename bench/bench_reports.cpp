// Hand-off and host maintenance on the demo catalogue.
//
// BM_HostCommandOverSocket: a milling "CutData" command sent to the running program's host
// socket, from the first byte the server reads to the milling result grid filled by the chain.
//
// BM_RenumberPartIds: the renumbering of 40,000 generated parts of owner 32, half of them in
// pairs of one designation, in its one transaction (the ids are cleared between runs).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalSocket>
#include <QTemporaryDir>
#include <memory>
#include <stdexcept>

#include "database.h"
#include "globals.h"
#include "grid.h"
#include "hostserver.h"
#include "mi_frmMain.h"
#include "mi_pageMilling.h"
#include "renumber.h"
#include "shutdown.h"
#include "startup.h"
#include "texts.h"
#include "ui.h"

namespace {

using namespace marlevo;

// A benchmark never waits for a person: every message or question is recorded as its failure.
class FailingUi final : public UserInterface {
public:
    void message(const QString& text, MsgIcon, const QString&) override { failure = text; }
    Answer question(const QString& text, const QString&) override {
        failure = text;
        return Answer::No;
    }
    QString openFile(const FilePrompt&) override { return {}; }
    void endProgram(int) override { failure = QStringLiteral("the program ended"); }
    QString failure;
};

FailingUi* gUi = nullptr;

// Home, configuration and runtime folders of their own, with the demo catalogue at the default
// database path; the process environment points at them.
class DemoHome {
public:
    DemoHome() {
        const QDir root(dir_.path());
        for (const char* sub : {"home/depot", "config", "runtime"}) root.mkpath(QLatin1String(sub));
        QFile::setPermissions(root.filePath(QStringLiteral("runtime")),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        for (const char* name : {"bx32.mda", "bxhost.mda"}) {
            const QString to = root.filePath(QStringLiteral("home/depot/")) + QLatin1String(name);
            if (!QFile::copy(QDir(QStringLiteral(MARLEVO_CATALOGUE_DIR)).filePath(QLatin1String(name)), to))
                throw std::runtime_error("demo catalogue missing; build the target catalogue");
            QFile(to).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        }
        qputenv("HOME", root.filePath(QStringLiteral("home")).toLocal8Bit());
        qputenv("MARLEVO_DRIVE_C", root.filePath(QStringLiteral("home")).toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", root.filePath(QStringLiteral("config")).toLocal8Bit());
        qputenv("XDG_RUNTIME_DIR", root.filePath(QStringLiteral("runtime")).toLocal8Bit());
    }
    QString database() const { return dir_.filePath(QStringLiteral("home/depot/bx32.mda")); }

private:
    QTemporaryDir dir_;
};

void BM_HostCommandOverSocket(benchmark::State& state) {
    const DemoHome home;
    Main(QString());
    if (!frmMainLoaded() || !hostCommandServer()) {
        state.SkipWithError("no main window or no host socket");
        return;
    }
    Grid* grid = frmMain().milling().ui->gridOutput;
    const QByteArray command = "12,345,340,0,CutData,678,9\n";
    for (auto _ : state) {
        state.PauseTiming();
        grid->setRows(1);
        QLocalSocket client;
        client.connectToServer(hostCommandServer()->path());
        client.waitForConnected(2000);
        state.ResumeTiming();
        client.write(command);
        client.flush();
        QElapsedTimer limit;
        limit.start();
        while (grid->rows() < 2 && limit.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        if (grid->rows() < 2 || !gUi->failure.isEmpty()) {
            state.SkipWithError(("the grid was not filled: " + gUi->failure).toUtf8().constData());
            break;
        }
    }
    CloseAllDbs();
    unloadFrmMain();
    resetModuleData();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
BENCHMARK(BM_HostCommandOverSocket)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RenumberPartIds(benchmark::State& state) {
    const DemoHome home;
    gsDBPath = home.database();
    gsLanguage = QStringLiteral("83");
    gdbData = db::Database::open(gsDBPath);
    OpenTextTable();
    gdbData->execute(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 40000) "
        "INSERT INTO host.parts (ID, Rem1, OwnerNr) SELECT 100000 + i, CASE WHEN i <= 20000 "
        "THEN 'U-' || i ELSE 'S-' || (i % 10000) END, 32 FROM n"));
    qint64 parts = 0;
    for (auto _ : state) {
        state.PauseTiming();
        gdbData->execute(QStringLiteral("UPDATE host.parts SET UID = NULL WHERE ID > 100000"));
        state.ResumeTiming();
        parts = renumberHostParts();
    }
    state.counters["parts"] = double(parts);
    grsResource = db::Recordset();
    gdbData.reset();
}
BENCHMARK(BM_RenumberPartIds)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    auto failing = std::make_unique<FailingUi>();
    gUi = failing.get();
    setUserInterface(std::move(failing));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

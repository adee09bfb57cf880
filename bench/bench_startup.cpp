// Start-up to the open text table on the demo catalogue (settings read, database open with its
// probe and the host file attached, table Resource opened on its index), and one text lookup.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

#include "database.h"
#include "drivepaths.h"
#include "globals.h"
#include "settings.h"
#include "shutdown.h"
#include "texts.h"

namespace {

using namespace marlevo;

// The Main path up to the text table, without the windows.
void openTextTable() {
    gsDBPath =
        toLocalPath(GetSetting(QStringLiteral("DBPath"), QStringLiteral("c:\\depot\\bx32.mda")));
    gsLanguage = GetSetting(QStringLiteral("Language"), QStringLiteral("83"));
    gdbData = db::Database::open(gsDBPath);
    OpenTextTable();
}

void BM_StartToTextTable(benchmark::State& state) {
    for (auto _ : state) {
        openTextTable();
        benchmark::DoNotOptimize(grsResource.isOpen());
        state.PauseTiming();
        CloseAllDbs();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartToTextTable)->Unit(benchmark::kMillisecond);

void BM_GetText(benchmark::State& state) {
    openTextTable();
    for (auto _ : state) benchmark::DoNotOptimize(GetText(118));
    CloseAllDbs();
}
BENCHMARK(BM_GetText)->Unit(benchmark::kMicrosecond);

bool copyCatalogue(const QString& to) {
    const QString from = QString::fromUtf8(MARLEVO_CATALOGUE_DIR);
    QDir().mkpath(to);
    return QFile::copy(from + QStringLiteral("/bx32.mda"), to + QStringLiteral("/bx32.mda")) &&
           QFile::copy(from + QStringLiteral("/bxhost.mda"), to + QStringLiteral("/bxhost.mda"));
}

}  // namespace

int main(int argc, char** argv) {
    // Own home and configuration folder: the real settings are never read or written.
    QTemporaryDir sandbox;
    if (!sandbox.isValid())
        return 2;
    qputenv("HOME", QFile::encodeName(sandbox.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(sandbox.path() + QStringLiteral("/config")));
    qputenv("MARLEVO_DRIVE_C", QFile::encodeName(sandbox.path()));
    QCoreApplication app(argc, argv);
    const QString folder = sandbox.path() + QStringLiteral("/db");
    if (!copyCatalogue(folder)) {
        std::fprintf(stderr, "demo catalogue missing in %s\n", MARLEVO_CATALOGUE_DIR);
        return 1;
    }
    SaveSetting(QStringLiteral("DBPath"), folder + QStringLiteral("/bx32.mda"));

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    CloseAllDbs();
    return 0;
}

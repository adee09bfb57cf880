// Start-up to the main window on the demo catalogue.
//
// BM_ProcessStartToMainWindow: from starting the program (a process of its own, offscreen, on a
// copy of the demo catalogue in a home folder of its own) to its main window shown, which the
// program reports on its output when MARLEVO_REPORT_SHOWN is set. The program is looked for
// beside this benchmark's build folder (../app/marlevo) or at MARLEVO_PROGRAM.
//
// BM_IdleMainWindowPeakMemory: the same start, then a second of idling with the window shown;
// the counter peak_rss_MB is the program's peak resident set (VmHWM) at the end.
//
// BM_MainToMainWindow: the same start inside this process (settings, database, texts, the host
// command and the main window's load), without the process start.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <algorithm>
#include <optional>

#include "globals.h"
#include "mi_frmMain.h"
#include "shutdown.h"
#include "startup.h"

namespace {

QString catalogueDir() {
    const QString fromEnv = qEnvironmentVariable("MARLEVO_CATALOGUE_DIR");
    return fromEnv.isEmpty() ? QString::fromUtf8(MARLEVO_CATALOGUE_DIR) : fromEnv;
}

QString programPath() {
    const QString fromEnv = qEnvironmentVariable("MARLEVO_PROGRAM");
    if (!fromEnv.isEmpty())
        return fromEnv;
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../app/marlevo"));
}

// A home folder with the demo catalogue at c:\depot\bx32.mda, configuration and runtime folders.
struct Sandbox {
    QTemporaryDir dir;
    bool ok = false;

    Sandbox() {
        if (!dir.isValid())
            return;
        for (const char* sub : {"home/depot", "config", "runtime"}) {
            QDir(dir.path()).mkpath(QString::fromLatin1(sub));
        }
        QFile::setPermissions(dir.filePath(QStringLiteral("runtime")),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        for (const char* file : {"bx32.mda", "bxhost.mda"}) {
            const QString from = catalogueDir() + u'/' + QLatin1String(file);
            QFile::copy(from, dir.filePath(QStringLiteral("home/depot/")) + QLatin1String(file));
        }
        ok = QFileInfo::exists(dir.filePath(QStringLiteral("home/depot/bx32.mda")));
    }

    QString home() const { return dir.filePath(QStringLiteral("home")); }

    void apply(QProcessEnvironment& env) const {
        env.insert(QStringLiteral("HOME"), home());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir.filePath(QStringLiteral("runtime")));
        env.insert(QStringLiteral("MARLEVO_DRIVE_C"), home());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    }
};

// Starts the program and waits for its report of the main window shown.
bool startUntilShown(QProcess& process, const QString& program, const QProcessEnvironment& env) {
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.start(program, {});
    while (process.waitForReadyRead(10000)) {
        while (process.canReadLine()) {
            if (process.readLine().startsWith("main window shown"))
                return true;
        }
    }
    return false;
}

// The peak resident set of a running process in megabytes (0 when it cannot be read).
double peakResidentMegabytes(qint64 pid) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return 0;
}

// The environment of a started program, or an empty optional with the reason skipped.
std::optional<QProcessEnvironment> programEnvironment(benchmark::State& state,
                                                      const Sandbox& sandbox) {
    if (!sandbox.ok) {
        state.SkipWithError("demo catalogue missing (build the target catalogue)");
        return std::nullopt;
    }
    if (!QFileInfo(programPath()).isExecutable()) {
        state.SkipWithError("program missing (build the target marlevo)");
        return std::nullopt;
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    sandbox.apply(env);
    env.insert(QStringLiteral("MARLEVO_REPORT_SHOWN"), QStringLiteral("1"));
    return env;
}

void stop(QProcess& process) {
    process.kill();
    process.waitForFinished(5000);
}

void BM_ProcessStartToMainWindow(benchmark::State& state) {
    const Sandbox sandbox;
    const auto env = programEnvironment(state, sandbox);
    if (!env)
        return;
    for (auto _ : state) {
        QProcess process;
        const bool shown = startUntilShown(process, programPath(), *env);
        state.PauseTiming();
        stop(process);
        state.ResumeTiming();
        if (!shown) {
            state.SkipWithError("the main window was not shown");
            break;
        }
    }
}
BENCHMARK(BM_ProcessStartToMainWindow)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

void BM_IdleMainWindowPeakMemory(benchmark::State& state) {
    const Sandbox sandbox;
    const auto env = programEnvironment(state, sandbox);
    if (!env)
        return;
    double peak = 0;
    for (auto _ : state) {
        QProcess process;
        if (!startUntilShown(process, programPath(), *env)) {
            stop(process);
            state.SkipWithError("the main window was not shown");
            break;
        }
        process.waitForFinished(1000);  // idle: the window paints and waits for input
        peak = std::max(peak, peakResidentMegabytes(process.processId()));
        stop(process);
    }
    state.counters["peak_rss_MB"] = peak;
}
BENCHMARK(BM_IdleMainWindowPeakMemory)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_MainToMainWindow(benchmark::State& state) {
    const Sandbox sandbox;
    if (!sandbox.ok) {
        state.SkipWithError("demo catalogue missing (build the target catalogue)");
        return;
    }
    QProcessEnvironment env;
    sandbox.apply(env);
    for (const QString& key : env.keys()) qputenv(key.toLocal8Bit(), env.value(key).toLocal8Bit());

    for (auto _ : state) {
        marlevo::Main(QString());
        if (!marlevo::frmMainLoaded()) {
            state.SkipWithError("the main window was not loaded");
            break;
        }
        state.PauseTiming();
        marlevo::CloseAllDbs();
        marlevo::unloadFrmMain();
        marlevo::resetModuleData();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MainToMainWindow)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

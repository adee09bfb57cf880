// What the page benchmarks share: a user interface that counts messages instead of showing
// them, a private copy of the demo catalogue, and the benchmark program's main.
#pragma once

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>
#include <stdexcept>

#include "database.h"
#include "globals.h"
#include "grid.h"
#include "texts.h"
#include "ui.h"

namespace marlevo::bench {

// Any message during a run is a failure of the benchmark's set-up, never a dialog on screen.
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

inline CountingUi*& countingUi() {
    static CountingUi* ui = nullptr;
    return ui;
}

// The demo catalogue (both files) copied once into a folder of the run.
inline QString demoCopy() {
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

// The catalogue opened as the program opens it (connection and text table) for one benchmark;
// closed again at its end.
class OpenCatalogue {
public:
    explicit OpenCatalogue(const QString& dbPath) {
        gsDBPath = dbPath;
        gsLanguage = QStringLiteral("83");
        gsCrLf = QStringLiteral("\r\n");
        gdbData = db::Database::open(dbPath);
        OpenTextTable();
    }
    ~OpenCatalogue() {
        grsResource = db::Recordset();
        gdbData.reset();
    }
    OpenCatalogue(const OpenCatalogue&) = delete;
    OpenCatalogue& operator=(const OpenCatalogue&) = delete;
};

// False, and the run marked as failed, when a message was shown or the result grid holds no
// data row.
inline bool chainFilledTheGrid(benchmark::State& state, const Grid* results) {
    if (countingUi()->messages > 0) {
        state.SkipWithError(("message shown: " + countingUi()->last).toUtf8().constData());
        return false;
    }
    if (results->rows() < 2) {
        state.SkipWithError("the chain left the result grid empty");
        return false;
    }
    return true;
}

// Runs the registered benchmarks on Qt's offscreen platform with the counting interface.
inline int benchMain(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    auto counting = std::make_unique<CountingUi>();
    countingUi() = counting.get();
    setUserInterface(std::move(counting));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace marlevo::bench

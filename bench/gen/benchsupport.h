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

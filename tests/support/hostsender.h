// The sender program as a host runs it, for the test programs built with MARLEVO_SEND (the
// path of marlevo-send). While a test waits for it, this program's events run, so its own
// host-command server answers.
#pragma once

#include <gtest/gtest.h>

#include <QProcess>
#include <QStringList>
#include <memory>

#include "hostserver.h"
#include "testwait.h"

namespace marlevo::test {

// A sender started with the words of a command; status() waits for its end.
class Sender {
public:
    explicit Sender(const QStringList& args) {
        process_.start(QStringLiteral(MARLEVO_SEND), args);
        process_.waitForStarted(5000);
    }
    ~Sender() {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished(5000);
        }
    }
    Sender(const Sender&) = delete;
    Sender& operator=(const Sender&) = delete;

    bool running() const { return process_.state() != QProcess::NotRunning; }
    // The exit status (-1 when the sender did not end normally within waitMs).
    int status(int waitMs = 20000) {
        waitFor([&] { return !running(); }, waitMs);
        if (running() || process_.exitStatus() != QProcess::NormalExit)
            return -1;
        return process_.exitCode();
    }
    QString errors() { return QString::fromLocal8Bit(process_.readAllStandardError()); }

private:
    QProcess process_;
};

// The sender's exit status for a command given as its arguments.
inline int sendCommand(const QStringList& args) {
    Sender sender(args);
    return sender.status();
}

// A sender of one command started while the program may end (a question that ends it is open,
// it is starting), returned once the program holds the command unanswered, or after a few
// seconds when it does not (a failure of the test).
inline std::unique_ptr<Sender> senderHeldByTheProgram(const QString& command) {
    auto sender = std::make_unique<Sender>(QStringList{command});
    EXPECT_TRUE(waitFor([] { return hostCommandServer() && hostCommandServer()->held() == 1; }))
        << "the program did not hold the command";
    return sender;
}

}  // namespace marlevo::test

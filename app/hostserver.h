// Host commands sent to the running program: a local socket server owned by the main window.
//
// It listens on hostSocketPath() (owner-only access). A client of another user id is refused
// (its credentials are checked on connecting). A client sends one line of UTF-8 text, the
// command, ended by a line feed (a carriage return before it is dropped) and receives "OK" once
// the command is queued, or "ERR" for a line longer than kHostCommandLimit, a line without its
// end within two seconds, a NUL character or text that is not UTF-8. Either way the connection
// then closes.
//
// Queued commands run one after another on the user-interface thread, each completely, never
// inside another command and never while a modal dialog or message box is open; they wait
// until it closes.
//
// A socket left behind by a copy that is gone is replaced; the socket of a copy that still
// answers is never touched (this copy then runs without a server).
#pragma once

#include <QObject>
#include <QString>
#include <deque>
#include <functional>

class QLocalServer;
class QLocalSocket;
class QTimer;

namespace marlevo {

class HostCommandServer : public QObject {
    Q_OBJECT

public:
    using Runner = std::function<void(const QString& command)>;

    HostCommandServer(Runner run, QObject* parent = nullptr);
    ~HostCommandServer() override;

    // Starts listening on path; false (and no server) when another copy answers there or the
    // socket cannot be made.
    bool listen(const QString& path);
    bool isListening() const;
    QString path() const;

    // Commands received and not yet run.
    std::size_t pending() const { return queue_.size(); }

private:
    void accept();
    void readFrom(QLocalSocket* client);
    void answer(QLocalSocket* client, const char* reply);
    void runQueued();

    Runner run_;
    QLocalServer* server_ = nullptr;
    QTimer* retry_ = nullptr;
    std::deque<QString> queue_;
    bool running_ = false;
};

// The server of the main window (nullptr before it loads or without a server).
HostCommandServer* hostCommandServer();
// Called by the main window's load: starts the server on hostSocketPath() for ProcessHostCommand.
void StartHostCommandServer(QObject* owner);

}  // namespace marlevo

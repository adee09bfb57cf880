// Host commands sent to the running program: a local socket server owned by the main window.
//
// The name. Every copy of the program wants the one socket hostSocketPath(). The copy that holds
// the lock file beside it ("<socket>.lock", flock) owns the name, and only the owner makes or
// removes the socket file. The kernel drops the lock however its copy ends, so a copy that finds
// the name taken tries for it again every kHostTakeOverMs and takes it over once the other copy
// is gone: while any copy runs, one of them takes host commands. The owner replaces a socket file
// left behind by a copy that is gone, but never one that still answers, nor a file that is not a
// socket. A claim that meets an error (such a file in the way, a folder it may not write) is
// tried again at the same interval; the copy says once on its error output why it has no host
// link. When it stops it removes the socket file only while the file there is still the one it
// made, then gives up the lock.
//
// A connection. A client of another user id is refused (its credentials are checked on
// connecting). A client sends one line of UTF-8 text, the command, ended by a line feed (a
// carriage return before it is dropped) and receives "OK" once the command is queued, or "ERR"
// for a line longer than kHostCommandLimit, a line without its end within two seconds, a NUL
// character, text that is not UTF-8, or when kMaxWaitingCommands commands already wait; a
// refused command is not kept. Either way the connection then closes. A line whose client has
// closed its end before the line is read (a sender that gave up waiting) is dropped unanswered.
// At most kMaxClients connections are served at a time (each buffers at most one line); a
// client beyond them gets "ERR" at once. When the process has no descriptor left for a new
// connection, accepting pauses until a client goes or for a moment; the connections wait in the
// backlog meanwhile.
//
// Queued commands run one after another on the user-interface thread, each completely, never
// inside another command and never while a modal dialog or message box is open; they wait
// until it closes.
//
// "OK" means that the command runs. While the program may end before it runs another command
// (endMayFollow(): start-up, a window that asks whether to end the program), a command is held
// unanswered instead, counted among the waiting ones: once the last such window has closed with
// the program running it is answered "OK" and queued; when the program ends, or the command has
// been held kHostHoldMs, it is answered "ERR" and dropped, so its sender can send it again.
#pragma once

#include <sys/types.h>

#include <QLocalSocket>
#include <QObject>
#include <QPointer>
#include <QString>
#include <deque>
#include <functional>
#include <memory>

class QSocketNotifier;
class QTimer;

namespace marlevo {

// Commands that may wait for an open dialog; one more is refused.
inline constexpr std::size_t kMaxWaitingCommands = 32;
// Connections served at once; one more is refused.
inline constexpr int kMaxClients = 64;
// How long a command is held while the program may end, answered well before its sender gives
// up waiting.
inline constexpr int kHostHoldMs = 10000;

// A file descriptor that closes when it goes.
class OwnedFd {
public:
    OwnedFd() = default;
    explicit OwnedFd(int fd) : fd_(fd) {}
    OwnedFd(OwnedFd&& other) noexcept;
    OwnedFd& operator=(OwnedFd&& other) noexcept;
    OwnedFd(const OwnedFd&) = delete;
    OwnedFd& operator=(const OwnedFd&) = delete;
    ~OwnedFd() { reset(); }

    int get() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }
    int release();
    void reset(int fd = -1);

private:
    int fd_ = -1;
};

class HostCommandServer : public QObject {
    Q_OBJECT

public:
    using Runner = std::function<void(const QString& command)>;

    HostCommandServer(Runner run, QObject* parent = nullptr);
    ~HostCommandServer() override;

    // Takes the name path: listens at once when it can, else tries again every kHostTakeOverMs
    // until the copy that holds it ends or the error that kept this one out has passed.
    void listen(const QString& path);
    // Stops listening, answers the held commands "ERR", closes the other connections not
    // answered yet, removes the socket file when it is still this server's, gives up the name.
    void stop();
    bool isListening() const { return static_cast<bool>(listener_); }
    QString path() const { return path_; }
    // Connections being served.
    int connections() const { return clients_; }
    // Accepting waits for a free descriptor.
    bool acceptingPaused() const;

    // Commands answered "OK" and not yet run.
    std::size_t pending() const { return queue_.size(); }
    // Commands held unanswered while the program may end.
    std::size_t held() const { return held_.size(); }
    // Runs the commands answered "OK" now, unless a command or a modal window is running: the
    // main window's close, which comes after them, runs them first.
    void runWaiting();
    // The program runs on: the held commands are answered "OK" (those whose senders are still
    // there) and queued.
    void releaseHeld();

private:
    enum class Claim { Taken, Busy, Failed };
    struct FileId {
        dev_t dev = 0;
        ino_t ino = 0;
        bool operator==(const FileId&) const = default;
    };

    Claim claimName();
    Claim failed(const QString& why);
    void accept();
    void pauseAccepting();
    void resumeAccepting();
    void serve(OwnedFd connection);
    void readFrom(QLocalSocket* client);
    void answer(QLocalSocket* client, const char* reply);
    void take(QLocalSocket* client, const QString& command);
    void runQueued();
    void runOne();

    Runner run_;
    QString path_;
    OwnedFd lock_;
    OwnedFd listener_;
    FileId socketFile_;
    std::unique_ptr<QSocketNotifier> incoming_;
    QTimer* takeOver_ = nullptr;
    QTimer* retry_ = nullptr;
    QTimer* resume_ = nullptr;
    std::deque<QString> queue_;
    struct Held {
        QPointer<QLocalSocket> client;
        QString command;
    };
    std::deque<Held> held_;
    int clients_ = 0;
    bool running_ = false;
    bool reported_ = false;  // the reason for having no name has been told
};

// The server of the program (nullptr before start-up takes the name, or without a server).
HostCommandServer* hostCommandServer();
// Called first by start-up: the server on hostSocketPath() for ProcessHostCommand, so that a
// copy that is starting holds the commands sent to it (start-up is a scope of EndMayFollow).
void TakeHostCommandName();
// Called by the main window's load: the window takes over the server start-up made, or starts
// one.
void StartHostCommandServer(QObject* owner);
// A start that ends without a main window: the held commands are refused, the server goes.
void DropHostCommandServer();
// Called by the main window's close before its exit steps: the commands answered "OK" run.
void RunWaitingHostCommands();
// Called by the main window's exit steps: the program takes no more commands and leaves no
// socket behind.
void StopHostCommandServer();

}  // namespace marlevo

#include "hostserver.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QApplication>
#include <QFile>
#include <QLocalSocket>
#include <QPointer>
#include <QSocketNotifier>
#include <QStringDecoder>
#include <QTimer>
#include <QWidget>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <utility>

#include "hostcommand.h"
#include "hostsocketpath.h"
#include "settings.h"
#include "shutdown.h"

namespace marlevo {

namespace {

constexpr int kLineTimeoutMs = 2000;
constexpr int kBusyRetryMs = 50;
// How long accepting pauses when the process has no descriptor left (unless a client goes
// first): the waiting connections stay in the backlog meanwhile.
constexpr int kAcceptPauseMs = 100;
constexpr int kBacklog = 64;
// The sender waits out a program that blocks for a settings lock, then answers a line.
static_assert(kHostAnswerWaitMs >
              std::chrono::milliseconds(kSettingsLockWait).count() + 2 * kLineTimeoutMs);
// A held command is answered before its sender gives up, with a few seconds to spare.
static_assert(kHostHoldMs + 2 * kLineTimeoutMs < kHostAnswerWaitMs);

QPointer<HostCommandServer> gServer;

// The peer's user id is ours (root's clients included only when we are root).
bool peerIsOwner(int fd) {
    ucred cred{};
    socklen_t size = sizeof cred;
    if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &size) != 0)
        return false;
    return cred.uid == geteuid();
}

// Another copy answers on path.
bool copyAnswers(const QString& path) {
    QLocalSocket probe;
    probe.connectToServer(path);
    const bool live = probe.waitForConnected(500);
    probe.abort();
    return live;
}

std::optional<sockaddr_un> socketAddress(const QByteArray& file) {
    sockaddr_un addr{};
    if (file.isEmpty() || static_cast<std::size_t>(file.size()) >= sizeof addr.sun_path)
        return std::nullopt;
    addr.sun_family = AF_UNIX;
    std::memcpy(addr.sun_path, file.constData(), static_cast<std::size_t>(file.size()));
    return addr;
}

// A listening socket bound at file, owner-only; none when the file exists or cannot be made.
// The descriptors are close-on-exec, so a program started from here (the system-information
// button) never holds the name after this copy ends.
OwnedFd listeningSocket(const QByteArray& file) {
    const auto addr = socketAddress(file);
    if (!addr)
        return {};
    OwnedFd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (!fd || ::bind(fd.get(), reinterpret_cast<const sockaddr*>(&*addr), sizeof *addr) != 0)
        return {};
    // The runtime folder is the user's alone already; the socket is made owner-only besides.
    if (::chmod(file.constData(), S_IRUSR | S_IWUSR) != 0 || ::listen(fd.get(), kBacklog) != 0) {
        ::unlink(file.constData());
        return {};
    }
    return fd;
}

// A socket file left at file by a copy that is gone (nothing else there is touched).
void removeStaleSocket(const QByteArray& file) {
    struct stat st {};
    if (::lstat(file.constData(), &st) == 0 && S_ISSOCK(st.st_mode))
        ::unlink(file.constData());
}

// The client has closed its end (a sender that gave up waiting): its line is not taken, since
// the sender has already told its caller that no answer came. A client that only shut down its
// sending side still waits for the answer.
bool senderGone(const QLocalSocket* client) {
    const auto fd = client->socketDescriptor();
    if (fd < 0)
        return true;
    pollfd p{static_cast<int>(fd), 0, 0};
    return ::poll(&p, 1, 0) > 0 && (p.revents & (POLLHUP | POLLERR)) != 0;
}

// The command in a received line, or nothing when the line is not acceptable.
std::optional<QString> commandOf(QByteArray line) {
    if (line.endsWith('\r'))
        line.chop(1);
    if (line.contains('\0'))
        return std::nullopt;
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(line);
    if (utf8.hasError())
        return std::nullopt;
    return text;
}

bool modalOpen() {
    return QApplication::activeModalWidget() != nullptr || QApplication::activePopupWidget();
}

}  // namespace

// ---- descriptors ----------------------------------------------------------------------------

OwnedFd::OwnedFd(OwnedFd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

OwnedFd& OwnedFd::operator=(OwnedFd&& other) noexcept {
    reset(std::exchange(other.fd_, -1));
    return *this;
}

int OwnedFd::release() {
    return std::exchange(fd_, -1);
}

void OwnedFd::reset(int fd) {
    if (fd_ >= 0 && fd_ != fd)
        ::close(fd_);
    fd_ = fd;
}

// ---- the name -------------------------------------------------------------------------------

HostCommandServer::HostCommandServer(Runner run, QObject* parent)
    : QObject(parent),
      run_(std::move(run)),
      takeOver_(new QTimer(this)),
      retry_(new QTimer(this)),
      resume_(new QTimer(this)) {
    retry_->setSingleShot(true);
    retry_->setInterval(kBusyRetryMs);
    connect(retry_, &QTimer::timeout, this, [this] { runQueued(); });
    takeOver_->setInterval(kHostTakeOverMs);
    connect(takeOver_, &QTimer::timeout, this, [this] {
        if (claimName() == Claim::Taken)
            takeOver_->stop();
    });
    resume_->setSingleShot(true);
    resume_->setInterval(kAcceptPauseMs);
    connect(resume_, &QTimer::timeout, this, [this] { resumeAccepting(); });
}

HostCommandServer::~HostCommandServer() {
    stop();
}

void HostCommandServer::listen(const QString& path) {
    stop();
    path_ = path;
    reported_ = false;
    if (claimName() != Claim::Taken)
        takeOver_->start();
}

HostCommandServer::Claim HostCommandServer::claimName() {
    const QByteArray file = QFile::encodeName(path_);
    if (!lock_) {
        lock_.reset(::open((file + ".lock").constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600));
        if (!lock_)
            return failed(QString::fromLocal8Bit(std::strerror(errno)));
    }
    if (::flock(lock_.get(), LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK || errno == EINTR)
            return Claim::Busy;
        return failed(QString::fromLocal8Bit(std::strerror(errno)));
    }
    // The name is ours. A socket that still answers there belongs to a copy that holds no lock
    // (its lock file was deleted): it is left alone, and this copy waits for it to go.
    if (QFile::exists(path_) && copyAnswers(path_)) {
        lock_.reset();
        return Claim::Busy;
    }
    removeStaleSocket(file);
    struct stat st {};
    if (::lstat(file.constData(), &st) == 0 && !S_ISSOCK(st.st_mode)) {
        lock_.reset();
        return failed(QStringLiteral("a file that is not a socket has the name"));
    }
    listener_ = listeningSocket(file);
    if (!listener_ || ::stat(file.constData(), &st) != 0) {
        const QString why = QString::fromLocal8Bit(std::strerror(errno));
        listener_.reset();
        lock_.reset();
        return failed(why);
    }
    socketFile_ = FileId{st.st_dev, st.st_ino};
    incoming_ = std::make_unique<QSocketNotifier>(listener_.get(), QSocketNotifier::Read);
    connect(incoming_.get(), &QSocketNotifier::activated, this, [this] { accept(); });
    return Claim::Taken;
}

// A claim that met an error: the copy goes on as one that found the name taken, trying again at
// the same interval (the error may pass: a file in the way removed, a folder made writable),
// and says once why it takes no host commands meanwhile.
HostCommandServer::Claim HostCommandServer::failed(const QString& why) {
    if (!reported_) {
        reported_ = true;
        std::fprintf(stderr, "marlevo: no host link at %s: %s; trying again\n", qPrintable(path_),
                     qPrintable(why));
        std::fflush(stderr);
    }
    return Claim::Failed;
}

void HostCommandServer::stop() {
    takeOver_->stop();
    resume_->stop();
    incoming_.reset();
    // The held commands do not run: their senders hear so and may send them again.
    while (!held_.empty()) {
        const QPointer<QLocalSocket> client = held_.front().client;
        held_.pop_front();
        if (client)
            answer(client, "ERR");
    }
    // Connections not answered yet are closed unanswered: their senders learn that the command
    // was not taken.
    for (QLocalSocket* client : findChildren<QLocalSocket*>(Qt::FindDirectChildrenOnly)) {
        client->setProperty("answered", true);
        client->abort();
        client->deleteLater();
    }
    if (listener_) {
        // Only the file this server made: another copy's socket at the name stays.
        const QByteArray file = QFile::encodeName(path_);
        struct stat st {};
        if (::stat(file.constData(), &st) == 0 && FileId{st.st_dev, st.st_ino} == socketFile_)
            ::unlink(file.constData());
        listener_.reset();
    }
    lock_.reset();  // closing the lock file's descriptor gives up the name
}

// ---- connections ----------------------------------------------------------------------------

void HostCommandServer::accept() {
    for (;;) {
        OwnedFd connection(
            ::accept4(listener_.get(), nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK));
        if (!connection) {
            if (errno == EINTR || errno == ECONNABORTED)
                continue;
            if (errno != EAGAIN && errno != EWOULDBLOCK)
                pauseAccepting();  // out of descriptors or memory: the backlog keeps them
            return;
        }
        if (!peerIsOwner(connection.get()))
            continue;
        if (clients_ >= kMaxClients) {
            (void)!::send(connection.get(), "ERR\n", 4, MSG_NOSIGNAL | MSG_DONTWAIT);
            continue;
        }
        serve(std::move(connection));
    }
}

// Until a client goes or kAcceptPauseMs have passed: the waiting connection keeps the listener
// readable, and every notification would fail again at once.
void HostCommandServer::pauseAccepting() {
    if (!incoming_)
        return;
    incoming_->setEnabled(false);
    resume_->start();
}

bool HostCommandServer::acceptingPaused() const {
    return incoming_ && !incoming_->isEnabled();
}

void HostCommandServer::resumeAccepting() {
    if (!incoming_ || incoming_->isEnabled())
        return;
    resume_->stop();
    incoming_->setEnabled(true);
}

void HostCommandServer::serve(OwnedFd connection) {
    auto* client = new QLocalSocket(this);
    if (!client->setSocketDescriptor(connection.get())) {
        delete client;
        return;
    }
    connection.release();
    ++clients_;
    connect(client, &QObject::destroyed, this, [this] {
        --clients_;
        resumeAccepting();  // its descriptor is free again
    });
    // Qt reads no more than one line ahead for us, whatever the client sends.
    client->setReadBufferSize(kHostCommandLimit);
    auto* timeout = new QTimer(client);
    timeout->setSingleShot(true);
    connect(timeout, &QTimer::timeout, client, [this, client] { answer(client, "ERR"); });
    timeout->start(kLineTimeoutMs);
    connect(client, &QLocalSocket::readyRead, this, [this, client] { readFrom(client); });
    connect(client, &QLocalSocket::disconnected, client, &QObject::deleteLater);
    readFrom(client);
}

void HostCommandServer::readFrom(QLocalSocket* client) {
    if (client->property("answered").toBool() || client->property("taken").toBool()) {
        client->readAll();  // the rest of a refused line, or more than the one line
        return;
    }
    QByteArray buffer = client->property("buffer").toByteArray() + client->readAll();
    const qsizetype end = buffer.indexOf('\n');
    if (end < 0) {
        if (buffer.size() >= kHostCommandLimit)
            answer(client, "ERR");
        else
            client->setProperty("buffer", buffer);
        return;
    }
    if (senderGone(client)) {
        client->setProperty("answered", true);
        client->abort();
        client->deleteLater();
        return;
    }
    const auto command = end + 1 <= kHostCommandLimit ? commandOf(buffer.left(end)) : std::nullopt;
    if (!command || queue_.size() + held_.size() >= kMaxWaitingCommands) {
        answer(client, "ERR");
        return;
    }
    client->setProperty("buffer", QVariant());
    client->setProperty("taken", true);
    take(client, *command);
}

// "OK" and queued, or held while the program may end before it runs the command.
void HostCommandServer::take(QLocalSocket* client, const QString& command) {
    if (endMayFollow()) {
        held_.push_back(Held{client, command});
        if (auto* timeout = client->findChild<QTimer*>())
            timeout->start(kHostHoldMs);  // then "ERR"
        return;
    }
    queue_.push_back(command);
    answer(client, "OK");
    QTimer::singleShot(0, this, [this] { runQueued(); });
}

void HostCommandServer::releaseHeld() {
    std::deque<Held> held;
    held.swap(held_);
    for (const Held& h : held) {
        if (!h.client || h.client->property("answered").toBool())
            continue;
        if (senderGone(h.client)) {  // its sender has told its caller that it does not run
            h.client->setProperty("answered", true);
            h.client->abort();
            h.client->deleteLater();
            continue;
        }
        take(h.client, h.command);
    }
}

void HostCommandServer::answer(QLocalSocket* client, const char* reply) {
    if (client->property("answered").toBool())
        return;
    std::erase_if(held_, [client](const Held& h) { return h.client == client; });
    client->setProperty("answered", true);
    client->setProperty("buffer", QVariant());
    client->write(QByteArray(reply) + '\n');
    client->flush();
    client->disconnectFromServer();
}

// ---- running --------------------------------------------------------------------------------

void HostCommandServer::runQueued() {
    if (running_ || queue_.empty())
        return;
    if (modalOpen()) {
        retry_->start();  // once the dialog or message box has closed
        return;
    }
    runOne();
    if (!queue_.empty())
        QTimer::singleShot(0, this, [this] { runQueued(); });
}

void HostCommandServer::runWaiting() {
    while (!running_ && !queue_.empty() && !modalOpen()) runOne();
}

void HostCommandServer::runOne() {
    running_ = true;
    const QString command = queue_.front();
    queue_.pop_front();
    run_(command);
    running_ = false;
}

HostCommandServer* hostCommandServer() {
    return gServer.data();
}

namespace {

void startServer(QObject* owner) {
    delete gServer.data();  // one of an earlier start that ended
    auto server =
        std::make_unique<HostCommandServer>([](const QString& c) { ProcessHostCommand(c); });
    server->listen(hostSocketPath());
    server->setParent(owner);
    gServer = server.release();
    // The restarts (language, own group) end the program past the main window's exit steps.
    static const bool registered = [] {
        addProgramEndStep(StopHostCommandServer);
        onEndNoLongerFollows([] {
            if (gServer)
                gServer->releaseHeld();
        });
        return true;
    }();
    (void)registered;
}

}  // namespace

void TakeHostCommandName() {
    startServer(qApp);
}

void StartHostCommandServer(QObject* owner) {
    if (gServer && gServer->parent() == qApp && gServer->path() == hostSocketPath())
        gServer->setParent(owner);  // the one start-up made
    else
        startServer(owner);
}

void DropHostCommandServer() {
    delete gServer.data();  // stops it
}

void RunWaitingHostCommands() {
    if (gServer)
        gServer->runWaiting();
}

void StopHostCommandServer() {
    if (gServer)
        gServer->stop();
}

}  // namespace marlevo

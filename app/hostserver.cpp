#include "hostserver.h"

#include <sys/socket.h>
#include <sys/types.h>
#include <unistd.h>

#include <QApplication>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QStringDecoder>
#include <QTimer>
#include <QWidget>
#include <optional>

#include "hostcommand.h"
#include "hostsocketpath.h"

namespace marlevo {

namespace {

constexpr int kLineTimeoutMs = 2000;
constexpr int kBusyRetryMs = 50;

QPointer<HostCommandServer> gServer;

// The peer's user id is ours (root's clients included only when we are root).
bool peerIsOwner(QLocalSocket* client) {
    ucred cred{};
    socklen_t size = sizeof cred;
    const int fd = static_cast<int>(client->socketDescriptor());
    if (fd < 0 || getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &size) != 0)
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

HostCommandServer::HostCommandServer(Runner run, QObject* parent)
    : QObject(parent), run_(std::move(run)), retry_(new QTimer(this)) {
    retry_->setSingleShot(true);
    retry_->setInterval(kBusyRetryMs);
    connect(retry_, &QTimer::timeout, this, [this] { runQueued(); });
}

HostCommandServer::~HostCommandServer() = default;

bool HostCommandServer::listen(const QString& path) {
    if (QFile::exists(path)) {
        if (copyAnswers(path))
            return false;
        QLocalServer::removeServer(path);  // left behind by a copy that is gone
    }
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server_, &QLocalServer::newConnection, this, [this] { accept(); });
    if (!server_->listen(path)) {
        delete server_;
        server_ = nullptr;
        return false;
    }
    return true;
}

bool HostCommandServer::isListening() const {
    return server_ && server_->isListening();
}

QString HostCommandServer::path() const {
    return server_ ? server_->fullServerName() : QString();
}

void HostCommandServer::accept() {
    while (QLocalSocket* client = server_->nextPendingConnection()) {
        if (!peerIsOwner(client)) {
            client->abort();
            client->deleteLater();
            continue;
        }
        auto* timeout = new QTimer(client);
        timeout->setSingleShot(true);
        connect(timeout, &QTimer::timeout, client, [this, client] { answer(client, "ERR"); });
        timeout->start(kLineTimeoutMs);
        connect(client, &QLocalSocket::readyRead, this, [this, client] { readFrom(client); });
        connect(client, &QLocalSocket::disconnected, client, &QObject::deleteLater);
        readFrom(client);
    }
}

void HostCommandServer::readFrom(QLocalSocket* client) {
    if (client->property("answered").toBool())
        return;
    QByteArray buffer = client->property("buffer").toByteArray() + client->readAll();
    const qsizetype end = buffer.indexOf('\n');
    if (end < 0) {
        if (buffer.size() >= kHostCommandLimit)
            answer(client, "ERR");
        else
            client->setProperty("buffer", buffer);
        return;
    }
    const auto command = end + 1 <= kHostCommandLimit ? commandOf(buffer.left(end)) : std::nullopt;
    if (!command) {
        answer(client, "ERR");
        return;
    }
    queue_.push_back(*command);
    answer(client, "OK");
    QTimer::singleShot(0, this, [this] { runQueued(); });
}

void HostCommandServer::answer(QLocalSocket* client, const char* reply) {
    client->setProperty("answered", true);
    client->write(QByteArray(reply) + '\n');
    client->flush();
    client->disconnectFromServer();
}

void HostCommandServer::runQueued() {
    if (running_ || queue_.empty())
        return;
    if (modalOpen()) {
        retry_->start();  // once the dialog or message box has closed
        return;
    }
    running_ = true;
    const QString command = queue_.front();
    queue_.pop_front();
    run_(command);
    running_ = false;
    if (!queue_.empty())
        QTimer::singleShot(0, this, [this] { runQueued(); });
}

HostCommandServer* hostCommandServer() {
    return gServer.data();
}

void StartHostCommandServer(QObject* owner) {
    auto* server = new HostCommandServer([](const QString& c) { ProcessHostCommand(c); }, owner);
    if (!server->listen(hostSocketPath())) {
        delete server;
        return;
    }
    gServer = server;
}

}  // namespace marlevo

// marlevo-send <command>: hands a host command to the running program, as the host does.
// The arguments are joined with blanks, as the program joins its command line. Exit status:
//   0  the program answered "OK": the command is queued and runs;
//   1  the program refused the command (it answered "ERR", or closed the connection without an
//      answer): it does not run;
//   2  no copy of the program runs (none took the name within a moment, so a copy that is just
//      taking over from one that ended is waited for);
//   3  the program took the connection but gave no answer within kHostAnswerWaitMs (it was
//      busy); it drops a line whose sender has gone, so the command does not run.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QStringList>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <thread>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include "hostsocketpath.h"

namespace {

enum Status { kQueued = 0, kRefused = 1, kNotRunning = 2, kNoAnswer = 3 };

// How long a missing or silent name is tried again before "not running": a few intervals at
// which a waiting copy takes the name over.
constexpr int kNotRunningAfterMs = 5 * marlevo::kHostTakeOverMs;
constexpr int kConnectRetryMs = 20;

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

// The milliseconds left until deadlineMs of the timer, at least 0.
int left(const QElapsedTimer& timer, qint64 deadlineMs) {
    return static_cast<int>(std::max<qint64>(0, deadlineMs - timer.elapsed()));
}

// Connects to the program's socket at path. Nobody there (no file, nobody listening): tried again
// until kNotRunningAfterMs. A full backlog (the program is there but busy): tried again until
// the answer's deadline. On failure the status to end with goes to `status`.
std::optional<int> connectTo(const QByteArray& path, const QElapsedTimer& timer, int& status) {
    sockaddr_un addr{};
    if (path.size() >= static_cast<qsizetype>(sizeof addr.sun_path)) {
        std::fprintf(stderr, "marlevo-send: the socket name %s is too long\n", path.constData());
        status = kNotRunning;
        return std::nullopt;
    }
    addr.sun_family = AF_UNIX;
    std::memcpy(addr.sun_path, path.constData(), static_cast<std::size_t>(path.size()));
    for (;;) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        if (fd < 0) {
            std::fprintf(stderr, "marlevo-send: %s\n", std::strerror(errno));
            status = kNotRunning;
            return std::nullopt;
        }
        if (::connect(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) == 0)
            return fd;
        const int error = errno;
        ::close(fd);
        const bool busy = error == EAGAIN || error == EWOULDBLOCK;
        const bool nobody = error == ENOENT || error == ECONNREFUSED;
        if (busy && timer.elapsed() < marlevo::kHostAnswerWaitMs) {
            std::this_thread::sleep_for(std::chrono::milliseconds(kConnectRetryMs));
            continue;
        }
        if (nobody && timer.elapsed() < kNotRunningAfterMs) {
            std::this_thread::sleep_for(std::chrono::milliseconds(kConnectRetryMs));
            continue;
        }
        if (busy) {
            std::fprintf(stderr, "marlevo-send: no answer in time (Marlevo is busy)\n");
            status = kNoAnswer;
        } else {
            std::fprintf(stderr, "marlevo-send: Marlevo is not running (%s)\n",
                         std::strerror(error));
            status = kNotRunning;
        }
        return std::nullopt;
    }
}

// Sends the line and reads the answer up to its line feed, the end of the connection or the
// deadline. A send that fails because the program closed the connection (it refused the
// command at once) still reads the answer it gave.
Status exchange(int fd, const QByteArray& line, const QElapsedTimer& timer) {
    qsizetype sent = 0;
    QByteArray reply;
    bool closed = false;
    while (!closed && !reply.contains('\n')) {
        const int wait = left(timer, marlevo::kHostAnswerWaitMs);
        if (wait == 0)
            break;
        pollfd p{fd, static_cast<short>(POLLIN | (sent < line.size() ? POLLOUT : 0)), 0};
        const int ready = ::poll(&p, 1, wait);
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            break;
        if ((p.revents & POLLOUT) && sent < line.size()) {
            const ssize_t n = ::send(fd, line.constData() + sent,
                                     static_cast<std::size_t>(line.size() - sent), MSG_NOSIGNAL);
            if (n > 0)
                sent += n;
            else if (n < 0 && errno != EAGAIN && errno != EINTR)
                sent = line.size();  // the program has closed its end; its answer may be there
        }
        if (p.revents & (POLLIN | POLLHUP | POLLERR)) {
            char buffer[256];
            const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
            if (n > 0)
                reply.append(buffer, n);
            else if (n == 0 || (errno != EAGAIN && errno != EINTR))
                closed = true;
        }
    }
    const QByteArray answer = reply.left(reply.indexOf('\n')).trimmed();
    if (answer == "OK")
        return kQueued;
    if (!reply.isEmpty() || closed) {
        std::fprintf(stderr, "marlevo-send: the command was refused\n");
        return kRefused;
    }
    std::fprintf(stderr, "marlevo-send: no answer in time (Marlevo is busy)\n");
    return kNoAnswer;
}

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QStringList args = QCoreApplication::arguments();
    args.removeFirst();
    const QByteArray line = args.join(u' ').toUtf8() + '\n';

    QElapsedTimer timer;
    timer.start();
    int status = kNotRunning;
    const auto fd = connectTo(QFile::encodeName(marlevo::hostSocketPath()), timer, status);
    if (!fd)
        return status;
    const Descriptor connection(*fd);
    return exchange(connection.get(), line, timer);
}

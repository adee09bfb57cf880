// Host commands over the local socket: what a client is answered, the order in which commands
// run, the bounds on waiting commands and open connections, the refusal of other users, the
// name shared by two copies, and the sender program.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QLocalSocket>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QTemporaryFile>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <optional>
#include <thread>
#include <vector>

#include "gen_frmAbout.h"
#include "globals.h"
#include "gui_fixture.h"
#include "hostsender.h"
#include "hostserver.h"
#include "hostsocketpath.h"
#include "mi_frmCountry.h"
#include "modal.h"
#include "settings.h"
#include "shutdown.h"
#include "tabcontrol.h"
#include "testwait.h"

namespace marlevo {
namespace {

using test::sendCommand;
using test::Sender;
using test::senderHeldByTheProgram;
using test::waitFor;

// Sends raw bytes and returns the reply line (empty when none came).
QByteArray exchange(const QString& path, const QByteArray& bytes, int waitMs = 5000) {
    QLocalSocket client;
    client.connectToServer(path);
    if (!client.waitForConnected(2000))
        return "no connection";
    client.write(bytes);
    client.flush();
    QByteArray reply;
    waitFor(
        [&] {
            reply += client.readAll();
            return reply.contains('\n') || client.state() == QLocalSocket::UnconnectedState;
        },
        waitMs);
    reply += client.readAll();
    return reply.trimmed();
}

// The resident memory of this process in KiB (0 when it cannot be read).
long residentKib() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return 0;
}

sockaddr_un unixAddress(const QString& path) {
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::strncpy(addr.sun_path, QFile::encodeName(path).constData(), sizeof addr.sun_path - 1);
    return addr;
}

// A client connected to path (no descriptor when nobody listens).
OwnedFd connectTo(const QString& path) {
    OwnedFd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    const sockaddr_un addr = unixAddress(path);
    if (::connect(fd.get(), reinterpret_cast<const sockaddr*>(&addr), sizeof addr) != 0)
        return {};
    return fd;
}

// A listening socket bound at path, as another copy would make it.
OwnedFd listenAt(const QString& path) {
    OwnedFd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    const sockaddr_un addr = unixAddress(path);
    if (::bind(fd.get(), reinterpret_cast<const sockaddr*>(&addr), sizeof addr) != 0 ||
        ::listen(fd.get(), 4) != 0)
        return {};
    return fd;
}

ino_t inodeOf(const QString& path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
}

// The reply a raw client got: the line up to its end, once it came (empty meanwhile).
QByteArray replyOf(const OwnedFd& fd) {
    char reply[16] = {};
    const ssize_t n = ::recv(fd.get(), reply, sizeof reply - 1, MSG_DONTWAIT | MSG_PEEK);
    const QByteArray got(reply, n > 0 ? static_cast<int>(n) : 0);
    return got.contains('\n') ? got.left(got.indexOf('\n')) : QByteArray();
}

// What this process writes to its error output while the capture lives.
class ErrorOutput {
public:
    ErrorOutput() : file_(QDir::tempPath() + QStringLiteral("/marlevo-stderr-XXXXXX")) {
        std::fflush(stderr);
        saved_ = ::dup(STDERR_FILENO);
        if (file_.open())
            ::dup2(file_.handle(), STDERR_FILENO);
    }
    ~ErrorOutput() {
        std::fflush(stderr);
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
    }
    ErrorOutput(const ErrorOutput&) = delete;
    ErrorOutput& operator=(const ErrorOutput&) = delete;
    QString text() {
        std::fflush(stderr);
        file_.seek(0);
        return QString::fromLocal8Bit(file_.readAll());
    }

private:
    QTemporaryFile file_;
    int saved_ = -1;
};

// Counts the socket notifications the event loop delivers while it lives.
class SocketActivations : public QObject {
public:
    SocketActivations() { QCoreApplication::instance()->installEventFilter(this); }
    ~SocketActivations() override { QCoreApplication::instance()->removeEventFilter(this); }
    int count() const { return count_; }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::SockAct)
            ++count_;
        return false;
    }

private:
    int count_ = 0;
};

// Leaves this process no descriptor to open for as long as it lives: the soft limit lowered a
// little above the descriptors open now, every free number below it taken.
class NoDescriptorLeft {
public:
    NoDescriptorLeft() {
        if (::getrlimit(RLIMIT_NOFILE, &saved_) != 0)
            return;
        rlimit low = saved_;
        low.rlim_cur = std::min<rlim_t>(saved_.rlim_cur, openNow() + 16);
        if (::setrlimit(RLIMIT_NOFILE, &low) != 0)
            return;
        lowered_ = true;
        for (int fd = ::dup(STDIN_FILENO); fd >= 0; fd = ::dup(STDIN_FILENO))
            taken_.emplace_back(fd);
        exhausted_ = errno == EMFILE;
    }
    ~NoDescriptorLeft() { release(); }
    NoDescriptorLeft(const NoDescriptorLeft&) = delete;
    NoDescriptorLeft& operator=(const NoDescriptorLeft&) = delete;
    bool exhausted() const { return exhausted_; }
    void release() {
        taken_.clear();
        if (lowered_)
            ::setrlimit(RLIMIT_NOFILE, &saved_);
        lowered_ = false;
    }

private:
    static rlim_t openNow() {
        return static_cast<rlim_t>(
            QDir(QStringLiteral("/proc/self/fd"))
                .entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)
                .size());
    }
    rlimit saved_{};
    bool lowered_ = false;
    bool exhausted_ = false;
    std::vector<OwnedFd> taken_;
};

class HostServerTest : public test::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        path_ = env().root() + QStringLiteral("/marlevo-test");
        server_ = std::make_unique<HostCommandServer>([this](const QString& c) { ran_ << c; });
        server_->listen(path_);
        ASSERT_TRUE(server_->isListening());
    }
    void TearDown() override {
        server_.reset();
        AppTest::TearDown();
    }
    QString path_;
    QStringList ran_;
    std::unique_ptr<HostCommandServer> server_;
};

TEST_F(HostServerTest, LinesThatAreNoCommandGetErr) {
    struct Case {
        const char* what;
        QByteArray bytes;
        QByteArray reply;
    };
    const QByteArray longLine(kHostCommandLimit, 'x');
    const std::vector<Case> cases = {
        {"a command", "12,345,340,0,CutData,678,9\n", "OK"},
        {"CR LF and non-ASCII", QString::fromUtf8("BXEmpty äö\r\n").toUtf8(), "OK"},
        {"an empty command", "\n", "OK"},
        {"longest line", QByteArray(kHostCommandLimit - 1, 'y') + '\n', "OK"},
        {"too long", longLine + '\n', "ERR"},
        {"too long, no end", longLine + longLine, "ERR"},
        {"NUL", QByteArray("12,3\0,4\n", 8), "ERR"},
        {"not UTF-8", "12,\xff\xfe,3\n", "ERR"},
    };
    for (const Case& c : cases) EXPECT_EQ(exchange(path_, c.bytes), c.reply) << c.what;
    waitFor([&] { return ran_.size() == 4; });
    EXPECT_EQ(ran_, (QStringList{QStringLiteral("12,345,340,0,CutData,678,9"),
                                 QString::fromUtf8("BXEmpty äö"), QString(),
                                 QString(kHostCommandLimit - 1, u'y')}));

    // A line that never ends: "ERR" after two seconds, nothing runs.
    QElapsedTimer t;
    t.start();
    EXPECT_EQ(exchange(path_, "12,345", 4000), "ERR");
    EXPECT_GE(t.elapsed(), 1500);
    EXPECT_EQ(ran_.size(), 4);
}

TEST_F(HostServerTest, CommandsRunInOrderAndWaitForAnOpenDialog) {
    QStringList events;
    server_ = std::make_unique<HostCommandServer>([&](const QString& c) {
        events << "start " + c;
        if (c == QLatin1String("first")) {
            QDialog dialog;
            QTimer::singleShot(300, &dialog, [&] {
                events << QStringLiteral("dialog closes");
                dialog.reject();
            });
            dialog.exec();  // the second command arrives meanwhile
        }
        events << "end " + c;
    });
    server_->listen(path_);
    ASSERT_TRUE(server_->isListening());
    EXPECT_EQ(exchange(path_, "first\n"), "OK");
    waitFor([&] { return !events.isEmpty(); });
    EXPECT_EQ(exchange(path_, "second\n"), "OK");  // answered while the dialog is open
    waitFor([&] { return events.size() == 5; });
    EXPECT_EQ(events, (QStringList{"start first", "dialog closes", "end first", "start second",
                                   "end second"}));
}

// The line a flooding client sends as command i: the number, then filler to the longest line.
QByteArray floodLine(int i) {
    QByteArray line = QByteArray::number(i) + ',';
    line += QByteArray(kHostCommandLimit - 1 - line.size(), 'x');
    return line + '\n';
}

// 20,000 commands of 4 KiB while a dialog is open: a few wait, the rest are refused and kept
// nowhere; once the dialog closes the waiting ones run in order and the next is taken.
TEST_F(HostServerTest, AFloodWhileADialogIsOpenKeepsOnlyAFewCommands) {
    constexpr int kFlood = 20000;
    struct Tally {
        int ok = 0;
        int err = 0;
        int other = 0;
    } tally;
    std::vector<QByteArray> lines;
    for (int i = 0; i < kFlood; ++i) lines.push_back(floodLine(i));
    const sockaddr_un addr = unixAddress(path_);
    long before = 0;
    long during = 0;

    QDialog dialog;
    QTimer::singleShot(0, &dialog, [&] {
        before = residentKib();
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        const pid_t child = fork();
        if (child == 0) {  // the host: one connection per command, each waits for its answer
            Tally t;
            for (const QByteArray& line : lines) {
                const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
                char reply[8] = {};
                ssize_t n = -1;
                if (::connect(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) == 0 &&
                    ::write(fd, line.constData(), line.size()) == line.size())
                    n = ::read(fd, reply, sizeof reply - 1);
                ::close(fd);
                if (n >= 3 && std::strncmp(reply, "OK\n", 3) == 0)
                    ++t.ok;
                else if (n >= 4 && std::strncmp(reply, "ERR\n", 4) == 0)
                    ++t.err;
                else
                    ++t.other;
            }
            (void)!::write(pipeFds[1], &t, sizeof t);
            _exit(0);
        }
        ::close(pipeFds[1]);
        ::fcntl(pipeFds[0], F_SETFL, O_NONBLOCK);
        // The tally comes when the host is done (its end may be collected by Qt, not here).
        std::size_t got = 0;
        EXPECT_TRUE(waitFor(
            [&] {
                const ssize_t n =
                    ::read(pipeFds[0], reinterpret_cast<char*>(&tally) + got, sizeof tally - got);
                got += n > 0 ? static_cast<std::size_t>(n) : 0;
                return got == sizeof tally;
            },
            240000));
        ::close(pipeFds[0]);
        waitpid(child, nullptr, WNOHANG);
        during = residentKib();
        EXPECT_TRUE(ran_.isEmpty());
        dialog.reject();
    });
    dialog.exec();

    EXPECT_EQ(tally.ok, static_cast<int>(kMaxWaitingCommands));
    EXPECT_EQ(tally.err, kFlood - static_cast<int>(kMaxWaitingCommands));
    EXPECT_EQ(tally.other, 0);
    EXPECT_LT(during - before, 30 * 1024) << "KiB more while the dialog was open";

    waitFor([&] { return ran_.size() >= static_cast<int>(kMaxWaitingCommands); });
    EXPECT_EQ(exchange(path_, "after\n"), "OK");
    waitFor([&] { return ran_.size() > static_cast<int>(kMaxWaitingCommands); });
    ASSERT_EQ(ran_.size(), static_cast<int>(kMaxWaitingCommands) + 1);
    for (int i = 0; i < static_cast<int>(kMaxWaitingCommands); ++i)
        EXPECT_EQ(ran_[i].toUtf8(), floodLine(i).chopped(1)) << i;
    EXPECT_EQ(ran_.last(), QStringLiteral("after"));
}

// Clients that never end their line, or send past the limit without end, many at once: beyond
// the connections served at once they are refused at once, the rest are answered "ERR" when
// their time is up, and memory stays flat; then commands are taken again.
TEST_F(HostServerTest, ClientsThatNeverEndALineAreClosedAndBounded) {
    struct Case {
        const char* what;
        QByteArray bytes;
    };
    const std::vector<Case> cases = {
        {"half a line", "12,345,340"},
        {"past the limit", QByteArray(4 * kHostCommandLimit, 'x')},
    };
    constexpr int kClients = 10 * kMaxClients;
    for (const Case& c : cases) {
        const long before = residentKib();
        std::vector<OwnedFd> clients;
        for (int i = 0; i < kClients; ++i) {
            clients.push_back(connectTo(path_));
            ASSERT_TRUE(clients.back()) << c.what << " " << i;
            (void)!::send(clients.back().get(), c.bytes.constData(), c.bytes.size(),
                          MSG_NOSIGNAL | MSG_DONTWAIT);
            QCoreApplication::processEvents();
        }
        waitFor([] { return false; }, 300);
        const long held = residentKib();
        // Read what each client got: "ERR" then the end, or nothing yet.
        const auto answered = [&] {
            int n = 0;
            for (const OwnedFd& fd : clients) {
                char reply[8] = {};
                if (::recv(fd.get(), reply, sizeof reply - 1, MSG_DONTWAIT | MSG_PEEK) >= 4 &&
                    std::strncmp(reply, "ERR\n", 4) == 0)
                    ++n;
            }
            return n;
        };
        EXPECT_GE(answered(), kClients - kMaxClients) << c.what;
        EXPECT_LT(held - before, 30 * 1024) << c.what << ": KiB more with the clients open";
        EXPECT_TRUE(waitFor([&] { return answered() == kClients; }, 10000)) << c.what;
        EXPECT_EQ(exchange(path_, "next\n"), "OK") << c.what;
    }
    waitFor([&] { return ran_.size() == 2; });
    EXPECT_EQ(ran_, (QStringList{QStringLiteral("next"), QStringLiteral("next")}));
}

// A line whose client closed its end before the program read it (a sender that gave up waiting
// and told its caller so) is dropped; a client that only shut down its sending side still gets
// its answer, and its command runs.
TEST_F(HostServerTest, ALineWhoseSenderHasGoneIsDropped) {
    {
        const OwnedFd gone = connectTo(path_);
        ASSERT_TRUE(gone);
        ASSERT_EQ(::send(gone.get(), "gone\n", 5, MSG_NOSIGNAL), 5);
    }  // closed before this program handles any event
    const OwnedFd halfClosed = connectTo(path_);
    ASSERT_TRUE(halfClosed);
    ASSERT_EQ(::send(halfClosed.get(), "half\n", 5, MSG_NOSIGNAL), 5);
    ASSERT_EQ(::shutdown(halfClosed.get(), SHUT_WR), 0);

    EXPECT_TRUE(waitFor([&] { return !replyOf(halfClosed).isEmpty() && !ran_.isEmpty(); }));
    EXPECT_EQ(replyOf(halfClosed), "OK");
    waitFor([] { return false; }, 200);
    EXPECT_EQ(ran_, QStringList{QStringLiteral("half")});
    EXPECT_EQ(server_->pending(), 0u);
}

// While the program may end before it runs another command, "OK" would promise what an end
// breaks: a command is held unanswered. Once the program runs on it is answered "OK" and runs;
// when the program ends it is answered "ERR" (its sender may send it again) and does not run.
// A held command whose sender has gone is dropped; held and queued commands are bounded
// together.
TEST_F(HostServerTest, WhileTheProgramMayEndCommandsAreHeldAndAnsweredTruly) {
    for (const bool ends : {false, true}) {
        SCOPED_TRACE(ends ? "the program ends" : "the program runs on");
        ran_.clear();
        std::optional<EndMayFollow> mayEnd(std::in_place);
        const OwnedFd held = connectTo(path_);
        ASSERT_TRUE(held);
        ASSERT_EQ(::send(held.get(), "held\n", 5, MSG_NOSIGNAL), 5);
        {
            const OwnedFd gone = connectTo(path_);
            ASSERT_EQ(::send(gone.get(), "gone\n", 5, MSG_NOSIGNAL), 5);
            ASSERT_TRUE(waitFor([&] { return server_->held() == 2; }));
        }
        waitFor([] { return false; }, 200);
        EXPECT_EQ(replyOf(held), QByteArray());  // nothing promised yet
        EXPECT_TRUE(ran_.isEmpty());

        if (ends) {
            server_->stop();
        } else {
            mayEnd.reset();
            server_->releaseHeld();  // what the last scope's end tells the program's server
        }
        EXPECT_TRUE(waitFor([&] { return !replyOf(held).isEmpty(); }));
        EXPECT_EQ(replyOf(held), ends ? "ERR" : "OK");
        waitFor([] { return false; }, 200);
        EXPECT_EQ(ran_, ends ? QStringList() : QStringList{QStringLiteral("held")});
        EXPECT_EQ(server_->held(), 0u);
        EXPECT_EQ(server_->pending(), 0u);
    }

    // The bound: the waiting ones held, one more refused at once.
    server_->listen(path_);
    ASSERT_TRUE(server_->isListening());
    ran_.clear();
    std::optional<EndMayFollow> mayEnd(std::in_place);
    std::vector<OwnedFd> clients;
    for (std::size_t i = 0; i < kMaxWaitingCommands; ++i) {
        clients.push_back(connectTo(path_));
        const QByteArray line = QByteArray::number(static_cast<int>(i)) + '\n';
        ASSERT_EQ(::send(clients.back().get(), line.constData(), line.size(), MSG_NOSIGNAL),
                  line.size());
        ASSERT_TRUE(waitFor([&] { return server_->held() == i + 1; }));  // in order
    }
    EXPECT_EQ(exchange(path_, "one more\n"), "ERR");
    mayEnd.reset();
    server_->releaseHeld();
    ASSERT_TRUE(
        waitFor([&] { return ran_.size() == static_cast<qsizetype>(kMaxWaitingCommands); }));
    for (std::size_t i = 0; i < kMaxWaitingCommands; ++i) {
        EXPECT_EQ(replyOf(clients[i]), "OK") << i;
        EXPECT_EQ(ran_[static_cast<qsizetype>(i)], QString::number(i));
    }
}

// With no descriptor left in the process, a waiting connection cannot be accepted: accepting
// pauses instead of failing thousands of times a second, and the connection is served once
// descriptors are free again.
TEST_F(HostServerTest, AtTheDescriptorLimitAcceptingPausesAndResumes) {
    const OwnedFd client = connectTo(path_);
    ASSERT_TRUE(client);
    ASSERT_EQ(::send(client.get(), "later\n", 6, MSG_NOSIGNAL), 6);
    int activations = 0;
    {
        NoDescriptorLeft limit;
        ASSERT_TRUE(limit.exhausted());
        const SocketActivations counted;
        // The pause shows at the first failed accept, before anything else in the process can
        // free a descriptor that a resumed accept would then take.
        ASSERT_TRUE(waitFor([&] { return server_->acceptingPaused(); }, 2000));
        EXPECT_TRUE(ran_.isEmpty());
        EXPECT_EQ(server_->connections(), 0);
        waitFor([] { return false; }, 500);
        activations = counted.count();
    }
    EXPECT_LT(activations, 50) << "failed accepts in half a second";
    EXPECT_TRUE(waitFor([&] { return replyOf(client) == "OK" && !ran_.isEmpty(); }, 3000));
    EXPECT_EQ(ran_, QStringList{QStringLiteral("later")});
}

// Another copy holds the name's lock (between taking it and making its socket, say): this copy
// keeps its hands off the name, even with no socket there, and takes it once the lock goes.
TEST_F(HostServerTest, TheNameLockKeepsASecondCopyOut) {
    server_.reset();
    ASSERT_FALSE(QFile::exists(path_));
    OwnedFd other(::open(QFile::encodeName(path_ + QStringLiteral(".lock")).constData(),
                         O_RDWR | O_CREAT | O_CLOEXEC, 0600));
    ASSERT_TRUE(other);
    ASSERT_EQ(::flock(other.get(), LOCK_EX | LOCK_NB), 0);

    HostCommandServer second([](const QString&) {});
    second.listen(path_);
    waitFor([] { return false; }, 3 * kHostTakeOverMs);
    EXPECT_FALSE(second.isListening());
    EXPECT_FALSE(QFile::exists(path_));

    other.reset();
    EXPECT_TRUE(waitFor([&] { return second.isListening(); }, 3000));
    EXPECT_EQ(exchange(path_, "x\n"), "OK");
}

// A name this copy cannot take for another reason than another copy (a file that is not a
// socket in the way, a folder that is not there yet): it says once on its error output why it
// has no host link, keeps trying as a copy without the name does, and takes the name once the
// cause is gone.
TEST_F(HostServerTest, ANameThatCannotBeTakenIsTriedAgainAndSaidOnce) {
    server_.reset();
    const QString folder = env().root() + QStringLiteral("/later");
    const struct {
        const char* what;
        QString path;
        std::function<void()> cause;
        std::function<void()> mend;
        const char* why;
    } cases[] = {
        {"a file that is not a socket", path_, [&] { test::writeFile(path_, "mine"); },
         [&] { QFile::remove(path_); }, "not a socket"},
        {"a folder that is not there", folder + QStringLiteral("/marlevo-test"), [] {},
         [&] { QDir().mkpath(folder); }, "No such file or directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.cause();
        ErrorOutput errors;
        HostCommandServer copy([](const QString&) {});
        copy.listen(c.path);
        waitFor([] { return false; }, 4 * kHostTakeOverMs);
        EXPECT_FALSE(copy.isListening());
        const QString said = errors.text();
        EXPECT_EQ(said.count(QStringLiteral("no host link")), 1) << said.toStdString();
        EXPECT_TRUE(said.contains(c.path)) << said.toStdString();
        EXPECT_TRUE(said.contains(QLatin1String(c.why))) << said.toStdString();

        c.mend();
        EXPECT_TRUE(waitFor([&] { return copy.isListening(); }, 3000));
        EXPECT_EQ(exchange(c.path, "x\n"), "OK");
    }
}

// A second copy finds the name taken: it waits, the first copy answers; when the first copy
// ends the second takes the name over and answers; the copy that ends last leaves no socket.
TEST_F(HostServerTest, ASecondCopyTakesTheNameOverWhenTheFirstEnds) {
    QStringList secondRan;
    HostCommandServer second([&](const QString& c) { secondRan << c; });
    second.listen(path_);
    EXPECT_FALSE(second.isListening());
    EXPECT_EQ(exchange(path_, "first\n"), "OK");
    EXPECT_EQ((QFileInfo(path_).permissions() & (QFile::ReadOther | QFile::WriteOther)),
              QFile::Permissions());
    waitFor([] { return false; }, 500);  // the second copy keeps its hands off meanwhile
    EXPECT_FALSE(second.isListening());

    server_.reset();
    EXPECT_TRUE(waitFor([&] { return second.isListening(); }, 3000));
    EXPECT_EQ(exchange(path_, "second\n"), "OK");
    waitFor([&] { return !secondRan.isEmpty(); });
    EXPECT_EQ(ran_, QStringList{QStringLiteral("first")});
    EXPECT_EQ(secondRan, QStringList{QStringLiteral("second")});

    second.stop();
    EXPECT_FALSE(QFile::exists(path_));
    EXPECT_EQ(exchange(path_, "x\n"), "no connection");
}

// A socket file nobody listens on any more is replaced; one that is not the stopping copy's
// own (another copy made it after taking the file for stale) is left where it is.
TEST_F(HostServerTest, AStoppingCopyRemovesOnlyItsOwnSocket) {
    server_.reset();
    const QString stale = env().root() + QStringLiteral("/stale");
    listenAt(stale);  // closed at once: the file stays behind, nobody answers
    ASSERT_TRUE(QFile::exists(stale));
    HostCommandServer replacing([](const QString&) {});
    replacing.listen(stale);
    EXPECT_TRUE(replacing.isListening());
    EXPECT_EQ(exchange(stale, "x\n"), "OK");

    ASSERT_TRUE(QFile::remove(stale));
    const OwnedFd other = listenAt(stale);
    ASSERT_TRUE(other);
    const ino_t othersFile = inodeOf(stale);
    replacing.stop();
    EXPECT_EQ(inodeOf(stale), othersFile);
    EXPECT_TRUE(connectTo(stale));
}

TEST_F(HostServerTest, ClientOfAnotherUserIsRefused) {
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to connect as another user";
    // Open the way through the file system, so that only the credential check stands.
    ASSERT_EQ(::chmod(QFile::encodeName(env().root()).constData(), 0777), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(path_).constData(), 0777), 0);
    const QByteArray file = QFile::encodeName(path_);
    const pid_t child = fork();
    if (child == 0) {
        if (setgid(65534) != 0 || setuid(65534) != 0)
            _exit(3);
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        std::strncpy(addr.sun_path, file.constData(), sizeof addr.sun_path - 1);
        if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0)
            _exit(4);
        (void)!::write(fd, "BXEmpty\n", 8);
        char reply[8] = {};
        const ssize_t n = ::read(fd, reply, sizeof reply - 1);
        _exit(n > 0 && std::strncmp(reply, "OK", 2) == 0 ? 0 : 1);
    }
    int status = 0;
    waitFor([&] { return waitpid(child, &status, WNOHANG) == child; });
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);  // connected, then refused without "OK"
    QCoreApplication::processEvents();
    EXPECT_TRUE(ran_.isEmpty());
}

// The server of these tests listening at the name the sender uses.
class HostSenderTest : public HostServerTest {
protected:
    void SetUp() override {
        HostServerTest::SetUp();
        server_->listen(hostSocketPath());
        ASSERT_TRUE(server_->isListening());
    }
};

// With every client slot taken each sender is refused: "refused" (1), never "not running" (2),
// which would make a host start another copy. (Should a slot come free before a sender is
// served on a slow machine, its "queued" must be true as well: the command runs.)
TEST_F(HostSenderTest, WithEverySlotTakenTheSenderIsRefused) {
    int refused = 0;
    for (int run = 0; run < 5; ++run) {
        SCOPED_TRACE(run);
        // Fresh clients that never end their line hold every slot for the next two seconds.
        std::vector<OwnedFd> holders;
        for (int i = 0; i < kMaxClients; ++i) holders.push_back(connectTo(hostSocketPath()));
        ASSERT_TRUE(waitFor([&] { return server_->connections() == kMaxClients; }));
        const qsizetype ranBefore = ran_.size();
        const int code = sendCommand({QStringLiteral("BXEmpty")});
        waitFor([&] { return ran_.size() > ranBefore; }, code == 0 ? 2000 : 100);
        EXPECT_EQ(ran_.size() > ranBefore, code == 0) << "exit status " << code;
        EXPECT_TRUE(code == 0 || code == 1) << "exit status " << code;
        refused += code == 1;
        holders.clear();
        waitFor([&] { return server_->connections() == 0; });
    }
    EXPECT_GE(refused, 1);
}

// A command held for longer than a window that may end the program stays open is refused in
// time: the sender says "refused" (1), never "no answer in time" (3), and the command does not
// run.
TEST_F(HostSenderTest, ACommandHeldTooLongIsRefusedBeforeTheSenderGivesUp) {
    const EndMayFollow mayEnd;
    QElapsedTimer t;
    t.start();
    Sender sender({QStringLiteral("held")});
    EXPECT_EQ(sender.status(kHostAnswerWaitMs + 5000), 1) << sender.errors().toStdString();
    EXPECT_GE(t.elapsed(), kHostHoldMs - 500);
    EXPECT_LT(t.elapsed(), kHostAnswerWaitMs);
    EXPECT_EQ(server_->held(), 0u);
    EXPECT_TRUE(ran_.isEmpty());
}

// A connection that the program closes without an answer (an ending copy, whatever it had read
// of the line) means that the command does not run: the sender says "refused".
TEST_F(HostServerTest, AConnectionClosedWithoutAnAnswerIsRefused) {
    server_.reset();
    enum class Close { AfterTheLine, BeforeReading, NeverAccepted };
    for (const Close how : {Close::AfterTheLine, Close::BeforeReading, Close::NeverAccepted}) {
        SCOPED_TRACE(static_cast<int>(how));
        OwnedFd listener = listenAt(hostSocketPath());
        ASSERT_TRUE(listener);
        Sender sender({QStringLiteral("BXEmpty")});
        if (how == Close::NeverAccepted) {
            waitFor([] { return false; }, 300);  // connected, in the backlog
        } else {
            pollfd p{listener.get(), POLLIN, 0};
            ASSERT_EQ(::poll(&p, 1, 5000), 1);
            const OwnedFd connection(::accept(listener.get(), nullptr, nullptr));
            ASSERT_TRUE(connection);
            if (how == Close::AfterTheLine) {
                QByteArray line;
                char c = 0;
                while (!line.endsWith('\n') && ::recv(connection.get(), &c, 1, 0) == 1) line += c;
                EXPECT_EQ(line, "BXEmpty\n");
            }
        }
        listener.reset();
        QFile::remove(hostSocketPath());
        EXPECT_EQ(sender.status(), 1) << sender.errors().toStdString();
    }
}

// The program does not handle events for longer than the sender once waited (a lock another
// program holds): the sender waits it out and says "queued" for the command that then runs.
TEST_F(HostSenderTest, ABusyProgramStillGivesTheTrueAnswer) {
    QProcess sender;
    sender.start(QStringLiteral(MARLEVO_SEND), {QStringLiteral("busy")});
    ASSERT_TRUE(sender.waitForStarted(5000));
    std::this_thread::sleep_for(std::chrono::milliseconds(6000));  // busy, no events
    EXPECT_TRUE(
        waitFor([&] { return sender.state() == QProcess::NotRunning; }, kHostAnswerWaitMs + 5000));
    EXPECT_EQ(sender.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(sender.exitCode(), 0) << sender.readAllStandardError().toStdString();
    waitFor([&] { return !ran_.isEmpty(); });
    EXPECT_EQ(ran_, QStringList{QStringLiteral("busy")});
}

class HostServerMainTest : public test::MainWindowTest {};

// A copy whose window closes stops taking commands first, before it closes its databases and
// saves (which may wait for a lock): the name is free for the copy that takes over by then.
TEST_F(HostServerMainTest, AnEndingCopyGivesUpTheNameBeforeItClosesAndSaves) {
    start();
    ASSERT_TRUE(hostCommandServer() && hostCommandServer()->isListening());
    struct {
        bool called = false;
        bool listening = true;
        bool socket = true;
        bool nameFree = false;
    } atClose;
    const int closer = addDatabaseCloser([&] {
        if (atClose.called)
            return;  // the first closing counts (the end of the program closes again)
        atClose.called = true;
        atClose.listening = hostCommandServer() && hostCommandServer()->isListening();
        atClose.socket = QFile::exists(hostSocketPath());
        const OwnedFd lock(
            ::open(QFile::encodeName(hostSocketPath() + QStringLiteral(".lock")).constData(),
                   O_RDWR | O_CLOEXEC));
        atClose.nameFree = lock && ::flock(lock.get(), LOCK_EX | LOCK_NB) == 0;
    });
    ui().onEnd = test::ScriptedUi::OnEnd::Record;
    frmMain().close();
    removeDatabaseCloser(closer);
    ASSERT_TRUE(ui().ended());
    ASSERT_TRUE(atClose.called);
    EXPECT_FALSE(atClose.listening);
    EXPECT_FALSE(atClose.socket);
    EXPECT_TRUE(atClose.nameFree);
}

TEST_F(HostServerMainTest, SenderCommandRunsLikeTheCommandLine) {
    start();
    recordHooks();  // after the load, which attaches the real page procedures
    ASSERT_NE(hostCommandServer(), nullptr);
    EXPECT_EQ(hostCommandServer()->path(), hostSocketPath());

    // Arguments joined with blanks, as the command line is.
    EXPECT_EQ(sendCommand({QStringLiteral("12,345,340,2,Other,"), QStringLiteral("678,9")}), 0);
    waitFor([&] { return glCutDataNr == 9 && giTabIndex == 2; });
    EXPECT_EQ(gsHostMode, QStringLiteral("Other"));
    EXPECT_EQ(glHostInsertID, 678);
    EXPECT_EQ(frmMain().tabMarlevo()->currentIndex(), 2);
    EXPECT_TRUE(calls.contains(QStringLiteral("drUpdateLstDrill(345)")));

    EXPECT_EQ(sendCommand({QString(kHostCommandLimit, u'1')}), 1);  // refused
    unloadFrmMain();
    EXPECT_EQ(sendCommand({QStringLiteral("BXEmpty")}), 2);  // nobody listens
}

// A question that may end the program, asked from the language dialog of the about box: a
// command sent meanwhile is held. Yes ends the program and the sender hears "refused"; No keeps
// it held while the dialogs that may still end the program are open, then it is "queued" and
// runs.
TEST_F(HostServerMainTest, ACommandSentWhileTheLanguageQuestionIsOpenIsAnsweredTruly) {
    for (const Answer answer : {Answer::No, Answer::Yes}) {
        const bool yes = answer == Answer::Yes;
        SCOPED_TRACE(yes ? "Yes" : "No");
        start();
        recordHooks();
        ui().onEnd = test::ScriptedUi::OnEnd::Record;
        ui().answers = {answer};
        frmMain().show();
        std::unique_ptr<Sender> sender;
        ui().onQuestion = [&](const QString&) {
            sender = senderHeldByTheProgram(QStringLiteral("12,345,340,2,Other,678,9"));
        };
        bool stillHeld = false;
        test::answerModal<gen_frmAbout>([&](gen_frmAbout& about) {
            test::answerModal<mi_frmCountry>([&](mi_frmCountry& dialog) {
                const QPointer<mi_frmCountry> open(&dialog);
                QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("Command1")),
                                  Qt::LeftButton);
                if (open && open->isVisible())  // No; or the recorded end, which leaves it up
                    QTest::mouseClick(open->findChild<QPushButton*>(QStringLiteral("Command2")),
                                      Qt::LeftButton);
            });
            QTest::mouseClick(about.findChild<QToolButton*>(QStringLiteral("Command1")),
                              Qt::LeftButton);
            waitFor([] { return false; }, 200);
            stillHeld = sender && sender->running();
            QTest::mouseClick(about.findChild<QPushButton*>(QStringLiteral("cmdOK")),
                              Qt::LeftButton);
        });
        QTest::mouseClick(frmMain().findChild<QPushButton*>(QStringLiteral("Command11")),
                          Qt::LeftButton);
        ASSERT_TRUE(sender);
        EXPECT_EQ(ui().ended(), yes);
        EXPECT_EQ(stillHeld, !yes);  // the about box may still end the program
        EXPECT_EQ(sender->status(), yes ? 1 : 0) << sender->errors().toStdString();
        waitFor([] { return glCutDataNr == 9; }, yes ? 300 : 5000);
        EXPECT_EQ(glCutDataNr, yes ? 0 : 9);
        ui().onQuestion = nullptr;
        endRun();
    }
}

// A copy that is still starting (its database open waits for a host file another program holds)
// takes the commands already: the sender waits instead of saying "not running" (2), and the
// command runs once the window is up.
TEST_F(HostServerMainTest, AStartingCopyTakesTheCommandsAndRunsThemOnceItsWindowIsUp) {
    test::DatabaseLock lock(QFileInfo(dbPath_).absolutePath() + QStringLiteral("/bxhost.mda"));
    ASSERT_TRUE(lock.locked());
    Sender sender({QStringLiteral("12,345,340,2,Other,678,9")});
    QElapsedTimer t;
    t.start();
    start();
    EXPECT_GT(t.elapsed(), 1500) << "the start did not wait for the host file";
    EXPECT_EQ(sender.status(), 0) << sender.errors().toStdString();
    EXPECT_TRUE(waitFor([] { return glCutDataNr == 9; }));
}

// A start that ends (the database prompt cancelled, a database without texts, a command line
// that cannot be read) refuses what it held; one that comes up with its window after a message
// runs it.
TEST_F(HostServerMainTest, AStartThatEndsRefusesTheCommandsItHolds) {
    const struct {
        const char* what;
        std::function<void()> prepare;
        const char* commandLine;
        bool window;
    } cases[] = {
        {"the database prompt cancelled",
         [this] {
             SaveSetting(QStringLiteral("DBPath"), env().root() + QStringLiteral("/none.mda"));
         },
         "", false},
        {"no text table",
         [this] {
             const QString db = env().root() + QStringLiteral("/other.mda");
             test::makeDatabaseWithoutResource(db);
             SaveSetting(QStringLiteral("DBPath"), db);
         },
         "", false},
        {"a command line that cannot be read", [] {}, "12,345,340,0", false},
        {"a tool body missing after the window", [] {}, "99999999,345,340,0,Other,678,7", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SaveSetting(QStringLiteral("DBPath"), dbPath_);
        c.prepare();
        std::unique_ptr<Sender> sender;
        ui().onMessage = [&](const QString&) {
            if (sender)
                return;
            sender = senderHeldByTheProgram(QStringLiteral("12,345,340,2,Other,678,9"));
        };
        runMain(QString::fromLatin1(c.commandLine));
        ui().onMessage = nullptr;
        ASSERT_TRUE(sender);
        EXPECT_EQ(frmMainLoaded(), c.window);
        EXPECT_EQ(sender->status(), c.window ? 0 : 1) << sender->errors().toStdString();
        waitFor([] { return glCutDataNr == 9; }, c.window ? 5000 : 300);
        EXPECT_EQ(glCutDataNr == 9, c.window);
        endRun();
    }
}

// Commands answered "queued" whose turn had not come when the main window closed (a dialog had
// just closed) run before the program ends.
TEST_F(HostServerMainTest, ClosingTheWindowRunsTheCommandsItQueuedFirst) {
    start();
    recordHooks();
    QDialog dialog;
    QTimer::singleShot(0, &dialog, [&] {
        EXPECT_EQ(exchange(hostSocketPath(), "12,345,340,2,Other,678,9\n"), "OK");
        dialog.reject();
    });
    dialog.exec();
    ASSERT_EQ(hostCommandServer()->pending(), 1u);
    ui().onEnd = test::ScriptedUi::OnEnd::Record;
    frmMain().close();
    EXPECT_TRUE(ui().ended());
    EXPECT_EQ(glCutDataNr, 9);
}

// The main window's own end: its socket goes with it and the sender finds nobody.
TEST_F(HostServerMainTest, ClosingTheWindowRemovesItsSocket) {
    start();
    ASSERT_TRUE(QFile::exists(hostSocketPath()));
    ui().onEnd = test::ScriptedUi::OnEnd::Record;
    frmMain().close();
    EXPECT_TRUE(ui().ended());
    EXPECT_FALSE(QFile::exists(hostSocketPath()));
    EXPECT_EQ(sendCommand({QStringLiteral("BXEmpty")}), 2);
}

// Two copies of the program: this one and the built program started beside it. While this one
// runs it takes the commands; once its window closes the other copy takes them.
TEST_F(HostServerMainTest, ASecondProgramTakesTheCommandsWhenTheFirstCloses) {
    start();
    recordHooks();
    QProcess second;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("MARLEVO_REPORT_SHOWN"), QStringLiteral("1"));
    second.setProcessEnvironment(environment);
    second.start(QStringLiteral(MARLEVO_PROGRAM), {});
    QByteArray output;
    ASSERT_TRUE(waitFor(
        [&] {
            output += second.readAllStandardOutput();
            return output.contains("main window shown");
        },
        20000))
        << output.toStdString() << second.readAllStandardError().toStdString();

    EXPECT_EQ(sendCommand({QStringLiteral("12,345,340,2,Other,678,9")}), 0);
    waitFor([&] { return glCutDataNr == 9; });
    EXPECT_EQ(glCutDataNr, 9);

    ui().onEnd = test::ScriptedUi::OnEnd::Record;
    frmMain().close();
    ASSERT_TRUE(ui().ended());
    EXPECT_FALSE(hostCommandServer() && hostCommandServer()->isListening());
    // The other copy takes the name within a moment of this one leaving it.
    EXPECT_TRUE(waitFor(
        [&] { return sendCommand({QStringLiteral("12,345,340,2,Other,678,7")}) == 0; }, 5000));
    EXPECT_EQ(second.state(), QProcess::Running);
    EXPECT_EQ(glCutDataNr, 9);  // not run here

    second.kill();
    second.waitForFinished(5000);
}

}  // namespace
}  // namespace marlevo

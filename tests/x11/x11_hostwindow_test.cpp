// The hand-off to the host on a real X server: the host's window found by its title, shown
// again when minimised, activated and sent F9 only once it is active; never a key into another
// window. With the window manager of the test command (EWMH), and on a second X server without
// any window manager.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStandardPaths>
#include <QTest>
#include <initializer_list>
#include <memory>
#include <string>

#include "dbsupport.h"
#include "grid.h"
#include "hostwindow.h"
#include "mi_pageMilling.h"
#include "testwait.h"
#include "texts.h"
#include "x11_fixture.h"

using namespace marlevo;
using namespace marlevo::test;

namespace {

using marlevo::test::waitFor;

// How a fake host window starts: shown, never mapped (withdrawn), or minimised.
enum class Start { Shown, Unmapped, Iconic };

// One fake host window in a process of its own, with the log of what happened to it.
class FakeWindow {
public:
    FakeWindow(const QString& title, const QString& log, const QString& display = {},
               Start start = Start::Shown)
        : log_(log) {
        if (!display.isEmpty()) {
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("DISPLAY"), display);
            process_.setProcessEnvironment(env);
        }
        QStringList args{title, log};
        if (start == Start::Unmapped)
            args << QStringLiteral("--unmapped");
        if (start == Start::Iconic)
            args << QStringLiteral("--iconic");
        process_.start(QStringLiteral(MARLEVO_FAKEHOST), args);
        ready_ = waitFor([this] { return lines().contains(QStringLiteral("ready")); });
        // Let the window manager settle (focus of the new window).
        QTest::qWait(300);
    }
    ~FakeWindow() {
        process_.kill();
        process_.waitForFinished(2000);
    }
    bool ready() const { return ready_; }
    QStringList lines() const {
        QFile f(log_);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }
    bool gotF9() const { return lines().contains(QStringLiteral("F9")); }
    qsizetype count(const char* line) const { return lines().count(QLatin1String(line)); }
    // The log holds these lines in this order (others may come between).
    bool inOrder(std::initializer_list<const char*> wanted) const {
        const QStringList seen = lines();
        qsizetype at = 0;
        for (const char* line : wanted) {
            at = seen.indexOf(QLatin1String(line), at);
            if (at < 0)
                return false;
            ++at;
        }
        return true;
    }
    std::string seen() const { return lines().join(u',').toStdString(); }

private:
    QString log_;
    QProcess process_;
    bool ready_ = false;
};

// Counts the F9 presses that reach this program's own windows.
class KeyWatch : public QObject {
public:
    int f9 = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F9)
            ++f9;
        return false;
    }
};

class X11HostWindowTest : public X11Test {
protected:
    void SetUp() override {
        X11Test::SetUp();
        if (IsSkipped())
            return;
        start();
        qApp->installEventFilter(&keys_);
        gsHostMode = QStringLiteral("CutData");
        glCutDataNr = 10;
        auto& m = *frmMain().milling().ui;
        m.txtap->setText(QStringLiteral("2.5"));
        const QSignalBlocker quiet(m.lstDiameter);
        m.lstDiameter->clear();
        m.lstDiameter->addItem(QStringLiteral("50"));
        m.lstDiameter->setCurrentRow(0);
        // A result row: a page without one hands nothing over.
        m.gridOutput->setRows(2);
        for (int c = 0; c < m.gridOutput->cols(); ++c)
            m.gridOutput->setTextMatrix(1, c, QStringLiteral("1"));
    }
    void TearDown() override {
        qApp->removeEventFilter(&keys_);
        setHostWindowLink(nullptr);
        MainWindowTest::TearDown();
    }
    QString log(const char* name) { return env().root() + u'/' + QLatin1String(name); }
    void transfer() {
        QTest::mouseClick(frmMain().milling().ui->Command12, Qt::LeftButton);
        QTest::qWait(300);  // the key's way through the X server
    }
    QVariant storedAp() const {
        return readRows(hostFileBeside(dbPath_),
                        QStringLiteral("SELECT ap FROM CutData WHERE Nr = 10"))
            .value(0)
            .value(0);
    }
    QStringList messages() { return ui().messageTexts(); }

    KeyWatch keys_;
};

TEST_F(X11HostWindowTest, WithoutHostNoKeyGoesAnywhere) {
    FakeWindow bystander(QStringLiteral("Bystander"), log("bystander"));
    ASSERT_TRUE(bystander.ready());
    // Titles that only resemble the host's.
    FakeWindow lower(QStringLiteral("brixtel 98"), log("lower"));
    FakeWindow inside(QStringLiteral("My Brixtel 98"), log("inside"));
    transfer();
    EXPECT_EQ(messages(), QStringList{GetText(138).toString()});
    EXPECT_FALSE(bystander.gotF9());
    EXPECT_FALSE(lower.gotF9());
    EXPECT_FALSE(inside.gotF9());
    EXPECT_EQ(keys_.f9, 0);
    EXPECT_EQ(storedAp(), QVariant(2.5));  // the record is written all the same
}

TEST_F(X11HostWindowTest, ActiveHostGetsTheRefreshKey) {
    FakeWindow host(QStringLiteral("Brixtel 98"), log("host"));
    FakeWindow bystander(QStringLiteral("Bystander"), log("bystander"));  // has the focus
    ASSERT_TRUE(host.ready() && bystander.ready());
    transfer();
    EXPECT_TRUE(messages().isEmpty()) << messages().join(u'|').toStdString();
    waitFor([&] { return host.gotF9(); }, 2000);
    const QStringList seen = host.lines();
    ASSERT_TRUE(seen.contains(QStringLiteral("F9"))) << seen.join(u',').toStdString();
    EXPECT_LT(seen.lastIndexOf(QStringLiteral("focus-in")), seen.indexOf(QStringLiteral("F9")));
    EXPECT_FALSE(bystander.gotF9());
    EXPECT_EQ(keys_.f9, 0);

    // Another mode word: the host comes to the front, no key.
    FakeWindow again(QStringLiteral("Bystander 2"), log("bystander2"));
    gsHostMode = QStringLiteral("Other");
    const int before = static_cast<int>(host.lines().count(QStringLiteral("F9")));
    transfer();
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(host.lines().count(QStringLiteral("F9")), before);
    EXPECT_EQ(host.lines().last(), QStringLiteral("focus-in"));
    EXPECT_FALSE(again.gotF9());
}

TEST_F(X11HostWindowTest, FallbackTitleIsFoundByItsBeginning) {
    FakeWindow host(QString::fromUtf8("VEVER Brixtel – Tools"), log("host"));
    FakeWindow bystander(QStringLiteral("Bystander"), log("bystander"));
    ASSERT_TRUE(host.ready());
    transfer();
    EXPECT_TRUE(messages().isEmpty()) << messages().join(u'|').toStdString();
    EXPECT_TRUE(waitFor([&] { return host.gotF9(); }, 2000));
    EXPECT_FALSE(bystander.gotF9());
}

// A minimised host is shown again and activated as any other; the key follows, once, only in
// "CutData" mode. The bystander has the focus before.
TEST_F(X11HostWindowTest, MinimisedHostIsShownAgain) {
    struct Case {
        const char* mode;
        const char* hostLog;
        const char* bystanderLog;
        qsizetype keys;
    };
    const Case cases[] = {{"CutData", "host-cutdata", "bystander-cutdata", 1},
                          {"Other", "host-other", "bystander-other", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        gsHostMode = QLatin1String(c.mode);
        ui().messages.clear();
        FakeWindow host(QStringLiteral("Brixtel 98"), log(c.hostLog), {}, Start::Iconic);
        FakeWindow bystander(QStringLiteral("Bystander"), log(c.bystanderLog));
        ASSERT_TRUE(host.ready() && bystander.ready()) << host.seen();
        transfer();
        EXPECT_TRUE(messages().isEmpty()) << messages().join(u'|').toStdString();
        EXPECT_TRUE(waitFor(
            [&] {
                return host.inOrder({"ready", "shown", "focus-in"});
            },
            2000))
            << host.seen();
        QTest::qWait(300);  // room for a second key, were one sent
        EXPECT_EQ(host.count("F9"), c.keys) << host.seen();
        if (c.keys > 0) {
            EXPECT_TRUE(host.inOrder({"shown", "focus-in", "F9"})) << host.seen();
        }
        EXPECT_FALSE(bystander.gotF9());
        EXPECT_EQ(keys_.f9, 0);
    }
}

// A second X server without a window manager: the link raises and focuses the window itself.
// Xvfb picks a free display and writes its number once it accepts connections.
class BareXServer {
public:
    BareXServer() {
        server_.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"),
                                               QStringLiteral("-nolisten"), QStringLiteral("tcp"),
                                               QStringLiteral("-screen"), QStringLiteral("0"),
                                               QStringLiteral("800x600x24")});
        QByteArray out;
        waitFor(
            [&] {
                out += server_.readAllStandardOutput();
                return out.contains('\n') || server_.state() == QProcess::NotRunning;
            },
            10000);
        bool ok = false;
        const int number = out.trimmed().toInt(&ok);
        running_ = ok && server_.state() == QProcess::Running;
        if (running_)
            display_ = QStringLiteral(":%1").arg(number);
        else
            error_ = QString::fromLocal8Bit(server_.readAllStandardError());
    }
    ~BareXServer() {
        server_.terminate();
        if (!server_.waitForFinished(3000)) {
            server_.kill();
            server_.waitForFinished(1000);
        }
    }
    bool running() const { return running_; }
    QString display() const { return display_; }
    std::string error() const { return error_.toStdString(); }

private:
    QProcess server_;
    QString display_;
    QString error_;
    bool running_ = false;
};

// The link on another display for as long as it lives; its connection ends before the server.
class LinkOnDisplay {
public:
    explicit LinkOnDisplay(const QString& display) {
        setHostWindowLink(makeX11HostWindowLink(display.toUtf8()));
    }
    ~LinkOnDisplay() { setHostWindowLink(nullptr); }
    LinkOnDisplay(const LinkOnDisplay&) = delete;
    LinkOnDisplay& operator=(const LinkOnDisplay&) = delete;
};

// A shown host window is focused; a minimised one (unmapped, WM_STATE iconic, as a window
// manager that ended leaves it) is mapped first. A window that its program keeps hidden cannot
// take the focus: no key anywhere, text 138, and the record is written all the same.
TEST_F(X11HostWindowTest, WithoutWindowManagerTheHostIsFocusedItself) {
    if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty())
        GTEST_SKIP() << "Xvfb missing";
    BareXServer bare;
    ASSERT_TRUE(bare.running()) << bare.error();
    const LinkOnDisplay link(bare.display());
    struct Case {
        const char* hostLog;
        const char* bystanderLog;
        Start start;
        bool reached;
    };
    const Case cases[] = {{"shown", "bystander-shown", Start::Shown, true},
                          {"iconic", "bystander-iconic", Start::Iconic, true},
                          {"hidden", "bystander-hidden", Start::Unmapped, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hostLog);
        ui().messages.clear();
        execSql(hostFileBeside(dbPath_),
                QStringLiteral("UPDATE CutData SET ap = NULL WHERE Nr = 10"));
        FakeWindow host(QStringLiteral("Brixtel 98"), log(c.hostLog), bare.display(), c.start);
        FakeWindow bystander(QStringLiteral("Bystander"), log(c.bystanderLog), bare.display());
        ASSERT_TRUE(host.ready() && bystander.ready()) << host.seen();
        transfer();
        if (c.reached) {
            EXPECT_TRUE(messages().isEmpty()) << messages().join(u'|').toStdString();
            EXPECT_TRUE(waitFor([&] { return host.gotF9(); }, 2000)) << host.seen();
            EXPECT_EQ(host.count("F9"), 1) << host.seen();
            EXPECT_TRUE(
                host.inOrder({c.start == Start::Iconic ? "shown" : "ready", "focus-in", "F9"}))
                << host.seen();
        } else {
            EXPECT_EQ(messages(), QStringList{GetText(138).toString()});
            EXPECT_FALSE(host.gotF9());
            EXPECT_EQ(host.count("shown"), 0);
        }
        EXPECT_FALSE(bystander.gotF9());
        EXPECT_EQ(keys_.f9, 0);
        EXPECT_EQ(storedAp(), QVariant(2.5));
    }
}

}  // namespace

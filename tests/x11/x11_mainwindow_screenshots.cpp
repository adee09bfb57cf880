// The main window on a real X server, in both languages of the demo catalogue: a screenshot of
// each of the four pages (written under the build folder, screenshots/), and no caption that
// its control clips.
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include "../app/gui_fixture.h"
#include "dr_frmChipHelp.h"
#include "dr_frmSortHelp.h"
#include "drilling.h"
#include "gen_frmAbout.h"
#include "gen_frmSelect.h"
#include "grid.h"
#include "milling.h"
#include "tabcontrol.h"

using namespace marlevo;
using namespace marlevo::test;

namespace {

QString screenshotDir() {
    const QString dir = QString::fromUtf8(MARLEVO_SCREENSHOT_DIR);
    QDir().mkpath(dir);
    return dir;
}

// The width a caption needs inside its control; 0 for controls without a caption.
int neededWidth(const QWidget* w, const QString& text) {
    const QFontMetrics fm(w->font());
    int widest = 0;
    for (const QString& line : text.split(u'\n'))
        widest = std::max(widest, fm.horizontalAdvance(line));
    if (qobject_cast<const QCheckBox*>(w))
        return widest + 22;
    if (qobject_cast<const QAbstractButton*>(w))
        return widest + 8;
    return widest;
}

// Every visible caption of the window that does not fit its control, as "name: text".
QStringList clippedCaptions(const QWidget* window) {
    QStringList clipped;
    for (const QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisible())
            continue;
        QString text;
        int room = w->width();
        if (const auto* label = qobject_cast<const QLabel*>(w)) {
            if (label->wordWrap())
                continue;
            text = label->text();
            room = label->contentsRect().width();
        } else if (const auto* button = qobject_cast<const QAbstractButton*>(w)) {
            text = button->text();
        } else if (const auto* combo = qobject_cast<const QComboBox*>(w)) {
            for (int i = 0; i < combo->count(); ++i) {
                if (neededWidth(w, combo->itemText(i)) + 24 > w->width()) {
                    clipped << combo->objectName() + QStringLiteral(": ") + combo->itemText(i);
                }
            }
            continue;
        } else if (const auto* grid = qobject_cast<const Grid*>(w)) {
            if (grid->fixedRows() == 0 || grid->rowHeight(0) == 0)
                continue;
            const QFontMetrics fm(grid->table()->horizontalHeader()->font());
            for (int c = 0; c < grid->cols(); ++c) {
                if (grid->colWidth(c) == 0)
                    continue;
                for (const QString& word : grid->textMatrix(0, c).split(u' ')) {
                    if (fm.horizontalAdvance(word) + 4 > grid->table()->columnWidth(c)) {
                        clipped << grid->objectName() + QStringLiteral(": ") +
                                       grid->textMatrix(0, c);
                    }
                }
            }
            continue;
        } else {
            continue;
        }
        if (text.isEmpty())
            continue;
        if (neededWidth(w, text) > room)
            clipped << w->objectName() + QStringLiteral(": ") + text;
    }
    return clipped;
}

// Left-aligned captions of labels that run into the caption of a label beside them.
QStringList touchingCaptions(const QWidget* window) {
    struct Span {
        const QLabel* label;
        QRect rect;
    };
    std::vector<Span> spans;
    for (const QLabel* label : window->findChildren<QLabel*>()) {
        if (!label->isVisible() || label->text().isEmpty() || label->wordWrap())
            continue;
        if (!(label->alignment() & Qt::AlignLeft) &&
            (label->alignment() & Qt::AlignHorizontal_Mask))
            continue;
        const int indent = std::max(0, label->indent());
        const int width = QFontMetrics(label->font()).horizontalAdvance(label->text());
        const QRect r(label->mapTo(window, QPoint(indent, 0)), QSize(width, label->height()));
        spans.push_back({label, r});
    }
    QStringList touching;
    for (const Span& a : spans) {
        for (const Span& b : spans) {
            if (&a == &b || b.rect.left() < a.rect.left())
                continue;
            const bool sameRow = a.rect.top() < b.rect.bottom() && b.rect.top() < a.rect.bottom();
            if (sameRow && a.rect.right() + 3 > b.rect.left() && a.label != b.label) {
                touching << a.label->objectName() + QStringLiteral("|") + b.label->objectName();
            }
        }
    }
    return touching;
}

// The window as the screen shows it, with its frame.
QImage screenshot(const QWidget& window) {
    QScreen* screen = window.screen();
    const QRect frame = window.frameGeometry();
    return screen->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height()).toImage();
}

bool hasContent(const QImage& image) {
    if (image.isNull() || image.width() < 100)
        return false;
    const QRgb first = image.pixel(0, 0);
    for (int y = 0; y < image.height(); y += 7) {
        for (int x = 0; x < image.width(); x += 7) {
            if (image.pixel(x, y) != first)
                return true;
        }
    }
    return false;
}

class X11MainWindow : public MainWindowTest, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        if (qEnvironmentVariableIsEmpty("DISPLAY") ||
            QGuiApplication::platformName() != QLatin1String("xcb")) {
            GTEST_SKIP() << "needs an X server (DISPLAY) and the xcb platform";
        }
        MainWindowTest::SetUp();
    }
};

TEST_P(X11MainWindow, ScreenshotsOfTheFourPagesWithoutClippedCaptions) {
    const QString language = QString::fromLatin1(GetParam());
    start(language);
    mi_frmMain& w = frmMain();
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));

    // The milling page with an operation chosen, as a person would see it.
    w.tabMarlevo()->setCurrentIndex(0);
    glOperationID = 345;
    MiUpdateOperation(glOperationID);
    MiUpdateLstCutter(glOperationID);
    // The drilling page with its insert-drill operation.
    w.tabMarlevo()->setCurrentIndex(2);
    glOperationID = 511;
    DrUpdateOperation(glOperationID);
    DrUpdateLstDrill(glOperationID);
    ASSERT_EQ(ui().messageTexts(), QStringList());

    for (int page = 0; page < 4; ++page) {
        SCOPED_TRACE(page);
        w.tabMarlevo()->setCurrentIndex(page);
        QTest::qWait(300);
        const QImage shot = screenshot(w);
        EXPECT_TRUE(hasContent(shot));
        const QString file = QStringLiteral("%1/mainwindow_page%2_%3.png")
                                 .arg(screenshotDir())
                                 .arg(page)
                                 .arg(language);
        EXPECT_TRUE(shot.save(file)) << file.toStdString();
        EXPECT_EQ(clippedCaptions(&w), QStringList());
        EXPECT_EQ(touchingCaptions(&w), QStringList());
    }
}

TEST_P(X11MainWindow, TheDialogsCaptionsFit) {
    const QString language = QString::fromLatin1(GetParam());
    start(language);
    gsHostMode = QStringLiteral("CutData");
    gen_frmAbout about(&frmMain());
    about.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&about));
    EXPECT_EQ(clippedCaptions(&about), QStringList());
    EXPECT_EQ(touchingCaptions(&about), QStringList());
    screenshot(about).save(QStringLiteral("%1/about_%2.png").arg(screenshotDir(), language));

    giTabIndex = 0;
    LoadCategoryRoot();
    glOperationGroupID = 370;  // the group of ten
    gen_frmSelect& picker = frmSelect();
    picker.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&picker));
    QTest::qWait(200);
    EXPECT_EQ(clippedCaptions(&picker), QStringList());
    screenshot(picker).save(QStringLiteral("%1/picker_%2.png").arg(screenshotDir(), language));
    picker.hide();
}

TEST_P(X11MainWindow, TheDrillingHelpGridsShowAndFit) {
    const QString language = QString::fromLatin1(GetParam());
    start(language);
    frmMain().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frmMain()));
    dr_frmSortHelp grades(&frmMain());
    dr_frmChipHelp breakers(&frmMain());
    for (QDialog* help : std::initializer_list<QDialog*>{&grades, &breakers}) {
        SCOPED_TRACE(help->objectName().toStdString());
        help->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(help));
        QTest::qWait(200);
        EXPECT_EQ(clippedCaptions(help), QStringList());
        const QImage shot = screenshot(*help);
        EXPECT_TRUE(hasContent(shot));
        EXPECT_TRUE(shot.save(
            QStringLiteral("%1/%2_%3.png").arg(screenshotDir(), help->objectName(), language)));
        help->hide();
    }
}

// The window's properties as xprop prints them, once the window manager manages the window
// (it has set _NET_WM_ALLOWED_ACTIONS); empty when xprop is missing.
QString windowProperties(const QWidget& window) {
    const QString xprop = QStandardPaths::findExecutable(QStringLiteral("xprop"));
    if (xprop.isEmpty())
        return {};
    QString out;
    (void)QTest::qWaitFor(
        [&] {
            QProcess p;
            p.start(xprop,
                    {QStringLiteral("-id"), QString::number(window.winId()),
                     QStringLiteral("_NET_WM_ALLOWED_ACTIONS"), QStringLiteral("_MOTIF_WM_HINTS")});
            p.waitForFinished(5000);
            out = QString::fromUtf8(p.readAllStandardOutput());
            return out.contains(QStringLiteral("_NET_WM_ACTION_CLOSE"));
        },
        5000);
    return out;
}

// The decorations the window asks for (_MOTIF_WM_HINTS, third value); -1 when not found.
long motifDecorations(const QString& properties) {
    const QRegularExpression re(
        QStringLiteral(R"(_MOTIF_WM_HINTS\([^)]*\) = 0x[0-9a-f]+, 0x[0-9a-f]+, (0x[0-9a-f]+))"));
    const QRegularExpressionMatch m = re.match(properties);
    return m.hasMatch() ? m.captured(1).toLong(nullptr, 16) : -1;
}

TEST_F(X11MainWindow, TheWindowsHaveAFixedBorderAndNoMaximizeButton) {
    start();
    mi_frmMain& w = frmMain();
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    gen_frmAbout about(&w);
    about.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&about));
    constexpr long kDecorMinimize = 0x20;
    constexpr long kDecorMaximize = 0x40;
    struct Case {
        const QWidget* window;
        bool minimizeButton;
    };
    for (const Case& c : {Case{&w, true}, Case{&about, false}}) {
        SCOPED_TRACE(c.window->objectName().toStdString());
        const QString props = windowProperties(*c.window);
        if (props.isEmpty())
            GTEST_SKIP() << "xprop missing";
        // The window manager neither resizes nor maximizes the window.
        EXPECT_TRUE(props.contains(QStringLiteral("_NET_WM_ACTION_CLOSE"))) << props.toStdString();
        EXPECT_FALSE(props.contains(QStringLiteral("MAXIMIZE"))) << props.toStdString();
        EXPECT_FALSE(props.contains(QStringLiteral("_NET_WM_ACTION_RESIZE")))
            << props.toStdString();
        // Its frame carries no maximize button, and a minimize button on the main window only.
        const long decorations = motifDecorations(props);
        ASSERT_GE(decorations, 0) << props.toStdString();
        EXPECT_EQ(decorations & kDecorMaximize, 0) << props.toStdString();
        EXPECT_EQ((decorations & kDecorMinimize) != 0, c.minimizeButton) << props.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, X11MainWindow, ::testing::Values("83", "44"));

}  // namespace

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
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include "dr_frmChipHelp.h"
#include "dr_frmSortHelp.h"
#include "drilling.h"
#include "gen_frmAbout.h"
#include "gen_frmSelect.h"
#include "grid.h"
#include "listselect.h"
#include "mi_frmCircInterpol.h"
#include "mi_frmDepth.h"
#include "mi_frmEasy.h"
#include "mi_frmSurface.h"
#include "mi_frmTeeth.h"
#include "mi_frmWidth.h"
#include "mi_frmhm.h"
#include "milling.h"
#include "tabcontrol.h"
#include "tu_frmDiameter.h"
#include "tu_frmEasy.h"
#include "tu_frmSurface.h"
#include "turning.h"
#include "x11_fixture.h"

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

class X11MainWindow : public X11Test, public ::testing::WithParamInterface<const char*> {
protected:
    // The started program with the milling page showing the operation, as a person sees it.
    mi_frmMain& showMillingPage(const QString& language, long operation) {
        start(language);
        mi_frmMain& w = frmMain();
        w.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&w));
        w.tabMarlevo()->setCurrentIndex(0);
        glOperationID = operation;
        MiUpdateOperation(glOperationID);
        MiUpdateLstCutter(glOperationID);
        return w;
    }
};

TEST_P(X11MainWindow, ScreenshotsOfTheFourPagesWithoutClippedCaptions) {
    const QString language = QString::fromLatin1(GetParam());
    mi_frmMain& w = showMillingPage(language, 345);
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

// Each milling dialog over the page with a round-insert family chosen (both layouts of the easy
// choice: three conditions for K640.51, two for the ball nose).
template <class Dialog>
void expectDialogFits(const QString& name, const QString& language) {
    SCOPED_TRACE(name.toStdString());
    Dialog dialog(&frmMain());
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QTest::qWait(100);
    EXPECT_EQ(clippedCaptions(&dialog), QStringList());
    EXPECT_EQ(touchingCaptions(&dialog), QStringList());
    const QImage shot = screenshot(dialog);
    EXPECT_TRUE(hasContent(shot));
    shot.save(QStringLiteral("%1/%2_%3.png").arg(screenshotDir(), name, language));
}

TEST_P(X11MainWindow, TheMillingDialogsCaptionsFit) {
    const QString language = QString::fromLatin1(GetParam());
    mi_frmMain& w = showMillingPage(language, 361);
    expectDialogFits<mi_frmTeeth>(QStringLiteral("mi_teeth"), language);
    expectDialogFits<mi_frmDepth>(QStringLiteral("mi_depth"), language);
    expectDialogFits<mi_frmWidth>(QStringLiteral("mi_width"), language);
    expectDialogFits<mi_frmCircInterpol>(QStringLiteral("mi_circinterpol"), language);
    expectDialogFits<mi_frmSurface>(QStringLiteral("mi_surface"), language);
    expectDialogFits<mi_frmEasy>(QStringLiteral("mi_easy3"), language);
    expectDialogFits<mi_frmhm>(QStringLiteral("mi_series"), language);
    QListWidget* cutters = w.findChild<QListWidget*>(QStringLiteral("lstCutter"));
    ASSERT_NE(cutters, nullptr);
    selectListEntry(cutters, 2);  // K628.37
    expectDialogFits<mi_frmEasy>(QStringLiteral("mi_easy2"), language);
    expectDialogFits<mi_frmSurface>(QStringLiteral("mi_surface_round"), language);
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

TEST_P(X11MainWindow, TheTurningDialogsCaptionsFit) {
    const QString language = QString::fromLatin1(GetParam());
    start(language);
    mi_frmMain& w = frmMain();
    w.show();
    w.tabMarlevo()->setCurrentIndex(1);
    glOperationID = 411;
    TuUpdateOperation(glOperationID);
    TuUpdateLstHolder(glOperationID);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));

    // The page with a result row picked by a click, the whole row highlighted.
    auto* results = w.findChild<Grid*>(QStringLiteral("tu_gridOutput"));
    ASSERT_NE(results, nullptr);
    QTableWidget* table = results->table();
    ASSERT_GT(table->rowCount(), 2);
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                      table->visualItemRect(table->item(2, 1)).center());
    QTest::qWait(200);
    EXPECT_EQ(clippedCaptions(&w), QStringList());
    EXPECT_EQ(touchingCaptions(&w), QStringList());
    screenshot(w).save(QStringLiteral("%1/tu_page_%2.png").arg(screenshotDir(), language));

    tu_frmEasy easy(&w);
    tu_frmSurface surface(&w);
    tu_frmDiameter depth(&w);
    const std::pair<QDialog*, const char*> dialogs[] = {
        {&easy, "tu_easy"}, {&surface, "tu_surface"}, {&depth, "tu_depth"}};
    for (const auto& [dialog, name] : dialogs) {
        SCOPED_TRACE(name);
        dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
        QImage shot;
        EXPECT_TRUE(QTest::qWaitFor([&] { return hasContent(shot = screenshot(*dialog)); }, 3000));
        EXPECT_EQ(clippedCaptions(dialog), QStringList());
        shot.save(
            QStringLiteral("%1/%2_%3.png").arg(screenshotDir(), QLatin1String(name), language));
        dialog->hide();
    }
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

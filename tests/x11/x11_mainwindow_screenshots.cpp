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

#include "captionfit.h"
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
        EXPECT_EQ(strayFonts(&w), QStringList());
    }
}

TEST_P(X11MainWindow, TheDialogsCaptionsFit) {
    const QString language = QString::fromLatin1(GetParam());
    start(language);
    gsHostMode = QStringLiteral("CutData");
    gen_frmAbout about(&frmMain());
    expectWindowFits(about, QStringLiteral("about"), language);

    giTabIndex = 0;
    LoadCategoryRoot();
    glOperationGroupID = 370;  // the group of ten
    gen_frmSelect& picker = frmSelect();
    expectWindowFits(picker, QStringLiteral("picker"), language);
    picker.hide();
}

// Each milling dialog over the page with a round-insert family chosen (both layouts of the easy
// choice: three conditions for K640.51, two for the ball nose).
template <class Dialog>
void expectDialogFits(const QString& name, const QString& language) {
    Dialog dialog(&frmMain());
    expectWindowFits(dialog, name, language);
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
        expectWindowFits(*help, help->objectName(), language);
        help->hide();
    }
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
        expectWindowFits(*dialog, QLatin1String(name), language);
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

// The main window: what its load sets up (captions in the chosen language, position, result
// grids, defaults, the thread page's start picture), the life of the thread calculation object
// across page changes, the page change's operation reset, the key rule of the parameter boxes,
// the spinners and the recalculate buttons.
#include <QAbstractButton>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QTableWidget>
#include <QTest>

#include "ThreadFormulas.h"
#include "datacontrol.h"
#include "dr_pageDrilling.h"
#include "formtexts.h"
#include "grid.h"
#include "gui_fixture.h"
#include "mi_pageMilling.h"
#include "shutdown.h"
#include "startup.h"
#include "tabcontrol.h"
#include "texts.h"
#include "thr_pageThread.h"
#include "tu_pageTurning.h"
#include "updown.h"

using namespace marlevo;
using namespace marlevo::test;

namespace {

class MainWindowLoad : public MainWindowTest {};

long pageRoot(short page) {
    const db::Recordset root =
        db::runStoredQuery(*gdbData, u"qryCategory", {{u"CatID", qint16(page)}});
    return root.field(u"ID").toInt();
}

TEST_F(MainWindowLoad, CaptionsComeFromTheTextsOfLanguage44) {
    start(QStringLiteral("44"));
    mi_frmMain& w = frmMain();
    EXPECT_EQ(w.windowTitle(), GetText(1).toString());
    const QStringList pages = {QStringLiteral("Fräsen"), QStringLiteral("Drehen"),
                               QStringLiteral("Bohren"), QStringLiteral("Gewindedrehen")};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(w.tabMarlevo()->tabText(i), pages[i]) << i;
    EXPECT_EQ(w.milling().ui->lblCutter->text(), QStringLiteral("Fräser"));
    EXPECT_EQ(w.turning().ui->Label8->text(), QStringLiteral("Halter"));
    EXPECT_EQ(w.drilling().ui->Label24->text(), QStringLiteral("Außenplatte"));
    EXPECT_EQ(w.thread().ui->chkFlankFeed->text(), QStringLiteral("Flankenzustellung"));

    // Every captioned control of the four pages carries the text of its Tag.
    int captioned = 0;
    for (QWidget* c : w.findChildren<QWidget*>()) {
        const auto id = textIdOfTag(tagOf(c));
        if (!id || c == w.thread().ui->cmdThread)
            continue;
        QString shown;
        if (auto* label = qobject_cast<QLabel*>(c))
            shown = label->text();
        else if (auto* button = qobject_cast<QAbstractButton*>(c))
            shown = button->text();
        else
            continue;
        EXPECT_EQ(shown, GetText(*id).toString()) << c->objectName().toStdString();
        ++captioned;
    }
    EXPECT_GT(captioned, 80);

    // The milling position list, filled in the language and its first entry selected.
    QComboBox* position = w.milling().ui->lstPosition;
    ASSERT_EQ(position->count(), 2);
    EXPECT_EQ(position->itemText(0), QStringLiteral("Mittig zum Werkstück"));
    EXPECT_EQ(position->itemData(0).toInt(), 0);
    EXPECT_EQ(position->itemData(1).toInt(), 1);
    EXPECT_EQ(position->currentIndex(), 0);
}

TEST_F(MainWindowLoad, SetsUpTheResultGridsAndDefaults) {
    start();
    mi_frmMain& w = frmMain();
    struct Expected {
        Grid* grid;
        std::vector<qint32> captions;
        std::vector<int> widths;
    };
    const std::vector<Expected> grids = {
        {w.milling().ui->gridOutput,
         {101, 102, 103, 104, 105, 106},
         {1050, 840, 1125, 1110, 855, 810}},
        {w.turning().ui->tu_gridOutput,
         {2005, 2006, 103, 105, 106},
         {1125, 1325, 1125, 1125, 1025}},
        {w.drilling().ui->dr_gridOutput,
         {103, 105, 904, 3000, 3001, 3002, 106},
         {920, 720, 820, 820, 820, 820, 820}},
    };
    for (const Expected& e : grids) {
        SCOPED_TRACE(e.grid->objectName().toStdString());
        ASSERT_EQ(e.grid->cols(), static_cast<int>(e.captions.size()));
        EXPECT_EQ(e.grid->rows(), 1);  // the header row alone
        EXPECT_EQ(e.grid->rowHeight(0), 500);
        for (int c = 0; c < e.grid->cols(); ++c) {
            EXPECT_EQ(e.grid->textMatrix(0, c), GetText(e.captions[c]).toString());
            EXPECT_EQ(e.grid->cellAlignment(0, c), Qt::AlignCenter);
            EXPECT_EQ(e.grid->colWidth(c), e.widths[c]);
        }
        EXPECT_EQ(e.grid->colSel(), e.grid->cols() - 1);
    }
    Grid* grades = w.milling().ui->lstSort;
    EXPECT_EQ(grades->colWidth(0), 1275);
    EXPECT_EQ(grades->colWidth(1), 210);
    EXPECT_EQ(grades->colWidth(2), 0);
    EXPECT_TRUE(grades->table()->isColumnHidden(2));

    EXPECT_EQ(w.turning().ui->tu_txtDiameter->text(), QStringLiteral("80.0"));
    EXPECT_EQ(w.milling().ui->txtRelSpeed->text(), QStringLiteral("0"));
    EXPECT_EQ(w.milling().ui->txtRoundins->text(), QStringLiteral("0"));
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(w.Command27(i)->isHidden()) << i;

    // The data controls read the database; the thread page shows the start picture.
    EXPECT_TRUE(w.milling().ui->dataOper->isOpen());
    EXPECT_EQ(w.thread().ui->datThread->fieldOrEmpty(u"MethodCode").toString(),
              QStringLiteral("QUOR"));
    EXPECT_TRUE(w.thread().ui->oleThread->hasPicture());
}

TEST_F(MainWindowLoad, AFailingLoadLeavesNoWindowAndShowsTheError) {
    prepareDatabase(QStringLiteral("DROP TABLE ThreadMethod"));
    SaveSetting(QStringLiteral("Language"), QStringLiteral("83"));
    runMain();
    EXPECT_FALSE(frmMainLoaded());
    ASSERT_EQ(ui().messages.size(), 1u);
    EXPECT_TRUE(ui().messages[0].text.contains(QStringLiteral("ThreadMethod")))
        << ui().messages[0].text.toStdString();
}

struct PositionCase {
    const char* left;  // nullptr: not stored
    const char* top;
    int x;  // -1: centred
    int y;
};

class MainWindowPosition : public MainWindowTest,
                           public ::testing::WithParamInterface<PositionCase> {};

TEST_P(MainWindowPosition, ComesFromTheSettingsInTwipsOrIsCentred) {
    const PositionCase& c = GetParam();
    if (c.left)
        SaveSetting(QStringLiteral("MainLeft"), QString::fromLatin1(c.left));
    if (c.top)
        SaveSetting(QStringLiteral("MainTop"), QString::fromLatin1(c.top));
    start();
    const mi_frmMain& w = frmMain();
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const int cx = screen.x() + (screen.width() - w.width()) / 2;
    const int cy = screen.y() + (screen.height() - w.height()) / 2;
    EXPECT_EQ(w.x(), c.x < 0 ? cx : c.x);
    EXPECT_EQ(w.y(), c.y < 0 ? cy : c.y);
}

INSTANTIATE_TEST_SUITE_P(
    Settings, MainWindowPosition,
    ::testing::Values(PositionCase{nullptr, nullptr, -1, -1},  // absent: centred
                      PositionCase{"1200", "900", 80, 60}, PositionCase{"1200.4", " 900 ", 80, 60},
                      PositionCase{"1200", nullptr, 80, -1},
                      // Not a number: taken as absent instead of failing the start.
                      PositionCase{"left", "top", -1, -1}, PositionCase{"", "12,5x", -1, -1},
                      PositionCase{"1e30", "-1e30", -1, -1}));

// ---- page change and the thread calculation object -----------------------------------------

class PageChange : public MainWindowTest {};

TEST_F(PageChange, TheThreadObjectExistsExactlyWhileTheThreadPageIsShown) {
    start();
    recordHooks();
    mi_frmMain& w = frmMain();
    TabControl* tabs = w.tabMarlevo();

    tabs->setCurrentIndex(0);
    EXPECT_FALSE(gbThreadFormulasSet);
    EXPECT_EQ(goThreadFormulas, nullptr);

    tabs->setCurrentIndex(3);
    EXPECT_TRUE(gbThreadFormulasSet);
    ASSERT_NE(goThreadFormulas, nullptr);
    EXPECT_EQ(calls, QStringList{QStringLiteral("thrFlexInit(gridThrOutput)")});
    goThreadFormulas->bIsCalculated = true;

    // The activation on the thread page keeps the object it has.
    w.Form_Activate();
    ASSERT_NE(goThreadFormulas, nullptr);
    EXPECT_TRUE(goThreadFormulas->bIsCalculated);
    EXPECT_EQ(calls.size(), 1);

    // Leaving and coming back: a new object, the thread grid set up again, the lists kept.
    w.thread().ui->lstThreadCutter->addItem(QStringLiteral("16"));
    tabs->setCurrentIndex(1);
    EXPECT_EQ(goThreadFormulas, nullptr);
    EXPECT_FALSE(gbThreadFormulasSet);
    tabs->setCurrentIndex(3);
    ASSERT_NE(goThreadFormulas, nullptr);
    EXPECT_FALSE(goThreadFormulas->bIsCalculated);
    EXPECT_EQ(calls.count(QStringLiteral("thrFlexInit(gridThrOutput)")), 2);
    EXPECT_EQ(w.thread().ui->lstThreadCutter->count(), 1);
}

TEST_F(PageChange, TheActivationCreatesTheObjectOnTheThreadPage) {
    start();
    mi_frmMain& w = frmMain();
    w.tabMarlevo()->setCurrentIndex(3);
    goThreadFormulas.reset();
    gbThreadFormulasSet = false;
    w.Form_Activate();
    EXPECT_TRUE(gbThreadFormulasSet);
    EXPECT_NE(goThreadFormulas, nullptr);
    w.tabMarlevo()->setCurrentIndex(2);
    w.Form_Activate();
    EXPECT_EQ(goThreadFormulas, nullptr);
}

TEST_F(PageChange, ResetsTheOperationToThePageRootOutsideAHostCommand) {
    start();
    mi_frmMain& w = frmMain();
    w.tabMarlevo()->setCurrentIndex(3);
    for (short page : {0, 1, 2}) {
        glOperationID = 345;
        glOperationGroupID = 340;
        w.tabMarlevo()->setCurrentIndex(page);
        EXPECT_EQ(giTabIndex, page);
        EXPECT_EQ(glCategoryRootID, pageRoot(page));
        EXPECT_EQ(glOperationID, pageRoot(page));
        EXPECT_EQ(glOperationGroupID, pageRoot(page));
    }

    gbHostCommand = true;
    glOperationID = 345;
    glOperationGroupID = 340;
    w.tabMarlevo()->setCurrentIndex(0);
    EXPECT_EQ(giTabIndex, 0);
    EXPECT_EQ(glOperationID, 345);
    EXPECT_EQ(glOperationGroupID, 340);
}

TEST_F(PageChange, APageOutsideTheFourFailsAndKeepsThePage) {
    start();
    mi_frmMain& w = frmMain();
    w.tabMarlevo()->setCurrentIndex(1);
    EXPECT_THROW(w.tabMarlevo()->setCurrentIndex(4), std::out_of_range);
    EXPECT_EQ(w.tabMarlevo()->currentIndex(), 1);
}

// ---- closing the window --------------------------------------------------------------------

TEST_F(MainWindowTest, ClosingSavesPositionAndPageThenEnds) {
    start();
    ui().onEnd = ScriptedUi::OnEnd::Record;
    mi_frmMain& w = frmMain();
    w.move(80, 60);
    w.tabMarlevo()->setCurrentIndex(2);
    w.close();
    EXPECT_TRUE(ui().ended());
    EXPECT_EQ(gdbData, nullptr);
    EXPECT_EQ(GetSetting(QStringLiteral("MainLeft")), QStringLiteral("1200"));
    EXPECT_EQ(GetSetting(QStringLiteral("MainTop")), QStringLiteral("900"));
    EXPECT_EQ(GetSetting(QStringLiteral("TabIndex")), QStringLiteral("2"));
}

// Closing the databases closes every connection, the data controls' own included, so none is
// left in use when its connection goes.
TEST_F(MainWindowTest, CloseAllDbsClosesTheDataControlsToo) {
    start();
    const QList<DataControl*> controls = frmMain().findChildren<DataControl*>();
    ASSERT_FALSE(controls.isEmpty());
    bool anyOpen = false;
    for (const DataControl* c : controls) anyOpen |= c->isOpen();
    ASSERT_TRUE(anyOpen);
    CloseAllDbs();
    for (const DataControl* c : controls) EXPECT_FALSE(c->isOpen()) << c->objectName().toStdString();
    EXPECT_EQ(QSqlDatabase::connectionNames(), QStringList());
    // A data control opens again when it is next read.
    controls.front()->refresh();
    EXPECT_TRUE(controls.front()->isOpen());
}

TEST_F(MainWindowTest, ClosingWhileMinimizedSavesNothing) {
    start();
    ui().onEnd = ScriptedUi::OnEnd::Record;
    mi_frmMain& w = frmMain();
    w.setWindowState(Qt::WindowMinimized);
    w.close();
    EXPECT_TRUE(ui().ended());
    EXPECT_EQ(gdbData, nullptr);
    for (const char* key : {"MainLeft", "MainTop", "TabIndex"}) {
        EXPECT_TRUE(GetSetting(QString::fromLatin1(key)).isEmpty()) << key;
    }
}

// Positions at the ends of the 32-bit range: the window opens on the screen, and the exit steps
// store what they measure without wrapping round.
TEST_F(MainWindowTest, PositionsFarOffTheScreenComeBackAndStoreWithoutOverflow) {
    SaveSetting(QStringLiteral("MainLeft"), QStringLiteral("-2147483648"));
    SaveSetting(QStringLiteral("MainTop"), QStringLiteral("2147483647"));
    start();
    const mi_frmMain& w = frmMain();
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    EXPECT_TRUE(screen.intersects(QRect(w.pos(), w.size())))
        << w.x() << "," << w.y() << " " << w.width() << "x" << w.height();
    EXPECT_EQ(w.x(), screen.x());
    if (w.height() <= screen.height()) {
        EXPECT_EQ(w.y() + w.height(), screen.y() + screen.height());
    }

    ui().onEnd = ScriptedUi::OnEnd::Record;
    MainWindowExitState far;
    far.leftPx = -143165578;  // x 15 is below the 32-bit range
    far.topPx = 143165578;
    RunExitSteps(far);
    EXPECT_EQ(GetSetting(QStringLiteral("MainLeft")), QStringLiteral("-2147483648"));
    EXPECT_EQ(GetSetting(QStringLiteral("MainTop")), QStringLiteral("2147483647"));
}

// ---- parameter boxes, spinners, recalculate buttons -----------------------------------------

struct BoxCase {
    int page;
    const char* box;
    const char* calculation;
};

class ParameterBoxes : public MainWindowTest, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(ParameterBoxes, ADigitShowsTheRecalculateButtonAndEnterCalculates) {
    const BoxCase& c = GetParam();
    start();
    recordHooks();
    mi_frmMain& w = frmMain();
    auto* box = w.findChild<QLineEdit*>(QString::fromLatin1(c.box));
    ASSERT_NE(box, nullptr);
    QSignalSpy returns(box, &QLineEdit::returnPressed);
    box->setText(QStringLiteral("2"));
    box->setCursorPosition(1);

    QTest::keyClick(box, Qt::Key_Tab);
    EXPECT_TRUE(w.Command27(c.page)->isHidden());

    QTest::keyClick(box, Qt::Key_5);
    EXPECT_EQ(box->text(), QStringLiteral("25"));
    EXPECT_FALSE(w.Command27(c.page)->isHidden());
    EXPECT_TRUE(calls.isEmpty());

    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(calls, QStringList{QString::fromLatin1(c.calculation)});
    EXPECT_TRUE(w.Command27(c.page)->isHidden());
    EXPECT_EQ(returns.count(), 0);  // swallowed
    EXPECT_EQ(box->text(), QStringLiteral("25"));

    // The recalculate button calculates and hides itself.
    QTest::keyClick(box, Qt::Key_Backspace);
    EXPECT_FALSE(w.Command27(c.page)->isHidden());
    w.Command27(c.page)->click();
    EXPECT_EQ(calls.size(), 2);
    EXPECT_TRUE(w.Command27(c.page)->isHidden());
}

INSTANTIATE_TEST_SUITE_P(Pages, ParameterBoxes,
                         ::testing::Values(BoxCase{0, "txtap", "miCalculate"},
                                           BoxCase{0, "txtK", "miCalculate"},
                                           BoxCase{1, "tu_txtDiameter", "tuCalculate"},
                                           BoxCase{1, "tu_txtRelFeed", "tuCalculate"},
                                           BoxCase{2, "dr_txtRelSpeed", "drCalculate"}));

TEST_F(MainWindowTest, SpinnersWriteTheirBoxAndCalculateAtOnce) {
    start();
    recordHooks();
    mi_frmMain& w = frmMain();
    struct Spin {
        UpDown* spinner;
        QLineEdit* box;
        int page;
        QString calculation;
    };
    const std::vector<Spin> spins = {
        {w.milling().ui->UpDown1, w.milling().ui->txtRelSpeed, 0, "miCalculate"},
        {w.turning().ui->UpDown4, w.turning().ui->tu_txtRelFeed, 1, "tuCalculate"},
        {w.findChild<UpDown*>(QStringLiteral("UpDown6")), nullptr, 2, "drCalculate"},
    };
    for (const Spin& s : spins) {
        SCOPED_TRACE(s.calculation.toStdString());
        ASSERT_NE(s.spinner, nullptr);
        QLineEdit* box = s.box ? s.box : s.spinner->buddy();
        ASSERT_NE(box, nullptr);
        calls.clear();
        box->setText(QStringLiteral("7"));  // typed by the user
        s.spinner->stepUp();
        EXPECT_EQ(box->text(), QStringLiteral("8"));
        s.spinner->stepDown();
        s.spinner->stepDown();
        EXPECT_EQ(box->text(), QStringLiteral("6"));
        EXPECT_EQ(calls, QStringList(3, s.calculation));
        EXPECT_TRUE(w.Command27(s.page)->isHidden());

        // At the limits nothing changes and nothing is calculated.
        calls.clear();
        box->setText(QStringLiteral("100"));
        s.spinner->stepUp();
        box->setText(QStringLiteral("-100"));
        s.spinner->stepDown();
        EXPECT_TRUE(calls.isEmpty());
        EXPECT_EQ(box->text(), QStringLiteral("-100"));
    }
}

}  // namespace

// The milling page's chain on a copy of the demo catalogue: operation, cutter family, diameter or
// exchangeable head, insert, grade and the calculation, with host preselection and the failures
// of each list.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <map>
#include <memory>

#include "clicks.h"
#include "database.h"
#include "datacontrol.h"
#include "globals.h"
#include "grid.h"
#include "handoff.h"
#include "listselect.h"
#include "mi_frmMain.h"
#include "mi_pageMilling.h"
#include "mi_page_fixture.h"
#include "milling.h"
#include "pagehooks.h"
#include "pagereaders.h"
#include "qtprinters.h"
#include "reportfile.h"
#include "settings.h"
#include "tabcontrol.h"
#include "testenv.h"
#include "texts.h"

namespace marlevo {
namespace {

// Operations and families of the demo catalogue.
constexpr long kFaceMilling = 345;      // K212.08, K372.10
constexpr long kNoFamilies = 346;       // lists no family
constexpr long kShoulder = 351;         // K372.10, K617.43, K355.06 (exchangeable heads)
constexpr long kProfile = 361;          // K640.51, K640.43, K628.37
constexpr long kCopyMilling = 2064442;  // K628.37, K372.10

using test::column;
using test::entries;
using test::gridRow;
using test::txt;

QStringList gradeNames(const Grid* grid) {
    QStringList out;
    for (int r = 0; r < grid->rows(); ++r) out << grid->textMatrix(r, 0);
    return out;
}

class MiChainTest : public test::MiPageTest {};

TEST_F(MiChainTest, OneCallRunsTheWholeChainDownToTheResultGrid) {
    runOperation(kFaceMilling);
    Ui::mi_pageMilling& p = page();
    EXPECT_EQ(shown(), QStringList());
    EXPECT_EQ(p.Command9->text(), QStringLiteral("Face milling\ngeneral"));
    EXPECT_TRUE(p.oleOper->hasPicture());
    EXPECT_EQ(entries(p.lstCutter), QStringList({"K212.08", "K372.10"}));
    EXPECT_EQ(listIndex(p.lstCutter), 0);
    EXPECT_TRUE(p.Command4->isEnabled());
    EXPECT_EQ(entries(p.lstDiameter), QStringList({"50", "63", "80"}));
    EXPECT_EQ(entries(p.lstInsert), QStringList({"MT12-45N", "MT12-45R"}));
    EXPECT_EQ(gradeNames(p.lstSort), QStringList({"GV31", "GV41"}));
    EXPECT_EQ(p.lstSort->textMatrix(0, 2), QStringLiteral("6780"));
    EXPECT_EQ(p.lstSort->rowHeight(0), 200);
    EXPECT_EQ(p.lstSort->row(), 0);
    EXPECT_EQ(p.lstSort->colSel(), 1);

    // Cutter data of the 50 mm body: 4 teeth, ap 3, ae 0.75 x 50, entering angle 45.
    EXPECT_EQ(p.txtK->text(), QStringLiteral("4"));
    EXPECT_EQ(p.txtZ->text(), QStringLiteral("1"));
    EXPECT_EQ(p.txtap->text(), QStringLiteral("3.0"));
    EXPECT_EQ(p.txtae->text(), QStringLiteral("37.5"));
    EXPECT_EQ(p.txtRem1->text(), QStringLiteral("MC212-050-H22"));
    EXPECT_EQ(p.txtRoundins->text(), QStringLiteral("50"));
    EXPECT_FLOAT_EQ(gsngMiCLength, 6.0f);

    // Group 1 (v0 215, kc11 1350), grade factor 1, series 0.06 ... 0.18, SelHM 3.
    EXPECT_EQ(p.txtWorkingDia->text(), QStringLiteral("50.0"));
    EXPECT_EQ(p.txtKappa->text(), QStringLiteral("45.0"));
    EXPECT_EQ(p.txtwe->text(), QStringLiteral("97.2"));
    ASSERT_EQ(p.gridOutput->rows(), 7);
    EXPECT_EQ(gridRow(p.gridOutput, 1), QStringList({"0.10", "0.06", "317", "775", "2018", "4"}));
    EXPECT_EQ(gridRow(p.gridOutput, 3), QStringList({"0.16", "0.10", "275", "1120", "1751", "5"}));
    EXPECT_EQ(gridRow(p.gridOutput, 6), QStringList({"0.29", "0.18", "227", "1665", "1446", "7"}));
    EXPECT_EQ(p.gridOutput->row(), 3);
    EXPECT_EQ(p.gridOutput->colSel(), 5);
    EXPECT_EQ(p.gridOutput->height(), (7 * 240 + 260) / 15);
    EXPECT_TRUE(p.txtStatus->toPlainText().isEmpty());
    EXPECT_FALSE(gbRoundInsert);
    EXPECT_FALSE(gbUnsuitableGrade);
}

// The width limit's message shows with the working diameter and angle already on the page.
TEST_F(MiChainTest, WidthMessageShowsWithTheCaptionsAlreadyWritten) {
    runOperation(kFaceMilling);
    Ui::mi_pageMilling& p = page();
    shown();
    p.txtae->setText(QStringLiteral("200"));
    p.txtWorkingDia->setText(QStringLiteral("old"));
    QStringList atMessage;
    ui().onMessage = [&](const QString&) {
        atMessage << p.txtWorkingDia->text() << p.txtKappa->text();
    };
    MiCalculate();
    ui().onMessage = nullptr;
    EXPECT_EQ(shown(), QStringList({txt(132)}));
    EXPECT_EQ(atMessage, QStringList({"50.0", "45.0"}));
    EXPECT_EQ(p.txtae->text(), QStringLiteral("50.0"));
}

TEST_F(MiChainTest, PositionAtOneEdgeIsReadFromTheCombo) {
    runOperation(kFaceMilling);
    page().lstPosition->setCurrentIndex(1);
    MiLstPositionClick();
    EXPECT_EQ(page().txtwe->text(), QStringLiteral("120.0"));
    EXPECT_EQ(gridRow(page().gridOutput, 1),
              QStringList({"0.12", "0.06", "301", "907", "1915", "5"}));
    // Code setting the combo while the flag is set does not recalculate.
    page().txtap->setText(QStringLiteral("no number"));
    gbNoMatGroupClick = true;
    MiLstPositionClick();
    gbNoMatGroupClick = false;
    EXPECT_TRUE(shown().isEmpty());
}

TEST_F(MiChainTest, FamilyWithoutGuidesDisablesTheEasyChoice) {
    runOperation(kFaceMilling);
    selectListEntry(page().lstCutter, 1);
    EXPECT_FALSE(page().Command4->isEnabled());
    EXPECT_EQ(entries(page().lstDiameter), QStringList({"16", "25", "40", "50"}));
    // The body with an empty EngWidth presets ae to 0.75 times its diameter.
    EXPECT_EQ(page().txtae->text(), QStringLiteral("12.0"));
    selectListEntry(page().lstCutter, 0);
    EXPECT_TRUE(page().Command4->isEnabled());
}

// The texts of the boxes and labels that a body and a calculation fill.
QStringList toolTexts(const Ui::mi_pageMilling& p) {
    return {p.txtRem1->text(), p.txtK->text(),          p.txtZ->text(),
            p.txtap->text(),   p.txtae->text(),         p.txtKappa->text(),
            p.txtwe->text(),   p.txtWorkingDia->text(), p.txtStatus->toPlainText()};
}

TEST_F(MiChainTest, OperationWithoutFamiliesEmptiesEverythingAfterTheFamilyList) {
    runOperation(kFaceMilling);
    Ui::mi_pageMilling& p = page();
    p.txtRelFeed->setText(QStringLiteral("5"));
    MiCalculate();
    ASSERT_EQ(p.txtStatus->toPlainText(), txt(131));
    runOperation(kNoFamilies);
    EXPECT_TRUE(shown().isEmpty());
    EXPECT_EQ(p.Command9->text(), QStringLiteral("Face milling\nheavy roughing"));
    EXPECT_EQ(p.lstCutter->count(), 0);
    EXPECT_EQ(p.lstDiameter->count(), 0);
    EXPECT_EQ(p.lstInsert->count(), 0);
    EXPECT_EQ(p.lstSort->rows(), 0);
    EXPECT_EQ(p.gridOutput->rows(), 1);
    EXPECT_EQ(toolTexts(p), QStringList(9, QString()));
    EXPECT_EQ(p.txtRoundins->text(), QStringLiteral("0"));
    EXPECT_EQ(gsngMiCLength, 0.0f);
    p.txtap->setText(QStringLiteral("no number"));
    MiCalculate();
    EXPECT_TRUE(shown().isEmpty());

    MiOpenDialog(MiDialog::Surface);
    MiOpenDialog(MiDialog::Easy);
    EXPECT_EQ(shown(), QStringList({txt(2100), txt(100)}));
}

TEST_F(MiChainTest, OperationMissingFromTheTreeOffersTheChoiceAgain) {
    runOperation(kFaceMilling);
    ASSERT_TRUE(page().oleOper->hasPicture());
    runOperation(4711);
    EXPECT_EQ(page().Command9->text(), txt(139));
    EXPECT_FALSE(page().oleOper->hasPicture());
    EXPECT_EQ(page().lstCutter->count(), 0);
    EXPECT_TRUE(shown().isEmpty());
}

TEST_F(MiChainTest, ExchangeableHeadsListEachHeadOnceAndTakeTheInsertListsPlace) {
    runOperation(kShoulder);
    Ui::mi_pageMilling& p = page();
    bool opened = false;
    MiSetDialogOpener(MiDialog::Surface, [&] { opened = true; });
    selectListEntry(p.lstCutter, 2);
    EXPECT_TRUE(shown().isEmpty());
    EXPECT_EQ(entries(p.lstDiameter), QStringList({"QH-E12-Z2", "QH-E16-Z3", "QH-E20-Z4"}));
    // Consecutive rows of one head: the entry carries the part id of the last of them.
    EXPECT_EQ(listItemData(p.lstDiameter, 0).toInt(), 21052);
    EXPECT_EQ(listItemData(p.lstDiameter, 1).toInt(), 21055);
    EXPECT_EQ(p.lstDiameter->width(), 205);
    EXPECT_TRUE(p.lstInsert->isHidden());
    EXPECT_TRUE(p.lblDiameter->isHidden());
    EXPECT_EQ(p.lblInsert->x(), 376);
    EXPECT_EQ(gradeNames(p.lstSort), QStringList({"GV31", "GV41"}));
    EXPECT_EQ(p.txtRem1->text(), QStringLiteral("QH-E12-Z2"));
    EXPECT_EQ(p.txtWorkingDia->text(), QStringLiteral("12.0"));

    // Another head: its own cutter data and grades.
    selectListEntry(p.lstDiameter, 1);
    EXPECT_EQ(p.txtK->text(), QStringLiteral("3"));
    EXPECT_EQ(p.txtRoundins->text(), QStringLiteral("16"));
    EXPECT_EQ(p.txtRem1->text(), QStringLiteral("QH-E16-Z3"));
    EXPECT_EQ(gradeNames(p.lstSort), QStringList({"GV12", "GV31", "GV41"}));
    EXPECT_EQ(p.txtWorkingDia->text(), QStringLiteral("16.0"));
    EXPECT_FLOAT_EQ(gsngMiCLength, 10.0f);

    // An ordinary family restores the layout.
    selectListEntry(p.lstCutter, 0);
    EXPECT_EQ(p.lstDiameter->width(), 61);
    EXPECT_FALSE(p.lstInsert->isHidden());
    EXPECT_FALSE(p.lblDiameter->isHidden());
    EXPECT_EQ(p.lblInsert->x(), 444);
    EXPECT_EQ(entries(p.lstInsert), QStringList({"MT11-08F", "MT11-12N", "MT11-16R"}));
    EXPECT_EQ(p.txtRem1->text(), QStringLiteral("MC372-016-H16"));
    MiOpenDialog(MiDialog::Surface);
    EXPECT_TRUE(opened);
    MiSetDialogOpener(MiDialog::Surface, nullptr);
}

TEST_F(MiChainTest, DiameterClickResetsThePercentBoxes) {
    runOperation(kFaceMilling);
    Ui::mi_pageMilling& p = page();
    p.txtRelSpeed->setText(QStringLiteral("10"));
    p.txtRelFeed->setText(QStringLiteral("-5"));
    MiCalculate();
    EXPECT_EQ(p.txtStatus->toPlainText(), txt(131));
    selectListEntry(p.lstDiameter, 1);
    EXPECT_EQ(p.txtRelSpeed->text(), QStringLiteral("0"));
    EXPECT_EQ(p.txtRelFeed->text(), QStringLiteral("0"));
    EXPECT_EQ(p.txtae->text(), QStringLiteral("44.1"));  // 0.7 x 63
    EXPECT_TRUE(p.txtStatus->toPlainText().isEmpty());
}

// The chain stops at the body: the grades, the earlier body's data and its rows go with it, so
// that Enter cannot calculate with the earlier body's dimensions under this diameter.
TEST_F(MiChainTest, BodyWithoutMatchCodeShowsText107AndEmptiesWhatFollows) {
    runOperation(kFaceMilling);
    Ui::mi_pageMilling& p = page();
    selectListEntry(p.lstCutter, 1);
    ASSERT_EQ(p.gridOutput->rows(), 7);
    selectListEntry(p.lstDiameter, 3);
    EXPECT_EQ(shown(), QStringList({txt(107)}));
    EXPECT_EQ(p.lstInsert->count(), 0);
    EXPECT_EQ(p.lstSort->rows(), 0);
    EXPECT_EQ(p.gridOutput->rows(), 1);
    EXPECT_EQ(toolTexts(p), QStringList(9, QString()));
    // Nothing is chosen: a calculation does what it does without cutters, nothing.
    MiLstSortClick();
    MiCalculate();
    EXPECT_EQ(p.gridOutput->rows(), 1);
    EXPECT_EQ(shown(), QStringList());
    EXPECT_TRUE(p.txtStatus->toPlainText().isEmpty());
    EXPECT_TRUE(p.txtwe->text().isEmpty());
}

TEST_F(MiChainTest, BodyWithoutEnteringAngleEndsTheCalculationWithTheErrorBox) {
    runOperation(kFaceMilling);
    selectListEntry(page().lstCutter, 1);
    selectListEntry(page().lstDiameter, 2);
    EXPECT_EQ(page().txtKappa->text(), QStringLiteral("0.0"));
    // Series 0.04 ... of K372.10, D 40, we 2 atan(12 / 16), v0 215, ae 0.6 x 40, ap 8.
    EXPECT_EQ(page().txtwe->text(), QStringLiteral("73.7"));
    EXPECT_EQ(shown(),
              QStringList({QStringLiteral("Division by zero\n\nhm:0.04\nD:40\nwe:73.73979\n"
                                          "v0:215\nae:24\nap:8\nSel:3\nMax:6")}));
    EXPECT_EQ(page().gridOutput->rows(), 1);  // emptied to its header before the failure
}

TEST_F(MiChainTest, GradeRowsAndTheirMarks) {
    runOperation(kFaceMilling);
    Ui::mi_pageMilling& p = page();
    selectListEntry(p.lstCutter, 1);
    EXPECT_EQ(gradeNames(p.lstSort), QStringList({"GV31", "GV41", "GV12"}));

    // SelHM 0: message 1006 and the first row.
    selectListEntry(p.lstInsert, 1);
    EXPECT_EQ(gradeNames(p.lstSort), QStringList({"GV31", "GV05"}));
    EXPECT_EQ(shown(), QStringList({txt(122)}));
    EXPECT_EQ(p.gridOutput->row(), 1);

    // A factor of 0 marks the grade; the calculation goes on with the speeds at 0.
    const QString mark = p.lstSort->textMatrix(1, 1);
    EXPECT_EQ(mark, QStringLiteral("x"));
    EXPECT_EQ(p.lstSort->cellForeColor(1, 1), QColor(255, 0, 0));
    EXPECT_TRUE(p.lstSort->cellFontBold(1, 1));
    EXPECT_EQ(p.lstSort->cellFontName(1, 1), QStringLiteral("System"));
    EXPECT_TRUE(p.lstSort->textMatrix(0, 1).isEmpty());
    p.lstSort->setRow(1);
    MiLstSortClick();
    EXPECT_TRUE(shown().isEmpty());
    EXPECT_EQ(p.txtStatus->toPlainText(), txt(110));
    EXPECT_TRUE(gbUnsuitableGrade);
    EXPECT_EQ(p.gridOutput->textMatrix(1, 2), QStringLiteral("0"));
    EXPECT_EQ(p.gridOutput->textMatrix(1, 5), QStringLiteral("0"));
    p.txtRelSpeed->setText(QStringLiteral("5"));
    MiLstSortClick();
    EXPECT_EQ(p.txtStatus->toPlainText(), txt(110) + u'\n' + txt(131));  // one text a line
    p.txtRelSpeed->setText(QStringLiteral("0"));
    bool opened = false;
    MiSetDialogOpener(MiDialog::ChipSeries, [&] { opened = true; });
    MiOpenDialog(MiDialog::ChipSeries);
    EXPECT_FALSE(opened);
    EXPECT_EQ(shown(), QStringList({txt(110)}));

    // A click on the empty mark cell of a suitable grade does not recalculate.
    p.lstSort->setRow(0);
    p.lstSort->setCol(1);
    p.txtap->setText(QStringLiteral("no number"));
    MiLstSortClick();
    EXPECT_TRUE(shown().isEmpty());
    p.lstSort->setCol(0);
    MiLstSortClick();
    EXPECT_EQ(shown().size(), 2);  // message 1006 again, then the failure box
    EXPECT_FALSE(gbUnsuitableGrade);
    p.txtap->setText(QStringLiteral("3.0"));
    MiOpenDialog(MiDialog::ChipSeries);
    EXPECT_TRUE(opened);
    MiSetDialogOpener(MiDialog::ChipSeries, nullptr);
}

TEST_F(MiChainTest, GradeMissingFromTheGradeTableShowsText108AndDoesNotCalculate) {
    runOperation(kFaceMilling);
    Ui::mi_pageMilling& p = page();
    selectListEntry(p.lstCutter, 1);
    const QStringList before = gridRow(p.gridOutput, 1);
    selectListEntry(p.lstInsert, 2);
    EXPECT_EQ(shown(), QStringList({txt(108)}));
    EXPECT_EQ(gradeNames(p.lstSort), QStringList({"GV41", "GVX9"}));
    EXPECT_TRUE(p.lstSort->redraw());
    // The rows shown were the previous insert's.
    ASSERT_EQ(before.size(), 6);
    EXPECT_EQ(p.gridOutput->rows(), 1);
    EXPECT_TRUE(p.txtwe->text().isEmpty());

    // Its first grade asks for a default row beyond its four rows.
    p.lstSort->setRow(0);
    p.lstSort->setCol(0);
    MiLstSortClick();
    const QStringList messages = shown();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].endsWith(QStringLiteral("\nSel:5\nMax:4")))
        << messages[0].toStdString();
    EXPECT_EQ(p.gridOutput->rows(), 5);
}

TEST_F(MiChainTest, EmptyGradeFactorLeavesTheRowUnmarkedButEndsTheCalculation) {
    setGroup(QStringLiteral("9"));
    runOperation(kFaceMilling);
    Ui::mi_pageMilling& p = page();
    selectListEntry(p.lstCutter, 1);
    shown();
    p.lstSort->setRow(2);
    p.lstSort->setCol(0);
    MiLstSortClick();
    EXPECT_TRUE(p.lstSort->textMatrix(2, 1).isEmpty());
    EXPECT_EQ(shown(), QStringList({QStringLiteral("Invalid use of Null\n\nhm:0\nD:16\nwe:0\nv0:0\n"
                                                   "ae:12\nap:5\nSel:3\nMax:6")}));
    // The first grade's rows do not stay under this grade; what the run reached stays.
    EXPECT_EQ(p.gridOutput->rows(), 1);
    EXPECT_EQ(p.txtWorkingDia->text(), QStringLiteral("16.0"));
    EXPECT_TRUE(p.txtwe->text().isEmpty());
}

// A run that fails before it writes its rows leaves the rows shown only when they were computed
// for the tool, grade and material group highlighted now.
TEST_F(MiChainTest, FailingRunKeepsOnlyTheRowsOfTheHighlightedChoice) {
    Ui::mi_pageMilling& p = page();
    struct {
        const char* name;
        const char* group;  // when the rows are computed
        int grade;          // the grade row they are computed for
        std::function<void()> failingRun;
        bool kept;
    } const cases[] = {
        {"the same choice with a box without a number", "9", 0,
         [&p] {
             p.txtap->setText(QStringLiteral("x"));
             MiCalculate();
         },
         true},
        {"a grade with an empty factor", "9", 0,
         [&p] {
             p.lstSort->setRow(2);
             MiLstSortClick();
         },
         false},
        {"a material group that has no factor for the grade", "1", 2,
         [this] {
             setGroup(QStringLiteral("9"));
             MiUpdateLstSort(QStringLiteral("MatGroup"));
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setGroup(QString::fromLatin1(c.group));
        runOperation(kFaceMilling);
        selectListEntry(p.lstCutter, 1);
        p.lstSort->setRow(c.grade);
        MiLstSortClick();
        ASSERT_EQ(shown(), QStringList());
        const QStringList rows = column(p.gridOutput, 2);
        const QString we = p.txtwe->text();
        ASSERT_EQ(rows.size(), 7);
        c.failingRun();
        EXPECT_EQ(shown().size(), 1);
        EXPECT_EQ(column(p.gridOutput, 2), c.kept ? rows : rows.mid(0, 1));
        EXPECT_EQ(p.txtwe->text(), c.kept ? we : QString());
    }
}

// A click on an empty mark cell calculates nothing; the rows of the grade highlighted before go
// when the click highlighted another grade, and stay on a click in the same grade's row.
TEST_F(MiChainTest, ClickOnAnEmptyCellKeepsOnlyTheSameGradesRows) {
    runOperation(kFaceMilling);
    Ui::mi_pageMilling& p = page();
    view_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view_.get()));
    test::clickCell(p.lstSort, 0, 1);
    EXPECT_EQ(p.gridOutput->rows(), 7);
    test::clickCell(p.lstSort, 1, 1);
    EXPECT_EQ(p.lstSort->row(), 1);
    EXPECT_EQ(p.gridOutput->rows(), 1);
    test::clickCell(p.lstSort, 1, 0);
    EXPECT_EQ(shown(), QStringList());
    EXPECT_EQ(p.gridOutput->rows(), 7);
}

TEST_F(MiChainTest, MaterialGroupChangeKeepsTheGradeRowAndMarksAgain) {
    runOperation(kFaceMilling);
    Ui::mi_pageMilling& p = page();
    selectListEntry(p.lstCutter, 1);
    selectListEntry(p.lstInsert, 1);
    shown();
    p.lstSort->setRow(1);
    setGroup(QStringLiteral("12"));
    MiUpdateLstSort(QStringLiteral("MatGroup"));
    EXPECT_EQ(p.lstSort->row(), 1);
    EXPECT_TRUE(p.lstSort->textMatrix(1, 1).isEmpty());  // GV05 suits cast iron
    EXPECT_FALSE(gbUnsuitableGrade);
    shown();
    MiUpdateLstSort(QString());
    EXPECT_EQ(p.lstSort->row(), 0);
}

TEST_F(MiChainTest, RoundInsertAndBallFamiliesSetTheRoundInsertFlag) {
    runOperation(kProfile);
    Ui::mi_pageMilling& p = page();
    EXPECT_TRUE(shown().isEmpty());
    EXPECT_EQ(p.txtRoundins->text(), QStringLiteral("12"));
    EXPECT_TRUE(gbRoundInsert);
    // 32 + 2 sqrt(36 - 9) at ap 3
    EXPECT_EQ(p.txtWorkingDia->text(), QStringLiteral("42.4"));
    selectListEntry(p.lstCutter, 2);  // ball nose 10 mm: ap 1 -> 2 sqrt(25 - 16) = 6
    EXPECT_EQ(p.txtRoundins->text(), QStringLiteral("10"));
    EXPECT_EQ(p.txtWorkingDia->text(), QStringLiteral("6.0"));
    EXPECT_TRUE(gbRoundInsert);
}

TEST_F(MiChainTest, Family617WithFollowingOneAndTwo) {
    runOperation(kShoulder);
    Ui::mi_pageMilling& p = page();
    selectListEntry(p.lstCutter, 1);
    EXPECT_EQ(p.txtZ->text(), QStringLiteral("1"));
    // Ball rule on 2 x 4 + 25 = 33 at ap 2: 2 sqrt(16.5^2 - 14.5^2) = 15.7
    EXPECT_EQ(p.txtWorkingDia->text(), QStringLiteral("15.7"));
    selectListEntry(p.lstDiameter, 1);
    EXPECT_EQ(p.txtZ->text(), QStringLiteral("2"));
    // Round-insert rule: 32 + 2 sqrt(16 - 4) = 38.9
    EXPECT_EQ(p.txtWorkingDia->text(), QStringLiteral("38.9"));
    EXPECT_TRUE(gbRoundInsert);
}

TEST_F(MiChainTest, Operation2064442PresetsTheDepthFromTheBodyLength) {
    runOperation(kCopyMilling);
    Ui::mi_pageMilling& p = page();
    EXPECT_EQ(p.txtap->text(), QStringLiteral("5.0"));  // CLength of the 10 mm ball nose
    EXPECT_TRUE(gbRoundInsert);
    selectListEntry(p.lstCutter, 1);  // an ordinary family gets the ball rule too
    EXPECT_EQ(p.txtap->text(), QStringLiteral("10.0"));
    EXPECT_TRUE(gbRoundInsert);
    // D 16 with ap 10 beyond its half: the ball rule keeps the diameter.
    EXPECT_EQ(p.txtWorkingDia->text(), QStringLiteral("16.0"));
}

TEST_F(MiChainTest, HostPreselectionPicksTheHostsItems) {
    gbHostCommand = true;
    gbHostCutData = true;
    gsHostMode = QStringLiteral("CutData");
    glShortRemID = 2101;
    gsHostDim = QStringLiteral("25");
    gvHostInsertRem1 = QStringLiteral("MT11-08F");
    glHostInsertID = 21102;
    gsngHostAp = 2.5f;
    gsngHostAe = 7.3f;
    runOperation(kFaceMilling);
    Ui::mi_pageMilling& p = page();
    EXPECT_TRUE(shown().isEmpty());
    EXPECT_EQ(listText(p.lstCutter), QStringLiteral("K372.10"));
    EXPECT_EQ(listText(p.lstDiameter), QStringLiteral("25"));
    EXPECT_EQ(listText(p.lstInsert), QStringLiteral("MT11-08F"));
    EXPECT_EQ(p.lstSort->row(), 1);
    EXPECT_EQ(p.lstSort->textMatrix(1, 0), QStringLiteral("GV41"));
    EXPECT_EQ(p.txtap->text(), QStringLiteral("2.5"));
    EXPECT_EQ(p.txtae->text(), QStringLiteral("7.3"));
}

TEST_F(MiChainTest, HostItemsNotFoundFallBackToTheFirstEntries) {
    gbHostCommand = true;
    gbHostCutData = true;
    gsHostMode = QStringLiteral("Other");
    glShortRemID = 9999;
    gsHostDim = QStringLiteral("999");
    gvHostInsertRem1 = QStringLiteral("none");
    glHostInsertID = 1;
    runOperation(kFaceMilling);
    Ui::mi_pageMilling& p = page();
    EXPECT_TRUE(shown().isEmpty());
    EXPECT_EQ(listIndex(p.lstCutter), 0);
    EXPECT_EQ(listIndex(p.lstDiameter), 0);
    EXPECT_EQ(listIndex(p.lstInsert), 0);
    EXPECT_EQ(p.lstSort->row(), 0);
    EXPECT_EQ(p.txtap->text(), QStringLiteral("3.0"));  // not a cut-data command: the body's

    // Under host preselection an empty family list is selected all the same: text 133, and
    // nothing of the earlier family stays.
    runOperation(kNoFamilies);
    EXPECT_EQ(shown(), QStringList({txt(133) + gsCrLf + QStringLiteral("Invalid property value")}));
    EXPECT_EQ(p.lstDiameter->count() + p.lstInsert->count() + p.lstSort->rows(), 0);
    EXPECT_EQ(p.gridOutput->rows(), 1);
}

TEST_F(MiChainTest, EmptyListsReportTheirProceduresText) {
    runOperation(kFaceMilling);
    Ui::mi_pageMilling& p = page();
    gdbData->execute(QStringLiteral("DELETE FROM Parts WHERE ShortRemID = 2101"));
    selectListEntry(p.lstCutter, 1);
    EXPECT_EQ(shown(), QStringList({txt(134) + gsCrLf + QStringLiteral("Invalid property value")}));
    EXPECT_EQ(p.lstInsert->count() + p.lstSort->rows(), 0);
    EXPECT_EQ(p.gridOutput->rows(), 1);
    EXPECT_TRUE(p.txtRem1->text().isEmpty());

    gdbData->execute(QStringLiteral("UPDATE Parts SET MatchC1 = 999 WHERE ID = 13"));
    selectListEntry(p.lstCutter, 0);
    shown();
    selectListEntry(p.lstDiameter, 1);
    EXPECT_EQ(shown(), QStringList({txt(135) + gsCrLf + QStringLiteral("Invalid property value")}));
    // The body was read: its data stay; the grades and rows of the earlier body go.
    EXPECT_EQ(p.txtRem1->text(), QStringLiteral("MC212-063-H22"));
    EXPECT_EQ(p.lstSort->rows(), 0);
    EXPECT_EQ(p.gridOutput->rows(), 1);
}

// Cutter data that cannot be read: text 109 alone, and the chain stops there, so no result
// mixes the previous body's teeth, depths and angle with the new diameter. The next body that
// reads calculates as usual.
TEST_F(MiChainTest, CutterDataThatCannotBeReadStopsTheChain) {
    runOperation(kFaceMilling);
    Ui::mi_pageMilling& p = page();
    p.txtRelFeed->setText(QStringLiteral("5"));
    MiCalculate();
    const QString status = p.txtStatus->toPlainText();
    ASSERT_EQ(status, txt(131));
    shown();
    gdbData->execute(QStringLiteral("UPDATE Parts SET Teeth = NULL WHERE ID = 14"));
    p.txtRelFeed->setText(QStringLiteral("0"));
    selectListEntry(p.lstDiameter, 2);
    EXPECT_EQ(shown(), QStringList({txt(109)}));
    EXPECT_EQ(p.gridOutput->rows(), 1);
    EXPECT_EQ(p.lstSort->rows(), 0);
    EXPECT_EQ(listIndex(p.lstInsert), -1);
    EXPECT_EQ(toolTexts(p), QStringList(9, QString()));

    selectListEntry(p.lstDiameter, 0);
    EXPECT_EQ(shown(), QStringList());
    EXPECT_EQ(gradeNames(p.lstSort), QStringList({"GV31", "GV41"}));
    EXPECT_EQ(p.gridOutput->rows(), 7);
    EXPECT_EQ(p.txtK->text(), QStringLiteral("4"));
}

// A person's click on an entry not yet selected: the list selects it on the press, and its
// handler runs once, on the entry clicked, so the next list of the chain belongs to it.
TEST_F(MiChainTest, OneMouseClickOnEachListRunsTheNextStepOnce) {
    runOperation(kFaceMilling);
    Ui::mi_pageMilling& p = page();
    view_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view_.get()));
    shown();
    std::map<QString, int> runs;
    const auto counting = [&runs](const char* name, void (*handler)()) {
        return [&runs, name, handler] {
            ++runs[QString::fromLatin1(name)];
            handler();
        };
    };
    setClickHandler(p.lstCutter, counting("cutter", MiLstCutterClick));
    setClickHandler(p.lstDiameter, counting("diameter", MiLstDiameterClick));
    setClickHandler(p.lstInsert, counting("insert", MiLstInsertClick));
    const auto click = [](QListWidget* list, int row) {
        const QRect rect = list->visualItemRect(list->item(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    };

    click(p.lstCutter, 1);  // K372.10
    EXPECT_EQ(shown(), QStringList());
    EXPECT_EQ(listText(p.lstCutter), QStringLiteral("K372.10"));
    EXPECT_EQ(entries(p.lstDiameter), QStringList({"16", "25", "40", "50"}));
    EXPECT_EQ(runs, (std::map<QString, int>{{"cutter", 1}, {"diameter", 1}, {"insert", 1}}));

    runs.clear();
    click(p.lstDiameter, 1);
    EXPECT_EQ(shown(), QStringList());
    EXPECT_EQ(listIndex(p.lstDiameter), 1);
    EXPECT_EQ(p.txtWorkingDia->text(), QStringLiteral("25.0"));
    EXPECT_EQ(runs, (std::map<QString, int>{{"diameter", 1}, {"insert", 1}}));

    // The insert: a click gives what selecting the entry in code gives (this insert's own
    // message and grades), never a failure of the list.
    ASSERT_GE(p.lstInsert->count(), 2);
    selectListEntry(p.lstInsert, 1);
    const QStringList selectedInCode = shown();
    const QStringList gradesInCode = gradeNames(p.lstSort);
    ASSERT_FALSE(gradesInCode.isEmpty());
    selectListEntry(p.lstInsert, 0);
    shown();
    runs.clear();
    click(p.lstInsert, 1);
    EXPECT_EQ(shown(), selectedInCode);
    EXPECT_EQ(listIndex(p.lstInsert), 1);
    EXPECT_EQ(gradeNames(p.lstSort), gradesInCode);
    EXPECT_EQ(runs, (std::map<QString, int>{{"insert", 1}}));

    // A click on the entry already selected runs its handler again, once; so does a key.
    runs.clear();
    click(p.lstInsert, 1);
    EXPECT_EQ(runs, (std::map<QString, int>{{"insert", 1}}));
    EXPECT_EQ(shown(), selectedInCode);
    runs.clear();
    QTest::keyClick(p.lstInsert, Qt::Key_Up);
    EXPECT_EQ(listIndex(p.lstInsert), 0);
    EXPECT_EQ(runs, (std::map<QString, int>{{"insert", 1}}));
}

}  // namespace
}  // namespace marlevo

namespace marlevo {
namespace {

class MiMainWindowTest : public test::AppTest {};

// The page as the main window loads it: its procedures are attached, the position list and the
// grids are set up, and an operation handed over runs the chain into the result grid.
TEST_F(MiMainWindowTest, OperationRunsTheChainOnTheMainWindowsPage) {
    SaveSetting(QStringLiteral("DBPath"), env().catalogueCopy());
    const auto run = runMain(QString());
    ASSERT_FALSE(run.ended);
    ASSERT_NE(MiPage(), nullptr);
    ui().messages.clear();
    glOperationID = kFaceMilling;
    callHook(pageHooks().miUpdateOperation, kFaceMilling);
    callHook(pageHooks().miUpdateLstCutter, kFaceMilling);
    EXPECT_TRUE(ui().messageTexts().isEmpty()) << ui().messageTexts().join(u'|').toStdString();
    const Ui::mi_pageMilling& p = *MiPage()->ui;
    EXPECT_EQ(p.Command9->text(), QStringLiteral("Face milling\ngeneral"));
    EXPECT_EQ(listText(p.lstInsert), QStringLiteral("MT12-45N"));
    EXPECT_EQ(p.lstPosition->currentIndex(), 0);
    EXPECT_EQ(p.txtwe->text(), QStringLiteral("97.2"));
    EXPECT_EQ(p.gridOutput->rows(), 7);
    EXPECT_EQ(p.gridOutput->row(), 3);
    EXPECT_TRUE(p.txtStatus->toPlainText().isEmpty());
}

// The fields the transfer button writes, as "name=text" (MaterialNr by name alone).
QStringList handedOff(int page) {
    QStringList out;
    for (const auto& [name, value] : HandOffFields(page, *MiPage(), *MiPage()))
        out << (name == QLatin1String("MaterialNr") ? name : name + u'=' + value.toString());
    return out;
}

// Report lines "label|value" for the labels `ids` with the values `values`.
QStringList reportLines(std::initializer_list<int> ids, const QStringList& values) {
    QStringList out;
    int i = 0;
    for (int id : ids) out << test::txt(id) + u'|' + values.value(i++);
    return out;
}

// Where the chain stops without a tool, or a run fails for a grade or group just highlighted,
// the report and the transfer take only what the page shows for the choice highlighted now:
// no result line carries a figure, and the transfer has no result to write.
TEST_F(MiMainWindowTest, NoFigureOfAnEarlierChoiceIsPrintedOrHandedOff) {
    SaveSetting(QStringLiteral("DBPath"), env().catalogueCopy());
    const auto run = runMain(QString());
    ASSERT_FALSE(run.ended);
    frmMain().tabMarlevo()->setCurrentIndex(0);
    frmMain().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frmMain()));
    Ui::mi_pageMilling& p = *MiPage()->ui;
    QComboBox* groups = frmMain().lstMatGroup(0);
    const QString position = txt(25);
    struct {
        const char* name;
        std::function<void()> act;
        QStringList messages;
        QStringList selection;  // the report's values from the cutter body to the material group
        QStringList handOff;
    } const cases[] = {
        {"an operation without families",
         [] {
             glOperationID = kNoFamilies;
             callHook(pageHooks().miUpdateOperation, kNoFamilies);
             callHook(pageHooks().miUpdateLstCutter, kNoFamilies);
         },
         {},
         {"", "", "", "", "", "", "", "", position, "", "", "1"},
         {"ap=", "ae=", "DM=", "Teeth=", "MaterialNr"}},
        {"a body without a match code",
         [&p] { test::clickRow(p.lstDiameter, 3); },
         {txt(107)},
         {"", "", "", "", "", "", "", "", position, "", "", "1"},
         {"ap=", "ae=", "DM=50", "Teeth=", "MaterialNr"}},
        {"a grade with an empty factor",
         [&p, groups] {
             selectListEntry(groups, groups->findText(QStringLiteral("9")));
             test::clickCell(p.lstSort, 2, 0);
         },
         {QStringLiteral(
             "Invalid use of Null\n\nhm:0\nD:16\nwe:0\nv0:0\nae:12\nap:5\nSel:3\nMax:6")},
         {"MC372-016-H16", "MT11-08F", "GV12", "16.0", "2", "1", "5.0", "12.0", position, "",
          "90.0", "9"},
         {"ap=5.0", "ae=12.0", "DM=16", "Teeth=1", "MaterialNr"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        selectListEntry(groups, 0);
        glOperationID = kFaceMilling;
        callHook(pageHooks().miUpdateOperation, kFaceMilling);
        callHook(pageHooks().miUpdateLstCutter, kFaceMilling);
        test::clickRow(p.lstCutter, 1);
        ui().messages.clear();
        ASSERT_EQ(p.gridOutput->rows(), 7);
        c.act();
        EXPECT_EQ(ui().messageTexts(), c.messages);
        ui().messages.clear();

        // Print writes nothing; what the report would hold names nothing of the choice before.
        test::answerReportDialog(test::ReportTarget::File);
        QTest::mouseClick(frmMain().cmdPrint(0), Qt::LeftButton);
        EXPECT_EQ(ui().messageTexts(), QStringList{test::noResultsToReport()});
        EXPECT_FALSE(QFile::exists(reportFilePath()));
        const QStringList report = test::currentReportLines(0, *MiPage());
        ASSERT_EQ(report.size(), 25);
        EXPECT_EQ(report.mid(4, 12),
                  reportLines({3, 5, 6, 24, 11, 4000, 13, 14, 15, 21, 23, 10}, c.selection));
        EXPECT_EQ(report.mid(19), reportLines({101, 102, 103, 104, 105, 106}, {}));
        EXPECT_EQ(handedOff(0), c.handOff);
        ui().messages.clear();
    }
}

}  // namespace
}  // namespace marlevo

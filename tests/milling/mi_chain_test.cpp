// The milling page's chain on a copy of the demo catalogue: operation, cutter family, diameter or
// exchangeable head, insert, grade and the calculation, with host preselection and the failures
// of each list.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <memory>

#include "database.h"
#include "datacontrol.h"
#include "globals.h"
#include "grid.h"
#include "listselect.h"
#include "mi_pageMilling.h"
#include "milling.h"
#include "pagehooks.h"
#include "qtprinters.h"
#include "settings.h"
#include "testenv.h"
#include "texts.h"

namespace marlevo {
namespace {

// Operations and families of the demo catalogue.
constexpr long kFaceMilling = 345;      // K245.12, K390.11
constexpr long kNoFamilies = 346;       // lists no family
constexpr long kShoulder = 351;         // K390.11, K617.43, K316.22 (exchangeable heads)
constexpr long kProfile = 361;          // K640.51, K640.43, K628.37
constexpr long kCopyMilling = 2064442;  // K628.37, K390.11

QString txt(int id) {
    return GetText(id).toString();
}

QStringList entries(const QListWidget* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
    return out;
}

QStringList gridRow(const Grid* grid, int row) {
    QStringList out;
    for (int c = 0; c < grid->cols(); ++c) out << grid->textMatrix(row, c);
    return out;
}

QStringList gradeNames(const Grid* grid) {
    QStringList out;
    for (int r = 0; r < grid->rows(); ++r) out << grid->textMatrix(r, 0);
    return out;
}

class MiChainTest : public test::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        dbPath_ = openDemoCatalogue();

        view_ = std::make_unique<mi_pageMilling>();
        Ui::mi_pageMilling& p = page();
        addListEntry(p.lstPosition, txt(25), 0);
        addListEntry(p.lstPosition, txt(26), 1);
        p.lstPosition->setCurrentIndex(0);
        for (int g = 1; g <= 20; ++g) addListEntry(p.lstMatGroup, QString::number(g));
        p.lstMatGroup->setCurrentIndex(0);
        p.dataOper->setDatabaseName(dbPath_);
        p.dataOper->refresh();
        p.oleOper->bind(p.dataOper, QStringLiteral("Pic"));
        MiAttachPage(view_.get());
    }

    void TearDown() override {
        MiAttachPage(nullptr);
        view_.reset();
        AppTest::TearDown();
    }

    Ui::mi_pageMilling& page() { return *view_->ui; }

    // The operation as the picker or a host command hands it over.
    void runOperation(long id) {
        glOperationID = id;
        MiUpdateOperation(id);
        MiUpdateLstCutter(id);
    }

    QStringList shown() {
        QStringList out = ui().messageTexts();
        ui().messages.clear();
        return out;
    }

    void setGroup(const QString& group) {
        page().lstMatGroup->setCurrentIndex(page().lstMatGroup->findText(group));
    }

    QString dbPath_;
    std::unique_ptr<mi_pageMilling> view_;
};

TEST_F(MiChainTest, OneCallRunsTheWholeChainDownToTheResultGrid) {
    runOperation(kFaceMilling);
    Ui::mi_pageMilling& p = page();
    EXPECT_EQ(shown(), QStringList());
    EXPECT_EQ(p.Command9->text(), QStringLiteral("Face milling\ngeneral"));
    EXPECT_TRUE(p.oleOper->hasPicture());
    EXPECT_EQ(entries(p.lstCutter), QStringList({"K245.12", "K390.11"}));
    EXPECT_EQ(listIndex(p.lstCutter), 0);
    EXPECT_TRUE(p.Command4->isEnabled());
    EXPECT_EQ(entries(p.lstDiameter), QStringList({"50", "63", "80"}));
    EXPECT_EQ(entries(p.lstInsert), QStringList({"R245-12T3M-PM", "R245-12T3M-PH"}));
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
    EXPECT_EQ(p.txtRem1->text(), QStringLiteral("R245-050Q22-12M"));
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

TEST_F(MiChainTest, OperationWithoutFamiliesLeavesTheOtherListsAndCalculatesNothing) {
    runOperation(kFaceMilling);
    Ui::mi_pageMilling& p = page();
    const QStringList diameters = entries(p.lstDiameter);
    const QStringList firstRow = gridRow(p.gridOutput, 1);
    runOperation(kNoFamilies);
    EXPECT_EQ(p.Command9->text(), QStringLiteral("Face milling\nheavy roughing"));
    EXPECT_EQ(p.lstCutter->count(), 0);
    EXPECT_EQ(entries(p.lstDiameter), diameters);
    p.txtap->setText(QStringLiteral("no number"));
    MiCalculate();
    EXPECT_TRUE(shown().isEmpty());
    EXPECT_EQ(gridRow(p.gridOutput, 1), firstRow);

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
    EXPECT_EQ(entries(p.lstDiameter),
              QStringList({"QH-316-12R02", "QH-316-16R03", "QH-316-20R04"}));
    // Consecutive rows of one head: the entry carries the part id of the last of them.
    EXPECT_EQ(listItemData(p.lstDiameter, 0).toInt(), 21052);
    EXPECT_EQ(listItemData(p.lstDiameter, 1).toInt(), 21055);
    EXPECT_EQ(p.lstDiameter->width(), 205);
    EXPECT_TRUE(p.lstInsert->isHidden());
    EXPECT_TRUE(p.lblDiameter->isHidden());
    EXPECT_EQ(p.lblInsert->x(), 376);
    EXPECT_EQ(gradeNames(p.lstSort), QStringList({"GV31", "GV41"}));
    EXPECT_EQ(p.txtRem1->text(), QStringLiteral("QH-316-12R02"));
    EXPECT_EQ(p.txtWorkingDia->text(), QStringLiteral("12.0"));

    // Another head: its own cutter data and grades.
    selectListEntry(p.lstDiameter, 1);
    EXPECT_EQ(p.txtK->text(), QStringLiteral("3"));
    EXPECT_EQ(p.txtRoundins->text(), QStringLiteral("16"));
    EXPECT_EQ(p.txtRem1->text(), QStringLiteral("QH-316-16R03"));
    EXPECT_EQ(gradeNames(p.lstSort), QStringList({"GV12", "GV31", "GV41"}));
    EXPECT_EQ(p.txtWorkingDia->text(), QStringLiteral("16.0"));
    EXPECT_FLOAT_EQ(gsngMiCLength, 10.0f);

    // An ordinary family restores the layout.
    selectListEntry(p.lstCutter, 0);
    EXPECT_EQ(p.lstDiameter->width(), 61);
    EXPECT_FALSE(p.lstInsert->isHidden());
    EXPECT_FALSE(p.lblDiameter->isHidden());
    EXPECT_EQ(p.lblInsert->x(), 444);
    EXPECT_EQ(entries(p.lstInsert),
              QStringList({"R390-11T308E-PL", "R390-11T312E-PM", "R390-11T316E-PH"}));
    EXPECT_EQ(p.txtRem1->text(), QStringLiteral("R390-016Q16-11L"));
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

TEST_F(MiChainTest, BodyWithoutMatchCodeShowsText107AndStops) {
    runOperation(kFaceMilling);
    selectListEntry(page().lstCutter, 1);
    const QStringList grades = gradeNames(page().lstSort);
    selectListEntry(page().lstDiameter, 3);
    EXPECT_EQ(shown(), QStringList({txt(107)}));
    EXPECT_EQ(page().lstInsert->count(), 0);
    EXPECT_EQ(gradeNames(page().lstSort), grades);
}

TEST_F(MiChainTest, BodyWithoutEnteringAngleEndsTheCalculationWithTheErrorBox) {
    runOperation(kFaceMilling);
    selectListEntry(page().lstCutter, 1);
    selectListEntry(page().lstDiameter, 2);
    EXPECT_EQ(page().txtKappa->text(), QStringLiteral("0.0"));
    // Series 0.04 ... of K390.11, D 40, we 2 atan(12 / 16), v0 215, ae 0.6 x 40, ap 8.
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
    EXPECT_EQ(gridRow(p.gridOutput, 1), before);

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
    gvHostInsertRem1 = QStringLiteral("R390-11T308E-PL");
    glHostInsertID = 21102;
    gsngHostAp = 2.5f;
    gsngHostAe = 7.3f;
    runOperation(kFaceMilling);
    Ui::mi_pageMilling& p = page();
    EXPECT_TRUE(shown().isEmpty());
    EXPECT_EQ(listText(p.lstCutter), QStringLiteral("K390.11"));
    EXPECT_EQ(listText(p.lstDiameter), QStringLiteral("25"));
    EXPECT_EQ(listText(p.lstInsert), QStringLiteral("R390-11T308E-PL"));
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

    // Under host preselection an empty family list is selected all the same: text 133.
    runOperation(kNoFamilies);
    EXPECT_EQ(shown(), QStringList({txt(133) + gsCrLf + QStringLiteral("Invalid property value")}));
}

TEST_F(MiChainTest, EmptyListsReportTheirProceduresText) {
    runOperation(kFaceMilling);
    Ui::mi_pageMilling& p = page();
    gdbData->execute(QStringLiteral("DELETE FROM Parts WHERE ShortRemID = 2101"));
    selectListEntry(p.lstCutter, 1);
    EXPECT_EQ(shown(), QStringList({txt(134) + gsCrLf + QStringLiteral("Invalid property value")}));

    gdbData->execute(QStringLiteral("UPDATE Parts SET MatchC1 = 999 WHERE ID = 13"));
    selectListEntry(p.lstCutter, 0);
    shown();
    selectListEntry(p.lstDiameter, 1);
    EXPECT_EQ(shown(), QStringList({txt(135) + gsCrLf + QStringLiteral("Invalid property value")}));

    // Cutter data that cannot be read: text 109 alone, and the chain goes on.
    gdbData->execute(QStringLiteral("UPDATE Parts SET Teeth = NULL WHERE ID = 14"));
    selectListEntry(p.lstDiameter, 2);
    const QStringList messages = shown();
    ASSERT_FALSE(messages.isEmpty());
    EXPECT_EQ(messages[0], txt(109));
    EXPECT_EQ(gradeNames(p.lstSort), QStringList({"GV31", "GV41"}));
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
    EXPECT_EQ(listText(p.lstInsert), QStringLiteral("R245-12T3M-PM"));
    EXPECT_EQ(p.lstPosition->currentIndex(), 0);
    EXPECT_EQ(p.txtwe->text(), QStringLiteral("97.2"));
    EXPECT_EQ(p.gridOutput->rows(), 7);
    EXPECT_EQ(p.gridOutput->row(), 3);
    EXPECT_TRUE(p.txtStatus->toPlainText().isEmpty());
}

}  // namespace
}  // namespace marlevo

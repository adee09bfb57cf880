// The turning page's chain on a copy of the demo catalogue: operation, holder family, dimension,
// insert, grade grid with its marks, part data and the calculation, with host preselection and
// the failures of each list.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <memory>

#include "database.h"
#include "datacontrol.h"
#include "globals.h"
#include "grid.h"
#include "handoff.h"
#include "listselect.h"
#include "mi_frmMain.h"
#include "mi_pageMilling.h"
#include "pagehooks.h"
#include "qtprinters.h"
#include "reportfile.h"
#include "reportoutput.h"
#include "settings.h"
#include "tabcontrol.h"
#include "testenv.h"
#include "texts.h"
#include "tu_fixture.h"
#include "tu_pageTurning.h"
#include "turning.h"
#include "updown.h"

namespace marlevo {
namespace {

using namespace test;

TEST_F(TuChainTest, OneCallRunsTheWholeChainDownToTheResultGrid) {
    runOperation(kRoughing);
    Ui::tu_pageTurning& p = page();
    EXPECT_EQ(shown(), QStringList());
    EXPECT_EQ(p.Command14->text(), QStringLiteral("Longitudinal turning\nroughing"));
    EXPECT_TRUE(p.tu_oleOper->hasPicture());
    EXPECT_EQ(entries(p.tu_lstHolder),
              QStringList({"TKN.20", "TKS.25", "TKF.16", "TKE.12", "TKV.16"}));
    EXPECT_EQ(listIndex(p.tu_lstHolder), 0);
    // Every shortening rule, two designations that shorten alike, and a short one shown empty.
    EXPECT_EQ(entries(p.tu_lstDimension),
              QStringList({"2020K16", "2020K16", "TK25", "TK--3225", "", "2525M16"}));
    EXPECT_EQ(listIndex(p.tu_lstDimension), 0);
    EXPECT_TRUE(p.Command13->isEnabled());
    EXPECT_EQ(entries(p.tu_lstInsert),
              QStringList({"TI16-04F", "TI16-08M", "RT16-R08", "rt16-08"}));
    EXPECT_EQ(column(p.tu_lstSort, 0), QStringList({"GV61", "GV62", "GV63", "GV64", "GV69"}));
    EXPECT_EQ(column(p.tu_lstSort, 2), QStringList({"71101", "71102", "71103", "71104", "71105"}));
    EXPECT_EQ(column(p.tu_lstSort, 1), QStringList({"", "", "", "", ""}));  // group 1
    EXPECT_EQ(p.tu_lstSort->rowHeight(0), 200);
    EXPECT_EQ(p.tu_lstSort->row(), 0);
    EXPECT_EQ(p.tu_lstSort->colSel(), 1);
    EXPECT_EQ(p.tu_lstSort->colWidth(2), 0);

    // Part data: GV61 Maxa 2.5 x Relap 1; holder TKNRS2020K16 at 95 degrees.
    EXPECT_FLOAT_EQ(gsngTuMaxAp, 2.5f);
    EXPECT_EQ(p.tu_txtap->text(), QStringLiteral("2.5"));
    EXPECT_EQ(p.tu_txtRem1->text(), QStringLiteral("TKNRS2020K16"));
    EXPECT_EQ(p.tu_txtKappa->text(), QStringLiteral("95.0"));
    EXPECT_EQ(p.tu_lblKappa->text(), QStringLiteral("95.0"));

    // Feed steps 1 to 8: the header and eight rows, the grid high enough for all of them.
    const Grid* out = p.tu_gridOutput;
    EXPECT_EQ(out->rows(), 9);
    EXPECT_EQ(column(out, 0, 1),
              QStringList({"0.05", "0.08", "0.10", "0.12", "0.15", "0.18", "0.20", "0.25"}));
    EXPECT_EQ(out->textMatrix(8, 1), QStringLiteral("0.25"));  // 0.25 x sin 95 = 0.249
    EXPECT_EQ(out->height(), twipsToPixels(2420));
    // No row was chosen: the first is the one in use, and it is highlighted.
    EXPECT_EQ(out->row(), 1);
    EXPECT_EQ(out->rowSel(), 1);
    EXPECT_EQ(out->colSel(), 4);
    EXPECT_TRUE(p.tu_txtStatus->toPlainText().isEmpty());
}

TEST_F(TuChainTest, OperationsWithoutFamiliesOrOutsideTheTree) {
    runOperation(kRoughing);
    Ui::tu_pageTurning& p = page();
    runOperation(kNoFamilies);
    EXPECT_EQ(shown(), QStringList());
    EXPECT_EQ(p.tu_lstHolder->count(), 0);
    EXPECT_EQ(p.tu_lstDimension->count(), 0);  // the later lists held the earlier operation's
    p.tu_txtStatus->setPlainText(QStringLiteral("kept"));
    p.tu_gridOutput->setRows(3);
    TuCalculate();  // without holders nothing happens
    EXPECT_EQ(p.tu_txtStatus->toPlainText(), QStringLiteral("kept"));
    EXPECT_EQ(p.tu_gridOutput->rows(), 3);

    runOperation(kFacing);
    EXPECT_EQ(entries(p.tu_lstHolder), QStringList({"TKP.32"}));
    const QStringList messages = shown();
    ASSERT_EQ(messages.size(), 1) << messages.join(u'|').toStdString();
    EXPECT_TRUE(messages[0].startsWith(txt(134) + "\r\n")) << messages[0].toStdString();
    EXPECT_EQ(p.tu_lstDimension->count(), 0);

    runOperation(kNotInTree);
    EXPECT_EQ(p.Command14->text(), txt(139));
    EXPECT_FALSE(p.tu_oleOper->hasPicture());
}

// The captions over the selection lists, at their left edges in twips.
TEST_F(TuChainTest, SelectionCaptionsStandWhereTheFormPlacesThem) {
    Ui::tu_pageTurning& p = page();
    const std::pair<QLabel*, int> captions[] = {
        {p.Label8, 3900}, {p.Label6, 5640}, {p.Label9, 6660}, {p.Label7, 8820}};
    for (const auto& [label, left] : captions)
        EXPECT_EQ(label->x(), twipsToPixels(left)) << label->objectName().toStdString();
}

TEST_F(TuChainTest, EasyChoiceButtonFollowsTheFamilysFirstNonZeroMatchCode) {
    runOperation(kRoughing);
    Ui::tu_pageTurning& p = page();
    shown();
    // The first dimension's match code 0 gives no inserts, and the button follows the second's.
    selectListEntry(p.tu_lstHolder, kFirstMatchZero);
    EXPECT_TRUE(p.Command13->isEnabled());
    EXPECT_EQ(p.tu_lstInsert->count(), 0);
    EXPECT_EQ(shown(), QStringList());
    selectListEntry(p.tu_lstHolder, kOnlyFalseFlags);
    EXPECT_FALSE(p.Command13->isEnabled());
    EXPECT_EQ(entries(p.tu_lstInsert), QStringList({"TF16-04M"}));
    selectListEntry(p.tu_lstHolder, kRich);
    EXPECT_TRUE(p.Command13->isEnabled());
    selectListEntry(p.tu_lstHolder, kNoEasyRow);
    EXPECT_FALSE(p.Command13->isEnabled());
    EXPECT_EQ(p.tu_lstInsert->count(), 0);
    EXPECT_EQ(shown(), QStringList());

    // A first match code that is empty cannot be read: text 134, the button keeps its state.
    selectListEntry(p.tu_lstHolder, kRich);
    selectListEntry(p.tu_lstHolder, kFirstMatchNull);
    const QStringList messages = shown();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(txt(134) + "\r\n"));
    EXPECT_TRUE(p.Command13->isEnabled());
}

TEST_F(TuChainTest, DimensionsWithoutMatchCodeOrEnteringAngle) {
    runOperation(kRoughing);
    Ui::tu_pageTurning& p = page();
    shown();

    // A later dimension without match code: text 107 alone; the percent boxes are reset.
    p.tu_txtRelFeed->setText(QStringLiteral("5"));
    selectListEntry(p.tu_lstDimension, 5);
    EXPECT_EQ(shown(), QStringList({txt(107)}));
    EXPECT_EQ(p.tu_txtRelFeed->text(), QStringLiteral("0"));
    EXPECT_EQ(p.tu_lstInsert->count(), 0);

    // Without an entering angle the angle shows 0.0 and the calculation ends in its box.
    selectListEntry(p.tu_lstDimension, 4);
    EXPECT_EQ(p.tu_txtKappa->text(), QStringLiteral("0.0"));
    const QStringList messages = shown();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains(QStringLiteral("\n\nhm:0\nKappa:0\nD:80\nv0t:462\nap:2.5\n")))
        << messages[0].toStdString();
    EXPECT_EQ(p.tu_gridOutput->rows(), 1);
}

TEST_F(TuChainTest, MarksAndGroupChangesKeepTheGradeRow) {
    runOperation(kRoughing);
    Ui::tu_pageTurning& p = page();
    Grid* grades = p.tu_lstSort;
    changeGroup(QStringLiteral("4"));
    // GV62 has factor 0 for group 4; GV63 an empty factor, which leaves the cell empty.
    EXPECT_EQ(column(grades, 1), QStringList({"", "x", "", "", ""}));
    EXPECT_EQ(grades->cellForeColor(1, 1), QColor(255, 0, 0));
    EXPECT_TRUE(grades->cellFontBold(1, 1));
    EXPECT_EQ(grades->cellFontName(1, 1), QStringLiteral("System"));
    shown();

    // The marked grade is calculated with speeds 0; the status names it, and the percent text.
    grades->setRow(1);
    p.tu_txtap->setText(QStringLiteral("1.0"));
    TuLstSortClick();
    EXPECT_EQ(shown(), QStringList());
    EXPECT_EQ(p.tu_txtStatus->toPlainText(), txt(110));
    EXPECT_EQ(column(p.tu_gridOutput, 0, 1),
              QStringList({"0.10", "0.12", "0.15", "0.18", "0.20", "0.25"}));
    EXPECT_EQ(column(p.tu_gridOutput, 2, 1), QStringList(6, QStringLiteral("0")));
    p.tu_txtRelSpeed->setText(QStringLiteral("5"));
    TuLstSortClick();
    EXPECT_EQ(p.tu_txtStatus->toPlainText(), txt(110) + u'\n' + txt(131));

    // Another group keeps the row, renews the marks, presets the depth again and recalculates.
    p.tu_txtap->setText(QStringLiteral("0.7"));
    changeGroup(QStringLiteral("9"));
    EXPECT_EQ(grades->row(), 1);
    EXPECT_EQ(column(grades, 1), QStringList({"", "", "", "", ""}));
    EXPECT_EQ(p.tu_txtap->text(), QStringLiteral("2.0"));
    EXPECT_EQ(p.tu_txtStatus->toPlainText(), txt(131));
    EXPECT_EQ(shown(), QStringList());

    // An empty factor ends the calculation in its box; a grade without factor row shows 111.
    changeGroup(QStringLiteral("4"));
    grades->setRow(2);
    TuLstSortClick();
    QStringList messages = shown();
    ASSERT_EQ(messages.size(), 2);  // its limit 0 first
    EXPECT_EQ(messages[0], txt(119) + " 0.0 " + txt(121));
    EXPECT_TRUE(messages[1].contains(QStringLiteral("\n\nhm:0\n")));
    grades->setRow(4);
    TuLstSortClick();
    EXPECT_EQ(shown(), QStringList({txt(111)}));
}

// A run that fails before it writes its rows leaves the rows of the last run only when that run
// had the highlighted grade and group; the others would be printed under this grade.
TEST_F(TuChainTest, AFailedRunKeepsOnlyTheRowsOfItsOwnChoice) {
    runOperation(kRoughing);
    Ui::tu_pageTurning& p = page();
    changeGroup(QStringLiteral("4"));  // GV61 in group 4: eight rows
    struct Case {
        const char* name;
        int gradeRow;
        const char* diameter;
        const char* message;  // shown last, or contained in the failure box
        int rows;
    };
    const Case cases[] = {
        {"another grade with an empty factor", 2, "80.0", "\n\nhm:0\n", 1},
        {"another grade without a factor row", 4, "80.0", nullptr, 1},
        {"the same grade with a diameter that is no number", 0, "x", "\nD:0\n", 9},
        {"the same grade with a negative diameter", 0, "-80", "\nD:-80\n", 9},
        {"the same grade with a diameter beyond its tenth", 0, "1e30", "\nD:1E+30\n", 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        p.tu_txtDiameter->setText(QStringLiteral("80.0"));
        p.tu_lstSort->setRow(0);
        TuLstSortClick();
        ASSERT_EQ(p.tu_gridOutput->rows(), 9);
        shown();
        p.tu_txtDiameter->setText(QString::fromLatin1(c.diameter));
        p.tu_txtap->setText(QStringLiteral("0.0"));  // within every grade's limit
        p.tu_lstSort->setRow(c.gradeRow);
        TuLstSortClick();
        const QStringList messages = shown();
        ASSERT_EQ(messages.size(), 1);
        if (c.message)
            EXPECT_TRUE(messages[0].contains(QString::fromLatin1(c.message)))
                << messages[0].toStdString();
        else
            EXPECT_EQ(messages[0], txt(111));
        EXPECT_EQ(p.tu_gridOutput->rows(), c.rows);
    }
}

TEST_F(TuChainTest, GradeClickTakesTheLimitOfTheClickedRow) {
    runOperation(kRoughing);
    Ui::tu_pageTurning& p = page();
    Grid* grades = p.tu_lstSort;
    shown();
    // Row 0 (GV61) was chosen at the refill with 2.5; GV62 allows 2.0, GV63 (no Relap) 0.
    p.tu_txtap->setText(QStringLiteral("2.4"));
    grades->setRow(1);
    TuLstSortClick();
    EXPECT_EQ(shown(), QStringList({txt(119) + " 2.0 " + txt(121)}));
    EXPECT_EQ(p.tu_txtap->text(), QStringLiteral("2.0"));
    EXPECT_FLOAT_EQ(gsngTuMaxAp, 2.0f);
    grades->setRow(3);  // GV64: the limit 2.3 typed as 2.3 passes
    p.tu_txtap->setText(QStringLiteral("2.3"));
    TuLstSortClick();
    EXPECT_EQ(shown(), QStringList());
    grades->setRow(2);
    TuLstSortClick();
    EXPECT_EQ(p.tu_txtap->text(), QStringLiteral("0.0"));
    shown();

    // A click on the empty mark cell changes nothing; any other cell calculates.
    grades->setRow(0);
    grades->setCol(1);
    p.tu_txtap->setText(QStringLiteral("no number"));
    TuLstSortClick();
    EXPECT_EQ(shown(), QStringList());
    grades->setCol(0);
    TuLstSortClick();
    EXPECT_EQ(shown().size(), 1);  // the failure box
}

TEST_F(TuChainTest, FeedStepsBeyondTheTableOrStartAboveStop) {
    runOperation(kRoughing);
    Ui::tu_pageTurning& p = page();
    selectListEntry(p.tu_lstInsert, 1);  // TI16-08M: GV61 steps 9 to 5, GV62 15 to 25
    EXPECT_EQ(shown(), QStringList());
    EXPECT_EQ(p.tu_gridOutput->rows(), 1);
    EXPECT_EQ(p.tu_gridOutput->height(), twipsToPixels(500));
    p.tu_lstSort->setRow(1);
    TuLstSortClick();
    const QStringList messages = shown();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains(QStringLiteral("\n\nhm:1.49")));
    EXPECT_EQ(p.tu_gridOutput->rows(), 7);  // steps 15 to 20 stay
}

TEST_F(TuChainTest, ListFailuresOnEntriesSetByHand) {
    runOperation(kRoughing);
    Ui::tu_pageTurning& p = page();
    shown();
    // A grade whose part has no row: the part data fail with 1008 after the limit was kept.
    const float before = gsngTuMaxAp;
    p.tu_lstSort->setTextMatrix(0, 2, QStringLiteral("99999999"));
    setListItemData(p.tu_lstDimension, 0, 99999998);
    TuUpdatePartData();
    EXPECT_EQ(shown(), QStringList({txt(145)}));
    EXPECT_FLOAT_EQ(gsngTuMaxAp, before);
    // The grade list of a dimension without its part row: no current record, text 108.
    TuUpdateLstSort(QString());
    EXPECT_EQ(shown(), QStringList({txt(108)}));
    // An insert that has no grades: the grid stays empty and text 136 shows.
    setListItemData(p.tu_lstDimension, 0, 71001);
    addListEntry(p.tu_lstInsert, QStringLiteral("TI99-00X"));
    selectListEntry(p.tu_lstInsert, 4);
    const QStringList messages = shown();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(txt(136) + "\r\n"));
    EXPECT_EQ(p.tu_lstSort->rows(), 0);
}

TEST_F(TuChainTest, HostPreselectionTakesTheLastMatchElseTheFirstEntry) {
    gbHostCommand = true;
    gbHostCutData = true;
    gsHostMode = QStringLiteral("CutData");
    glShortRemID = 101;
    gsHostDim = QStringLiteral("2020K16");
    gvHostInsertRem1 = QStringLiteral("TI16-04F");
    glHostInsertID = 1102;
    gsngHostAp = 3.5f;
    gsngHostDM = 60;
    runOperation(kRoughing);
    Ui::tu_pageTurning& p = page();
    EXPECT_EQ(listIndex(p.tu_lstHolder), 0);
    EXPECT_EQ(listIndex(p.tu_lstDimension), 1);  // both shorten to 2020K16: the last wins
    EXPECT_EQ(p.tu_txtRem1->text(), QStringLiteral("TKNLS2020K16"));
    EXPECT_EQ(p.tu_lstSort->row(), 1);
    // The record's depth beyond the grade's 2.0 is corrected by the calculation.
    EXPECT_EQ(p.tu_txtDiameter->text(), QStringLiteral("60.0"));
    EXPECT_EQ(shown(), QStringList({txt(119) + " 2.0 " + txt(121)}));
    EXPECT_EQ(p.tu_txtap->text(), QStringLiteral("2.0"));

    // Nothing matches: the first entries; an empty insert list under preselection fails (135).
    glShortRemID = 999;
    gsHostDim = QStringLiteral("none");
    gvHostInsertRem1 = QStringLiteral("none");
    glHostInsertID = 0;
    gsHostMode.clear();
    runOperation(kRoughing);
    EXPECT_EQ(listIndex(p.tu_lstDimension), 0);
    EXPECT_EQ(listIndex(p.tu_lstInsert), 0);
    EXPECT_EQ(p.tu_lstSort->row(), 0);
    EXPECT_EQ(p.tu_txtap->text(), QStringLiteral("2.5"));
    EXPECT_EQ(shown(), QStringList());
    selectListEntry(p.tu_lstHolder, kFirstMatchZero);
    QStringList messages = shown();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(txt(135) + "\r\n"));
    // An operation without families under preselection: the empty holder list fails (2007).
    runOperation(kNoFamilies);
    messages = shown();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(txt(2007) + "\r\n"));
    gbHostCommand = gbHostCutData = false;
}

TEST_F(TuChainTest, DialogButtonsNeedAHolderAndRunTheirOpeners) {
    Ui::tu_pageTurning& p = page();
    view_->resize(720, 520);
    view_->show();
    QStringList opened;
    const std::pair<TuDialog, const char*> dialogs[] = {{TuDialog::Easy, "easy"},
                                                        {TuDialog::Surface, "surface"},
                                                        {TuDialog::Depth, "depth"},
                                                        {TuDialog::MaterialGroup, "groups"}};
    for (const auto& [dialog, name] : dialogs)
        TuSetDialogOpener(dialog, [&, name = name] { opened << QString::fromLatin1(name); });
    QTest::mouseClick(p.Command13, Qt::LeftButton);
    QTest::mouseClick(p.Command18, Qt::LeftButton);
    EXPECT_EQ(shown(), QStringList({txt(2100), txt(2100)}));
    EXPECT_TRUE(opened.isEmpty());
    runOperation(kRoughing);
    shown();
    for (QPushButton* b : {p.Command13, p.Command18, p.Command15, p.Command17, p.Command19})
        QTest::mouseClick(b, Qt::LeftButton);
    EXPECT_EQ(opened, QStringList({"easy", "surface", "depth", "depth", "groups"}));
    for (const auto& [dialog, name] : dialogs) TuSetDialogOpener(dialog, nullptr);
}

TEST_F(TuChainTest, ClicksOfAPersonOnTheListsAndGrids) {
    Ui::tu_pageTurning& p = page();
    view_->resize(720, 520);
    view_->show();
    runOperation(kRoughing);
    shown();
    p.tu_txtRelSpeed->setText(QStringLiteral("10"));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view_.get()));
    QTest::mouseClick(p.tu_lstDimension->viewport(), Qt::LeftButton, {},
                      p.tu_lstDimension->visualItemRect(p.tu_lstDimension->item(3)).center());
    EXPECT_EQ(listIndex(p.tu_lstDimension), 3);
    EXPECT_EQ(shown(), QStringList());
    EXPECT_EQ(p.tu_txtRelSpeed->text(), QStringLiteral("0"));
    EXPECT_EQ(entries(p.tu_lstInsert), QStringList({"TI25-12R"}));
    EXPECT_EQ(p.tu_txtKappa->text(), QStringLiteral("45.0"));
    EXPECT_FLOAT_EQ(gsngTuMaxAp, 4.0f);

    selectListEntry(p.tu_lstDimension, 0);
    QTest::mouseClick(p.tu_lstInsert->viewport(), Qt::LeftButton, {},
                      p.tu_lstInsert->visualItemRect(p.tu_lstInsert->item(1)).center());
    EXPECT_EQ(column(p.tu_lstSort, 0), QStringList({"GV61", "GV62", "GV65"}));
    shown();

    // A click on the grade name of row 2 calculates with it; the mouse-up narrows the selection.
    p.tu_txtap->setText(QStringLiteral("1.0"));
    QTableWidget* table = p.tu_lstSort->table();
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                      table->visualItemRect(table->item(2, 0)).center());
    EXPECT_EQ(p.tu_lstSort->row(), 2);
    EXPECT_EQ(p.tu_lstSort->rowSel(), 2);
    EXPECT_EQ(p.tu_gridOutput->rows(), 7);  // GV65: steps 3 to 8
    EXPECT_EQ(shown(), QStringList());

    QTableWidget* results = p.tu_gridOutput->table();
    QTest::mouseClick(
        results->viewport(), Qt::LeftButton, {},
        results->visualItemRect(results->item(2, 1)).center());  // below the header row
    EXPECT_EQ(p.tu_gridOutput->row(), 3);
    EXPECT_EQ(p.tu_gridOutput->rowSel(), 3);
}

}  // namespace
}  // namespace marlevo

namespace marlevo {
namespace {

using test::txt;

// The page as the main window loads it: its procedures are attached, host commands run its
// chain, and the keys of the parameter boxes and the spinners recalculate it.
class TuMainWindowTest : public test::AppTest {
protected:
    const Ui::tu_pageTurning& start(const QString& command) {
        SaveSetting(QStringLiteral("DBPath"), env().catalogueCopy());
        const auto run = runMain(command);
        EXPECT_FALSE(run.ended);
        EXPECT_NE(TuPage(), nullptr);
        return *TuPage()->ui;
    }
};

TEST_F(TuMainWindowTest, HostCommandWithCutDataPresetsTheRecordsValues) {
    // Holder part 1001 (dimension 2020K16, which two dimensions show), insert part 1102 (the
    // second grade of TI16-04F), record 20: group 9, ap 3.5 beyond the grade's 2.0, D 60.
    const Ui::tu_pageTurning& p = start(QStringLiteral("1001,411,410,1,CutData,1102,20"));
    EXPECT_EQ(p.lstMatGroup->currentText(), QStringLiteral("9"));
    EXPECT_EQ(listIndex(p.tu_lstDimension), 1);
    EXPECT_EQ(listText(p.tu_lstInsert), QStringLiteral("TI16-04F"));
    EXPECT_EQ(p.tu_lstSort->row(), 1);
    EXPECT_EQ(p.tu_txtDiameter->text(), QStringLiteral("60.0"));
    EXPECT_EQ(p.tu_txtap->text(), QStringLiteral("2.0"));
    EXPECT_EQ(ui().messageTexts(), QStringList({txt(119) + " 2.0 " + txt(121)}));
    EXPECT_EQ(p.tu_gridOutput->rows(), 7);  // GV62: steps 3 to 8
    EXPECT_FALSE(gbHostCommand || gbHostCutData);
}

TEST_F(TuMainWindowTest, HostCommandWithoutCutDataTakesTheFirstInsertAndGrade) {
    const Ui::tu_pageTurning& p = start(QStringLiteral("1001,411,410,1,Show,1102,20"));
    EXPECT_EQ(listIndex(p.tu_lstDimension), 1);
    EXPECT_EQ(listIndex(p.tu_lstInsert), 0);
    EXPECT_EQ(p.tu_lstSort->row(), 0);
    EXPECT_EQ(p.tu_txtap->text(), QStringLiteral("2.5"));
    EXPECT_EQ(p.tu_txtDiameter->text(), QStringLiteral("80.0"));
    EXPECT_TRUE(ui().messageTexts().isEmpty()) << ui().messageTexts().join(u'|').toStdString();
}

TEST_F(TuMainWindowTest, RecordWithoutDiameterEndsInTheErrorBox) {
    const Ui::tu_pageTurning& p = start(QStringLiteral("1001,411,410,1,CutData,1102,22"));
    EXPECT_EQ(p.tu_txtDiameter->text(), QStringLiteral("0.0"));
    const QStringList messages = ui().messageTexts();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains(QStringLiteral("\nD:0\n"))) << messages[0].toStdString();
    EXPECT_EQ(p.tu_gridOutput->rows(), 1);
}

// A step of the chain that ends without a tool empties everything after it: nothing of the
// earlier tool is left to print or to hand to the host.
TEST_F(TuMainWindowTest, AStepWithoutAToolLeavesNothingToPrintOrTransfer) {
    const Ui::tu_pageTurning& p = start(QStringLiteral("1001,411,410,1,Show,1102,20"));
    frmMain().show();
    frmMain().tabMarlevo()->setCurrentIndex(1);
    struct Case {
        const char* name;
        void (*step)(const Ui::tu_pageTurning&);
        int message;     // 0: none; the text shown alone or leading the error description
        bool hasInsert;  // the insert list keeps the entry the step selected
    };
    const Case cases[] = {
        {"an operation without families",
         [](const Ui::tu_pageTurning&) { TuUpdateLstHolder(test::kNoFamilies); }, 0, false},
        {"a family without dimensions",
         [](const Ui::tu_pageTurning&) { TuUpdateLstHolder(test::kFacing); }, 134, false},
        {"a dimension without match code",
         [](const Ui::tu_pageTurning& p) { selectListEntry(p.tu_lstDimension, 5); }, 107, false},
        {"a dimension without inserts",
         [](const Ui::tu_pageTurning& p) {
             selectListEntry(p.tu_lstHolder, test::kFirstMatchZero);
         },
         0, false},
        {"an insert without grades",
         [](const Ui::tu_pageTurning& p) {
             addListEntry(p.tu_lstInsert, QStringLiteral("TI99-00X"));
             selectListEntry(p.tu_lstInsert, p.tu_lstInsert->count() - 1);
         },
         136, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TuUpdateLstHolder(test::kRoughing);
        p.tu_gridOutput->setRow(3);
        ASSERT_GT(p.tu_gridOutput->rows(), 1);
        ui().messages.clear();
        c.step(p);
        const QStringList messages = ui().messageTexts();
        if (c.message == 0) {
            EXPECT_EQ(messages, QStringList());
        } else {
            ASSERT_EQ(messages.size(), 1);
            EXPECT_TRUE(messages[0] == txt(c.message) ||
                        messages[0].startsWith(txt(c.message) + "\r\n"))
                << messages[0].toStdString();
        }
        EXPECT_EQ(p.tu_lstSort->rows(), 0);
        EXPECT_EQ(p.tu_gridOutput->rows(), 1);
        EXPECT_EQ(p.tu_txtStatus->toPlainText(), QString());
        EXPECT_EQ(p.tu_txtap->text(), QString());
        ui().messages.clear();

        // Dimension, insert, grade, entering angle and the five results (lines 5 to 7, 11, 15
        // to 19); the group, diameter and depth are the user's.
        // Print writes nothing; what the report would hold names nothing of the tool before.
        test::answerReportDialog(test::ReportTarget::File);
        QTest::mouseClick(frmMain().cmdPrint(1), Qt::LeftButton);
        EXPECT_EQ(ui().messageTexts(), QStringList{test::noResultsToReport()});
        EXPECT_FALSE(QFile::exists(reportFilePath()));
        ui().messages.clear();
        QStringList values;
        for (const QString& line : test::currentReportLines(1, *TuPage()))
            values << line.section(u'|', 1);
        ASSERT_EQ(values.size(), 19);
        EXPECT_EQ(values.mid(4, 3),
                  (QStringList{"", c.hasInsert ? QStringLiteral("TI99-00X") : QString(), ""}));
        EXPECT_EQ(values[10], QString());
        EXPECT_EQ(values.mid(14, 5), QStringList(5, QString()));

        QStringList handedOver;
        for (const auto& [field, value] : HandOffFields(1, *TuPage(), frmMain().milling()))
            handedOver << field;
        EXPECT_EQ(handedOver, QStringList({"DM", "ap", "Teeth", "MaterialNr"}));
    }
}

TEST_F(TuMainWindowTest, KeysAndSpinnersOfTheParameterBoxes) {
    const Ui::tu_pageTurning& p = start(QStringLiteral("1001,411,410,1,Show,1102,20"));
    frmMain().show();
    frmMain().tabMarlevo()->setCurrentIndex(1);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frmMain()));
    ui().messages.clear();
    const QString before = p.tu_gridOutput->textMatrix(1, 2);

    // Typing shows the recalculate button and calculates nothing; Enter calculates.
    p.tu_txtap->setFocus();
    p.tu_txtap->selectAll();
    QTest::keyClicks(p.tu_txtap, QStringLiteral("0.4"));
    EXPECT_TRUE(p.Command27->isVisible());
    EXPECT_EQ(p.tu_gridOutput->textMatrix(1, 2), before);
    QTest::keyClick(p.tu_txtap, Qt::Key_Return);
    EXPECT_FALSE(p.Command27->isVisible());
    EXPECT_NE(p.tu_gridOutput->textMatrix(1, 2), before);  // the depth factor 1.2
    EXPECT_EQ(p.tu_txtap->text(), QStringLiteral("0.4"));

    // A spinner step recalculates at once with the new percent.
    QTest::mouseClick(p.UpDown4->upButton(), Qt::LeftButton);
    EXPECT_EQ(p.tu_txtRelFeed->text(), QStringLiteral("1"));
    EXPECT_EQ(p.tu_txtStatus->toPlainText(), txt(131));
    EXPECT_TRUE(ui().messageTexts().isEmpty()) << ui().messageTexts().join(u'|').toStdString();
}

}  // namespace
}  // namespace marlevo

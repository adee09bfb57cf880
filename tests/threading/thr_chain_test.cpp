// The thread page on a copy of the demo catalogue: the method dialog, the tool lists with their
// marks, the pitch box's two modes with the range prompts and the depth tables, the driver with its
// messages, and the result grid; broken data in edited copies.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "ThrFlexNew.h"
#include "ThreadFormulas.h"
#include "clicks.h"
#include "database.h"
#include "globals.h"
#include "grid.h"
#include "listselect.h"
#include "pagehooks.h"
#include "pagereaders.h"
#include "qtprinters.h"
#include "startup.h"
#include "testenv.h"
#include "texts.h"
#include "thr_frmSelectMethod.h"
#include "thr_frmWarnings.h"
#include "thr_pageThread.h"
#include "thr_pagetest.h"
#include "thr_reports.h"
#include "threaddb.h"
#include "threading.h"
#include "thrmethod.h"

namespace marlevo {
namespace {

using test::column;
using test::entries;
using test::gridRow;
using test::txt;

using test::click;
using test::clickCell;
using test::clickRow;

class ThrChainTest : public test::ThrPageTest {
protected:
    // The method dialog, opened as the method button opens it, with the type chosen by a click
    // and the method options clicked; OK or Cancel at the end.
    void chooseMethod(QRadioButton* Ui::thr_frmSelectMethod::*type,
                      std::vector<QRadioButton* Ui::thr_frmSelectMethod::*> options = {},
                      bool ok = true) {
        thr_frmSelectMethod dialog(view_.get());
        dialog.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        Ui::thr_frmSelectMethod& d = dialog.form();
        click(d.*type);
        for (auto option : options) click(d.*option);
        click(ok ? d.cmdOK : d.cmdCancel);
    }

    void chooseIsoMetric() { chooseMethod(&Ui::thr_frmSelectMethod::optIsoMetric); }

    // Insert size, insert and grade by their texts, each by a click.
    void choose(const QString& size, const QString& insert, const QString& grade = {}) {
        Ui::thr_pageThread& p = page();
        clickRow(p.lstThreadCutter, entries(p.lstThreadCutter).indexOf(size));
        clickRow(p.lstThreadInsert, entries(p.lstThreadInsert).indexOf(insert));
        if (!grade.isEmpty())
            clickCell(p.flxThreadSort, column(p.flxThreadSort, 0).indexOf(grade), 0);
    }

    void typePitch(const QString& pitch) { page().txtPitch->setText(pitch); }

    QStringList shown() {
        QStringList out = ui().messageTexts();
        ui().messages.clear();
        return out;
    }
};

using D = Ui::thr_frmSelectMethod;

TEST_F(ThrChainTest, IsoMetricWithTheDefaultMethodFillsTheListsAndCalculatesTheFirstGrade) {
    chooseIsoMetric();
    Ui::thr_pageThread& p = page();
    EXPECT_EQ(gsThrMethodCode, QStringLiteral("ERT"));
    EXPECT_EQ(gsThrHand, QStringLiteral("R"));
    EXPECT_EQ(p.cmdThread->text(), txt(11001) + QChar(u'\n') + txt(11015));
    EXPECT_EQ(f().sThrThreadId, QStringLiteral("1"));
    EXPECT_EQ(f().sThrPos3, QStringLiteral("E"));
    EXPECT_EQ(f().sThrPos4, QStringLiteral("R"));
    EXPECT_TRUE(f().bAllowClick);
    EXPECT_EQ(entries(p.lstThreadCutter), (QStringList{"11", "16", "22"}));
    EXPECT_EQ(entries(p.lstThreadDimension), (QStringList{"TH11-E16R", "TH11-E20R"}));
    EXPECT_EQ(entries(p.lstThreadInsert), (QStringList{"TI11-E075", "TI11-E045"}));
    EXPECT_EQ(column(p.flxThreadSort, 0, 1), (QStringList{"GV31", "GV41"}));
    EXPECT_EQ(p.flxThreadSort->rowHeight(0), 0);
    EXPECT_EQ(p.flxThreadSort->row(), 1);
    EXPECT_EQ(p.flxThreadSort->colSel(), 1);
    EXPECT_EQ(p.txtPitch->text(), QStringLiteral("0.75"));
    EXPECT_TRUE(p.txtPitch->isReadOnly());
    EXPECT_TRUE(f().bIsCalculated);
    EXPECT_GT(p.gridThrOutput->rows(), 2);
    EXPECT_EQ(p.lblWarning->text(), txt(11001));
    EXPECT_EQ(f().gsWarningCurrent, txt(11001));
    EXPECT_TRUE(p.oleThread->hasPicture());
    EXPECT_EQ(shown(), QStringList());
}

TEST_F(ThrChainTest, MethodOptionsGiveTheirCodesAndHandTexts) {
    struct Case {
        std::vector<QRadioButton * D::*> options;
        const char* code;
        int handText;
    };
    const Case cases[] = {
        {{&D::optInternal, &D::optReverse, &D::optLeft}, "NLA", 11015},
        {{&D::optInternal, &D::optLeft}, "NLT", 11016},
        {{&D::optReverse}, "ERA", 11016},
        {{&D::optLeft, &D::optReverse}, "ELA", 11015},
    };
    for (const Case& c : cases) {
        thr_frmSelectMethod dialog(view_.get());
        dialog.show();
        click(dialog.form().optIsoMetric);
        for (auto option : c.options) click(dialog.form().*option);
        EXPECT_EQ(gsThrMethodCode, QString::fromLatin1(c.code));
        EXPECT_EQ(dialog.form().Thrdir->text(), txt(c.handText)) << c.code;
        dialog.reject();
    }
}

TEST_F(ThrChainTest, VProfileTitlesCarryTheProfileHintOnTheMessageLineOnly) {
    chooseMethod(&D::optVProfile55);
    EXPECT_EQ(page().lblWarning->text(), txt(11002) + QStringLiteral(" - ") + txt(11048));
    EXPECT_EQ(f().gsWarningCurrent, txt(11002));
    EXPECT_EQ(gsThrType, QStringLiteral("VProfile55"));
    EXPECT_EQ(gsThrTypeNr, QStringLiteral("2"));
}

TEST_F(ThrChainTest, BackReturnsToTheTypeStepAndKeepsTheLastType) {
    thr_frmSelectMethod dialog(view_.get());
    dialog.show();
    D& d = dialog.form();
    EXPECT_FALSE(d.cmdOK->isVisible());
    click(d.optBSW);
    EXPECT_TRUE(d.fraThread->isVisible());
    EXPECT_FALSE(d.fraThreadChoice->isVisible());
    EXPECT_EQ(dialog.windowTitle(), txt(11007));
    click(d.cmdBack);
    EXPECT_EQ(dialog.windowTitle(), txt(10139));
    EXPECT_TRUE(d.fraThreadChoice->isVisible());
    EXPECT_FALSE(d.fraThread->isVisible());
    EXPECT_FALSE(d.cmdOK->isVisible());
    EXPECT_TRUE(d.Thrdir->isVisible());
    EXPECT_EQ(gsThrType, QStringLiteral("BSW"));
    EXPECT_EQ(page().cmdThread->text(), txt(10139) + QChar(u'\n') + txt(11015));
    // The hidden types cannot be chosen.
    EXPECT_FALSE(d.optMJ->isVisible());
    EXPECT_FALSE(d.optTrDin103->isVisible());
    EXPECT_FALSE(d.optRoundDin405->isVisible());
    dialog.reject();
}

TEST_F(ThrChainTest, CancelEmptiesTheSelectionAndTheDriverThenAsksForAMethod) {
    chooseIsoMetric();
    ASSERT_TRUE(f().bIsCalculated);
    page().lblWarning->setText(QStringLiteral("before"));
    const QString button = page().cmdThread->text();
    chooseMethod(&D::optVProfile60, {&D::optInternal}, false);
    EXPECT_TRUE(gsThrType.isEmpty());
    EXPECT_TRUE(gsThrSide.isEmpty());
    EXPECT_TRUE(gsThrToolHand.isEmpty());
    EXPECT_EQ(page().lblWarning->text(), QStringLiteral("before"));
    EXPECT_EQ(page().cmdThread->text(), txt(11003) + QChar(u'\n') + txt(11015));
    EXPECT_NE(page().cmdThread->text(), button);
    // The plan shown belongs to the emptied selection: neither listing nor NC program use it,
    // and the next run stops instead of planning an internal insert as an external one.
    EXPECT_FALSE(f().bIsCalculated);
    click(page().cmdThrCalc);
    EXPECT_EQ(shown(), QStringList{txt(11037)});
    EXPECT_FALSE(f().bIsCalculated);
    EXPECT_EQ(page().gridThrOutput->textMatrix(1, 1), QString());
}

// After Cancel an action asks for the method once, though an insert or grade click that changes
// the pitch box runs the driver twice (the box's change handler runs it too).
TEST_F(ThrChainTest, AfterCancelEachActionAsksForTheMethodOnce) {
    chooseIsoMetric();
    choose(QStringLiteral("16"), QStringLiteral("TI16-E150"), QStringLiteral("GV21"));
    chooseMethod(&D::optIsoMetric, {}, false);
    Ui::thr_pageThread& p = page();
    const QStringList once{txt(11037)};
    clickRow(p.lstThreadInsert, entries(p.lstThreadInsert).indexOf(QStringLiteral("TI16-E100")));
    EXPECT_EQ(p.txtPitch->text(), QStringLiteral("1"));
    EXPECT_EQ(shown(), once);
    p.txtPitch->setText(QStringLiteral("2"));
    EXPECT_EQ(shown(), once);
    clickCell(p.flxThreadSort, 2, 0);
    EXPECT_EQ(p.txtPitch->text(), QStringLiteral("1"));
    EXPECT_EQ(shown(), once);
    QTest::keyClick(p.txtDiameter, Qt::Key_Return);
    EXPECT_EQ(shown(), once);
    click(p.chkFlankFeed);
    EXPECT_EQ(shown(), once);
}

// A step of the chain that finds no tool empties the lists after it and the result grid, so
// nothing of the insert calculated before stays to be shown, listed or printed.
TEST_F(ThrChainTest, AStepWithoutAToolEmptiesWhatFollowsIt) {
    ThrReportsRegister();
    struct Unregister {
        ~Unregister() {
            ThrSetDialogOpener(ThrDialog::DataListing, nullptr);
            ThrSetDialogOpener(ThrDialog::NcProgram, nullptr);
        }
    } unregister;
    const auto clickSize22 = [this] {
        clickRow(page().lstThreadCutter,
                 entries(page().lstThreadCutter).indexOf(QStringLiteral("22")));
    };
    const struct {
        const char* what;
        const char* sql;  // on the catalogue, after the first plan
        std::function<void()> act;
        QString message;  // the start of the one message shown, when there is one
        QStringList inserts;
    } cases[] = {
        {"an insert size without inserts", "DELETE FROM ThreadInsert WHERE MatchM1 = 2201",
         clickSize22, QString(), QStringList{QString()}},
        {"an insert size without dimensions", "DELETE FROM ThreadHolder WHERE MatchC1 = 2201",
         clickSize22, QString(), QStringList()},
        {"a method without tools", "", [this] { chooseMethod(&D::optUNJ, {&D::optInternal}); },
         txt(11051), QStringList()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        gsDBPath = env().catalogueCopy(QStringLiteral("step%1").arg(&c - cases));
        test::execSql(
            gsDBPath,
            QStringLiteral("UPDATE MatGroup SET kc11 = 1700, mc = 0.25 WHERE matgroupid = 1"));
        chooseIsoMetric();
        choose(QStringLiteral("16"), QStringLiteral("TI16-E150"), QStringLiteral("GV21"));
        ASSERT_TRUE(f().bIsCalculated);
        if (*c.sql)
            test::execSql(gsDBPath, QString::fromLatin1(c.sql));
        c.act();
        Ui::thr_pageThread& p = page();
        const QStringList messages = shown();
        if (c.message.isEmpty()) {
            EXPECT_EQ(messages, QStringList());
        } else {
            ASSERT_EQ(messages.size(), 1);
            EXPECT_TRUE(messages.front().startsWith(c.message)) << messages.front().toStdString();
        }
        EXPECT_EQ(entries(p.lstThreadInsert), c.inserts);
        EXPECT_EQ(p.flxThreadSort->rows(), 1);
        EXPECT_EQ(gridRow(p.gridThrOutput, 1, 4), (QStringList{"", "", "", ""}));
        EXPECT_EQ(p.txtSpeed->text(), QString());
        EXPECT_EQ(p.txtHelixAngle->text(), QString());
        // (Else the buttons below would open their windows.)
        ASSERT_FALSE(f().bIsCalculated);
        // The listing and the NC program do what they do on an empty page.
        click(p.cmdThrPrint);
        click(p.cmdProgram);
        EXPECT_EQ(shown(), (QStringList{QStringLiteral("There are no calculations."), txt(11036)}));
    }
}

// However the plan is emptied, the result grid keeps its column captions over one empty row.
TEST_F(ThrChainTest, AnEmptiedPlanKeepsTheCaptionsOfTheResultGrid) {
    const QStringList captions{"No.", "h", "X", "Z"};
    const struct {
        const char* what;
        const char* sql;  // on the catalogue, after the first plan
        std::function<void()> act;
    } cases[] = {
        {"Cancel in the method dialog", "", [this] { chooseMethod(&D::optIsoMetric, {}, false); }},
        {"an insert size without inserts", "DELETE FROM ThreadInsert WHERE MatchM1 = 2201",
         [this] {
             clickRow(page().lstThreadCutter,
                      entries(page().lstThreadCutter).indexOf(QStringLiteral("22")));
         }},
        {"a range insert before its pitch is typed", "",
         [this] {
             choose(QStringLiteral("16"), QStringLiteral("TI16-EA60"), QStringLiteral("GV31"));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        gsDBPath = env().catalogueCopy(QStringLiteral("captions%1").arg(&c - cases));
        chooseIsoMetric();
        choose(QStringLiteral("16"), QStringLiteral("TI16-E150"), QStringLiteral("GV21"));
        Ui::thr_pageThread& p = page();
        ASSERT_TRUE(f().bIsCalculated);
        ASSERT_EQ(gridRow(p.gridThrOutput, 0, 4), captions);
        if (*c.sql)
            test::execSql(gsDBPath, QString::fromLatin1(c.sql));
        c.act();
        shown();
        EXPECT_FALSE(f().bIsCalculated);
        EXPECT_EQ(p.gridThrOutput->rows(), 2);
        EXPECT_EQ(gridRow(p.gridThrOutput, 0, 4), captions);
        EXPECT_EQ(gridRow(p.gridThrOutput, 1, 4), (QStringList{"", "", "", ""}));
    }
}

TEST_F(ThrChainTest, AMethodWithoutToolsShowsText11051) {
    chooseMethod(&D::optUNJ, {&D::optInternal});
    Ui::thr_pageThread& p = page();
    EXPECT_EQ(shown(), QStringList{txt(11051)});
    EXPECT_EQ(entries(p.lstThreadCutter), QStringList{QString()});
    EXPECT_EQ(listIndex(p.lstThreadCutter), -1);
    EXPECT_EQ(p.lstThreadDimension->count(), 0);
    EXPECT_EQ(p.lstThreadInsert->count(), 0);
    // Without an insert size the driver asks for the method.
    click(p.cmdThrCalc);
    EXPECT_EQ(shown(), QStringList{txt(11037)});
}

TEST_F(ThrChainTest, WorkedExampleFillsTheResultGrid) {
    chooseIsoMetric();
    choose(QStringLiteral("16"), QStringLiteral("TI16-E150"), QStringLiteral("GV21"));
    Ui::thr_pageThread& p = page();
    const Grid* grid = p.gridThrOutput;
    ASSERT_EQ(grid->rows(), 7);
    EXPECT_EQ(gridRow(grid, 0, 4), (QStringList{"No.", "h", "X", "Z"}));
    const QStringList want[] = {{"1", "0.21", "0.21", "0"}, {"2", "0.21", "0.42", "0"},
                                {"3", "0.16", "0.58", "0"}, {"4", "0.13", "0.71", "0"},
                                {"5", "0.11", "0.82", "0"}, {"6", "0.1", "0.92", "0"}};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(gridRow(grid, i + 1, 4), want[i]);
    EXPECT_EQ(grid->row(), 1);
    EXPECT_EQ(grid->colSel(), 6);
    EXPECT_EQ(p.txtSpeed->text(), QStringLiteral("150 m/min"));
    EXPECT_EQ(p.txtDiameter->text(), QStringLiteral("30"));
    EXPECT_EQ(p.txtHelixAngle->text(), QStringLiteral("1"));
    EXPECT_EQ(p.txtProfileDepth->text(), QStringLiteral("0.92"));
    EXPECT_EQ(grid->colWidth(0), 1436);
    EXPECT_EQ(grid->colWidth(1), 1436);
    EXPECT_EQ(grid->rowHeight(0), 500);
    EXPECT_EQ(grid->cellAlignment(0, 0), Qt::AlignCenter);
    EXPECT_EQ(f().gsSortNr, QStringLiteral("GV21"));
    EXPECT_EQ(p.lblWarning->text(), txt(11001));
    EXPECT_TRUE(f().bIsCalculated);

    // Flank infeed by a click on the check box: the axial shifts in column 3.
    click(p.chkFlankFeed);
    EXPECT_EQ(column(grid, 3, 1), (QStringList{"0", "0.21", "0.3", "0.36", "0.42", "0.47"}));
    // Grey keeps the infeed kind of the previous run.
    p.chkFlankFeed->setCheckState(Qt::PartiallyChecked);
    EXPECT_EQ(f().giFF, 1);
    EXPECT_EQ(column(grid, 3, 1).last(), QStringLiteral("0.47"));

    // A shorter plan after a longer one leaves exactly its own rows (group 6: kc1.1 2450).
    p.chkFlankFeed->setCheckState(Qt::Unchecked);
    p.lstMatGroup->setCurrentIndex(5);
    click(p.cmdThrCalc);
    const int longer = f().giN;
    EXPECT_GT(longer, 6);
    EXPECT_EQ(grid->rows(), longer + 1);
    p.lstMatGroup->setCurrentIndex(0);
    click(p.cmdThrCalc);
    EXPECT_EQ(grid->rows(), 7);
    EXPECT_EQ(grid->textMatrix(6, 2), QStringLiteral("0.92"));
    EXPECT_EQ(shown(), QStringList());
}

TEST_F(ThrChainTest, GradeMarksAndFactorsBySortNumberAndGroup) {
    chooseIsoMetric();
    choose(QStringLiteral("16"), QStringLiteral("TI16-E150"));
    Ui::thr_pageThread& p = page();
    Grid* grades = p.flxThreadSort;
    EXPECT_EQ(column(grades, 0, 1), (QStringList{"GV21", "GV31", "GV41", "GV51", "T36K", "T2J",
                                                 "Z26", "GV301", "gv21", "XC10"}));
    // Ten grades run past the grid's height: the vertical scroll bar takes room from the grade
    // column, never from the mark column, and nothing scrolls sideways.
    QApplication::processEvents();
    const QTableWidget* table = grades->table();
    EXPECT_TRUE(table->verticalScrollBar()->isVisible());
    EXPECT_FALSE(table->horizontalScrollBar()->isVisible());
    EXPECT_LE(table->columnViewportPosition(1) + table->columnWidth(1), table->viewport()->width());
    EXPECT_GE(table->columnWidth(0),
              table->fontMetrics().horizontalAdvance(QStringLiteral("GV301")) + 6);
    // Group 1: Z26 has factor 0 (red x); the others no mark; the two unknown codes no row.
    EXPECT_EQ(grades->textMatrix(7, 1), QStringLiteral("x"));
    EXPECT_EQ(grades->cellForeColor(7, 1), QColor(255, 0, 0));
    EXPECT_EQ(grades->textMatrix(1, 1), QStringLiteral(" "));
    EXPECT_EQ(grades->cellForeColor(1, 1), QColor(255, 0, 0));
    EXPECT_NE(grades->cellForeColor(9, 1), QColor(255, 0, 0));
    EXPECT_EQ(ThrGetHmMarker(QStringLiteral("gv21")), QStringLiteral("EOF"));
    EXPECT_EQ(ThrGetSortNr(QStringLiteral("gv21")), 0);
    EXPECT_EQ(ThrGetSortNr(QStringLiteral("GV301")), 8);

    // T36K: 150 x 0.85.
    clickCell(grades, 5, 0);
    EXPECT_EQ(p.txtSpeed->text(), QStringLiteral("127.5 m/min"));
    // A click on the mark column still reads the grade of column 0.
    clickCell(grades, 2, 1);
    EXPECT_TRUE(f().bIsCalculated);
    EXPECT_EQ(f().giSortNr, 2);
    EXPECT_EQ(f().gsSortNr, QStringLiteral("GV31"));
    // Grade factor 0, grade number 0: text 110 and an empty grid.
    for (int row : {7, 9, 10}) {
        clickCell(grades, row, 0);
        EXPECT_EQ(p.lblWarning->text(), txt(110)) << row;
        EXPECT_FALSE(f().bIsCalculated);
        EXPECT_EQ(p.gridThrOutput->textMatrix(1, 0), QString());
    }
    // Groups 18 and above have no thread factors.
    clickCell(grades, 1, 0);
    ASSERT_TRUE(f().bIsCalculated);
    p.lstMatGroup->setCurrentIndex(17);
    click(p.cmdThrCalc);
    EXPECT_EQ(p.lblWarning->text(), txt(110));

    // A change of group renews the marks (group 16: GV21 factor 0), colours stay as filled.
    p.lstMatGroup->setCurrentIndex(15);
    UpdateThreadSortMarks();
    EXPECT_EQ(grades->textMatrix(1, 1), QStringLiteral("x"));
    EXPECT_EQ(grades->textMatrix(7, 1), QString());
    EXPECT_EQ(shown(), QStringList());
}

TEST_F(ThrChainTest, MissingAndEmptyFactorsAndMaterialDataEndInTheirTexts) {
    chooseIsoMetric();
    choose(QStringLiteral("16"), QStringLiteral("TI16-E150"));
    Ui::thr_pageThread& p = page();
    Grid* grades = p.flxThreadSort;
    p.lstMatGroup->setCurrentIndex(11);  // group 12: T2J has no factor row, GV301 an empty one
    ThrUpdateLstSort(grades, QStringLiteral("TI16-E150"));
    EXPECT_EQ(grades->textMatrix(6, 1), QStringLiteral(" "));
    EXPECT_NE(grades->cellForeColor(6, 1), QColor(255, 0, 0));
    EXPECT_EQ(grades->cellForeColor(8, 1), QColor(255, 0, 0));
    for (int row : {6, 8}) {
        clickCell(grades, row, 0);
        EXPECT_EQ(p.lblWarning->text(), txt(110)) << row;
    }
    // A group without kc1.1: the factors are there, so the plan fails with text 11047.
    test::execSql(dbPath_, QStringLiteral("UPDATE MatGroup SET kc11 = NULL WHERE matgroupid = 12"));
    clickCell(grades, 1, 0);
    EXPECT_EQ(p.lblWarning->text(), txt(11047));
    EXPECT_FALSE(f().bIsCalculated);
    // Pitch 0.45 has a force limit of 0: no plan qualifies.
    p.lstMatGroup->setCurrentIndex(0);
    choose(QStringLiteral("11"), QStringLiteral("TI11-E045"), QStringLiteral("GV31"));
    EXPECT_EQ(p.lblWarning->text(), txt(11047));
    EXPECT_FALSE(f().bIsCalculated);
    EXPECT_EQ(shown(), QStringList());
}

TEST_F(ThrChainTest, RangeInsertTakesATypedPitchWithinItsRange) {
    chooseIsoMetric();
    choose(QStringLiteral("16"), QStringLiteral("TI16-EA60"), QStringLiteral("GV31"));
    Ui::thr_pageThread& p = page();
    EXPECT_FALSE(p.txtPitch->isReadOnly());
    EXPECT_EQ(p.txtPitch->property("Tag").toString(), QStringLiteral("TWO"));
    EXPECT_TRUE(p.txtPitch->styleSheet().contains(QStringLiteral("#ffffc0")));
    EXPECT_EQ(p.txtTPI->text(), QStringLiteral("48 - 8"));
    EXPECT_EQ(p.txtPitch->text(), QString());
    // No pitch yet: the grid stays empty, nothing is shown.
    EXPECT_EQ(p.gridThrOutput->textMatrix(1, 0), QString());
    EXPECT_EQ(shown(), QStringList());

    // The plan takes 1.26, the helix angle 1.256 (0.499 degrees on 45.9 mm, 0.501 for 1.26).
    p.txtDiameter->setText(QStringLiteral("45.9"));
    typePitch(QStringLiteral("1.256"));
    EXPECT_FLOAT_EQ(gsngThrPitch, 1.26f);
    EXPECT_FLOAT_EQ(f().gsngDbPitch, 1.26f);
    EXPECT_EQ(p.txtHelixAngle->text(), QStringLiteral("0"));
    EXPECT_EQ(p.txtProfileDepth->text(), QStringLiteral("0.81"));
    EXPECT_TRUE(f().bIsCalculated);

    // Depths by table: 1.5 external 0.93; 1.25 rounds to 1.2 (half to even): 0.81.
    typePitch(QStringLiteral("1.5"));
    EXPECT_EQ(p.txtProfileDepth->text(), QStringLiteral("0.93"));
    EXPECT_EQ(p.gridThrOutput->textMatrix(6, 2), QStringLiteral("0.93"));
    typePitch(QStringLiteral("1.25"));
    EXPECT_FLOAT_EQ(gsngThrProfileDepth, 0.81f);

    // A pitch that is no number: the error box, then a silent stop with the grid emptied.
    typePitch(QStringLiteral("1,5x"));
    EXPECT_EQ(shown().size(), 1);
    EXPECT_FALSE(f().bIsCalculated);
    EXPECT_EQ(p.gridThrOutput->textMatrix(1, 0), QString());
    EXPECT_EQ(p.txtSpeed->text(), QString());

    // Enter in the pitch box calculates and is consumed.
    typePitch(QStringLiteral("2"));
    p.gridThrOutput->clear();
    QTest::keyClick(p.txtPitch, Qt::Key_Return);
    EXPECT_EQ(p.gridThrOutput->textMatrix(1, 0), QStringLiteral("1"));
    EXPECT_EQ(p.txtPitch->text(), QStringLiteral("2"));
}

TEST_F(ThrChainTest, CommaLocaleReadsAndWritesItsOwnSeparator) {
    chooseIsoMetric();
    choose(QStringLiteral("16"), QStringLiteral("TI16-EA60"), QStringLiteral("GV31"));
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    Ui::thr_pageThread& p = page();
    p.txtDiameter->setText(QStringLiteral("45,9"));
    typePitch(QStringLiteral("1,256"));
    EXPECT_FLOAT_EQ(gsngThrPitch, 1.26f);
    EXPECT_EQ(p.txtHelixAngle->text(), QStringLiteral("0"));
    EXPECT_EQ(p.txtProfileDepth->text(), QStringLiteral("0,81"));
    EXPECT_EQ(p.gridThrOutput->textMatrix(1, 1), QStringLiteral("0,16"));
    f().g_dbl_vc = 127.5;
    f().PrintData(nullptr, p.txtSpeed);
    EXPECT_EQ(p.txtSpeed->text(), QStringLiteral("127,5 m/min"));
}

// The pitch box is read once in the user's locale, and the range check, the depth table, the
// plan and the helix angle all take that one value: a group separator is no decimal point, so
// "1.256" under a comma locale is 1256 and too large, as "1,256" is under a point locale.
TEST_F(ThrChainTest, PitchIsOneNumberInTheUsersLocale) {
    chooseIsoMetric();
    choose(QStringLiteral("16"), QStringLiteral("TI16-EA60"), QStringLiteral("GV31"));
    Ui::thr_pageThread& p = page();
    const struct {
        QLocale locale;
        const char* diameter;
        const char* typed;
        const char* answer;  // to the range prompt, when one comes
        const char* depth;
    } cases[] = {
        {QLocale::c(), "45.9", "1.256", nullptr, "0.81"},
        {QLocale::c(), "45.9", "1,256", "1.256", "0.81"},
        {QLocale(QLocale::German, QLocale::Germany), "45,9", "1,256", nullptr, "0,81"},
        {QLocale(QLocale::German, QLocale::Germany), "45,9", "1.256", "1,256", "0,81"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " in " + c.locale.name().toStdString());
        QLocale::setDefault(c.locale);
        ui().inputPrompts.clear();
        ui().inputs.clear();
        if (c.answer)
            ui().inputs = {QString::fromLatin1(c.answer)};
        p.txtPitch->clear();
        p.txtDiameter->setText(QString::fromLatin1(c.diameter));
        typePitch(QString::fromLatin1(c.typed));
        if (c.answer) {
            ASSERT_FALSE(ui().inputPrompts.empty());
            EXPECT_EQ(ui().inputPrompts.front().caption, txt(11039));
        } else {
            EXPECT_TRUE(ui().inputPrompts.empty());
        }
        EXPECT_FLOAT_EQ(gsngThrPitch, 1.26f);
        EXPECT_FLOAT_EQ(f().gsngDbPitch, 1.26f);
        // 0.499 degrees on 45.9 mm; 1256 would give 83.
        EXPECT_EQ(p.txtHelixAngle->text(), QStringLiteral("0"));
        EXPECT_EQ(p.txtProfileDepth->text(), QString::fromLatin1(c.depth));
        EXPECT_TRUE(f().bIsCalculated);
        EXPECT_EQ(shown(), QStringList());
    }
}

TEST_F(ThrChainTest, PitchOutsideTheRangePromptsUntilItFitsOrIsCancelled) {
    chooseIsoMetric();
    choose(QStringLiteral("16"), QStringLiteral("TI16-EA60"), QStringLiteral("GV31"));
    Ui::thr_pageThread& p = page();
    ui().inputs = {QStringLiteral("3.5"), QStringLiteral("2")};
    typePitch(QStringLiteral("3.5"));
    ASSERT_GE(ui().inputPrompts.size(), 2u);
    EXPECT_EQ(ui().inputPrompts[0].caption, txt(11039));
    EXPECT_EQ(ui().inputPrompts[0].prompt, txt(11038) + QStringLiteral("\r\n\r\n0.5 - 3"));
    EXPECT_EQ(p.txtPitch->text(), QStringLiteral("2"));
    EXPECT_TRUE(f().bIsCalculated);
    EXPECT_EQ(p.txtProfileDepth->text(), QStringLiteral("1.25"));

    ui().inputPrompts.clear();
    typePitch(QStringLiteral("0.4"));  // cancelled
    ASSERT_EQ(ui().inputPrompts.size(), 1u);
    EXPECT_EQ(ui().inputPrompts[0].caption, txt(11040));
    EXPECT_EQ(p.txtPitch->text(), QString());
    EXPECT_FALSE(f().bIsCalculated);
    EXPECT_EQ(p.gridThrOutput->textMatrix(1, 0), QString());
    EXPECT_EQ(shown(), QStringList());
}

TEST_F(ThrChainTest, FocusOnARangePitchBoxPromptsOncePerEntry) {
    chooseIsoMetric();
    choose(QStringLiteral("16"), QStringLiteral("TI16-EA60"), QStringLiteral("GV31"));
    Ui::thr_pageThread& p = page();
    const auto focus = [&](Qt::FocusReason reason) {
        QFocusEvent in(QEvent::FocusIn, reason);
        QApplication::sendEvent(p.txtPitch, &in);
        QApplication::processEvents();
    };
    ui().inputs = {QStringLiteral("1.5")};
    focus(Qt::TabFocusReason);
    ASSERT_EQ(ui().inputPrompts.size(), 1u);
    EXPECT_EQ(ui().inputPrompts[0].caption, QStringLiteral("Pitch"));
    EXPECT_EQ(p.txtPitch->text(), QStringLiteral("1.5"));
    // The focus that the closed prompt hands back is no new entry.
    focus(Qt::ActiveWindowFocusReason);
    EXPECT_EQ(ui().inputPrompts.size(), 1u);
    // A one-pitch insert asks nothing.
    choose(QStringLiteral("16"), QStringLiteral("TI16-E150"), QStringLiteral("GV31"));
    focus(Qt::MouseFocusReason);
    EXPECT_EQ(ui().inputPrompts.size(), 1u);
}

TEST_F(ThrChainTest, PitchesBeyondTheTablesTakeTheInsertsOwnDepth) {
    chooseIsoMetric();
    choose(QStringLiteral("22"), QStringLiteral("TI22-EA60"), QStringLiteral("GV31"));
    Ui::thr_pageThread& p = page();
    typePitch(QStringLiteral("1.5"));
    EXPECT_EQ(p.txtProfileDepth->text(), QStringLiteral("0.93"));
    typePitch(QStringLiteral("6.3"));
    EXPECT_EQ(p.txtProfileDepth->text(), QStringLiteral("3.83"));
    EXPECT_FLOAT_EQ(f().g_dbl_htot, 3.83f);

    chooseMethod(&D::optVProfile55);
    choose(QStringLiteral("22"), QStringLiteral("TI22-E55A"), QStringLiteral("GV31"));
    typePitch(QStringLiteral("2"));
    EXPECT_EQ(p.txtProfileDepth->text(), QStringLiteral("1.45"));
    typePitch(QStringLiteral("5.6"));
    EXPECT_EQ(p.txtProfileDepth->text(), QStringLiteral("3.44"));
    EXPECT_EQ(shown(), QStringList());
}

TEST_F(ThrChainTest, InternalAndWhitworthUseTheirDepthTables) {
    chooseMethod(&D::optIsoMetric, {&D::optInternal});
    choose(QStringLiteral("16"), QStringLiteral("TI16-NA60"), QStringLiteral("GV31"));
    typePitch(QStringLiteral("1.5"));
    EXPECT_EQ(page().txtProfileDepth->text(), QStringLiteral("0.85"));
    EXPECT_FLOAT_EQ(f().g_dbl_MaxF, 405);

    chooseMethod(&D::optBSW);
    choose(QStringLiteral("16"), QStringLiteral("TI16-EWA"), QStringLiteral("GV31"));
    typePitch(QStringLiteral("1.5"));
    EXPECT_EQ(page().txtProfileDepth->text(), QStringLiteral("0.93"));
}

TEST_F(ThrChainTest, DiameterBox) {
    chooseIsoMetric();
    choose(QStringLiteral("16"), QStringLiteral("TI16-E150"), QStringLiteral("GV31"));
    Ui::thr_pageThread& p = page();
    // Enter runs the calculation; a diameter that is no number gives the error box.
    p.txtDiameter->setText(QStringLiteral("abc"));
    QTest::keyClick(p.txtDiameter, Qt::Key_Return);
    EXPECT_EQ(shown().size(), 1);
    EXPECT_FALSE(f().bIsCalculated);
    p.txtDiameter->setText(QStringLiteral("1e999"));
    click(p.cmdThrCalc);
    EXPECT_EQ(shown().size(), 1);
    EXPECT_FALSE(f().bIsCalculated);
    p.txtDiameter->clear();
    click(p.cmdThrCalc);
    EXPECT_EQ(p.txtDiameter->text(), QStringLiteral("30"));
    EXPECT_EQ(f().g_dbl_Diameter, 30);
    EXPECT_TRUE(f().bIsCalculated);
    p.txtDiameter->setText(QStringLiteral("0"));
    click(p.cmdThrCalc);
    EXPECT_EQ(p.txtHelixAngle->text(), QStringLiteral("Error"));
    EXPECT_TRUE(f().bIsCalculated);
}

TEST_F(ThrChainTest, ReEnteringThePageKeepsTheListsButOnlyInsertAndGradeClicksAct) {
    chooseIsoMetric();
    Ui::thr_pageThread& p = page();
    enterPage();
    EXPECT_FALSE(f().bAllowClick);
    clickRow(p.lstThreadCutter, 1);
    EXPECT_EQ(entries(p.lstThreadDimension), (QStringList{"TH11-E16R", "TH11-E20R"}));
    clickRow(p.lstThreadInsert, 1);
    EXPECT_EQ(column(p.flxThreadSort, 0, 1), QStringList{"GV31"});
    EXPECT_EQ(f().gsSortNr, QStringLiteral("GV31"));
    EXPECT_EQ(p.lblWarning->text(), txt(11047));  // pitch 0.45: force limit 0
}

TEST_F(ThrChainTest, ListsEmptiedByTheMethodDialogInvalidateThePlan) {
    chooseIsoMetric();
    ASSERT_TRUE(f().bIsCalculated);
    // The refill's own calculation is what sets it again; without tools it stays cleared.
    chooseMethod(&D::optUNJ, {&D::optInternal});
    EXPECT_FALSE(f().bIsCalculated);
    shown();
}

TEST_F(ThrChainTest, StopsOfTheDriverLeaveNoPlanBehind) {
    chooseIsoMetric();
    ASSERT_TRUE(f().bIsCalculated);
    goThreadFormulas.reset();
    click(page().cmdThrCalc);
    EXPECT_EQ(shown(), QStringList{txt(11037)});
    EXPECT_EQ(page().gridThrOutput->textMatrix(1, 0), QString());
    EXPECT_EQ(page().txtSpeed->text(), QString());
}

// ---- Broken data in edited copies ----

TEST_F(ThrChainTest, BrokenInsertSizesEndTheSizeListWithItsError) {
    const QString prefix = QStringLiteral("Error in ThrUpdateLstCutter. ");
    const struct {
        const char* sql;
        QString message;
    } cases[] = {
        {"UPDATE ThreadHolder SET CLength = 0 WHERE MatchC1 = 1101",
         prefix + QStringLiteral("Subscript out of range")},
        {"UPDATE ThreadHolder SET CLength = 101 WHERE MatchC1 = 1101", prefix},
        {"UPDATE ThreadHolder SET CLength = NULL WHERE MatchC1 = 1101", prefix},
        {"UPDATE ThreadHolder SET CLength = 'abc' WHERE MatchC1 = 1101", prefix},
        {"DELETE FROM ThreadHolder", prefix + QStringLiteral("Invalid property value")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        const QString copy = env().catalogueCopy(QStringLiteral("broken%1").arg(&c - cases));
        test::execSql(copy, QString::fromLatin1(c.sql));
        gsDBPath = copy;
        chooseIsoMetric();
        const QStringList messages = shown();
        ASSERT_FALSE(messages.isEmpty());
        EXPECT_EQ(messages.first(), c.message);
        EXPECT_EQ(page().lstThreadCutter->count(), 0);
        EXPECT_EQ(page().lstThreadInsert->count(), 0);
    }
}

TEST_F(ThrChainTest, SizesSortBySlotAndTheLaterMatchCodeWinsASlot) {
    test::execSql(dbPath_,
                  QStringLiteral("UPDATE ThreadHolder SET CLength = 16.5 WHERE MatchC1 = 1101;"
                                 "UPDATE ThreadHolder SET CLength = 17.5 WHERE MatchC1 = 2201"));
    chooseIsoMetric();
    // 16.5 goes to slot 16, after match code 1101 comes 1601 with 16, which wins the slot.
    EXPECT_EQ(entries(page().lstThreadCutter), (QStringList{"16", "17.5"}));
    EXPECT_EQ(listItemData(page().lstThreadCutter, 0).toInt(), 1601);
}

TEST_F(ThrChainTest, AGradeRowThatFailsToLoadEndsAtTheInputCheck) {
    chooseIsoMetric();
    choose(QStringLiteral("16"), QStringLiteral("TI16-E150"), QStringLiteral("GV31"));
    ASSERT_TRUE(f().bIsCalculated);
    test::execSql(
        dbPath_, QStringLiteral("UPDATE ThreadInsert SET CRadius = NULL WHERE Rem1 = 'TI16-E100'"));
    choose(QStringLiteral("16"), QStringLiteral("TI16-E100"), QStringLiteral("GV31"));
    const QStringList messages = shown();
    ASSERT_FALSE(messages.isEmpty());
    EXPECT_FALSE(f().bIsCalculated);
    EXPECT_EQ(page().lblWarning->text(),
              QStringLiteral("Error in input: CLength: 0.61, DMMin: 1, CRadius: 0, CArc: 0."));

    // A nose radius of 0 fails the same check without an error box.
    test::execSql(dbPath_,
                  QStringLiteral("UPDATE ThreadInsert SET CRadius = 0 WHERE Rem1 = 'TI16-E100'"));
    choose(QStringLiteral("16"), QStringLiteral("TI16-E100"), QStringLiteral("GV31"));
    EXPECT_EQ(shown(), QStringList());
    EXPECT_TRUE(page().lblWarning->text().startsWith(QStringLiteral("Error in input: CLength: ")));
}

TEST_F(ThrChainTest, InsertWhoseRowsHaveNoGradeLoadsNothing) {
    test::execSql(dbPath_,
                  QStringLiteral("UPDATE ThreadInsert SET Sort = NULL WHERE Rem1 = 'TI11-E045'"));
    chooseIsoMetric();
    Ui::thr_pageThread& p = page();
    ASSERT_TRUE(f().bIsCalculated);
    shown();
    clickRow(p.lstThreadInsert, 1);
    EXPECT_EQ(p.flxThreadSort->rows(), 1);
    EXPECT_FALSE(shown().isEmpty());
    EXPECT_FALSE(f().bIsCalculated);
    EXPECT_TRUE(p.lblWarning->text().startsWith(QStringLiteral("Error in input: ")));
}

TEST_F(ThrChainTest, MethodButtonOpensTheDialogModallyAndOtherButtonsTheirOpeners) {
    Ui::thr_pageThread& p = page();
    test::answerMethodWithIsoMetric();
    click(p.cmdThread);
    EXPECT_EQ(entries(p.lstThreadCutter), (QStringList{"11", "16", "22"}));
    EXPECT_TRUE(f().bIsCalculated);

    QStringList opened;
    ThrSetDialogOpener(ThrDialog::MaterialGroup, [&] { opened << QStringLiteral("groups"); });
    ThrSetDialogOpener(ThrDialog::DataListing, [&] { opened << QStringLiteral("listing"); });
    ThrSetDialogOpener(ThrDialog::NcProgram, [&] { opened << QStringLiteral("nc"); });
    click(p.Command30);
    click(p.cmdThrPrint);
    click(p.cmdProgram);
    EXPECT_EQ(opened, (QStringList{"groups", "listing", "nc"}));
    for (ThrDialog d : {ThrDialog::MaterialGroup, ThrDialog::DataListing, ThrDialog::NcProgram})
        ThrSetDialogOpener(d, nullptr);

    // The frame reaches the page through its hooks: the grade marks and the result grid set-up.
    ASSERT_TRUE(pageHooks().updateThreadSortMarks);
    ASSERT_TRUE(pageHooks().thrFlexInit);
    p.lstMatGroup->setCurrentIndex(15);
    pageHooks().updateThreadSortMarks();
    EXPECT_EQ(p.flxThreadSort->textMatrix(1, 1),
              QStringLiteral("x"));  // GV31 in group 16: factor 0
    ThrAttachPage(nullptr);
    EXPECT_FALSE(pageHooks().thrFlexInit);
    ThrAttachPage(view_.get());
}

// ---- The warnings window ----

TEST_F(ThrChainTest, WarningsWindowCopiesItsLinesAndTogglesItsDetail) {
    const struct {
        const char* language;
        const char* more;
        const char* hide;
    } runs[] = {{"83", "More", "Hide"}, {"44", "Mehr", "Ausblenden"}};
    for (const auto& run : runs) {
        SCOPED_TRACE(run.language);
        installQtTranslations(QString::fromLatin1(run.language));  // as start-up does
        thr_frmWarnings w;
        w.setWarnings({QStringLiteral("first"), QStringLiteral("second")});
        w.setDetail(QStringLiteral("detail"));
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        QListWidget* list = w.lstWarnings();
        const QPoint at = list->visualItemRect(list->item(0)).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
        EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("first\r\nsecond"));

        EXPECT_EQ(w.cmdMore()->text(), QString::fromUtf8(run.more));
        EXPECT_FALSE(w.txtDetail()->isVisible());
        click(w.cmdMore());
        EXPECT_TRUE(w.txtDetail()->isVisible());
        EXPECT_EQ(w.cmdMore()->text(), QString::fromUtf8(run.hide));
        click(w.cmdMore());
        EXPECT_EQ(w.cmdMore()->text(), QString::fromUtf8(run.more));
        click(w.cmdOK());
        EXPECT_FALSE(w.isVisible());
    }
    installQtTranslations(QStringLiteral("83"));
}

}  // namespace
}  // namespace marlevo

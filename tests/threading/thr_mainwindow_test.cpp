// The thread page inside the started program: the page entry sets up the result grid, the "..."
// button opens the material-group dialog for the thread page, and a change of the page's
// material group renews the grade marks and calculates again.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>
#include <functional>

#include "../app/gui_fixture.h"
#include "ThreadFormulas.h"
#include "clicks.h"
#include "gen_frmReport.h"
#include "grid.h"
#include "listselect.h"
#include "mi_frmMatGroup.h"
#include "modal.h"
#include "pagereaders.h"
#include "reportoutput.h"
#include "tabcontrol.h"
#include "thr_frmSelectMethod.h"
#include "thr_listwindows.h"
#include "thr_pageThread.h"
#include "thrmethod.h"

namespace marlevo {
namespace {

class ThrMainWindowTest : public test::MainWindowTest {
protected:
    thr_pageThread& threadPage() { return frmMain().thread(); }

    // A person's click on the page's tab.
    void clickTab(int page) {
        QTabBar* bar = frmMain().tabMarlevo()->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(page).center());
        ASSERT_EQ(frmMain().tabMarlevo()->currentIndex(), page);
    }

    // Runs `act` on the modal window of type W once the next click has opened it.
    template <typename W>
    static void whenOpen(std::function<void(W&)> act) {
        test::answerModal<W>(std::move(act));
    }

    void enterThreadPage() {
        frmMain().tabMarlevo()->setCurrentIndex(3);
        ASSERT_TRUE(goThreadFormulas);
    }

    // The method dialog answered by a person: ISO metric, then OK.
    void confirmIsoMetric() {
        test::answerMethodWithIsoMetric();
        QPushButton* button = threadPage().ui->cmdThread;
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    }
};

TEST_F(ThrMainWindowTest, PageEntrySetsUpTheResultGridAndTheMethodFillsTheLists) {
    start();
    enterThreadPage();
    const Grid* grid = threadPage().ui->gridThrOutput;
    EXPECT_EQ(test::gridRow(grid, 0, 4), (QStringList{"No.", "h", "X", "Z"}));
    EXPECT_EQ(grid->rowHeight(0), 500);
    confirmIsoMetric();
    EXPECT_TRUE(goThreadFormulas->bIsCalculated);
    EXPECT_EQ(threadPage().ui->lblWarning->text(), test::txt(11001));
    EXPECT_EQ(ui().messageTexts(), QStringList());
}

// The method button carries its caption from the start, whatever the start brought: no command,
// or a command with data for any page.
TEST_F(ThrMainWindowTest, MethodButtonHasItsCaptionAtEveryStart) {
    for (const char* language : {"83", "44"}) {
        for (const char* command : {"", "12,345,340,3,CutData,678,9", "12,345,340,3,Other,678,9",
                                    "12,345,340,0,CutData,678,9"}) {
            SCOPED_TRACE(std::string(language) + " " + command);
            SaveSetting(QStringLiteral("Language"), QString::fromLatin1(language));
            ASSERT_FALSE(runMain(QString::fromLatin1(command)).ended);
            ASSERT_TRUE(frmMainLoaded());
            EXPECT_EQ(threadPage().ui->cmdThread->text(), test::txt(11043));
            EXPECT_FALSE(test::txt(11043).isEmpty());
            resetModuleData();
            unloadFrmMain();
        }
    }
}

// The button shows the type over the hand, each line whole, for every type and hand in both
// languages.
TEST_F(ThrMainWindowTest, MethodButtonShowsTypeAndHandOnTwoWholeLines) {
    using D = Ui::thr_frmSelectMethod;
    for (const char* language : {"83", "44"}) {
        SCOPED_TRACE(language);
        start(QString::fromLatin1(language));
        enterThreadPage();
        QPushButton* button = threadPage().ui->cmdThread;
        const auto expectWholeLines = [button](thr_frmSelectMethod& dialog) {
            const QStringList lines = button->text().split(u'\n');
            ASSERT_EQ(lines.size(), 2) << button->text().toStdString();
            EXPECT_EQ(lines[0], dialog.title());
            EXPECT_EQ(lines[1], dialog.form().Thrdir->text());
            const QSize needed = button->sizeHint();
            EXPECT_LE(needed.width(), button->width()) << button->text().toStdString();
            EXPECT_LE(needed.height(), button->height()) << button->text().toStdString();
        };
        for (QRadioButton* D::*type : {&D::optIsoMetric, &D::optVProfile55, &D::optVProfile60,
                                       &D::optUNJ, &D::optIsoUn, &D::optBSW}) {
            for (QRadioButton* D::*feed : {&D::optNormal, &D::optReverse}) {
                thr_frmSelectMethod dialog(&frmMain());
                dialog.show();
                test::click(dialog.form().*type);
                test::click(dialog.form().*feed);
                expectWholeLines(dialog);
                dialog.reject();
            }
        }
        {
            // Back puts the type step's title over the hand; Cancel leaves it on the button.
            thr_frmSelectMethod dialog(&frmMain());
            dialog.show();
            test::click(dialog.form().optBSW);
            test::click(dialog.form().cmdBack);
            expectWholeLines(dialog);
            dialog.reject();
        }
        resetModuleData();
        unloadFrmMain();
    }
}

// Leaving the thread page renews its calculation object, which holds no plan: the page shows
// none either, so Print and the program button refuse only what is not on screen. Calculate then
// plans the grade still highlighted, and the listing, the NC program and the report name that
// grade and the thread type.
TEST_F(ThrMainWindowTest, AfterAPageChangeTheListingsNameTheGradeAndTypePlanned) {
    start();
    mi_frmMain& w = frmMain();
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    clickTab(3);
    confirmIsoMetric();
    Ui::thr_pageThread& p = *threadPage().ui;
    test::clickRow(p.lstThreadCutter, test::entries(p.lstThreadCutter).indexOf("16"));
    test::clickRow(p.lstThreadInsert, test::entries(p.lstThreadInsert).indexOf("TI16-E150"));
    const int gv41 = test::column(p.flxThreadSort, 0).indexOf(QStringLiteral("GV41"));
    ASSERT_GT(gv41, 1);
    test::clickCell(p.flxThreadSort, gv41, 0);
    ASSERT_TRUE(goThreadFormulas->bIsCalculated);
    const QStringList planned = test::column(p.gridThrOutput, 1);
    ui().messages.clear();

    clickTab(1);
    clickTab(3);
    EXPECT_EQ(p.gridThrOutput->rows(), 2);
    EXPECT_EQ(test::gridRow(p.gridThrOutput, 0, 4), (QStringList{"No.", "h", "X", "Z"}));
    EXPECT_EQ(test::gridRow(p.gridThrOutput, 1, 4), (QStringList{"", "", "", ""}));
    EXPECT_EQ(p.txtSpeed->text(), QString());
    EXPECT_EQ(p.txtHelixAngle->text(), QString());
    EXPECT_EQ(p.flxThreadSort->row(), gv41);
    test::click(p.cmdThrPrint);
    EXPECT_EQ(ui().messageTexts(), QStringList{QStringLiteral("There are no calculations.")});
    ui().messages.clear();

    test::click(p.cmdThrCalc);
    ASSERT_TRUE(goThreadFormulas->bIsCalculated);
    EXPECT_EQ(test::column(p.gridThrOutput, 1), planned);
    EXPECT_EQ(p.lblWarning->text(), test::txt(11001));
    const QString grade = test::txt(6) + QStringLiteral(" GV41");

    QStringList data, report;
    whenOpen<thr_frmData>([&](thr_frmData& d) {
        data = test::entries(d.form().lstReport);
        whenOpen<gen_frmReport>([](gen_frmReport& r) {
            test::click(r.findChild<QRadioButton*>(QStringLiteral("optFile")));
            QTest::keyClick(&r, Qt::Key_Return);
        });
        test::click(d.form().cmdPrint);
        report = QString::fromUtf8(test::readFileBytes(reportFilePath())).split("\r\n");
        test::click(d.form().cmdThrPrint);
    });
    test::click(p.cmdThrPrint);
    ASSERT_GT(data.size(), 8);
    EXPECT_EQ(data[0], test::txt(11001));
    EXPECT_EQ(data[7], grade);
    ASSERT_GT(report.size(), 15);
    EXPECT_EQ(report[0], test::txt(11001));
    // No tool-position line before the NC length dialog has chosen one.
    EXPECT_EQ(report[13], grade);

    QStringList nc;
    whenOpen<thr_frmpreNC>([&nc](thr_frmpreNC& d) {
        QTest::keyClicks(d.form().txtLength, QStringLiteral("25"));
        whenOpen<thr_frmNcProgram>([&nc](thr_frmNcProgram& n) {
            nc = test::entries(n.form().lstReport);
            test::click(n.form().cmdThrPrint);
        });
        test::click(d.form().Command1);
    });
    test::click(p.cmdProgram);
    ASSERT_GT(nc.size(), 6);
    EXPECT_EQ(nc[1], test::txt(11001));
    EXPECT_EQ(nc[5], grade);
    EXPECT_EQ(ui().messageTexts(),
              QStringList{QDir::toNativeSeparators(reportFilePath()) + u' ' + test::txt(5007)});
}

// Cancelling the method dialog empties the selection the plan was made for: the plan goes from
// the page too, and Print refuses what is no longer shown.
TEST_F(ThrMainWindowTest, CancelOfTheMethodDialogTakesThePlanFromThePage) {
    start();
    enterThreadPage();
    confirmIsoMetric();
    Ui::thr_pageThread& p = *threadPage().ui;
    ASSERT_TRUE(goThreadFormulas->bIsCalculated);
    ASSERT_NE(p.gridThrOutput->textMatrix(1, 1), QString());
    test::answerModal<thr_frmSelectMethod>([](thr_frmSelectMethod& dialog) {
        dialog.form().optBSW->click();
        dialog.form().cmdCancel->click();
    });
    test::click(p.cmdThread);
    EXPECT_FALSE(goThreadFormulas->bIsCalculated);
    EXPECT_EQ(test::gridRow(p.gridThrOutput, 1, 4), (QStringList{"", "", "", ""}));
    EXPECT_EQ(p.txtSpeed->text(), QString());
    EXPECT_EQ(p.txtHelixAngle->text(), QString());
}

TEST_F(ThrMainWindowTest, MaterialGroupChangeMarksAgainAndCalculates) {
    start();
    enterThreadPage();
    confirmIsoMetric();
    Ui::thr_pageThread& p = *threadPage().ui;
    // Group 16: both grades of the first insert have the factor 0.
    QComboBox* combo = p.lstMatGroup;
    selectListEntry(combo, combo->findText(QStringLiteral("16")));
    EXPECT_EQ(p.flxThreadSort->textMatrix(1, 1), QStringLiteral("x"));
    EXPECT_EQ(p.lblWarning->text(), test::txt(110));
    EXPECT_FALSE(goThreadFormulas->bIsCalculated);
    selectListEntry(combo, combo->findText(QStringLiteral("1")));
    EXPECT_EQ(p.flxThreadSort->textMatrix(1, 1), QString());
    EXPECT_TRUE(goThreadFormulas->bIsCalculated);
}

TEST_F(ThrMainWindowTest, MaterialGroupButtonOpensTheDialogForTheThreadPage) {
    start();
    enterThreadPage();
    QString title;
    test::answerModal([&](QWidget& dialog) {
        title = dialog.windowTitle();
        dialog.close();
    });
    QPushButton* button = threadPage().ui->Command30;
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    EXPECT_FALSE(title.isEmpty());
    EXPECT_TRUE(frmMatGroupLoaded());
}

}  // namespace
}  // namespace marlevo

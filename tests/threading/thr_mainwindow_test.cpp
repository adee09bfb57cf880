// The thread page inside the started program: the page entry sets up the result grid, the "..."
// button opens the material-group dialog for the thread page, and a change of the page's
// material group renews the grade marks and calculates again.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "../app/gui_fixture.h"
#include "ThreadFormulas.h"
#include "clicks.h"
#include "grid.h"
#include "listselect.h"
#include "mi_frmMatGroup.h"
#include "modal.h"
#include "pagereaders.h"
#include "tabcontrol.h"
#include "thr_frmSelectMethod.h"
#include "thr_pageThread.h"
#include "thrmethod.h"

namespace marlevo {
namespace {

class ThrMainWindowTest : public test::MainWindowTest {
protected:
    thr_pageThread& threadPage() { return frmMain().thread(); }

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

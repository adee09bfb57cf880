// The thread page inside the started program: the page entry sets up the result grid, the "..."
// button opens the material-group dialog for the thread page, and a change of the page's
// material group renews the grade marks and calculates again.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "../app/gui_fixture.h"
#include "ThreadFormulas.h"
#include "grid.h"
#include "listselect.h"
#include "mi_frmMatGroup.h"
#include "pagereaders.h"
#include "tabcontrol.h"
#include "thr_frmSelectMethod.h"
#include "thr_pageThread.h"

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
        QTimer::singleShot(0, [] {
            auto* dialog = qobject_cast<thr_frmSelectMethod*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            dialog->form().optIsoMetric->click();
            dialog->form().cmdOK->click();
        });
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
    QTimer::singleShot(0, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        title = dialog->windowTitle();
        dialog->close();
    });
    QPushButton* button = threadPage().ui->Command30;
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    EXPECT_FALSE(title.isEmpty());
    EXPECT_TRUE(frmMatGroupLoaded());
}

}  // namespace
}  // namespace marlevo

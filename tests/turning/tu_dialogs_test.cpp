// The turning dialogs on the demo catalogue: the easy choice, the surface roughness and the
// depth of cut, each opened from the turning page.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>

#include "database.h"
#include "globals.h"
#include "grid.h"
#include "listselect.h"
#include "mi_frmMain.h"
#include "modal.h"
#include "settings.h"
#include "tabcontrol.h"
#include "tu_fixture.h"
#include "tu_frmDiameter.h"
#include "tu_frmEasy.h"
#include "tu_frmSurface.h"

namespace marlevo {
namespace {

using namespace test;

QList<bool> visibleButtons(const tu_frmEasy& dialog) {
    QList<bool> out;
    for (int i = 0; i < 9; ++i) out << !dialog.Command1(i)->isHidden();
    return out;
}

class TuDialogTest : public TuChainTest {};

TEST_F(TuDialogTest, EasyChoiceShowsTheButtonsWhoseFlagsAreNotFalse) {
    runOperation(kRoughing);
    shown();
    tu_frmEasy dialog;
    // Match code 1601: MV1 false, MV2 empty, MV3, MV4, MV5 and MV7 true, the others false.
    EXPECT_EQ(visibleButtons(dialog),
              QList<bool>({false, true, true, true, true, false, true, false, false}));
    EXPECT_EQ(dialog.vEasyDefault(), 2);
    const Ui::tu_frmEasy& f = dialog.form();
    EXPECT_EQ(dialog.Command1(0)->text(), QStringLiteral("F"));
    EXPECT_EQ(dialog.Command1(4)->text(), QStringLiteral("M"));
    EXPECT_EQ(dialog.Command1(8)->text(), QStringLiteral("R"));
    EXPECT_EQ(dialog.Command1(5)->styleSheet().contains(QStringLiteral("rgb(255, 255, 0)")), true);
    EXPECT_EQ(dialog.windowTitle(), txt(400));
    EXPECT_EQ(f.Command3->text(), txt(127));
    EXPECT_TRUE(f.Command3->isDefault());
    EXPECT_EQ(f.Command2->text(), txt(208));

    // The activation clicks the default button: no insert offers the empty flag.
    dialog.show();
    EXPECT_TRUE(dialog.Command1(1)->hasFocus() || !QApplication::focusWidget());
    EXPECT_EQ(dialog.iEasyIndex(), 1);
    EXPECT_EQ(f.lstInsert->count(), 0);

    // Button 3 lists the same insert in two grades; a click on the second picks its grade.
    QTest::mouseClick(dialog.Command1(2), Qt::LeftButton);
    EXPECT_EQ(entries(f.lstInsert), QStringList({"TI16-04F", "TI16-04F"}));
    EXPECT_EQ(entries(f.lstInsertTemp), QStringList({"GV61", "GV62"}));
    EXPECT_EQ(listIndex(f.lstInsertTemp), 0);
    QTest::mouseClick(f.lstInsert->viewport(), Qt::LeftButton, {},
                      f.lstInsert->visualItemRect(f.lstInsert->item(1)).center());
    EXPECT_EQ(listIndex(f.lstInsertTemp), 1);
    // Another button replaces both lists and selects their first entries.
    QTest::mouseClick(dialog.Command1(6), Qt::LeftButton);
    EXPECT_EQ(entries(f.lstInsert), QStringList({"rt16-08"}));
    EXPECT_EQ(entries(f.lstInsertTemp), QStringList({"GV61"}));
    EXPECT_EQ(dialog.iEasyIndex(), 6);
    EXPECT_EQ(shown(), QStringList());
}

TEST_F(TuDialogTest, EasyChoiceWithoutFlagsHidesEveryButtonAndOkAsksForAnInsert) {
    runOperation(kRoughing);
    selectListEntry(page().tu_lstHolder, kNoEasyRow);
    shown();
    tu_frmEasy dialog;
    EXPECT_EQ(visibleButtons(dialog), QList<bool>(9, false));
    EXPECT_EQ(dialog.vEasyDefault(), 0);
    dialog.show();
    EXPECT_EQ(dialog.form().lstInsert->count(), 0);
    QTest::mouseClick(dialog.form().Command3, Qt::LeftButton);
    EXPECT_EQ(shown(), QStringList({txt(404)}));
    EXPECT_TRUE(dialog.isVisible());
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

TEST_F(TuDialogTest, EasyChoiceOfADimensionWithoutMatchCodeShowsText107) {
    runOperation(kRoughing);
    tu_frmEasy dialog;
    selectListEntry(page().tu_lstDimension, 5);
    shown();
    dialog.UpdateEasyList(2);
    EXPECT_EQ(shown(), QStringList({txt(107)}));
    dialog.UpdateEasyList(9);  // no such button
    EXPECT_EQ(shown(), QStringList());
}

TEST_F(TuDialogTest, EasyChoiceOkKeepsThePagesInsertAndGradeWhenTheyAreNotListed) {
    runOperation(kRoughing);
    Ui::tu_pageTurning& p = page();
    shown();
    tu_frmEasy dialog;
    dialog.UpdateEasyList(3);  // TI16-08M in GV61
    // The page lists neither the insert nor the grade: both stay; the group is set.
    p.tu_lstInsert->item(1)->setText(QStringLiteral("TI16-08X"));
    p.tu_lstSort->setTextMatrix(0, 0, QStringLiteral("GV6X"));
    p.tu_lstSort->setRow(2);
    dialog.Command3_Click();
    EXPECT_EQ(listIndex(p.tu_lstInsert), 0);
    EXPECT_EQ(p.tu_lstSort->row(), 2);
    EXPECT_EQ(p.lstMatGroup->currentText(), QStringLiteral("9"));
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST_F(TuDialogTest, SurfaceListsFeedAndRoughnessOfEveryStep) {
    runOperation(kRoughing);
    Ui::tu_pageTurning& p = page();
    selectListEntry(p.tu_lstInsert, 1);  // TI16-08M; GV65 has steps 3 to 8 and radius 0
    selectListEntry(p.tu_lstInsert, 2);  // RT16-R08 in GV61: steps 1 to 8, radius = length 4
    shown();
    p.tu_gridOutput->setRow(7);
    tu_frmSurface dialog;
    const Grid* grid = dialog.form().gridSurface;
    EXPECT_EQ(shown(), QStringList());
    EXPECT_EQ(dialog.windowTitle(), txt(19));
    EXPECT_EQ(grid->textMatrix(0, 0), txt(2005));
    EXPECT_EQ(grid->textMatrix(0, 1), txt(903));
    EXPECT_EQ(grid->colWidth(0), 1282);  // half of 2565 twips, halves to even
    EXPECT_EQ(grid->rows(), 9);
    EXPECT_EQ(column(grid, 0, 1),
              QStringList({"0.05", "0.08", "0.10", "0.12", "0.15", "0.18", "0.20", "0.25"}));
    EXPECT_EQ(grid->textMatrix(7, 1), QStringLiteral("0.5"));  // 0.04 x 50 / 4
    EXPECT_EQ(grid->height(), twipsToPixels(2160));            // the header and eight rows
    EXPECT_EQ(grid->row(), 7);
    EXPECT_EQ(grid->colSel(), 1);
    EXPECT_FALSE(dialog.form().Image2->pixmap().isNull());
    // Every row and both columns show, without a scroll bar.
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QTableWidget* table = grid->table();
    EXPECT_FALSE(table->verticalScrollBar()->isVisible());
    EXPECT_FALSE(table->horizontalScrollBar()->isVisible());
    for (int r = 0; r < table->rowCount(); ++r)
        EXPECT_TRUE(table->viewport()->rect().contains(table->visualItemRect(table->item(r, 1))))
            << r;

    // Lower-case r: the nose radius 0.8 mm, and the relative feed as on the page.
    selectListEntry(p.tu_lstInsert, 3);
    p.tu_txtRelFeed->setText(QStringLiteral("10"));
    shown();
    tu_frmSurface second;
    EXPECT_EQ(second.form().gridSurface->textMatrix(7, 0), QStringLiteral("0.22"));
    EXPECT_EQ(second.form().gridSurface->textMatrix(7, 1), QStringLiteral("3.0"));  // 3.025
}

// A grade part without designation is no round insert: its nose radius gives the rows.
TEST_F(TuDialogTest, SurfaceOfAGradeWithoutDesignationTakesTheNoseRadius) {
    runOperation(kRoughing);  // TI16-04F in GV61: nose radius 0.4
    gdbData->execute(QStringLiteral("UPDATE Parts SET Rem1 = NULL WHERE ID = 1101"));
    shown();
    tu_frmSurface dialog;
    EXPECT_EQ(shown(), QStringList());
    const Grid* grid = dialog.form().gridSurface;
    EXPECT_EQ(grid->rows(), 9);
    EXPECT_EQ(grid->textMatrix(8, 1), QStringLiteral("7.8"));  // 0.0625 x 50 / 0.4
}

TEST_F(TuDialogTest, SurfaceFailuresShowFeedAndRadiusThenTheDialog) {
    runOperation(kRoughing);
    Ui::tu_pageTurning& p = page();
    selectListEntry(p.tu_lstInsert, 1);
    p.tu_lstSort->setRow(2);  // GV65: radius 0
    shown();
    {
        tu_frmSurface dialog;
        EXPECT_EQ(shown(), QStringList({QStringLiteral("Division by zero\r\nFeed: 0.1\r\n"
                                                       "NoseRadius:0")}));
        EXPECT_EQ(dialog.form().gridSurface->rows(), 1);
    }
    // The page's current result row beyond the dialog's rows (GV62 of TI16-04F has six steps).
    selectListEntry(p.tu_lstInsert, 0);
    p.tu_gridOutput->setRow(8);
    p.tu_lstSort->setRow(1);
    shown();
    tu_frmSurface dialog;
    const QStringList messages = shown();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].endsWith(QStringLiteral("\r\nFeed: 0.25\r\nNoseRadius:0.4")));
    EXPECT_EQ(dialog.form().gridSurface->rows(), 7);
}

TEST_F(TuDialogTest, DepthOfCutAddsThePercentageOfTheDiameter) {
    Ui::tu_pageTurning& p = page();
    const std::pair<const char*, const char*> cases[] = {
        {"2.0", "\n5 %"}, {"0.3", "\n1 %"}, {"", ""}, {"a", ""}};
    for (const auto& [ap, added] : cases) {
        p.tu_txtap->setText(QString::fromLatin1(ap));
        tu_frmDiameter dialog;
        EXPECT_EQ(dialog.form().Label1->text(), txt(2202) + QString::fromLatin1(added)) << ap;
    }
    p.tu_txtap->setText(QStringLiteral("2.0"));
    for (const char* d : {"", "0", "x"}) {
        p.tu_txtDiameter->setText(QString::fromLatin1(d));
        tu_frmDiameter dialog;
        EXPECT_EQ(dialog.form().Label1->text(), txt(2202)) << d;
    }
    tu_frmDiameter dialog;
    const Ui::tu_frmDiameter& f = dialog.form();
    EXPECT_EQ(dialog.windowTitle(), txt(2200));
    EXPECT_EQ(f.Label6->text(), txt(2201));
    EXPECT_EQ(f.Label4->text(), txt(2204));
    EXPECT_EQ(f.Label2->text(), txt(2203));
    EXPECT_EQ(f.Label3->text(), txt(13));
    EXPECT_FALSE(f.Image1->pixmap().isNull());
    dialog.show();
    QTest::keyClick(f.Command1, Qt::Key_Return);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(shown(), QStringList());
}

// The dialogs open from the page's buttons of the main window, centred on it, and OK of the
// easy choice sets the insert, the grade and the group through the page's combo.
class TuDialogMainWindowTest : public AppTest {
protected:
    const Ui::tu_pageTurning& start() {
        SaveSetting(QStringLiteral("DBPath"), env().catalogueCopy());
        const auto run = runMain(QStringLiteral("1001,411,410,1,Show,1102,20"));
        EXPECT_FALSE(run.ended);
        frmMain().show();
        frmMain().tabMarlevo()->setCurrentIndex(1);
        ui().messages.clear();
        return *TuPage()->ui;
    }

    // Runs `inside` on the modal dialog that the button opens, then closes it.
    template <typename Dialog, typename F>
    void whileOpen(QPushButton* button, F inside) {
        const test::ModalAnswer answer = test::whenModal<Dialog>([&](Dialog& dialog) {
            const QRect main = frmMain().frameGeometry();
            EXPECT_NEAR(dialog.x(), main.x() + (main.width() - dialog.width()) / 2, 1);
            inside(dialog);
            if (dialog.isVisible())
                dialog.reject();
        });
        QTest::mouseClick(button, Qt::LeftButton);
    }  // the answer fails the test here when the button opened no Dialog
};

TEST_F(TuDialogMainWindowTest, EasyChoiceOkSelectsInsertGradeAndGroup) {
    const Ui::tu_pageTurning& p = start();
    struct Case {
        int button;
        int entry;
        const char* insert;
        int gradeRow;
        const char* group;
        const char* ap;
        QStringList messages;
    };
    // Rows set "4", "9" and "13" whatever the group was, the same group again included; the
    // depth of cut ends as the chosen grade's maximum. Choosing GV62 (limit 2.0) below the
    // insert's first grade (2.5) shows no correction for a depth nobody typed.
    const Case cases[] = {{2, 1, "TI16-04F", 1, "4", "2.0", {}},
                          {3, 0, "TI16-08M", 0, "9", "3.0", {}},
                          {6, 0, "rt16-08", 0, "13", "2.0", {}},
                          {2, 0, "TI16-04F", 0, "4", "2.5", {}},
                          {2, 0, "TI16-04F", 0, "4", "2.5", {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        p.tu_txtap->setText(QStringLiteral("0.5"));
        whileOpen<tu_frmEasy>(p.Command13, [&](tu_frmEasy& dialog) {
            QTest::mouseClick(dialog.Command1(c.button), Qt::LeftButton);
            selectListEntry(dialog.form().lstInsert, c.entry);
            QTest::keyClick(dialog.form().lstInsert, Qt::Key_Return);  // the default button
            EXPECT_FALSE(dialog.isVisible());
        });
        EXPECT_EQ(listText(p.tu_lstInsert), QString::fromLatin1(c.insert));
        EXPECT_EQ(p.tu_lstSort->row(), c.gradeRow);
        EXPECT_EQ(p.lstMatGroup->currentText(), QString::fromLatin1(c.group));
        EXPECT_EQ(p.tu_txtap->text(), QString::fromLatin1(c.ap));
        EXPECT_EQ(ui().messageTexts(), c.messages);
        ui().messages.clear();
    }
}

TEST_F(TuDialogMainWindowTest, EasyChoiceWithAGroupTheComboDoesNotListStillCloses) {
    const Ui::tu_pageTurning& p = start();
    p.lstMatGroup->removeItem(p.lstMatGroup->findText(QStringLiteral("13")));
    const QString before = p.lstMatGroup->currentText();
    whileOpen<tu_frmEasy>(p.Command13, [&](tu_frmEasy& dialog) {
        QTest::mouseClick(dialog.Command1(6), Qt::LeftButton);
        QTest::mouseClick(dialog.form().Command3, Qt::LeftButton);
        EXPECT_FALSE(dialog.isVisible());
    });
    EXPECT_EQ(p.lstMatGroup->currentText(), before);
    EXPECT_EQ(listText(p.tu_lstInsert), QStringLiteral("rt16-08"));
    EXPECT_EQ(ui().messageTexts(), QStringList());
}

TEST_F(TuDialogMainWindowTest, SurfaceAndDepthOpenFromTheirButtons) {
    const Ui::tu_pageTurning& p = start();
    whileOpen<tu_frmSurface>(p.Command18, [](tu_frmSurface& dialog) {
        EXPECT_EQ(dialog.form().gridSurface->rows(), 9);
        QTest::keyClick(&dialog, Qt::Key_Escape);
        EXPECT_FALSE(dialog.isVisible());
    });
    for (QPushButton* button : {p.Command15, p.Command17}) {
        whileOpen<tu_frmDiameter>(button, [](tu_frmDiameter& dialog) {
            EXPECT_TRUE(dialog.form().Label1->text().endsWith(QStringLiteral("\n6 %")));
            QTest::mouseClick(dialog.form().Command1, Qt::LeftButton);
        });
    }
    EXPECT_EQ(ui().messageTexts(), QStringList());
}

}  // namespace
}  // namespace marlevo

// The drilling page as the main window loads it: host commands run its chain, the keys of the
// percent boxes and the spinners recalculate it, and its help buttons open the two help grids,
// which list the current language's rows and close on Enter and Esc.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <functional>

#include "../app/gui_fixture.h"
#include "clicks.h"
#include "dr_frmChipHelp.h"
#include "dr_frmSortHelp.h"
#include "dr_pageDrilling.h"
#include "drilling.h"
#include "grid.h"
#include "handoff.h"
#include "listselect.h"
#include "mi_frmMain.h"
#include "mi_pageMilling.h"
#include "modal.h"
#include "reportfile.h"
#include "tabcontrol.h"
#include "texts.h"
#include "updown.h"

namespace marlevo {
namespace {

QString txt(int id) {
    return GetText(id).toString();
}

QStringList gridRow(const Grid* grid, int row) {
    QStringList out;
    for (int c = 0; c < grid->cols(); ++c) out << grid->textMatrix(row, c);
    return out;
}

class DrMainWindowTest : public test::MainWindowTest {
protected:
    Ui::dr_pageDrilling& startWith(const QString& command) {
        SaveSetting(QStringLiteral("DBPath"), dbPath_);
        const auto run = runMain(command);
        EXPECT_FALSE(run.ended);
        EXPECT_NE(DrPage(), nullptr);
        return *DrPage()->ui;
    }
    QStringList row() { return gridRow(DrPage()->ui->dr_gridOutput, 1); }
};

TEST_F(DrMainWindowTest, HostCommandWithCutDataPreselectsDrillInsertAndGroup) {
    // Drill part 2003 (DX60-201, third in the list), insert part 2104 (DP06-Q2, second),
    // record 30: group 4 (kc11 1775, z 0.24); feed 0.14 above 20.1 mm, 180 m/min.
    Ui::dr_pageDrilling& p = startWith(QStringLiteral("2003,511,510,2,CutData,2104,30"));
    EXPECT_EQ(ui().messageTexts(), QStringList());
    EXPECT_EQ(frmMain().tabMarlevo()->currentIndex(), 2);
    EXPECT_EQ(p.lstMatGroup->currentText(), QStringLiteral("4"));
    EXPECT_EQ(listText(p.dr_lstDrill), QStringLiteral("DX60-201"));
    EXPECT_EQ(listText(p.dr_lstPeripheral), QStringLiteral("DP06-Q2"));
    EXPECT_EQ(listIndex(p.dr_lstPSort), 0);
    EXPECT_EQ(row(), QStringList({"180", "2851", "0.14", "2371", "399", "19", "5.6"}));
    EXPECT_FALSE(gbHostCommand || gbHostCutData);
}

TEST_F(DrMainWindowTest, HostCommandWithoutCutDataTakesTheFirstInsert) {
    Ui::dr_pageDrilling& p = startWith(QStringLiteral("2003,511,510,2,Show,2104,30"));
    EXPECT_EQ(listText(p.dr_lstDrill), QStringLiteral("DX60-201"));
    EXPECT_EQ(listIndex(p.dr_lstPeripheral), 0);
}

TEST_F(DrMainWindowTest, KeysAndSpinnersOfThePercentBoxes) {
    Ui::dr_pageDrilling& p = startWith(QStringLiteral("2003,511,510,2,CutData,2104,30"));
    frmMain().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frmMain()));
    ui().messages.clear();
    const QStringList before = row();

    // Typing shows the recalculate button and calculates nothing; Enter calculates.
    p.dr_txtRelSpeed->setFocus();
    p.dr_txtRelSpeed->selectAll();
    QTest::keyClicks(p.dr_txtRelSpeed, QStringLiteral("5"));
    EXPECT_TRUE(p.Command27->isVisible());
    EXPECT_EQ(row(), before);
    QTest::keyClick(p.dr_txtRelSpeed, Qt::Key_Return);
    EXPECT_FALSE(p.Command27->isVisible());
    EXPECT_EQ(row(), QStringList({"189", "2993", "0.14", "2371", "419", "19", "5.9"}));
    EXPECT_EQ(p.dr_txtStatus->toPlainText(), txt(131));

    // A spinner step recalculates at once.
    QTest::mouseClick(p.UpDown6->upButton(), Qt::LeftButton);
    EXPECT_EQ(p.dr_txtRelFeed->text(), QStringLiteral("1"));
    EXPECT_EQ(row(), QStringList({"189", "2993", "0.14", "2389", "423", "19", "6.0"}));

    // The recalculate button shown by typing recalculates; a run that fails keeps the rows of
    // the value before and the button with them, since those rows are not of the box's text.
    QTest::keyClicks(p.dr_txtRelFeed, QStringLiteral("x"));
    ASSERT_TRUE(p.Command27->isVisible());
    QTest::mouseClick(p.Command27, Qt::LeftButton);
    EXPECT_TRUE(p.Command27->isVisible());
    EXPECT_EQ(ui().messageTexts().size(), 1) << "a box without a number: the error text";
    EXPECT_EQ(row(), QStringList({"189", "2993", "0.14", "2389", "423", "19", "6.0"}));

    // Once the box calculates again, the button hides itself.
    QTest::keyClick(p.dr_txtRelFeed, Qt::Key_Backspace);
    QTest::mouseClick(p.Command27, Qt::LeftButton);
    EXPECT_FALSE(p.Command27->isVisible());
    EXPECT_EQ(row(), QStringList({"189", "2993", "0.14", "2389", "423", "19", "6.0"}));
}

TEST_F(DrMainWindowTest, PickerRunsTheDrillingChainInBothLanguages) {
    for (const char* language : {"83", "44"}) {
        SCOPED_TRACE(language);
        start(QString::fromLatin1(language));
        frmMain().tabMarlevo()->setCurrentIndex(2);
        glOperationID = 521;
        callHook(pageHooks().drUpdateOperation, glOperationID);
        callHook(pageHooks().drUpdateLstDrill, glOperationID);
        Ui::dr_pageDrilling& p = *DrPage()->ui;
        EXPECT_EQ(ui().messageTexts(), QStringList());
        EXPECT_FALSE(DrInsertDrillMode());
        EXPECT_EQ(p.dr_gridOutput->rows(), 2);
        EXPECT_EQ(p.dr_gridOutput->textMatrix(0, 3), txt(3000));
        EXPECT_TRUE(p.Command20->text().startsWith(
            QString::fromUtf8(QByteArrayView(language) == "83" ? "Drilling" : "Bohren")));
        unloadFrmMain();
        ui().messages.clear();
    }
}

// Where the chain stops without a drill, insert or grade, or a run fails for a grade just
// highlighted, the report and the transfer take only what the page shows for the choice
// highlighted now: no result line carries a figure, and the transfer has no result to write.
TEST_F(DrMainWindowTest, NoFigureOfAnEarlierChoiceIsPrintedOrHandedOff) {
    start(QStringLiteral("83"));
    frmMain().tabMarlevo()->setCurrentIndex(2);
    frmMain().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frmMain()));
    Ui::dr_pageDrilling& p = *DrPage()->ui;
    const auto runOperation = [](long id) {
        glOperationID = id;
        callHook(pageHooks().drUpdateOperation, id);
        callHook(pageHooks().drUpdateLstDrill, id);
    };
    const QString noInsert = QStringLiteral(", ");
    const QString group = frmMain().lstMatGroup(2)->currentText();
    struct {
        const char* name;
        std::function<void()> act;
        QString message;        // how the one message shown begins
        QStringList selection;  // the report's values from the drill to the drill's depth
        QString diameter;       // handed off
    } const cases[] = {
        {"an operation without drills",
         [&runOperation] { runOperation(512); },
         txt(2007),
         {"", noInsert, noInsert, group, "", ""},
         ""},
        {"a drill without a match code",
         [&p] { test::clickRow(p.dr_lstDrill, 1); },
         txt(107),
         {"DX60-180", noInsert, noInsert, group, "", ""},
         ""},
        {"a grade without a factor row",
         [&p] {
             test::clickRow(p.dr_lstPeripheral, 1);
             test::clickRow(p.dr_lstPSort, 1);
         },
         QStringLiteral("No current record"),
         {"DX60-127", "DP06-Q2, GV62", "DC06-C1, GV61", group, "12.7", "38.1"},
         "12.7"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        runOperation(511);
        ASSERT_EQ(p.dr_gridOutput->rows(), 2);
        ui().messages.clear();
        c.act();
        const QStringList messages = ui().messageTexts();
        ASSERT_EQ(messages.size(), 1) << messages.join(u'|').toStdString();
        EXPECT_TRUE(messages[0].startsWith(c.message)) << messages[0].toStdString();
        ui().messages.clear();

        // Print writes nothing; what the report would hold names nothing of the choice before.
        test::answerReportDialog(test::ReportTarget::File);
        QTest::mouseClick(frmMain().cmdPrint(2), Qt::LeftButton);
        EXPECT_EQ(ui().messageTexts(), QStringList{test::noResultsToReport()});
        EXPECT_FALSE(QFile::exists(reportFilePath()));
        ui().messages.clear();
        const QStringList report = test::currentReportLines(2, frmMain().drilling());
        ASSERT_EQ(report.size(), 20);
        QStringList selection;
        int i = 0;
        for (int id : {3003, 3004, 3005, 10, 4, 3008})
            selection << txt(id) + u'|' + c.selection.value(i++);
        EXPECT_EQ(report.mid(4, 6), selection);
        QStringList results;
        for (int id : {103, 105, 904, 3000, 3001, 3002, 106}) results << txt(id) + u'|';
        EXPECT_EQ(report.mid(13), results);

        QStringList handOff;
        for (const auto& [name, value] :
             HandOffFields(2, frmMain().drilling(), frmMain().milling()))
            handOff << name + u'=' +
                           (name == QLatin1String("MaterialNr") ? QString() : value.toString());
        EXPECT_EQ(handOff, QStringList({"DM=" + c.diameter, "Teeth=", "MaterialNr="}));
    }
}

// Closes the modal dialog shown next with a key, and tells which it was.
class ModalCloser {
public:
    explicit ModalCloser(Qt::Key key)
        : answer_(test::whenModal([this, key](QWidget& modal) {
              title = modal.windowTitle();
              name = modal.objectName();
              QTest::keyClick(&modal, key);
          })) {}
    QString title, name;

private:
    test::ModalAnswer answer_;  // after the texts it fills
};

TEST_F(DrMainWindowTest, HelpButtonsOpenTheHelpGridsAndKeysCloseThem) {
    Ui::dr_pageDrilling& p = startWith(QStringLiteral("2003,511,510,2,Show,2104,30"));
    frmMain().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frmMain()));
    {
        ModalCloser closer(Qt::Key_Escape);
        QTest::mouseClick(p.Command21, Qt::LeftButton);
        EXPECT_EQ(closer.name, QStringLiteral("dr_frmSortHelp"));
        EXPECT_EQ(closer.title, txt(3007));
    }
    {
        ModalCloser closer(Qt::Key_Return);
        QTest::mouseClick(p.Command23, Qt::LeftButton);
        EXPECT_EQ(closer.name, QStringLiteral("dr_frmChipHelp"));
        EXPECT_EQ(closer.title, txt(3006));
    }
    {
        ModalCloser closer(Qt::Key_Escape);
        QTest::mouseClick(p.Command22, Qt::LeftButton);
        EXPECT_EQ(closer.name, QStringLiteral("mi_frmMatGroup"));
    }
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(ui().messageTexts(), QStringList());
}

QStringList column(const Grid* grid, int col) {
    QStringList out;
    for (int r = 0; r < grid->rows(); ++r) out << grid->textMatrix(r, col);
    return out;
}

TEST_F(DrMainWindowTest, GradeHelpListsTheCurrentLanguagesRowsInQueryOrder) {
    start(QStringLiteral("83"));
    dr_frmSortHelp dialog(&frmMain());
    const Grid* grid = dialog.findChild<Grid*>(QStringLiteral("dr_grdSortHelp"));
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(dialog.windowTitle(), txt(3007));
    EXPECT_EQ(column(grid, 0), QStringList({txt(6), "GV61", "GV62", "GV51"}));
    EXPECT_EQ(grid->textMatrix(0, 1), txt(3014));
    EXPECT_EQ(grid->textMatrix(2, 1), QString()) << "an empty explanation";
    EXPECT_EQ(grid->rows(), 4);
    EXPECT_NE(grid->rowHeight(0), 500);
    for (int r = 1; r < 4; ++r) EXPECT_EQ(grid->rowHeight(r), 500);
    EXPECT_EQ(grid->colWidth(0), 975);
    EXPECT_EQ(grid->colWidth(1), 7335 - 1330);
    // Centred on the main window.
    const QRect m = frmMain().frameGeometry();
    const QRect d = dialog.frameGeometry();
    EXPECT_EQ(d.left(), (m.width() - d.width()) / 2 + m.left());
    EXPECT_EQ(d.top(), (m.height() - d.height()) / 2 + m.top());
    EXPECT_EQ(dialog.findChild<QPushButton*>(QStringLiteral("Command1"))->text(), txt(301));
}

TEST_F(DrMainWindowTest, ChipHelpInTheSecondLanguage) {
    start(QStringLiteral("44"));
    dr_frmChipHelp dialog(&frmMain());
    const Grid* grid = dialog.findChild<Grid*>(QStringLiteral("dr_grdChipHelp"));
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(column(grid, 0), QStringList({txt(3020), "Q1", "Q2"}));
    EXPECT_EQ(grid->textMatrix(1, 1),
              QStringLiteral("Leichter Schnitt, kurze Späne in kohlenstoffarmem Stahl"));
    EXPECT_EQ(grid->colWidth(0), 1100);
    EXPECT_EQ(grid->colWidth(1), 7215 - 1450);
    EXPECT_EQ(dialog.windowTitle(), txt(3006));
}

TEST_F(DrMainWindowTest, HelpWithoutRowsOrWithAFailingQuery) {
    prepareDatabase(QStringLiteral("DELETE FROM DrillChipHelp; DROP TABLE DrillGradeHelp;"));
    start(QStringLiteral("83"));
    {
        dr_frmChipHelp dialog(&frmMain());
        const Grid* grid = dialog.findChild<Grid*>(QStringLiteral("dr_grdChipHelp"));
        EXPECT_EQ(grid->rows(), 1);
        EXPECT_EQ(grid->textMatrix(0, 0), txt(3020));
        EXPECT_EQ(ui().messageTexts(), QStringList());
    }
    dr_frmSortHelp dialog(&frmMain());
    const Grid* grid = dialog.findChild<Grid*>(QStringLiteral("dr_grdSortHelp"));
    EXPECT_EQ(grid->rows(), 1);
    EXPECT_EQ(grid->textMatrix(0, 1), txt(3014));
    EXPECT_EQ(ui().messageTexts().size(), 1) << "the error text";
    EXPECT_FALSE(ui().ended());
}

}  // namespace
}  // namespace marlevo

// The result row a person chose stays the one in use through recalculations: highlighted on the
// page, written to the host record by Transfer, printed by Print and current in the roughness
// dialog. Without a choice the row
// the page will use is the one highlighted.
#include <gtest/gtest.h>

#include <QApplication>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <set>

#include "clicks.h"
#include "dbsupport.h"
#include "dr_pageDrilling.h"
#include "grid.h"
#include "gui_fixture.h"
#include "hostwindow.h"
#include "mi_frmSurface.h"
#include "mi_pageMilling.h"
#include "modal.h"
#include "pagereaders.h"
#include "recordinglink.h"
#include "reportfile.h"
#include "tabcontrol.h"
#include "tu_frmSurface.h"
#include "tu_pageTurning.h"
#include "updown.h"

namespace marlevo {
namespace {

using test::gridRow;

constexpr long kFaceMilling = 345;
constexpr long kTurningRoughing = 411;
constexpr long kDrillingInserts = 511;

// Texts of numbers as numbers compare: the record stores 0.10 as 0.1.
QStringList numbers(const QStringList& texts) {
    QStringList out;
    for (const QString& t : texts) out << QString::number(t.toDouble());
    return out;
}

// The rows of a grid that show highlighted (the header is row 0).
std::set<int> highlighted(const Grid* grid) {
    std::set<int> rows;
    for (const QModelIndex& i : grid->table()->selectionModel()->selectedIndexes())
        rows.insert(i.row() + grid->fixedRows());
    return rows;
}

class RowInUseTest : public test::MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        start();
        previous_ = setHostWindowLink(std::make_unique<test::RecordingLink>(link_));
        gsHostMode = QStringLiteral("CutData");
        glCutDataNr = 10;
        frmMain().show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&frmMain()));
    }
    void TearDown() override {
        setHostWindowLink(std::move(previous_));
        MainWindowTest::TearDown();
    }

    // The host record's result fields after a click of the page's Transfer button.
    QStringList transferred(QPushButton* transfer) {
        QTest::mouseClick(transfer, Qt::LeftButton);
        QStringList out;
        const auto rows = test::readRows(test::hostFileBeside(dbPath_),
                                         QStringLiteral("SELECT Vc, fz, P, s, f FROM CutData "
                                                        "WHERE Nr = 10"),
                                         {});
        for (const QVariant& v : rows.value(0))
            out << (v.isNull() ? QStringLiteral("-") : v.toString());
        return numbers(out);
    }

    // The result values of the report, as Print writes them to the report file.
    QStringList printedResults(QPushButton* print, int columns) {
        const QStringList lines = test::printToReportFile(print);
        QStringList out;
        for (const QString& line : lines.mid(lines.size() - columns)) out << line.section(u'|', 1);
        ui().messages.clear();  // the report's end message
        return out;
    }

    // The current row of the roughness grid of the dialog that `button` opens, then closed.
    template <typename Dialog>
    static int roughnessRow(QPushButton* button) {
        int row = -1;
        const test::ModalAnswer answer = test::whenModal<Dialog>([&row](Dialog& dialog) {
            row = dialog.template findChild<Grid*>(QStringLiteral("gridSurface"))->row();
            dialog.reject();
        });
        QTest::mouseClick(button, Qt::LeftButton);
        return row;
    }

    QStringList link_;
    std::unique_ptr<HostWindowLink> previous_;
};

// Turning: the 0.18 feed row chosen, then both spinners up and down and Enter in the depth box.
TEST_F(RowInUseTest, TurningKeepsTheChosenFeedRowForTransferAndPrint) {
    auto& t = *frmMain().turning().ui;
    Grid* grid = t.tu_gridOutput;
    runOperation(1, kTurningRoughing);
    ASSERT_EQ(ui().messageTexts(), QStringList());
    ASSERT_GT(grid->rows(), 6);
    EXPECT_EQ(highlighted(grid), std::set<int>{1}) << "no row chosen: the first is the one used";

    const int row = test::column(grid, 0).indexOf(QStringLiteral("0.18"));
    ASSERT_GT(row, 1);
    test::clickCell(grid, row, 1);
    const QStringList chosen = gridRow(grid, row);
    for (UpDown* spinner : {t.UpDown3, t.UpDown4}) {
        QTest::mouseClick(spinner->upButton(), Qt::LeftButton);
        QTest::mouseClick(spinner->downButton(), Qt::LeftButton);
    }
    ASSERT_EQ(gridRow(grid, row), chosen);  // the same figures again
    EXPECT_EQ(grid->row(), row);
    EXPECT_EQ(highlighted(grid), std::set<int>{row});
    // Vc, fz, P, s; turning writes no table feed.
    const QStringList record = transferred(t.Command24);
    EXPECT_EQ(record.mid(0, 4), numbers({chosen[2], chosen[0], chosen[4], chosen[3]}));

    t.tu_txtap->setFocus();
    QTest::keyClick(t.tu_txtap, Qt::Key_Return);
    EXPECT_EQ(highlighted(grid), std::set<int>{row});
    EXPECT_EQ(printedResults(frmMain().cmdPrint(1), 5), chosen);
    EXPECT_EQ(roughnessRow<tu_frmSurface>(t.Command18), row);

    // A relative feed changes the row's figures, not which step is in use.
    t.tu_txtRelFeed->setText(QStringLiteral("20"));
    QTest::keyClick(t.tu_txtRelFeed, Qt::Key_Return);
    EXPECT_EQ(grid->row(), row);
    EXPECT_EQ(grid->textMatrix(row, 0), QStringLiteral("0.22"));
    EXPECT_EQ(transferred(t.Command24).at(1), QStringLiteral("0.22"));
    EXPECT_TRUE(ui().messages.empty()) << ui().messageTexts().join(u'|').toStdString();

    // Rows of another grade are another series: its first row is the one in use again (GV64;
    // GV62 before it is unsuitable for the group, GV63 has no factor for it).
    test::clickCell(t.tu_lstSort, 3, 0);
    ASSERT_EQ(t.tu_lstSort->textMatrix(3, 0), QStringLiteral("GV64"));
    EXPECT_EQ(grid->row(), 1);
    EXPECT_EQ(highlighted(grid), std::set<int>{1});
    EXPECT_EQ(transferred(t.Command24).at(1), numbers({grid->textMatrix(1, 0)}).at(0));
}

// Milling: the calculation proposes its row; a row the person chose instead stays in use.
TEST_F(RowInUseTest, MillingKeepsTheChosenChipThicknessRowForTransferAndPrint) {
    auto& m = *frmMain().milling().ui;
    Grid* grid = m.gridOutput;
    runOperation(0, kFaceMilling);
    ASSERT_EQ(ui().messageTexts(), QStringList());
    ASSERT_GT(grid->rows(), 3);
    const int proposed = grid->row();
    EXPECT_EQ(highlighted(grid), std::set<int>{proposed});

    const int row = proposed == 1 ? 2 : 1;
    test::clickCell(grid, row, 0);
    const QStringList chosen = gridRow(grid, row);
    for (UpDown* spinner : {m.UpDown1, m.UpDown2}) {
        QTest::mouseClick(spinner->upButton(), Qt::LeftButton);
        QTest::mouseClick(spinner->downButton(), Qt::LeftButton);
    }
    m.txtap->setFocus();
    QTest::keyClick(m.txtap, Qt::Key_Return);
    ASSERT_EQ(gridRow(grid, row), chosen);
    EXPECT_EQ(grid->row(), row);
    EXPECT_EQ(highlighted(grid), std::set<int>{row});
    EXPECT_EQ(transferred(m.Command12),
              numbers({chosen[2], chosen[0], chosen[5], chosen[4], chosen[3]}));
    EXPECT_EQ(printedResults(frmMain().cmdPrint(0), 6), chosen);
    EXPECT_EQ(roughnessRow<mi_frmSurface>(m.Command3), row);
    EXPECT_TRUE(ui().messages.empty()) << ui().messageTexts().join(u'|').toStdString();
}

// Drilling: the one result row is the one used, and it shows highlighted.
TEST_F(RowInUseTest, DrillingHighlightsItsOneRow) {
    auto& d = *frmMain().drilling().ui;
    runOperation(2, kDrillingInserts);
    ASSERT_EQ(d.dr_gridOutput->rows(), 2);
    EXPECT_EQ(highlighted(d.dr_gridOutput), std::set<int>{1});
    QTest::mouseClick(d.UpDown5->upButton(), Qt::LeftButton);
    EXPECT_EQ(highlighted(d.dr_gridOutput), std::set<int>{1});
    const QStringList row = gridRow(d.dr_gridOutput, 1);
    EXPECT_EQ(transferred(d.Command25), numbers({row[0], row[2], row[6], row[1], row[4]}));
}

}  // namespace
}  // namespace marlevo

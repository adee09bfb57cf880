// The result grids of the four pages: a person picks a result row, so a click on any of its
// cells highlights the whole row, while the grade and help grids keep their own selection.
#include <gtest/gtest.h>

#include <QItemSelectionModel>
#include <QTableWidget>
#include <QTest>
#include <set>

#include "grid.h"
#include "gui_fixture.h"
#include "mi_frmMain.h"
#include "tabcontrol.h"

namespace marlevo {
namespace {

// The rows and columns of the grid's highlighted cells, as the table shows them.
std::set<std::pair<int, int>> highlighted(const Grid& grid) {
    std::set<std::pair<int, int>> cells;
    for (const QModelIndex& i : grid.table()->selectionModel()->selectedIndexes())
        cells.insert({i.row() + grid.fixedRows(), i.column()});
    return cells;
}

class ResultGridTest : public test::MainWindowTest {};

TEST_F(ResultGridTest, AClickInAResultGridHighlightsItsWholeRow) {
    start();
    mi_frmMain& w = frmMain();
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    const std::pair<int, const char*> grids[] = {
        {0, "gridOutput"}, {1, "tu_gridOutput"}, {2, "dr_gridOutput"}, {3, "gridThrOutput"}};
    for (const auto& [page, name] : grids) {
        SCOPED_TRACE(name);
        w.tabMarlevo()->setCurrentIndex(page);
        auto* grid = w.findChild<Grid*>(QString::fromLatin1(name));
        ASSERT_NE(grid, nullptr);
        EXPECT_TRUE(grid->selectionByRow());
        grid->setRows(1);
        for (int r = 0; r < 3; ++r) grid->addItem(QStringLiteral("1\t2\t3\t4\t5\t6\t7"));
        QTableWidget* table = grid->table();
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                          table->visualItemRect(table->item(1, 1)).center());
        EXPECT_EQ(grid->row(), 2);
        EXPECT_EQ(grid->rowSel(), 2);
        std::set<std::pair<int, int>> row;
        for (int c = grid->fixedCols(); c < grid->cols(); ++c) row.insert({2, c});
        EXPECT_EQ(highlighted(*grid), row);
    }
    // A grade grid highlights what was clicked and dragged, as before.
    auto* grades = w.findChild<Grid*>(QStringLiteral("tu_lstSort"));
    ASSERT_NE(grades, nullptr);
    EXPECT_FALSE(grades->selectionByRow());
}

}  // namespace
}  // namespace marlevo

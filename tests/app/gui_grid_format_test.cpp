// The grid's format string: captions and alignments of the header row and the columns in one
// text, as the material dialogs set their grids from the text table.
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QTableWidget>

#include "grid.h"

using namespace marlevo;

namespace {

constexpr Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignVCenter;
constexpr Qt::Alignment kCentre = Qt::AlignHCenter | Qt::AlignVCenter;
constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;

TEST(GridFormatString, SetsColumnsCaptionsAndAlignments) {
    Grid grid;
    grid.setCols(2);
    grid.setRows(1);
    grid.addItem(QStringLiteral("1\tP1\tsteel\t1350\t0.21"));
    grid.setFormatString(QStringLiteral("^Group|<Name|Plain|>kc1.1|^mc"));

    ASSERT_EQ(grid.cols(), 5);
    const struct {
        int col;
        const char* caption;
        Qt::Alignment align;
    } cases[] = {
        {0, "Group", kCentre}, {1, "Name", kLeft}, {2, "Plain", kLeft},
        {3, "kc1.1", kRight},  {4, "mc", kCentre},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        EXPECT_EQ(grid.textMatrix(0, c.col), QString::fromLatin1(c.caption));
        EXPECT_EQ(grid.cellAlignment(0, c.col), c.align);
        EXPECT_EQ(grid.cellAlignment(1, c.col), c.align);  // a row that was there
    }
    // Rows added later take the column's alignment; the shown header carries the caption.
    grid.addItem(QStringLiteral("2\tP2"));
    EXPECT_EQ(grid.cellAlignment(2, 3), kRight);
    EXPECT_EQ(grid.table()->item(1, 3)->textAlignment(), int(kRight));
    EXPECT_EQ(grid.table()->horizontalHeaderItem(0)->text(), QStringLiteral("Group"));
    // The text of the data rows stays.
    EXPECT_EQ(grid.textMatrix(1, 1), QStringLiteral("P1"));
}

TEST(GridFormatString, EmptyCaptionsAndAGridWithoutRows) {
    Grid grid;
    grid.setRows(0);
    grid.setFormatString(QStringLiteral("<|^|"));
    EXPECT_EQ(grid.cols(), 3);
    EXPECT_EQ(grid.rows(), 1);
    EXPECT_EQ(grid.textMatrix(0, 0), QString());
    EXPECT_EQ(grid.cellAlignment(0, 1), kCentre);
    // Only a leading sign aligns: the same character inside a caption is text.
    grid.setFormatString(QStringLiteral("a<b|>x>y"));
    EXPECT_EQ(grid.cols(), 2);
    EXPECT_EQ(grid.textMatrix(0, 0), QStringLiteral("a<b"));
    EXPECT_EQ(grid.textMatrix(0, 1), QStringLiteral("x>y"));
    EXPECT_EQ(grid.cellAlignment(0, 1), kRight);
}

}  // namespace

// The shared grid, the list selection helper and the spinner: the behaviours the forms rely on.
#include <gtest/gtest.h>

#include <QAbstractItemDelegate>
#include <QComboBox>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QSignalSpy>
#include <QStyleOptionViewItem>
#include <QTableWidget>
#include <QTest>
#include <cmath>
#include <functional>
#include <stdexcept>

#include "grid.h"
#include "listselect.h"
#include "pagesupport.h"
#include "updown.h"

using namespace marlevo;

namespace {

// A fill holds off drawing and draws again when it ends, also when it fails; a list held off by
// someone else stays so.
TEST(RedrawOff, HoldsDrawingForTheFillAndGivesItBackAlsoOnFailure) {
    Grid grid;
    QListWidget list;
    const auto failingFill = [&] {
        const RedrawOff gridHeld(&grid);
        const RedrawOff listHeld(&list);
        EXPECT_FALSE(grid.redraw());
        EXPECT_FALSE(grid.table()->updatesEnabled());
        EXPECT_FALSE(list.updatesEnabled());
        addListEntry(&list, QStringLiteral("K12"));
        throw std::runtime_error("fill failed");
    };
    EXPECT_THROW(failingFill(), std::runtime_error);
    EXPECT_TRUE(grid.redraw());
    EXPECT_TRUE(grid.table()->updatesEnabled());
    EXPECT_TRUE(list.updatesEnabled());
    EXPECT_EQ(list.count(), 1);

    list.setUpdatesEnabled(false);
    { const RedrawOff held(&list); }
    EXPECT_FALSE(list.updatesEnabled());
}

TEST(Grid, CountsTheHeaderRowAndAddsTabSeparatedRows) {
    Grid grid;
    grid.setCols(3);
    grid.setRows(1);
    EXPECT_EQ(grid.rows(), 1);
    EXPECT_EQ(grid.table()->rowCount(), 0);  // the header row is not a data row

    grid.addItem(QStringLiteral("GX44\tx\t12"));
    grid.addItem(QStringLiteral("GX13"));  // fewer parts: the other cells stay empty
    EXPECT_EQ(grid.rows(), 3);
    EXPECT_EQ(grid.textMatrix(1, 0), QStringLiteral("GX44"));
    EXPECT_EQ(grid.textMatrix(1, 2), QStringLiteral("12"));
    EXPECT_EQ(grid.textMatrix(2, 1), QString());
    EXPECT_EQ(grid.table()->item(0, 1)->text(), QStringLiteral("x"));

    grid.setTextMatrix(0, 1, QStringLiteral("vc\n(m/min)"));
    EXPECT_EQ(grid.table()->horizontalHeaderItem(1)->text(), QStringLiteral("vc\n(m/min)"));

    grid.setRow(2);
    grid.setCol(0);
    grid.setText(QStringLiteral("GX23"));
    EXPECT_EQ(grid.textMatrix(2, 0), QStringLiteral("GX23"));

    grid.setRowData(1, 4711);
    grid.removeItem(1);
    EXPECT_EQ(grid.rows(), 2);
    EXPECT_EQ(grid.textMatrix(1, 0), QStringLiteral("GX23"));
    EXPECT_FALSE(grid.rowData(1).isValid());

    // Row count 0 drops the header row too; rows come back empty.
    grid.setRows(0);
    EXPECT_EQ(grid.fixedRows(), 0);
    grid.setRows(2);
    EXPECT_EQ(grid.textMatrix(0, 0), QString());
    EXPECT_EQ(grid.table()->rowCount(), 2);
}

TEST(Grid, RejectsCellsOutsideIt) {
    Grid grid;
    grid.setCols(2);
    grid.setRows(2);
    EXPECT_THROW(grid.textMatrix(2, 0), std::out_of_range);
    EXPECT_THROW(grid.setTextMatrix(0, 2, QStringLiteral("x")), std::out_of_range);
    EXPECT_THROW(grid.setRow(-1), std::out_of_range);
    EXPECT_THROW(grid.setColWidth(5, 100), std::out_of_range);
    EXPECT_EQ(grid.row(), 1);
}

TEST(Grid, SizesAreTwipsAndWidthZeroHidesAColumn) {
    Grid grid;
    grid.setCols(3);
    grid.setColWidth(0, 1275);
    grid.setColWidth(1, 210);
    grid.setColWidth(2, 0);
    EXPECT_EQ(grid.colWidth(0), 1275);
    EXPECT_EQ(grid.table()->columnWidth(0), 85);
    EXPECT_EQ(grid.table()->columnWidth(1), 14);
    EXPECT_TRUE(grid.table()->isColumnHidden(2));
    grid.setTextMatrix(1, 2, QStringLiteral("00001234"));  // a hidden column keeps its text
    EXPECT_EQ(grid.textMatrix(1, 2), QStringLiteral("00001234"));

    grid.setRowHeight(0, 500);
    grid.setRowHeight(1, 200);
    EXPECT_EQ(grid.table()->horizontalHeader()->height(), 33);
    EXPECT_EQ(grid.table()->rowHeight(0), 13);
    grid.setRowHeight(0, 0);  // an empty header row of height 0
    EXPECT_TRUE(grid.table()->horizontalHeader()->isHidden());
}

TEST(Grid, KeepsFormatsPerCell) {
    Grid grid;
    grid.setCols(2);
    grid.setRows(3);
    grid.setCellForeColor(2, 1, Grid::fromColorValue(255));
    grid.setCellFontBold(2, 1, true);
    grid.setCellFontName(2, 1, QStringLiteral("System"));
    EXPECT_EQ(grid.cellForeColor(2, 1), QColor(255, 0, 0));
    EXPECT_TRUE(grid.cellFontBold(2, 1));
    EXPECT_FALSE(grid.cellFontBold(1, 1));
    EXPECT_EQ(grid.table()->item(1, 1)->foreground().color(), QColor(255, 0, 0));
    EXPECT_TRUE(grid.table()->item(1, 1)->font().bold());
    grid.clear();
    EXPECT_FALSE(grid.cellFontBold(2, 1));
    EXPECT_EQ(grid.rows(), 3);
}

TEST(Grid, SelectionRunsFromTheCurrentCellToItsEnd) {
    Grid grid;
    grid.setCols(3);
    grid.setRows(4);
    grid.setRow(2);
    grid.setCol(0);
    grid.setColSel(2);
    EXPECT_EQ(grid.rowSel(), 2);
    EXPECT_EQ(grid.table()->selectionModel()->selectedIndexes().size(), 3);
    grid.setRow(1);  // setting the row collapses the selection to the current cell
    EXPECT_EQ(grid.rowSel(), 1);
    EXPECT_EQ(grid.colSel(), 0);
}

// A shown grid of three columns with its caption row and `rows` rows below it.
void showRows(Grid& grid, int rows) {
    grid.resize(300, 200);
    grid.setCols(3);
    grid.setRows(1);
    for (int i = 0; i < rows; ++i) grid.addItem(QStringLiteral("a\tb\tc"));
    grid.show();
}

TEST(Grid, AClickMakesTheCellCurrentAndSendsMouseUpThenClick) {
    Grid grid;
    showRows(grid, 3);
    QStringList events;
    QObject::connect(&grid, &Grid::mouseUp, [&] { events << QStringLiteral("up"); });
    QObject::connect(&grid, &Grid::clicked, [&] {
        events << QStringLiteral("click %1,%2").arg(grid.row()).arg(grid.col());
    });
    const QRect cell = grid.table()->visualItemRect(grid.table()->item(1, 2));
    QTest::mouseClick(grid.table()->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(events, (QStringList{QStringLiteral("up"), QStringLiteral("click 2,2")}));
    EXPECT_EQ(grid.mouseRow(), 2);
    EXPECT_EQ(grid.rowSel(), 2);
    EXPECT_EQ(grid.colSel(), 2);

    // The arrow keys move the current cell without a click.
    events.clear();
    QTest::keyClick(grid.table(), Qt::Key_Up);
    EXPECT_EQ(grid.row(), 1);
    EXPECT_TRUE(events.isEmpty());
}

// Every key that moves moves the grid's current cell, Control held too: the table's own cursor
// never walks off on its own, so the cell highlighted is the one the grid reports.
TEST(Grid, KeysMoveTheCurrentCellAlsoWithControl) {
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int row, col;
    } cases[] = {
        {Qt::Key_Down, {}, 3, 1},
        {Qt::Key_End, {}, 2, 2},
        {Qt::Key_End, Qt::ControlModifier, 4, 2},
        {Qt::Key_Home, Qt::ControlModifier, 1, 0},
        {Qt::Key_Up, Qt::ControlModifier, 1, 1},
        {Qt::Key_PageDown, Qt::ControlModifier, 4, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.key).arg(c.modifiers.toInt()).toStdString());
        Grid grid;
        showRows(grid, 4);
        grid.setRow(2);
        grid.setCol(1);
        int changes = 0;
        QObject::connect(&grid, &Grid::rowColChanged, [&] { ++changes; });
        QTest::keyClick(grid.table(), c.key, c.modifiers);
        EXPECT_EQ(grid.row(), c.row);
        EXPECT_EQ(grid.col(), c.col);
        EXPECT_EQ(changes, 1);
        const QModelIndex current = grid.table()->currentIndex();
        EXPECT_EQ(current.row() + grid.fixedRows(), c.row);
        EXPECT_EQ(current.column(), c.col);
        const QModelIndexList highlighted = grid.table()->selectionModel()->selectedIndexes();
        ASSERT_EQ(highlighted.size(), 1);
        EXPECT_EQ(highlighted[0], current);
    }
}

// Tab goes on to the next control of the form, never cell by cell; a number too wide for its
// cell is elided rather than cut so that it reads as another number.
TEST(Grid, TabLeavesTheGridAndNarrowCellsElide) {
    QWidget form;
    auto* grid = new Grid(&form);
    auto* next = new QLineEdit(&form);
    grid->setGeometry(0, 0, 200, 100);
    next->setGeometry(0, 120, 100, 20);
    grid->setCols(3);
    grid->setRows(1);
    grid->addItem(QStringLiteral("1\t2\t3"));
    grid->addItem(QStringLiteral("4\t5\t6"));
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    grid->table()->setFocus();
    ASSERT_TRUE(grid->table()->hasFocus());
    QTest::keyClick(grid->table(), Qt::Key_Tab);
    EXPECT_TRUE(next->hasFocus());
    EXPECT_EQ(grid->table()->textElideMode(), Qt::ElideRight);
}

// What the grid draws in a cell of the given width (the grid line included), its left part.
QImage drawnCell(const Grid& grid, int row, int col, int width, int shown) {
    QTableWidget* table = grid.table();
    QStyleOptionViewItem option;
    option.initFrom(table->viewport());
    option.rect = QRect(0, 0, width - 1, 20);
    option.textElideMode = table->textElideMode();
    QImage image(width + 200, 20, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    table->itemDelegate()->paint(&painter, option, table->model()->index(row - 1, col));
    painter.end();
    return image.copy(0, 0, shown, 20);
}

// A fitted column shows its widest text whole, a fraction of a pixel wider than a whole number
// of pixels and in bold too; a pixel less elides it. The header counts by its widest word.
TEST(Grid, AFittedColumnShowsItsWidestTextWhole) {
    Grid grid;
    grid.setCols(2);
    grid.setRows(1);
    grid.setFormatString(QStringLiteral("<Nr|<Material no."));
    grid.addItem(QStringLiteral("1\t 1.4571"));
    grid.addItem(QStringLiteral("2\t X6CrNiMoTi1712"));
    grid.addItem(QStringLiteral("3\t 2332"));
    grid.setCellFontBold(2, 1, true);
    const int width = twipsToPixels(grid.fittingColWidth(1));
    ASSERT_GT(width, 20);
    for (int row = 1; row < grid.rows(); ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(drawnCell(grid, row, 1, width, width - 1),
                  drawnCell(grid, row, 1, width + 100, width - 1));
    }
    EXPECT_NE(drawnCell(grid, 2, 1, width - 1, width - 2),
              drawnCell(grid, 2, 1, width + 100, width - 2));

    // Only a header: as wide as its widest word.
    grid.setRows(1);
    const QFontMetricsF fm(grid.table()->font());
    EXPECT_GE(twipsToPixels(grid.fittingColWidth(1)),
              std::ceil(fm.horizontalAdvance(QStringLiteral("Material"))));
    EXPECT_LT(twipsToPixels(grid.fittingColWidth(1)),
              fm.horizontalAdvance(QStringLiteral("Material no.")));
}

TEST(ListSelect, CodeSelectionRunsTheHandlerAlsoForTheSelectedEntry) {
    QListWidget list;
    for (const char* s : {"A", "B", "C"}) addListEntry(&list, QString::fromLatin1(s), 7);
    QStringList runs;
    setClickHandler(&list, [&] { runs << listText(&list); });
    selectListEntry(&list, 1);
    selectListEntry(&list, 1);
    EXPECT_EQ(runs, (QStringList{QStringLiteral("B"), QStringLiteral("B")}));
    EXPECT_EQ(listIndex(&list), 1);
    EXPECT_EQ(listItemData(&list, 1).toInt(), 7);

    // Outside the list: the failure, and nothing changes.
    EXPECT_THROW(selectListEntry(&list, 3), std::out_of_range);
    EXPECT_THROW(listItemData(&list, -1), std::out_of_range);
    EXPECT_EQ(listIndex(&list), 1);
    selectListEntry(&list, -1);
    EXPECT_EQ(listIndex(&list), -1);
    EXPECT_EQ(runs.size(), 2);

    QListWidget empty;
    EXPECT_THROW(selectListEntry(&empty, 0), std::out_of_range);
}

TEST(ListSelect, APersonsClickRunsTheHandlerOnce) {
    QListWidget list;
    list.resize(120, 120);
    for (const char* s : {"A", "B"}) addListEntry(&list, QString::fromLatin1(s));
    list.show();
    // The handler reads the selection: it must see the entry clicked, not the one before.
    QStringList runs;
    setClickHandler(&list, [&] { runs << listText(&list); });
    const auto click = [&](int row) {
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {},
                          list.visualItemRect(list.item(row)).center());
    };
    click(1);
    EXPECT_EQ(runs, QStringList{QStringLiteral("B")});
    click(1);  // the entry already selected
    EXPECT_EQ(runs, (QStringList{QStringLiteral("B"), QStringLiteral("B")}));
    QTest::keyClick(&list, Qt::Key_Up);
    EXPECT_EQ(runs, (QStringList{QStringLiteral("B"), QStringLiteral("B"), QStringLiteral("A")}));
    EXPECT_EQ(listIndex(&list), 0);
    runs.clear();
    click(1);  // back to an entry not selected
    EXPECT_EQ(runs, QStringList{QStringLiteral("B")});
}

// The empty part below the last entry: a click, a double click or another button there keeps
// the selection and runs nothing; the list takes the focus as from any click.
TEST(ListSelect, AClickBelowTheLastEntryKeepsTheSelection) {
    QWidget form;
    auto* list = new QListWidget(&form);
    auto* other = new QLineEdit(&form);
    list->setGeometry(0, 0, 120, 160);
    other->setGeometry(0, 170, 100, 20);
    for (const char* s : {"A", "B", "C"}) addListEntry(list, QString::fromLatin1(s));
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    int runs = 0;
    setClickHandler(list, [&] { ++runs; });
    selectListEntry(list, 1);
    runs = 0;
    const QRect last = list->visualItemRect(list->item(2));
    const QPoint below(last.center().x(), last.bottom() + 10);
    ASSERT_LT(below.y(), list->viewport()->height());
    const std::function<void()> clicks[] = {
        [&] { QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, below); },
        [&] { QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, below); },
        [&] { QTest::mouseClick(list->viewport(), Qt::RightButton, {}, below); },
        [&] { QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier, below); },
    };
    for (const auto& click : clicks) {
        other->setFocus();
        click();
        EXPECT_EQ(listText(list), QStringLiteral("B"));
        EXPECT_EQ(runs, 0);
        EXPECT_EQ(form.focusWidget(), list);
    }
    // A press on an entry that ends below the last one chooses that entry as before.
    QTest::mousePress(list->viewport(), Qt::LeftButton, {}, last.center());
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, below);
    EXPECT_EQ(listText(list), QStringLiteral("C"));
    EXPECT_EQ(runs, 1);
}

TEST(ListSelect, ADropDownListRunsItsHandlerForCodeAndForAChoice) {
    QComboBox combo;
    for (const char* s : {"1", "2", "3", "4"}) addListEntry(&combo, QString::fromLatin1(s));
    EXPECT_EQ(combo.currentIndex(), -1);  // adding selects nothing
    QStringList runs;
    setClickHandler(&combo, [&] { runs << combo.currentText(); });
    selectListEntry(&combo, 3);
    selectListEntry(&combo, 3);
    Q_EMIT combo.activated(3);  // a person picks the entry shown
    EXPECT_EQ(runs, QStringList(3, QStringLiteral("4")));
    EXPECT_THROW(selectListEntry(&combo, 4), std::out_of_range);
}

TEST(UpDown, StepsFromTheBoxWithinItsLimits) {
    QLineEdit box;
    UpDown spinner;
    spinner.setBuddy(&box);
    QSignalSpy changes(&spinner, &UpDown::changed);
    spinner.stepUp();
    EXPECT_EQ(box.text(), QStringLiteral("1"));
    box.setText(QStringLiteral("99"));
    spinner.stepUp();
    spinner.stepUp();
    EXPECT_EQ(box.text(), QStringLiteral("100"));
    EXPECT_EQ(changes.count(), 2);
    box.setText(QStringLiteral("250"));  // typed beyond the limit: the step writes the limit
    spinner.stepUp();
    EXPECT_EQ(box.text(), QStringLiteral("100"));
    box.setText(QStringLiteral("abc"));  // no number: from the spinner's own value
    spinner.stepDown();
    EXPECT_EQ(box.text(), QStringLiteral("99"));
    EXPECT_EQ(changes.count(), 4);
}

}  // namespace

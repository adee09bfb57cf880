// Real mouse clicks on the controls of a window, where a person would click them.
#pragma once

#include <QAbstractButton>
#include <QCheckBox>
#include <QListWidget>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

#include "grid.h"

namespace marlevo::test {

// Option buttons and check boxes take a click on their indicator or caption only.
inline void click(QAbstractButton* button) {
    const bool indicator = qobject_cast<QRadioButton*>(button) || qobject_cast<QCheckBox*>(button);
    const QPoint at = indicator ? QPoint(8, button->height() / 2) : button->rect().center();
    QTest::mouseClick(button, Qt::LeftButton, {}, at);
}

inline void clickRow(QListWidget* list, int row) {
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(row)).center());
}

inline void clickCell(Grid* grid, int row, int col) {
    // Row 0 is the grid's header row, outside the table's cells.
    const QTableWidgetItem* item = grid->table()->item(row - grid->fixedRows(), col);
    const QRect cell = grid->table()->visualItemRect(item);
    QTest::mouseClick(grid->table()->viewport(), Qt::LeftButton, {}, cell.center());
}

}  // namespace marlevo::test

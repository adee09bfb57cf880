// A started program for the material dialogs, and a way to act inside a modal dialog: the
// action runs once the dialog's own event loop has started, and whatever it does, the dialogs
// it leaves open are closed afterwards so a failed check never hangs the test.
#pragma once

#include <QApplication>
#include <QPointer>
#include <QTableWidget>
#include <QTest>
#include <functional>

#include "../app/gui_fixture.h"
#include "database.h"
#include "globals.h"
#include "grid.h"
#include "matgroups.h"
#include "mi_frmMatGroup.h"
#include "mi_frmMatGroupAdd.h"
#include "mi_frmMatSearch.h"
#include "modal.h"

namespace marlevo::test {

// A program started on its own catalogue copy, changed by `sql` first, with the page
// procedures recorded.
class MatTest : public MainWindowTest {
protected:
    void startWith(const QString& sql = {}) {
        if (!sql.isEmpty())
            prepareDatabase(sql);
        start();
        recordHooks();
    }
};

// Runs `action` while the next modal dialog is open; then hides that dialog when it is still
// shown, which ends its modal loop.
inline void whileOpen(std::function<void()> action) {
    answerModal([action = std::move(action)](QWidget& window) {
        QPointer<QWidget> opened = &window;
        action();
        if (opened && opened->isVisible())
            opened->hide();
    });
}

// A cell's middle, in the coordinates of the grid's cell area, for a mouse click.
inline QPoint cellCentre(Grid* grid, int row, int col) {
    QTableWidget* table = grid->table();
    const int shownRow = row - grid->fixedRows();
    return table->visualRect(table->model()->index(shownRow, col)).center();
}

inline void clickCell(Grid* grid, int row, int col) {
    QTableWidget* table = grid->table();
    table->scrollTo(table->model()->index(row - grid->fixedRows(), col));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cellCentre(grid, row, col));
}

// The rows of a table as one text, to see that a failed save wrote nothing.
inline QString tableDump(const QString& table) {
    db::Recordset rs = gdbData->openRecordsetSql(QStringLiteral("SELECT * FROM ") + table);
    QStringList rows;
    for (; !rs.eof(); rs.moveNext()) {
        QStringList cells;
        for (const QString& f : rs.fieldNames()) cells << rs.field(f).toString();
        rows << cells.join(u'|');
    }
    return rows.join(u'\n');
}

inline QString catalogueDump() {
    return tableDump(QStringLiteral("MatGroup")) + tableDump(QStringLiteral("SORT")) +
           tableDump(QStringLiteral("SORTDRILLING")) + tableDump(QStringLiteral("SORTTURNING"));
}

}  // namespace marlevo::test

// What page tests read back from the controls: interface texts, list entries, grid rows and
// columns.
#pragma once

#include <QListWidget>
#include <QString>
#include <QStringList>

#include "grid.h"
#include "texts.h"

namespace marlevo::test {

inline QString txt(int id) {
    return GetText(id).toString();
}

inline QStringList entries(const QListWidget* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
    return out;
}

// The cells of a row: the first `cols` of them, every one when cols is -1.
inline QStringList gridRow(const Grid* grid, int row, int cols = -1) {
    QStringList out;
    const int n = cols < 0 ? grid->cols() : cols;
    for (int c = 0; c < n; ++c) out << grid->textMatrix(row, c);
    return out;
}

// A column from row `from` down.
inline QStringList column(const Grid* grid, int col, int from = 0) {
    QStringList out;
    for (int r = from; r < grid->rows(); ++r) out << grid->textMatrix(r, col);
    return out;
}

}  // namespace marlevo::test

// Reading a page's controls by their names, for the report and the hand-off to the host, which
// take the texts exactly as the page shows them.
//
// shownControlText: a text box's text, a label's caption, a list's or combo's selected entry
// ("" when none is selected), a grade grid's grade (see chosenGrade). A control the page does not have fails with "Control not found".
//
// Result grids: the current data row; while the caption row is current, the first data row;
// without a data row there is no value (nullopt).
#pragma once

#include <QString>
#include <optional>

class QWidget;

namespace marlevo {

class Grid;

QWidget* namedControl(const QWidget& page, const char* name);
QString shownControlText(const QWidget& page, const char* name);
bool controlShown(const QWidget& page, const char* name);  // not hidden on its page
Grid& namedGrid(const QWidget& page, const char* name);

// The cell of `col` in the grid's current data row, or nullopt without one.
std::optional<QString> currentRowCell(const Grid& grid, int col);
// The grade of a grade grid: column 0 of its current row (the current cell may be the mark).
QString chosenGrade(const Grid& grid);

}  // namespace marlevo

#include "resultrows.h"

#include <exception>

#include "calcvalue.h"
#include "grid.h"
#include "pagesupport.h"

namespace marlevo {

namespace {

const char* const kRefills = "marlevo_resultRefills";

bool isDataRow(const Grid& grid, int row) {
    return row >= grid.fixedRows() && row < grid.rows();
}

void highlightRow(Grid& grid, int row) {
    grid.setRow(row);
    grid.setRowSel(row);
    grid.setCol(0);
    grid.setColSel(grid.cols() - 1);
}

}  // namespace

void refillResultRows(Grid& grid, const std::vector<QString>& rows, std::optional<int> proposed) {
    const int before = grid.row();
    {
        RedrawOff off(&grid);
        grid.setRows(1);
        for (const QString& row : rows) grid.addItem(row);
    }
    grid.setProperty(kRefills, resultRefills(grid) + 1);
    if (grid.rows() <= grid.fixedRows())
        return;
    int row = grid.fixedRows();
    if (isDataRow(grid, before))
        row = before;
    else if (proposed && isDataRow(grid, *proposed))
        row = *proposed;
    highlightRow(grid, row);
}

std::optional<int> rowInUse(const Grid& grid) {
    if (grid.rows() <= grid.fixedRows())
        return std::nullopt;
    return isDataRow(grid, grid.row()) ? grid.row() : grid.fixedRows();
}

namespace detail {

void runReportingFailure(const std::function<void()>& body, const std::function<void()>& dropStale,
                         const std::function<QString(const QString&)>& failureText) {
    try {
        body();
    } catch (const std::exception& e) {
        ignoringFailures(dropStale);
        plainMessage(failureText(describe(e)));
    }
}

}  // namespace detail

int resultRefills(const Grid& grid) {
    return grid.property(kRefills).toInt();
}

bool gradeChosen(const Grid& grades) {
    return grades.row() >= 0 && grades.row() < grades.rows();
}

}  // namespace marlevo

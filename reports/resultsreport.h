// The results report of the milling, turning and drilling pages (print buttons cmdPrint(0 to
// 2)): the report dialog, then the page's selection, inputs and the current row of its result
// grid as labelled lines on the printer or in the report file.
//
// The lines are read from the page's named controls before the output is opened, so a control
// that cannot be read stops the report with its message before anything is printed or the old
// report file is touched.
//
// Only figures computed for what the page shows are reported (pagefigures.h): a box typed since
// the last calculation is calculated first, as Enter does. Without a result row, or after a run
// that wrote none, nothing is printed and the old report file stays; the message says why. The
// zero figures of a grade unsuitable for the material group are reported under the status text
// that says so.
#pragma once

#include <QString>
#include <vector>

class QWidget;

namespace marlevo {

struct ReportLine {
    QString label;  // empty: an empty line
    QString value;
    bool bold = false;
    bool header = false;
};

// The lines of page 0 (milling), 1 (turning) or 2 (drilling) for report type `type`.
std::vector<ReportLine> ResultsReportLines(int page, const QWidget& pageView, qint16 type);

// The print button of page `index`: the report dialog over `mainWindow`, then the report.
void cmdPrint_Click(int index, QWidget* mainWindow, const QWidget& pageView);

}  // namespace marlevo

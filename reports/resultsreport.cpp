#include "resultsreport.h"

#include <QDir>

#include "gen_frmReport.h"
#include "globals.h"
#include "grid.h"
#include "translation.h"
#include "pagecontrols.h"
#include "pagefigures.h"
#include "pagesupport.h"
#include "reportoutput.h"
#include "ui.h"

namespace marlevo {

namespace {

struct LineBuilder {
    const QWidget& page;
    bool unsuitableGrade = false;
    std::vector<ReportLine> lines;

    void title(qint32 pageText) {
        lines.push_back({text(1) + u' ' + text(pageText), {}, true, true});
    }
    void empty(int n = 1) {
        for (int i = 0; i < n; ++i) lines.push_back({});
    }
    void bold(qint32 id) { lines.push_back({text(id), {}, true, false}); }
    void value(qint32 id, const QString& v) { lines.push_back({text(id), v, false, false}); }
    void control(qint32 id, const char* name) { value(id, shownControlText(page, name)); }
    void grade(qint32 id, const char* grid) { value(id, chosenGrade(namedGrid(page, grid))); }
    // The result lines: one label per column of the grid's current row. The zero figures of a
    // grade unsuitable for the material group come under the page's status text that says so.
    void results(const char* gridName, std::initializer_list<qint32> labels) {
        const Grid& grid = namedGrid(page, gridName);
        if (unsuitableGrade)
            lines.push_back({text(110), {}, false, false});
        int col = 0;
        for (qint32 id : labels) value(id, currentRowCell(grid, col++).value_or(QString()));
    }
};

void millingLines(LineBuilder& b, qint16 type) {
    if (type != 1) {
        b.title(140);
        b.empty(2);
        b.bold(8);
        b.control(3, "txtRem1");
        b.control(5, "lstInsert");
        b.grade(6, "lstSort");
        b.control(24, "txtWorkingDia");
        b.control(11, "txtK");
        b.control(4000, "txtZ");
        b.control(13, "txtap");
        b.control(14, "txtae");
        b.control(15, "lstPosition");
        b.control(21, "txtwe");
        b.control(23, "txtKappa");
        b.control(10, "lstMatGroup");
        b.empty(2);
    }
    // The short report holds only the results.
    b.bold(4001);
    b.results("gridOutput", {101, 102, 103, 104, 105, 106});
}

void turningLines(LineBuilder& b) {
    b.title(141);
    b.empty(2);
    b.bold(8);
    b.control(2001, "tu_txtRem1");
    b.control(5, "tu_lstInsert");
    b.grade(6, "tu_lstSort");
    b.control(10, "lstMatGroup");
    b.control(4, "tu_txtDiameter");
    b.control(13, "tu_txtap");
    b.control(23, "tu_txtKappa");
    b.empty(2);
    b.bold(4001);
    b.results("tu_gridOutput", {904, 2006, 103, 105, 106});
}

void drillingLines(LineBuilder& b) {
    b.title(142);
    b.empty(2);
    b.bold(8);
    b.control(3003, "dr_lstDrill");
    const auto insert = [&b](qint32 id, const char* list, const char* grade) {
        if (controlShown(b.page, list))
            b.value(id, shownControlText(b.page, list) + QStringLiteral(", ") +
                            shownControlText(b.page, grade));
    };
    insert(3004, "dr_lstPeripheral", "dr_lstPSort");
    insert(3005, "dr_lstCentre", "dr_lstCSort");
    b.control(10, "lstMatGroup");
    b.control(4, "dr_lblDia");
    b.control(3008, "dr_lblMaxae");
    b.empty(2);
    b.bold(4001);
    b.results("dr_gridOutput", {103, 105, 904, 3000, 3001, 3002, 106});
}

// Whether the page has figures computed for what it shows (those of an unsuitable grade are
// reported, labelled); else says why nothing is printed or the old report file stays.
bool figuresToReport(int page, const QWidget& pageView, const QString& target) {
    const PageFigures figures = FiguresForShownInputs(page, pageView);
    if (figures == PageFigures::Shown || figures == PageFigures::Unsuitable)
        return true;
    const QString kept = target == QLatin1String("Printer")
                             ? OwnText::tr("Nothing was printed.")
                             : OwnText::tr("The report file %1 was not changed.")
                                           .arg(QDir::toNativeSeparators(reportFilePath()));
    ui().message(FiguresRefusal(figures) + u' ' + kept);
    return false;
}

}  // namespace

std::vector<ReportLine> ResultsReportLines(int page, const QWidget& pageView, qint16 type) {
    LineBuilder b{pageView, UnsuitableGradeChosen(page, pageView), {}};
    switch (page) {
        case 0:
            millingLines(b, type);
            break;
        case 1:
            turningLines(b);
            break;
        case 2:
            drillingLines(b);
            break;
        default:
            break;
    }
    return std::move(b.lines);
}

void cmdPrint_Click(int index, QWidget* mainWindow, const QWidget& pageView) {
    const QString target = ShowReportDialog(mainWindow);
    if (target != QLatin1String("Printer") && target != QLatin1String("File"))
        return;
    std::vector<ReportLine> lines;
    try {
        if (!figuresToReport(index, pageView, target))
            return;
        lines = ResultsReportLines(index, pageView, giReportType);
    } catch (const std::exception& e) {
        plainMessage(describe(e));
        return;
    }
    writeReport([&lines](ReportOutput& out) {
        for (const ReportLine& l : lines) out.PrintOut(l.label, l.value, l.bold, l.header);
    });
}

}  // namespace marlevo

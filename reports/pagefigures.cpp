#include "pagefigures.h"

#include <QAbstractButton>
#include <array>

#include "grid.h"
#include "translation.h"
#include "pagecontrols.h"
#include "pagesupport.h"
#include "resultrows.h"

namespace marlevo {

namespace {

struct PageGrids {
    const char* results;
    const char* grades;  // nullptr: no grade marks
};

constexpr std::array<PageGrids, 3> kGrids = {{
    {"gridOutput", "lstSort"},
    {"tu_gridOutput", "tu_lstSort"},
    {"dr_gridOutput", nullptr},
}};

// Column of the grade grid that marks a grade unsuitable for the material group.
constexpr int kMarkColumn = 1;

// Runs the page's recalculate button while it shows; false when the run wrote no rows.
bool recalculatedWhereTyped(const QWidget& pageView, const Grid& results) {
    auto* recalculate = qobject_cast<QAbstractButton*>(namedControl(pageView, "Command27"));
    if (!recalculate || recalculate->isHidden())
        return true;
    const int before = resultRefills(results);
    recalculate->click();
    return resultRefills(results) != before;
}

}  // namespace

PageFigures FiguresForShownInputs(int page, const QWidget& pageView) {
    const Grid& results = namedGrid(pageView, kGrids.at(page).results);
    if (!recalculatedWhereTyped(pageView, results))
        return PageFigures::NotComputed;
    if (!rowInUse(results))
        return PageFigures::None;
    if (UnsuitableGradeChosen(page, pageView))
        return PageFigures::Unsuitable;
    return PageFigures::Shown;
}

bool UnsuitableGradeChosen(int page, const QWidget& pageView) {
    const char* gradesName = kGrids.at(page).grades;
    if (!gradesName)
        return false;
    const Grid& grades = namedGrid(pageView, gradesName);
    return gradeChosen(grades) && grades.cols() > kMarkColumn &&
           grades.textMatrix(grades.row(), kMarkColumn) == QLatin1String("x");
}

QString FiguresRefusal(PageFigures figures) {
    switch (figures) {
        case PageFigures::Shown:
            break;
        case PageFigures::None:
            return OwnText::tr("This page shows no results.");
        case PageFigures::NotComputed:
            return OwnText::tr("No results could be calculated for the values entered.");
        case PageFigures::Unsuitable:
            return text(110);
    }
    return {};
}

}  // namespace marlevo

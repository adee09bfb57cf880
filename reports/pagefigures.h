// Whether the milling, turning or drilling page has figures to hand on (Transfer, Print) that
// were computed for what the page shows.
//
// A box typed since the last calculation shows the page's recalculate button (Command27): its
// figures belong to the value before. The page is then recalculated first, through that button
// as Enter in the box would; what the run writes is what is handed on, and a run that writes no
// rows (it failed, or stopped with a message) leaves nothing to hand on, since the rows still
// shown belong to the old value.
//
// Nothing to hand on either without a result row (a chain that ended with a message, an
// operation without tool families, a tool without inserts). Rows of a grade that the material
// group marks unsuitable (the "x" of the grade grid's current row) carry zero speed, feed and
// power: they are no cutting data for the host, and the report labels them.
#pragma once

#include <QString>

class QWidget;

namespace marlevo {

enum class PageFigures {
    Shown,        // rows computed for what the page shows
    None,         // no result row
    NotComputed,  // the recalculation for the typed value wrote no rows
    Unsuitable,   // rows of a grade marked unsuitable for the material group
};

// The figures of page 0, 1 or 2, recalculated first while its recalculate button shows.
PageFigures FiguresForShownInputs(int page, const QWidget& pageView);

// Whether the current row of the page's grade grid marks its grade unsuitable (drilling has no
// grade marks).
bool UnsuitableGradeChosen(int page, const QWidget& pageView);

// Why there is nothing true to hand on, in the current language; empty for Shown.
QString FiguresRefusal(PageFigures figures);

}  // namespace marlevo

// The texts built from a thread plan: the data listing shown in its window, the data report and
// the NC program. Each is a plain function of the plan and the page values: lines out, nothing
// touched.
//
// Numbers are written in the general form of numbers.h with the locale's decimal separator: 15
// significant digits, 7 for the pitch (a single). Table cells are rounded to three decimals
// (ties to the even digit) and padded with blanks to their column width (7; 10 for the force
// column of the report); the blanks of the last cell stay. The numbers of the NC blocks keep those
// digits but are always positional, never in exponent form, carry at most ten decimals and have
// a decimal point under every locale, as the controls read no other; the header and comment
// lines of the NC program keep the user's form.
//
// Failures: a text ends at the line that fails (a cell wider than its column, a diameter of 0 in
// the spindle speed, a profile depth that is no number for an internal thread). The lines built
// so far are kept and the description of the failure is returned with them, so the caller shows
// it and goes on with what it has.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "calcvalue.h"
#include "thr_calc.h"

namespace marlevo::threading {

// One infeed pass of the plan.
struct ThrPassRow {
    double h = 0;     // infeed of the pass
    double x = 0;     // radial depth reached after the pass
    double z = 0;     // flank shift
    double area = 0;  // chip area
    double cel = 0;   // engaged edge length
    double fc = 0;    // cutting force
};

// The passes 1 to n of a plan.
std::vector<ThrPassRow> passRows(const ThrPlan& plan);

struct ThrListingInput {
    // Thread page.
    QString warning;         // caption of the message label (the thread title after a calculation)
    QString dimension;       // selected dimension entry
    QString insert;          // selected insert entry
    CalcValue profileDepth;  // the profile-depth box as a number in the locale's form
    // Thread method: side "E"/"N", feed "T"/"A", hand "R"/"L".
    QString side;
    QString feedDir;
    QString hand;
    // Calculation object.
    QString grade;
    qint16 matGroup = 0;
    qint16 ff = 0;  // 1 flank infeed, 0 radial infeed, other values: no infeed line
    bool highPos = false;
    bool lowPos = false;
    float pitch = 0;
    double diameter = 0;
    double length = 0;               // thread length, stored negative
    double vc = 0;                   // cutting speed of the last calculation (spindle speed)
    double cuttingSpeed = 0;         // the object's cutting speed (header)
    std::vector<ThrPassRow> passes;  // passes 1 to N
};

struct ThrLines {
    QStringList lines;
    QString error;  // why the text ended early; empty when it is complete
};

// The interface text of an id in the current language.
using TextLookup = std::function<QString(qint32)>;

// Blanks that fill a cell of `width` after `text`: width minus the length of the text. A count
// outside the 16-bit range is an overflow (thrown as std::overflow_error).
qint16 PadCount(QStringView text, int width);

// A table cell: the text and its blanks. A text wider than the column throws
// std::invalid_argument, since no negative number of blanks exists.
QString padCell(const QString& text, int width);

// The number text of a table value: rounded to three decimals, general form.
QString tableNumber(double v);

// The listing shown in the data window: 21 lines, then No., h, X, Z per pass.
ThrLines dataListingLines(const ThrListingInput& in, const TextLookup& text);

// The data report: 22 lines in the report's order (with the tool position), then No., X, Z,
// Area, CEL, h and FC per pass.
ThrLines dataReportLines(const ThrListingInput& in, const TextLookup& text);

// Spindle speed: vc × 1000 / (D × 3.1415926535), cut down to a whole number. Fails on a diameter
// of 0 or a result that is not finite.
CalcValue spindleSpeed(double vc, double diameter);

// The NC program: header, spindle block, four blocks per pass, retracts and M30. The same lines
// go to the window and to the report.
ThrLines ncProgramLines(const ThrListingInput& in, const TextLookup& text);

}  // namespace marlevo::threading

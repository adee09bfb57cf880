// The calculations of the milling dialogs as plain functions: the radial width of cut for
// circular interpolation, the theoretical surface roughness of each result row, and the check of
// a chip-thickness series. Nothing here touches a widget or the database; the dialogs gather
// their inputs and apply what comes back.
//
// Every division is checked: a divisor of 0 and a result that is not a finite number end the
// calculation with a failure text, never with an infinity that a bound would turn into a
// plausible figure.
#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "calcvalue.h"

namespace marlevo::milling {

// ----- Circular interpolation -----

struct MiCircInput {
    // Read as typed: their leading number, the locale's decimal separator or the point.
    QString innerText, outerText;
    CalcValue dc;          // cutter diameter (the head diameter for exchangeable heads)
    bool internal = true;  // machining inside the bore, else around the boss
};

struct MiCircResult {
    int messageText = 0;       // 408, 409 or 410: a check failed, nothing changes
    QString error;             // any other failure: the description, nothing changes
    std::optional<double> ae;  // the radial width of cut, mm
};

MiCircResult miCircInterpol(const MiCircInput& in);

// ----- Surface roughness -----

struct MiSurfaceInput {
    struct Row {
        CalcValue fz, hm;  // columns 0 and 1 of a result row, as the grid shows them
    };
    std::vector<Row> rows;
    CalcValue z;          // number of teeth
    CalcValue dc;         // cutter diameter (head diameter for exchangeable heads)
    CalcValue d;          // insert diameter
    CalcValue dl;         // diameter as the diameter list shows it
    CalcValue dw;         // working diameter
    CalcValue din, dout;  // circular-interpolation diameters
    bool internal = true;
    bool roundInsert = false;         // round-insert and ball-nose families
    bool insertTextIsListed = false;  // the insert diameter's text equals the listed diameter's
};

struct MiSurfaceRow {
    double fz = 0, hm = 0, r = 0, fn = 0;
};

struct MiSurfaceResult {
    std::vector<MiSurfaceRow> rows;  // the rows computed before any failure
    QString error;                   // set when a row could not be computed
};

MiSurfaceResult miSurface(const MiSurfaceInput& in);

// ----- Chip-thickness series -----

// A series from the chip-thickness dialog is usable when its start and every one of the `rows`
// values the calculation computes are above 0 (one row counts as one, fewer as one).
bool miSeriesUsable(double start, double step, int rows);

}  // namespace marlevo::milling

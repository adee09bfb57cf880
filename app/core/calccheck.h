// Checked arithmetic for the page calculations. C++ raises nothing on a division by zero, the
// root or logarithm of a negative number or an overflow; these helpers do, as the one failure
// type CalcFailure, which a calculation catches once and turns into its failure box.
#pragma once

#include <QString>

#include "calcvalue.h"

namespace marlevo {

// Ends a calculation run with the failure box.
struct CalcFailure {
    QString description;
};

[[noreturn]] void calcFail(const QString& description);

// The value, or the failure that it carries ("Invalid use of Null" when it names none).
double need(const CalcValue& v);

// A quantity held in single precision: a value beyond its range is an overflow, and no
// infinity or NaN ever goes further.
float single(double v);

// A whole number of the 16-bit kind, halves to the even neighbour.
int whole16(double v);

double divide(double a, double b);
double root(double x);
// x raised to `power`; a result that is not a finite number fails as an invalid argument.
double power(double x, double power);
// The natural logarithm of a positive number.
double logarithm(double x);

// Rounded to one decimal, halves to the even neighbour.
double round1(double v);

}  // namespace marlevo

#include "calccheck.h"

#include <cfloat>
#include <cmath>

#include "translation.h"

namespace marlevo {

namespace {

QString invalidArgument(const QString& what) {
    return OwnText::tr("Invalid procedure call or argument (%1)").arg(what);
}

QString number(double x) {
    return QString::number(x, 'g', 7);
}

}  // namespace

void calcFail(const QString& description) {
    throw CalcFailure{description};
}

double need(const CalcValue& v) {
    if (!v.value)
        calcFail(v.error.isEmpty() ? OwnText::tr("Invalid use of Null") : v.error);
    return *v.value;
}

float single(double v) {
    if (!std::isfinite(v) || std::fabs(v) > FLT_MAX)
        calcFail(OwnText::tr("Overflow"));
    return static_cast<float>(v);
}

int whole16(double v) {
    const double r = std::nearbyint(v);
    if (!std::isfinite(r) || r < -32768 || r > 32767)
        calcFail(OwnText::tr("Overflow"));
    return static_cast<int>(r);
}

double divide(double a, double b) {
    if (b == 0)
        calcFail(OwnText::tr("Division by zero"));
    return a / b;
}

double root(double x) {
    if (x < 0)
        calcFail(invalidArgument(OwnText::tr("square root of %1").arg(number(x))));
    return std::sqrt(x);
}

double power(double x, double p) {
    const double r = std::pow(x, p);
    if (!std::isfinite(r))
        calcFail(invalidArgument(OwnText::tr("power of %1").arg(number(x))));
    return r;
}

double logarithm(double x) {
    if (!(x > 0))
        calcFail(invalidArgument(OwnText::tr("logarithm of %1").arg(number(x))));
    return std::log(x);
}

double round1(double v) {
    return std::nearbyint(v * 10) / 10;
}

}  // namespace marlevo

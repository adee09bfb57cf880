#include "calccheck.h"

#include <cfloat>
#include <cmath>

#include "owntexts.h"

namespace marlevo {

namespace {

QString invalidArgument(const char* what, double x) {
    return QStringLiteral("Invalid procedure call or argument (%1 of %2)")
        .arg(QLatin1String(what))
        .arg(x, 0, 'g', 7);
}

}  // namespace

void calcFail(const QString& description) {
    throw CalcFailure{ownText(description)};
}

double need(const CalcValue& v) {
    if (!v.value)
        calcFail(v.error.isEmpty() ? QStringLiteral("Invalid use of Null") : v.error);
    return *v.value;
}

float single(double v) {
    if (!std::isfinite(v) || std::fabs(v) > FLT_MAX)
        calcFail(QStringLiteral("Overflow"));
    return static_cast<float>(v);
}

int whole16(double v) {
    const double r = std::nearbyint(v);
    if (!std::isfinite(r) || r < -32768 || r > 32767)
        calcFail(QStringLiteral("Overflow"));
    return static_cast<int>(r);
}

double divide(double a, double b) {
    if (b == 0)
        calcFail(QStringLiteral("Division by zero"));
    return a / b;
}

double root(double x) {
    if (x < 0)
        calcFail(invalidArgument("square root", x));
    return std::sqrt(x);
}

double power(double x, double p) {
    const double r = std::pow(x, p);
    if (!std::isfinite(r))
        calcFail(invalidArgument("power", x));
    return r;
}

double logarithm(double x) {
    if (!(x > 0))
        calcFail(invalidArgument("logarithm", x));
    return std::log(x);
}

double round1(double v) {
    return std::nearbyint(v * 10) / 10;
}

}  // namespace marlevo

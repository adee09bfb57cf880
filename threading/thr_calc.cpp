#include "thr_calc.h"

#include <cmath>
#include <limits>

namespace marlevo::threading {

namespace {

// The planning's own value of pi, ten decimals; the helix angle uses the full value.
constexpr double kPiPlan = 3.1415926535;
// Axial shift per unit of depth for flank infeed, a constant of its own (six places).
constexpr double kFlankShift = 0.509525;

struct DepthRow {
    float lower, upper, depth;
};

constexpr DepthRow k55[] = {
    {0.f, 1.1f, 0.69f},   {1.09f, 1.35f, 0.94f}, {1.34f, 1.5f, 1.01f}, {1.49f, 1.7f, 1.13f},
    {1.69f, 1.95f, 1.2f}, {1.94f, 2.2f, 1.45f},  {2.19f, 2.4f, 1.58f}, {2.39f, 2.65f, 1.76f},
    {2.64f, 3.f, 1.9f},   {2.99f, 3.4f, 2.17f},  {3.39f, 3.9f, 2.5f},  {3.89f, 4.65f, 2.9f},
    {4.64f, 5.6f, 3.44f},
};

struct Depth60Row {
    float lower, upper, external, internal;
};

constexpr Depth60Row k60[] = {
    {0.f, 0.63f, 0.33f, 0.31f},   {0.62f, 0.87f, 0.48f, 0.46f}, {0.86f, 1.13f, 0.65f, 0.6f},
    {1.12f, 1.37f, 0.81f, 0.75f}, {1.36f, 1.63f, 0.93f, 0.85f}, {1.62f, 1.87f, 1.13f, 1.05f},
    {1.86f, 2.25f, 1.25f, 1.17f}, {2.24f, 2.75f, 1.6f, 1.48f},  {2.74f, 3.25f, 1.92f, 1.78f},
    {3.24f, 3.75f, 2.23f, 2.05f}, {3.74f, 4.25f, 2.53f, 2.33f}, {4.24f, 4.75f, 2.87f, 2.65f},
    {4.74f, 5.25f, 3.19f, 2.96f}, {5.24f, 5.75f, 3.52f, 3.25f}, {5.74f, 6.25f, 3.83f, 3.54f},
};

struct ForcePoint {
    float p;
    double f;
};

constexpr ForcePoint kForce[] = {
    {0.5f, 100}, {0.75f, 180}, {1.f, 260},  {1.25f, 350},  {1.5f, 450}, {1.75f, 525},
    {2.f, 600},  {2.5f, 730},  {3.f, 900},  {3.5f, 1100},  {4.f, 1300}, {4.5f, 1500},
    {5.f, 1800}, {5.5f, 2100}, {6.f, 2400}, {10.5f, 4800},
};

// A value that cannot be formed is the sentinel, so the sign test of its step fails.
double checked(double v) {
    return std::isfinite(v) ? v : kThrSentinel;
}

double round2(double v) {
    return checked(thrRound(v, 2));
}

bool negative(double v) {
    return v < 0;
}

double divide(double a, double b) {
    return b == 0 ? kThrSentinel : checked(a / b);
}

double root(double v) {
    return v < 0 ? kThrSentinel : checked(std::sqrt(v));
}

// Kienzle: kc × edge length × hm^(1 - mc); no power of a chip thickness of zero or less.
double force(int kc, double cel, double hm, double mc) {
    if (!(hm > 0))
        return kThrSentinel;
    return checked(kc * cel * std::pow(hm, 1 - mc));
}

// A whole number of the 16-bit kind, halves to even; the sentinel when out of range.
int whole16(double v) {
    const double r = std::nearbyint(v);
    if (!std::isfinite(r) || r < -32768 || r > 32767)
        return static_cast<int>(kThrSentinel);
    return static_cast<int>(r);
}

// The groove's profile, the same for every plan of one search.
struct Profile {
    double b = 0, phiR = 0;
    double s = 0, arc = 0, t = 0, o = 0, d = 0, w = 0;
    double a0 = 0, atot = 0;
};

bool profile(const ThrPlan& plan, Profile& pr) {
    const double bDeg = (180 - plan.fi) / 2;
    pr.b = kPiPlan / 180 * bDeg;
    pr.phiR = kPiPlan / 180 * plan.fi;
    const double r = plan.noseRadius;
    pr.s = checked((1 - std::cos(pr.b)) * r);
    pr.arc = checked(r * 2 * pr.b);
    pr.t = checked(std::tan(pr.b) * r);
    pr.o = checked(r * 2 * std::cos(pr.b));
    pr.d = checked(pr.o + plan.htot);
    pr.w = checked(pr.d * 2 * std::tan(pr.phiR / 2));
    for (double v : {pr.s, pr.arc, pr.t, pr.o, pr.d, pr.w})
        if (negative(v))
            return false;
    // Areas: their signs are not tested; a negative whole area fails the later passes.
    const double tri = (std::cos(pr.b) * r + pr.o) * (r * std::sin(pr.b));
    const double seg = r * r / 2 * (2 * pr.b - std::sin(2 * pr.b));
    pr.a0 = checked(tri - seg);
    const double atri = checked(pr.w * pr.d / 2);
    pr.atot = checked(atri - pr.a0);
    return true;
}

// Depth below the first contact of the V whose area (from the sharp apex) is `area`.
double depthOfArea(const Profile& pr, double area) {
    const double term = divide(area * (std::cos(pr.phiR) + 1), std::sin(pr.phiR));
    const double root_ = root(term);
    if (negative(root_))
        return kThrSentinel;
    return round2(root_ - pr.o);
}

}  // namespace

ThrDepthTable thrDepthTable(const QString& threadType, const QString& side) {
    if (threadType == QLatin1String("VProfile55"))
        return ThrDepthTable::Profile55;
    return side == QLatin1String("N") ? ThrDepthTable::Internal60 : ThrDepthTable::External60;
}

std::optional<float> thrTableDepth(ThrDepthTable table, float p1) {
    std::optional<float> depth;
    if (table == ThrDepthTable::Profile55) {
        for (const DepthRow& row : k55)
            if (row.lower < p1 && p1 < row.upper)
                depth = row.depth;
    } else {
        for (const Depth60Row& row : k60)
            if (row.lower < p1 && p1 < row.upper)
                depth = table == ThrDepthTable::Internal60 ? row.internal : row.external;
    }
    return depth;
}

double thrRound(double value, int decimals) {
    const double scale = std::pow(10.0, decimals);
    return std::nearbyint(value * scale) / scale;
}

std::optional<double> thrRoundTyped(QStringView text, int decimals) {
    QString t = text.trimmed().toString();
    bool minus = false;
    if (t.startsWith(u'-') || t.startsWith(u'+')) {
        minus = t.startsWith(u'-');
        t.remove(0, 1);
    }
    const qsizetype dot = t.indexOf(u'.');
    QString whole = dot < 0 ? t : t.left(dot);
    QString frac = dot < 0 ? QString() : t.mid(dot + 1);
    const auto digits = [](const QString& s) {
        for (QChar c : s)
            if (!c.isDigit() || c.unicode() > 127)
                return false;
        return true;
    };
    if ((whole.isEmpty() && frac.isEmpty()) || !digits(whole) || !digits(frac)) {
        // Not plain digits (an exponent, say): round the binary value instead.
        bool ok = false;
        const double v = thrRound(text.trimmed().toDouble(&ok), decimals);
        if (!ok || !std::isfinite(v))
            return std::nullopt;
        return v;
    }
    if (whole.isEmpty())
        whole = QStringLiteral("0");
    QString kept = whole + frac.left(decimals).leftJustified(decimals, u'0');
    const QString rest = frac.mid(decimals);
    bool up = false;
    if (!rest.isEmpty()) {
        const int first = rest.at(0).digitValue();
        bool beyond = false;
        for (QChar c : rest.mid(1)) beyond = beyond || c != u'0';
        if (first > 5 || (first == 5 && beyond))
            up = true;
        else if (first == 5)
            up = kept.back().digitValue() % 2 == 1;
    }
    if (up) {
        // Add one to the last kept digit, carrying to the left.
        qsizetype i = kept.size() - 1;
        while (i >= 0) {
            const int d = kept.at(i).digitValue();
            if (d < 9) {
                kept[i] = QChar(u'0' + d + 1);
                break;
            }
            kept[i] = u'0';
            --i;
        }
        if (i < 0)
            kept.prepend(u'1');
    }
    if (decimals > 0)
        kept.insert(kept.size() - decimals, u'.');
    bool ok = false;
    const double v = kept.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return minus ? -v : v;
}

double GetMaxF(float pitch, bool internal) {
    if (!std::isfinite(pitch))
        return kThrSentinel;
    double f = 0;
    if (pitch >= kForce[0].p && pitch <= kForce[std::size(kForce) - 1].p) {
        for (size_t i = 1; i < std::size(kForce); ++i) {
            const ForcePoint& lo = kForce[i - 1];
            const ForcePoint& hi = kForce[i];
            if (pitch <= hi.p) {
                f = lo.f +
                    (double(pitch) - double(lo.p)) * (hi.f - lo.f) / (double(hi.p) - double(lo.p));
                break;
            }
        }
    }
    if (internal)
        f *= 0.9;
    return checked(f);
}

double thrCuttingSpeed(double matFakt, double wcFakt) {
    if (matFakt > 0 && wcFakt > 0)
        return checked(matFakt * wcFakt);
    return kThrSentinel;
}

bool thrKalkyl(ThrPlan& plan, double wcFakt, double matFakt, int passes) {
    if (passes < 1 || passes > kThrMaxPasses)
        return false;
    plan.n = passes;
    for (int i = 0; i < passes; ++i) {
        const double z = plan.passes[i].z;
        plan.passes[i] = ThrPass{};
        plan.passes[i].z = z;
    }
    Profile pr;
    plan.vc = thrCuttingSpeed(matFakt, wcFakt);
    if (negative(plan.vc))
        return false;
    const double p = plan.pitch, r = plan.noseRadius, htot = plan.htot;
    const double h1 = checked(0.041 * p + 0.12 + 0.266 * r - 0.025 * htot);
    if (negative(h1) || !profile(plan, pr))
        return false;

    // Pass 1: its depth follows from the first infeed; its edge is always the radial one.
    ThrPass& first = plan.passes[0];
    first.h = h1;
    first.width = divide((pr.o + h1) * 2, std::tan(pr.b));
    first.area = checked((pr.o + h1) * first.width / 2 - pr.a0);
    first.x = depthOfArea(pr, pr.a0 + first.area);
    first.z = 0;
    first.cel = checked(divide(first.x - pr.s, std::sin(pr.b)) * 2 + pr.arc);
    first.hm = divide(first.area, first.cel);
    first.fc = force(plan.kc11, first.cel, first.hm, plan.mc);
    plan.fx = first.fc;
    double cum = first.area;
    for (double v : {first.width, first.area, first.x, first.z, first.cel, first.hm, first.fc, cum})
        if (negative(v))
            return false;
    if (passes == 1)
        return true;

    // Every later pass removes the same area.
    const double area = checked((pr.atot - first.area) / (passes - 1));
    for (int i = 1; i < passes; ++i) {
        ThrPass& pass = plan.passes[i];
        const ThrPass& prev = plan.passes[i - 1];
        pass.area = area;
        cum = checked(cum + area);
        if (negative(pass.area) || negative(cum))
            return false;
        pass.x = depthOfArea(pr, cum + pr.a0);
        pass.h = round2(pass.x - prev.x);
        const double sinB = std::sin(pr.b);
        if (plan.ff == 1) {
            pass.cel = checked(divide(pass.x, sinB) * 2 + pr.arc - divide(prev.x, sinB));
            pass.z = checked(std::nearbyint(pass.x * 100 * kFlankShift) / 100);
        } else {
            pass.cel = checked(divide(pass.x - pr.s, sinB) * 2 + pr.arc);
            pass.z = 0;
        }
        pass.hm = divide(pass.area, pass.cel);
        pass.fc = force(plan.kc11, pass.cel, pass.hm, plan.mc);
        plan.fx = pass.fc;
        for (double v : {pass.x, pass.h, pass.cel, pass.z, pass.hm, pass.fc})
            if (negative(v))
                return false;
    }
    // The last infeed takes up the rounding of the final depth.
    ThrPass& last = plan.passes[passes - 1];
    last.h = checked(last.x - htot + last.h);
    return !negative(last.h);
}

ThrPlan thrCalculate(const ThrPlanInput& in) {
    ThrPlan plan;
    const auto positiveOr = [](float v, double otherwise) {
        return std::isfinite(v) && v > 0 ? double(v) : otherwise;
    };
    plan.pitch = std::isfinite(in.pitch) && in.pitch > 0 ? in.pitch : float(kThrSentinel);
    const double ph = positiveOr(in.profileDepth, kThrSentinel);
    plan.fi = positiveOr(in.profileAngle, 60);
    plan.noseRadius = positiveOr(in.noseRadius, kThrSentinel);
    plan.htot = std::isfinite(in.profileDepth) ? double(in.profileDepth) : kThrSentinel;
    plan.maxF = GetMaxF(in.pitch, in.internal);
    plan.kc11 = std::isfinite(in.kc11) ? whole16(in.kc11) : int(kThrSentinel);
    plan.mc = checked(in.mc);
    plan.ff = in.ff;
    if (!(plan.mc > 0 && plan.kc11 > 0 && plan.fi > 0 && plan.noseRadius > 0 && plan.pitch > 0 &&
          plan.maxF >= 0 && plan.htot >= 0 && ph > 0))
        return plan;
    if (!thrKalkyl(plan, in.wcFakt, in.matFakt, 1))
        return plan;
    for (int n = 2; n <= kThrMaxPasses; ++n) {
        if (!thrKalkyl(plan, in.wcFakt, in.matFakt, n))
            return plan;
        if (plan.fx <= plan.maxF) {
            plan.ok = true;
            return plan;
        }
    }
    return plan;
}

std::vector<ThrGridRow> thrGridRows(const ThrPlan& plan) {
    std::vector<ThrGridRow> rows;
    for (int i = 0; i < plan.n && i < kThrMaxPasses; ++i) {
        const ThrPass& pass = plan.passes[i];
        rows.push_back(
            ThrGridRow{i + 1, thrRound(pass.h, 2), thrRound(pass.x, 3), thrRound(pass.z, 3)});
    }
    return rows;
}

std::optional<int> thrHelixAngle(double pitch, double diameter) {
    const double pi = 4 * std::atan(1.0);
    const double denominator = diameter * pi;
    if (denominator == 0 || !std::isfinite(pitch) || !std::isfinite(denominator))
        return std::nullopt;
    const double angle = std::atan(pitch / denominator) * 180 / pi;
    const double whole = std::floor(angle + 0.5);
    if (!std::isfinite(whole) || std::fabs(whole) > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(whole);
}

}  // namespace marlevo::threading

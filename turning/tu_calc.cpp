#include "tu_calc.h"

#include <algorithm>
#include <cmath>

#include "calccheck.h"
#include "numbers.h"
#include "translation.h"

namespace marlevo::turning {

namespace {

constexpr double kPi = 3.1415926535;

class Calc {
public:
    explicit Calc(const TuCalcInput& in) : in_(in) {}

    TuCalcResult run() {
        if (!in_.hasHolders)
            return out_;
        out_.ran = true;
        try {
            status();
            depthLimit();
            partData();
            if (!factors())
                return out_;
            rows();
            height();
        } catch (const CalcFailure& f) {
            out_.error.emplace(TuCalcError{f.description, h_, kappa_, d_, v0t_, ap_});
        }
        return out_;
    }

private:
    static double relative(const CalcValue& v, const char* what) {
        const double percent = need(v);
        if (percent < kTuRelativeMin || percent > kTuRelativeMax)
            calcFail(OwnText::tr("%1 of %2 % is beyond -100 % to 100 %")
                         .arg(OwnText::tr(what))
                         .arg(percent, 0, 'g', 15));
        return percent;
    }

    // Step 2.
    void status() {
        if (!in_.gradeRowError.isEmpty())
            calcFail(in_.gradeRowError);
        if (in_.gradeMark == QLatin1String("x"))
            out_.statusTexts.push_back(110);
        relFeed_ = relative(in_.relFeed, QT_TRANSLATE_NOOP("OwnText", "Relative feed"));
        relSpeed_ = relative(in_.relSpeed, QT_TRANSLATE_NOOP("OwnText", "Relative speed"));
        if (relFeed_ != 0 || relSpeed_ != 0)
            out_.statusTexts.push_back(131);
    }

    // Step 3: the depth is compared as it shows with one decimal, and used as typed.
    void depthLimit() {
        ap_ = single(need(in_.ap));
        const float shown = single(round1(ap_));
        if (shown > in_.maxAp || ap_ < 0) {
            out_.limitMessage = CalcNumber{in_.maxAp, 1};
            ap_ = in_.maxAp;
        }
    }

    // Step 4. A diameter of 0 or below gives no speed, and one the box cannot show to its
    // tenth is no workpiece; either would fill every row with a speed nobody can use.
    void partData() {
        d_ = single(need(in_.diameter));
        if (!(d_ > 0) || d_ > kTuMaxDiameter)
            calcFail(OwnText::tr("Invalid procedure call or argument (%1)")
                         .arg(OwnText::tr("diameter of %1 mm").arg(double(d_), 0, 'g', 7)));
        start_ = whole16(need(in_.start));
        stop_ = whole16(need(in_.stop));
        gamma_ = single(single(need(in_.y)) + double(single(need(in_.yjust))));
        kappa_ = single(need(in_.kappa));
    }

    // Steps 5 and 6: false when the grade has no factor row (the run stops there).
    bool factors() {
        if (!in_.gradeFound) {
            out_.stopText = 111;
            return false;
        }
        hFactor_ = single(need(in_.hFactor));
        v0t_ = single(need(in_.v0t));
        kc11_ = whole16(need(in_.kc11));
        mc_ = single(need(in_.mc));
        return true;
    }

    const CalcValue& feed(int index) const {
        if (index < 0 || index >= int(in_.feeds.size()))
            return pastTheEnd_;
        return in_.feeds[size_t(index)];
    }

    // Steps 8 and 9.
    void rows() {
        out_.gridCleared = true;
        const double feedFactor = relFeed_ / 100 + 1;
        const double speedFactor = relSpeed_ / 100 + 1;
        for (int step = start_, i = 0; step <= stop_; ++step, ++i) {
            TuRow row;
            row.f = single(need(feed(i)) * feedFactor);
            h_ = row.h = single(row.f * std::sin(kappa_ / (180 / kPi)));
            const double exponent = -0.5 - 0.1 * logarithm(row.h) / std::log(10.0);
            const double t = power(row.h, exponent) * 0.35;
            float vc = single(speedFactor * hFactor_ * v0t_ * t * (0.007 * gamma_ + 0.916));
            if (ap_ >= 0.5 && ap_ < 1)
                vc = single(vc * 1.1);
            else if (ap_ < 0.5)
                vc = single(vc * 1.2);
            row.vc = vc;
            row.n = single(divide(vc, d_) * 1000 / kPi);
            row.p = single(power(row.h, -double(mc_)) * (1 - 0.01 * gamma_) * row.f * ap_ * kc11_ *
                           vc / 60000);
            out_.rows.push_back(row);
        }
    }

    bool groupSeven() const {
        const std::optional<double> g = parseNumber(in_.group);
        return g && *g == 7;
    }

    // Step 10. A start above the stop by more than one step would give a height below the
    // header row; the grid keeps at least its header.
    void height() {
        const int k = groupSeven() ? 1 : stop_ - start_;
        out_.gridHeight = std::max(260 + 240 * (2 + k), kTuGridHeaderTwips);
    }

    const TuCalcInput& in_;
    TuCalcResult out_;
    const CalcValue pastTheEnd_ = CalcValue::fail(OwnText::tr("No current record."));
    // The run's values; those of the failure box start at 0.
    float h_ = 0, kappa_ = 0, d_ = 0, v0t_ = 0, ap_ = 0;
    double relFeed_ = 0, relSpeed_ = 0;
    float gamma_ = 0, hFactor_ = 0, mc_ = 0;
    int start_ = 0, stop_ = 0, kc11_ = 0;
};

}  // namespace

TuCalcResult tuCalculate(const TuCalcInput& in) {
    return Calc(in).run();
}

}  // namespace marlevo::turning

namespace marlevo::turning {

QString tuShortDesignation(const QString& s) {
    const auto at = [&s](int position) {
        return position <= s.size() ? s.at(position - 1) : QChar();
    };
    if (at(5) == u'-')
        return s.left(4);
    if (at(3) == u'-')
        return s.left(3) + u'-' + s.mid(9);
    return s.mid(5);
}

}  // namespace marlevo::turning

namespace marlevo::turning {

namespace {

constexpr int kSurfaceRowTwips = 240;

}  // namespace

TuSurfaceResult tuSurfaceRoughness(const TuSurfaceInput& in) {
    TuSurfaceResult out;
    int step = 0;
    int start = 0;
    try {
        start = whole16(need(in.start));
        const int stop = whole16(need(in.stop));
        out.r = single(need(in.cRadius));
        if (in.rem1.startsWith(u'R'))
            out.r = single(need(in.length));
        const double feedFactor = need(in.relFeed) / 100 + 1;
        for (step = start; step <= stop; ++step) {
            const size_t i = size_t(step - start);
            if (i >= in.feeds.size())
                calcFail(OwnText::tr("No current record."));
            out.f = single(need(in.feeds[i]) * feedFactor);
            const float ra = single(divide(double(out.f) * out.f * 50, out.r));
            out.rows.push_back({out.f, ra});
        }
    } catch (const CalcFailure& f) {
        out.error = f.description;
        return out;
    }
    // The header and every row show, without a scroll bar.
    out.gridHeight = kSurfaceRowTwips * int(out.rows.size() + 1);
    return out;
}

std::optional<int> tuDepthPercent(const CalcValue& ap, const CalcValue& d) {
    if (!ap.ok() || !d.ok() || *d.value == 0)
        return std::nullopt;
    const double percent = std::nearbyint(2 * *ap.value / *d.value * 100);
    if (!std::isfinite(percent) || std::fabs(percent) > 2147483647.0)
        return std::nullopt;
    return static_cast<int>(percent);
}

}  // namespace marlevo::turning

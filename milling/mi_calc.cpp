#include "mi_calc.h"

#include <cmath>

#include "calccheck.h"
#include "translation.h"

namespace marlevo::milling {

namespace {

constexpr double kPi = 3.1415926535;
constexpr double kRevPerMetre = 318.3098861928886;   // 1000 / pi
constexpr double kFortyFive = 141.3716694075 / 180;  // 45 degrees in radians
constexpr double kMinEngagementDeg = 46.8 / kPi;     // 0.26 rad

QString invalidArgument(const QString& what) {
    return OwnText::tr("Invalid procedure call or argument (%1)").arg(what);
}

// A relative speed or feed: the spinners offer -100 % to +100 %; a value typed beyond them
// would turn feeds negative or speeds absurd, so it ends the run instead.
float percent(double v, const char* what) {
    const float p = single(v);
    if (p < -100 || p > 100)
        calcFail(invalidArgument(OwnText::tr(what).arg(p, 0, 'g', 7)));
    return p;
}

class Calc {
public:
    explicit Calc(const MiCalcInput& in) : in_(in) {}

    MiCalcResult run() {
        if (!in_.hasCutters)
            return out_;
        out_.ran = true;
        try {
            status();
            partData();
            inputsAndDepthLimit();
            workingDiameter();
            displayAndWidthLimit();
            if (!factors())
                return out_;
            positionLimit();
            engagement();
            rows();
            selection();
        } catch (const CalcFailure& f) {
            out_.error = MiCalcError{f.description, hm_, d_, we_, v0_, ae_, ap_, sel_, max_};
        }
        return out_;
    }

private:
    void addStatus(int text) { out_.statusTexts.push_back(text); }
    void message(int number, std::optional<CalcNumber> value = {}) {
        out_.messages.push_back(MiMessage{number, value, captionsShown_});
    }

    // Step 1.
    void status() {
        if (!in_.gradeRowError.isEmpty())
            calcFail(in_.gradeRowError);
        if (in_.gradeMark == QLatin1String("x")) {
            addStatus(110);
            out_.unsuitableGrade = true;
        }
        if (in_.hmFromDialog)
            addStatus(130);
        relFeed_ = percent(need(in_.relFeed), QT_TRANSLATE_NOOP("OwnText", "relative feed %1 %"));
        relSpeed_ =
            percent(need(in_.relSpeed), QT_TRANSLATE_NOOP("OwnText", "relative speed %1 %"));
        if (relFeed_ != 0 || relSpeed_ != 0)
            addStatus(131);
    }

    // Step 2.
    void partData() {
        max_ = whole16(need(in_.maxHm));
        sel_ = whole16(need(in_.selHm));
        yjust_ = single(need(in_.yjust));
        if (sel_ < 1) {
            message(1006);
            sel_ = 1;
        }
    }

    // Step 3, with the lower depth limit taken before the depth is used.
    void inputsAndDepthLimit() {
        ae_ = single(need(in_.ae));
        d_ = single(need(in_.partIsHead ? in_.partDmc : in_.diameterText));
        z_ = whole16(need(in_.teeth));
        if (z_ < 1)
            calcFail(invalidArgument(OwnText::tr("teeth %1").arg(z_)));
        ap_ = single(need(in_.ap));
        r_ = static_cast<float>(in_.r);
        if (static_cast<float>(round1(ap_)) > r_) {
            const CalcNumber max{r_, 1};
            message(1004, max);
            out_.txtap = max;
            ap_ = r_;
        }
        // The depth is raised here, before the working diameter uses it; the message shows in
        // its place after the width limit.
        if (ap_ < 0.1) {
            const CalcNumber min{0.1, -1};
            apRaised_ = true;
            out_.txtap = min;
            ap_ = static_cast<float>(shownValue(min));
        }
    }

    void roundInsertRule() {
        dw_ = single(d_ + 2 * root(double(r_) * r_ - (double(r_) - ap_) * (double(r_) - ap_)));
        const double s = divide(double(r_) - ap_, r_);
        kappa_ = single((kPi / 2 - std::atan(divide(s, root(1 - s * s)))) * 0.5);
    }

    void ballRule(double x) {
        const double half = x / 2;
        if (half > ap_) {
            dw_ = single(2 * root(half * half - (half - ap_) * (half - ap_)));
            kappa_ = single(std::atan(divide(2.0 * ap_, dw_)));
        } else {
            kappa_ = single(kFortyFive);
            dw_ = single(x);
        }
    }

    // Step 4.
    void workingDiameter() {
        kappa_ = single(divide(need(in_.kappa0), 180 / kPi));
        dw_ = d_;
        bool round = false;
        out_.roundInsert = false;
        const QString& f = in_.family;
        if (f == QLatin1String("K640.51") || f == QLatin1String("K640.43")) {
            round = true;
            roundInsertRule();
        } else if (f == QLatin1String("K628.37")) {
            round = true;
            ballRule(d_);
        } else if (f == QLatin1String("K617.43")) {
            round = true;
            if (single(need(in_.following)) > 1)
                roundInsertRule();
            else
                ballRule(2.0 * r_ + d_);
        }
        if (in_.operationId == kMiBallOperationId) {
            round = true;
            ballRule(d_);
        }
        out_.roundInsert = round;
    }

    // Step 5 (the depth limit already ran in step 3).
    void displayAndWidthLimit() {
        out_.workingDia = dw_;
        out_.kappaDeg = single(kappa_ * 180 / kPi);
        captionsShown_ = true;
        if (ae_ > dw_ + 0.04999) {
            message(1007);
            out_.txtae = CalcNumber{dw_, 1};
            ae_ = dw_;
        }
        if (apRaised_)
            message(1003);
    }

    // Step 6: false when the grade has no factor row (the run stops there).
    bool factors() {
        if (!in_.gradeFound) {
            out_.stopText = 111;
            return false;
        }
        hmf_ = single(need(in_.hmFactor));
        v0_ = single(need(in_.v0));
        kc11_ = single(need(in_.kc11));
        gamma_ = single(single(need(in_.y0)) + double(yjust_));
        toolFact_ = single(need(in_.toolFact));
        return true;
    }

    const CalcValue& seriesValue(int i) const {
        if (i < 1 || i > int(in_.hm.size()))
            return missing_;
        return in_.hm[size_t(i - 1)];
    }

    void raiseWidth(float minimum) {
        const CalcNumber min{minimum, -1};
        message(1005, min);
        out_.txtae = min;
        ae_ = single(shownValue(min));
    }

    // Step 7.
    void positionLimit() {
        position_ = whole16(need(in_.position));
        if (position_ == 0) {
            const float minimum = single(0.02 * shownValue(CalcNumber{dw_, 1}));
            if (minimum > ae_)
                raiseWidth(minimum);
        } else if (position_ == 1) {
            const float minimum = single(2.0 * single(need(seriesValue(sel_))));
            if (ae_ < minimum)
                raiseWidth(minimum);
        }
    }

    // Step 8.
    void engagement() {
        double we = 0;
        if (position_ == 0) {
            if (ae_ >= dw_)
                we = kPi;
            else
                we = 2 * std::atan(divide(ae_ / 2.0,
                                          root(double(dw_) * dw_ / 4 - double(ae_) * ae_ / 4)));
        } else {
            const double r = dw_ / 2.0;
            if (ae_ == r)
                we = kPi / 2;
            else if (ae_ >= dw_)
                we = kPi;
            else if (ae_ < r)
                we = std::atan(divide(root(r * r - (r - ae_) * (r - ae_)), r - ae_));
            else
                we = kPi - std::atan(divide(root(r * r - (ae_ - r) * (ae_ - r)), ae_ - r));
        }
        we_ = single(we);
        we_ = single(we_ * 180 / kPi);
        if (we_ > 180)
            we_ = 180;
        if (we_ < kMinEngagementDeg)
            we_ = single(kMinEngagementDeg);
        out_.weDeg = we_;
    }

    bool groupSeven() const { return miGroupSeven(in_.group); }

    // The chip thickness of row i. A series from the dialog holds chip thicknesses as the grid
    // shows them, the relative feed included (the dialog proposes the first shown value), so
    // it is taken back to the thickness before the relative feed. At -100 % there is no feed
    // and every shown thickness is 0 whatever the series; it then stands as entered.
    float chipThickness(int i, double feedFactor) {
        if (in_.hmFromDialog) {
            const double shown = need(in_.hmStart) + (i - 1) * need(in_.hmStep);
            return single(feedFactor == 0 ? shown : shown / feedFactor);
        }
        return single(need(seriesValue(i)));
    }

    // Step 9.
    void rows() {
        out_.gridCleared = true;
        rowCount_ = groupSeven() ? 1 : max_;
        const double feedFactor = 1 + relFeed_ / 100.0;
        const double speedFactor = 1 + relSpeed_ / 100.0;
        for (int i = 1; i <= rowCount_; ++i) {
            hm_ = chipThickness(i, feedFactor);
            if (hm_ <= 0)
                calcFail(
                    invalidArgument(OwnText::tr("logarithm of %1").arg(double(hm_), 0, 'g', 7)));
            MiRow row;
            row.fz = single(
                divide(feedFactor * hm_ * dw_ * we_ * kPi, ae_ * 360.0 * std::sin(double(kappa_))));
            const double log10hm = std::log(double(hm_)) / std::log(10.0);
            float vc = single(speedFactor * hmf_ * (1.05 - 0.01 * z_) * v0_ * 0.44 *
                              std::pow(double(hm_), -0.5 - 0.1 * log10hm) * 3.65 *
                              std::pow(double(we_), -0.25) * (0.007 * gamma_ + 0.916) * toolFact_);
            if (ap_ < 1)
                vc = single(vc * 1.1);
            if (ap_ < 0.5)
                vc = single(vc * 1.09);
            row.vc = vc;
            row.vf = single(divide(double(z_) * row.fz * vc, dw_) * kRevPerMetre);
            row.n = single(divide(vc, dw_) * kRevPerMetre);
            const float kc = single(std::pow(double(hm_), -0.22) * (1 - 0.01 * gamma_) * kc11_);
            row.p =
                single(divide(double(vc) * kc * row.fz * z_ * ap_ * ae_, dw_ * kPi * 0.8 * 60000));
            row.hm = single(feedFactor * hm_);
            out_.rows.push_back(row);
        }
    }

    // Step 10.
    void selection() {
        const int row = groupSeven() ? 1 : sel_;
        if (row > rowCount_)
            calcFail(OwnText::tr("Default chip thickness row %1 beyond the %2 result rows")
                         .arg(row)
                         .arg(rowCount_));
        out_.selectedRow = row;
        out_.gridHeight = (rowCount_ + 1) * 240 + 260;
    }

    const MiCalcInput& in_;
    MiCalcResult out_;
    const CalcValue missing_ = CalcValue::fail(OwnText::tr("Item not found in this collection."));
    // The run's values; those of the failure box start at 0.
    float hm_ = 0, d_ = 0, we_ = 0, v0_ = 0, ae_ = 0, ap_ = 0;
    int sel_ = 0, max_ = 0;
    bool apRaised_ = false, captionsShown_ = false;
    float relFeed_ = 0, relSpeed_ = 0, yjust_ = 0, r_ = 0, kappa_ = 0, dw_ = 0;
    float hmf_ = 0, kc11_ = 0, gamma_ = 0, toolFact_ = 0;
    int z_ = 0, rowCount_ = 0, position_ = 0;
};

}  // namespace

MiCalcResult miCalculate(const MiCalcInput& in) {
    return Calc(in).run();
}

bool miGroupSeven(const QString& group) {
    bool ok = false;
    const double g = group.trimmed().toDouble(&ok);
    return ok && g == 7;
}

}  // namespace marlevo::milling

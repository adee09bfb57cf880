#include "dr_calc.h"

#include <cmath>

#include "calccheck.h"
#include "translation.h"

namespace marlevo::drilling {

namespace {

constexpr double kPi = 3.1415926535;
constexpr double kInsertForceFactor = 0.63;
constexpr double kSolidForceFactor = 0.625;
constexpr float kInsertKappa = 90;
constexpr float kAngleGradeKappa = 70;

// A relative correction in percent as the spinners give it.
float percent(const CalcValue& v, const char* what) {
    const float p = single(need(v));
    if (p < -100 || p > 100)
        calcFail(OwnText::tr("Invalid procedure call or argument (%1)")
                     .arg(OwnText::tr(what).arg(double(p), 0, 'g', 7)));
    return p;
}

class Calc {
public:
    explicit Calc(const DrCalcInput& in) : in_(in) {}

    DrCalcResult run() {
        if (!in_.hasDrills)
            return out_;
        out_.ran = true;
        try {
            status();
            drill();
            gradeRow();
            materialGroup();
            angles();
            lookups();
            forces();
        } catch (const CalcFailure& f) {
            out_.error = f.description;
        }
        return out_;
    }

private:
    // Step 2.
    void status() {
        relFeed_ = percent(in_.relFeed, QT_TRANSLATE_NOOP("OwnText", "Relative feed %1 %"));
        relSpeed_ = percent(in_.relSpeed, QT_TRANSLATE_NOOP("OwnText", "Relative speed %1 %"));
        if (relFeed_ != 0 || relSpeed_ != 0)
            out_.statusText = 131;
    }

    // Step 3.
    void drill() {
        d_ = single(need(in_.dmc));
        std::optional<float> depth;
        if (!in_.cLengthEmpty)
            depth = single(need(in_.cLength));
        out_.dia = d_;
        out_.maxDepth = depth;
        grade_ = drDrillGrade(in_.sort);
        series_ = drSeriesCode(in_.rem1, in_.groupId);
        gamma_ = single(need(in_.rake));
        masknr_ = whole16(need(in_.masknr));
    }

    // Step 4: the grade's factor row must exist and hold a number.
    void gradeRow() { need(in_.gradeFactor); }

    // Step 5.
    void materialGroup() {
        need(in_.matfakt);
        kc11_ = single(need(in_.kc11));
        z_ = single(need(in_.z));
    }

    // Step 6, then the drill type of step 7.
    void angles() {
        need(in_.materialFactor);
        if (drIsAngleGrade(grade_)) {
            kappa_ = kAngleGradeKappa;
            const QString s = drTechSeries(series_, grade_);
            gamma_ = s == QLatin1String("30") ? 25.0f : 30.0f;
            series_ = s;
        } else {
            kappa_ = kInsertKappa;
        }
        feedFactor_ = single(relFeed_ / 100.0 + 1);
    }

    // Step 8.
    void lookups() {
        f_ = single(need(in_.feed) * feedFactor_);
        vc_ = single(need(in_.vc) * (relSpeed_ / 100.0 + 1));
    }

    // Steps 9 and 10.
    void forces() {
        const float s = single(std::sin(kappa_ * kPi / 180));
        DrRow row;
        bool computed = false;
        float hm = 0;
        double g = 0;
        if (in_.insertMode && f_ != 0 && vc_ != 0) {
            hm = single(double(f_) * s);
            g = kInsertForceFactor;
            computed = true;
        } else if (!in_.insertMode && f_ != 0) {
            hm = single(double(f_) * s / 2);
            g = kSolidForceFactor;
            computed = true;
        }
        if (computed) {
            row.n = single(divide(double(vc_) * 1000, d_ * kPi));
            const float kc = single(divide((1 - 0.01 * gamma_) * kc11_, power(hm, z_)));
            row.ff = single(d_ / 2.0 * g * f_ * kc * s);
            row.vf = single(double(f_) * row.n);
            row.mc = single(double(d_) * d_ * f_ * kc / 8000);
            row.p = single(double(d_) * d_ * row.vf * kPi / 4 * kc / 60000 / 1000);
            row.vc = vc_;
            row.f = f_;
        } else if (vc_ != 0) {
            out_.statusText = 152;
        } else {
            row.f = f_;
            out_.statusText = 153;
        }
        out_.row = row;
    }

    const DrCalcInput& in_;
    DrCalcResult out_;
    float relFeed_ = 0, relSpeed_ = 0, d_ = 0, gamma_ = 0, kc11_ = 0, z_ = 0, kappa_ = 0;
    float feedFactor_ = 0, f_ = 0, vc_ = 0;
    int masknr_ = 0;
    QString grade_, series_;
};

}  // namespace

QString drSeriesCode(const QString& rem1, long groupId) {
    QString series = rem1.mid(2, 2);
    if (series == QLatin1String("55"))
        series = groupId == kDrSeries555GroupId ? QStringLiteral("555") : QStringLiteral("52");
    return series;
}

QString drDrillGrade(const std::optional<QString>& sort) {
    return sort ? *sort : QStringLiteral("ux");
}

bool drIsAngleGrade(const QString& drillGrade) {
    return drillGrade.toUpper() == QLatin1String(kDrAngleGrade);
}

QString drFactorGrade(int masknr, const QString& insertGrade, const QString& drillGrade) {
    return masknr == kDrInsertGradeMask ? insertGrade : drillGrade;
}

QString drMaterialColumn(const QString& series, const QString& breaker, const QString& drillGrade) {
    if (drIsAngleGrade(drillGrade))
        return QStringLiteral("mfb");
    return QStringLiteral("mfi") + series + breaker;
}

QString drTechSeries(const QString& series, const QString& drillGrade) {
    if (!drIsAngleGrade(drillGrade))
        return series;
    if (series == QLatin1String("35") || series == QLatin1String("30"))
        return QStringLiteral("30");
    if (series == QLatin1String("25") || series == QLatin1String("20"))
        return QStringLiteral("20");
    return QStringLiteral("10");
}

QString drDrillType(const QString& techSeries) {
    return QStringLiteral("DW") + techSeries;
}

DrCalcResult drCalculate(const DrCalcInput& in) {
    return Calc(in).run();
}

}  // namespace marlevo::drilling

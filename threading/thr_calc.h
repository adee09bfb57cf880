// The thread-turning calculation as plain functions: profile-depth tables, force limit of the
// pitch, the infeed pass plan (smallest number of passes, 2 to 27, whose last pass keeps the force
// limit), the helix angle and the rows of the result grid. The page and the calculation object
// gather the inputs from the page and the database and apply the result; nothing here touches a
// widget or the database.
//
// Failure: a value that cannot be formed (missing input, square root of a negative area, division
// by zero, NaN or infinity, a pass beyond 27) is the sentinel -10; any negative value fails the
// step that formed it, and the plan then reports ok = false. Nothing here shows a message.
//
// ThrPlan, the result of one plan search, field by field:
//   ok          a plan of 2 to 27 passes keeps the force limit with its last pass (Calculate)
//   n           passes of the plan computed last (giN); on ok the chosen plan
//   passes[i]   pass i + 1 (i from 0 to n - 1); entries from n on may hold values of an earlier,
//               longer attempt and are never read. Per pass (all mm, force in N):
//                 area   chip cross-section area of the pass, mm² (dblArea)
//                 width  chip width; only pass 1 has one (dblWidth)
//                 cel    engaged cutting-edge length (dblCEL)
//                 h      infeed of the pass, the radial depth it adds (dblH); pass 1 keeps its
//                        unrounded formula value, the last pass carries the rounding correction
//                 hm     mean chip thickness, area over edge length (dblHm)
//                 x      radial depth reached after the pass, from the first contact (dblX)
//                 z      axial shift for flank infeed (dblZ); 0 for radial infeed and for pass 1
//                 fc     cutting force of the pass (dblFc)
//   pitch       pitch P the plan used (gsngDbPitch, single precision)
//   htot        total profile depth (g_dbl_htot)
//   noseRadius  nose radius r (gdblDbNoseRadius)
//   fi          profile angle in degrees, 60 when the insert has none (gdblDbFi)
//   kc11, mc    specific cutting force kc1.1 (whole number) and exponent mc of the material group
//   maxF        force limit of the pitch (g_dbl_MaxF), internal threads already at 90 %
//   vc          cutting speed in m/min, material factor × grade factor, -10 when not formed
//   fx          force of the pass computed last (g_dbl_Fx); on ok the force of the last pass
//   ff          infeed kind the plan used: 1 flank infeed, 0 radial infeed (giFF)
#pragma once

#include <QString>
#include <QStringView>
#include <array>
#include <optional>
#include <vector>

namespace marlevo::threading {

inline constexpr int kThrMaxPasses = 27;
inline constexpr double kThrSentinel = -10;

// ---- Profile-depth tables ---------------------------------------------------------------------

enum class ThrDepthTable { Profile55, External60, Internal60 };

// The table for a thread type key (gsThrType) and side letter (gsThrSide): "VProfile55" uses the
// 55-degree table, every other type the 60-degree table of its side ("N" internal).
ThrDepthTable thrDepthTable(const QString& threadType, const QString& side);

// The depth of the row that applies to the pitch p1 (already rounded to one decimal); none when
// no row applies (p1 of 0 or less, or beyond the last row).
std::optional<float> thrTableDepth(ThrDepthTable table, float p1);

// ---- Typed pitch ------------------------------------------------------------------------------

// A typed number (with "." as its decimal point) rounded to `decimals` places, a tie judged on
// the typed digits and sent to the even neighbour ("1.25" to one place is 1.2, "1.15" is 1.2).
// None when the text is not a plain number or the result is not finite.
std::optional<double> thrRoundTyped(QStringView text, int decimals);

// A value rounded to `decimals` places, ties to the even neighbour (binary value).
double thrRound(double value, int decimals);

// ---- Force limit ------------------------------------------------------------------------------

// The largest force allowed in the last pass, a piecewise-linear function of the pitch (compared
// in single precision); 0 below 0.5 or above 10.5; 90 % of it for an internal thread.
double GetMaxF(float pitch, bool internal);

// ---- Pass plan --------------------------------------------------------------------------------

struct ThrPass {
    double area = 0;
    double width = 0;
    double cel = 0;
    double h = 0;
    double hm = 0;
    double x = 0;
    double z = 0;
    double fc = 0;
};

// What the calculation object reads for one plan search: the chosen insert's values (module
// data of the page, single precision), the side, the infeed kind and the looked-up factors
// (each -10 when its lookup found nothing).
struct ThrPlanInput {
    float pitch = 0;                // gsngThrPitch
    float profileDepth = 0;         // gsngThrProfileDepth: profile height and total depth
    float noseRadius = 0;           // gsngThrRadius
    float profileAngle = 0;         // gsngThrArc, degrees; 60 when not above 0
    bool internal = false;          // side letter "N"
    int ff = 0;                     // 1 flank infeed, 0 radial
    double kc11 = kThrSentinel;     // kc1.1 of the material group, before its rounding to whole
    double mc = kThrSentinel;       // mc of the material group
    double wcFakt = kThrSentinel;   // grade factor of grade and material group
    double matFakt = kThrSentinel;  // material factor of the material group
};

struct ThrPlan {
    bool ok = false;
    int n = 0;
    std::array<ThrPass, kThrMaxPasses> passes{};
    float pitch = 0;
    double htot = 0;
    double noseRadius = 0;
    double fi = 0;
    int kc11 = 0;
    double mc = 0;
    double maxF = 0;
    double vc = 0;
    double fx = 0;
    int ff = 0;
};

// The cutting speed: material factor × grade factor when both are above 0, else -10.
double thrCuttingSpeed(double matFakt, double wcFakt);

// The plan search: the one-pass plan fetches and checks the inputs, then plans of 2, 3, ... 27
// passes until the last pass keeps the force limit. A plan that fails ends the search.
ThrPlan thrCalculate(const ThrPlanInput& in);

// One plan of `passes` passes on inputs that thrCalculate's first step has already checked
// (plan.pitch ... plan.ff set); false when a value of it is negative or cannot be formed, or
// `passes` is not 1 to 27. Writes n, passes, vc and fx.
bool thrKalkyl(ThrPlan& plan, double wcFakt, double matFakt, int passes);

// ---- Result grid and helix angle --------------------------------------------------------------

// One row of the result grid: pass number, infeed rounded to 2 decimals, depth and axial shift
// rounded to 3 (ties to even).
struct ThrGridRow {
    int pass = 0;
    double h = 0;
    double x = 0;
    double z = 0;
};

std::vector<ThrGridRow> thrGridRows(const ThrPlan& plan);

// The helix angle in whole degrees (the angle plus a half, rounded down) of pitch and diameter;
// none when it cannot be formed (diameter 0, a value that is not finite).
std::optional<int> thrHelixAngle(double pitch, double diameter);

}  // namespace marlevo::threading

// The texts of plans the thread kernel computes: the example plan's listing and report rows, and
// the NC programs of the range plan and of the internal flank plan.
#include <gtest/gtest.h>

#include "qtprinters.h"
#include "thr_calc.h"
#include "thr_listing.h"

using namespace marlevo;
using namespace marlevo::threading;

namespace {

QString fakeText(qint32 id) {
    return QStringLiteral("T%1").arg(id);
}

// φ 60, kc1.1 1700, mc 0.25, external radial infeed; cutting speed 150 × 0.85 = 127.5.
ThrPlanInput planInput(float pitch, float depth) {
    ThrPlanInput in;
    in.pitch = pitch;
    in.profileDepth = depth;
    in.noseRadius = 0.2f;
    in.profileAngle = 60;
    in.kc11 = 1700;
    in.mc = 0.25;
    in.wcFakt = 0.85;
    in.matFakt = 150;
    return in;
}

ThrListingInput listingOf(const ThrPlan& plan) {
    ThrListingInput in;
    in.warning = QStringLiteral("ISO metric");
    in.dimension = QStringLiteral("16");
    in.insert = QStringLiteral("TI16-E150");
    in.grade = QStringLiteral("GV21");
    in.matGroup = 1;
    in.ff = plan.ff;
    in.pitch = plan.pitch;
    in.side = QStringLiteral("E");
    in.feedDir = QStringLiteral("T");
    in.hand = QStringLiteral("R");
    in.diameter = 20;
    in.length = -25;
    in.vc = in.cuttingSpeed = plan.vc;
    in.lowPos = true;
    in.passes = passRows(plan);
    return in;
}

TEST(ThrPlanTexts, ExamplePlanListingAndReportRows) {
    const ThrPlan plan = thrCalculate(planInput(1.5f, 0.92f));
    ASSERT_TRUE(plan.ok);
    ASSERT_EQ(plan.n, 6);
    const ThrListingInput in = listingOf(plan);
    const QStringList listing = dataListingLines(in, fakeText).lines;
    ASSERT_EQ(listing.size(), 27);
    EXPECT_EQ(listing[21], QStringLiteral("1      0.212  0.21   0      "));
    EXPECT_EQ(listing[26], QStringLiteral("6      0.1    0.92   0      "));
    const QStringList report = dataReportLines(in, fakeText).lines;
    ASSERT_EQ(report.size(), 28);
    EXPECT_EQ(report[22], QStringLiteral("1      0.21   0      0.07   0.673  0.212  210.581   "));
    EXPECT_EQ(report[27], QStringLiteral("6      0.92   0      0.125  2.313  0.1    441.437   "));
}

TEST(ThrPlanTexts, RangePlanNcProgram) {
    ThrPlan plan = thrCalculate(planInput(1.5f, 0.93f));
    ASSERT_TRUE(plan.ok);
    ThrListingInput in = listingOf(plan);
    const ThrLines out = ncProgramLines(in, fakeText);
    ASSERT_EQ(out.lines.size(), 48);
    EXPECT_EQ(out.lines[20], QStringLiteral("NnnG97 S2029 M03"));
    QStringList infeeds;
    for (int i = 0; i < plan.n; ++i)
        infeeds << out.lines[23 + 4 * i];
    EXPECT_EQ(infeeds, (QStringList{"Nnn G00 X19.58", "Nnn G00 X19.14", "Nnn G00 X18.84",
                                    "Nnn G00 X18.58", "Nnn G00 X18.34", "Nnn G00 X18.14"}));
}

TEST(ThrPlanTexts, InternalFlankPlanAwayFromTheChuck) {
    ThrPlanInput pin = planInput(1.5f, 0.85f);
    pin.internal = true;
    pin.ff = 1;
    pin.wcFakt = 1;
    pin.matFakt = 100;
    const ThrPlan plan = thrCalculate(pin);
    ASSERT_TRUE(plan.ok);
    ThrListingInput in = listingOf(plan);
    in.side = QStringLiteral("N");
    in.feedDir = QStringLiteral("A");
    in.hand = QStringLiteral("L");
    in.diameter = 30;
    in.length = -20;
    in.profileDepth = boxNumber(QStringLiteral("0.85"));
    const ThrLines out = ncProgramLines(in, fakeText);
    EXPECT_TRUE(out.error.isEmpty());
    ASSERT_EQ(out.lines.size(), 24 + 4 * plan.n + 1);
    EXPECT_EQ(out.lines.size(), 49);
    EXPECT_EQ(out.lines[20], QStringLiteral("NnnG97 S1061 M04"));
    EXPECT_EQ(out.lines.mid(21, 4), (QStringList{"Nnn G00 X 26.8", "Nnn G00 Z-23",
                                                 "Nnn G01 X28.72", "Nnn G33 Z3 K1.5"}));
    const int last = 21 + 4 * (plan.n - 1);
    EXPECT_EQ(out.lines[last + 1], QStringLiteral("Nnn G00 Z-22.57"));
    EXPECT_EQ(out.lines[last + 2], QStringLiteral("Nnn G01 X30"));
}

}  // namespace

// The thread calculation against the figures worked out by hand from the infeed formulas: the
// plan search (forces of the last pass for n = 2, 3, ...), depths, axial shifts, the force limit,
// the depth tables, the typed-pitch rounding, the helix angle and the grid rows.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "thr_calc.h"

using namespace marlevo::threading;

namespace {

// External 60-degree thread, radial infeed, kc1.1 1700, mc 0.25, both speed factors positive.
ThrPlanInput base(float pitch, float htot, float r) {
    ThrPlanInput in;
    in.pitch = pitch;
    in.profileDepth = htot;
    in.noseRadius = r;
    in.profileAngle = 60;
    in.kc11 = 1700;
    in.mc = 0.25;
    in.wcFakt = 1;
    in.matFakt = 150;
    return in;
}

// The force of the last pass of the plan of n passes (the plan alone, after the first step).
double lastForce(const ThrPlanInput& in, int n) {
    ThrPlan probe = thrCalculate(in);
    EXPECT_TRUE(probe.n >= 1) << "inputs rejected";
    EXPECT_TRUE(thrKalkyl(probe, in.wcFakt, in.matFakt, n));
    return probe.fx;
}

std::vector<double> column(const ThrPlan& plan, double ThrPass::*field) {
    std::vector<double> v;
    for (int i = 0; i < plan.n; ++i) v.push_back(plan.passes[i].*field);
    return v;
}

void expectNear(const std::vector<double>& got, const std::vector<double>& want, double tol) {
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(got[i], want[i], tol) << "pass " << i + 1;
}

struct PlanCase {
    const char* name;
    ThrPlanInput in;
    double maxF;
    std::vector<double> forces;  // last-pass forces of the plans of 2, 3, ... passes (a tail
    int firstN;                  // starting at the plan of firstN passes)
    int n;                       // passes of the chosen plan, 0 for no plan
    std::vector<double> x, z;    // depths / shifts of the chosen plan; the tail when shorter
};

ThrPlanInput with(ThrPlanInput in, auto change) {
    change(in);
    return in;
}

const std::vector<PlanCase>& planCases() {
    static const std::vector<PlanCase> cases = {
        {"example",
         base(1.5f, 0.92f, 0.2f),
         450,
         {1476.0, 877.7, 647.5, 521.9, 441.4},
         2,
         6,
         {0.21, 0.42, 0.58, 0.71, 0.82, 0.92},
         {0, 0, 0, 0, 0, 0}},
        {"flank",
         with(base(1.5f, 0.92f, 0.2f), [](auto& i) { i.ff = 1; }),
         450,
         {478.3, 402.4},
         5,
         6,
         {0.21, 0.42, 0.58, 0.71, 0.82, 0.92},
         {0, 0.21, 0.30, 0.36, 0.42, 0.47}},
        {"range typed 1.5",
         base(1.5f, 0.93f, 0.2f),
         450,
         {449.46},
         6,
         6,
         {0.21, 0.43, 0.58, 0.71, 0.83, 0.93},
         {}},
        {"internal",
         with(base(1.5f, 0.85f, 0.2f), [](auto& i) { i.internal = true; }),
         405,
         {457.1, 386.7},
         5,
         6,
         {0.76, 0.85},
         {}},
        {"55 flank",
         with(base(2.0f, 1.45f, 0.25f),
              [](auto& i) {
                  i.profileAngle = 55;
                  i.kc11 = 1500;
                  i.mc = 0.23;
                  i.ff = 1;
              }),
         600,
         {670.3, 580.6},
         6,
         7,
         {},
         {0.67, 0.74}},
        {"long",
         with(base(3.0f, 1.92f, 0.3f),
              [](auto& i) {
                  i.kc11 = 2100;
                  i.mc = 0.26;
              }),
         900,
         {918.3, 872.6},
         15,
         16,
         {},
         {}},
    };
    return cases;
}

TEST(ThrPlanTest, PlanSearchStopsAtTheFirstPlanWithinTheLimit) {
    for (const PlanCase& c : planCases()) {
        SCOPED_TRACE(c.name);
        const ThrPlan plan = thrCalculate(c.in);
        EXPECT_NEAR(plan.maxF, c.maxF, 0.01);
        for (size_t k = 0; k < c.forces.size(); ++k)
            EXPECT_NEAR(lastForce(c.in, c.firstN + int(k)), c.forces[k], 0.06)
                << "n " << c.firstN + k;
        ASSERT_TRUE(plan.ok);
        EXPECT_EQ(plan.n, c.n);
        EXPECT_LE(plan.fx, plan.maxF);
        const auto tail = [&](std::vector<double> all, size_t len) {
            return std::vector<double>(all.end() - long(len), all.end());
        };
        if (!c.x.empty())
            expectNear(tail(column(plan, &ThrPass::x), c.x.size()), c.x, 1e-9);
        if (!c.z.empty())
            expectNear(tail(column(plan, &ThrPass::z), c.z.size()), c.z, 1e-9);
        EXPECT_EQ(plan.passes[0].z, 0);
    }
}

TEST(ThrPlanTest, ExamplePassesHaveTheFormulaInfeedsAndEqualAreas) {
    const ThrPlan plan = thrCalculate(base(1.5f, 0.92f, 0.2f));
    ASSERT_TRUE(plan.ok);
    // Pass 1 keeps its unrounded first infeed; the last carries the rounding correction.
    EXPECT_NEAR(plan.passes[0].h, 0.2117, 1e-6);
    const std::vector<double> h = column(plan, &ThrPass::h);
    expectNear(std::vector<double>(h.begin() + 1, h.end()), {0.21, 0.16, 0.13, 0.11, 0.10}, 1e-6);
    for (int i = 1; i < plan.n; ++i) EXPECT_NEAR(plan.passes[i].area, 0.1253, 5e-5);
    EXPECT_GT(plan.passes[0].width, 0);
    EXPECT_EQ(plan.vc, 150);
    // The grid shows h to 2 decimals, X and Z to 3.
    const std::vector<ThrGridRow> rows = thrGridRows(plan);
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows[0].pass, 1);
    EXPECT_DOUBLE_EQ(rows[0].h, 0.21);
    EXPECT_DOUBLE_EQ(rows[5].h, 0.1);
    EXPECT_DOUBLE_EQ(rows[5].x, 0.92);
}

TEST(ThrPlanTest, PlansThatCannotSucceed) {
    struct Case {
        const char* name;
        ThrPlanInput in;
        int n;  // passes of the attempt that ended the search
    };
    const Case cases[] = {
        // Force limit 0 below a pitch of 0.5: every plan builds, none qualifies.
        {"below 0.5", base(0.49f, 0.33f, 0.05f), 27},
        // The first pass takes more than the whole profile: the next area is negative.
        {"h1 above htot", base(1.0f, 0.1f, 0.5f), 2},
        {"no kc11", with(base(1.5f, 0.92f, 0.2f), [](auto& i) { i.kc11 = kThrSentinel; }), 0},
        {"no mc", with(base(1.5f, 0.92f, 0.2f), [](auto& i) { i.mc = kThrSentinel; }), 0},
        {"mc NaN", with(base(1.5f, 0.92f, 0.2f), [](auto& i) { i.mc = std::nan(""); }), 0},
        {"no radius", base(1.5f, 0.92f, 0.f), 0},
        {"no pitch", base(0.f, 0.92f, 0.2f), 0},
        {"no depth", base(1.5f, 0.f, 0.2f), 0},
        {"infinite depth", base(1.5f, std::numeric_limits<float>::infinity(), 0.2f), 0},
        {"no grade factor", with(base(1.5f, 0.92f, 0.2f), [](auto& i) { i.wcFakt = kThrSentinel; }),
         1},
        {"grade factor 0", with(base(1.5f, 0.92f, 0.2f), [](auto& i) { i.wcFakt = 0; }), 1},
        {"no material factor",
         with(base(1.5f, 0.92f, 0.2f), [](auto& i) { i.matFakt = kThrSentinel; }), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ThrPlan plan = thrCalculate(c.in);
        EXPECT_FALSE(plan.ok);
        EXPECT_EQ(plan.n, c.n);
    }
    // The first-step check lets no NaN through to the grid.
    EXPECT_TRUE(thrGridRows(thrCalculate(base(1.5f, 0.f, 0.2f))).empty());
}

TEST(ThrPlanTest, MissingProfileAngleIsSixtyAndPassCountIsBounded) {
    ThrPlanInput in = base(1.5f, 0.92f, 0.2f);
    in.profileAngle = 0;
    const ThrPlan plan = thrCalculate(in);
    EXPECT_EQ(plan.fi, 60);
    EXPECT_TRUE(plan.ok);
    ThrPlan copy = plan;
    EXPECT_TRUE(thrKalkyl(copy, 1, 150, 27));
    EXPECT_EQ(copy.n, 27);
    EXPECT_NEAR(copy.passes[26].x, 0.92, 1e-9);
    EXPECT_FALSE(thrKalkyl(copy, 1, 150, 28));
    EXPECT_FALSE(thrKalkyl(copy, 1, 150, 0));
}

TEST(ThrPlanTest, ForceLimitFollowsThePitchPoints) {
    const struct {
        float p;
        bool internal;
        double f;
    } cases[] = {
        {0.5f, false, 100},   {0.75f, false, 180},   {2.f, false, 600},    {5.5f, false, 2100},
        {5.75f, false, 2250}, {6.f, false, 2400},    {10.5f, false, 4800}, {0.49f, false, 0},
        {10.6f, false, 0},    {1.5f, true, 405},     {0.6f, false, 132},   {0.6f, true, 118.8},
        {1.1f, false, 296},   {8.f, false, 3466.67}, {0.f, false, 0},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(GetMaxF(c.p, c.internal), c.f, 0.01) << c.p << (c.internal ? " internal" : "");
    EXPECT_EQ(GetMaxF(std::nanf(""), false), kThrSentinel);
}

TEST(ThrDepthTest, TablesBySideAndType) {
    const struct {
        const char* type;
        const char* side;
        float p1;
        std::optional<float> depth;
    } cases[] = {
        {"IsoMetric", "E", 1.5f, 0.93f},  {"IsoMetric", "N", 1.5f, 0.85f},
        {"VProfile55", "E", 1.5f, 1.13f}, {"VProfile55", "N", 1.5f, 1.13f},
        {"BSW", "E", 1.5f, 0.93f},        {"IsoMetric", "E", 1.2f, 0.81f},
        {"VProfile55", "E", 1.2f, 0.94f}, {"IsoMetric", "E", 6.3f, {}},
        {"VProfile55", "E", 5.6f, {}},    {"IsoMetric", "E", 0.f, {}},
        {"IsoMetric", "E", 0.1f, 0.33f},  {"IsoMetric", "N", 6.2f, 3.54f},
        {"VProfile55", "E", 5.5f, 3.44f}, {"VProfile60", "N", 0.7f, 0.46f},
    };
    for (const auto& c : cases) {
        const auto got = thrTableDepth(
            thrDepthTable(QString::fromLatin1(c.type), QString::fromLatin1(c.side)), c.p1);
        EXPECT_EQ(got, c.depth) << c.type << " " << c.side << " " << c.p1;
    }
}

TEST(ThrDepthTest, TypedPitchRoundsOnItsDecimalsHalfToEven) {
    const struct {
        const char* text;
        int decimals;
        std::optional<double> value;
    } cases[] = {
        {"1.25", 1, 1.2},   {"1.35", 1, 1.4},   {"1.15", 1, 1.2}, {"1.251", 1, 1.3},
        {"1.256", 2, 1.26}, {"1.245", 2, 1.24}, {"1.5", 2, 1.5},  {"2", 1, 2.0},
        {".5", 1, 0.5},     {"9.99", 1, 10.0},  {"0.05", 1, 0.0}, {"-1.25", 1, -1.2},
        {"abc", 1, {}},     {"", 1, {}},        {"1.2.3", 1, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(thrRoundTyped(QString::fromLatin1(c.text), c.decimals), c.value) << c.text;
}

TEST(ThrHelixTest, WholeDegreesOrNone) {
    EXPECT_EQ(thrHelixAngle(1.5, 30), 1);
    EXPECT_EQ(thrHelixAngle(6, 20), 5);
    EXPECT_EQ(thrHelixAngle(2, 6), 6);
    EXPECT_EQ(thrHelixAngle(1.256, 30), 1);
    EXPECT_EQ(thrHelixAngle(1.5, 0), std::nullopt);
    EXPECT_EQ(thrHelixAngle(std::nan(""), 30), std::nullopt);
    EXPECT_EQ(thrHelixAngle(1.5, std::numeric_limits<double>::infinity()), std::nullopt);
}

}  // namespace

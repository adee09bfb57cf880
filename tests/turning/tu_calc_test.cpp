// The turning calculation alone: a table of cases over one base input, the figures worked out by
// hand from the formulas (pi as 3.1415926535), and the failure paths.
#include <gtest/gtest.h>

#include <cmath>

#include "tu_calc.h"

namespace marlevo::turning {
namespace {

CalcValue v(double x) {
    return CalcValue::of(x);
}

// Entering angle 90 (h = f), rake 6, factor 1, v0t 300, kc11 1800, mc 0.25, D 80, ap 2 below
// the limit 2.5, feed steps 1 to 3 of 0.1, 0.2 and 0.3 mm.
TuCalcInput base() {
    TuCalcInput in;
    in.hasHolders = true;
    in.gradeName = QStringLiteral("GV61");
    in.group = QStringLiteral("4");
    in.relFeed = v(0);
    in.relSpeed = v(0);
    in.ap = v(2);
    in.maxAp = 2.5f;
    in.diameter = v(80);
    in.kappa = v(90);
    in.start = v(1);
    in.stop = v(3);
    in.y = v(6);
    in.yjust = v(0);
    in.gradeFound = true;
    in.hFactor = v(1);
    in.v0t = v(300);
    in.kc11 = v(1800);
    in.mc = v(0.25);
    in.feeds = {v(0.1), v(0.2), v(0.3)};
    return in;
}

struct Expected {
    float f, h, vc, n, p;
};

void expectRow(const TuRow& r, const Expected& e) {
    const auto near = [](float actual, float expected) {
        EXPECT_NEAR(actual, expected, std::fabs(expected) * 2e-4 + 1e-6);
    };
    near(r.f, e.f);
    near(r.h, e.h);
    near(r.vc, e.vc);
    near(r.n, e.n);
    near(r.p, e.p);
}

struct RowCase {
    const char* name;
    void (*change)(TuCalcInput&);
    Expected second;  // the row of feed step 2 (0.2 mm)
};

// vc = 300 * 0.35 * h^(-0.5 - 0.1 lg h) * (0.007 g + 0.916) * depth factor; n = vc / D * 1000 / pi;
// P = h^-0.25 * (1 - 0.01 g) * f * ap * 1800 * vc / 60000.
const RowCase kRowCases[] = {
    {"base", [](TuCalcInput&) {}, {0.2f, 0.2f, 200.9944f, 799.7312f, 3.3903f}},
    {"kappa 45",
     [](TuCalcInput& in) { in.kappa = v(45); },
     {0.2f, 0.141421f, 226.5348f, 901.3531f, 4.1669f}},
    {"relative feed +10",
     [](TuCalcInput& in) { in.relFeed = v(10); },
     {0.22f, 0.22f, 194.1345f, 772.4365f, 3.5172f}},
    {"relative speed -20",
     [](TuCalcInput& in) { in.relSpeed = v(-20); },
     {0.2f, 0.2f, 160.7955f, 639.7850f, 2.7122f}},
    {"ap 0.4",
     [](TuCalcInput& in) { in.ap = v(0.4); },
     {0.2f, 0.2f, 241.1933f, 959.6774f, 0.8137f}},
    {"ap 0.5",
     [](TuCalcInput& in) { in.ap = v(0.5); },
     {0.2f, 0.2f, 221.0938f, 879.7043f, 0.9323f}},
    {"ap 0.99",
     [](TuCalcInput& in) { in.ap = v(0.99); },
     {0.2f, 0.2f, 221.0938f, 879.7043f, 1.8460f}},
    {"ap 1", [](TuCalcInput& in) { in.ap = v(1); }, {0.2f, 0.2f, 200.9944f, 799.7312f, 1.6951f}},
    {"ap 0 gives no power",
     [](TuCalcInput& in) { in.ap = v(0); },
     {0.2f, 0.2f, 241.1933f, 959.6774f, 0.0f}},
    {"ap 2.54 passes the limit 2.5 and is used as typed",
     [](TuCalcInput& in) { in.ap = v(2.54); },
     {0.2f, 0.2f, 200.9944f, 799.7312f, 4.3057f}},
    {"ap 2.56 is cut to the limit 2.5",
     [](TuCalcInput& in) { in.ap = v(2.56); },
     {0.2f, 0.2f, 200.9944f, 799.7312f, 4.2378f}},
    {"negative ap is cut to the limit",
     [](TuCalcInput& in) { in.ap = v(-0.04); },
     {0.2f, 0.2f, 200.9944f, 799.7312f, 4.2378f}},
    {"negative rake",
     [](TuCalcInput& in) {
         in.y = v(-4);
         in.yjust = v(-2);
     },
     {0.2f, 0.2f, 183.3707f, 729.6086f, 3.4879f}},
    {"the largest diameter the box shows to its tenth",
     [](TuCalcInput& in) { in.diameter = v(999999.9); },
     {0.2f, 0.2f, 200.9944f, 0.0639785f, 3.3903f}},
    {"factor 0 keeps feed and thickness",
     [](TuCalcInput& in) { in.hFactor = v(0); },
     {0.2f, 0.2f, 0.0f, 0.0f, 0.0f}},
};

TEST(TuCalcTest, ResultRowsWorkedOutFromTheFormulas) {
    for (const RowCase& c : kRowCases) {
        SCOPED_TRACE(c.name);
        TuCalcInput in = base();
        c.change(in);
        const TuCalcResult r = tuCalculate(in);
        ASSERT_FALSE(r.error) << r.error->description.toStdString();
        ASSERT_TRUE(r.gridCleared);
        ASSERT_EQ(r.rows.size(), 3u);
        expectRow(r.rows[1], c.second);
    }
    const TuCalcResult r = tuCalculate(base());
    expectRow(r.rows[0], {0.1f, 0.1f, 252.6707f, 1005.3446f, 2.5342f});
    expectRow(r.rows[2], {0.3f, 0.3f, 172.4463f, 686.1422f, 3.9425f});
}

TEST(TuCalcTest, DepthLimitComparesTheDepthAsShownWithOneDecimal) {
    struct Case {
        double ap;
        float limit;
        bool corrected;
    };
    const Case cases[] = {
        {2.54, 2.5f, false}, {2.56, 2.5f, true}, {2.3, 2.3f, false}, {2.36, 2.3f, true},
        {-0.04, 2.5f, true}, {0, 2.5f, false},   {0, 0.0f, false},   {0.1, 0.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ap);
        TuCalcInput in = base();
        in.ap = v(c.ap);
        in.maxAp = c.limit;
        const TuCalcResult r = tuCalculate(in);
        ASSERT_EQ(r.limitMessage.has_value(), c.corrected);
        if (c.corrected) {
            EXPECT_FLOAT_EQ(float(r.limitMessage->value), c.limit);
            EXPECT_EQ(r.limitMessage->decimals, 1);
        }
    }
}

TEST(TuCalcTest, StatusLinesForAnUnsuitableGradeAndThePercentBoxes) {
    TuCalcInput in = base();
    in.gradeMark = QStringLiteral("x");
    EXPECT_EQ(tuCalculate(in).statusTexts, std::vector<int>({110}));
    in.relFeed = v(10);
    EXPECT_EQ(tuCalculate(in).statusTexts, std::vector<int>({110, 131}));
    in.gradeMark.clear();
    in.relFeed = v(0);
    in.relSpeed = v(-1);
    EXPECT_EQ(tuCalculate(in).statusTexts, std::vector<int>({131}));
}

TEST(TuCalcTest, GridHeightFitsTheRowsOrTwoForGroupSevenAndNeverLessThanTheHeader) {
    struct Case {
        const char* group;
        int start, stop;
        size_t rows;
        int height;
    };
    const Case cases[] = {
        {"7", 1, 8, 8, 980}, {"4", 1, 8, 8, 2420}, {"13", 3, 8, 6, 1940},
        {"4", 3, 2, 0, 500}, {"4", 9, 5, 0, 500},  {"7", 9, 5, 0, 980},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.group << " " << c.start << ".." << c.stop);
        TuCalcInput in = base();
        in.group = QString::fromLatin1(c.group);
        in.start = v(c.start);
        in.stop = v(c.stop);
        in.feeds.assign(size_t(std::max(0, c.stop - c.start + 1)), v(0.2));
        const TuCalcResult r = tuCalculate(in);
        ASSERT_FALSE(r.error);
        EXPECT_TRUE(r.gridCleared);
        EXPECT_EQ(r.rows.size(), c.rows);
        EXPECT_EQ(r.gridHeight, c.height);
    }
}

TEST(TuCalcTest, NothingRunsWithoutHolders) {
    TuCalcInput in = base();
    in.hasHolders = false;
    const TuCalcResult r = tuCalculate(in);
    EXPECT_FALSE(r.ran);
    EXPECT_TRUE(r.statusTexts.empty());
    EXPECT_FALSE(r.gridCleared);
}

TEST(TuCalcTest, GradeWithoutFactorRowStopsBeforeTheGrid) {
    TuCalcInput in = base();
    in.gradeFound = false;
    in.ap = v(3);
    const TuCalcResult r = tuCalculate(in);
    EXPECT_EQ(r.stopText, 111);
    EXPECT_TRUE(r.limitMessage);
    EXPECT_FALSE(r.gridCleared);
    EXPECT_FALSE(r.error);
}

struct FailureCase {
    const char* name;
    void (*change)(TuCalcInput&);
    bool gridCleared;
    size_t rowsKept;
    TuCalcError values;  // the failure box's values (description not compared)
};

const FailureCase kFailures[] = {
    {"no grade row",
     [](TuCalcInput& in) { in.gradeRowError = QStringLiteral("no row"); },
     false,
     0,
     {}},
    {"relative feed not a number",
     [](TuCalcInput& in) { in.relFeed = CalcValue::fail(QStringLiteral("Type mismatch")); },
     false,
     0,
     {}},
    {"relative feed above the spinner's range",
     [](TuCalcInput& in) { in.relFeed = v(150); },
     false,
     0,
     {}},
    {"relative speed below the spinner's range",
     [](TuCalcInput& in) { in.relSpeed = v(-101); },
     false,
     0,
     {}},
    {"relative feed -100 leaves no chip",
     [](TuCalcInput& in) { in.relFeed = v(-100); },
     true,
     0,
     {{}, 0, 90, 80, 300, 2}},
    {"ap empty",
     [](TuCalcInput& in) { in.ap = CalcValue::fail(QStringLiteral("Type mismatch")); },
     false,
     0,
     {}},
    {"ap huge", [](TuCalcInput& in) { in.ap = v(1e300); }, false, 0, {}},
    // A diameter that gives no usable speed ends the run where it is read, before the part.
    {"diameter 0", [](TuCalcInput& in) { in.diameter = v(0); }, false, 0, {{}, 0, 0, 0, 0, 2}},
    {"diameter negative",
     [](TuCalcInput& in) { in.diameter = v(-80); },
     false,
     0,
     {{}, 0, 0, -80, 0, 2}},
    {"diameter beyond what the box shows to its tenth",
     [](TuCalcInput& in) { in.diameter = v(1e6); },
     false,
     0,
     {{}, 0, 0, 1e6f, 0, 2}},
    {"diameter 1e30",
     [](TuCalcInput& in) { in.diameter = v(1e30); },
     false,
     0,
     {{}, 0, 0, 1e30f, 0, 2}},
    {"diameter empty",
     [](TuCalcInput& in) { in.diameter = CalcValue::fail(QStringLiteral("Type mismatch")); },
     false,
     0,
     {{}, 0, 0, 0, 0, 2}},
    {"kappa 0", [](TuCalcInput& in) { in.kappa = v(0); }, true, 0, {{}, 0, 0, 80, 300, 2}},
    {"start beyond 16 bits",
     [](TuCalcInput& in) { in.start = v(40000); },
     false,
     0,
     {{}, 0, 0, 80, 0, 2}},
    {"empty rake",
     [](TuCalcInput& in) { in.yjust = CalcValue::fail({}); },
     false,
     0,
     {{}, 0, 0, 80, 0, 2}},
    {"empty grade factor",
     [](TuCalcInput& in) { in.hFactor = CalcValue::fail({}); },
     false,
     0,
     {{}, 0, 90, 80, 0, 2}},
    {"kc11 beyond 16 bits",
     [](TuCalcInput& in) { in.kc11 = v(40000); },
     false,
     0,
     {{}, 0, 90, 80, 300, 2}},
    {"fewer feed rows than steps",
     [](TuCalcInput& in) { in.feeds.pop_back(); },
     true,
     2,
     {{}, 0.2f, 90, 80, 300, 2}},
    {"empty feed",
     [](TuCalcInput& in) { in.feeds[1] = CalcValue::fail({}); },
     true,
     1,
     {{}, 0.1f, 90, 80, 300, 2}},
};

TEST(TuCalcTest, FailuresEndTheRunWithTheValuesReachedSoFar) {
    for (const FailureCase& c : kFailures) {
        SCOPED_TRACE(c.name);
        TuCalcInput in = base();
        c.change(in);
        const TuCalcResult r = tuCalculate(in);
        ASSERT_TRUE(r.error);
        EXPECT_FALSE(r.error->description.isEmpty());
        EXPECT_EQ(r.gridCleared, c.gridCleared);
        EXPECT_EQ(r.rows.size(), c.rowsKept);
        EXPECT_FALSE(r.gridHeight);
        const TuCalcError& e = *r.error;
        EXPECT_NEAR(e.h, c.values.h, 1e-6);
        EXPECT_FLOAT_EQ(e.kappa, c.values.kappa);
        EXPECT_FLOAT_EQ(e.d, c.values.d);
        EXPECT_FLOAT_EQ(e.v0t, c.values.v0t);
        EXPECT_FLOAT_EQ(e.ap, c.values.ap);
        for (const TuRow& row : r.rows) {
            EXPECT_TRUE(std::isfinite(row.vc) && std::isfinite(row.n) && std::isfinite(row.p));
        }
    }
}

TEST(TuCalcTest, ShortenedDesignations) {
    const std::pair<const char*, const char*> cases[] = {
        {"AB12-CDEFG", "AB12"},
        {"AB-CDEFG-123", "AB--123"},
        {"ABCDE20K11", "20K11"},
        {"TK-KNR25-3225", "TK--3225"},
        {"AB-CD", "AB--"},
        {"ABCDE", ""},
        {"TKQ5", ""},
        {"", ""},
        {"AB-C-X", "AB-C"},
    };
    for (const auto& [rem1, shown] : cases)
        EXPECT_EQ(tuShortDesignation(QString::fromLatin1(rem1)), QString::fromLatin1(shown))
            << rem1;
}

// Feed steps 1 to 3 of 0.1, 0.2 and 0.3 mm on a nose radius of 0.8 mm.
TuSurfaceInput surfaceBase() {
    TuSurfaceInput in;
    in.rem1 = QStringLiteral("TI16-08M");
    in.cRadius = v(0.8);
    in.length = v(16);
    in.start = v(1);
    in.stop = v(3);
    in.relFeed = v(0);
    in.feeds = {v(0.1), v(0.2), v(0.3)};
    return in;
}

TEST(TuCalcTest, SurfaceRoughnessPerFeedStep) {
    struct Case {
        const char* name;
        void (*change)(TuSurfaceInput&);
        TuSurfaceRow second;  // feed step 2
        float r;
    };
    // Ra = f^2 x 50 / r: 0.2 mm on 0.8 mm gives 0.04 x 50 / 0.8 = 2.5.
    const Case cases[] = {
        {"nose radius", [](TuSurfaceInput&) {}, {0.2f, 2.5f}, 0.8f},
        {"relative feed +10 raises the roughness by 1.21",
         [](TuSurfaceInput& in) { in.relFeed = v(10); },
         {0.22f, 3.025f},
         0.8f},
        {"round insert takes its length",
         [](TuSurfaceInput& in) {
             in.rem1 = QStringLiteral("RT16-R08");
             in.length = v(4);
         },
         {0.2f, 0.5f},
         4.0f},
        {"lower-case r keeps the nose radius",
         [](TuSurfaceInput& in) { in.rem1 = QStringLiteral("rt16-08"); },
         {0.2f, 2.5f},
         0.8f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TuSurfaceInput in = surfaceBase();
        c.change(in);
        const TuSurfaceResult r = tuSurfaceRoughness(in);
        ASSERT_FALSE(r.error);
        ASSERT_EQ(r.rows.size(), 3u);
        EXPECT_FLOAT_EQ(r.rows[1].f, c.second.f);
        EXPECT_NEAR(r.rows[1].ra, c.second.ra, 1e-5);
        EXPECT_FLOAT_EQ(r.r, c.r);
        EXPECT_EQ(r.gridHeight, 960);
    }
}

TEST(TuCalcTest, SurfaceGridHeightHoldsTheHeaderAndEveryStep) {
    TuSurfaceInput in = surfaceBase();
    in.start = v(3);
    in.stop = v(8);
    in.feeds.assign(6, v(0.2));
    TuSurfaceResult r = tuSurfaceRoughness(in);
    EXPECT_EQ(r.rows.size(), 6u);
    EXPECT_EQ(r.gridHeight, 1680);
    // No step: the header row stays, never a negative height.
    in.start = v(-5);
    in.stop = v(-6);
    r = tuSurfaceRoughness(in);
    EXPECT_TRUE(r.rows.empty());
    EXPECT_EQ(r.gridHeight, 240);
}

TEST(TuCalcTest, SurfaceFailuresKeepTheFeedAndRadiusReached) {
    struct Case {
        const char* name;
        void (*change)(TuSurfaceInput&);
        size_t rows;
        float f, r;
    };
    const Case cases[] = {
        {"radius 0", [](TuSurfaceInput& in) { in.cRadius = v(0); }, 0, 0.1f, 0},
        {"empty radius", [](TuSurfaceInput& in) { in.cRadius = CalcValue::fail({}); }, 0, 0, 0},
        {"round insert without length",
         [](TuSurfaceInput& in) {
             in.rem1 = QStringLiteral("R1");
             in.length = CalcValue::fail({});
         },
         0, 0, 0.8f},
        {"fewer feed rows than steps", [](TuSurfaceInput& in) { in.feeds.pop_back(); }, 2, 0.2f,
         0.8f},
        {"relative feed no number",
         [](TuSurfaceInput& in) { in.relFeed = CalcValue::fail(QStringLiteral("Type mismatch")); },
         0, 0, 0.8f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TuSurfaceInput in = surfaceBase();
        c.change(in);
        const TuSurfaceResult r = tuSurfaceRoughness(in);
        ASSERT_TRUE(r.error);
        EXPECT_EQ(r.rows.size(), c.rows);
        EXPECT_FLOAT_EQ(r.f, c.f);
        EXPECT_FLOAT_EQ(r.r, c.r);
        for (const TuSurfaceRow& row : r.rows) EXPECT_TRUE(std::isfinite(row.ra));
    }
}

TEST(TuCalcTest, DepthAsPercentOfTheDiameter) {
    EXPECT_EQ(tuDepthPercent(v(2), v(80)), 5);
    EXPECT_EQ(tuDepthPercent(v(0.3), v(80)), 1);  // 0.75
    EXPECT_EQ(tuDepthPercent(v(0.1), v(80)), 0);  // 0.25
    EXPECT_EQ(tuDepthPercent(v(2), v(0)), std::nullopt);
    EXPECT_EQ(tuDepthPercent(CalcValue::fail({}), v(80)), std::nullopt);
    EXPECT_EQ(tuDepthPercent(v(2), CalcValue::fail({})), std::nullopt);
    EXPECT_EQ(tuDepthPercent(v(1e300), v(1e-300)), std::nullopt);
}

}  // namespace
}  // namespace marlevo::turning

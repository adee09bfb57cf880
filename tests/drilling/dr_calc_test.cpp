// The drilling calculation against a table of cases whose figures were worked out by hand from the
// formulas (a separate reference script in single precision, not this code), the rules that name
// the rows the page reads, and the paths that end a run.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "dr_calc.h"
#include "qtprinters.h"

using namespace marlevo;
using namespace marlevo::drilling;

namespace {

CalcValue V(double v) {
    return CalcValue::of(v);
}

// An insert drill of 20 mm, series 60, grade GV31 (entering angle 90), rake 6, in a group with
// kc11 1500 and z 0.22; feed 0.12 mm and 180 m/min found for it.
DrCalcInput baseInput() {
    DrCalcInput in;
    in.hasDrills = true;
    in.insertMode = true;
    in.breaker = QStringLiteral("Q1");
    in.insertGrade = QStringLiteral("GV61");
    in.relFeed = V(0);
    in.relSpeed = V(0);
    in.dmc = V(20);
    in.cLength = V(60.3);
    in.sort = QStringLiteral("GV31");
    in.rem1 = QStringLiteral("DX60-200");
    in.groupId = 511;
    in.rake = V(6);
    in.masknr = V(1);
    in.gradeFactor = V(1);
    in.matfakt = V(1);
    in.kc11 = V(1500);
    in.z = V(0.22);
    in.materialFactor = V(1);
    in.feed = V(0.12);
    in.vc = V(180);
    return in;
}

using Row = std::array<const char*, 7>;

Row shown(const DrRow& r) {
    static std::array<QByteArray, 7> keep;
    const float values[] = {r.vc, r.n, r.f, r.ff, r.vf, r.mc, r.p};
    const int decimals[] = {0, 0, 2, 0, 0, 0, 1};
    Row out{};
    for (int i = 0; i < 7; ++i) {
        keep[size_t(i)] = QByteArray::number(double(values[i]), 'f', decimals[i]);
        out[size_t(i)] = keep[size_t(i)].constData();
    }
    return out;
}

struct Case {
    const char* name;
    std::function<void(DrCalcInput&)> setup;
    int status;
    Row row;
};

class DrCalcCases : public ::testing::TestWithParam<Case> {};

TEST_P(DrCalcCases, GivesTheWorkedOutRow) {
    const Case& c = GetParam();
    DrCalcInput in = baseInput();
    c.setup(in);
    const DrCalcResult r = drCalculate(in);
    ASSERT_TRUE(r.ran);
    ASSERT_FALSE(r.error) << r.error->toStdString();
    EXPECT_EQ(r.statusText, c.status);
    ASSERT_TRUE(r.row);
    const Row got = shown(*r.row);
    for (size_t i = 0; i < 7; ++i) EXPECT_STREQ(got[i], c.row[i]) << "column " << i + 1;
}

const auto none = [](DrCalcInput&) {};
const auto solid = [](DrCalcInput& in) { in.insertMode = false; };
const auto angleGrade = [](const char* rem1, const char* sort, bool insert) {
    return [=](DrCalcInput& in) {
        in.rem1 = QString::fromLatin1(rem1);
        in.sort = QString::fromLatin1(sort);
        in.insertMode = insert;
        in.rake = V(12);  // replaced by the series' rake
    };
};

INSTANTIATE_TEST_SUITE_P(
    Table, DrCalcCases,
    ::testing::Values(
        // n = 180000 / (20 pi); hm = f; kc = 0.94 x 1500 / 0.12^0.22 = 2248.0
        Case{"InsertDrill", none, 0, {"180", "2865", "0.12", "1699", "344", "13", "4.0"}},
        // hm = f / 2, kc = 2618.3 (x 2^0.22), G 0.625
        Case{"SolidDrill", solid, 0, {"180", "2865", "0.12", "1964", "344", "16", "4.7"}},
        // Entering angle 70: series 35 takes rake 25, series 25 (any letter case) rake 30.
        Case{"AngleGradeSeries35Insert",
             angleGrade("DX35-200", "GV51", true),
             0,
             {"180", "2865", "0.12", "1292", "344", "11", "3.3"}},
        Case{"AngleGradeSeries25Insert",
             angleGrade("DX25-200", "gv51", true),
             0,
             {"180", "2865", "0.12", "1206", "344", "10", "3.1"}},
        Case{"AngleGradeSeries30Solid",
             angleGrade("DS30-200", "GV51", false),
             0,
             {"180", "2865", "0.12", "1493", "344", "13", "3.8"}},
        Case{"AngleGradeOtherSeriesSolid",
             angleGrade("DS52-200", "Gv51", false),
             0,
             {"180", "2865", "0.12", "1393", "344", "12", "3.6"}},
        // +10 % speed: vc, n, vf and P by 1.1.
        Case{"RelativeSpeed",
             [](DrCalcInput& in) { in.relSpeed = V(10); },
             131,
             {"198", "3151", "0.12", "1699", "378", "13", "4.5"}},
        Case{"RelativeFeed",
             [](DrCalcInput& in) { in.relFeed = V(10); },
             131,
             {"180", "2865", "0.13", "1831", "378", "15", "4.4"}},
        Case{"NoRake",
             [](DrCalcInput& in) { in.rake = V(0); },
             0,
             {"180", "2865", "0.12", "1808", "344", "14", "4.3"}},
        // No feed: every column 0 and text 152 alone, the percent note included.
        Case{"FeedZero",
             [](DrCalcInput& in) {
                 in.feed = V(0);
                 in.vc = V(25);
                 in.relSpeed = V(10);
             },
             152,
             {"0", "0", "0.00", "0", "0", "0", "0.0"}},
        Case{"FeedZeroSolid",
             [](DrCalcInput& in) {
                 in.insertMode = false;
                 in.feed = V(0);
             },
             152,
             {"0", "0", "0.00", "0", "0", "0", "0.0"}},
        // No speed: an insert drill keeps its feed and shows 153.
        Case{"SpeedZeroInsert",
             [](DrCalcInput& in) { in.vc = V(0); },
             153,
             {"0", "0", "0.12", "0", "0", "0", "0.0"}},
        // A solid drill still shows force and torque, and the status of step 2.
        Case{"SpeedZeroSolid",
             [](DrCalcInput& in) {
                 in.insertMode = false;
                 in.vc = V(0);
                 in.relFeed = V(10);
             },
             131,
             {"0", "0", "0.13", "2115", "0", "17", "0.0"}},
        Case{"FeedMinus100",
             [](DrCalcInput& in) { in.relFeed = V(-100); },
             152,
             {"0", "0", "0.00", "0", "0", "0", "0.0"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DrCalc, SolidDrillHalvesTheChipThickness) {
    DrCalcInput insert = baseInput();
    DrCalcInput solid = baseInput();
    solid.insertMode = false;
    const DrRow a = *drCalculate(insert).row;
    const DrRow b = *drCalculate(solid).row;
    // Torque carries kc alone; the feed force also the force factor.
    EXPECT_NEAR(b.mc / a.mc, std::pow(2.0, 0.22), 1e-5);
    EXPECT_NEAR(b.ff / a.ff, std::pow(2.0, 0.22) * 0.625 / 0.63, 1e-5);
    EXPECT_EQ(a.n, b.n);
}

TEST(DrCalc, LabelsShowDiameterAndDepth) {
    DrCalcInput in = baseInput();
    DrCalcResult r = drCalculate(in);
    ASSERT_TRUE(r.dia && r.maxDepth && *r.maxDepth);
    EXPECT_FLOAT_EQ(*r.dia, 20.0f);
    EXPECT_FLOAT_EQ(**r.maxDepth, 60.3f);
    in.cLengthEmpty = true;
    in.cLength = CalcValue::fail(QStringLiteral("Invalid use of Null"));
    r = drCalculate(in);
    ASSERT_TRUE(r.maxDepth);
    EXPECT_FALSE(*r.maxDepth);
    EXPECT_TRUE(r.row);
}

TEST(DrCalc, WithoutDrillsNothingRuns) {
    DrCalcInput in = baseInput();
    in.hasDrills = false;
    const DrCalcResult r = drCalculate(in);
    EXPECT_FALSE(r.ran);
    EXPECT_FALSE(r.row);
    EXPECT_FALSE(r.dia);
}

struct FailCase {
    const char* name;
    std::function<void(DrCalcInput&)> setup;
    const char* error;  // the start of the description
    bool labels;        // step 3 ran
    int status;
};

class DrCalcFailures : public ::testing::TestWithParam<FailCase> {};

TEST_P(DrCalcFailures, EndTheRunWithTheDescriptionAlone) {
    const FailCase& c = GetParam();
    DrCalcInput in = baseInput();
    c.setup(in);
    const DrCalcResult r = drCalculate(in);
    ASSERT_TRUE(r.ran);
    ASSERT_TRUE(r.error);
    EXPECT_TRUE(r.error->startsWith(QString::fromUtf8(c.error))) << r.error->toStdString();
    EXPECT_EQ(bool(r.dia), c.labels);
    EXPECT_EQ(r.statusText, c.status);
    EXPECT_FALSE(r.row) << "the previous row stays";
}

const CalcValue kMismatch = CalcValue::fail(QStringLiteral("Type mismatch"));
const CalcValue kNoRecord = CalcValue::fail(QStringLiteral("No current record"));
const CalcValue kNull = CalcValue::fail(QStringLiteral("Invalid use of Null"));

INSTANTIATE_TEST_SUITE_P(
    Table, DrCalcFailures,
    ::testing::Values(
        FailCase{"PercentNotANumber", [](DrCalcInput& in) { in.relSpeed = kMismatch; },
                 "Type mismatch", false, 0},
        FailCase{"SpeedBeyondSpinner", [](DrCalcInput& in) { in.relSpeed = V(150); },
                 "Invalid procedure call or argument (Relative speed 150 %)", false, 0},
        FailCase{"FeedBelowSpinner", [](DrCalcInput& in) { in.relFeed = V(-100.5); },
                 "Invalid procedure call or argument (Relative feed -100.5 %)", false, 0},
        FailCase{"HugePercent", [](DrCalcInput& in) { in.relFeed = V(1e300); }, "Overflow", false,
                 0},
        FailCase{"NoDrillRow", [](DrCalcInput& in) { in.dmc = kNoRecord; }, "No current record",
                 false, 0},
        FailCase{"EmptyMasknr",
                 [](DrCalcInput& in) {
                     in.masknr = kNull;
                     in.relSpeed = V(5);
                 },
                 "Invalid use of Null", true, 131},
        FailCase{"NoGradeRow", [](DrCalcInput& in) { in.gradeFactor = kNoRecord; },
                 "No current record", true, 0},
        FailCase{"NoMaterialGroup", [](DrCalcInput& in) { in.kc11 = kNoRecord; },
                 "No current record", true, 0},
        FailCase{"EmptyExponent", [](DrCalcInput& in) { in.z = kNull; }, "Invalid use of Null",
                 true, 0},
        FailCase{"MissingMaterialColumn",
                 [](DrCalcInput& in) {
                     in.materialFactor =
                         CalcValue::fail(QStringLiteral("Item not found in this collection."));
                 },
                 "Item not found", true, 0},
        FailCase{"NoFeedRow", [](DrCalcInput& in) { in.feed = kNoRecord; }, "No current record",
                 true, 0},
        FailCase{"EmptySpeed", [](DrCalcInput& in) { in.vc = kNull; }, "Invalid use of Null", true,
                 0},
        FailCase{"DiameterZero", [](DrCalcInput& in) { in.dmc = V(0); }, "Division by zero", true,
                 0},
        FailCase{"NegativeFeed", [](DrCalcInput& in) { in.feed = V(-0.1); },
                 "Invalid procedure call or argument", true, 0},
        FailCase{"SpeedOverflow", [](DrCalcInput& in) { in.vc = V(3e38); }, "Overflow", true, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DrCalc, DiameterZeroInTheZeroRowIsNoFailure) {
    DrCalcInput in = baseInput();
    in.dmc = V(0);
    in.feed = V(0);
    const DrCalcResult r = drCalculate(in);
    EXPECT_FALSE(r.error);
    EXPECT_EQ(r.statusText, 152);
}

TEST(DrCalcRules, SeriesCodeAndDrillType) {
    struct {
        const char* rem1;
        long group;
        const char* grade;
        const char* series;
        const char* type;
        const char* column;
    } const cases[] = {
        {"DX60-127", 511, "GV31", "60", "DW60", "mfi60Q1"},
        {"DS55-160", kDrSeries555GroupId, "GV31", "555", "DW555", "mfi555Q1"},
        {"DS55-120", 521, "ux", "52", "DW52", "mfi52Q1"},
        {"DS35-080", 521, "GV51", "35", "DW30", "mfb"},
        {"DS30-080", 521, "GV51", "30", "DW30", "mfb"},
        {"DS25-060", 521, "gv51", "25", "DW20", "mfb"},
        {"DS20-060", 521, "GV51", "20", "DW20", "mfb"},
        {"DS55-160", kDrSeries555GroupId, "GV51", "555", "DW10", "mfb"},
        {"DS40-050", 521, "gV51", "40", "DW10", "mfb"},
        {"D", 521, "GV31", "", "DW", "mfiQ1"},
    };
    for (const auto& c : cases) {
        const QString grade = QString::fromLatin1(c.grade);
        const QString series = drSeriesCode(QString::fromLatin1(c.rem1), c.group);
        EXPECT_EQ(series, QString::fromLatin1(c.series)) << c.rem1;
        EXPECT_EQ(drDrillType(drTechSeries(series, grade)), QString::fromLatin1(c.type)) << c.rem1;
        EXPECT_EQ(drMaterialColumn(series, QStringLiteral("Q1"), grade),
                  QString::fromLatin1(c.column))
            << c.rem1;
    }
}

TEST(DrCalcRules, GradeOfTheFactorRow) {
    EXPECT_EQ(drDrillGrade(std::nullopt), QStringLiteral("ux"));
    EXPECT_EQ(drDrillGrade(QStringLiteral("GV31")), QStringLiteral("GV31"));
    EXPECT_EQ(drFactorGrade(5, QStringLiteral("GV61"), QStringLiteral("GV31")),
              QStringLiteral("GV61"));
    EXPECT_EQ(drFactorGrade(4, QStringLiteral("GV61"), QStringLiteral("GV31")),
              QStringLiteral("GV31"));
    EXPECT_EQ(drFactorGrade(5, QString(), QStringLiteral("GV31")), QString());
}

}  // namespace

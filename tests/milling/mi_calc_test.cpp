// The milling calculation against a table of cases whose figures were worked out by hand from the
// formulas (a separate reference script, not this code), plus the paths that end a run.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>

#include "mi_calc.h"
#include "qtprinters.h"

using namespace marlevo;
using namespace marlevo::milling;

namespace {

CalcValue V(double v) {
    return CalcValue::of(v);
}

// An ordinary face mill: D 50, 4 teeth, entering angle 45, centred, ae 35, ap 3, insert length 6,
// group 2 (v0 250, kc11 1500), rake angle 10, tool factor 1, series 0.08 / 0.12 / 0.16, SelHM 2.
MiCalcInput baseInput() {
    MiCalcInput in;
    in.hasCutters = true;
    in.family = QStringLiteral("K212.08");
    in.gradeName = QStringLiteral("GX44");
    in.operationId = 1;
    in.relFeed = V(0);
    in.relSpeed = V(0);
    in.ae = V(35);
    in.ap = V(3);
    in.diameterText = V(50);
    in.teeth = V(4);
    in.following = V(1);
    in.kappa0 = V(45);
    in.position = V(0);
    in.r = 6;
    in.group = QStringLiteral("2");
    in.maxHm = V(3);
    in.selHm = V(2);
    in.yjust = V(0);
    in.partDmc = V(0);
    in.gradeFound = true;
    in.hmFactor = V(1.0);
    in.v0 = V(250);
    in.kc11 = V(1500);
    in.y0 = V(10);
    in.toolFact = V(1.0);
    in.hm = {V(0.08), V(0.12), V(0.16)};
    return in;
}

QString shown(const CalcNumber& n) {
    if (n.decimals < 0)
        return QString::number(double(float(n.value)), 'g', 7);
    return QString::number(n.value, 'f', n.decimals);
}

QString fixed(float v, int decimals) {
    return QString::number(double(v), 'f', decimals);
}

struct Msg {
    int number;
    const char* value;  // nullptr: no value
};

struct Case {
    const char* name;
    std::function<void(MiCalcInput&)> setup;
    const char *dw, *kappa, *we;
    bool roundInsert;
    std::vector<Msg> messages;
    std::vector<int> status;
    const char *txtap, *txtae;  // nullptr: not written
    int selected, height;
    std::vector<std::array<const char*, 6>> rows;
};

// clang-format off
const std::vector<Case> kCases = {
    {"OrdinaryCentred",
     [](MiCalcInput&) {},
     "50.0", "45.0", "88.9", false, {}, {}, nullptr, nullptr, 2, 1220,
     {{"0.13", "0.08", "349", "1114", "2222", "6"},
          {"0.19", "0.12", "309", "1480", "1969", "7"},
          {"0.25", "0.16", "281", "1796", "1791", "8"}}},
    {"OrdinaryEdge",
     [](MiCalcInput& in) { in.position = V(1); in.ae = V(10.0); },
     "50.0", "45.0", "53.1", false, {}, {}, nullptr, nullptr, 2, 1220,
     {{"0.26", "0.08", "397", "2651", "2527", "4"},
          {"0.39", "0.12", "352", "3523", "2239", "5"},
          {"0.52", "0.16", "320", "4274", "2037", "5"}}},
    {"EdgeHalfDiameter",
     [](MiCalcInput& in) { in.position = V(1); in.ae = V(25.0); },
     "50.0", "45.0", "90.0", false, {}, {}, nullptr, nullptr, 2, 1220,
     {{"0.18", "0.08", "348", "1574", "2215", "6"},
          {"0.27", "0.12", "308", "2093", "1963", "7"},
          {"0.36", "0.16", "280", "2539", "1786", "8"}}},
    {"EdgeBeyondDiameter",
     [](MiCalcInput& in) { in.position = V(1); in.ae = V(50.0); },
     "50.0", "45.0", "180.0", false, {}, {}, nullptr, nullptr, 2, 1220,
     {{"0.18", "0.08", "293", "1324", "1862", "10"},
          {"0.27", "0.12", "259", "1760", "1650", "12"},
          {"0.36", "0.16", "236", "2135", "1502", "13"}}},
    {"EdgeAboveHalf",
     [](MiCalcInput& in) { in.position = V(1); in.ae = V(40.0); },
     "50.0", "45.0", "126.9", false, {}, {}, nullptr, nullptr, 2, 1220,
     {{"0.16", "0.08", "319", "1273", "2033", "7"},
          {"0.23", "0.12", "283", "1692", "1801", "9"},
          {"0.31", "0.16", "257", "2053", "1639", "10"}}},
    {"CentredFullWidth",
     [](MiCalcInput& in) { in.ae = V(50.0); },
     "50.0", "45.0", "180.0", false, {}, {}, nullptr, nullptr, 2, 1220,
     {{"0.18", "0.08", "293", "1324", "1862", "10"},
          {"0.27", "0.12", "259", "1760", "1650", "12"},
          {"0.36", "0.16", "236", "2135", "1502", "13"}}},
    {"RoundInsert640_51",
     [](MiCalcInput& in) { in.family = QStringLiteral("K640.51"); in.diameterText = V(40.0); in.r = 6.0; in.ap = V(2.0); in.ae = V(30.0); in.teeth = V(5.0); in.kappa0 = V(0.0); },
     "48.9", "24.1", "75.6", true, {}, {}, nullptr, nullptr, 2, 1220,
     {{"0.21", "0.08", "360", "2468", "2340", "7"},
          {"0.32", "0.12", "319", "3280", "2073", "9"},
          {"0.42", "0.16", "290", "3979", "1887", "10"}}},
    {"RoundInsert640_43",
     [](MiCalcInput& in) { in.family = QStringLiteral("K640.43"); in.diameterText = V(63.0); in.r = 5.0; in.ap = V(0.8); in.ae = V(40.0); in.teeth = V(6.0); in.kappa0 = V(0.0); },
     "68.4", "16.4", "71.5", true, {}, {}, nullptr, nullptr, 2, 1220,
     {{"0.30", "0.08", "397", "3350", "1848", "5"},
          {"0.45", "0.12", "352", "4452", "1638", "6"},
          {"0.60", "0.16", "320", "5401", "1490", "7"}}},
    {"Ball628_37",
     [](MiCalcInput& in) { in.family = QStringLiteral("K628.37"); in.diameterText = V(20.0); in.r = 10.0; in.ap = V(0.4); in.ae = V(4.0); in.teeth = V(2.0); in.kappa0 = V(0.0); },
     "5.6", "8.1", "91.2", true, {}, {}, nullptr, nullptr, 2, 1220,
     {{"0.63", "0.08", "424", "30373", "24102", "2"},
          {"0.95", "0.12", "376", "40370", "21357", "3"},
          {"1.26", "0.16", "342", "48975", "19432", "3"}}},
    {"Ball628_37DeepCut",
     [](MiCalcInput& in) { in.family = QStringLiteral("K628.37"); in.diameterText = V(6.0); in.r = 4.0; in.ap = V(3.5); in.ae = V(5.0); in.teeth = V(2.0); in.kappa0 = V(0.0); },
     "6.0", "45.0", "112.9", true, {}, {}, nullptr, nullptr, 2, 1220,
     {{"0.13", "0.08", "335", "4757", "17786", "4"},
          {"0.20", "0.12", "297", "6323", "15760", "5"},
          {"0.27", "0.16", "270", "7671", "14340", "6"}}},
    {"Family617_43Following1",
     [](MiCalcInput& in) { in.family = QStringLiteral("K617.43"); in.diameterText = V(20.0); in.r = 5.0; in.ap = V(2.0); in.ae = V(20.0); in.teeth = V(3.0); in.following = V(1.0); in.kappa0 = V(0.0); },
     "15.0", "15.0", "180.0", true, {{1007, nullptr}}, {}, nullptr, "15.0", 2, 1220,
     {{"0.49", "0.08", "295", "9174", "6284", "13"},
          {"0.73", "0.12", "262", "12194", "5568", "16"},
          {"0.97", "0.16", "238", "14794", "5066", "19"}}},
    {"Family617_43Following2",
     [](MiCalcInput& in) { in.family = QStringLiteral("K617.43"); in.diameterText = V(20.0); in.r = 5.0; in.ap = V(2.0); in.ae = V(20.0); in.teeth = V(3.0); in.following = V(2.0); in.kappa0 = V(0.0); },
     "28.0", "26.6", "91.2", true, {}, {}, nullptr, nullptr, 2, 1220,
     {{"0.20", "0.08", "350", "2380", "3981", "5"},
          {"0.30", "0.12", "310", "3163", "3528", "6"},
          {"0.40", "0.16", "282", "3837", "3210", "6"}}},
    {"Operation2064442",
     [](MiCalcInput& in) { in.operationId = 2064442; in.diameterText = V(16.0); in.r = 8.0; in.ap = V(1.5); in.ae = V(6.0); in.teeth = V(2.0); },
     "9.3", "17.8", "80.1", true, {}, {}, nullptr, nullptr, 2, 1220,
     {{"0.28", "0.08", "365", "7077", "12467", "3"},
          {"0.43", "0.12", "324", "9406", "11047", "4"},
          {"0.57", "0.16", "295", "11411", "10051", "4"}}},
    {"Group7",
     [](MiCalcInput& in) { in.group = QStringLiteral("7"); },
     "50.0", "45.0", "88.9", false, {}, {}, nullptr, nullptr, 1, 740,
     {{"0.13", "0.08", "349", "1114", "2222", "6"}}},
    {"SpeedStepBelowHalf",
     [](MiCalcInput& in) { in.ap = V(0.45); },
     "50.0", "45.0", "88.9", false, {}, {}, nullptr, nullptr, 2, 1220,
     {{"0.13", "0.08", "418", "1335", "2664", "1"},
          {"0.19", "0.12", "371", "1775", "2361", "1"},
          {"0.25", "0.16", "337", "2153", "2148", "1"}}},
    {"SpeedStepHalf",
     [](MiCalcInput& in) { in.ap = V(0.5); },
     "50.0", "45.0", "88.9", false, {}, {}, nullptr, nullptr, 2, 1220,
     {{"0.13", "0.08", "384", "1225", "2444", "1"},
          {"0.19", "0.12", "340", "1629", "2166", "1"},
          {"0.25", "0.16", "310", "1976", "1971", "1"}}},
    {"SpeedStepOne",
     [](MiCalcInput& in) { in.ap = V(1.0); },
     "50.0", "45.0", "88.9", false, {}, {}, nullptr, nullptr, 2, 1220,
     {{"0.13", "0.08", "349", "1114", "2222", "2"},
          {"0.19", "0.12", "309", "1480", "1969", "2"},
          {"0.25", "0.16", "281", "1796", "1791", "3"}}},
    {"EngagementClamp",
     [](MiCalcInput& in) { in.diameterText = V(100.0); in.ae = V(5.0); },
     "100.0", "45.0", "14.9", false, {}, {}, nullptr, nullptr, 2, 1220,
     {{"0.29", "0.08", "545", "2043", "1736", "2"},
          {"0.44", "0.12", "483", "2715", "1538", "2"},
          {"0.59", "0.16", "440", "3294", "1400", "2"}}},
    {"WidthAtTolerance",
     [](MiCalcInput& in) { in.ae = V(50.04); },
     "50.0", "45.0", "180.0", false, {}, {}, nullptr, nullptr, 2, 1220,
     {{"0.18", "0.08", "293", "1323", "1862", "10"},
          {"0.27", "0.12", "259", "1758", "1650", "12"},
          {"0.36", "0.16", "236", "2133", "1502", "13"}}},
    {"WidthAboveTolerance",
     [](MiCalcInput& in) { in.ae = V(50.06); },
     "50.0", "45.0", "180.0", false, {{1007, nullptr}}, {}, nullptr, "50.0", 2, 1220,
     {{"0.18", "0.08", "293", "1324", "1862", "10"},
          {"0.27", "0.12", "259", "1760", "1650", "12"},
          {"0.36", "0.16", "236", "2135", "1502", "13"}}},
    {"RelativeSpeedAndFeed",
     [](MiCalcInput& in) { in.relSpeed = V(10.0); in.relFeed = V(-20.0); },
     "50.0", "45.0", "88.9", false, {}, {131}, nullptr, nullptr, 2, 1220,
     {{"0.10", "0.06", "384", "980", "2444", "5"},
          {"0.15", "0.10", "340", "1303", "2166", "6"},
          {"0.20", "0.13", "310", "1581", "1971", "7"}}},
    {"GradeFactorZero",
     [](MiCalcInput& in) { in.hmFactor = V(0.0); in.gradeMark = QStringLiteral("x"); },
     "50.0", "45.0", "88.9", false, {}, {110}, nullptr, nullptr, 2, 1220,
     {{"0.13", "0.08", "0", "0", "0", "0"},
          {"0.19", "0.12", "0", "0", "0", "0"},
          {"0.25", "0.16", "0", "0", "0", "0"}}},
    {"DepthAboveMaximum",
     [](MiCalcInput& in) { in.ap = V(8.0); in.r = 6.0; },
     "50.0", "45.0", "88.9", false, {{1004, "6.0"}}, {}, "6.0", nullptr, 2, 1220,
     {{"0.13", "0.08", "349", "1114", "2222", "11"},
          {"0.19", "0.12", "309", "1480", "1969", "14"},
          {"0.25", "0.16", "281", "1796", "1791", "16"}}},
    {"DepthBelowMinimum",
     [](MiCalcInput& in) { in.ap = V(0.09); },
     "50.0", "45.0", "88.9", false, {{1003, nullptr}}, {}, "0.1", nullptr, 2, 1220,
     {{"0.13", "0.08", "418", "1335", "2664", "0"},
          {"0.19", "0.12", "371", "1775", "2361", "0"},
          {"0.25", "0.16", "337", "2153", "2148", "0"}}},
    {"DepthAtMinimum",
     [](MiCalcInput& in) { in.ap = V(0.1); },
     "50.0", "45.0", "88.9", false, {}, {}, nullptr, nullptr, 2, 1220,
     {{"0.13", "0.08", "418", "1335", "2664", "0"},
          {"0.19", "0.12", "371", "1775", "2361", "0"},
          {"0.25", "0.16", "337", "2153", "2148", "0"}}},
    {"SelHmZero",
     [](MiCalcInput& in) { in.selHm = V(0.0); },
     "50.0", "45.0", "88.9", false, {{1006, nullptr}}, {}, nullptr, nullptr, 1, 1220,
     {{"0.13", "0.08", "349", "1114", "2222", "6"},
          {"0.19", "0.12", "309", "1480", "1969", "7"},
          {"0.25", "0.16", "281", "1796", "1791", "8"}}},
    {"CentredWidthMinimum",
     [](MiCalcInput& in) { in.ae = V(0.5); },
     "50.0", "45.0", "14.9", false, {{1005, "1"}}, {}, nullptr, "1", 2, 1220,
     {{"0.74", "0.08", "545", "10214", "3472", "2"},
          {"1.10", "0.12", "483", "13576", "3077", "2"},
          {"1.47", "0.16", "440", "16470", "2800", "2"}}},
    {"EdgeWidthMinimum",
     [](MiCalcInput& in) { in.position = V(1); in.ae = V(0.1); in.diameterText = V(54.0); in.teeth = V(5.0); },
     "54.0", "45.0", "14.9", false, {{1005, "0.24"}}, {}, nullptr, "0.24", 2, 1220,
     {{"3.31", "0.08", "540", "52672", "3183", "2"},
          {"4.96", "0.12", "479", "70009", "2821", "2"},
          {"6.62", "0.16", "435", "84932", "2567", "3"}}},
    {"DialogSeries",
     [](MiCalcInput& in) { in.hmFromDialog = true; in.hmStart = V(0.1); in.hmStep = V(0.05); },
     "50.0", "45.0", "88.9", false, {}, {130}, nullptr, nullptr, 2, 1220,
     {{"0.16", "0.10", "327", "1305", "2083", "6"},
          {"0.23", "0.15", "288", "1721", "1831", "8"},
          {"0.31", "0.20", "260", "2076", "1657", "9"}}},
    {"DialogSeriesWithRelativeFeed",
     [](MiCalcInput& in) { in.hmFromDialog = true; in.hmStart = V(0.06); in.hmStep = V(0.04); in.relFeed = V(-20.0); },
     "50.0", "45.0", "88.9", false, {}, {130, 131}, nullptr, nullptr, 2, 1220,
     {{"0.09", "0.06", "355", "850", "2262", "4"},
          {"0.16", "0.10", "305", "1218", "1943", "6"},
          {"0.22", "0.14", "273", "1524", "1737", "7"}}},
    {"DialogSeriesWithoutFeed",
     [](MiCalcInput& in) { in.hmFromDialog = true; in.hmStart = V(0.1); in.hmStep = V(0.05); in.relFeed = V(-100.0); },
     "50.0", "45.0", "88.9", false, {}, {130, 131}, nullptr, nullptr, 2, 1220,
     {{"0.00", "0.00", "327", "0", "2083", "0"},
          {"0.00", "0.00", "288", "0", "1831", "0"},
          {"0.00", "0.00", "260", "0", "1657", "0"}}},
    {"RakeCorrection",
     [](MiCalcInput& in) { in.yjust = V(-4.0); in.y0 = V(12.0); in.toolFact = V(1.15); in.teeth = V(7.0); in.kappa0 = V(90.0); },
     "50.0", "90.0", "88.9", false, {}, {}, nullptr, nullptr, 2, 1220,
     {{"0.09", "0.08", "384", "1516", "2444", "8"},
          {"0.13", "0.12", "340", "2015", "2166", "10"},
          {"0.18", "0.16", "310", "2445", "1971", "11"}}},
};
// clang-format on

class MiCalcTable : public ::testing::TestWithParam<Case> {};

TEST_P(MiCalcTable, MatchesWorkedFigures) {
    const Case& c = GetParam();
    MiCalcInput in = baseInput();
    c.setup(in);
    const MiCalcResult r = miCalculate(in);

    ASSERT_TRUE(r.ran);
    ASSERT_FALSE(r.error) << r.error->description.toStdString();
    EXPECT_EQ(r.stopText, 0);
    EXPECT_EQ(fixed(*r.workingDia, 1), c.dw);
    EXPECT_EQ(fixed(*r.kappaDeg, 1), c.kappa);
    EXPECT_EQ(fixed(*r.weDeg, 1), c.we);
    EXPECT_EQ(*r.roundInsert, c.roundInsert);
    EXPECT_EQ(r.statusTexts, c.status);
    EXPECT_EQ(r.unsuitableGrade, in.gradeMark == QLatin1String("x"));

    ASSERT_EQ(r.messages.size(), c.messages.size());
    for (size_t i = 0; i < c.messages.size(); ++i) {
        EXPECT_EQ(r.messages[i].number, c.messages[i].number);
        if (c.messages[i].value) {
            ASSERT_TRUE(r.messages[i].value);
            EXPECT_EQ(shown(*r.messages[i].value), c.messages[i].value);
        } else {
            EXPECT_FALSE(r.messages[i].value);
        }
    }
    EXPECT_EQ(r.txtap ? shown(*r.txtap) : QString(), c.txtap ? QString(c.txtap) : QString());
    EXPECT_EQ(r.txtae ? shown(*r.txtae) : QString(), c.txtae ? QString(c.txtae) : QString());

    EXPECT_TRUE(r.gridCleared);
    ASSERT_EQ(r.rows.size(), c.rows.size());
    for (size_t i = 0; i < c.rows.size(); ++i) {
        const MiRow& row = r.rows[i];
        const std::array<QString, 6> got = {fixed(row.fz, 2), fixed(row.hm, 2), fixed(row.vc, 0),
                                            fixed(row.vf, 0), fixed(row.n, 0),  fixed(row.p, 0)};
        for (size_t k = 0; k < 6; ++k)
            EXPECT_EQ(got[k], c.rows[i][k]) << "row " << i + 1 << " column " << k;
    }
    EXPECT_EQ(r.selectedRow, c.selected);
    EXPECT_EQ(r.gridHeight, c.height);
}

INSTANTIATE_TEST_SUITE_P(Cases, MiCalcTable, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A second run on what the first one wrote back (the corrected depth, the entering angle caption)
// gives the same figures: the depth of cut is raised to 0.1 before the working diameter uses it.
TEST(MiCalc, SecondRunOnWrittenBackValuesRepeatsTheFirst) {
    for (const char* family : {"K640.51", "K628.37", "K212.08"}) {
        for (double ap : {0.0, 0.05, 9.0}) {
            MiCalcInput in = baseInput();
            in.family = QString::fromLatin1(family);
            SCOPED_TRACE(std::string(family) + " ap " + std::to_string(ap));
            in.ap = V(ap);
            in.ae = V(2);
            const MiCalcResult first = miCalculate(in);
            ASSERT_FALSE(first.error) << first.error->description.toStdString();
            ASSERT_TRUE(first.txtap);
            in.ap = V(shownValue(*first.txtap));
            in.kappa0 = V(QString::number(double(*first.kappaDeg), 'f', 1).toDouble());
            const MiCalcResult second = miCalculate(in);
            ASSERT_FALSE(second.error);
            EXPECT_FALSE(second.txtap);
            EXPECT_FALSE(first.txtae);
            EXPECT_EQ(*second.workingDia, *first.workingDia);
            ASSERT_EQ(second.rows.size(), first.rows.size());
            for (size_t i = 0; i < first.rows.size(); ++i) {
                EXPECT_EQ(fixed(second.rows[i].fz, 2), fixed(first.rows[i].fz, 2));
                EXPECT_EQ(fixed(second.rows[i].vc, 0), fixed(first.rows[i].vc, 0));
                EXPECT_EQ(fixed(second.rows[i].p, 0), fixed(first.rows[i].p, 0));
            }
        }
    }
}

TEST(MiCalc, ApOfZeroOnRoundInsertIsRaisedBeforeTheWorkingDiameter) {
    MiCalcInput in = baseInput();
    in.family = QStringLiteral("K640.51");
    in.ap = V(0);
    const MiCalcResult r = miCalculate(in);
    ASSERT_FALSE(r.error) << r.error->description.toStdString();
    ASSERT_EQ(r.messages.size(), 1u);
    EXPECT_EQ(r.messages[0].number, 1003);
    // D + 2 sqrt(r^2 - (r - 0.1)^2) = 50 + 2 sqrt(1.19) = 52.18
    EXPECT_EQ(fixed(*r.workingDia, 1), "52.2");
}

// Messages in the calculation's order: 1006 and 1004 before the working diameter and the
// entering angle are shown, 1007 and then 1003 after them.
TEST(MiCalc, MessagesComeBeforeOrAfterTheCaptionsAsTheStepsRun) {
    MiCalcInput in = baseInput();
    in.selHm = V(0);
    in.ap = V(0.05);
    in.ae = V(80);
    const MiCalcResult r = miCalculate(in);
    ASSERT_FALSE(r.error) << r.error->description.toStdString();
    std::vector<std::pair<int, bool>> got;
    for (const MiMessage& m : r.messages) got.emplace_back(m.number, m.afterCaptions);
    EXPECT_EQ(got, (std::vector<std::pair<int, bool>>{{1006, false}, {1007, true}, {1003, true}}));
}

// The ends of the spinners' range still calculate: -100 % feed gives no feed, +100 % speed twice
// the speed.
TEST(MiCalc, RelativeValuesAtTheEndsOfTheSpinnersCalculate) {
    MiCalcInput in = baseInput();
    const MiCalcResult plain = miCalculate(in);
    ASSERT_FALSE(plain.error);
    ASSERT_FALSE(plain.rows.empty());
    in.relFeed = V(-100);
    in.relSpeed = V(100);
    const MiCalcResult r = miCalculate(in);
    ASSERT_FALSE(r.error) << r.error->description.toStdString();
    ASSERT_EQ(r.rows.size(), plain.rows.size());
    EXPECT_FLOAT_EQ(r.rows[0].fz, 0);
    EXPECT_NEAR(r.rows[0].vc, 2 * plain.rows[0].vc, 1e-3 * plain.rows[0].vc);
}

TEST(MiCalc, EmptyCutterListRunsNothing) {
    MiCalcInput in = baseInput();
    in.hasCutters = false;
    const MiCalcResult r = miCalculate(in);
    EXPECT_FALSE(r.ran);
    EXPECT_TRUE(r.messages.empty());
    EXPECT_FALSE(r.gridCleared);
}

TEST(MiCalc, GradeWithoutFactorRowStopsAfterTheDisplay) {
    MiCalcInput in = baseInput();
    in.gradeFound = false;
    in.ae = V(60);
    const MiCalcResult r = miCalculate(in);
    EXPECT_EQ(r.stopText, 111);
    EXPECT_FALSE(r.error);
    ASSERT_EQ(r.messages.size(), 1u);
    EXPECT_EQ(r.messages[0].number, 1007);
    EXPECT_TRUE(r.workingDia);
    EXPECT_FALSE(r.weDeg);
    EXPECT_FALSE(r.gridCleared);
    EXPECT_TRUE(r.rows.empty());
}

struct ErrorCase {
    const char* name;
    std::function<void(MiCalcInput&)> setup;
    const char* description;  // the start of the description
    float hm, d, we, v0, ae, ap;
    int sel, max;
    size_t rows;
    bool gridCleared;
};

const float kWeBase = 88.854f;

// clang-format off
const std::vector<ErrorCase> kErrors = {
    {"RelFeedNotANumber", [](MiCalcInput& in) { in.relFeed = CalcValue::fail("Type mismatch"); },
     "Type mismatch", 0, 0, 0, 0, 0, 0, 0, 0, 0, false},
    {"RelFeedBelowTheSpinners", [](MiCalcInput& in) { in.relFeed = V(-200); },
     "Invalid procedure call or argument (relative feed -200 %)", 0, 0, 0, 0, 0, 0, 0, 0, 0, false},
    {"RelSpeedFarAboveTheSpinners", [](MiCalcInput& in) { in.relSpeed = V(1e30); },
     "Invalid procedure call or argument (relative speed", 0, 0, 0, 0, 0, 0, 0, 0, 0, false},
    {"RelSpeedJustAboveTheSpinners", [](MiCalcInput& in) { in.relSpeed = V(100.5); },
     "Invalid procedure call or argument (relative speed 100.5 %)", 0, 0, 0, 0, 0, 0, 0, 0, 0, false},
    {"NegativeTeeth", [](MiCalcInput& in) { in.teeth = V(-3); },
     "Invalid procedure call or argument (teeth -3)", 0, 50, 0, 0, 35, 0, 2, 3, 0, false},
    {"NoTeeth", [](MiCalcInput& in) { in.teeth = V(0.4); },
     "Invalid procedure call or argument (teeth 0)", 0, 50, 0, 0, 35, 0, 2, 3, 0, false},
    {"NoGradeRow", [](MiCalcInput& in) { in.gradeRowError = "Invalid row"; },
     "Invalid row", 0, 0, 0, 0, 0, 0, 0, 0, 0, false},
    {"EmptyMaxHm", [](MiCalcInput& in) { in.maxHm = CalcValue::fail("Invalid use of Null"); },
     "Invalid use of Null", 0, 0, 0, 0, 0, 0, 0, 0, 0, false},
    {"WidthNotANumber", [](MiCalcInput& in) { in.ae = CalcValue::fail("Type mismatch"); },
     "Type mismatch", 0, 0, 0, 0, 0, 0, 2, 3, 0, false},
    {"TeethOverflow", [](MiCalcInput& in) { in.teeth = V(40000); },
     "Overflow", 0, 50, 0, 0, 35, 0, 2, 3, 0, false},
    {"EntryAngleNotANumber", [](MiCalcInput& in) { in.kappa0 = CalcValue::fail("Type mismatch"); },
     "Type mismatch", 0, 50, 0, 0, 35, 3, 2, 3, 0, false},
    {"EmptyGradeFactor", [](MiCalcInput& in) { in.hmFactor = CalcValue::fail("Invalid use of Null"); },
     "Invalid use of Null", 0, 50, 0, 0, 35, 3, 2, 3, 0, false},
    {"MissingKc11", [](MiCalcInput& in) { in.kc11 = CalcValue::fail("No current record"); },
     "No current record", 0, 50, 0, 250, 35, 3, 2, 3, 0, false},
    {"EntryAngleZero", [](MiCalcInput& in) { in.kappa0 = V(0); },
     "Division by zero", 0.08f, 50, kWeBase, 250, 35, 3, 2, 3, 0, true},
    {"ChipThicknessZero", [](MiCalcInput& in) { in.hm[1] = V(0); },
     "Invalid procedure call", 0, 50, kWeBase, 250, 35, 3, 2, 3, 1, true},
    {"ChipThicknessNegativeFromDialog",
     [](MiCalcInput& in) { in.hmFromDialog = true; in.hmStart = V(0.1); in.hmStep = V(-0.15); },
     "Invalid procedure call", -0.05f, 50, kWeBase, 250, 35, 3, 2, 3, 1, true},
    {"SeriesShorterThanMaxHm", [](MiCalcInput& in) { in.maxHm = V(4); },
     "Item not found", 0.16f, 50, kWeBase, 250, 35, 3, 2, 4, 3, true},
    {"EmptySeriesValue", [](MiCalcInput& in) { in.hm[2] = CalcValue::fail("Invalid use of Null"); },
     "Invalid use of Null", 0.12f, 50, kWeBase, 250, 35, 3, 2, 3, 2, true},
    {"SelHmBeyondTheRows", [](MiCalcInput& in) { in.maxHm = V(2); in.selHm = V(3); },
     "Default chip thickness row 3", 0.12f, 50, kWeBase, 250, 35, 3, 3, 2, 2, true},
    {"NoRowsAtAll", [](MiCalcInput& in) { in.maxHm = V(0); },
     "Default chip thickness row 2", 0, 50, kWeBase, 250, 35, 3, 2, 0, 0, true},
    {"SpeedOverflow", [](MiCalcInput& in) { in.v0 = V(3e38); },
     "Overflow", 0.08f, 50, kWeBase, 3e38f, 35, 3, 2, 3, 0, true},
    {"RoundInsertWithoutInsertLength", [](MiCalcInput& in) { in.family = "K640.51"; in.r = 0; },
     "Invalid procedure call", 0, 50, 0, 0, 35, 0.1f, 2, 3, 0, false},
    {"EdgeMinimumFromMissingSeriesRow",
     [](MiCalcInput& in) { in.position = V(1); in.selHm = V(5); in.maxHm = V(5); },
     "Item not found", 0, 50, 0, 250, 35, 3, 5, 5, 0, false},
};
// clang-format on

class MiCalcErrors : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(MiCalcErrors, EndTheRunWithTheValuesOfThatMoment) {
    const ErrorCase& c = GetParam();
    MiCalcInput in = baseInput();
    c.setup(in);
    const MiCalcResult r = miCalculate(in);
    ASSERT_TRUE(r.error);
    const MiCalcError& e = *r.error;
    EXPECT_TRUE(e.description.startsWith(QLatin1String(c.description)))
        << e.description.toStdString();
    EXPECT_FLOAT_EQ(e.hm, c.hm);
    EXPECT_FLOAT_EQ(e.d, c.d);
    EXPECT_NEAR(e.we, c.we, 1e-3);
    EXPECT_FLOAT_EQ(e.v0, c.v0);
    EXPECT_FLOAT_EQ(e.ae, c.ae);
    EXPECT_FLOAT_EQ(e.ap, c.ap);
    EXPECT_EQ(e.sel, c.sel);
    EXPECT_EQ(e.max, c.max);
    EXPECT_EQ(r.rows.size(), c.rows);
    EXPECT_EQ(r.gridCleared, c.gridCleared);
    EXPECT_FALSE(r.selectedRow);
    EXPECT_FALSE(r.gridHeight);
}

INSTANTIATE_TEST_SUITE_P(Cases, MiCalcErrors, ::testing::ValuesIn(kErrors),
                         [](const auto& info) { return std::string(info.param.name); });

bool finite(const MiRow& row) {
    for (float v : {row.fz, row.hm, row.vc, row.vf, row.n, row.p})
        if (!std::isfinite(v))
            return false;
    return true;
}

// Whatever the inputs, nothing that is not a finite number reaches the grid or the captions: a
// value that cannot be computed ends the run with the error box instead.
TEST(MiCalc, NoNonFiniteValueEverLeavesTheCalculation) {
    std::mt19937 gen(20240611);
    const std::vector<double> picks = {0, -1, 0.05, 0.1, 0.5, 1, 3, 12, 50, 200, 1e20, 1e38, -1e38};
    auto pick = [&] { return picks[gen() % picks.size()]; };
    const char* families[] = {"K212.08", "K640.51", "K640.43", "K628.37", "K617.43"};
    int errors = 0;
    for (int i = 0; i < 20000; ++i) {
        MiCalcInput in = baseInput();
        in.family = QString::fromLatin1(families[gen() % 5]);
        in.operationId = gen() % 4 == 0 ? kMiBallOperationId : 1;
        in.position = V(double(gen() % 3));
        in.ae = V(pick());
        in.ap = V(pick());
        in.diameterText = V(pick());
        in.kappa0 = V(pick());
        in.r = pick() > 1e19 ? 6 : pick();
        in.following = V(pick());
        in.relFeed = V(gen() % 2 ? pick() : 0);
        in.relSpeed = V(gen() % 2 ? pick() : 0);
        in.hmFactor = V(pick());
        in.v0 = V(pick());
        in.y0 = V(gen() % 2 ? pick() : 10);
        in.hm = {V(pick()), V(pick()), V(pick())};
        if (gen() % 4 == 0) {
            in.hmFromDialog = true;
            in.hmStart = V(pick());
            in.hmStep = V(pick());
        }
        const MiCalcResult r = miCalculate(in);
        for (const MiRow& row : r.rows) ASSERT_TRUE(finite(row)) << "run " << i;
        for (const auto& v : {r.workingDia, r.kappaDeg, r.weDeg}) {
            if (v) {
                ASSERT_TRUE(std::isfinite(*v)) << "run " << i;
            }
        }
        for (const auto& v : {r.txtap, r.txtae}) {
            if (v) {
                ASSERT_TRUE(std::isfinite(v->value)) << "run " << i;
            }
        }
        if (r.error) {
            ++errors;
            for (float v : {r.error->hm, r.error->d, r.error->we, r.error->ae, r.error->ap})
                ASSERT_TRUE(std::isfinite(v)) << "run " << i;
        }
    }
    EXPECT_GT(errors, 0);
}

}  // namespace

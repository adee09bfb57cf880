// The calculations of the milling dialogs, from their formulas worked by hand: circular
// interpolation, surface roughness in its four cases with their bounds, and the check of a
// chip-thickness series.
#include <gtest/gtest.h>

#include <QLocale>

#include "mi_dialogcalc.h"
#include "numbers.h"

using namespace marlevo;
using namespace marlevo::milling;

namespace {

CalcValue V(double v) {
    return CalcValue::of(v);
}

// ----- Circular interpolation -----

struct CircCase {
    const char* name;
    double dc;
    const char* din;
    const char* dout;
    bool internal;
    const char* ae;  // one decimal, or "" when a message is expected
    int message;
};

class MiCircInterpolTable : public ::testing::TestWithParam<CircCase> {};

TEST_P(MiCircInterpolTable, GivesTheWidthOrTheCheckThatFails) {
    const CircCase& c = GetParam();
    const MiCircResult r = miCircInterpol(
        {QString::fromLatin1(c.din), QString::fromLatin1(c.dout), V(c.dc), c.internal});
    EXPECT_EQ(r.messageText, c.message);
    EXPECT_TRUE(r.error.isEmpty()) << r.error.toStdString();
    if (c.message == 0) {
        ASSERT_TRUE(r.ae.has_value());
        EXPECT_EQ(formatFixed(*r.ae, 1, QLocale::c()), QString::fromLatin1(c.ae));
    } else {
        EXPECT_FALSE(r.ae.has_value());
    }
}

// A head's diameter (its hidden box) counts as Dc: heads wider than the bore get 408 too.
INSTANTIATE_TEST_SUITE_P(
    Cases, MiCircInterpolTable,
    ::testing::Values(CircCase{"Internal16", 16, "20", "30", true, "8.9", 0},
                      CircCase{"External16", 16, "20", "30", false, "3.5", 0},
                      CircCase{"Internal25", 25, "30", "40", true, "11.7", 0},
                      CircCase{"External25", 25, "30", "40", false, "3.2", 0},
                      CircCase{"RingEqualsCutter", 10, "30", "50", true, "10.0", 0},
                      CircCase{"ExternalFraction", 12.5, "20", "32", false, "4.8", 0},
                      CircCase{"CutterAsWideAsBore", 20, "20", "40", true, "", 408},
                      CircCase{"Head32InBore30", 32, "30", "40", true, "", 408},
                      CircCase{"NothingEnteredYet", 20, "0.0", "0.0", true, "", 408},
                      CircCase{"LettersReadAsZero", 20, "abc", "40", true, "", 408},
                      CircCase{"OuterNotGreater", 16, "30", "30", true, "", 409},
                      CircCase{"RingWiderThanCutter", 10, "30", "52", true, "", 410},
                      CircCase{"CommaStopsTheNumber", 20, "30", "40,5", true, "8.8", 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MiCircInterpol, FailsWithoutACutterDiameterOrOnNumbersBeyondRange) {
    const MiCircResult noDc =
        miCircInterpol({QStringLiteral("30"), QStringLiteral("40"),
                        CalcValue::fail(QStringLiteral("Type mismatch")), true});
    EXPECT_EQ(noDc.messageText, 0);
    EXPECT_EQ(noDc.error, QStringLiteral("Type mismatch"));
    EXPECT_FALSE(noDc.ae);

    const MiCircResult huge =
        miCircInterpol({QStringLiteral("30"), QStringLiteral("1e400"), V(20), true});
    EXPECT_FALSE(huge.ae);
    EXPECT_FALSE(huge.error.isEmpty());
}

// ----- Surface roughness -----

MiSurfaceInput ordinary(std::initializer_list<double> fz) {
    MiSurfaceInput in;
    for (double f : fz) in.rows.push_back({V(f), V(f / 2)});
    in.z = V(4);
    in.dc = V(50);
    in.d = V(50);
    in.dl = V(50);
    in.dw = V(50);
    in.din = V(0);
    in.dout = V(0);
    return in;
}

MiSurfaceInput circular(std::initializer_list<double> fz, bool internal) {
    MiSurfaceInput in = ordinary(fz);
    in.dl = V(20);
    in.dc = V(20);
    in.din = V(30);
    in.dout = V(40);
    in.internal = internal;
    return in;
}

MiSurfaceInput roundInsert(std::initializer_list<double> fz, bool sameText) {
    MiSurfaceInput in = ordinary(fz);
    in.z = V(5);
    in.d = sameText ? V(20) : V(12);
    in.dl = sameText ? V(20) : V(40);
    in.dw = V(12);
    in.roundInsert = true;
    in.insertTextIsListed = sameText;
    return in;
}

QStringList shown(const MiSurfaceResult& r, double MiSurfaceRow::*field) {
    QStringList out;
    for (const MiSurfaceRow& row : r.rows) out << formatFixed(row.*field, 2, QLocale::c());
    return out;
}

struct SurfaceCase {
    const char* name;
    MiSurfaceInput in;
    QStringList r;
};

TEST(MiSurface, EachCaseWithItsBounds) {
    MiSurfaceInput bound = circular({2.0}, true);
    bound.din = V(39.9);
    const SurfaceCase cases[] = {
        // D: fn^2 * 1000 / 16 / Dc, the first row raised to 0.3.
        {"D", ordinary({0.10, 0.20, 0.26}), {"0.30", "0.80", "1.35"}},
        // C: internal and external circular interpolation, no lower bound.
        {"CInternal", circular({0.20, 0.26}, true), {"4.00", "6.76"}},
        {"CExternal", circular({0.20, 0.26}, false), {"1.20", "2.03"}},
        // C: the ring width bounds R: (40 - 39.9) / 2 * 250.
        {"CBound", bound, {"12.50"}},
        // A: insert diameter 12 against a listed 40, lower bound 0.3.
        {"A", roundInsert({0.12, 0.04, 0.02}, false), {"7.50", "0.83", "0.30"}},
        // B: the same texts: Dw^2 / 4 / d whatever the feed.
        {"B", roundInsert({0.12, 0.04}, true), {"1.80", "1.80"}},
    };
    for (const SurfaceCase& c : cases) {
        const MiSurfaceResult r = miSurface(c.in);
        EXPECT_TRUE(r.error.isEmpty()) << c.name << ": " << r.error.toStdString();
        EXPECT_EQ(shown(r, &MiSurfaceRow::r), c.r) << c.name;
    }
    EXPECT_EQ(shown(miSurface(ordinary({0.10, 0.20, 0.26})), &MiSurfaceRow::fn),
              QStringList({"0.40", "0.80", "1.04"}));
}

TEST(MiSurface, ADivisorOfZeroStopsWithTheRowsSoFar) {
    const auto zero = [](auto change) {
        MiSurfaceInput in = circular({0.2, 0.3}, true);
        change(in);
        return miSurface(in);
    };
    const MiSurfaceResult cases[] = {
        zero([](MiSurfaceInput& in) {
            in.din = V(0);
            in.dout = V(0);
            in.dc = V(0);
        }),                                               // D: Dc
        zero([](MiSurfaceInput& in) { in.dl = V(0); }),   // C: Dl
        zero([](MiSurfaceInput& in) { in.dl = V(40); }),  // Dout - Dl
        zero([](MiSurfaceInput& in) { in.din = V(0); }),  // C internal, Din 0 is fine
        zero([](MiSurfaceInput& in) {
            in.din = V(0);
            in.internal = false;
        }),  // 1 / Din
        zero([](MiSurfaceInput& in) {
            in.din = V(-20);
            in.internal = false;
        }),  // Din + Dl
        zero([](MiSurfaceInput& in) {
            in.dout = V(0);
            in.dl = V(20);
            in.din = V(10);
        }),  // 1 / Dout
        zero([](MiSurfaceInput& in) {
            in.roundInsert = true;
            in.d = V(0);
        }),  // A: d
        zero([](MiSurfaceInput& in) {
            in.roundInsert = true;
            in.insertTextIsListed = true;
            in.d = V(0);
        }),
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        if (i == 3) {
            EXPECT_TRUE(cases[i].error.isEmpty()) << i;
            EXPECT_EQ(cases[i].rows.size(), 2u) << i;
            continue;
        }
        EXPECT_EQ(cases[i].error, QStringLiteral("Division by zero")) << i;
        EXPECT_TRUE(cases[i].rows.empty()) << i;
    }

    // A row that cannot be read stops there; the rows before it stay.
    MiSurfaceInput in = ordinary({0.10, 0.20});
    in.rows.push_back({CalcValue::fail(QStringLiteral("Type mismatch")), V(0.1)});
    const MiSurfaceResult r = miSurface(in);
    EXPECT_EQ(r.rows.size(), 2u);
    EXPECT_EQ(r.error, QStringLiteral("Type mismatch"));
}

TEST(MiSurface, ValuesAFormulaDoesNotUseMayBeMissing) {
    // A round insert needs neither the circular diameters nor Dc; a head's designation in the
    // diameter list only fails where Dl is read.
    MiSurfaceInput in = roundInsert({0.12}, false);
    in.din = in.dout = in.dc = in.dl = CalcValue::fail(QStringLiteral("Type mismatch"));
    EXPECT_TRUE(miSurface(in).error.isEmpty());

    MiSurfaceInput head = circular({0.2}, true);
    head.dl = CalcValue::fail(QStringLiteral("Type mismatch"));
    EXPECT_EQ(miSurface(head).error, QStringLiteral("Type mismatch"));
}

// ----- Chip-thickness series -----

TEST(MiSeriesUsable, EveryComputedRowMustStayAboveZero) {
    struct Case {
        double start, step;
        int rows;
        bool usable;
    };
    const Case cases[] = {
        {0.10, -0.04, 3, true},   // 0.02 last
        {0.10, -0.05, 3, false},  // 0.00 last
        {0.10, -0.04, 4, false},  // -0.02 in row 4
        {0.10, -0.06, 2, true},   // two rows: 0.04 last
        {0.10, -1.00, 1, true},   // one row: the step never counts
        {0.10, -1.00, 0, true},   // no rows counts as one
        {0.00, 0.01, 3, false},   // the start itself
        {-0.01, 0.10, 3, false}, {0.08, 0.04, 5, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(miSeriesUsable(c.start, c.step, c.rows), c.usable)
            << c.start << " " << c.step << " " << c.rows;
    }
    EXPECT_FALSE(miSeriesUsable(std::numeric_limits<double>::infinity(), 0, 1));
    EXPECT_FALSE(miSeriesUsable(0.1, std::numeric_limits<double>::quiet_NaN(), 3));
}

}  // namespace

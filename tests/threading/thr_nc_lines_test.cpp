// The NC program text against blocks worked out by hand from the formulas: spindle speed, the
// four blocks of each pass for every side and feed direction, the retracts, the header and the
// paths that end the text early.
#include <gtest/gtest.h>

#include <QLocale>

#include "qtprinters.h"
#include "thr_listing.h"

using namespace marlevo;
using namespace marlevo::threading;

namespace {

QString fakeText(qint32 id) {
    return QStringLiteral("T%1").arg(id);
}

std::vector<ThrPassRow> passes(std::initializer_list<double> xs, std::initializer_list<double> zs = {}) {
    std::vector<ThrPassRow> out;
    auto z = zs.begin();
    for (double x : xs) {
        ThrPassRow p;
        p.x = x;
        if (z != zs.end())
            p.z = *z++;
        out.push_back(p);
    }
    return out;
}

// External thread, feed towards the chuck, right-hand tool, radial infeed, D 20, length 25,
// pitch 1.5, vc 100, two passes.
ThrListingInput externalInput() {
    ThrListingInput in;
    in.warning = QStringLiteral("ISO metric");
    in.dimension = QStringLiteral("16");
    in.insert = QStringLiteral("TI16-15E");
    in.profileDepth = CalcValue::of(0.92);
    in.side = QStringLiteral("E");
    in.feedDir = QStringLiteral("T");
    in.hand = QStringLiteral("R");
    in.grade = QStringLiteral("GV61");
    in.matGroup = 2;
    in.ff = 0;
    in.lowPos = true;
    in.pitch = 1.5f;
    in.diameter = 20;
    in.length = -25;
    in.vc = 100;
    in.cuttingSpeed = 100;
    in.passes = passes({0.5, 0.92});
    return in;
}

// Internal thread, feed away from the chuck, left-hand tool, flank infeed, D 30, length 20.
ThrListingInput internalInput() {
    ThrListingInput in = externalInput();
    in.side = QStringLiteral("N");
    in.feedDir = QStringLiteral("A");
    in.hand = QStringLiteral("L");
    in.ff = 1;
    in.diameter = 30;
    in.length = -20;
    in.profileDepth = CalcValue::of(0.92);
    in.passes = passes({0.21, 0.3}, {0, 0.15});
    return in;
}

QStringList blocks(const ThrLines& out) {
    QStringList b;
    for (const QString& l : out.lines)
        if (l.startsWith(QLatin1String("Nnn")))
            b << l;
    return b;
}

TEST(ThrNcProgram, ExternalTowardsTheChuckRadial) {
    const ThrLines out = ncProgramLines(externalInput(), fakeText);
    EXPECT_TRUE(out.error.isEmpty()) << out.error.toStdString();
    EXPECT_EQ(blocks(out), (QStringList{
                               "NnnG97 S1591 M03",
                               "Nnn G00 X 23", "Nnn G00 Z3", "Nnn G00 X19", "Nnn G33 Z-28 K1.5",
                               "Nnn G00 X 23", "Nnn G00 Z3", "Nnn G00 X18.16", "Nnn G33 Z-28 K1.5",
                               "Nnn G00 X25", "Nnn G00 X70 Z13", "Nnn M30",
                           }));
}

TEST(ThrNcProgram, InternalAwayFromTheChuckFlank) {
    const ThrLines out = ncProgramLines(internalInput(), fakeText);
    EXPECT_TRUE(out.error.isEmpty());
    const QStringList b = blocks(out);
    ASSERT_EQ(b.size(), 1 + 8 + 3 + 1);
    EXPECT_EQ(b.front(), QStringLiteral("NnnG97 S1061 M04"));
    EXPECT_EQ(b.mid(1, 4), (QStringList{"Nnn G00 X 26.66", "Nnn G00 Z-23", "Nnn G01 X28.58",
                                        "Nnn G33 Z3 K1.5"}));
    EXPECT_EQ(b.mid(5), (QStringList{"Nnn G00 X 26.66", "Nnn G00 Z-22.85", "Nnn G01 X28.76",
                                     "Nnn G33 Z3.15 K1.5", "Nnn G00 X26.66", "Nnn G00 Z13",
                                     "Nnn G00 X80", "Nnn M30"}));
}

// The two mixed directions: an external thread fed away from the chuck and an internal one fed
// towards it, where the approach in Z and the end of the pass change sides.
TEST(ThrNcProgram, MixedSidesAndDirections) {
    ThrListingInput ext = externalInput();
    ext.feedDir = QStringLiteral("A");
    ext.passes = passes({0.5}, {0.2});
    EXPECT_EQ(blocks(ncProgramLines(ext, fakeText)).mid(1, 4),
              (QStringList{"Nnn G00 X 23", "Nnn G00 Z-27.8", "Nnn G01 X19", "Nnn G33 Z3.2 K1.5"}));

    ThrListingInput inner = internalInput();
    inner.feedDir = QStringLiteral("T");
    inner.hand = QStringLiteral("R");
    inner.passes = passes({0.3}, {0.15});
    EXPECT_EQ(blocks(ncProgramLines(inner, fakeText)),
              (QStringList{"NnnG97 S1061 M03", "Nnn G00 X 26.66", "Nnn G00 Z2.85",
                           "Nnn G00 X28.76", "Nnn G33 Z-23.15 K1.5", "Nnn G00 X26.66",
                           "Nnn G00 Z13", "Nnn G00 X80", "Nnn M30"}));
}

TEST(ThrNcProgram, HeaderLinesAndTheirOptionalLines) {
    ThrListingInput in = externalInput();
    in.length = -12.5;
    const ThrLines out = ncProgramLines(in, fakeText);
    const QStringList header = out.lines.mid(0, 20);
    EXPECT_EQ(header, (QStringList{"T11045", "ISO metric", "", "T2002 16", "T5 TI16-15E",
                                   "T6 GV61", "T10 2", "", "T11044", "T11033", "", "T11019 1.5",
                                   "T11020 20", "T11021 12.5", "", "T103 100 m/min", "", "",
                                   "T11046", ""}));
    EXPECT_EQ(out.lines.size(), 24 + 4 * 2);

    // No infeed line for another infeed value, no position line before the dialog chose one;
    // the high position wins over the low one.
    in.ff = 3;
    in.lowPos = false;
    EXPECT_EQ(ncProgramLines(in, fakeText).lines.size(), 22 + 4 * 2);
    in.ff = 1;
    in.highPos = in.lowPos = true;
    const QStringList both = ncProgramLines(in, fakeText).lines;
    EXPECT_EQ(both[8], QStringLiteral("T11022"));
    EXPECT_EQ(both[9], QStringLiteral("T11032"));
}

TEST(ThrNcProgram, SpindleSpeedIsCutDownAndTheDiameterShownAsItsSize) {
    struct Case {
        double vc, d, n;
    };
    for (const Case c : {Case{100, 20, 1591}, Case{127.5, 20, 2029}, Case{100, 30, 1061},
                         Case{100, 6, 5305}, Case{100, -20, -1592}}) {
        const CalcValue n = spindleSpeed(c.vc, c.d);
        ASSERT_TRUE(n.ok()) << c.d;
        EXPECT_EQ(*n.value, c.n) << c.vc << " " << c.d;
    }
    ThrListingInput in = externalInput();
    in.diameter = -20;
    EXPECT_EQ(ncProgramLines(in, fakeText).lines[12], QStringLiteral("T11020 20"));
}

TEST(ThrNcProgram, ZeroDiameterEndsTheTextAfterTheHeader) {
    ThrListingInput in = externalInput();
    in.diameter = 0;
    const ThrLines out = ncProgramLines(in, fakeText);
    EXPECT_EQ(out.error, QStringLiteral("Division by zero"));
    EXPECT_EQ(out.lines.size(), 20);
    for (const QString& l : out.lines)
        EXPECT_FALSE(l.contains(QLatin1String("inf"))) << l.toStdString();
}

TEST(ThrNcProgram, ProfileDepthThatIsNoNumberEndsAnInternalProgramOnly) {
    ThrListingInput in = internalInput();
    in.profileDepth = CalcValue::fail(QStringLiteral("Type mismatch"));
    const ThrLines out = ncProgramLines(in, fakeText);
    EXPECT_EQ(out.error, QStringLiteral("Type mismatch"));
    EXPECT_EQ(out.lines.size(), 21);  // header and spindle block
    EXPECT_EQ(out.lines.last(), QStringLiteral("NnnG97 S1061 M04"));

    ThrListingInput ext = externalInput();
    ext.profileDepth = CalcValue::fail(QStringLiteral("Type mismatch"));
    EXPECT_TRUE(ncProgramLines(ext, fakeText).error.isEmpty());
}

TEST(ThrNcProgram, RadialInfeedKeepsEveryApproachAndEndInZ) {
    ThrListingInput in = externalInput();
    in.passes = passes({0.21, 0.43, 0.58, 0.71, 0.83, 0.93});
    in.vc = in.cuttingSpeed = 127.5;
    const ThrLines out = ncProgramLines(in, fakeText);
    const QStringList b = blocks(out);
    EXPECT_EQ(out.lines.size(), 48);
    EXPECT_EQ(b.front(), QStringLiteral("NnnG97 S2029 M03"));
    QStringList infeeds;
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(b[2 + 4 * i], QStringLiteral("Nnn G00 Z3"));
        EXPECT_EQ(b[4 + 4 * i], QStringLiteral("Nnn G33 Z-28 K1.5"));
        infeeds << b[3 + 4 * i].mid(9);
    }
    EXPECT_EQ(infeeds, (QStringList{"19.58", "19.14", "18.84", "18.58", "18.34", "18.14"}));
}

// The box text read as the user's locale shows it keeps the depth at its decimal value: the
// single 0.92 widened to a double would put 26.6599999… into the blocks.
TEST(ThrNcProgram, ProfileDepthAsTheBoxShowsIt) {
    ThrListingInput in = internalInput();
    in.profileDepth = boxNumber(QStringLiteral("0.92"));
    EXPECT_EQ(blocks(ncProgramLines(in, fakeText))[1], QStringLiteral("Nnn G00 X 26.66"));
    in.profileDepth = CalcValue::of(double(0.92f));
    EXPECT_NE(blocks(ncProgramLines(in, fakeText))[1], QStringLiteral("Nnn G00 X 26.66"));
}

// A control reads no exponent form: the arithmetic noise of a bore side that comes out at zero
// is 0, and a coordinate below 1E-04 is written out in digits.
TEST(ThrNcProgram, BlocksNeverCarryAnExponent) {
    ThrListingInput bore = internalInput();
    bore.diameter = 3.34;  // 3.34 - 2 × 0.92 - 1.5 is -2.2E-16 in binary
    bore.passes = passes({0.3}, {0});
    ThrListingInput fine = externalInput();
    fine.diameter = 0.00002;
    fine.passes = passes({0});
    const struct {
        const char* what;
        ThrListingInput in;
        QStringList passBlocks;  // the four blocks of the pass
        QString lastRetract;
    } cases[] = {
        {"bore side at zero",
         bore,
         {"Nnn G00 X 0", "Nnn G00 Z-23", "Nnn G01 X2.1", "Nnn G33 Z3 K1.5"},
         "Nnn G00 X53.34"},
        {"coordinates below 1E-04",
         fine,
         {"Nnn G00 X 3.00002", "Nnn G00 Z3", "Nnn G00 X0.00002", "Nnn G33 Z-28 K1.5"},
         "Nnn G00 X50.00002 Z13"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ThrLines out = ncProgramLines(c.in, fakeText);
        EXPECT_TRUE(out.error.isEmpty()) << out.error.toStdString();
        const QStringList b = blocks(out);
        ASSERT_EQ(b.size(), 1 + 4 + (c.in.side == QLatin1String("N") ? 3 : 2) + 1);
        EXPECT_EQ(b.mid(1, 4), c.passBlocks);
        EXPECT_EQ(b[b.size() - 2], c.lastRetract);
        for (const QString& block : b) EXPECT_FALSE(block.contains(u'E')) << block.toStdString();
    }
}

class ThrNcCommaLocale : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = QLocale();
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    }
    void TearDown() override { QLocale::setDefault(saved_); }

private:
    QLocale saved_;
};

// The header keeps the user's decimal comma; every number of a block has the decimal point that
// the controls read, the profile depth typed with a comma included.
TEST_F(ThrNcCommaLocale, TheHeaderHasCommasAndTheBlocksDecimalPoints) {
    ThrListingInput in = internalInput();
    in.length = -2512.5;
    in.vc = in.cuttingSpeed = 1270.5;
    in.profileDepth = boxNumber(QStringLiteral("0,92"));
    const ThrLines out = ncProgramLines(in, fakeText);
    EXPECT_TRUE(out.error.isEmpty()) << out.error.toStdString();
    EXPECT_EQ(out.lines[11], QStringLiteral("T11019 1,5"));
    EXPECT_EQ(out.lines[13], QStringLiteral("T11021 2512,5"));
    EXPECT_EQ(out.lines[15], QStringLiteral("T103 1270,5 m/min"));
    const QStringList b = blocks(out);
    EXPECT_EQ(b[0], QStringLiteral("NnnG97 S13480 M04"));
    EXPECT_EQ(b.mid(5, 4), (QStringList{"Nnn G00 X 26.66", "Nnn G00 Z-2515.35",
                                        "Nnn G01 X28.76", "Nnn G33 Z3.15 K1.5"}));
    EXPECT_EQ(b.mid(b.size() - 4), (QStringList{"Nnn G00 X26.66", "Nnn G00 Z13", "Nnn G00 X80",
                                                "Nnn M30"}));
    for (const QString& block : b) EXPECT_FALSE(block.contains(u',')) << block.toStdString();
}

}  // namespace

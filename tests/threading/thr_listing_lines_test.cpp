// The data listing of the window and the data report: their header orders, the padded table of
// passes with values rounded to three decimals (ties to the even digit), the tool position that
// only the report carries, and a cell that does not fit its column.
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

// The example plan: P 1.5, htot 0.92, r 0.2, radial infeed; area, edge length and force of the
// first and last pass as the plan gives them, the passes between with plausible figures.
ThrListingInput examplePlan() {
    ThrListingInput in;
    in.warning = QStringLiteral("ISO metric");
    in.dimension = QStringLiteral("16");
    in.insert = QStringLiteral("TI16-15E");
    in.grade = QStringLiteral("GV61");
    in.matGroup = 2;
    in.ff = 0;
    in.pitch = 1.5f;
    in.diameter = 20;
    in.cuttingSpeed = 127.5;
    in.passes = {
        {0.2117, 0.21, 0, 0.07, 0.673, 210.5814},
        {0.21, 0.42, 0, 0.0805, 1.1, 260.1},
        {0.16, 0.58, 0, 0.09, 1.4, 300.2},
        {0.13, 0.71, 0, 0.1, 1.7, 350.3},
        {0.11, 0.82, 0, 0.115, 2.0, 400.4},
        {0.1, 0.92, 0, 0.125, 2.3128, 441.4374},
    };
    return in;
}

TEST(ThrDataListing, LinesOfTheWindow) {
    const ThrLines out = dataListingLines(examplePlan(), fakeText);
    EXPECT_TRUE(out.error.isEmpty());
    ASSERT_EQ(out.lines.size(), 21 + 6);
    EXPECT_EQ(out.lines.mid(0, 21),
              (QStringList{"ISO metric", "", "", "T8", "", "T2002 16", "T5 TI16-15E", "T6 GV61",
                           "T10 2", "", "T11044", "", "T11019 1.5", "T11020 20", "", "", "T9", "",
                           "T103 127.5 m/min", "", "No.    h      X      Z      "}));
    EXPECT_EQ(out.lines[20].size(), 28);
    EXPECT_EQ(out.lines[21], QStringLiteral("1      0.212  0.21   0      "));
    EXPECT_EQ(out.lines[26], QStringLiteral("6      0.1    0.92   0      "));
}

TEST(ThrDataListing, LinesOfTheReport) {
    ThrListingInput in = examplePlan();
    const ThrLines out = dataReportLines(in, fakeText);
    EXPECT_TRUE(out.error.isEmpty());
    // No tool position before the NC length dialog has chosen one.
    ASSERT_EQ(out.lines.size(), 21 + 6);
    EXPECT_EQ(out.lines.mid(0, 21),
              (QStringList{"ISO metric", "", "", "T8", "", "T2002 16", "T5 TI16-15E", "",
                           "T11044", "", "T11019 1.5", "T11020 20", "T10 2", "T6 GV61", "", "",
                           "T9", "", "T103 127.5 m/min", "",
                           "No.    X      Z      Area   CEL    h      FC        "}));
    EXPECT_EQ(out.lines[20].size(), 52);
    EXPECT_EQ(out.lines[21], QStringLiteral("1      0.21   0      0.07   0.673  0.212  210.581   "));
    EXPECT_EQ(out.lines[26], QStringLiteral("6      0.92   0      0.125  2.313  0.1    441.437   "));

    in.lowPos = true;
    EXPECT_EQ(dataReportLines(in, fakeText).lines[9], QStringLiteral("T11033"));
    in.highPos = true;
    const ThrLines high = dataReportLines(in, fakeText);
    EXPECT_EQ(high.lines.size(), 22 + 6);
    EXPECT_EQ(high.lines[9], QStringLiteral("T11032"));
    // The window's listing never has the position.
    EXPECT_FALSE(dataListingLines(in, fakeText).lines.contains(QStringLiteral("T11032")));
}

TEST(ThrDataListing, CellsRoundToThreeDecimalsHalfToEven) {
    struct Case {
        double v;
        const char* text;
    };
    for (const Case c : {Case{0.12, "0.12"}, Case{1.23456, "1.235"}, Case{2, "2"},
                         Case{0.0625, "0.062"}, Case{0.1875, "0.188"}, Case{0, "0"},
                         Case{-0.5, "-0.5"}, Case{2029.0004, "2029"}})
        EXPECT_EQ(tableNumber(c.v), QString::fromLatin1(c.text)) << c.v;

    ThrListingInput in = examplePlan();
    in.passes.assign(10, ThrPassRow{});
    in.passes[9] = {0.05, 1.23456, 0, 0, 0, 0};
    EXPECT_EQ(dataListingLines(in, fakeText).lines.last(),
              QStringLiteral("10     0.05   1.235  0      "));
}

TEST(ThrDataListing, InfeedLineFollowsTheInfeedKind) {
    ThrListingInput in = examplePlan();
    in.ff = 1;
    EXPECT_EQ(dataListingLines(in, fakeText).lines[10], QStringLiteral("T11022"));
    EXPECT_EQ(dataReportLines(in, fakeText).lines[8], QStringLiteral("T11022"));
    in.ff = 2;
    EXPECT_EQ(dataListingLines(in, fakeText).lines.size(), 20 + 6);
    EXPECT_EQ(dataReportLines(in, fakeText).lines.size(), 20 + 6);
}

TEST(ThrDataListing, CellTooWideEndsTheTextWithTheLinesSoFar) {
    EXPECT_EQ(PadCount(u"0.212", 7), 2);
    EXPECT_EQ(PadCount(u"12345678", 7), -1);
    EXPECT_THROW(PadCount(QString(40000, u'x'), 7), std::overflow_error);

    ThrListingInput in = examplePlan();
    in.passes[2].fc = 12345678.25;  // fits the listing (no force column), not the report
    EXPECT_TRUE(dataListingLines(in, fakeText).error.isEmpty());
    const ThrLines out = dataReportLines(in, fakeText);
    EXPECT_EQ(out.error, QStringLiteral("Invalid procedure call or argument"));
    EXPECT_EQ(out.lines.size(), 21 + 2);
    in.passes[0].x = 1234567.5;
    EXPECT_EQ(dataListingLines(in, fakeText).lines.size(), 21);
}

TEST(ThrDataListing, CommaLocale) {
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const ThrLines out = dataReportLines(examplePlan(), fakeText);
    QLocale::setDefault(saved);
    EXPECT_EQ(out.lines[10], QStringLiteral("T11019 1,5"));
    EXPECT_EQ(out.lines[18], QStringLiteral("T103 127,5 m/min"));
    EXPECT_EQ(out.lines[21], QStringLiteral("1      0,21   0      0,07   0,673  0,212  210,581   "));
}

}  // namespace

// Reading and writing numbers, whole-number conversions and roundings.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "database.h"
#include "numbers.h"
#include "qtprinters.h"

namespace marlevo {
namespace {

const QLocale kEn(QLocale::English, QLocale::UnitedStates);
const QLocale kDe(QLocale::German, QLocale::Germany);

TEST(Numbers, ParseWholeTextInTheLocale) {
    struct Case {
        const char* text;
        const QLocale& locale;
        std::optional<double> expected;
    } cases[] = {
        {"12.5", kEn, 12.5},  {" 12.5 ", kEn, 12.5}, {"12,5", kDe, 12.5},  {"-3", kEn, -3.0},
        {"1e3", kEn, 1000.0}, {"+7", kEn, 7.0},      {"abc", kEn, {}},     {"", kEn, {}},
        {"  ", kEn, {}},      {"12.5x", kEn, {}},    {"12.5 mm", kEn, {}}, {"nan", kEn, {}},
        {"inf", kEn, {}},     {"1e400", kEn, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parseNumber(QString::fromLatin1(c.text), c.locale), c.expected);
    }
}

TEST(Numbers, LeadingNumberWithPoint) {
    struct Case {
        const char* text;
        double expected;
    } cases[] = {
        {"12.5 mm", 12.5}, {"abc", 0},     {"", 0},     {" -3.5x", -3.5}, {"1 2 3", 123},
        {".5", 0.5},       {"1e3x", 1000}, {"1e", 1},   {"1e-2", 0.01},   {"12,5", 12},
        {"+7", 7},         {"-", 0},       {"- 4", -4}, {"x12", 0},       {"0.0001", 0.0001},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_DOUBLE_EQ(leadingNumber(QString::fromLatin1(c.text)), c.expected);
    }
    EXPECT_TRUE(std::isinf(leadingNumber(u"1e400")));
    // The process locale must not matter: the point is always the separator.
    EXPECT_DOUBLE_EQ(leadingNumber(u"2.75"), 2.75);
}

TEST(Numbers, WholeNumbersRoundTiesToEvenAndOverflowIsAnError) {
    struct Case {
        double value;
        std::optional<qint16> int16;
        std::optional<qint32> int32;
    } cases[] = {
        {2.5, 2, 2},
        {3.5, 4, 4},
        {-2.5, -2, -2},
        {-3.5, -4, -4},
        {0.5, 0, 0},
        {1.5, 2, 2},
        {2.4999, 2, 2},
        {32767.4, 32767, 32767},
        {32767.5, {}, 32768},
        {-32768.5, -32768, -32768},
        {-32769, {}, -32769},
        {2147483647.5, {}, {}},
        {-2147483648.5, {}, -2147483647 - 1},
        {std::numeric_limits<double>::quiet_NaN(), {}, {}},
        {std::numeric_limits<double>::infinity(), {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(roundToInt16(c.value), c.int16);
        EXPECT_EQ(roundToInt32(c.value), c.int32);
    }
}

TEST(Numbers, RoundToDecimalsTiesToEven) {
    struct Case {
        double value;
        int decimals;
        double expected;
    } cases[] = {
        {2.5, 0, 2},    {3.5, 0, 4},       {0.125, 2, 0.12},    {0.375, 2, 0.38},
        {1.25, 1, 1.2}, {-1.25, 1, -1.2},  {12.3456, 2, 12.35}, {12.34, 1, 12.3},
        {80, 1, 80},    {1e300, 2, 1e300},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " to " << c.decimals);
        EXPECT_DOUBLE_EQ(roundToDecimals(c.value, c.decimals), c.expected);
    }
    EXPECT_FALSE(std::signbit(roundToDecimals(-0.04, 1)));  // never "-0"
}

TEST(Numbers, GeneralForm) {
    struct Case {
        double value;
        const char* expected;
    } doubles[] = {
        {0, "0"},
        {12.5, "12.5"},
        {100, "100"},
        {-0.5, "-0.5"},
        {1.0 / 3, "0.333333333333333"},
        {2.0 / 3, "0.666666666666667"},
        {123456789012345.0, "123456789012345"},
        {1e15, "1E+15"},
        {1e20, "1E+20"},
        {1.5e-7, "1.5E-07"},
        {0.0001, "0.0001"},
        {0.1 + 0.2, "0.3"},
        {-1234.5, "-1234.5"},
    };
    for (const auto& c : doubles) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(formatGeneral(c.value, kEn), QString::fromLatin1(c.expected));
    }
    struct SingleCase {
        float value;
        const char* expected;
    } singles[] = {
        {0.1f, "0.1"},   {80.f, "80"}, {1.f / 3, "0.3333333"}, {12345678.f, "1.234568E+07"},
        {2.55f, "2.55"},
    };
    for (const auto& c : singles) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(formatGeneral(c.value, kEn), QString::fromLatin1(c.expected));
    }
    EXPECT_EQ(formatGeneral(12.5, kDe), QStringLiteral("12,5"));
    EXPECT_EQ(formatGeneral(1234567.0, kDe), QStringLiteral("1234567"));  // no group separator
}

TEST(Numbers, FixedForm) {
    EXPECT_EQ(formatFixed(80, 1, kEn), QStringLiteral("80.0"));
    EXPECT_EQ(formatFixed(1234567.891, 2, kEn), QStringLiteral("1234567.89"));
    EXPECT_EQ(formatFixed(2.5, 2, kDe), QStringLiteral("2,50"));
    EXPECT_EQ(formatFixed(-0.04, 1, kEn), QStringLiteral("0.0"));
    EXPECT_EQ(formatFixed(-1.26, 1, kEn), QStringLiteral("-1.3"));
    EXPECT_EQ(formatFixed(7.6, 0, kEn), QStringLiteral("8"));
}

db::ErrorKind failureOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const db::DbError& e) {
        return e.kind();
    }
    ADD_FAILURE() << "no failure";
    return db::ErrorKind::Engine;
}

TEST(Numbers, FieldConversions) {
    using db::ErrorKind;
    EXPECT_EQ(toInt32(QStringLiteral("2.5"), kEn), 2);
    EXPECT_EQ(toInt32(QStringLiteral(" 12 "), kEn), 12);
    EXPECT_EQ(toInt16(QVariant(3.5)), 4);
    EXPECT_EQ(toInt16(QVariant(true)), -1);
    EXPECT_EQ(toInt32(QVariant(qint64(70000))), 70000);
    EXPECT_FLOAT_EQ(toSingle(QStringLiteral("2,5"), kDe), 2.5f);
    EXPECT_DOUBLE_EQ(toDouble(QVariant(1.25)), 1.25);
    EXPECT_EQ(toText(QVariant(50.0), kEn), QStringLiteral("50"));
    EXPECT_EQ(toText(QVariant(0.1f), kEn), QStringLiteral("0.1"));
    EXPECT_EQ(toText(QVariant(qint64(42))), QStringLiteral("42"));
    EXPECT_EQ(toText(QStringLiteral("x")), QStringLiteral("x"));

    EXPECT_EQ(failureOf([] { toInt16(QVariant()); }), ErrorKind::InvalidUseOfNull);
    EXPECT_EQ(failureOf([] { toText(QVariant()); }), ErrorKind::InvalidUseOfNull);
    EXPECT_EQ(failureOf([] { toInt32(QStringLiteral("abc")); }), ErrorKind::TypeMismatch);
    EXPECT_EQ(failureOf([] { toInt32(QString()); }), ErrorKind::TypeMismatch);
    EXPECT_EQ(failureOf([] { toInt16(QStringLiteral("40000")); }), ErrorKind::Overflow);
    EXPECT_EQ(failureOf([] { toInt32(QVariant(3e9)); }), ErrorKind::Overflow);
    EXPECT_EQ(failureOf([] { toSingle(QVariant(1e40)); }), ErrorKind::Overflow);
    EXPECT_EQ(failureOf([] { toInt32(QVariant(QByteArray("12"))); }), ErrorKind::TypeMismatch);
}

}  // namespace
}  // namespace marlevo

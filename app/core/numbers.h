// Numbers read from and written to texts, and the whole-number conversions of the program.
//
// Reading: parseNumber reads a whole text with the locale's decimal separator (surrounding
// blanks allowed); leadingNumber reads the number at the start of a text with "." as the
// decimal separator and gives 0 when the text does not start with one; leadingTypedNumber does
// the same for a typed text, with the locale's separator too.
// Conversions to whole numbers and roundToDecimals send ties to the even neighbour; a value
// outside the target's range is an overflow, never a wrap.
// Writing: formatGeneral gives 15 significant digits for a double and 7 for a single, no
// trailing zeros, no group separators, an exponent ("1.5E+20") only where the digits do not
// reach; formatFixed gives a stated number of decimals ("0.0" is formatFixed(v, 1)).
//
// The QVariant conversions (toInt16, toInt32, toSingle, toDouble, toText) convert a field or a
// text the way the program's conversions do and throw db::DbError on failure: an empty field is
// InvalidUseOfNull, a text that is not a number TypeMismatch, a value out of range Overflow.
#pragma once

#include <QLocale>
#include <QString>
#include <QVariant>
#include <optional>

namespace marlevo {

// The whole text as a number in the locale's form; nullopt when it is not one.
std::optional<double> parseNumber(QStringView text, const QLocale& locale = QLocale());

// The leading number of the text ("." decimal separator, optional sign and exponent; blanks are
// skipped); 0 when there is none. A number beyond the double range gives an infinite value.
double leadingNumber(QStringView text);
// The leading number of a text a person typed into a box: as leadingNumber, with the locale's
// decimal separator or the point ("110,5" and "110.5" are both 110.5 under a comma locale).
double leadingTypedNumber(QStringView text, const QLocale& locale = QLocale());

// Rounds to the nearest whole number, a tie to the even one.
double roundHalfEven(double v);

// Rounds to a number of decimals (0 to 15), a tie to the even neighbour of the scaled value.
double roundToDecimals(double v, int decimals);

// Whole-number conversions: nullopt for a value out of range or not finite.
std::optional<qint16> roundToInt16(double v);
std::optional<qint32> roundToInt32(double v);

// General form; uses the locale's decimal separator.
QString formatGeneral(double v, const QLocale& locale = QLocale());
QString formatGeneral(float v, const QLocale& locale = QLocale());

// Fixed-point form with the given number of decimals, no group separators.
QString formatFixed(double v, int decimals, const QLocale& locale = QLocale());

// Conversions of a field or text (see above); throw db::DbError.
qint16 toInt16(const QVariant& v, const QLocale& locale = QLocale());
qint32 toInt32(const QVariant& v, const QLocale& locale = QLocale());
float toSingle(const QVariant& v, const QLocale& locale = QLocale());
double toDouble(const QVariant& v, const QLocale& locale = QLocale());
// Text of a field: numbers in the general form (a single-precision value with 7 digits),
// Booleans as "True" / "False"; an empty field throws InvalidUseOfNull.
QString toText(const QVariant& v, const QLocale& locale = QLocale());

}  // namespace marlevo

// Values that travel from a page into its calculation, and the readers that make them.
//
// A number read from a box or a database field carries its value, or the description of why there
// is none (a box without a number, an empty field, a missing field or record). The calculation
// takes the failure at the step that reads the value, as a failed conversion there would.
// CalcNumber is a number the page writes back: fixed with `decimals`, or in the general form of a
// single-precision value when decimals is -1.
#pragma once

#include <QString>
#include <QStringView>
#include <exception>
#include <optional>

namespace marlevo {

namespace db {
class Recordset;
}

struct CalcValue {
    std::optional<double> value;
    QString error;

    static CalcValue of(double v) { return CalcValue{v, {}}; }
    static CalcValue fail(const QString& why) { return CalcValue{std::nullopt, why}; }
    bool ok() const { return value.has_value(); }
};

struct CalcNumber {
    double value = 0;
    int decimals = -1;
};

// The text of a number as the page shows it (in the locale's form), and the value that text
// stands for (read back without the locale, so the calculation stays locale-free).
QString shownText(const CalcNumber& number);
double shownValue(const CalcNumber& number);

// The description of a failure: the database's own text, else what() as UTF-8.
QString describe(const std::exception& e);

// A failed value carrying the description of `e`.
CalcValue failure(const std::exception& e);

// A box read as a number in the locale's form; a text that is none is a type mismatch.
CalcValue boxNumber(const QString& boxText);
// A box read as a 16-bit whole number (halves to the even neighbour).
CalcValue wholeBoxNumber(const QString& boxText);

// A field of the current row as single, 16-bit or 32-bit number; an empty field, a missing
// field or no current record is a failed value.
CalcValue singleField(const db::Recordset& rs, QStringView name);
CalcValue int16Field(const db::Recordset& rs, QStringView name);
CalcValue int32Field(const db::Recordset& rs, QStringView name);
CalcValue doubleField(const db::Recordset& rs, QStringView name);

}  // namespace marlevo

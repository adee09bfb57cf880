#include "calcvalue.h"

#include <QVariant>

#include "database.h"
#include "numbers.h"

namespace marlevo {

QString shownText(const CalcNumber& n) {
    if (n.decimals < 0)
        return formatGeneral(static_cast<float>(n.value));
    return formatFixed(n.value, n.decimals);
}

double shownValue(const CalcNumber& n) {
    // Read back without the locale: the calculation works on the value, not on the text.
    if (n.decimals < 0)
        return QString::number(double(static_cast<float>(n.value)), 'g', 7).toDouble();
    return QString::number(n.value, 'f', n.decimals).toDouble();
}

QString describe(const std::exception& e) {
    if (const auto* dbe = dynamic_cast<const db::DbError*>(&e))
        return dbe->text();
    return QString::fromUtf8(e.what());
}

CalcValue failure(const std::exception& e) {
    return CalcValue::fail(describe(e));
}

namespace {

template <typename Convert>
CalcValue converted(Convert convert) {
    try {
        return CalcValue::of(double(convert()));
    } catch (const std::exception& e) {
        return failure(e);
    }
}

}  // namespace

CalcValue boxNumber(const QString& boxText) {
    return converted([&] { return toDouble(QVariant(boxText)); });
}

CalcValue wholeBoxNumber(const QString& boxText) {
    return converted([&] { return toInt16(QVariant(boxText)); });
}

CalcValue singleField(const db::Recordset& rs, QStringView name) {
    return converted([&] { return toSingle(rs.field(name)); });
}

CalcValue int16Field(const db::Recordset& rs, QStringView name) {
    return converted([&] { return toInt16(rs.field(name)); });
}

CalcValue int32Field(const db::Recordset& rs, QStringView name) {
    return converted([&] { return toInt32(rs.field(name)); });
}

CalcValue doubleField(const db::Recordset& rs, QStringView name) {
    return converted([&] { return toDouble(rs.field(name)); });
}

}  // namespace marlevo

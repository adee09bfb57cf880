// Readable Qt values in test failure messages.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
inline void PrintTo(const QStringList& l, std::ostream* os) {
    *os << '[' << l.join(QStringLiteral(", ")).toStdString() << ']';
}
inline void PrintTo(const QVariant& v, std::ostream* os) {
    if (!v.isValid())
        *os << "QVariant()";
    else if (v.isNull())
        *os << "QVariant(null " << v.typeName() << ')';
    else
        *os << "QVariant(" << v.typeName() << ", " << v.toString().toStdString() << ')';
}

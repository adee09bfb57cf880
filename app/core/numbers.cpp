#include "numbers.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "database.h"

namespace marlevo {

namespace {

using db::ErrorKind;

QString withDecimalPoint(QString s, const QLocale& locale) {
    const QString point = locale.decimalPoint();
    if (point != u'.')
        s.replace(u'.', point);
    return s;
}

// Digits and exponent of v at the given number of significant digits.
QString general(double v, int digits, const QLocale& locale) {
    if (std::isnan(v))
        return QStringLiteral("NaN");
    if (std::isinf(v))
        return v < 0 ? QStringLiteral("-Infinity") : QStringLiteral("Infinity");
    if (v == 0)
        return QStringLiteral("0");
    // [-]d.dddde[+-]xx, independent of the process locale.
    QString s = QString::number(v, 'e', digits - 1);
    const bool negative = s.startsWith(u'-');
    if (negative)
        s.remove(0, 1);
    const qsizetype e = s.indexOf(u'e');
    const int exponent = s.mid(e + 1).toInt();
    QString mantissa = s.left(e);
    mantissa.remove(u'.');
    while (mantissa.size() > 1 && mantissa.endsWith(u'0')) mantissa.chop(1);

    QString out;
    if (exponent < -4 || exponent >= digits) {
        out = mantissa.left(1);
        if (mantissa.size() > 1)
            out += u'.' + mantissa.mid(1);
        out += QStringLiteral("E%1%2")
                   .arg(QChar(exponent < 0 ? u'-' : u'+'))
                   .arg(std::abs(exponent), 2, 10, QChar(u'0'));
    } else if (exponent < 0) {
        out = QStringLiteral("0.") + QString(-exponent - 1, u'0') + mantissa;
    } else {
        const qsizetype intDigits = exponent + 1;
        if (mantissa.size() <= intDigits) {
            out = mantissa + QString(intDigits - mantissa.size(), u'0');
        } else {
            out = mantissa.left(intDigits) + u'.' + mantissa.mid(intDigits);
        }
    }
    if (negative)
        out.prepend(u'-');
    return withDecimalPoint(out, locale);
}

double numberOf(const QVariant& v, const QLocale& locale) {
    if (!v.isValid() || v.isNull())
        db::raise(ErrorKind::InvalidUseOfNull);
    switch (v.typeId()) {
        case QMetaType::Bool:
            return v.toBool() ? -1.0 : 0.0;
        case QMetaType::QString: {
            const auto d = parseNumber(v.toString(), locale);
            if (!d)
                db::raise(ErrorKind::TypeMismatch);
            return *d;
        }
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Long:
        case QMetaType::ULong:
        case QMetaType::Char:
        case QMetaType::SChar:
        case QMetaType::UChar:
        case QMetaType::Float:
        case QMetaType::Double: {
            bool ok = false;
            const double d = v.toDouble(&ok);
            if (!ok)
                db::raise(ErrorKind::TypeMismatch);
            return d;
        }
        default:
            db::raise(ErrorKind::TypeMismatch);
    }
}

}  // namespace

std::optional<double> parseNumber(QStringView text, const QLocale& locale) {
    const QStringView t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    bool ok = false;
    const double d = locale.toDouble(t, &ok);
    if (!ok || !std::isfinite(d))
        return std::nullopt;
    return d;
}

double leadingNumber(QStringView text) {
    // Blanks (spaces, tabs, line breaks) are skipped anywhere in the number.
    const auto isBlank = [](QChar c) {
        return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
    };
    std::string s;
    qsizetype i = 0;
    const auto skipBlanks = [&] {
        while (i < text.size() && isBlank(text[i])) ++i;
    };
    const auto atDigit = [&](qsizetype at) {
        return at < text.size() && text[at] >= u'0' && text[at] <= u'9';
    };
    const auto takeDigits = [&] {
        bool any = false;
        while (atDigit(i)) {
            s += static_cast<char>(text[i].unicode());
            any = true;
            ++i;
            skipBlanks();
        }
        return any;
    };

    skipBlanks();
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
        s += static_cast<char>(text[i].unicode());
        ++i;
        skipBlanks();
    }
    bool digits = takeDigits();
    if (i < text.size() && text[i] == u'.') {
        s += '.';
        ++i;
        skipBlanks();
        digits = takeDigits() || digits;
    }
    if (!digits)
        return 0;
    if (i < text.size() && (text[i] == u'e' || text[i] == u'E')) {
        qsizetype j = i + 1;
        std::string exp = "e";
        if (j < text.size() && (text[j] == u'-' || text[j] == u'+'))
            exp += static_cast<char>(text[j++].unicode());
        if (atDigit(j)) {
            while (atDigit(j)) exp += static_cast<char>(text[j++].unicode());
            s += exp;
        }
    }
    // Locale-independent: the process locale may use another decimal separator.
    if (!s.empty() && s.front() == '+')
        s.erase(0, 1);
    double value = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    (void)end;
    if (ec == std::errc::result_out_of_range) {
        if (s.find("e-") != std::string::npos)
            return 0;
        return s.front() == '-' ? -std::numeric_limits<double>::infinity()
                                : std::numeric_limits<double>::infinity();
    }
    return ec == std::errc() ? value : 0;
}

double leadingTypedNumber(QStringView text, const QLocale& locale) {
    QString s = text.toString();
    const QString point = locale.decimalPoint();
    if (point != u'.')
        s.replace(point, QStringLiteral("."));
    return leadingNumber(s);
}

double roundHalfEven(double v) {
    if (!std::isfinite(v))
        return v;
    const double f = std::floor(v);
    const double diff = v - f;
    if (diff > 0.5)
        return f + 1;
    if (diff < 0.5)
        return f;
    return std::fmod(f, 2.0) == 0 ? f : f + 1;
}

double roundToDecimals(double v, int decimals) {
    if (!std::isfinite(v) || decimals < 0)
        return v;
    if (decimals > 15)
        decimals = 15;
    const double scale = std::pow(10.0, decimals);
    const double x = v * scale;
    if (!std::isfinite(x) || std::fabs(x) >= 4503599627370496.0)
        return v;  // 2^52: no fraction
    const double r = roundHalfEven(x) / scale;
    return r == 0 ? 0.0 : r;  // no "-0"
}

std::optional<qint16> roundToInt16(double v) {
    const double r = roundHalfEven(v);
    if (!(r >= -32768.0 && r <= 32767.0))
        return std::nullopt;
    return static_cast<qint16>(r);
}

std::optional<qint32> roundToInt32(double v) {
    const double r = roundHalfEven(v);
    if (!(r >= -2147483648.0 && r <= 2147483647.0))
        return std::nullopt;
    return static_cast<qint32>(r);
}

QString formatGeneral(double v, const QLocale& locale) {
    return general(v, 15, locale);
}

QString formatGeneral(float v, const QLocale& locale) {
    return general(static_cast<double>(v), 7, locale);
}

QString formatFixed(double v, int decimals, const QLocale& locale) {
    QLocale l = locale;
    l.setNumberOptions(l.numberOptions() | QLocale::OmitGroupSeparator);
    QString s = l.toString(v, 'f', decimals < 0 ? 0 : decimals);
    // "-0.0" for a small negative value reads as zero.
    if (s.startsWith(l.negativeSign())) {
        bool allZero = true;
        for (QChar c : s) {
            if (c.isDigit() && c != u'0')
                allZero = false;
        }
        if (allZero)
            s.remove(0, l.negativeSign().size());
    }
    return s;
}

qint16 toInt16(const QVariant& v, const QLocale& locale) {
    const auto r = roundToInt16(numberOf(v, locale));
    if (!r)
        db::raise(ErrorKind::Overflow);
    return *r;
}

qint32 toInt32(const QVariant& v, const QLocale& locale) {
    const auto r = roundToInt32(numberOf(v, locale));
    if (!r)
        db::raise(ErrorKind::Overflow);
    return *r;
}

float toSingle(const QVariant& v, const QLocale& locale) {
    const double d = numberOf(v, locale);
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max())
        db::raise(ErrorKind::Overflow);
    return static_cast<float>(d);
}

double toDouble(const QVariant& v, const QLocale& locale) {
    const double d = numberOf(v, locale);
    if (!std::isfinite(d))
        db::raise(ErrorKind::Overflow);
    return d;
}

QString toText(const QVariant& v, const QLocale& locale) {
    if (!v.isValid() || v.isNull())
        db::raise(ErrorKind::InvalidUseOfNull);
    switch (v.typeId()) {
        case QMetaType::QString:
            return v.toString();
        case QMetaType::Bool:
            return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
        case QMetaType::Float:
            return formatGeneral(v.toFloat(), locale);
        case QMetaType::Double:
            return formatGeneral(v.toDouble(), locale);
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::Short:
        case QMetaType::Long:
            return QString::number(v.toLongLong());
        case QMetaType::UInt:
        case QMetaType::ULongLong:
        case QMetaType::UShort:
        case QMetaType::ULong:
            return QString::number(v.toULongLong());
        default:
            if (v.canConvert<QString>())
                return v.toString();
            db::raise(ErrorKind::TypeMismatch);
    }
}

}  // namespace marlevo

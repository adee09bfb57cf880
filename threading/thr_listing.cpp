#include "thr_listing.h"

#include <QLocale>
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "calcvalue.h"
#include "numbers.h"
#include "translation.h"

namespace marlevo::threading {

namespace {

constexpr int kCellWidth = 7;
constexpr int kForceWidth = 10;
constexpr double kPi = 3.1415926535;

// Ends a text at the line being built; the lines so far stay.
struct TextEnd {
    QString description;
};

QString number(double v) {
    return formatGeneral(v);
}

QString pitchText(float p) {
    return formatGeneral(p);
}

// Decimals below this are the noise of the arithmetic, never a coordinate: the bore side of
// 3.34 - 2 × 0.92 - 1.5 comes out as -2.2E-16.
constexpr int kNcDecimals = 10;

// A number of an NC block: the general form's significant digits (15, or 7 for the pitch, a
// single), always positional and always with a decimal point, whatever the user's locale: a
// control reads neither an exponent form nor a decimal comma.
QString ncNumber(double v, int digits = 15) {
    const QLocale c = QLocale::c();
    if (!std::isfinite(v))
        return formatGeneral(v, c);
    const double size = std::fabs(v);
    const int whole = size >= 1 ? int(std::floor(std::log10(size))) + 1 : 0;
    QString s = formatFixed(v, std::clamp(digits - whole, 0, kNcDecimals), c);
    if (s.contains(u'.')) {
        while (s.endsWith(u'0')) s.chop(1);
        if (s.endsWith(u'.'))
            s.chop(1);
    }
    return s;
}

QString joined(const TextLookup& text, qint32 id, const QString& value) {
    return text(id) + QLatin1Char(' ') + value;
}

QString cuttingSpeedLine(const ThrListingInput& in, const TextLookup& text) {
    return joined(text, 103, number(in.cuttingSpeed)) + QStringLiteral(" m/min");
}

// The infeed line: flank or radial infeed; nothing for any other value.
void addInfeedLine(QStringList& lines, const ThrListingInput& in, const TextLookup& text) {
    if (in.ff == 1)
        lines << text(11022);
    else if (in.ff == 0)
        lines << text(11044);
}

// The tool position last chosen in the NC length dialog; nothing before it has chosen one.
void addPositionLine(QStringList& lines, const ThrListingInput& in, const TextLookup& text) {
    if (in.highPos)
        lines << text(11032);
    else if (in.lowPos)
        lines << text(11033);
}

QString row(std::initializer_list<std::pair<QString, int>> cells) {
    QString line;
    for (const auto& [cell, width] : cells) line += padCell(cell, width);
    return line;
}

// Runs a text builder, keeping the lines it reached when it fails.
template <typename F>
ThrLines building(F&& build) {
    ThrLines out;
    try {
        build(out.lines);
    } catch (const TextEnd& end) {
        out.error = end.description;
    } catch (const std::exception& e) {
        out.error = describe(e);
    }
    return out;
}

double need(const CalcValue& v) {
    if (!v.value)
        throw TextEnd{v.error.isEmpty() ? OwnText::tr("Type mismatch") : v.error};
    return *v.value;
}

}  // namespace

std::vector<ThrPassRow> passRows(const ThrPlan& plan) {
    std::vector<ThrPassRow> rows;
    const int n = std::clamp(plan.n, 0, kThrMaxPasses);
    for (int i = 0; i < n; ++i) {
        const ThrPass& p = plan.passes[i];
        rows.push_back({p.h, p.x, p.z, p.area, p.cel, p.fc});
    }
    return rows;
}

qint16 PadCount(QStringView text, int width) {
    const qint64 n = qint64(width) - qint64(text.size());
    if (n < -32768 || n > 32767)
        throw std::overflow_error(OwnText::tr("Overflow").toStdString());
    return static_cast<qint16>(n);
}

QString padCell(const QString& text, int width) {
    const qint16 blanks = PadCount(text, width);
    if (blanks < 0)
        throw std::invalid_argument(
            OwnText::tr("Invalid procedure call or argument").toStdString());
    return text + QString(blanks, QLatin1Char(' '));
}

QString tableNumber(double v) {
    return number(roundToDecimals(v, 3));
}

ThrLines dataListingLines(const ThrListingInput& in, const TextLookup& text) {
    return building([&](QStringList& lines) {
        lines << in.warning << QString() << QString() << text(8) << QString();
        lines << joined(text, 2002, in.dimension) << joined(text, 5, in.insert)
              << joined(text, 6, in.grade) << joined(text, 10, QString::number(in.matGroup))
              << QString();
        addInfeedLine(lines, in, text);
        lines << QString();
        lines << joined(text, 11019, pitchText(in.pitch))
              << joined(text, 11020, number(std::fabs(in.diameter)));
        lines << QString() << QString() << text(9) << QString() << cuttingSpeedLine(in, text)
              << QString();
        lines << row({{QStringLiteral("No."), kCellWidth},
                      {QStringLiteral("h"), kCellWidth},
                      {QStringLiteral("X"), kCellWidth},
                      {QStringLiteral("Z"), kCellWidth}});
        int i = 0;
        for (const ThrPassRow& p : in.passes) {
            ++i;
            lines << row({{QString::number(i), kCellWidth},
                          {tableNumber(p.h), kCellWidth},
                          {tableNumber(p.x), kCellWidth},
                          {tableNumber(p.z), kCellWidth}});
        }
    });
}

ThrLines dataReportLines(const ThrListingInput& in, const TextLookup& text) {
    return building([&](QStringList& lines) {
        lines << in.warning << QString() << QString() << text(8) << QString();
        lines << joined(text, 2002, in.dimension) << joined(text, 5, in.insert) << QString();
        addInfeedLine(lines, in, text);
        addPositionLine(lines, in, text);
        lines << QString();
        lines << joined(text, 11019, pitchText(in.pitch))
              << joined(text, 11020, number(std::fabs(in.diameter)))
              << joined(text, 10, QString::number(in.matGroup)) << joined(text, 6, in.grade);
        lines << QString() << QString() << text(9) << QString() << cuttingSpeedLine(in, text)
              << QString();
        lines << row({{QStringLiteral("No."), kCellWidth},
                      {QStringLiteral("X"), kCellWidth},
                      {QStringLiteral("Z"), kCellWidth},
                      {QStringLiteral("Area"), kCellWidth},
                      {QStringLiteral("CEL"), kCellWidth},
                      {QStringLiteral("h"), kCellWidth},
                      {QStringLiteral("FC"), kForceWidth}});
        int i = 0;
        for (const ThrPassRow& p : in.passes) {
            ++i;
            lines << row({{QString::number(i), kCellWidth},
                          {tableNumber(p.x), kCellWidth},
                          {tableNumber(p.z), kCellWidth},
                          {tableNumber(p.area), kCellWidth},
                          {tableNumber(p.cel), kCellWidth},
                          {tableNumber(p.h), kCellWidth},
                          {tableNumber(p.fc), kForceWidth}});
        }
    });
}

CalcValue spindleSpeed(double vc, double diameter) {
    const double turn = diameter * kPi;
    if (turn == 0)
        return CalcValue::fail(OwnText::tr("Division by zero"));
    const double n = std::floor(vc * 1000 / turn);
    if (!std::isfinite(n))
        return CalcValue::fail(OwnText::tr("Overflow"));
    return CalcValue::of(n);
}

ThrLines ncProgramLines(const ThrListingInput& in, const TextLookup& text) {
    return building([&](QStringList& lines) {
        const double d = in.diameter;
        const double l = in.length;
        const bool internal = in.side == QLatin1String("N");
        const bool towards = in.feedDir == QLatin1String("T");
        const double z0 = towards ? 3 : l - 3;
        const QString k = QStringLiteral(" K") + ncNumber(in.pitch, 7);
        // The bore side of an internal thread: below the profile by 1.5 mm.
        const auto boreClear = [&] { return d - 2 * need(in.profileDepth) - 1.5; };

        lines << text(11045) << in.warning << QString();
        lines << joined(text, 2002, in.dimension) << joined(text, 5, in.insert)
              << joined(text, 6, in.grade) << joined(text, 10, QString::number(in.matGroup))
              << QString();
        addInfeedLine(lines, in, text);
        addPositionLine(lines, in, text);
        lines << QString();
        lines << joined(text, 11019, pitchText(in.pitch))
              << joined(text, 11020, number(std::fabs(d)))
              << joined(text, 11021, number(std::fabs(l)));
        lines << QString() << cuttingSpeedLine(in, text) << QString() << QString() << text(11046)
              << QString();

        const double n = need(spindleSpeed(in.vc, d));
        lines << QStringLiteral("NnnG97 S") + ncNumber(n) +
                     (in.hand == QLatin1String("R") ? QStringLiteral(" M03")
                                                    : QStringLiteral(" M04"));

        for (const ThrPassRow& p : in.passes) {
            lines << QStringLiteral("Nnn G00 X ") + ncNumber(internal ? boreClear() : d + 3);
            lines << QStringLiteral("Nnn G00 Z") + ncNumber(towards ? z0 - p.z : z0 + p.z);
            const double infeed = internal ? d - 2 * need(in.profileDepth) + 2 * p.x : d - 2 * p.x;
            lines << (towards ? QStringLiteral("Nnn G00 X") : QStringLiteral("Nnn G01 X")) +
                         ncNumber(infeed);
            lines << QStringLiteral("Nnn G33 Z") + ncNumber(towards ? l - 3 - p.z : p.z + 3) + k;
        }

        if (internal) {
            lines << QStringLiteral("Nnn G00 X") + ncNumber(boreClear());
            lines << QStringLiteral("Nnn G00 Z") + ncNumber(13);
            lines << QStringLiteral("Nnn G00 X") + ncNumber(d + 50);
        } else {
            lines << QStringLiteral("Nnn G00 X") + ncNumber(d + 5);
            lines << QStringLiteral("Nnn G00 X") + ncNumber(d + 50) + QStringLiteral(" Z") +
                         ncNumber(13);
        }
        lines << QStringLiteral("Nnn M30");
    });
}

}  // namespace marlevo::threading

#include "owntexts.h"

#include <QHash>
#include <QRegularExpression>
#include <vector>

#include "globals.h"

namespace marlevo {

namespace {

constexpr OwnText kTexts[] = {
    // Failures of the database layer and of conversions.
    {"Could not find file", "Datei nicht gefunden"},
    {"Not a valid path", "Kein gültiger Pfad"},
    {"Database error", "Datenbankfehler"},
    {"No current record.", "Kein aktueller Datensatz."},
    {"Item not found in this collection.", "Element in dieser Auflistung nicht gefunden."},
    {"Cannot update. Database or object is read-only.",
     "Aktualisieren nicht möglich. Datenbank oder Objekt ist schreibgeschützt."},
    {"no edit in progress", "keine Bearbeitung begonnen"},
    {"no current index", "kein aktueller Index"},
    {"Invalid use of Null", "Unzulässige Verwendung von Null"},
    {"Type mismatch", "Typen unverträglich"},
    {"Overflow", "Überlauf"},
    {"Object invalid or no longer set.", "Objekt ungültig oder nicht mehr festgelegt."},
    // Run-time failures of the calculations and the program.
    {"Invalid procedure call or argument", "Ungültiger Prozeduraufruf oder ungültiges Argument"},
    {"Invalid procedure call or argument (%1)",
     "Ungültiger Prozeduraufruf oder ungültiges Argument (%1)"},
    {"square root of %1", "Quadratwurzel aus %1"},
    {"power of %1", "Potenz von %1"},
    {"logarithm of %1", "Logarithmus von %1"},
    {"diameter of %1 mm", "Durchmesser von %1 mm"},
    {"teeth %1", "Zähne %1"},
    {"relative feed %1 %", "relativer Vorschub %1 %"},
    {"relative speed %1 %", "relative Schnittgeschwindigkeit %1 %"},
    {"Relative feed %1 %", "Relativer Vorschub %1 %"},
    {"Relative speed %1 %", "Relative Schnittgeschwindigkeit %1 %"},
    {"%1 of %2 % is beyond -100 % to 100 %", "%1 von %2 % liegt außerhalb von -100 % bis 100 %"},
    {"Relative feed", "Relativer Vorschub"},
    {"Relative speed", "Relative Schnittgeschwindigkeit"},
    {"Default chip thickness row %1 beyond the %2 result rows",
     "Vorgabezeile %1 der Spanungsdicke liegt hinter den %2 Ergebniszeilen"},
    {"Division by zero", "Division durch Null"},
    {"Subscript out of range", "Index außerhalb des gültigen Bereichs"},
    {"Invalid property value", "Ungültiger Eigenschaftswert"},
    {"Invalid Row value", "Ungültiger Wert für Row"},
    {"Invalid Col value", "Ungültiger Wert für Col"},
    {"Invalid FixedRows value", "Ungültiger Wert für FixedRows"},
    {"Invalid FixedCols value", "Ungültiger Wert für FixedCols"},
    {"Cannot remove a fixed row", "Eine feste Zeile kann nicht entfernt werden"},
    {"Object required", "Objekt erforderlich"},
    {"Object variable or With block variable not set",
     "Objektvariable oder With-Blockvariable nicht festgelegt"},
    {"Out of memory", "Nicht genügend Speicher"},
    {"Control not found: %1", "Steuerelement nicht gefunden: %1"},
    {"The milling page is not loaded", "Die Seite Fräsen ist nicht geladen"},
    {"The turning page is not loaded", "Die Seite Drehen ist nicht geladen"},
    {"The drilling page is not loaded", "Die Seite Bohren ist nicht geladen"},
    {"The thread page is not loaded", "Die Seite Gewindedrehen ist nicht geladen"},
    // Drilling technology a material group lacks.
    {"No drilling feed for material group %1 and this drill.",
     "Kein Vorschub zum Bohren für die Werkstoffgruppe %1 und diesen Bohrer."},
    {"No drilling speed for material group %1 and this drill.",
     "Keine Schnittgeschwindigkeit zum Bohren für die Werkstoffgruppe %1 und diesen Bohrer."},
    // The host's data file.
    {"The host file %1 cannot be found.", "Die Host-Datei %1 wurde nicht gefunden."},
    {"The host file %1 is in use by another program.",
     "Die Host-Datei %1 wird von einem anderen Programm verwendet."},
    {"The host file %1 is damaged or is not a database.",
     "Die Host-Datei %1 ist beschädigt oder keine Datenbank."},
    {"The host file %1 is empty or is not a database.",
     "Die Host-Datei %1 ist leer oder keine Datenbank."},
    {"The host file %1 is not writable.", "Die Host-Datei %1 ist nicht beschreibbar."},
    {"The host file %1 does not hold the host's tables.",
     "Die Host-Datei %1 enthält die Tabellen des Hosts nicht."},
    {"The host file %1 was replaced by another file while it was written.",
     "Die Host-Datei %1 wurde beim Schreiben durch eine andere Datei ersetzt."},
    {"The host file %1 cannot be opened: %2", "Die Host-Datei %1 kann nicht geöffnet werden: %2"},
    {"Nothing was written.", "Es wurde nichts geschrieben."},
    // The settings file.
    {"The settings could not be saved in %1 (%2).",
     "Die Einstellungen konnten nicht in %1 gespeichert werden (%2)."},
    {"another copy of the program has held the lock file %1 for %2 seconds",
     "eine andere Kopie des Programms hält die Sperrdatei %1 seit %2 Sekunden"},
    {"the lock file %1 cannot be used: %2", "die Sperrdatei %1 ist nicht verwendbar: %2"},
    {"the file cannot be read", "die Datei ist nicht lesbar"},
    {"the file would grow past %1 bytes", "die Datei würde größer als %1 Bytes"},
    {"the file could not be written: %1", "die Datei konnte nicht geschrieben werden: %1"},
    {"The settings were saved in %1 but may not survive a power failure (%2).",
     "Die Einstellungen wurden in %1 gespeichert, überstehen aber einen Stromausfall "
     "möglicherweise nicht (%2)."},
    {"the folder could not be flushed to the disk: %1",
     "der Ordner konnte nicht auf den Datenträger geschrieben werden: %1"},
    // Reports.
    {"No printer is installed.", "Es ist kein Drucker installiert."},
    {"The printer cannot be used.", "Der Drucker kann nicht verwendet werden."},
    {"The printer cannot be opened.", "Der Drucker kann nicht geöffnet werden."},
    {"The printer cannot start a new page.", "Der Drucker kann keine neue Seite beginnen."},
    {"The printed report could not be completed.",
     "Der gedruckte Bericht konnte nicht abgeschlossen werden."},
    {"The report file %1 cannot be written: %2",
     "Die Berichtsdatei %1 kann nicht geschrieben werden: %2"},
    {"The report file %1 was not changed.", "Die Berichtsdatei %1 wurde nicht geändert."},
    {"Nothing was printed.", "Es wurde nichts gedruckt."},
    // Transfer and Print: figures that are not those of what the page shows.
    {"This page shows no results.", "Diese Seite zeigt keine Ergebnisse."},
    {"No results could be calculated for the values entered.",
     "Für die eingegebenen Werte konnten keine Ergebnisse berechnet werden."},
    {"Nothing was handed over; the host's record is unchanged.",
     "Es wurde nichts übergeben; der Datensatz des Hosts ist unverändert."},
};

// A nested argument is looked up this deep at most.
constexpr int kMaxDepth = 4;

// The number of a placeholder "%1" ... "%9" at position i of s, else 0.
int placeholderAt(QStringView s, qsizetype i) {
    if (s[i] != u'%' || i + 1 >= s.size())
        return 0;
    const QChar digit = s[i + 1];
    return digit >= u'1' && digit <= u'9' ? digit.unicode() - u'0' : 0;
}

// A text with placeholders, matched as a whole: each placeholder takes any text.
struct Pattern {
    QRegularExpression expression;
    std::vector<int> numbers;  // the placeholder of each capture, in order
    const OwnText* text;
    qsizetype fixed = 0;  // characters outside the placeholders
};

struct Lookup {
    QHash<QString, const OwnText*> exact;
    std::vector<Pattern> patterns;
};

const Lookup& lookup() {
    static const Lookup built = [] {
        Lookup l;
        for (const OwnText& t : kTexts) {
            const QString english = QString::fromUtf8(t.english);
            Pattern p{{}, {}, &t};
            QString expression = QStringLiteral("^");
            qsizetype literal = 0;
            for (qsizetype i = 0; i < english.size(); ++i) {
                if (const int n = placeholderAt(english, i)) {
                    expression += QRegularExpression::escape(english.mid(literal, i - literal));
                    expression += QStringLiteral("(.*?)");
                    p.numbers.push_back(n);
                    literal = ++i + 1;
                }
            }
            if (p.numbers.empty()) {
                l.exact.insert(english, &t);
                continue;
            }
            expression += QRegularExpression::escape(english.mid(literal)) + u'$';
            p.fixed = english.size() - 2 * static_cast<qsizetype>(p.numbers.size());
            p.expression =
                QRegularExpression(expression, QRegularExpression::DotMatchesEverythingOption);
            l.patterns.push_back(std::move(p));
        }
        return l;
    }();
    return built;
}

// The German template with each placeholder replaced by its argument, in one pass (so that an
// argument holding "%1" stays as it is).
QString filled(QStringView german, const QStringList& args) {
    QString out;
    qsizetype i = 0;
    while (i < german.size()) {
        const int n = placeholderAt(german, i);
        if (n && n <= args.size()) {
            out += args[n - 1];
            i += 2;
        } else {
            out += german[i++];
        }
    }
    return out;
}

QString german(const QString& text, int depth) {
    const Lookup& l = lookup();
    if (const auto found = l.exact.constFind(text); found != l.exact.constEnd())
        return QString::fromUtf8((*found)->german);
    if (depth >= kMaxDepth)
        return text;
    // The pattern with the most fixed text wins: "Relative speed of 150 % is beyond -100 % to
    // 100 %" is the text of the range, not "Relative speed %1 %" with a long argument.
    const Pattern* best = nullptr;
    QRegularExpressionMatch bestMatch;
    for (const Pattern& p : l.patterns) {
        if (best && p.fixed <= best->fixed)
            continue;
        QRegularExpressionMatch m = p.expression.match(text);
        if (m.hasMatch()) {
            best = &p;
            bestMatch = std::move(m);
        }
    }
    if (!best)
        return text;
    QStringList args;
    for (size_t c = 0; c < best->numbers.size(); ++c) {
        const int n = best->numbers[c];
        if (args.size() < n)
            args.resize(n);
        args[n - 1] = german(bestMatch.captured(static_cast<int>(c) + 1), depth + 1);
    }
    return filled(QString::fromUtf8(best->text->german), args);
}

}  // namespace

std::span<const OwnText> ownTexts() {
    return kTexts;
}

QString ownText(const QString& text) {
    return ownText(text, gsLanguage);
}

QString ownText(const QString& text, QStringView language) {
    if (language != u"44" || text.isEmpty())
        return text;
    return german(text, 0);
}

}  // namespace marlevo

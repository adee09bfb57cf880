// The program's own fixed texts in the language it runs in: the descriptions of run-time
// failures ("Division by zero", "No current record."), the host-file messages and the report
// messages. The interface texts of the database (GetText) have their own table; these are the
// few that the program words itself.
//
// Each text is written in English where it is made; ownText gives it in the current language
// gsLanguage (German for "44", English for every other code) at the moment the text is made or
// shown, so nothing else has to change with the language. A text with arguments is found by its
// pattern: %1, %2 ... stand for any text (of two patterns that fit, the one with more fixed text
// counts), and an argument that is itself one of these texts is given in the same language
// ("Invalid procedure call or argument (square root of -2)"). Any other text, the database engine's
// own messages among them, comes back as it is, and so does a text already in German.
#pragma once

#include <QString>
#include <QStringView>
#include <span>

namespace marlevo {

struct OwnText {
    const char* english;
    const char* german;
};

// Every own text, English and German.
std::span<const OwnText> ownTexts();

// The text in the current language.
QString ownText(const QString& text);
// The text in the language with that code.
QString ownText(const QString& text, QStringView language);

}  // namespace marlevo

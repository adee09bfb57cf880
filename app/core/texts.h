// Interface texts by id, and the numbered program messages.
//
// GetText seeks table Resource (grsResource, index PrimaryKey) for the text id and the language
// gsLanguage on every call; there is no cache and no fallback to another language. The result:
//   - the Caption text when the row is there,
//   - QVariant() (an empty field) when the row's Caption is empty in the table,
//   - an empty QString when there is no row or the lookup fails.
// So toString() gives "" in the last two cases, while code that must have a text can tell an
// empty field apart (toText of numbers.h throws InvalidUseOfNull for it).
#pragma once

#include <QString>
#include <QVariant>

namespace marlevo {

QVariant GetText(qint32 textId);

// Opens table Resource of gdbData as grsResource, read-only, on its index PrimaryKey (the text
// table GetText reads). Throws the database failure.
void OpenTextTable();

// The numbered messages:
//   1001       the database prompt (see RunDatabasePrompt);
//   1003       text 118;
//   1004, 1005 text 119 / 120, a blank, text, a blank, text 121;
//   1006       text 122;
//   1007       text 132;
//   1008       text 145;
//   any other  the description of the pending error (it stays pending).
// The messages are plain boxes with an OK button, no icon and the application title; after
// 1001 and 1003 to 1008 the pending error is cleared.
void HandleError(int messageNumber, const QString& text = {});

// The message of the pending error: its description in a plain box.
void ShowPendingError();

// The fixed texts of the database prompt (the words given in the run's language).
inline constexpr const char* kDbPromptTitle = QT_TRANSLATE_NOOP("OwnText", "Where is BX32.MDA?");
inline constexpr const char* kDbPromptFilter = QT_TRANSLATE_NOOP("OwnText", "Database (*.mda)");
inline constexpr const char* kDbPromptFolder = "c:\\depot";
inline constexpr const char* kDbPromptCancelled =
    QT_TRANSLATE_NOOP("OwnText", "Please specify database path to run the program.");

// The database prompt (message 1001): an open-file dialog for an existing file, opening in the
// folder c:\depot of the drive layer. A chosen file becomes gsDBPath and the pending error is
// cleared; the caller saves it as DBPath once it has opened. Cancel shows the critical message
// kDbPromptCancelled and ends the program (EndProgram). Returns true when a file was chosen.
bool RunDatabasePrompt();

}  // namespace marlevo

// The pending error: the number and description of the last failure that a handler caught,
// shown by HandleError for any message number it does not know. Handlers set it in their catch
// block; the start-up clears it before each database open.
#pragma once

#include <QString>
#include <exception>

namespace marlevo {

namespace db {
class DbError;
}

struct PendingError {
    int number = 0;  // 0: none pending
    QString description;
};

// Numbers of failures that do not come from the database layer.
inline constexpr int kErrInvalidCall = 5;  // "Invalid procedure call or argument"
inline constexpr int kErrOutOfMemory = 7;  // "Out of memory"

const PendingError& pendingError();
void setPendingError(int number, const QString& description);
// A database failure keeps its number and text (for an engine failure: SQLite's extended code
// and message). Any other exception: out of memory is 7, everything else 5 with its message.
void setPendingError(const std::exception& e);
void clearPendingError();

}  // namespace marlevo

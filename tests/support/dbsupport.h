// Database set-ups and checks that tests of several subsystems share.
#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

#include "testenv.h"

namespace marlevo::test {

// Opens the database at path as the start-up does (gsDBPath, language 83, the line break,
// gdbData with the host file attached, the text table), without the main window.
void openProgramDatabase(const QString& path);

// The host's data file beside the database at dbPath.
QString hostFileBeside(const QString& dbPath);

// Attaches the host file to gdbData again for reading only, as SQLite opens a file that its user
// may not write (root may write every file, so a test run as root cannot make one by its
// permissions). The database layer still counts the file as attached.
void attachHostFileReadOnly();

// The rows of a query run on a database file through a connection of its own (to check what
// the program wrote); values are bound to the "?" placeholders in order.
QList<QVariantList> readRows(const QString& file, const QString& sql,
                             const QVariantList& values = {});

// Watches the program's connection gdbData wait for a lock that another connection holds:
// instead of waiting out the busy timeout, it notes the cursor shown at that moment and gives up
// at once. The busy timeout is back when the watch ends.
class LockWait {
public:
    LockWait();
    ~LockWait();
    LockWait(const LockWait&) = delete;
    LockWait& operator=(const LockWait&) = delete;

    int waits = 0;
    // The cursor shown while the connection first waited (ArrowCursor when none was set).
    std::optional<Qt::CursorShape> cursor;
};

// The ways a host file is out of reach while the program runs, each with the end of the message
// that names it ("The host file <file> is in use by another program.").
enum class HostOutOfReach { Locked, Missing, Empty };
struct HostOutOfReachCase {
    HostOutOfReach how;
    const char* cause;
};
// Puts the host file out of reach: locked by another connection (`lock` holds it until it is
// reset), removed, or cut to 0 bytes.
void putOutOfReach(const QString& hostFile, HostOutOfReach how, std::optional<DatabaseLock>& lock);
// Runs `action` twice while the host file is out of reach: each run tries the file again (a lock
// is met again) and ends with the one message "The host file <file><cause>"; `after` checks
// what each run left, before the messages are cleared for the next.
void expectHostFileRefused(ScriptedUi& ui, const QString& hostFile, const HostOutOfReachCase& c,
                           const std::function<void()>& action,
                           const std::function<void()>& after = {});

}  // namespace marlevo::test

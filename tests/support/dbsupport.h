// Database set-ups and checks that tests of several subsystems share.
#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "testenv.h"

namespace marlevo::test {

// Opens the database at path as the start-up does (gsDBPath, language 83, the line break,
// gdbData with the host file attached, the text table), without the main window.
void openProgramDatabase(const QString& path);

// The host's data file beside the database at dbPath.
QString hostFileBeside(const QString& dbPath);

// Attaches the host file to gdbData again for reading only, as SQLite opens a file that its user
// may not write, behind the database layer's back: the file attached is the one at the path, but
// open for reading only while the user may write it (as after the file was made writable).
void attachHostFileReadOnly();

// Takes the user's right to write the host file for as long as it lives: the file's mode becomes
// read-only; a test run as root, who may write any file, also acts on files meanwhile as an
// unprivileged user (the file's folders are made searchable for it until the end).
class HostFileReadOnly {
public:
    explicit HostFileReadOnly(const QString& hostFile);
    ~HostFileReadOnly();
    HostFileReadOnly(const HostFileReadOnly&) = delete;
    HostFileReadOnly& operator=(const HostFileReadOnly&) = delete;

private:
    QString file_;
    unsigned mode_ = 0;
    std::vector<std::pair<QString, unsigned>> folders_;  // folder, mode before
    bool asUser_ = false;
};

// The host saves its data file anew, as it does when it compacts, repairs or restores it: a copy
// of the file with `sql` run on it is written beside it and renamed over it, so that the path
// names another file from then on.
void saveHostFileAnew(const QString& hostFile, const QString& sql = {});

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
    // When set, run at the first wait (to let go of the lock, or to change the file meanwhile);
    // the statement then tries again instead of giving up.
    std::function<void()> atFirstWait;
};

// The ways a host file is out of reach while the program runs, each with the end of the message
// that names it ("The host file <file> is in use by another program.").
enum class HostOutOfReach { Locked, Missing, Empty, WithoutHostTables };
struct HostOutOfReachCase {
    HostOutOfReach how;
    const char* cause;
};
// The ways a host file goes while the program runs (deleted, emptied, replaced by a database of
// another program), each with the end of the message that refuses a write for it.
inline constexpr HostOutOfReachCase kHostFileGoneForAWrite[] = {
    {HostOutOfReach::Missing, " cannot be found. Nothing was written."},
    {HostOutOfReach::Empty, " is empty or is not a database. Nothing was written."},
    {HostOutOfReach::WithoutHostTables, " does not hold the host's tables. Nothing was written."},
};
// Puts the host file out of reach: locked by another connection (`lock` holds it until it is
// reset), removed, cut to 0 bytes, or replaced by rename with a database of another program.
void putOutOfReach(const QString& hostFile, HostOutOfReach how, std::optional<DatabaseLock>& lock);
// Runs `action` twice while the host file is out of reach: each run tries the file again (a lock
// is met again) and ends with the one message "The host file <file><cause>"; `after` checks
// what each run left, before the messages are cleared for the next.
void expectHostFileRefused(ScriptedUi& ui, const QString& hostFile, const HostOutOfReachCase& c,
                           const std::function<void()>& action,
                           const std::function<void()>& after = {});

}  // namespace marlevo::test

// Where the running program listens for host commands: the per-user socket "marlevo-Main" in
// the user's runtime folder. The program and the sender marlevo-send agree on it here.
#pragma once

#include <QStandardPaths>
#include <QString>

namespace marlevo {

inline constexpr const char* kHostSocketName = "marlevo-Main";
// The longest command line a client may send, its line end included.
inline constexpr qsizetype kHostCommandLimit = 4096;
// How often a copy that has no name tries for it again (and so the longest gap between one
// copy giving the name up and the next taking it).
inline constexpr int kHostTakeOverMs = 200;
// How long the sender waits for the answer. Longer than the program's own longest wait on its
// user-interface thread (a lock of the settings or of a database file another program holds,
// five seconds each), so a program that is merely busy still answers in time. A line whose
// sender gave up before the program read it is dropped, so "no answer in time" is true.
inline constexpr int kHostAnswerWaitMs = 15000;

inline QString hostSocketPath() {
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) + u'/' +
           QLatin1String(kHostSocketName);
}

}  // namespace marlevo

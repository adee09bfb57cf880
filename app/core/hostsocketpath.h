// Where the running program listens for host commands: the per-user socket "marlevo-Main" in
// the user's runtime folder. The program and the sender marlevo-send agree on it here.
#pragma once

#include <QStandardPaths>
#include <QString>

namespace marlevo {

inline constexpr const char* kHostSocketName = "marlevo-Main";
// The longest command line a client may send, its line end included.
inline constexpr qsizetype kHostCommandLimit = 4096;

inline QString hostSocketPath() {
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) + u'/' +
           QLatin1String(kHostSocketName);
}

}  // namespace marlevo

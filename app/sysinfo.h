// The system-information button of the about box: starts the first system-information program
// found on PATH from a fixed list, directly (no shell), or shows text 125 when there is none or
// it cannot be started.
#pragma once

#include <QStringList>

namespace marlevo {

// The programs looked for, in this order.
const QStringList& sysInfoPrograms();

// Returns true when a program was started.
bool StartSysInfo();

}  // namespace marlevo

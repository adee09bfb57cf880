// Database set-ups and checks that tests of several subsystems share.
#pragma once

#include <QList>
#include <QString>
#include <QVariant>

namespace marlevo::test {

// Opens the database at path as the start-up does (gsDBPath, language 83, the line break,
// gdbData with the host file attached, the text table), without the main window.
void openProgramDatabase(const QString& path);

// The host's data file beside the database at dbPath.
QString hostFileBeside(const QString& dbPath);

// The rows of a query run on a database file through a connection of its own (to check what
// the program wrote); values are bound to the "?" placeholders in order.
QList<QVariantList> readRows(const QString& file, const QString& sql,
                             const QVariantList& values = {});

}  // namespace marlevo::test

// The connection the thread page's lookups read through: kept open for the database file at
// gsDBPath and opened again when the path changes. It never writes and holds no transaction, so
// each query sees the file as it is at that moment, also while the host uses it.
#pragma once

#include <QString>
#include <QVariant>
#include <initializer_list>
#include <utility>

#include "database.h"

namespace marlevo {

// The thread connection; throws db::DbError when the file cannot be opened.
const db::Database& ThrDatabase();

// Closes the thread connection (shutdown, tests that replace the file).
void ThrCloseDatabase();

// A stored query on the thread connection. A failure drops the connection, so the next
// lookup opens the file afresh.
db::Recordset ThrRunQuery(QStringView name,
                          std::initializer_list<std::pair<QStringView, QVariant>> params = {});

}  // namespace marlevo

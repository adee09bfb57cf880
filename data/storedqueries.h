// The stored queries the program runs, compiled in. Each has a name, its SQL with named
// parameters (":Name"), and the declared type of every parameter. SQL text is never read from
// a database file.
#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <vector>

namespace marlevo::data {

enum class ParamType { Text, Int16, Int32, Single, Boolean };

struct ParamDef {
    QString name;  // as documented; matched without regard to case
    ParamType type;
};

// Where Edit/Update on a result of this query writes: the base table and its key column. The
// query's SQL must select the key column (under the same name). Empty table: read-only.
struct UpdateTarget {
    QString table;
    QString keyColumn;
};

struct StoredQueryDef {
    QString name;
    QString sql;
    std::vector<ParamDef> params;
    UpdateTarget update;
};

// Every stored query, in catalogue order.
const std::vector<StoredQueryDef>& storedQueries();

// The query of that name (case-insensitive), or nullptr.
const StoredQueryDef* findStoredQuery(QStringView name);

// An index of a table that code seeks on (table-type result sets): its columns in key order.
struct TableIndexDef {
    QString table;
    QString index;
    QStringList columns;
};

const std::vector<TableIndexDef>& tableIndexes();
const TableIndexDef* findTableIndex(QStringView table, QStringView index);

// The own group's base group: a column of MatGroup that files made by older copies lack. The
// own-group save adds it to such a file with the statement below, run as it stands.
inline constexpr const char* kBaseGroupTable = "MatGroup";
inline constexpr const char* kBaseGroupColumn = "basegroup";
inline constexpr const char* kAddBaseGroupColumn =
    "ALTER TABLE MatGroup ADD COLUMN basegroup INTEGER";

// Name of the schema under which the host's data file is attached.
inline constexpr const char* kHostSchema = "host";
// The host's tables that the program reaches in that schema.
inline constexpr const char* kHostTables[] = {"parts", "CutData"};

}  // namespace marlevo::data

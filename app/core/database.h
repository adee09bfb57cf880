// The database layer: one SQLite file, opened without creating it, with the host's data file
// attached. Stored queries come from the compiled-in catalogue; every outside value reaches SQL
// only as a bound parameter. Failures are thrown as DbError.
#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

#include "storedqueries.h"

namespace marlevo::db {

// What went wrong. The numbers of the engine the program was written for are kept where other
// code relies on them (the start-up prompt opens for FileNotFound and InvalidPath).
enum class ErrorKind {
    FileNotFound,      // 3024
    InvalidPath,       // 3044
    Engine,            // any SQLite failure: number is SQLite's extended code, text its message
    NoCurrentRecord,   // 3021: read or edit at end of data
    ItemNotFound,      // 3265: unknown field, parameter, query or index
    NotUpdatable,      // 3027: edit on a read-only result
    InvalidUseOfNull,  // 94: an empty field where a value is needed
    TypeMismatch,      // 13: a value that does not convert to the declared type
    Overflow,          // 6: a value out of range of the declared type
    Closed,            // 3420: object no longer set
};

class DbError : public std::runtime_error {
public:
    DbError(ErrorKind kind, int number, const QString& text);
    ErrorKind kind() const { return kind_; }
    int number() const { return number_; }
    const QString& text() const { return text_; }

private:
    ErrorKind kind_;
    int number_;
    QString text_;
};

// The number used for each kind (Engine: the SQLite code is carried separately).
int errorNumber(ErrorKind kind);
// Throws DbError of that kind with its standard text.
[[noreturn]] void raise(ErrorKind kind, const QString& detail = {});

class Database;

// Why the host's tables are out of reach. The attach keeps it, so that a host query that fails
// can name the cause instead of the engine's "no such table".
enum class HostFileProblem {
    None,          // attached, or the database names no host file
    Missing,       // no file at the path the database names
    InUse,         // another program holds the file's lock past the busy timeout
    NotADatabase,  // the file is damaged, or not a database at all
    Empty,         // the file is empty (0 bytes), or a database without any table
    NoHostTables,  // a database, but without the host's tables
    Unreadable,    // any other failure of the attach (the engine's text is kept with it)
    NotWritable,   // met by a write only: the file is attached, but the user may not write it
    Replaced,      // met by a write only: another file took the path while it was written
};

// The engine's code for a write into a file that is no longer the one at its path.
inline constexpr int kHostFileReplaced = 1032;  // SQLITE_READONLY_DBMOVED

// Prepared statements of one connection, by stored-query name. Results are read to the end at
// once, so a statement is free again as soon as its result set is built.
struct StatementCache;

// A result set held in memory: rows of tagged values, a current position, null state kept
// (QVariant() is an empty field, never 0). Reading at end of data is NoCurrentRecord.
class Recordset {
public:
    Recordset() = default;

    bool isOpen() const { return open_; }
    bool eof() const;
    bool bof() const;
    void moveFirst();
    void moveNext();
    void movePrevious();
    void moveLast();
    int recordCount() const;
    int absolutePosition() const { return pos_; }

    QStringList fieldNames() const { return columns_; }
    bool hasField(QStringView name) const;
    // The field of the current row; throws ItemNotFound / NoCurrentRecord.
    QVariant field(QStringView name) const;
    QVariant operator[](QStringView name) const { return field(name); }

    // Edit the current row: edit(), setField(...), update(). Only results with an update
    // target can be edited; update() writes the changed fields with one UPDATE statement.
    void edit();
    void setField(QStringView name, const QVariant& value);
    void update();
    void cancelUpdate();

    // Data-control find: criterion of the form "Field = value" (value a number or a quoted
    // text). Moves to the first / next matching row; noMatch() tells whether one was found
    // (the position stays where it was when none is).
    void findFirst(const QString& criterion);
    void findNext(const QString& criterion);
    bool noMatch() const { return noMatch_; }

    // Table-type access: the index is one of the table's declared indexes (its columns come
    // from the program's schema knowledge); seek "=" on one or two key values.
    void setIndex(const QString& indexName);
    void seek(const QVariant& key1, const QVariant& key2 = {});

    void close();

private:
    friend class Database;
    friend class QueryDef;
    int columnIndex(QStringView name) const;  // -1 when absent
    void requireCurrent() const;
    void find(const QString& criterion, int from);

    bool open_ = false;
    QStringList columns_;
    std::vector<std::vector<QVariant>> rows_;
    int pos_ = 0;
    bool noMatch_ = false;

    // Update support.
    QSqlDatabase conn_;
    data::UpdateTarget target_;
    bool editing_ = false;
    std::vector<std::pair<int, QVariant>> pending_;

    // Table-type support: the seek statement is prepared once per index and key count.
    QString table_;
    QStringList indexColumns_;
    std::shared_ptr<QSqlQuery> seekQuery_;
    int seekKeys_ = 0;
};

// A stored query taken by name: parameters are set by name (case-insensitive) and converted
// to their declared type at once; openRecordset runs it.
class QueryDef {
public:
    QueryDef() = default;
    const QString& name() const;
    void setParameter(QStringView name, const QVariant& value);
    QVariant parameter(QStringView name) const;
    Recordset openRecordset() const;
    void close();
    bool isOpen() const { return def_ != nullptr; }

private:
    friend class Database;
    const data::StoredQueryDef* def_ = nullptr;
    QSqlDatabase conn_;
    std::shared_ptr<StatementCache> cache_;
    std::vector<QVariant> values_;
};

// One connection to the program's database.
class Database {
public:
    struct Options {
        int busyTimeoutMs = 5000;
        bool attachHost = true;  // attach the host's data file named in the database
    };

    // Opens an existing file read-write (never creates one), probes it with a first read,
    // and attaches the host's data file when it can be read (a missing, damaged, empty or locked
    // one is left out: the schema host is then absent). Throws DbError.
    static std::unique_ptr<Database> open(const QString& path);
    static std::unique_ptr<Database> open(const QString& path, const Options& options);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    const QString& path() const { return path_; }
    bool isOpen() const;

    QueryDef queryDef(QStringView storedQueryName) const;
    // Program-written SQL text only (never a value from outside): "Select * From SORT".
    Recordset openRecordsetSql(const QString& sql, const data::UpdateTarget& target = {}) const;
    // The same with values bound to its "?" placeholders in order.
    Recordset openRecordsetSql(const QString& sql, const QVariantList& values,
                               const data::UpdateTarget& target = {}) const;
    // Read-only table-type result set over a table of the program's schema: set an index of
    // the table (data::tableIndexes) and seek on it; every seek reads the database again.
    Recordset openTable(const QString& table) const;
    // Runs program-written SQL with bound values; returns the number of rows changed.
    int execute(const QString& sql, const QVariantList& values = {}) const;

    QSqlDatabase connection() const { return conn_; }
    // Whether the host's data file is attached.
    bool hostAttached() const { return hostAttached_; }
    // The host's data file the database names (absolute; empty when it names none), and why it
    // is not attached.
    const QString& hostFilePath() const { return hostPath_; }
    HostFileProblem hostFileProblem() const { return hostProblem_; }
    const QString& hostFileDetail() const { return hostDetail_; }
    // Whether the file at the host path is no longer the one attached as it was attached: gone,
    // another file (the host saved a new copy and renamed it over the old one), emptied, or
    // writable now while it is attached for reading only, or the other way round. SQLite keeps
    // the file it opened, so reads and writes would go on reaching the old one. False when the
    // file is not attached.
    bool hostFileChanged() const;
    // The part of that which tells where a write went: the attached file is gone from the path,
    // another file is there, or it was emptied.
    bool hostFileMoved() const;
    // Attaches the host's data file again when it was out of reach at the last try (missing,
    // locked, damaged, empty), so that a lock the host held for a while or a file it has made
    // since needs no restart, or when the attached file has changed (hostFileChanged); a file
    // still out of reach keeps the new reason. Nothing when the attached file is the one at the
    // path, or the database names none. The action's read transaction ends first (a file is
    // attached outside any transaction). Never throws.
    void attachHostFileAgain();
    // The same whether or not the attached file looks changed (after the host's tables went
    // missing from it).
    void reattachHostFile();
    // Whether a failure of a statement on the host's tables may come from the host file having
    // changed under the attach (hostFileChanged, or the host's tables gone from it): attaching it
    // again and running the statement once more may then succeed.
    bool hostFileChangedUnder(const DbError& failure) const;
    void close();

private:
    friend class ReadScope;
    Database() = default;
    void attachHostFile();
    bool attachNamedFile();  // one try at hostPath_; false when it is out of reach
    void detachHostFile();
    QString path_;
    QString connName_;
    QSqlDatabase conn_;
    std::shared_ptr<StatementCache> cache_;
    bool hostAttached_ = false;
    QString hostPath_;
    HostFileProblem hostProblem_ = HostFileProblem::None;
    QString hostDetail_;
    // The attached file as it was at the attach: device and inode.
    quint64 hostDevice_ = 0;
    quint64 hostInode_ = 0;
};

// A write transaction for as long as the guard lives: BEGIN IMMEDIATE on construction (so a
// host holding the file fails here, after the busy timeout, before anything is written), ROLLBACK
// in the destructor unless commit() ran. Throws DbError when the begin or the commit fails.
class Transaction {
public:
    explicit Transaction(const Database& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit();

private:
    const Database& db_;
    bool open_ = false;
};

// Checks a path the way the start-up needs it: throws FileNotFound or InvalidPath.
void checkDatabasePath(const QString& path);

// When a failure of a statement that reads or writes only the host's tables comes from the host
// file, a sentence in the program's language that names the file and the cause: the file is not
// attached (for the reason the attach kept: missing, locked, damaged, empty, without the host's
// tables), or another program holds its lock, or it is damaged, or the user may not write it, or
// another file took its path while it was written. For example "The host file /data/bxhost.mda is
// in use by another program." Nothing for any other failure (a record the host refuses, a missing
// field), whose own text tells its cause.
std::optional<QString> hostFileFailure(const Database& db, const DbError& failure);

// Whether a table of the program's schema has that column (a file made by an older copy may
// lack one that later copies added). Both names are bound values. Throws DbError.
bool hasColumn(const Database& db, const QString& table, const QString& column);

// Runs a stored query by name with the given parameters (name, value) and returns its result.
Recordset runStoredQuery(const Database& db, QStringView name,
                         std::initializer_list<std::pair<QStringView, QVariant>> params = {});

}  // namespace marlevo::db

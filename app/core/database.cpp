#include "database.h"
#include "readscope.h"
#include "translation.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUrl>
#include <atomic>
#include <charconv>
#include <cmath>
#include <limits>
#include <unordered_map>

namespace marlevo::db {

namespace {

struct KindInfo {
    ErrorKind kind;
    int number;
    const char* text;
};

constexpr KindInfo kKinds[] = {
    {ErrorKind::FileNotFound, 3024, QT_TRANSLATE_NOOP("OwnText", "Could not find file")},
    {ErrorKind::InvalidPath, 3044, QT_TRANSLATE_NOOP("OwnText", "Not a valid path")},
    {ErrorKind::Engine, 0, QT_TRANSLATE_NOOP("OwnText", "Database error")},
    {ErrorKind::NoCurrentRecord, 3021, QT_TRANSLATE_NOOP("OwnText", "No current record.")},
    {ErrorKind::ItemNotFound, 3265,
     QT_TRANSLATE_NOOP("OwnText", "Item not found in this collection.")},
    {ErrorKind::NotUpdatable, 3027,
     QT_TRANSLATE_NOOP("OwnText", "Cannot update. Database or object is read-only.")},
    {ErrorKind::InvalidUseOfNull, 94, QT_TRANSLATE_NOOP("OwnText", "Invalid use of Null")},
    {ErrorKind::TypeMismatch, 13, QT_TRANSLATE_NOOP("OwnText", "Type mismatch")},
    {ErrorKind::Overflow, 6, QT_TRANSLATE_NOOP("OwnText", "Overflow")},
    {ErrorKind::Closed, 3420, QT_TRANSLATE_NOOP("OwnText", "Object invalid or no longer set.")},
};

const KindInfo& info(ErrorKind kind) {
    for (const auto& k : kKinds) {
        if (k.kind == kind)
            return k;
    }
    return kKinds[2];
}

[[noreturn]] void raiseEngine(const QSqlError& error, const QString& context = {}) {
    bool ok = false;
    int code = error.nativeErrorCode().toInt(&ok);
    QString text = error.driverText();
    const QString db = error.databaseText();
    if (!db.isEmpty())
        text = db;
    if (text.isEmpty())
        text = error.text();
    if (!context.isEmpty())
        text = context + ": " + text;
    throw DbError(ErrorKind::Engine, ok ? code : 1, text);
}

bool sameName(QStringView a, QStringView b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QString quoteIdent(const QString& name) {
    QString q = name;
    q.replace('"', "\"\"");
    return '"' + q + '"';
}

// A table name of the program's own schema, possibly qualified by the attached schema.
QString quoteTable(const QString& name) {
    const qsizetype dot = name.indexOf('.');
    if (dot < 0)
        return quoteIdent(name);
    return quoteIdent(name.left(dot)) + '.' + quoteIdent(name.mid(dot + 1));
}

// A single-precision value compares with the columns the way a single column would: as the
// shortest decimal that reads back to it (12.7, not 12.6999998), so a value on a stored bound
// finds its row.
double singleAsDecimal(float f) {
    char buf[32];
    const auto end = std::to_chars(buf, buf + sizeof buf, f).ptr;
    double d = f;
    std::from_chars(buf, end, d);
    return d;
}

// Converts a value to a parameter's declared type; empty values stay empty.
QVariant toParamType(const QVariant& value, data::ParamType type) {
    if (!value.isValid() || value.isNull())
        return QVariant();
    bool ok = true;
    switch (type) {
        case data::ParamType::Text:
            return value.toString();
        case data::ParamType::Boolean:
            if (value.typeId() == QMetaType::QString) {
                const QString s = value.toString().trimmed();
                if (sameName(s, u"true"))
                    return true;
                if (sameName(s, u"false"))
                    return false;
                const double d = s.toDouble(&ok);
                if (!ok)
                    raise(ErrorKind::TypeMismatch);
                return d != 0.0;
            }
            return value.toBool();
        case data::ParamType::Single: {
            const double d = value.toDouble(&ok);
            if (!ok)
                raise(ErrorKind::TypeMismatch);
            if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max())
                raise(ErrorKind::Overflow);
            return singleAsDecimal(static_cast<float>(d));
        }
        case data::ParamType::Int16:
        case data::ParamType::Int32: {
            const double d = value.toDouble(&ok);
            if (!ok)
                raise(ErrorKind::TypeMismatch);
            const double r = std::nearbyint(d);  // ties to even under the default mode
            const double lo = type == data::ParamType::Int16 ? -32768.0 : -2147483648.0;
            const double hi = type == data::ParamType::Int16 ? 32767.0 : 2147483647.0;
            if (!(r >= lo && r <= hi))
                raise(ErrorKind::Overflow);
            return static_cast<qlonglong>(r);
        }
    }
    return value;
}

void bindAll(QSqlQuery& q, const QVariantList& values) {
    for (int i = 0; i < values.size(); ++i) q.bindValue(i, values[i]);
}

QSqlQuery prepared(const QSqlDatabase& conn, const QString& sql) {
    QSqlQuery q(conn);
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        raiseEngine(q.lastError());
    return q;
}

void readAll(QSqlQuery& q, QStringList& columns, std::vector<std::vector<QVariant>>& rows) {
    const QSqlRecord rec = q.record();
    columns.clear();
    for (int i = 0; i < rec.count(); ++i) columns << rec.fieldName(i);
    rows.clear();
    while (q.next()) {
        std::vector<QVariant> row(columns.size());
        for (int i = 0; i < columns.size(); ++i) row[i] = q.value(i);
        rows.push_back(std::move(row));
    }
    if (q.lastError().isValid())
        raiseEngine(q.lastError());
}

// Runs a kept statement and reads its rows; the statement is reset afterwards, also on failure,
// so that it holds no lock until its next run.
void runKept(QSqlQuery& q, QStringList& columns, std::vector<std::vector<QVariant>>& rows,
             const QString& context = {}) {
    if (!q.exec()) {
        const QSqlError e = q.lastError();
        q.finish();
        raiseEngine(e, context);
    }
    try {
        readAll(q, columns, rows);
    } catch (...) {
        q.finish();
        throw;
    }
    q.finish();
}

sqlite3* handleOf(const QSqlDatabase& conn) {
    const QVariant v = conn.driver()->handle();
    if (v.isValid() && qstrcmp(v.typeName(), "sqlite3*") == 0)
        return *static_cast<sqlite3* const*>(v.data());
    return nullptr;
}

QString uriFor(const QString& path) {
    QUrl url = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
    return url.toString(QUrl::FullyEncoded) + "?mode=rw";
}

std::atomic<int> gConnectionCounter{0};

// The database whose read transaction the action in progress holds, if any, and its statements.
const Database* gReadScopeDb = nullptr;
const ReadScope* gReadScopeOwner = nullptr;
StatementCache* gReadScopeCache = nullptr;

// Whether a value is bound as NULL: no value, or a null text or byte string.
bool boundAsNull(const QVariant& v) {
    if (v.isNull())
        return true;
    if (v.typeId() == QMetaType::QString)
        return v.toString().isNull();
    if (v.typeId() == QMetaType::QByteArray)
        return v.toByteArray().isNull();
    return false;
}

// A stored query with its parameter values (type and value, NULL apart from empty text).
QString scopeResultKey(const QString& name, const std::vector<QVariant>& values) {
    QString key = name;
    for (const QVariant& v : values) {
        key += u'\x1f';
        key += QString::number(v.typeId());
        key += boundAsNull(v) ? QStringLiteral("\x1enull") : u'=' + v.toString();
    }
    return key;
}

// Parses "Field = value" of a data-control find.
bool parseCriterion(const QString& criterion, QString& field, QVariant& value) {
    static const QRegularExpression re(R"(^\s*\[?(\w+)\]?\s*=\s*(.*?)\s*$)");
    const auto m = re.match(criterion);
    if (!m.hasMatch())
        return false;
    field = m.captured(1);
    QString v = m.captured(2);
    if (v.size() >= 2 && (v.front() == '\'' || v.front() == '"') && v.back() == v.front()) {
        value = v.mid(1, v.size() - 2);
        return true;
    }
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok)
        return false;
    value = d;
    return true;
}

bool valuesEqual(const QVariant& field, const QVariant& wanted) {
    if (field.isNull())
        return false;
    if (wanted.typeId() == QMetaType::Double) {
        bool ok = false;
        const double d = field.toDouble(&ok);
        return ok && d == wanted.toDouble();
    }
    return sameName(field.toString(), wanted.toString());
}

}  // namespace

struct StatementCache {
    std::unordered_map<QString, std::unique_ptr<QSqlQuery>> byName;
    // The results of this action's read transaction, by query and parameter values: inside one
    // transaction the file does not change, so a query run again with the same values gives the
    // same rows. Emptied when the transaction ends, which every write makes happen first.
    std::unordered_map<QString, Recordset> scopeResults;
};

DbError::DbError(ErrorKind kind, int number, const QString& text)
    : std::runtime_error(text.toStdString()), kind_(kind), number_(number), text_(text) {}

int errorNumber(ErrorKind kind) {
    return info(kind).number;
}

void raise(ErrorKind kind, const QString& detail) {
    const KindInfo& k = info(kind);
    QString text = OwnText::tr(k.text);
    if (!detail.isEmpty())
        text += " (" + detail + ")";
    throw DbError(kind, k.number, text);
}

// ---------------------------------------------------------------------------------------------
// Recordset

bool Recordset::eof() const {
    return !open_ || pos_ >= static_cast<int>(rows_.size());
}
bool Recordset::bof() const {
    return !open_ || pos_ < 0 || rows_.empty();
}

void Recordset::moveFirst() {
    if (!open_)
        raise(ErrorKind::Closed);
    if (rows_.empty())
        raise(ErrorKind::NoCurrentRecord);
    pos_ = 0;
}

void Recordset::moveNext() {
    if (!open_)
        raise(ErrorKind::Closed);
    if (eof())
        raise(ErrorKind::NoCurrentRecord);
    ++pos_;
}

void Recordset::movePrevious() {
    if (!open_)
        raise(ErrorKind::Closed);
    if (pos_ < 0)
        raise(ErrorKind::NoCurrentRecord);
    --pos_;
}

void Recordset::moveLast() {
    if (!open_)
        raise(ErrorKind::Closed);
    if (rows_.empty())
        raise(ErrorKind::NoCurrentRecord);
    pos_ = static_cast<int>(rows_.size()) - 1;
}

int Recordset::recordCount() const {
    if (!open_)
        raise(ErrorKind::Closed);
    return static_cast<int>(rows_.size());
}

int Recordset::columnIndex(QStringView name) const {
    for (int i = 0; i < columns_.size(); ++i) {
        if (sameName(columns_[i], name))
            return i;
    }
    return -1;
}

bool Recordset::hasField(QStringView name) const {
    return columnIndex(name) >= 0;
}

void Recordset::requireCurrent() const {
    if (!open_)
        raise(ErrorKind::Closed);
    if (pos_ < 0 || pos_ >= static_cast<int>(rows_.size()))
        raise(ErrorKind::NoCurrentRecord);
}

QVariant Recordset::field(QStringView name) const {
    if (!open_)
        raise(ErrorKind::Closed);
    const int c = columnIndex(name);
    if (c < 0)
        raise(ErrorKind::ItemNotFound, name.toString());
    requireCurrent();
    const QVariant& v = rows_[pos_][c];
    if (v.isNull())
        return QVariant();
    return v;
}

void Recordset::edit() {
    requireCurrent();
    if (target_.table.isEmpty())
        raise(ErrorKind::NotUpdatable);
    if (columnIndex(target_.keyColumn) < 0)
        raise(ErrorKind::NotUpdatable);
    editing_ = true;
    pending_.clear();
}

void Recordset::setField(QStringView name, const QVariant& value) {
    if (!editing_)
        raise(ErrorKind::NotUpdatable, OwnText::tr("no edit in progress"));
    const int c = columnIndex(name);
    if (c < 0)
        raise(ErrorKind::ItemNotFound, name.toString());
    for (auto& p : pending_) {
        if (p.first == c) {
            p.second = value;
            return;
        }
    }
    pending_.emplace_back(c, value);
}

void Recordset::update() {
    if (!editing_)
        raise(ErrorKind::NotUpdatable, OwnText::tr("no edit in progress"));
    requireCurrent();
    editing_ = false;
    if (pending_.empty())
        return;
    // Column names come from this result's own field list (the program's query), never from
    // a value; every value is bound.
    QStringList sets;
    QVariantList values;
    for (const auto& [c, v] : pending_) {
        sets << quoteIdent(columns_[c]) + " = ?";
        values << v;
    }
    const int key = columnIndex(target_.keyColumn);
    values << rows_[pos_][key];
    const QString sql = "UPDATE " + quoteTable(target_.table) + " SET " + sets.join(", ") +
                        " WHERE " + quoteIdent(target_.keyColumn) + " = ?";
    endReadScope();
    QSqlQuery q = prepared(conn_, sql);
    bindAll(q, values);
    if (!q.exec())
        raiseEngine(q.lastError());
    for (const auto& [c, v] : pending_) rows_[pos_][c] = v;
    pending_.clear();
}

void Recordset::cancelUpdate() {
    editing_ = false;
    pending_.clear();
}

void Recordset::find(const QString& criterion, int from) {
    if (!open_)
        raise(ErrorKind::Closed);
    QString name;
    QVariant wanted;
    if (!parseCriterion(criterion, name, wanted))
        raise(ErrorKind::TypeMismatch, criterion);
    const int c = columnIndex(name);
    if (c < 0)
        raise(ErrorKind::ItemNotFound, name);
    for (int i = std::max(from, 0); i < static_cast<int>(rows_.size()); ++i) {
        if (valuesEqual(rows_[i][c], wanted)) {
            pos_ = i;
            noMatch_ = false;
            return;
        }
    }
    noMatch_ = true;
}

void Recordset::findFirst(const QString& criterion) {
    find(criterion, 0);
}
void Recordset::findNext(const QString& criterion) {
    find(criterion, pos_ + 1);
}

void Recordset::setIndex(const QString& indexName) {
    if (!open_)
        raise(ErrorKind::Closed);
    const data::TableIndexDef* def = data::findTableIndex(table_, indexName);
    if (table_.isEmpty() || !def)
        raise(ErrorKind::ItemNotFound, indexName);
    indexColumns_ = def->columns;
    seekQuery_.reset();
}

void Recordset::seek(const QVariant& key1, const QVariant& key2) {
    if (!open_)
        raise(ErrorKind::Closed);
    if (indexColumns_.isEmpty())
        raise(ErrorKind::ItemNotFound, OwnText::tr("no current index"));
    const int keys = indexColumns_.size() > 1 && key2.isValid() ? 2 : 1;
    if (!seekQuery_ || seekKeys_ != keys) {
        QStringList where;
        for (int i = 0; i < keys; ++i) where << quoteIdent(indexColumns_[i]) + " = ?";
        const QString sql =
            "SELECT * FROM " + quoteIdent(table_) + " WHERE " + where.join(" AND ") + " LIMIT 1";
        seekQuery_ = std::make_shared<QSqlQuery>(prepared(conn_, sql));
        seekKeys_ = keys;
    }
    QSqlQuery& q = *seekQuery_;
    q.bindValue(0, key1);
    if (keys > 1)
        q.bindValue(1, key2);
    if (!q.exec())
        raiseEngine(q.lastError());
    if (!q.next()) {
        if (q.lastError().isValid())
            raiseEngine(q.lastError());
        q.finish();
        noMatch_ = true;
        return;
    }
    std::vector<QVariant> row(columns_.size());
    for (int i = 0; i < columns_.size(); ++i) row[i] = q.value(i);
    q.finish();
    noMatch_ = false;
    rows_.clear();
    rows_.push_back(std::move(row));
    pos_ = 0;
}

void Recordset::close() {
    open_ = false;
    seekQuery_.reset();
    rows_.clear();
    columns_.clear();
    pending_.clear();
    editing_ = false;
    conn_ = QSqlDatabase();
    pos_ = 0;
}

// ---------------------------------------------------------------------------------------------
// QueryDef

const QString& QueryDef::name() const {
    if (!def_)
        raise(ErrorKind::Closed);
    return def_->name;
}

void QueryDef::setParameter(QStringView name, const QVariant& value) {
    if (!def_)
        raise(ErrorKind::Closed);
    for (size_t i = 0; i < def_->params.size(); ++i) {
        if (sameName(def_->params[i].name, name)) {
            values_[i] = toParamType(value, def_->params[i].type);
            return;
        }
    }
    raise(ErrorKind::ItemNotFound, name.toString());
}

QVariant QueryDef::parameter(QStringView name) const {
    if (!def_)
        raise(ErrorKind::Closed);
    for (size_t i = 0; i < def_->params.size(); ++i) {
        if (sameName(def_->params[i].name, name))
            return values_[i];
    }
    raise(ErrorKind::ItemNotFound, name.toString());
}

Recordset QueryDef::openRecordset() const {
    if (!def_)
        raise(ErrorKind::Closed);
    if (!cache_)
        raise(ErrorKind::Closed);
    const bool inScope = gReadScopeCache == cache_.get();
    QString key;
    if (inScope) {
        key = scopeResultKey(def_->name, values_);
        const auto kept = cache_->scopeResults.find(key);
        if (kept != cache_->scopeResults.end())
            return kept->second;
    }
    std::unique_ptr<QSqlQuery>& slot = cache_->byName[def_->name];
    if (!slot)
        slot = std::make_unique<QSqlQuery>(prepared(conn_, def_->sql));
    QSqlQuery& q = *slot;
    for (size_t i = 0; i < def_->params.size(); ++i) {
        q.bindValue(":" + def_->params[i].name, values_[i]);
    }
    Recordset rs;
    runKept(q, rs.columns_, rs.rows_, def_->name);
    rs.open_ = true;
    rs.conn_ = conn_;
    rs.target_ = def_->update;
    if (inScope)
        cache_->scopeResults.emplace(key, rs);
    return rs;
}

void QueryDef::close() {
    def_ = nullptr;
    cache_.reset();
    conn_ = QSqlDatabase();
    values_.clear();
}

// ---------------------------------------------------------------------------------------------
// Database

void checkDatabasePath(const QString& path) {
    if (path.trimmed().isEmpty())
        raise(ErrorKind::InvalidPath, path);
    const QFileInfo fi(path);
    if (fi.fileName().toUtf8().size() > 255 || path.toUtf8().size() > 4095)
        raise(ErrorKind::InvalidPath, path);
    if (!fi.absoluteDir().exists())
        raise(ErrorKind::InvalidPath, path);
    if (fi.isDir())
        raise(ErrorKind::InvalidPath, path);
    if (!fi.exists())
        raise(ErrorKind::FileNotFound, path);
}

std::unique_ptr<Database> Database::open(const QString& path) {
    return open(path, Options{});
}

std::unique_ptr<Database> Database::open(const QString& path, const Options& options) {
    checkDatabasePath(path);
    std::unique_ptr<Database> db(new Database());
    db->path_ = QFileInfo(path).absoluteFilePath();
    db->connName_ = QStringLiteral("marlevo-%1").arg(++gConnectionCounter);
    {
        QSqlDatabase conn = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), db->connName_);
        conn.setDatabaseName(uriFor(db->path_));
        conn.setConnectOptions(
            QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=%1").arg(options.busyTimeoutMs));
        db->conn_ = conn;
        db->cache_ = std::make_shared<StatementCache>();
    }
    if (!db->conn_.open()) {
        const QSqlError e = db->conn_.lastError();
        db->close();
        if (!QFileInfo::exists(path))
            raise(ErrorKind::FileNotFound, path);
        raiseEngine(e);
    }
    if (sqlite3* h = handleOf(db->conn_)) {
        sqlite3_db_config(h, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
        sqlite3_db_config(h, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
        sqlite3_db_config(h, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, nullptr);
    }
    // SQLite reports "not a database" only at the first read: probe at once.
    try {
        QSqlQuery probe(db->conn_);
        if (!probe.exec(QStringLiteral("SELECT count(*) FROM sqlite_master")) || !probe.next())
            raiseEngine(probe.lastError());
    } catch (...) {
        db->close();
        throw;
    }
    if (options.attachHost)
        db->attachHostFile();
    return db;
}

namespace {

// The lock, the damage or the missing write access an engine code stands for. SQLite opens a
// file the user may not write for reading only; a write to it then fails as read-only.
std::optional<HostFileProblem> lockOrDamage(int code) {
    switch (code & 0xff) {  // the primary code of an extended one
        case SQLITE_BUSY:
            return HostFileProblem::InUse;
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
            return HostFileProblem::NotADatabase;
        case SQLITE_READONLY:
            return HostFileProblem::NotWritable;
        default:
            return std::nullopt;
    }
}

QString hostFileText(const QString& path, HostFileProblem problem, const QString& detail) {
    const QString file = QDir::toNativeSeparators(path);
    switch (problem) {
        case HostFileProblem::Missing:
            return OwnText::tr("The host file %1 cannot be found.").arg(file);
        case HostFileProblem::InUse:
            return OwnText::tr("The host file %1 is in use by another program.").arg(file);
        case HostFileProblem::NotADatabase:
            return OwnText::tr("The host file %1 is damaged or is not a database.").arg(file);
        case HostFileProblem::Empty:
            return OwnText::tr("The host file %1 is empty or is not a database.").arg(file);
        case HostFileProblem::NotWritable:
            return OwnText::tr("The host file %1 is not writable.").arg(file);
        case HostFileProblem::NoHostTables:
            return OwnText::tr("The host file %1 does not hold the host's tables.").arg(file);
        case HostFileProblem::Replaced:
            return OwnText::tr("The host file %1 was replaced by another file while it was written.")
                .arg(file);
        case HostFileProblem::Unreadable:
            return OwnText::tr("The host file %1 cannot be opened: %2").arg(file, detail);
        case HostFileProblem::None:
            break;
    }
    return {};
}

// The file a path names now: device, inode and size; nothing when there is none.
struct FileAtPath {
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = 0;
};

std::optional<FileAtPath> fileAt(const QString& path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return std::nullopt;
    return FileAtPath{static_cast<quint64>(st.st_dev), static_cast<quint64>(st.st_ino),
                      static_cast<qint64>(st.st_size)};
}

// Whether the user may write the file now (with the rights the program runs with).
bool writableNow(const QString& path) {
    return ::faccessat(AT_FDCWD, QFile::encodeName(path).constData(), W_OK, AT_EACCESS) == 0;
}

// How the host schema is open: for reading only, or not attached at all.
std::optional<bool> attachedReadOnly(const QSqlDatabase& conn) {
    sqlite3* h = handleOf(conn);
    const int readOnly = h ? sqlite3_db_readonly(h, data::kHostSchema) : -1;
    if (readOnly < 0)
        return std::nullopt;
    return readOnly == 1;
}

bool sameFile(const FileAtPath& a, const FileAtPath& b) {
    return a.device == b.device && a.inode == b.inode;
}

}  // namespace

void Database::attachHostFile() {
    hostPath_.clear();
    hostProblem_ = HostFileProblem::None;
    hostDetail_.clear();
    QSqlQuery q(conn_);
    if (!q.exec(QStringLiteral("SELECT Path FROM HostDataFile LIMIT 1")))
        return;  // none named
    if (!q.next())
        return;
    const QString named = q.value(0).toString().trimmed();
    q.finish();
    if (named.isEmpty())
        return;
    QString hostPath = QDir::fromNativeSeparators(named);
    if (QFileInfo(hostPath).isRelative())
        hostPath = QFileInfo(path_).absoluteDir().filePath(hostPath);
    hostPath_ = QFileInfo(hostPath).absoluteFilePath();
    // The host may put a new file under the name while it is attached: the attach counts only
    // when the path names the same file before and after it, so that the file recorded is the one
    // SQLite opened.
    for (int attempt = 0; attempt < 3; ++attempt) {
        const auto before = fileAt(hostPath_);
        if (!attachNamedFile())
            return;
        const auto after = fileAt(hostPath_);
        if (before && after && sameFile(*before, *after)) {
            hostDevice_ = after->device;
            hostInode_ = after->inode;
            return;
        }
        detachHostFile();
    }
    hostProblem_ = HostFileProblem::Unreadable;
    hostDetail_ = QStringLiteral("the file changed while it was opened");
}

bool Database::attachNamedFile() {
    // A missing host file is not created: its tables are then simply absent.
    const QFileInfo hostInfo(hostPath_);
    if (!hostInfo.isFile()) {
        hostProblem_ = hostInfo.exists() ? HostFileProblem::NotADatabase : HostFileProblem::Missing;
        return false;
    }
    // The host program shares this file: it may be damaged or held locked past the busy timeout.
    // Such a file counts as absent, so the program still starts and each host query fails in
    // its own handler; the reason is kept for the text of that failure.
    const auto failed = [this](const QSqlError& e) {
        bool ok = false;
        const int code = e.nativeErrorCode().toInt(&ok);
        hostProblem_ = lockOrDamage(ok ? code : 0).value_or(HostFileProblem::Unreadable);
        hostDetail_ = e.databaseText().isEmpty() ? e.text() : e.databaseText();
        detachHostFile();
    };
    QSqlQuery attach(conn_);
    if (!attach.prepare(QStringLiteral("ATTACH DATABASE ? AS ") + data::kHostSchema)) {
        failed(attach.lastError());
        return false;
    }
    attach.addBindValue(uriFor(hostPath_));
    const bool attached = attach.exec();
    const QSqlError attachError = attach.lastError();
    attach.finish();
    if (!attached) {
        failed(attachError);
        return false;
    }
    // ATTACH reads the file's schema; a file it could not read must not stay half attached.
    // SQLite takes an empty file for an empty database; it holds none of the host's tables, and
    // neither does a database of another program.
    QSqlQuery check(conn_);
    QStringList marks;
    for (std::size_t i = 0; i < std::size(data::kHostTables); ++i) marks << QStringLiteral("?");
    if (!check.prepare(
            QStringLiteral("SELECT count(*), total(type = 'table' AND lower(name) IN "
                           "(%1)) FROM %2.sqlite_master")
                .arg(marks.join(QStringLiteral(", ")), QLatin1String(data::kHostSchema)))) {
        failed(check.lastError());
        return false;
    }
    for (const char* table : data::kHostTables)
        check.addBindValue(QString::fromLatin1(table).toLower());
    if (!check.exec() || !check.next()) {
        const QSqlError checkError = check.lastError();
        check.finish();
        failed(checkError);
        return false;
    }
    const qint64 objects = check.value(0).toLongLong();
    const qint64 hostTables = check.value(1).toLongLong();
    check.finish();
    if (objects == 0 || hostTables < static_cast<qint64>(std::size(data::kHostTables))) {
        hostProblem_ = objects == 0 ? HostFileProblem::Empty : HostFileProblem::NoHostTables;
        detachHostFile();
        return false;
    }
    hostAttached_ = true;
    return true;
}

bool Database::hostFileMoved() const {
    if (!hostAttached_ || !isOpen())
        return false;
    const auto now = fileAt(hostPath_);
    return !now || now->device != hostDevice_ || now->inode != hostInode_ || now->size == 0;
}

bool Database::hostFileChanged() const {
    if (!hostAttached_ || !isOpen())
        return false;
    if (hostFileMoved())
        return true;
    const auto readOnly = attachedReadOnly(conn_);
    return !readOnly || *readOnly == writableNow(hostPath_);
}

void Database::attachHostFileAgain() {
    if (!isOpen() || hostPath_.isEmpty())
        return;
    if (hostAttached_ ? !hostFileChanged() : hostProblem_ == HostFileProblem::None)
        return;
    reattachHostFile();
}

void Database::reattachHostFile() {
    if (!isOpen())
        return;
    endReadScope();
    detachHostFile();
    attachHostFile();
}

bool Database::hostFileChangedUnder(const DbError& failure) const {
    if (!hostAttached_)
        return false;
    if (hostFileChanged())
        return true;
    // The host's tables gone from the file the attach keeps (the host rewrote it in place).
    return failure.kind() == ErrorKind::Engine &&
           failure.text().contains(QStringLiteral("no such table: %1.").arg(data::kHostSchema),
                                   Qt::CaseInsensitive);
}

void Database::detachHostFile() {
    QSqlQuery listed(conn_);
    if (!listed.exec(QStringLiteral("PRAGMA database_list")))
        return;
    bool present = false;
    while (listed.next()) present |= listed.value(1).toString() == QLatin1String(data::kHostSchema);
    listed.finish();
    if (present) {
        QSqlQuery detach(conn_);
        detach.exec(QStringLiteral("DETACH DATABASE ") + data::kHostSchema);
    }
    hostAttached_ = false;
}

Database::~Database() {
    close();
}

bool Database::isOpen() const {
    return conn_.isValid() && conn_.isOpen();
}

QueryDef Database::queryDef(QStringView storedQueryName) const {
    if (!isOpen())
        raise(ErrorKind::Closed);
    const data::StoredQueryDef* def = data::findStoredQuery(storedQueryName);
    if (!def)
        raise(ErrorKind::ItemNotFound, storedQueryName.toString());
    QueryDef qd;
    qd.def_ = def;
    qd.conn_ = conn_;
    qd.cache_ = cache_;
    qd.values_.resize(def->params.size());
    return qd;
}

Recordset Database::openRecordsetSql(const QString& sql, const data::UpdateTarget& target) const {
    return openRecordsetSql(sql, QVariantList{}, target);
}

namespace {

// Program-written SQL run with values stays prepared for the life of the connection, as the
// stored queries do (a loop over many rows prepares it once). Keyed apart from the stored
// queries' names.
QSqlQuery& cachedStatement(StatementCache& cache, const QSqlDatabase& conn, const QString& sql) {
    std::unique_ptr<QSqlQuery>& slot = cache.byName[QStringLiteral("\x01") + sql];
    if (!slot)
        slot = std::make_unique<QSqlQuery>(prepared(conn, sql));
    return *slot;
}

}  // namespace

Recordset Database::openRecordsetSql(const QString& sql, const QVariantList& values,
                                     const data::UpdateTarget& target) const {
    if (!isOpen() || !cache_)
        raise(ErrorKind::Closed);
    QSqlQuery& q = cachedStatement(*cache_, conn_, sql);
    bindAll(q, values);
    Recordset rs;
    runKept(q, rs.columns_, rs.rows_);
    rs.open_ = true;
    rs.conn_ = conn_;
    rs.target_ = target;
    return rs;
}

Recordset Database::openTable(const QString& table) const {
    if (!isOpen())
        raise(ErrorKind::Closed);
    // The table must exist; its name is checked against the schema, never spliced from input.
    QSqlQuery q = prepared(conn_, QStringLiteral("SELECT name FROM sqlite_master WHERE type IN "
                                                 "('table','view') AND name = ? COLLATE NOCASE"));
    q.addBindValue(table);
    if (!q.exec())
        raiseEngine(q.lastError());
    if (!q.next()) {
        throw DbError(ErrorKind::Engine, SQLITE_ERROR,
                      QStringLiteral("no such table: %1").arg(table));
    }
    Recordset rs;
    rs.open_ = true;
    rs.conn_ = conn_;
    rs.table_ = q.value(0).toString();
    // Table-type sets read rows on demand through seek; the column list is known at once.
    QSqlQuery cols = prepared(conn_, "SELECT * FROM " + quoteIdent(rs.table_) + " LIMIT 0");
    if (!cols.exec())
        raiseEngine(cols.lastError());
    const QSqlRecord rec = cols.record();
    for (int i = 0; i < rec.count(); ++i) rs.columns_ << rec.fieldName(i);
    return rs;
}

int Database::execute(const QString& sql, const QVariantList& values) const {
    if (!isOpen() || !cache_)
        raise(ErrorKind::Closed);
    // Program-written SQL that may write: the action's read transaction ends first.
    endReadScope();
    QSqlQuery& q = cachedStatement(*cache_, conn_, sql);
    bindAll(q, values);
    const bool ok = q.exec();
    const QSqlError e = q.lastError();
    const int changed = ok ? q.numRowsAffected() : 0;
    q.finish();
    if (!ok)
        raiseEngine(e);
    return changed;
}

void Database::close() {
    if (gReadScopeDb == this)
        endReadScope();
    if (connName_.isEmpty())
        return;
    if (cache_)
        cache_->byName.clear();  // statements go before their connection
    cache_.reset();
    if (conn_.isValid())
        conn_.close();
    conn_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(connName_);
    connName_.clear();
    hostAttached_ = false;
}

ReadScope::ReadScope(const Database* db) {
    if (gReadScopeOwner || !db || !db->isOpen())
        return;
    sqlite3* h = handleOf(db->connection());
    if (!h || sqlite3_get_autocommit(h) == 0)
        return;  // a transaction of its own is open
    // Deferred: the read lock comes with the first read and stays until the scope ends.
    if (sqlite3_exec(h, "BEGIN DEFERRED", nullptr, nullptr, nullptr) != SQLITE_OK)
        return;
    gReadScopeDb = db;
    gReadScopeOwner = this;
    gReadScopeCache = db->cache_.get();
}

ReadScope::~ReadScope() {
    if (gReadScopeOwner == this)
        endReadScope();
}

bool readScopeOpen() {
    return gReadScopeOwner != nullptr;
}

void endReadScope() {
    const Database* db = gReadScopeDb;
    gReadScopeDb = nullptr;
    gReadScopeOwner = nullptr;
    if (gReadScopeCache)
        gReadScopeCache->scopeResults.clear();
    gReadScopeCache = nullptr;
    if (!db || !db->isOpen())
        return;
    sqlite3* h = handleOf(db->connection());
    if (!h || sqlite3_get_autocommit(h) != 0)
        return;
    // Nothing was written inside it; a commit that fails leaves the rollback to end it.
    if (sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
        sqlite3_exec(h, "ROLLBACK", nullptr, nullptr, nullptr);
}

Transaction::Transaction(const Database& db) : db_(db) {
    db_.execute(QStringLiteral("BEGIN IMMEDIATE"));
    open_ = true;
}

Transaction::~Transaction() {
    if (!open_)
        return;
    try {
        db_.execute(QStringLiteral("ROLLBACK"));
    } catch (const std::exception&) {
        // A failed rollback leaves SQLite to end the transaction with the connection.
    }
}

void Transaction::commit() {
    db_.execute(QStringLiteral("COMMIT"));
    open_ = false;
}

std::optional<QString> hostFileFailure(const Database& db, const DbError& failure) {
    if (db.hostFilePath().isEmpty())
        return std::nullopt;  // the database names no host file
    if (!db.hostAttached()) {
        if (db.hostFileProblem() == HostFileProblem::None)
            return std::nullopt;
        return hostFileText(db.hostFilePath(), db.hostFileProblem(), db.hostFileDetail());
    }
    if (failure.kind() != ErrorKind::Engine)
        return std::nullopt;
    if (failure.number() == kHostFileReplaced)
        return hostFileText(db.hostFilePath(), HostFileProblem::Replaced, failure.text());
    if (const auto problem = lockOrDamage(failure.number()))
        return hostFileText(db.hostFilePath(), *problem, failure.text());
    return std::nullopt;
}

bool hasColumn(const Database& db, const QString& table, const QString& column) {
    const Recordset rs = db.openRecordsetSql(
        QStringLiteral(
            "SELECT name FROM pragma_table_info(?, 'main') WHERE name = ? COLLATE NOCASE"),
        QVariantList{table, column});
    return !rs.eof();
}

Recordset runStoredQuery(const Database& db, QStringView name,
                         std::initializer_list<std::pair<QStringView, QVariant>> params) {
    QueryDef qd = db.queryDef(name);
    for (const auto& [n, v] : params) qd.setParameter(n, v);
    return qd.openRecordset();
}

}  // namespace marlevo::db

// mkcatalogue: builds a fresh SQLite database from a schema file and a folder of TSV sources.
//
//   mkcatalogue <schema.sql> <tsv-folder> <output.mda>
//
// Schema: SQL statements separated by ";" ("--" comments and quoted text are respected).
// Sources: one file per table, <Table>.tsv, UTF-8, and optionally further parts of the same table,
// <Table>.<part>.tsv, loaded after it. The first line names the columns (any subset of
// the table's, in any order); every further line is one row with exactly as many tab-separated cells.
// Lines that are empty or start with "#" are skipped. A cell:
//   (empty)         NULL
//   @path           the bytes of that file (relative to the TSV folder) as a BLOB
//   anything else   text; the column's affinity turns numbers into INTEGER/REAL values
// Escapes inside a cell: \t tab, \n line feed, \\ backslash, and a leading \@ for a literal "@".
// After loading, PRAGMA foreign_key_check and integrity_check must pass.
//
// The database is written to a temporary file beside the output and renamed over it at the end, so a
// failed or interrupted build never leaves a half-written catalogue. Exit code 0 on success.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QTextStream>
#include <QVariant>

#include <algorithm>
#include <cstdio>
#include <stdexcept>

namespace {

struct BuildError : std::runtime_error {
    explicit BuildError(const QString& what) : std::runtime_error(what.toStdString()) {}
};

// Splits SQL text into statements at ";" outside quotes and comments.
QStringList splitStatements(const QString& sql)
{
    QStringList out;
    QString cur;
    enum { Code, Single, Double, Bracket, LineComment, BlockComment } st = Code;
    for (int i = 0; i < sql.size(); ++i) {
        const QChar c = sql.at(i);
        const QChar n = i + 1 < sql.size() ? sql.at(i + 1) : QChar();
        switch (st) {
        case Code:
            if (c == u'-' && n == u'-') { st = LineComment; ++i; continue; }
            if (c == u'/' && n == u'*') { st = BlockComment; ++i; continue; }
            if (c == u'\'') st = Single;
            else if (c == u'"') st = Double;
            else if (c == u'[') st = Bracket;
            else if (c == u';') {
                if (!cur.trimmed().isEmpty()) out << cur.trimmed();
                cur.clear();
                continue;
            }
            cur += c;
            break;
        case Single: cur += c; if (c == u'\'') st = Code; break;
        case Double: cur += c; if (c == u'"') st = Code; break;
        case Bracket: cur += c; if (c == u']') st = Code; break;
        case LineComment: if (c == u'\n') { st = Code; cur += c; } break;
        case BlockComment: if (c == u'*' && n == u'/') { st = Code; ++i; } break;
        }
    }
    if (!cur.trimmed().isEmpty()) out << cur.trimmed();
    return out;
}

QString unescape(const QString& cell)
{
    QString out;
    out.reserve(cell.size());
    for (int i = 0; i < cell.size(); ++i) {
        const QChar c = cell.at(i);
        if (c == u'\\' && i + 1 < cell.size()) {
            const QChar n = cell.at(++i);
            if (n == u't') out += u'\t';
            else if (n == u'n') out += u'\n';
            else if (n == u'\\') out += u'\\';
            else if (n == u'@') out += u'@';
            else { out += c; out += n; }
        } else {
            out += c;
        }
    }
    return out;
}

void exec(QSqlDatabase& db, const QString& sql)
{
    QSqlQuery q(db);
    if (!q.exec(sql))
        throw BuildError(QStringLiteral("%1\n  in: %2").arg(q.lastError().text(), sql));
}

// Column names of a table, or empty when it does not exist.
QStringList tableColumns(QSqlDatabase& db, const QString& table)
{
    QStringList cols;
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT name FROM pragma_table_info(?)"));
    q.addBindValue(table);
    if (!q.exec())
        throw BuildError(q.lastError().text());
    while (q.next())
        cols << q.value(0).toString();
    return cols;
}

QString quoteIdent(const QString& name)
{
    QString n = name;
    n.replace(u'"', QStringLiteral("\"\""));
    return u'"' + n + u'"';
}

// The TSV sources in load order: by table, <Table>.tsv first, then its parts <Table>.<part>.tsv by
// name (so each page's rows can live in a file of their own).
QFileInfoList sourceFiles(const QDir& dir)
{
    QFileInfoList files = dir.entryInfoList({QStringLiteral("*.tsv")}, QDir::Files, QDir::Name);
    std::stable_sort(files.begin(), files.end(), [](const QFileInfo& a, const QFileInfo& b) {
        if (a.baseName() != b.baseName())
            return a.baseName() < b.baseName();
        const bool aMain = a.completeBaseName() == a.baseName();
        const bool bMain = b.completeBaseName() == b.baseName();
        if (aMain != bMain)
            return aMain;
        return a.fileName() < b.fileName();
    });
    return files;
}

int loadTable(QSqlDatabase& db, const QFileInfo& tsv)
{
    const QString table = tsv.baseName();
    const QString where = tsv.fileName();
    const QStringList known = tableColumns(db, table);
    if (known.isEmpty())
        throw BuildError(QStringLiteral("%1: no table %2 in the schema").arg(where, table));

    QFile file(tsv.absoluteFilePath());
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw BuildError(QStringLiteral("%1: %2").arg(where, file.errorString()));
    QTextStream in(&file);
    in.setEncoding(QStringConverter::Utf8);

    QStringList header;
    int lineNo = 0;
    while (!in.atEnd()) {
        ++lineNo;
        QString line = in.readLine();
        if (line.endsWith(u'\r')) line.chop(1);
        if (line.trimmed().isEmpty() || line.startsWith(u'#')) continue;
        header = line.split(u'\t');
        break;
    }
    if (header.isEmpty())
        throw BuildError(QStringLiteral("%1: no header line").arg(where));
    QStringList cols;
    for (QString h : header) {
        h = h.trimmed();
        bool found = false;
        for (const QString& k : known)
            if (k.compare(h, Qt::CaseInsensitive) == 0) { cols << k; found = true; break; }
        if (!found)
            throw BuildError(QStringLiteral("%1:%2: table %3 has no column \"%4\"")
                                 .arg(where).arg(lineNo).arg(table, h));
    }
    if (cols.removeDuplicates() > 0)
        throw BuildError(QStringLiteral("%1:%2: a column is named twice").arg(where).arg(lineNo));

    QStringList marks;
    QStringList quoted;
    for (const QString& c : cols) { marks << QStringLiteral("?"); quoted << quoteIdent(c); }
    QSqlQuery ins(db);
    if (!ins.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                         .arg(quoteIdent(table), quoted.join(u','), marks.join(u','))))
        throw BuildError(QStringLiteral("%1: %2").arg(where, ins.lastError().text()));

    const QDir base = tsv.absoluteDir();
    int rows = 0;
    while (!in.atEnd()) {
        ++lineNo;
        QString line = in.readLine();
        if (line.endsWith(u'\r')) line.chop(1);
        if (line.trimmed().isEmpty() || line.startsWith(u'#')) continue;
        const QStringList cells = line.split(u'\t');
        if (cells.size() != cols.size())
            throw BuildError(QStringLiteral("%1:%2: %3 cells, the header has %4")
                                 .arg(where).arg(lineNo).arg(cells.size()).arg(cols.size()));
        for (int i = 0; i < cells.size(); ++i) {
            const QString& raw = cells.at(i);
            if (raw.isEmpty()) {
                ins.bindValue(i, QVariant());
            } else if (raw.startsWith(u'@')) {
                QFile blob(base.filePath(raw.mid(1)));
                if (!blob.open(QIODevice::ReadOnly))
                    throw BuildError(QStringLiteral("%1:%2: %3: %4")
                                         .arg(where).arg(lineNo).arg(raw, blob.errorString()));
                ins.bindValue(i, blob.readAll());
            } else {
                ins.bindValue(i, unescape(raw));
            }
        }
        if (!ins.exec())
            throw BuildError(QStringLiteral("%1:%2: %3").arg(where).arg(lineNo).arg(ins.lastError().text()));
        ++rows;
    }
    return rows;
}

void checkPragma(QSqlDatabase& db, const QString& pragma, const QString& okValue)
{
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("PRAGMA ") + pragma))
        throw BuildError(q.lastError().text());
    QStringList problems;
    while (q.next()) {
        QStringList cells;
        for (int i = 0; i < q.record().count(); ++i) cells << q.value(i).toString();
        const QString row = cells.join(u' ');
        if (okValue.isEmpty() || row != okValue) problems << row;
    }
    if (!problems.isEmpty())
        throw BuildError(QStringLiteral("PRAGMA %1 failed:\n  %2").arg(pragma, problems.join(QStringLiteral("\n  "))));
}

void build(const QString& schemaPath, const QString& tsvDir, const QString& tmpPath)
{
    QFile schemaFile(schemaPath);
    if (!schemaFile.open(QIODevice::ReadOnly | QIODevice::Text))
        throw BuildError(QStringLiteral("%1: %2").arg(schemaPath, schemaFile.errorString()));
    const QString schema = QString::fromUtf8(schemaFile.readAll());

    const QString connName = QStringLiteral("mkcatalogue");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connName);
        db.setDatabaseName(tmpPath);
        if (!db.open())
            throw BuildError(QStringLiteral("%1: %2").arg(tmpPath, db.lastError().text()));
        try {
            exec(db, QStringLiteral("PRAGMA foreign_keys = OFF"));
            exec(db, QStringLiteral("PRAGMA journal_mode = DELETE"));
            db.transaction();
            for (const QString& stmt : splitStatements(schema))
                exec(db, stmt);

            const QDir dir(tsvDir);
            if (!dir.exists())
                throw BuildError(QStringLiteral("%1: no such folder").arg(tsvDir));
            for (const QFileInfo& f : sourceFiles(dir)) {
                const int rows = loadTable(db, f);
                std::printf("  %-24s %6d rows\n", qPrintable(f.completeBaseName()), rows);
            }
            if (!db.commit())
                throw BuildError(db.lastError().text());
            checkPragma(db, QStringLiteral("foreign_key_check"), QString());
            checkPragma(db, QStringLiteral("integrity_check"), QStringLiteral("ok"));
            exec(db, QStringLiteral("VACUUM"));
        } catch (...) {
            db.close();
            throw;
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(connName);
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4) {
        std::fprintf(stderr, "usage: mkcatalogue <schema.sql> <tsv-folder> <output.mda>\n");
        return 2;
    }
    const QString out = QFileInfo(args.at(3)).absoluteFilePath();
    QDir().mkpath(QFileInfo(out).absolutePath());
    const QString tmp = out + QStringLiteral(".tmp");
    QFile::remove(tmp);
    QFile::remove(tmp + QStringLiteral("-journal"));
    std::printf("mkcatalogue: %s\n", qPrintable(out));
    try {
        build(args.at(1), args.at(2), tmp);
    } catch (const std::exception& e) {
        QFile::remove(tmp);
        QFile::remove(tmp + QStringLiteral("-journal"));
        std::fprintf(stderr, "mkcatalogue: error: %s\n", e.what());
        return 1;
    }
    // rename(2) replaces the old file atomically.
    if (std::rename(QFile::encodeName(tmp).constData(), QFile::encodeName(out).constData()) != 0) {
        std::perror("mkcatalogue: rename");
        QFile::remove(tmp);
        return 1;
    }
    return 0;
}

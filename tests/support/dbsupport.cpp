#include "dbsupport.h"

#include <gtest/gtest.h>

#include <sqlite3.h>
#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUrl>
#include <cstdio>

#include "database.h"
#include "globals.h"
#include "texts.h"

namespace marlevo::test {

void openProgramDatabase(const QString& path) {
    gsDBPath = path;
    gsLanguage = QStringLiteral("83");
    gsCrLf = QStringLiteral("\r\n");
    gdbData = db::Database::open(path);
    OpenTextTable();
}

QString hostFileBeside(const QString& dbPath) {
    return QFileInfo(dbPath).absolutePath() + QStringLiteral("/bxhost.mda");
}

QList<QVariantList> readRows(const QString& file, const QString& sql, const QVariantList& values) {
    const QString name = QStringLiteral("test-read");
    QList<QVariantList> rows;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(file);
        EXPECT_TRUE(db.open()) << file.toStdString();
        QSqlQuery q(db);
        EXPECT_TRUE(q.prepare(sql)) << q.lastError().text().toStdString();
        for (const QVariant& v : values) q.addBindValue(v);
        EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
        while (q.next()) {
            QVariantList row;
            for (int i = 0; i < q.record().count(); ++i) row << q.value(i);
            rows << row;
        }
    }
    QSqlDatabase::removeDatabase(name);
    return rows;
}

namespace {

sqlite3* programHandle() {
    const QVariant v = gdbData->connection().driver()->handle();
    return qstrcmp(v.typeName(), "sqlite3*") == 0 ? *static_cast<sqlite3* const*>(v.data())
                                                  : nullptr;
}

void execOrFail(sqlite3* h, const char* sql) {
    if (sqlite3_exec(h, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        ADD_FAILURE() << sqlite3_errmsg(h) << " in: " << sql;
}

int noteWait(void* watch, int /*count*/) {
    auto& w = *static_cast<LockWait*>(watch);
    ++w.waits;
    if (!w.cursor) {
        const QCursor* shown = QApplication::overrideCursor();
        w.cursor = shown ? shown->shape() : Qt::ArrowCursor;
    }
    if (w.atFirstWait && w.waits == 1) {
        w.atFirstWait();
        return 1;  // try again
    }
    return 0;  // give up: the statement fails as after the timeout
}

}  // namespace

void attachHostFileReadOnly() {
    if (!gdbData || gdbData->hostFilePath().isEmpty()) {
        ADD_FAILURE() << "no program database with a host file";
        return;
    }
    sqlite3* h = programHandle();
    execOrFail(h, "DETACH DATABASE host");
    const QByteArray uri =
        QUrl::fromLocalFile(gdbData->hostFilePath()).toString(QUrl::FullyEncoded).toUtf8() +
        "?mode=ro";
    sqlite3_stmt* attach = nullptr;
    sqlite3_prepare_v2(h, "ATTACH DATABASE ? AS host", -1, &attach, nullptr);
    sqlite3_bind_text(attach, 1, uri.constData(), -1, SQLITE_TRANSIENT);
    EXPECT_EQ(sqlite3_step(attach), SQLITE_DONE) << sqlite3_errmsg(h);
    sqlite3_finalize(attach);
    EXPECT_EQ(sqlite3_db_readonly(h, "host"), 1);
}

namespace {

unsigned modeOf(const QString& path) {
    struct stat st {};
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0) << path.toStdString();
    return st.st_mode & 07777;
}

void setMode(const QString& path, unsigned mode) {
    EXPECT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0) << path.toStdString();
}

constexpr uid_t kUnprivileged = 65534;

}  // namespace

HostFileReadOnly::HostFileReadOnly(const QString& hostFile) : file_(hostFile) {
    mode_ = modeOf(file_);
    setMode(file_, 0444);
    if (::geteuid() != 0)
        return;
    for (QDir dir = QFileInfo(file_).absoluteDir(); !dir.isRoot(); dir.cdUp()) {
        const unsigned mode = modeOf(dir.path());
        if ((mode & 0001) == 0) {
            folders_.emplace_back(dir.path(), mode);
            setMode(dir.path(), mode | 0001);
        }
    }
    // The group too: root's group would otherwise take the group's rights to the folders.
    ::setfsgid(kUnprivileged);
    ::setfsuid(kUnprivileged);
    asUser_ = static_cast<uid_t>(::setfsuid(kUnprivileged)) == kUnprivileged;
    EXPECT_TRUE(asUser_);
}

HostFileReadOnly::~HostFileReadOnly() {
    if (asUser_) {
        ::setfsuid(0);
        ::setfsgid(0);
    }
    for (const auto& [folder, mode] : folders_) setMode(folder, mode);
    setMode(file_, mode_);
}

void saveHostFileAnew(const QString& hostFile, const QString& sql) {
    const QString copy = hostFile + QStringLiteral(".saving");
    QFile::remove(copy);
    ASSERT_TRUE(QFile::copy(hostFile, copy));
    if (!sql.isEmpty())
        execSql(copy, sql);
    ASSERT_EQ(
        std::rename(QFile::encodeName(copy).constData(), QFile::encodeName(hostFile).constData()),
        0);
}

LockWait::LockWait() {
    if (!gdbData) {
        ADD_FAILURE() << "no program database to watch";
        return;
    }
    sqlite3_busy_handler(programHandle(), noteWait, this);
}

LockWait::~LockWait() {
    if (gdbData)
        sqlite3_busy_timeout(programHandle(), db::Database::Options{}.busyTimeoutMs);
}

void putOutOfReach(const QString& hostFile, HostOutOfReach how, std::optional<DatabaseLock>& lock) {
    switch (how) {
        case HostOutOfReach::Locked:
            lock.emplace(hostFile);
            EXPECT_TRUE(lock->locked());
            break;
        case HostOutOfReach::Missing:
            EXPECT_TRUE(QFile::remove(hostFile));
            break;
        case HostOutOfReach::Empty:
            writeFile(hostFile, {});
            break;
        case HostOutOfReach::WithoutHostTables: {
            const QString other = hostFile + QStringLiteral(".other");
            QFile::remove(other);
            makeDatabaseWithoutResource(other);
            EXPECT_EQ(std::rename(QFile::encodeName(other).constData(),
                                  QFile::encodeName(hostFile).constData()),
                      0);
            break;
        }
    }
}

void expectHostFileRefused(ScriptedUi& ui, const QString& hostFile, const HostOutOfReachCase& c,
                           const std::function<void()>& action,
                           const std::function<void()>& after) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        std::optional<LockWait> wait;
        if (c.how == HostOutOfReach::Locked)
            wait.emplace();
        action();
        if (wait) {
            EXPECT_GE(wait->waits, 1);  // the file was tried again
        }
        EXPECT_EQ(ui.messageTexts(),
                  QStringList{"The host file " + QDir::toNativeSeparators(hostFile) +
                              QString::fromLatin1(c.cause)});
        if (after)
            after();
        ui.messages.clear();
    }
}

}  // namespace marlevo::test

#include "dbsupport.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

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

}  // namespace marlevo::test

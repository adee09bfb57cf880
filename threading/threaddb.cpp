#include "threaddb.h"

#include <QFile>
#include <QFileInfo>
#include <memory>
#include <sys/stat.h>

#include "globals.h"

namespace marlevo {

namespace {

std::unique_ptr<db::Database> gThreadDb;
QString gPath;
dev_t gDevice = 0;
ino_t gInode = 0;

// The file now at the path: a file put in place of the one opened needs a new connection.
bool sameFile(const QString& path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return false;
    return st.st_dev == gDevice && st.st_ino == gInode;
}

}  // namespace

const db::Database& ThrDatabase() {
    const QString path = QFileInfo(gsDBPath).absoluteFilePath();
    if (!gThreadDb || !gThreadDb->isOpen() || gPath != path || !sameFile(path)) {
        gThreadDb.reset();
        db::Database::Options options;
        // The thread tables are all the program's own; the host file is not needed here.
        options.attachHost = false;
        gThreadDb = db::Database::open(gsDBPath, options);
        struct stat st {};
        if (::stat(QFile::encodeName(path).constData(), &st) == 0) {
            gDevice = st.st_dev;
            gInode = st.st_ino;
        }
        gPath = path;
    }
    return *gThreadDb;
}

void ThrCloseDatabase() {
    gThreadDb.reset();
}

db::Recordset ThrRunQuery(QStringView name,
                          std::initializer_list<std::pair<QStringView, QVariant>> params) {
    try {
        return db::runStoredQuery(ThrDatabase(), name, params);
    } catch (...) {
        gThreadDb.reset();
        throw;
    }
}

}  // namespace marlevo

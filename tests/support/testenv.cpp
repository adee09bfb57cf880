#include "testenv.h"

#include <sqlite3.h>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>

#include "database.h"
#include "drivepaths.h"
#include "formregistry.h"
#include "globals.h"
#include "mi_frmMain.h"
#include "settings.h"
#include "shutdown.h"
#include "startup.h"
#include "texts.h"

namespace marlevo::test {

namespace {

void resetProgramState() {
    CloseAllDbs();
    unloadFrmMain();
    UnloadAllForms();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    resetModuleData();
    installQtTranslations(QString::fromLatin1(kDefaultLanguage));  // no German of a test before
}

void copyOrFail(const QString& from, const QString& to) {
    QFile::remove(to);
    if (!QFile::copy(from, to)) {
        ADD_FAILURE() << "cannot copy " << from.toStdString() << " to " << to.toStdString();
        return;
    }
    QFile::setPermissions(to, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                  QFileDevice::ReadGroup | QFileDevice::ReadOther);
}

}  // namespace

TestEnvironment::TestEnvironment() {
    if (!dir_.isValid())
        ADD_FAILURE() << "no temporary folder";
    for (const char* sub : {"home", "config", "runtime", "drive_d", "drive_e", "drive_f"})
        QDir(root()).mkpath(QString::fromLatin1(sub));
    QFile::setPermissions(root() + QStringLiteral("/runtime"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    setEnv("HOME", home());
    setEnv("XDG_CONFIG_HOME", configHome());
    setEnv("XDG_RUNTIME_DIR", root() + QStringLiteral("/runtime"));
    setEnv("MARLEVO_DRIVE_C", home());
    setEnv("MARLEVO_DRIVE_D", drive('d'));
    setEnv("MARLEVO_DRIVE_E", drive('e'));
    setEnv("MARLEVO_DRIVE_F", drive('f'));

    resetProgramState();
    auto ui = std::make_unique<ScriptedUi>();
    ui_ = ui.get();
    previousUi_ = setUserInterface(std::move(ui));
}

TestEnvironment::~TestEnvironment() {
    resetProgramState();
    setUserInterface(std::move(previousUi_));
    for (auto it = savedEnv_.rbegin(); it != savedEnv_.rend(); ++it) {
        if (it->second)
            qputenv(it->first.constData(), *it->second);
        else
            qunsetenv(it->first.constData());
    }
}

void TestEnvironment::setEnv(const char* name, const QString& value) {
    std::optional<QByteArray> old;
    if (qEnvironmentVariableIsSet(name))
        old = qgetenv(name);
    savedEnv_.emplace_back(QByteArray(name), old);
    qputenv(name, QFile::encodeName(value));
}

QString TestEnvironment::home() const {
    return root() + QStringLiteral("/home");
}
QString TestEnvironment::configHome() const {
    return root() + QStringLiteral("/config");
}
QString TestEnvironment::drive(char letter) const {
    if (letter == 'c' || letter == 'C')
        return home();
    return root() + QStringLiteral("/drive_") + QChar::fromLatin1(letter).toLower();
}
QString TestEnvironment::settingsFile() const {
    return settingsFilePath();
}

QString TestEnvironment::catalogueDir() {
    const QString fromEnv = qEnvironmentVariable("MARLEVO_CATALOGUE_DIR");
    if (!fromEnv.isEmpty())
        return fromEnv;
    return QString::fromUtf8(MARLEVO_CATALOGUE_DIR);
}

QString TestEnvironment::catalogueCopy(const QString& folderName) {
    return installCatalogue(root() + u'/' + folderName + QStringLiteral("/bx32.mda"));
}

QString TestEnvironment::installCatalogue(const QString& path) {
    const QString local = toLocalPath(path);
    const QString source = catalogueDir() + QStringLiteral("/bx32.mda");
    const QString host = catalogueDir() + QStringLiteral("/bxhost.mda");
    if (!QFileInfo::exists(source)) {
        ADD_FAILURE() << "demo catalogue missing at " << source.toStdString()
                      << " (build the target catalogue)";
        return local;
    }
    const QString folder = QFileInfo(local).absolutePath();
    QDir().mkpath(folder);
    copyOrFail(source, local);
    if (QFileInfo::exists(host))
        copyOrFail(host, folder + QStringLiteral("/bxhost.mda"));
    return local;
}

QString AppTest::openDemoCatalogue() {
    const QString path = env().catalogueCopy();
    gsDBPath = path;
    gsLanguage = QStringLiteral("83");
    gsCrLf = QStringLiteral("\r\n");
    gdbData = db::Database::open(path);
    OpenTextTable();
    return path;
}

QStringList AppTest::takeMessages() {
    QStringList out = ui().messageTexts();
    ui().messages.clear();
    return out;
}

void AppTest::endRun() {
    resetProgramState();
    ui().messages.clear();
}

MainRun AppTest::runMain(const QString& commandLine) {
    MainRun run;
    try {
        Main(commandLine);
    } catch (const ProgramEnd& end) {
        run.ended = true;
        run.code = end.code;
    }
    if (!run.ended && ui().ended()) {  // OnEnd::Record
        run.ended = true;
        run.code = *ui().endCode;
    }
    return run;
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        ADD_FAILURE() << "cannot write " << path.toStdString();
}

QByteArray readFileBytes(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

void execSql(const QString& dbPath, const QString& sql) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(dbPath).constData(), &db, SQLITE_OPEN_READWRITE,
                        nullptr) != SQLITE_OK) {
        ADD_FAILURE() << "cannot open " << dbPath.toStdString();
    } else if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << sqlite3_errmsg(db) << " in: " << sql.toStdString();
    }
    sqlite3_close(db);
}

void makeDatabaseWithoutResource(const QString& path) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    sqlite3* db = nullptr;
    if (sqlite3_open(QFile::encodeName(path).constData(), &db) != SQLITE_OK) {
        ADD_FAILURE() << "cannot create " << path.toStdString();
    } else if (sqlite3_exec(db, "CREATE TABLE Other(ID INTEGER); INSERT INTO Other VALUES(1);",
                            nullptr, nullptr, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << sqlite3_errmsg(db);
    }
    sqlite3_close(db);
}

DatabaseLock::DatabaseLock(const QString& path, Kind kind) {
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db_, SQLITE_OPEN_READWRITE,
                        nullptr) != SQLITE_OK)
        return;
    const char* begin = kind == Kind::Exclusive ? "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;"
                        : kind == Kind::Write   ? "BEGIN IMMEDIATE;"
                                                : "BEGIN; SELECT count(*) FROM sqlite_master;";
    locked_ = sqlite3_exec(db_, begin, nullptr, nullptr, nullptr) == SQLITE_OK;
}

DatabaseLock::~DatabaseLock() {
    if (db_) {
        sqlite3_exec(db_, "ROLLBACK;", nullptr, nullptr, nullptr);
        sqlite3_close(db_);
    }
}

QStringList filesIn(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

}  // namespace marlevo::test

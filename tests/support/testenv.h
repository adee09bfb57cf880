// Test environment: each test gets its own home, configuration folder (so its own settings
// file), drive roots c to f and runtime folder, all in one temporary folder; a fresh scripted
// user interface; and module data, database objects and windows reset before and after.
//
//   class MyTest : public marlevo::test::AppTest {};
//   TEST_F(MyTest, Something) {
//       const QString db = env().catalogueCopy();         // both catalogue files, own copy
//       SaveSetting("DBPath", db);
//       const auto run = runMain("");
//       EXPECT_FALSE(run.ended);
//       EXPECT_TRUE(ui().messages.empty());
//   }
//
// Drive c is the test's home folder; d, e and f are folders of their own.
#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>
#include <optional>
#include <vector>

#include "qtprinters.h"
#include "scriptedui.h"

struct sqlite3;

namespace marlevo::test {

class TestEnvironment {
public:
    TestEnvironment();
    ~TestEnvironment();
    TestEnvironment(const TestEnvironment&) = delete;
    TestEnvironment& operator=(const TestEnvironment&) = delete;

    QString root() const { return dir_.path(); }
    QString home() const;
    QString configHome() const;
    QString drive(char letter) const;  // root folder of drive c, d, e or f
    QString settingsFile() const;      // the settings file the program uses

    ScriptedUi& ui() { return *ui_; }

    // The folder of the built demo catalogue (bx32.mda and bxhost.mda).
    static QString catalogueDir();
    // A copy of both catalogue files in a folder of its own; returns the database's path.
    QString catalogueCopy(const QString& folderName = QStringLiteral("db"));
    // Copies both catalogue files so that the database is at path (a drive path or a path of
    // this system; the host file goes beside it). Returns the database's local path.
    QString installCatalogue(const QString& path);

private:
    QTemporaryDir dir_;
    ScriptedUi* ui_ = nullptr;  // owned by the interface registry while installed
    std::unique_ptr<UserInterface> previousUi_;
    std::vector<std::pair<QByteArray, std::optional<QByteArray>>> savedEnv_;
    void setEnv(const char* name, const QString& value);
};

// The outcome of one run of Main.
struct MainRun {
    bool ended = false;  // EndProgram was called
    int code = 0;
};

class AppTest : public ::testing::Test {
protected:
    TestEnvironment& env() { return *env_; }
    ScriptedUi& ui() { return env_->ui(); }
    // Runs Main with the command line; catches the end of the program.
    MainRun runMain(const QString& commandLine = {});
    // Ends a run of the program as the end of its process would (databases closed, forms
    // unloaded, module data reset) and forgets its messages, so that the next run starts afresh.
    void endRun();
    // Opens a copy of the demo catalogue as the program's database, in language 83, with its
    // text table, as start-up does for a page; returns the database's path.
    QString openDemoCatalogue();
    // The messages shown so far, which are then forgotten.
    QStringList takeMessages();

    void SetUp() override { env_ = std::make_unique<TestEnvironment>(); }
    void TearDown() override { env_.reset(); }

private:
    std::unique_ptr<TestEnvironment> env_;
};

// Helpers for bad database files.
void writeFile(const QString& path, const QByteArray& bytes);
QByteArray readFileBytes(const QString& path);
// Runs SQL on a database file (to prepare a copy: extra texts, changed records); fails the test
// on an error.
void execSql(const QString& dbPath, const QString& sql);
// A valid SQLite database with one table "Other" and no table Resource.
void makeDatabaseWithoutResource(const QString& path);
// Holds a lock on a database file for its lifetime (as another program would): Exclusive keeps
// every other connection out; Write (BEGIN IMMEDIATE) lets others read but not write; Read (a
// read transaction) lets others read and begin a write, but not commit it.
class DatabaseLock {
public:
    enum class Kind { Exclusive, Write, Read };
    explicit DatabaseLock(const QString& path, Kind kind = Kind::Exclusive);
    ~DatabaseLock();
    DatabaseLock(const DatabaseLock&) = delete;
    DatabaseLock& operator=(const DatabaseLock&) = delete;
    bool locked() const { return locked_; }

private:
    sqlite3* db_ = nullptr;
    bool locked_ = false;
};
// The names of the files in a folder (for "nothing created" checks).
QStringList filesIn(const QString& folder);

}  // namespace marlevo::test

// Start-up: finding and opening the database, the database prompt, the text table, and every
// kind of bad database file.
#include <unistd.h>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

#include "drivepaths.h"
#include "globals.h"
#include "mi_frmMain.h"
#include "settings.h"
#include "startup.h"
#include "testenv.h"
#include "texts.h"

namespace marlevo {
namespace {

using test::AppTest;
using test::readFileBytes;
using test::writeFile;

const QString kDBPath = QStringLiteral("DBPath");

class Startup : public AppTest {
protected:
    // The settings file's bytes (empty when there is none).
    QByteArray settingsBytes() { return readFileBytes(settingsFilePath()); }

    void expectRunning() {
        EXPECT_TRUE(ui().messageTexts().isEmpty()) << ui().messageTexts().join(" | ").toStdString();
        EXPECT_FALSE(ui().ended());
        EXPECT_TRUE(frmMainLoaded());
        ASSERT_TRUE(gdbData);
        EXPECT_TRUE(grsResource.isOpen());
    }
    void expectEndedWithoutWindow() {
        EXPECT_TRUE(ui().ended());
        EXPECT_FALSE(frmMainLoaded());
        EXPECT_FALSE(gdbData);
        EXPECT_FALSE(grsResource.isOpen());
    }
};

TEST_F(Startup, OpensTheStoredDatabase) {
    const QString db = env().catalogueCopy();
    ASSERT_TRUE(SaveSetting(kDBPath, db));
    const QByteArray before = settingsBytes();
    runMain();
    expectRunning();
    EXPECT_EQ(gsDBPath, db);
    EXPECT_EQ(gsLanguage, QStringLiteral("83"));
    EXPECT_EQ(gsCrLf, QStringLiteral("\r\n"));
    EXPECT_TRUE(ui().prompts.empty());
    EXPECT_EQ(settingsBytes(), before);
    EXPECT_FALSE(QApplication::overrideCursor());  // the hourglass is gone
}

TEST_F(Startup, DefaultPathIsTheDepotFolderOfDriveC) {
    const QString db = env().installCatalogue(QStringLiteral("c:\\depot\\bx32.mda"));
    runMain();
    expectRunning();
    EXPECT_EQ(gsDBPath, env().home() + QStringLiteral("/depot/bx32.mda"));
    EXPECT_EQ(gsDBPath, db);
    EXPECT_FALSE(QFile::exists(settingsFilePath()));  // nothing saved
}

TEST_F(Startup, StoredPathMissingTheLastDriveWithTheFileWins) {
    env().installCatalogue(QStringLiteral("d:\\DEPOT\\BX32.MDA"));
    env().installCatalogue(QStringLiteral("f:\\depot\\bx32.mda"));  // found whatever the case
    ASSERT_TRUE(SaveSetting(kDBPath, env().root() + QStringLiteral("/gone/bx32.mda")));
    runMain();
    expectRunning();
    EXPECT_EQ(gsDBPath, env().drive('f') + QStringLiteral("/depot/bx32.mda"));
    EXPECT_EQ(GetSetting(kDBPath), QStringLiteral("f:\\DEPOT\\BX32.MDA"));
}

TEST_F(Startup, FindDatabasePathSavesOnlyAChange) {
    const QString onD = env().installCatalogue(QStringLiteral("d:\\DEPOT\\BX32.MDA"));
    gsDBPath = onD;
    FindDatabasePath();
    EXPECT_EQ(gsDBPath, onD);
    EXPECT_FALSE(QFile::exists(settingsFilePath()));

    gsDBPath = env().root() + QStringLiteral("/gone/bx32.mda");
    FindDatabasePath();
    EXPECT_EQ(gsDBPath, onD);
    EXPECT_EQ(GetSetting(kDBPath), QStringLiteral("d:\\DEPOT\\BX32.MDA"));
}

TEST_F(Startup, AFailedDriveLookEndsTheSearchWithoutChanges) {
    env().installCatalogue(QStringLiteral("d:\\DEPOT\\BX32.MDA"));
    env().installCatalogue(QStringLiteral("f:\\DEPOT\\BX32.MDA"));
    // Drive e's root has a name too long to look at.
    qputenv("MARLEVO_DRIVE_E", QFile::encodeName(env().root() + u'/' + QString(300, u'e')));
    const QString stored = env().root() + QStringLiteral("/gone/bx32.mda");
    gsDBPath = stored;
    FindDatabasePath();
    EXPECT_EQ(gsDBPath, stored);
    EXPECT_FALSE(QFile::exists(settingsFilePath()));
}

TEST_F(Startup, NoDatabaseAnywhereCancelledPromptEnds) {
    const QString stored = env().root() + QStringLiteral("/gone/bx32.mda");
    ASSERT_TRUE(SaveSetting(kDBPath, stored));
    const test::MainRun run = runMain();
    ASSERT_EQ(ui().prompts.size(), 1u);
    const FilePrompt& p = ui().prompts.front();
    EXPECT_EQ(p.title, QStringLiteral("Where is BX32.MDA?"));
    EXPECT_EQ(p.filter, QStringLiteral("Database (*.mda)"));
    EXPECT_EQ(p.initialFolder, env().home() + QStringLiteral("/depot"));
    EXPECT_TRUE(p.mustExist);
    ASSERT_EQ(ui().messages.size(), 1u);
    EXPECT_EQ(ui().messages[0].text,
              QStringLiteral("Please specify database path to run the program."));
    EXPECT_EQ(ui().messages[0].icon, MsgIcon::Critical);
    EXPECT_EQ(ui().messages[0].caption, QStringLiteral("Marlevo"));
    EXPECT_TRUE(run.ended);
    expectEndedWithoutWindow();
    EXPECT_EQ(GetSetting(kDBPath), stored);
}

// In a German run the prompt and its refusal are worded in German; the folder stays as it is.
TEST_F(Startup, TheDatabasePromptOfAGermanRunIsWordedInGerman) {
    ASSERT_TRUE(SaveSetting(QStringLiteral("Language"), QStringLiteral("44")));
    ASSERT_TRUE(SaveSetting(kDBPath, env().root() + QStringLiteral("/gone/bx32.mda")));
    const test::MainRun run = runMain();
    ASSERT_EQ(ui().prompts.size(), 1u);
    EXPECT_EQ(ui().prompts.front().title, QStringLiteral("Wo ist BX32.MDA?"));
    EXPECT_EQ(ui().prompts.front().filter, QStringLiteral("Datenbank (*.mda)"));
    EXPECT_EQ(ui().prompts.front().initialFolder, env().home() + QStringLiteral("/depot"));
    ASSERT_EQ(ui().messages.size(), 1u);
    EXPECT_EQ(ui().messages[0].text,
              QStringLiteral("Bitte geben Sie den Pfad der Datenbank an, um das Programm "
                             "auszuführen."));
    EXPECT_TRUE(run.ended);
}

TEST_F(Startup, PromptOpensForAFolderOrAnEmptyPath) {
    QDir().mkpath(env().root() + QStringLiteral("/folder.mda"));
    for (const QString& stored : {env().root() + QStringLiteral("/folder.mda"), QString(),
                                  env().root() + QStringLiteral("/no/such/folder/bx32.mda")}) {
        SCOPED_TRACE(stored.toStdString());
        ASSERT_TRUE(SaveSetting(kDBPath, stored));
        ui().prompts.clear();
        ui().messages.clear();
        runMain();
        EXPECT_EQ(ui().prompts.size(), 1u);
        EXPECT_TRUE(ui().ended());
        EXPECT_EQ(GetSetting(kDBPath, QStringLiteral("none")), stored);
        resetModuleData();
        ui().endCode.reset();
    }
}

TEST_F(Startup, FileChosenInThePromptIsSavedOnceItOpens) {
    ASSERT_TRUE(SaveSetting(kDBPath, env().root() + QStringLiteral("/gone/bx32.mda")));
    const QString chosen = env().catalogueCopy(QStringLiteral("chosen"));
    ui().files.push_back(chosen);
    runMain();
    expectRunning();
    EXPECT_EQ(ui().prompts.size(), 1u);
    EXPECT_EQ(gsDBPath, chosen);
    EXPECT_EQ(GetSetting(kDBPath), chosen);
}

// Bad database files: what the user sees, and that nothing is created, changed or saved.
struct BadFile {
    const char* name;
    std::function<void(const QString& path, test::TestEnvironment& env)> make;
    int messages;  // message boxes before the end (0: at least one)
};

QByteArray randomBytes(int n) {
    QByteArray b(n, '\0');
    for (char& c : b) c = static_cast<char>(QRandomGenerator::global()->bounded(256));
    return b;
}

const std::vector<BadFile>& badFiles() {
    static const std::vector<BadFile> files = {
        {"random bytes", [](const QString& p, auto&) { writeFile(p, randomBytes(65536)); }, 1},
        {"text file", [](const QString& p, auto&) { writeFile(p, "not a database\n"); }, 1},
        {"truncated database",
         [](const QString& p, test::TestEnvironment& env) {
             const QByteArray whole =
                 readFileBytes(test::TestEnvironment::catalogueDir() + QStringLiteral("/bx32.mda"));
             ASSERT_GT(whole.size(), 8192);
             writeFile(p, whole.left(whole.size() / 3));
             (void)env;
         },
         0},
        {"no table Resource", [](const QString& p, auto&) { test::makeDatabaseWithoutResource(p); },
         2},
        {"empty file", [](const QString& p, auto&) { writeFile(p, QByteArray()); }, 0},
    };
    return files;
}

class BadDatabase : public Startup, public ::testing::WithParamInterface<size_t> {};

TEST_P(BadDatabase, StoredFileEndsCleanly) {
    const BadFile& bad = badFiles()[GetParam()];
    const QString path = env().root() + QStringLiteral("/bad/bx32.mda");
    bad.make(path, env());
    ASSERT_TRUE(SaveSetting(kDBPath, path));
    const QByteArray settings = settingsBytes();
    const QByteArray file = readFileBytes(path);
    const QStringList folder = test::filesIn(QFileInfo(path).absolutePath());

    runMain();
    expectEndedWithoutWindow();
    EXPECT_TRUE(ui().prompts.empty());
    if (bad.messages)
        EXPECT_EQ(static_cast<int>(ui().messages.size()), bad.messages);
    else
        EXPECT_GE(ui().messages.size(), 1u);
    for (const auto& m : ui().messages) EXPECT_FALSE(m.text.isEmpty());
    EXPECT_EQ(readFileBytes(path), file);
    EXPECT_EQ(test::filesIn(QFileInfo(path).absolutePath()), folder);
    EXPECT_EQ(settingsBytes(), settings);
}

TEST_P(BadDatabase, FileChosenInThePromptIsNotSaved) {
    const BadFile& bad = badFiles()[GetParam()];
    const QString stored = env().root() + QStringLiteral("/gone/bx32.mda");
    ASSERT_TRUE(SaveSetting(kDBPath, stored));
    const QString chosen = env().root() + QStringLiteral("/bad/chosen.mda");
    bad.make(chosen, env());
    const QByteArray settings = settingsBytes();
    const QByteArray file = readFileBytes(chosen);
    ui().files.push_back(chosen);

    runMain();
    expectEndedWithoutWindow();
    EXPECT_EQ(ui().prompts.size(), 1u);
    EXPECT_GE(ui().messages.size(), 1u);
    EXPECT_EQ(settingsBytes(), settings);  // DBPath still names the missing file
    EXPECT_EQ(GetSetting(kDBPath), stored);
    EXPECT_EQ(readFileBytes(chosen), file);

    // So the next start offers the prompt again.
    resetModuleData();
    ui().endCode.reset();
    runMain();
    EXPECT_EQ(ui().prompts.size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Files, BadDatabase, ::testing::Range<size_t>(0, badFiles().size()),
                         [](const auto& info) {
                             QString n = QString::fromLatin1(badFiles()[info.param].name);
                             n.replace(u' ', u'_');
                             return n.toStdString();
                         });

TEST_F(Startup, MissingResourceShowsNumberThenText) {
    const QString path = env().root() + QStringLiteral("/bad/bx32.mda");
    test::makeDatabaseWithoutResource(path);
    ASSERT_TRUE(SaveSetting(kDBPath, path));
    runMain();
    ASSERT_EQ(ui().messages.size(), 2u);
    bool isNumber = false;
    ui().messages[0].text.toInt(&isNumber);
    EXPECT_TRUE(isNumber) << ui().messages[0].text.toStdString();
    EXPECT_TRUE(ui().messages[1].text.contains(QStringLiteral("Resource")))
        << ui().messages[1].text.toStdString();
    EXPECT_TRUE(ui().ended());
}

TEST_F(Startup, LockedDatabaseShowsTheEngineText) {
    const QString db = env().catalogueCopy();
    ASSERT_TRUE(SaveSetting(kDBPath, db));
    test::DatabaseLock lock(db);
    ASSERT_TRUE(lock.locked());
    runMain();
    expectEndedWithoutWindow();
    ASSERT_EQ(ui().messages.size(), 1u);
    EXPECT_TRUE(ui().messages[0].text.contains(QStringLiteral("locked"), Qt::CaseInsensitive))
        << ui().messages[0].text.toStdString();
    EXPECT_TRUE(ui().prompts.empty());
}

TEST_F(Startup, UnreadableDatabaseShowsTheEngineText) {
    if (::geteuid() == 0)
        GTEST_SKIP() << "file permissions do not bind root";
    const QString db = env().catalogueCopy();
    ASSERT_TRUE(SaveSetting(kDBPath, db));
    QFile::setPermissions(db, QFileDevice::Permissions());
    runMain();
    expectEndedWithoutWindow();
    EXPECT_EQ(ui().messages.size(), 1u);
    EXPECT_TRUE(ui().prompts.empty());
}

TEST_F(Startup, GarbageSettingsFallBackToDefaults) {
    env().installCatalogue(QStringLiteral("c:\\depot\\bx32.mda"));
    QByteArray garbage(2048, '\0');
    for (char& c : garbage) c = static_cast<char>(QRandomGenerator::global()->bounded(256));
    writeFile(settingsFilePath(), garbage);
    runMain();
    expectRunning();
    EXPECT_EQ(gsLanguage, QStringLiteral("83"));
    EXPECT_EQ(readFileBytes(settingsFilePath()), garbage);
}

TEST_F(Startup, UnknownLanguageStartsWithEmptyTexts) {
    ASSERT_TRUE(SaveSetting(kDBPath, env().catalogueCopy()));
    ASSERT_TRUE(SaveSetting(QStringLiteral("language"), QStringLiteral("garbage")));
    runMain();
    expectRunning();
    EXPECT_EQ(gsLanguage, QStringLiteral("garbage"));
    EXPECT_EQ(GetText(118).toString(), QString());
}

}  // namespace
}  // namespace marlevo

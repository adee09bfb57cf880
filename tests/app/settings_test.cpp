// The settings file: case-insensitive keys, defaults for anything unreadable, atomic writes
// that keep the rest of the file.
#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include "filesizelimit.h"
#include "settings.h"
#include "testenv.h"

namespace marlevo {
namespace {

using test::AppTest;
using test::readFileBytes;
using test::writeFile;

class Settings : public AppTest {};

TEST_F(Settings, LivesInTheConfigurationFolder) {
    EXPECT_EQ(settingsFilePath(), env().configHome() + QStringLiteral("/Marlevo/Marlevo.ini"));
    qputenv("XDG_CONFIG_HOME", "relative/not/used");
    EXPECT_EQ(settingsFilePath(), env().home() + QStringLiteral("/.config/Marlevo/Marlevo.ini"));
}

TEST_F(Settings, ReadingCreatesNothingAndGivesTheDefault) {
    EXPECT_EQ(GetSetting(QStringLiteral("DBPath"), QStringLiteral("c:\\depot\\bx32.mda")),
              QStringLiteral("c:\\depot\\bx32.mda"));
    EXPECT_EQ(GetSetting(QStringLiteral("GroupAccessCode")), QString());
    EXPECT_FALSE(QFile::exists(settingsFilePath()));
    EXPECT_FALSE(QDir(env().configHome() + QStringLiteral("/Marlevo")).exists());
}

TEST_F(Settings, KeysMatchWithoutRegardToCase) {
    ASSERT_TRUE(SaveSetting(QStringLiteral("TabIndex"), QStringLiteral("2")));
    EXPECT_EQ(GetSetting(QStringLiteral("Tabindex"), QStringLiteral("0")), QStringLiteral("2"));
    EXPECT_EQ(GetSetting(QStringLiteral("TABINDEX"), QStringLiteral("0")), QStringLiteral("2"));

    // A write replaces every case variant, also ones written by hand.
    writeFile(settingsFilePath(), "[settings]\ntabindex=3\nTABINDEX=1\nLanguage=44\n");
    EXPECT_EQ(GetSetting(QStringLiteral("Tabindex")), QStringLiteral("3"));
    ASSERT_TRUE(SaveSetting(QStringLiteral("TabIndex"), QStringLiteral("2")));
    EXPECT_EQ(readFileBytes(settingsFilePath()),
              QByteArray("[settings]\nTabIndex=2\nLanguage=44\n"));
}

TEST_F(Settings, WriteKeepsTheRestOfTheFile) {
    writeFile(settingsFilePath(),
              "; written by hand\n[Other]\nDBPath=elsewhere\n\n[Settings]\nLanguage=44\n\n"
              "[More]\nx=1\n");
    ASSERT_TRUE(SaveSetting(QStringLiteral("DBPath"), QStringLiteral("c:\\depot\\bx32.mda")));
    EXPECT_EQ(readFileBytes(settingsFilePath()),
              QByteArray("; written by hand\n[Other]\nDBPath=elsewhere\n\n[Settings]\nLanguage=44\n"
                         "DBPath=c:\\depot\\bx32.mda\n\n[More]\nx=1\n"));
    EXPECT_EQ(GetSetting(QStringLiteral("DBPath")), QStringLiteral("c:\\depot\\bx32.mda"));
}

TEST_F(Settings, ValuesComeBackAsWritten) {
    const QString values[] = {
        QStringLiteral("c:\\depot\\bx32.mda"),
        QStringLiteral("/home/x/My Files/bx32.mda"),
        QStringLiteral(" leading and trailing "),
        QStringLiteral("line\nbreak\r\tand tab"),
        QStringLiteral("\"quoted\" \\ back"),
        QStringLiteral("a=b;c#d[e]"),
        QString(),
        QStringLiteral("Grüße ✓"),
    };
    for (const QString& v : values) {
        SCOPED_TRACE(v.toStdString());
        ASSERT_TRUE(SaveSetting(QStringLiteral("Value"), v));
        EXPECT_EQ(GetSetting(QStringLiteral("value"), QStringLiteral("default")), v);
    }
    // Nothing but the one entry ended up in the file.
    ASSERT_TRUE(SaveSetting(QStringLiteral("Value"), QStringLiteral("x")));
    EXPECT_EQ(readFileBytes(settingsFilePath()), QByteArray("[Settings]\nValue=x\n"));
}

TEST_F(Settings, GarbageGivesDefaultsAndNeverBreaks) {
    QByteArray random(4096, '\0');
    for (char& c : random) c = static_cast<char>(QRandomGenerator::global()->bounded(256));
    const struct {
        const char* name;
        QByteArray content;
    } files[] = {
        {"random bytes", random},
        {"nul bytes", QByteArray(100, '\0')},
        {"no equals sign", "[Settings]\nDBPath\nLanguage 44\n"},
        {"key outside the section", "DBPath=x\n[Other]\nLanguage=44\n"},
        {"broken section header", "[Settings\nLanguage=44\n"},
        {"invalid UTF-8", "[Settings]\n\xff\xfe=\xc3\n"},
    };
    for (const auto& f : files) {
        SCOPED_TRACE(f.name);
        writeFile(settingsFilePath(), f.content);
        EXPECT_EQ(GetSetting(QStringLiteral("Language"), QStringLiteral("83")),
                  QStringLiteral("83"));
        // A write still works and keeps the reading right.
        ASSERT_TRUE(SaveSetting(QStringLiteral("TabIndex"), QStringLiteral("1")));
        EXPECT_EQ(GetSetting(QStringLiteral("Tabindex")), QStringLiteral("1"));
        EXPECT_EQ(GetSetting(QStringLiteral("Language"), QStringLiteral("83")),
                  QStringLiteral("83"));
    }
}

TEST_F(Settings, UnreadableFileIsNeverOverwritten) {
    // A folder where the file should be, and a file too large to be a settings file.
    QDir().mkpath(settingsFilePath());
    EXPECT_EQ(GetSetting(QStringLiteral("Language"), QStringLiteral("83")), QStringLiteral("83"));
    EXPECT_FALSE(SaveSetting(QStringLiteral("Language"), QStringLiteral("44")));
    EXPECT_TRUE(QFileInfo(settingsFilePath()).isDir());
    QDir(settingsFilePath()).removeRecursively();

    const QByteArray big = "[Settings]\nLanguage=44\n" + QByteArray(kMaxSettingsFileSize, 'x');
    writeFile(settingsFilePath(), big);
    EXPECT_EQ(GetSetting(QStringLiteral("Language"), QStringLiteral("83")), QStringLiteral("83"));
    EXPECT_FALSE(SaveSetting(QStringLiteral("Language"), QStringLiteral("44")));
    EXPECT_EQ(readFileBytes(settingsFilePath()), big);
}

TEST_F(Settings, AWriteThatCannotHappenLeavesNoTrace) {
    // The configuration folder's parent is a file: nothing can be created.
    writeFile(env().configHome() + QStringLiteral("/Marlevo"), "not a folder");
    EXPECT_FALSE(SaveSetting(QStringLiteral("Language"), QStringLiteral("44")));
    EXPECT_EQ(readFileBytes(env().configHome() + QStringLiteral("/Marlevo")),
              QByteArray("not a folder"));
    EXPECT_EQ(test::filesIn(env().configHome()), QStringList{QStringLiteral("Marlevo")});
}

// A full disk, as the file-size limit makes it for this process alone: the write reports the
// failure, the old bytes stay and no new file is left beside them.
TEST_F(Settings, AWriteTheDiskCannotTakeKeepsTheOldFile) {
    const QByteArray old = "[Settings]\nDBPath=c:\\depot\\bx32.mda\nLanguage=44\nTabIndex=2\n";
    writeFile(settingsFilePath(), old);
    const QString folder = env().configHome() + QStringLiteral("/Marlevo");

    bool written = true;
    {
        const test::FileSizeLimit limit(32);
        ASSERT_TRUE(limit.ok());
        written = SaveSetting(QStringLiteral("MainLeft"), QString(200, u'1'));
    }

    EXPECT_FALSE(written);
    EXPECT_EQ(readFileBytes(settingsFilePath()), old);
    EXPECT_EQ(test::filesIn(folder), QStringList{QStringLiteral("Marlevo.ini")});
    EXPECT_EQ(GetSetting(QStringLiteral("Language")), QStringLiteral("44"));
}

// What a killed write left beside the file goes with the next write that succeeds; lines the
// program does not own come back byte for byte, also where they are not UTF-8.
TEST_F(Settings, AWriteClearsLeftoversAndKeepsForeignBytes) {
    const QString folder = env().configHome() + QStringLiteral("/Marlevo");
    const QByteArray foreign = "; caf\xe9 \xff\xfe\r\n[Other]\nName=M\xfcller\r\n";
    writeFile(settingsFilePath(), foreign + "[Settings]\nLanguage=44\nNote=\xe9t\xe9\n");
    writeFile(settingsFilePath() + QStringLiteral(".new"), "[Settings]\nLang");
    writeFile(settingsFilePath() + QStringLiteral(".aB3xQ9"), "cut off");

    ASSERT_TRUE(SaveSetting(QStringLiteral("Language"), QStringLiteral("83")));
    EXPECT_EQ(readFileBytes(settingsFilePath()),
              foreign + "[Settings]\nLanguage=83\nNote=\xe9t\xe9\n");
    EXPECT_EQ(test::filesIn(folder), QStringList{QStringLiteral("Marlevo.ini")});
}

}  // namespace
}  // namespace marlevo

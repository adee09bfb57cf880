// The settings file: case-insensitive keys, defaults for anything unreadable, atomic writes
// that keep the rest of the file.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <csignal>

#include "filesizelimit.h"
#include "settings.h"
#include "testenv.h"

namespace marlevo {
namespace {

using test::AppTest;
using test::readFileBytes;
using test::writeFile;

class Settings : public AppTest {};

// What a write leaves in the folder: the settings and the lock file that every write holds.
const QStringList kSettingsFiles = {QStringLiteral("Marlevo.ini"),
                                    QStringLiteral("Marlevo.ini.lock")};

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
    EXPECT_EQ(test::filesIn(folder), kSettingsFiles);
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
    writeFile(settingsFilePath() + QStringLiteral(".backup-1"), "not one of ours");

    ASSERT_TRUE(SaveSetting(QStringLiteral("Language"), QStringLiteral("83")));
    EXPECT_EQ(readFileBytes(settingsFilePath()),
              foreign + "[Settings]\nLanguage=83\nNote=\xe9t\xe9\n");
    EXPECT_EQ(test::filesIn(folder),
              (QStringList{"Marlevo.ini", "Marlevo.ini.backup-1", "Marlevo.ini.lock"}));
}

// Two copies of the program saving at the same moment, each 1,000 keys of its own: every key of
// both is there afterwards, and so are the keys saved before (a lost DBPath would make the next
// start ask for the database).
TEST_F(Settings, TwoCopiesSavingAtOnceKeepEveryKey) {
    writeFile(settingsFilePath(), "[Settings]\nDBPath=c:\\depot\\bx32.mda\nLanguage=44\n");
    constexpr int kSaves = 1000;
    const char* const copies[] = {"First", "Second"};
    const auto key = [](const char* copy, int i) {
        return QStringLiteral("%1%2").arg(copy).arg(i);
    };

    int gate[2];
    ASSERT_EQ(::pipe(gate), 0);
    std::vector<pid_t> writers;
    for (const char* copy : copies) {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // The child saves and ends at once, without the test program's cleanup.
            ::close(gate[1]);
            char go = 0;
            (void)!::read(gate[0], &go, 1);  // both start when the gate opens
            bool saved = true;
            for (int i = 0; i < kSaves; ++i)
                saved = SaveSetting(key(copy, i), QString::number(i)) && saved;
            ::_exit(saved ? 0 : 1);
        }
        writers.push_back(pid);
    }
    ::close(gate[0]);
    ::close(gate[1]);  // opens the gate
    for (const pid_t pid : writers) {
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a save failed";
    }

    EXPECT_EQ(GetSetting(QStringLiteral("DBPath")), QStringLiteral("c:\\depot\\bx32.mda"));
    EXPECT_EQ(GetSetting(QStringLiteral("Language")), QStringLiteral("44"));
    QStringList lost;
    for (const char* copy : copies) {
        for (int i = 0; i < kSaves; ++i) {
            if (GetSetting(key(copy, i)) != QString::number(i))
                lost << key(copy, i);
        }
    }
    EXPECT_TRUE(lost.isEmpty()) << lost.size() << " keys lost, "
                                << lost.join(u' ').left(200).toStdString();
    EXPECT_EQ(test::filesIn(env().configHome() + QStringLiteral("/Marlevo")), kSettingsFiles);
}

// One size limit for the reader and the writer: a file at the limit is read, one a byte larger
// is not; a write that would pass the limit is refused and the old file stays, so a save never
// leaves a file that every later start would read as empty.
// A copy that never lets go of the lock (stopped in the middle of a write) makes a write wait
// for a while and then fail, never freeze the program; the file stays as it was.
TEST_F(Settings, ALockHeldForGoodRefusesTheWriteAfterTheWait) {
    ASSERT_TRUE(SaveSetting(QStringLiteral("DBPath"), QStringLiteral("c:\\depot\\bx32.mda")));
    const QByteArray before = readFileBytes(settingsFilePath());
    const int fd =
        ::open(QFile::encodeName(settingsFilePath() + QStringLiteral(".lock")).constData(),
               O_RDWR | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    const pid_t holder = ::fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {  // another copy: its own open file description, holding the lock
        const int own = ::open(
            QFile::encodeName(settingsFilePath() + QStringLiteral(".lock")).constData(), O_RDWR);
        ::flock(own, LOCK_EX);
        ::pause();
        ::_exit(0);
    }
    // Wait until the other copy holds the lock.
    while (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        ::flock(fd, LOCK_UN);
        ::usleep(1000);
    }
    EXPECT_FALSE(SaveSetting(QStringLiteral("Language"), QStringLiteral("44")));
    ::kill(holder, SIGKILL);
    ::waitpid(holder, nullptr, 0);
    ::close(fd);
    EXPECT_EQ(readFileBytes(settingsFilePath()), before);
    EXPECT_TRUE(SaveSetting(QStringLiteral("Language"), QStringLiteral("44")));  // free again
}

TEST_F(Settings, TheSizeLimitHoldsForReadingAndWriting) {
    const QByteArray head = "[Settings]\nDBPath=c:\\depot\\bx32.mda\nLanguage=44\n; ";
    const auto fileOfSize = [&](qint64 size) {
        return head + QByteArray(size - head.size() - 1, 'x') + '\n';
    };
    const struct {
        const char* name;
        qint64 size;
        bool read;
    } files[] = {
        {"a byte under the limit", kMaxSettingsFileSize - 1, true},
        {"at the limit", kMaxSettingsFileSize, true},
        {"a byte over the limit", kMaxSettingsFileSize + 1, false},
    };
    for (const auto& f : files) {
        SCOPED_TRACE(f.name);
        writeFile(settingsFilePath(), fileOfSize(f.size));
        EXPECT_EQ(GetSetting(QStringLiteral("Language"), QStringLiteral("83")),
                  f.read ? QStringLiteral("44") : QStringLiteral("83"));
    }

    // A new entry "MainLeft=<value>\n" in a file 100 bytes under the limit: a value of 90
    // characters fills it exactly, one of 91 would pass it.
    const struct {
        const char* name;
        int valueLength;
        bool saved;
    } writes[] = {
        {"up to the limit", 90, true},
        {"past the limit", 91, false},
    };
    for (const auto& w : writes) {
        SCOPED_TRACE(w.name);
        const QByteArray old = fileOfSize(kMaxSettingsFileSize - 100);
        writeFile(settingsFilePath(), old);
        const QString value(w.valueLength, u'1');
        EXPECT_EQ(SaveSetting(QStringLiteral("MainLeft"), value), w.saved);
        EXPECT_EQ(GetSetting(QStringLiteral("MainLeft")), w.saved ? value : QString());
        EXPECT_EQ(GetSetting(QStringLiteral("DBPath")), QStringLiteral("c:\\depot\\bx32.mda"));
        if (!w.saved) {
            EXPECT_EQ(readFileBytes(settingsFilePath()), old);
        }
    }
    EXPECT_EQ(test::filesIn(env().configHome() + QStringLiteral("/Marlevo")), kSettingsFiles);
}

}  // namespace
}  // namespace marlevo

// The settings file: case-insensitive keys, defaults for anything unreadable, atomic writes
// that keep the rest of the file.
#include <fcntl.h>
#include <grp.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <csignal>
#include <functional>

#include "filerights.h"
#include "filesizelimit.h"
#include "globals.h"
#include "settings.h"
#include "startup.h"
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
    writeFile(settingsFilePath() + QStringLiteral(".~marlevo-write-aB3xQ9zK"), "cut off");
    writeFile(settingsFilePath() + QStringLiteral(".backup-1"), "not one of ours");

    ASSERT_TRUE(SaveSetting(QStringLiteral("Language"), QStringLiteral("83")));
    EXPECT_EQ(readFileBytes(settingsFilePath()),
              foreign + "[Settings]\nLanguage=83\nNote=\xe9t\xe9\n");
    EXPECT_EQ(test::filesIn(folder),
              (QStringList{"Marlevo.ini", "Marlevo.ini.backup-1", "Marlevo.ini.lock"}));
}

// The user's own files beside the settings stay, whatever their names look like; of the files
// that carry a write's own mark only regular files go (a link or a folder so named is not a
// leftover of a write).
TEST_F(Settings, AWriteRemovesNothingButItsOwnLeftovers) {
    const QString folder = env().configHome() + QStringLiteral("/Marlevo");
    const QString settings = settingsFilePath();
    writeFile(settings, "[Settings]\nLanguage=44\n");
    const QString target = env().root() + QStringLiteral("/target.ini");
    writeFile(target, "the link's own file");
    const QStringList usersFiles = {"Marlevo.ini.backup", "Marlevo.ini.orig01",
                                    "Marlevo.ini.AB12cd", "Marlevo.ini.~marlevo-write-short",
                                    "Marlevo.ini.~marlevo-write-aB3xQ9zK.bak"};
    for (const QString& name : usersFiles) writeFile(folder + u'/' + name, name.toUtf8());
    ASSERT_TRUE(QFile::link(target, folder + QStringLiteral("/Marlevo.ini.lnk123")));
    ASSERT_TRUE(
        QFile::link(target, folder + QStringLiteral("/Marlevo.ini.~marlevo-write-L1nkL1nk")));
    ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/Marlevo.ini.~marlevo-write-F0lderXy")));
    writeFile(folder + QStringLiteral("/Marlevo.ini.~marlevo-write-K1lledXy"), "[Settings]\nLa");

    ASSERT_TRUE(SaveSetting(QStringLiteral("Language"), QStringLiteral("83")));
    for (const QString& name : usersFiles)
        EXPECT_EQ(readFileBytes(folder + u'/' + name), name.toUtf8()) << name.toStdString();
    EXPECT_TRUE(QFileInfo(folder + QStringLiteral("/Marlevo.ini.lnk123")).isSymLink());
    EXPECT_TRUE(
        QFileInfo(folder + QStringLiteral("/Marlevo.ini.~marlevo-write-L1nkL1nk")).isSymLink());
    EXPECT_EQ(readFileBytes(target), QByteArray("the link's own file"));
    EXPECT_TRUE(QFileInfo(folder + QStringLiteral("/Marlevo.ini.~marlevo-write-F0lderXy")).isDir());
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("/Marlevo.ini.~marlevo-write-K1lledXy")));
    EXPECT_EQ(readFileBytes(settings), QByteArray("[Settings]\nLanguage=83\n"));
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

// What a save run as an ordinary user did: its exit code and the messages it showed.
struct OrdinaryRun {
    int code = -1;
    QStringList messages;
};

// Runs body in a child process that has no more rights than an ordinary user (as root: without
// root's power over file modes); the messages are those the child's copy of shown recorded.
OrdinaryRun asOrdinaryUser(const test::ScriptedUi& shown, const std::function<int()>& body) {
    int out[2];
    if (::pipe(out) != 0)
        return {};
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(out[0]);
        const test::WithoutFileOverride ordinary;
        const int code = ordinary.ok() ? body() : 20;
        const QByteArray texts = shown.messageTexts().join(u'\n').toUtf8();
        (void)!::write(out[1], texts.constData(), static_cast<size_t>(texts.size()));
        ::_exit(code);
    }
    ::close(out[1]);
    QByteArray texts;
    char buffer[4096];
    for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;) texts.append(buffer, n);
    ::close(out[0]);
    OrdinaryRun run;
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return run;
    run.code = WEXITSTATUS(status);
    if (!texts.isEmpty())
        run.messages = QString::fromUtf8(texts).split(u'\n');
    return run;
}

// The lock file left by a run under another account with the same home: this user may not
// write it (mode 0444) or not even read it (0000). A lock needs no write access, and a lock
// file nobody here can open is replaced: saving goes on. As root the file belongs to another
// user id and the saving copy runs without root's file capabilities, so the file is as closed
// to it as it would be to the user.
TEST_F(Settings, ALockFileOfAnotherAccountNeverStopsTheSaves) {
    const struct {
        const char* name;
        mode_t mode;
        bool keptAsItWas;
    } locks[] = {
        {"readable, not writable", 0444, true},
        {"not even readable", 0000, false},
    };
    const QString lock = settingsFilePath() + QStringLiteral(".lock");
    const QByteArray lockName = QFile::encodeName(lock);
    for (const auto& l : locks) {
        SCOPED_TRACE(l.name);
        writeFile(settingsFilePath(), "[Settings]\nDBPath=c:\\depot\\bx32.mda\n");
        QFile::remove(lock);
        writeFile(lock, {});
        if (::geteuid() == 0) {
            ASSERT_EQ(::chown(lockName.constData(), 4321, 4321), 0);
        }
        ASSERT_EQ(::chmod(lockName.constData(), l.mode), 0);
        struct stat before {};
        ASSERT_EQ(::stat(lockName.constData(), &before), 0);

        const OrdinaryRun run = asOrdinaryUser(ui(), [&] {
            const int fd = ::open(lockName.constData(), O_RDWR | O_CLOEXEC);
            if (fd >= 0)
                return 10;  // the lock file is not closed to this copy: the case shows nothing
            if (!SaveSetting(QStringLiteral("Language"), QStringLiteral("44")) ||
                !SaveSetting(QStringLiteral("TabIndex"), QStringLiteral("2")))
                return 1;
            return 0;
        });
        EXPECT_EQ(run.code, 0) << "10: the lock file was writable; 1: a save failed";
        EXPECT_EQ(GetSetting(QStringLiteral("Language")), QStringLiteral("44"));
        EXPECT_EQ(GetSetting(QStringLiteral("Tabindex")), QStringLiteral("2"));
        EXPECT_EQ(GetSetting(QStringLiteral("DBPath")), QStringLiteral("c:\\depot\\bx32.mda"));
        struct stat after {};
        ASSERT_EQ(::stat(lockName.constData(), &after), 0);
        // Kept: still the other account's file; replaced: one this user may use.
        EXPECT_EQ(after.st_uid == before.st_uid && (after.st_mode & 0777) == l.mode, l.keptAsItWas);
        if (!l.keptAsItWas) {
            EXPECT_EQ(after.st_uid, ::geteuid());
            EXPECT_EQ(after.st_mode & 0777, 0644u);
        }
        EXPECT_EQ(test::filesIn(env().configHome() + QStringLiteral("/Marlevo")), kSettingsFiles);
    }
}

// A save that fails tells the person, in the program's language, naming the file and the cause:
// once for each setting in a run, so the start's DBPath does not hide a language chosen later;
// the three values of the exit steps give one box, and a setting saved again none. The next run
// tells again.
TEST_F(Settings, AFailedSaveSaysSoOncePerSetting) {
    const struct {
        const char* language;
        QString text;
    } runs[] = {
        {"83", QStringLiteral("The settings could not be saved in %1 (the file cannot be read).")},
        {"44", QStringLiteral("Die Einstellungen konnten nicht in %1 gespeichert werden (die "
                              "Datei ist nicht lesbar).")},
    };
    QDir().mkpath(settingsFilePath());  // a folder where the file should be
    for (const auto& run : runs) {
        SCOPED_TRACE(run.language);
        resetModuleData();
        gsLanguage = QString::fromLatin1(run.language);
        installQtTranslations(gsLanguage);  // as start-up does
        const struct {
            const char* place;
            std::vector<std::pair<QString, QString>> entries;
            bool told;
        } saves[] = {
            {"start-up", {{"DBPath", "f:\\DEPOT\\BX32.MDA"}}, true},
            {"language dialog", {{"Language", "44"}}, true},
            {"exit steps", {{"MainLeft", "1200"}, {"MainTop", "900"}, {"TabIndex", "2"}}, true},
            {"language dialog again", {{"language", "83"}}, false},
            {"exit steps again", {{"MainLeft", "15"}, {"TabIndex", "1"}}, false},
        };
        for (const auto& save : saves) {
            SCOPED_TRACE(save.place);
            EXPECT_FALSE(SaveSettings(save.entries));
            ASSERT_EQ(ui().messages.size(), save.told ? 1u : 0u)
                << ui().messageTexts().join(" | ").toStdString();
            if (save.told) {
                EXPECT_EQ(ui().messages[0].text, run.text.arg(settingsFilePath()));
                EXPECT_EQ(ui().messages[0].icon, MsgIcon::Warning);
            }
            ui().messages.clear();
        }
    }
}

// A settings folder this user may not write: the box names the refusal, whether the lock file
// has to be made first or is there already.
TEST_F(Settings, AFolderThatMayNotBeWrittenIsNamedAsSuch) {
    const QString folder = env().configHome() + QStringLiteral("/Marlevo");
    const QString lock = settingsFilePath() + QStringLiteral(".lock");
    for (const bool lockThere : {false, true}) {
        SCOPED_TRACE(lockThere ? "lock file there" : "no lock file");
        const QByteArray old = "[Settings]\nDBPath=c:\\depot\\bx32.mda\n";
        writeFile(settingsFilePath(), old);
        QFile::remove(lock);
        if (lockThere)
            writeFile(lock, {});
        ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0555), 0);

        const OrdinaryRun run = asOrdinaryUser(ui(), [] {
            return SaveSetting(QStringLiteral("Language"), QStringLiteral("44")) ? 1 : 0;
        });
        ::chmod(QFile::encodeName(folder).constData(), 0755);
        EXPECT_EQ(run.code, 0) << "1: the save did not fail";
        ASSERT_EQ(run.messages.size(), 1) << run.messages.join(" | ").toStdString();
        EXPECT_TRUE(run.messages[0].startsWith(
            QStringLiteral("The settings could not be saved in %1 (").arg(settingsFilePath())));
        EXPECT_TRUE(run.messages[0].endsWith(QStringLiteral(": Permission denied).")))
            << run.messages[0].toStdString();
        EXPECT_EQ(readFileBytes(settingsFilePath()), old);
    }
}

// The folder's entries cannot be flushed to the disk (a folder this user may write and search
// but not read cannot be opened to flush it) after the new file has taken its place: the setting
// is saved, and the box says so, and that a power failure may still undo it.
TEST_F(Settings, AFolderFlushThatFailsSaysTheSettingsAreSaved) {
    const QString folder = env().configHome() + QStringLiteral("/Marlevo");
    writeFile(settingsFilePath(), "[Settings]\nDBPath=c:\\depot\\bx32.mda\n");
    ASSERT_TRUE(SaveSetting(QStringLiteral("TabIndex"), QStringLiteral("1")));  // the lock file
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0300), 0);

    const OrdinaryRun run = asOrdinaryUser(
        ui(), [] { return SaveSetting(QStringLiteral("Language"), QStringLiteral("44")) ? 0 : 1; });
    ::chmod(QFile::encodeName(folder).constData(), 0755);
    EXPECT_EQ(run.code, 0) << "1: the save was reported as failed";
    EXPECT_EQ(
        run.messages,
        QStringList{QStringLiteral("The settings were saved in %1 but may not survive a power "
                                   "failure (the folder could not be flushed to the disk: "
                                   "Permission denied).")
                        .arg(settingsFilePath())});
    EXPECT_EQ(GetSetting(QStringLiteral("Language")), QStringLiteral("44"));
    EXPECT_EQ(GetSetting(QStringLiteral("DBPath")), QStringLiteral("c:\\depot\\bx32.mda"));
    EXPECT_EQ(test::filesIn(folder), kSettingsFiles);
}

// Runs body in a child process as the user uid:gid (from root); its exit code, -1 when the child
// could not become that user.
int asUser(uid_t uid, gid_t gid, const std::function<int()>& body) {
    const pid_t child = ::fork();
    if (child == 0) {
        if (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0)
            ::_exit(99);
        ::_exit(body());
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status) == 99 ? -1 : WEXITSTATUS(status);
}

// Started as root with the user's home (as sudo -E starts it): a save keeps the user's settings
// file and lock file the user's, with their modes, and what it has to make (the lock file, the
// first settings file, the settings folder) goes to the owner of the folder it is made in; so
// the user's next start reads the settings, and the user's saves still work.
TEST_F(Settings, ASaveUnderRootLeavesTheUsersFilesTheUsers) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root: only root can make a file of another user and give files away";
    constexpr uid_t kUser = 65534;
    constexpr gid_t kGroup = 65534;
    const QString folder = env().configHome() + QStringLiteral("/Marlevo");
    const QString lock = settingsFilePath() + QStringLiteral(".lock");
    const auto set = [](const QString& path, mode_t mode) {
        const QByteArray name = QFile::encodeName(path);
        ASSERT_EQ(::chown(name.constData(), kUser, kGroup), 0) << name.constData();
        ASSERT_EQ(::chmod(name.constData(), mode), 0) << name.constData();
    };
    // The user's configuration folder, in reach of the user.
    ASSERT_EQ(::chmod(QFile::encodeName(env().root()).constData(), 0711), 0);
    set(env().configHome(), 0755);

    const struct {
        const char* name;
        bool folder, file, lock;
    } cases[] = {
        {"the user's file and lock file", true, true, true},
        {"the user's file, no lock file yet", true, true, false},
        {"the user's folder, no file yet", true, false, false},
        {"no settings folder yet", false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(folder).removeRecursively();
        if (c.folder) {
            ASSERT_TRUE(QDir().mkpath(folder));
            set(folder, 0700);
        }
        if (c.file) {
            writeFile(settingsFilePath(), "[Settings]\nDBPath=c:\\depot\\bx32.mda\n");
            set(settingsFilePath(), 0600);
        }
        if (c.lock) {
            writeFile(lock, {});
            set(lock, 0600);
        }

        ASSERT_TRUE(SaveSetting(QStringLiteral("Language"), QStringLiteral("44")));

        for (const QString& path : {folder, settingsFilePath(), lock}) {
            struct stat st {};
            ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
            EXPECT_EQ(st.st_uid, kUser) << path.toStdString();
            EXPECT_EQ(st.st_gid, kGroup) << path.toStdString();
            const bool keptMode = path == folder ? c.folder : path == lock ? c.lock : c.file;
            if (keptMode) {
                EXPECT_EQ(st.st_mode & 07777, path == folder ? 0700u : 0600u) << path.toStdString();
            }
        }
        // The user's next start.
        const int code = asUser(kUser, kGroup, [&] {
            if (GetSetting(QStringLiteral("Language")) != QStringLiteral("44") ||
                (c.file && GetSetting(QStringLiteral("DBPath")).isEmpty()))
                return 1;
            return SaveSetting(QStringLiteral("TabIndex"), QStringLiteral("2")) ? 0 : 2;
        });
        EXPECT_EQ(code, 0) << "1: the user could not read the settings; 2: the user's save failed";
        EXPECT_EQ(GetSetting(QStringLiteral("Tabindex")), QStringLiteral("2"));
        EXPECT_EQ(test::filesIn(folder), kSettingsFiles);
    }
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

#include "settings.h"

#include "globals.h"
#include "translation.h"
#include "ui.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSet>
#include <QStringList>
#include <algorithm>
#include <chrono>
#include <optional>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>

namespace marlevo {

namespace {

QString configHome() {
    const QString xdg = qEnvironmentVariable("XDG_CONFIG_HOME");
    // Only an absolute XDG_CONFIG_HOME counts (XDG base directory rules).
    if (!xdg.isEmpty() && QDir::isAbsolutePath(xdg))
        return xdg;
    return QDir::homePath() + QStringLiteral("/.config");
}

bool sameKey(QStringView a, QStringView b) {
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

// One parsed line of the file. Every line read keeps its bytes, so a write gives back the lines
// it does not change exactly as they were, valid UTF-8 or not.
struct Line {
    enum Kind { Other, Section, Entry } kind = Other;
    QString text;    // the section name or the key
    QString value;   // Entry only
    QByteArray raw;  // the line as read, without its "\n"; empty for a line the write makes
    bool written = false;
};

bool needsQuotes(const QString& v) {
    if (v.isEmpty())
        return false;
    if (v.front().isSpace() || v.back().isSpace() || v.front() == u'"')
        return true;
    for (QChar c : v) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return true;
    }
    return false;
}

QString encodeValue(const QString& v) {
    if (!needsQuotes(v))
        return v;
    QString out = QStringLiteral("\"");
    for (QChar c : v) {
        switch (c.unicode()) {
            case '"':
                out += QStringLiteral("\\\"");
                break;
            case '\\':
                out += QStringLiteral("\\\\");
                break;
            case '\n':
                out += QStringLiteral("\\n");
                break;
            case '\r':
                out += QStringLiteral("\\r");
                break;
            case '\t':
                out += QStringLiteral("\\t");
                break;
            default:
                if (c.unicode() < 0x20 || c.unicode() == 0x7f)
                    out += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QChar(u'0'));
                else
                    out += c;
        }
    }
    return out + u'"';
}

QString decodeValue(QString v) {
    v = v.trimmed();
    if (v.size() < 2 || v.front() != u'"' || v.back() != u'"')
        return v;
    QString out;
    for (qsizetype i = 1; i + 1 < v.size(); ++i) {
        const QChar c = v[i];
        if (c != u'\\' || i + 2 >= v.size()) {
            out += c;
            continue;
        }
        const QChar n = v[++i];
        switch (n.unicode()) {
            case 'n':
                out += u'\n';
                break;
            case 'r':
                out += u'\r';
                break;
            case 't':
                out += u'\t';
                break;
            case 'x':
                if (i + 2 < v.size() - 1) {
                    bool ok = false;
                    const int code = v.mid(i + 1, 2).toInt(&ok, 16);
                    if (ok) {
                        out += QChar(code);
                        i += 2;
                        break;
                    }
                }
                out += n;
                break;
            default:
                out += n;
        }
    }
    return out;
}

std::vector<Line> parse(const QByteArray& bytes) {
    std::vector<Line> lines;
    for (const QByteArray& bytesOfLine : bytes.split('\n')) {
        Line line;
        line.raw = bytesOfLine;
        QString raw = QString::fromUtf8(bytesOfLine);
        if (raw.endsWith(u'\r'))
            raw.chop(1);
        const QString t = raw.trimmed();
        if (t.startsWith(u'[') && t.endsWith(u']') && t.size() >= 2) {
            line.kind = Line::Section;
            line.text = t.mid(1, t.size() - 2).trimmed();
        } else if (const qsizetype eq = raw.indexOf(u'='); eq > 0 && !t.startsWith(u';') &&
                                                           !t.startsWith(u'#') &&
                                                           !raw.left(eq).trimmed().isEmpty()) {
            line.kind = Line::Entry;
            line.text = raw.left(eq).trimmed();
            line.value = decodeValue(raw.mid(eq + 1));
        }
        lines.push_back(std::move(line));
    }
    // A final newline leaves one empty trailing piece: not a line of its own.
    if (!lines.empty() && lines.back().kind == Line::Other && lines.back().raw.isEmpty())
        lines.pop_back();
    return lines;
}

bool isBlank(const Line& l) {
    return l.kind == Line::Other && l.raw.trimmed().isEmpty();
}

// The one size limit of the file, for the reader and the writer alike: a write that would pass
// it is refused, since the next start would read nothing of what it wrote.
bool withinSizeLimit(qint64 size) {
    return size <= kMaxSettingsFileSize;
}

enum class FileState { Missing, Readable, Unreadable };

// Reads the whole file; Missing when there is none.
FileState readFile(const QString& path, QByteArray& bytes) {
    const QFileInfo fi(path);
    if (!fi.exists() && !fi.isSymLink())
        return FileState::Missing;
    if (!fi.isFile() || !withinSizeLimit(fi.size()))
        return FileState::Unreadable;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return FileState::Unreadable;
    bytes = f.read(kMaxSettingsFileSize + 1);
    if (f.error() != QFileDevice::NoError || !withinSizeLimit(bytes.size()))
        return FileState::Unreadable;
    return FileState::Readable;
}

bool inSettingsSection(const Line& l) {
    return l.kind == Line::Section && sameKey(l.text, QString::fromLatin1(kSettingsSection));
}

// The temporary file an older kind of write used beside the settings file.
QString oldPendingPath(const QString& path) {
    return path + QStringLiteral(".new");
}

// The file whose lock every write holds from reading the settings to replacing them, so that
// two copies of the program that save at once each keep the other's keys. A file of its own,
// never replaced nor removed while it can be used: the settings file gets a new inode with every
// write, and a lock on it would guard a file that is no longer there.
QString lockPath(const QString& path) {
    return path + QStringLiteral(".lock");
}

// Why a write did not happen.
enum class Failure { None, LockBusy, LockUnusable, Unreadable, TooLarge, NotWritten, NotSynced };

// The outcome of a write: what went wrong and the system's error number of it.
struct Outcome {
    Failure failure = Failure::None;
    int error = 0;
};

Outcome failedWith(Failure failure, int error = errno) {
    return {failure, error};
}

// The system's description of errno, as the failure happened.
QString systemError(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The owner and group that a file the write makes should have: those of the settings file it
// replaces, and for the first settings file (and the folders made for it) those of the folder it
// is made in. So a run under root with the user's home (sudo -E) leaves the user's files the
// user's, and the user's next start reads and saves its settings as before.
using Owner = std::optional<struct stat>;

Owner ownerOf(const QString& path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return std::nullopt;
    return st;
}

Owner ownerFor(const QString& settingsPath) {
    const Owner file = ownerOf(settingsPath);
    return file ? file : ownerOf(QFileInfo(settingsPath).absolutePath());
}

// Gives the open file the owner and group of the model where they differ. Only root may give a
// file away; for anybody else a refusal leaves the file as it is, the writer's own.
void giveOwner(int fd, const Owner& model) {
    struct stat now {};
    if (!model || ::fstat(fd, &now) != 0 ||
        (now.st_uid == model->st_uid && now.st_gid == model->st_gid))
        return;
    (void)::fchown(fd, model->st_uid, model->st_gid);
}

// Opens the lock file, making it when there is none (with the owner of the settings file). A
// lock needs no write access: a lock file this user may read but not write (another account
// with the same home made it) is opened for reading. One this user may not even read is of no
// use to anybody who runs here: it is removed and made anew (the folder is this user's, so that
// is allowed). A failure leaves the cause of the first refusal in errno: a folder this user may
// not write is "permission denied", not the missing file that the later tries then meet.
int openLockFile(const QByteArray& name, const Owner& owner) {
    for (int attempt = 0; attempt < 10; ++attempt) {
        int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
        if (fd >= 0) {
            giveOwner(fd, owner);
            return fd;
        }
        if (errno != EEXIST)
            return -1;
        fd = ::open(name.constData(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
        if (fd >= 0)
            return fd;
        if (errno == ENOENT)  // removed meanwhile: made anew
            continue;
        if (errno != EACCES && errno != EPERM)
            return -1;
        fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (fd >= 0)
            return fd;
        if (errno == ENOENT)
            continue;
        if (errno != EACCES && errno != EPERM)
            return -1;
        if (::unlink(name.constData()) != 0 && errno != ENOENT)
            return -1;
    }
    return -1;
}

// The exclusive advisory lock of the settings, for as long as the guard lives. Another copy
// holds it only while it writes the file, so the wait is short; a copy stopped in the middle of
// a write would hold it for good, so the wait ends after kSettingsLockWait and the write is
// refused (the old file stays) rather than freezing this copy.
class WriteLock {
public:
    explicit WriteLock(const QString& settingsPath) {
        const QByteArray name = QFile::encodeName(lockPath(settingsPath));
        const Owner owner = ownerFor(settingsPath);
        const auto deadline = std::chrono::steady_clock::now() + kSettingsLockWait;
        while (fd_ < 0) {
            fd_ = openLockFile(name, owner);
            if (fd_ < 0) {
                fail(Failure::LockUnusable);
                return;
            }
            while (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
                if (errno != EWOULDBLOCK && errno != EINTR) {
                    fail(Failure::LockUnusable);
                    return;
                }
                if (std::chrono::steady_clock::now() >= deadline) {
                    fail(Failure::LockBusy);
                    return;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            // A lock on a file that another copy removed meanwhile (it could not use it) guards
            // nothing: the lock is taken again on the file that is there now.
            struct stat held {};
            struct stat there {};
            if (::fstat(fd_, &held) != 0 || ::stat(name.constData(), &there) != 0 ||
                !sameFile(held, there)) {
                ::close(fd_);
                fd_ = -1;
                if (std::chrono::steady_clock::now() >= deadline) {
                    fail(Failure::LockBusy);
                    return;
                }
            }
        }
    }
    ~WriteLock() {
        if (fd_ >= 0)
            ::close(fd_);  // releases the lock
    }
    WriteLock(const WriteLock&) = delete;
    WriteLock& operator=(const WriteLock&) = delete;
    bool held() const { return fd_ >= 0; }
    Failure failure() const { return failure_; }
    int error() const { return error_; }

private:
    void fail(Failure f) {
        error_ = errno;
        failure_ = f;
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = -1;
    }
    int fd_ = -1;
    Failure failure_ = Failure::None;
    int error_ = 0;
};

// Writes all bytes to the descriptor; false on any failure, a short write included (a full
// disk or the file-size limit).
bool writeAll(int fd, const QByteArray& bytes) {
    const char* at = bytes.constData();
    qint64 left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, at, static_cast<size_t>(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n == 0)
            errno = ENOSPC;
        if (n <= 0)
            return false;
        at += n;
        left -= n;
    }
    return true;
}

// Each write's temporary file: the settings file's name, a mark that no person gives a file of
// theirs, and eight letters or digits. Only files named so are ever taken for leftovers.
constexpr QLatin1StringView kTemporaryMark(".~marlevo-write-");
constexpr int kTemporaryTailLength = 8;

bool isTemporaryTail(QStringView tail) {
    return tail.size() == kTemporaryTailLength &&
           std::all_of(tail.begin(), tail.end(),
                       [](QChar c) { return c.isLetterOrNumber() && c.unicode() < 0x80; });
}

// Creates a temporary file beside path under a name no other file has (so two writes never
// share one); returns its descriptor, or -1. Its name goes to `name`.
int createTemporary(const QString& path, mode_t mode, QByteArray& name) {
    static constexpr char kLetters[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        QString tail;
        for (int i = 0; i < kTemporaryTailLength; ++i)
            tail += QLatin1Char(
                kLetters[QRandomGenerator::global()->bounded(int(sizeof kLetters) - 1)]);
        name = QFile::encodeName(path + kTemporaryMark + tail);
        const int fd =
            ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

// Removes the file at name when it is a regular file (never a link, a folder or anything else).
void removeRegularFile(const QByteArray& name) {
    struct stat st {};
    if (::lstat(name.constData(), &st) == 0 && S_ISREG(st.st_mode))
        ::unlink(name.constData());
}

// Temporary files that a killed write left beside the settings file, also the one of the older
// kind of write. Runs under the write lock, so no other write has a temporary file in progress.
void removeLeftovers(const QString& path) {
    const QFileInfo fi(path);
    const QString prefix = fi.fileName() + kTemporaryMark;
    const QDir dir = fi.absoluteDir();
    const QString pattern = prefix + QString(kTemporaryTailLength, u'?');
    for (const QString& name : dir.entryList(
             {pattern}, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        if (isTemporaryTail(QStringView(name).mid(prefix.size())))
            removeRegularFile(QFile::encodeName(dir.filePath(name)));
    }
    removeRegularFile(QFile::encodeName(oldPendingPath(path)));
}

// Brings the folder's entries to the disk, so the new name survives a power cut as the new
// file's bytes do. A file system that syncs no folders (EINVAL) has nothing to do.
bool syncFolder(const QString& folder) {
    const int fd =
        ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0 || errno == EINVAL;
    const int error = errno;
    ::close(fd);
    errno = error;
    return ok;
}

// Makes the folder and the folders above it that are missing; each new folder gets the owner and
// group of the folder it is made in, as a first settings file does.
bool makeFolders(const QString& folder) {
    const QString clean = QDir::cleanPath(
        QDir::isAbsolutePath(folder) ? folder : QDir::current().absoluteFilePath(folder));
    if (QFileInfo(clean).isDir())
        return true;
    const QString parent = QFileInfo(clean).absolutePath();
    if (parent == clean || !makeFolders(parent))
        return false;
    const QByteArray name = QFile::encodeName(clean);
    if (::mkdir(name.constData(), 0777) != 0) {
        if (errno != EEXIST)
            return false;
        if (QFileInfo(clean).isDir())  // made by another copy meanwhile
            return true;
        errno = ENOTDIR;
        return false;
    }
    const int fd = ::open(name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd >= 0) {
        giveOwner(fd, ownerOf(parent));
        ::close(fd);
    }
    return true;
}

// Replaces the file at path by bytes: the bytes go to a file beside it (with the old file's
// owner, group and mode), every write, the flush to the disk and the close are checked, and only
// then the new file takes the old one's name; the folder is then flushed too. On a failure
// before the rename the new file is removed and the old one stays as it was; a failed flush of
// the folder comes after the rename: the settings are saved, but a power cut may still undo it.
Outcome replaceFile(const QString& linkOrFile, const QByteArray& bytes) {
    // A settings file that is a link to another file: the file it names is replaced.
    const QFileInfo info(linkOrFile);
    const QString path = info.isSymLink() && !info.canonicalFilePath().isEmpty()
                             ? info.canonicalFilePath()
                             : linkOrFile;
    const QString folder = QFileInfo(path).absolutePath();
    if (!makeFolders(folder))
        return failedWith(Failure::NotWritten);
    const QByteArray target = QFile::encodeName(path);
    const Owner old = ownerOf(path);
    const mode_t mode = old ? (old->st_mode & 07777) : 0644;
    QByteArray pending;
    const int fd = createTemporary(path, mode, pending);
    if (fd < 0)
        return failedWith(Failure::NotWritten);
    giveOwner(fd, old ? old : ownerOf(folder));
    if (old)
        (void)::fchmod(fd, mode);  // after the owner: a new owner clears set-id bits
    bool ok = writeAll(fd, bytes) && ::fsync(fd) == 0;
    int error = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok && ::rename(pending.constData(), target.constData()) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        ::unlink(pending.constData());
        return failedWith(Failure::NotWritten, error);
    }
    removeLeftovers(path);
    if (!syncFolder(folder))
        return failedWith(Failure::NotSynced);
    return {};
}

QString failureCause(Failure failure, int error, const QString& path) {
    switch (failure) {
        case Failure::LockBusy:
            return OwnText::tr(
                       "another copy of the program has held the lock file %1 for %2 seconds")
                .arg(lockPath(path))
                .arg(kSettingsLockWait.count());
        case Failure::LockUnusable:
            return OwnText::tr("the lock file %1 cannot be used: %2")
                .arg(lockPath(path), systemError(error));
        case Failure::Unreadable:
            return OwnText::tr("the file cannot be read");
        case Failure::TooLarge:
            return OwnText::tr("the file would grow past %1 bytes")
                .arg(kMaxSettingsFileSize);
        case Failure::NotSynced:
            return OwnText::tr("the folder could not be flushed to the disk: %1")
                .arg(systemError(error));
        case Failure::NotWritten:
        case Failure::None:
            break;
    }
    return OwnText::tr("the file could not be written: %1").arg(systemError(error));
}

using Entries = std::vector<std::pair<QString, QString>>;

// The keys of this run whose lost save, or whose save that may not survive a power cut, the
// person has been told of (in lower case, as keys match).
QSet<QString> gToldLost;
QSet<QString> gToldUnsynced;

// Whether a key of the write is news to the person; all of them count as told from now on.
bool news(QSet<QString>& told, const Entries& entries) {
    bool any = false;
    for (const auto& entry : entries) {
        const QString key = entry.first.trimmed().toLower();
        if (!told.contains(key)) {
            told.insert(key);
            any = true;
        }
    }
    return any;
}

// Tells the person that settings are being lost, or are saved but may not survive a power cut,
// and why: once for each setting in a run, so that a later save of another setting that fails
// is told too, while the values saved together (the three of the exit steps) or a setting saved
// again give no second box.
void tell(const Outcome& outcome, const QString& path, const Entries& entries) {
    const bool unsynced = outcome.failure == Failure::NotSynced;
    if (!news(unsynced ? gToldUnsynced : gToldLost, entries))
        return;
    const QString cause = failureCause(outcome.failure, outcome.error, path);
    const QString text =
        unsynced ? OwnText::tr("The settings were saved in %1 but may not survive a power failure (%2).")
                 : OwnText::tr("The settings could not be saved in %1 (%2).");
    ui().message(text.arg(path, cause), MsgIcon::Warning);
}

}  // namespace

QString settingsFilePath() {
    return configHome() + u'/' + QLatin1String(kSettingsApp) + u'/' + QLatin1String(kSettingsApp) +
           QStringLiteral(".ini");
}

QString GetSetting(const QString& key, const QString& defaultValue) {
    QByteArray bytes;
    if (readFile(settingsFilePath(), bytes) != FileState::Readable)
        return defaultValue;
    bool inSection = false;
    for (const Line& l : parse(bytes)) {
        if (l.kind == Line::Section)
            inSection = inSettingsSection(l);
        else if (inSection && l.kind == Line::Entry && sameKey(l.text, key))
            return l.value;
    }
    return defaultValue;
}

namespace {

bool validKey(const QString& key) {
    return !key.isEmpty() && !key.contains(u'=') && !key.contains(u'\n') && !key.contains(u'\r') &&
           !key.startsWith(u'[');
}

// Puts key=value into the lines: every case variant of the key in every "Settings" section
// goes; the new entry goes where the first one was, else at the end of the first such section.
void putEntry(std::vector<Line>& lines, const QString& key, const QString& value) {
    std::optional<size_t> insertAt;
    std::optional<size_t> sectionEnd;
    bool inSection = false;
    std::vector<Line> kept;
    for (Line& l : lines) {
        if (l.kind == Line::Section) {
            if (inSection && !sectionEnd)
                sectionEnd = kept.size();
            inSection = inSettingsSection(l);
        } else if (inSection && l.kind == Line::Entry && sameKey(l.text, key)) {
            if (!insertAt)
                insertAt = kept.size();
            continue;
        }
        kept.push_back(std::move(l));
    }
    if (inSection && !sectionEnd)
        sectionEnd = kept.size();

    Line entry{Line::Entry, key, value, {}, true};
    if (insertAt) {
        kept.insert(kept.begin() + static_cast<std::ptrdiff_t>(*insertAt), entry);
    } else if (sectionEnd) {
        // Before the blank lines that close the section.
        size_t at = *sectionEnd;
        while (at > 0 && isBlank(kept[at - 1])) --at;
        kept.insert(kept.begin() + static_cast<std::ptrdiff_t>(at), entry);
    } else {
        if (!kept.empty())
            kept.push_back(Line{Line::Other, {}, {}, {}, true});
        kept.push_back(Line{Line::Section, QLatin1String(kSettingsSection), {}, {}, true});
        kept.push_back(entry);
    }
    lines = std::move(kept);
}

QByteArray serialize(const std::vector<Line>& lines) {
    QByteArray out;
    for (const Line& l : lines) {
        if (!l.written)
            out += l.raw;
        else if (l.kind == Line::Section)
            out += (u'[' + l.text + u']').toUtf8();
        else if (l.kind == Line::Entry)
            out += (l.text + u'=' + encodeValue(l.value)).toUtf8();
        out += '\n';
    }
    return out;
}

}  // namespace

bool SaveSetting(const QString& key, const QString& value) {
    return SaveSettings({{key, value}});
}

namespace {

Outcome writeSettings(const QString& path, const Entries& entries) {
    if (!makeFolders(QFileInfo(path).absolutePath()))
        return failedWith(Failure::NotWritten);
    const WriteLock lock(path);
    if (!lock.held())
        return failedWith(lock.failure(), lock.error());
    QByteArray bytes;
    if (readFile(path, bytes) == FileState::Unreadable)
        return failedWith(Failure::Unreadable);
    std::vector<Line> lines = parse(bytes);
    for (const auto& [key, value] : entries) putEntry(lines, key.trimmed(), value);
    const QByteArray out = serialize(lines);
    if (!withinSizeLimit(out.size()))
        return failedWith(Failure::TooLarge, 0);
    return replaceFile(path, out);
}

}  // namespace

bool SaveSettings(const Entries& entries) {
    for (const auto& [key, value] : entries) {
        if (!validKey(key.trimmed()))
            return false;
    }
    const QString path = settingsFilePath();
    const Outcome outcome = writeSettings(path, entries);
    if (outcome.failure != Failure::None)
        tell(outcome, path, entries);
    return outcome.failure == Failure::None || outcome.failure == Failure::NotSynced;
}

namespace detail {
void clearSettingsFailuresTold() {
    gToldLost.clear();
    gToldUnsynced.clear();
}
}  // namespace detail

}  // namespace marlevo

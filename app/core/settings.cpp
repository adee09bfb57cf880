#include "settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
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
// never replaced nor removed: the settings file gets a new inode with every write, and a lock
// on it would guard a file that is no longer there.
QString lockPath(const QString& path) {
    return path + QStringLiteral(".lock");
}

// The exclusive advisory lock of the settings, for as long as the guard lives. Another copy
// holds it only while it writes the file, so the wait is short; a copy stopped in the middle of
// a write would hold it for good, so the wait ends after kSettingsLockWait and the write is
// refused (the old file stays) rather than freezing this copy.
class WriteLock {
public:
    explicit WriteLock(const QString& settingsPath) {
        const QByteArray name = QFile::encodeName(lockPath(settingsPath));
        fd_ = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd_ < 0)
            return;
        const auto deadline = std::chrono::steady_clock::now() + kSettingsLockWait;
        while (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
            if ((errno != EWOULDBLOCK && errno != EINTR) ||
                std::chrono::steady_clock::now() >= deadline) {
                ::close(fd_);
                fd_ = -1;
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    ~WriteLock() {
        if (fd_ >= 0)
            ::close(fd_);  // releases the lock
    }
    WriteLock(const WriteLock&) = delete;
    WriteLock& operator=(const WriteLock&) = delete;
    bool held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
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
        if (n <= 0)
            return false;
        at += n;
        left -= n;
    }
    return true;
}

// Each write's temporary file: the settings file's name, a dot and six letters or digits.
constexpr int kTemporaryTailLength = 6;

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
        name = QFile::encodeName(path + u'.' + tail);
        const int fd =
            ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

// Temporary files that a killed write left beside the settings file, also those of the older
// kind of write. Runs under the write lock, so no other write has a temporary file in progress.
void removeLeftovers(const QString& path) {
    const QFileInfo fi(path);
    const QString prefix = fi.fileName() + u'.';
    QDir dir = fi.absoluteDir();
    const QString pattern = prefix + QString(kTemporaryTailLength, u'?');
    for (const QString& name :
         dir.entryList({pattern}, QDir::Files | QDir::Hidden | QDir::System)) {
        if (isTemporaryTail(QStringView(name).mid(prefix.size())))
            dir.remove(name);
    }
    QFile::remove(oldPendingPath(path));
}

// Replaces the file at path by bytes: the bytes go to a file beside it, every write, the flush
// to the disk and the close are checked, and only then the new file takes the old one's name.
// On any failure the new file is removed and the old one stays as it was.
bool replaceFile(const QString& linkOrFile, const QByteArray& bytes) {
    // A settings file that is a link to another file: the file it names is replaced.
    const QFileInfo info(linkOrFile);
    const QString path = info.isSymLink() && !info.canonicalFilePath().isEmpty()
                             ? info.canonicalFilePath()
                             : linkOrFile;
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    const QByteArray target = QFile::encodeName(path);
    struct stat old {};
    const bool hadOld = ::stat(target.constData(), &old) == 0;
    QByteArray pending;
    const int fd = createTemporary(path, hadOld ? (old.st_mode & 07777) : 0644, pending);
    if (fd < 0)
        return false;
    bool ok = writeAll(fd, bytes) && ::fsync(fd) == 0;
    if (hadOld)
        (void)::fchmod(fd, old.st_mode & 07777);
    ok = (::close(fd) == 0) && ok;
    if (!ok || ::rename(pending.constData(), target.constData()) != 0) {
        ::unlink(pending.constData());
        return false;
    }
    removeLeftovers(path);
    return true;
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

bool SaveSetting(const QString& key, const QString& value) {
    const QString trimmedKey = key.trimmed();
    if (trimmedKey.isEmpty() || trimmedKey.contains(u'=') || trimmedKey.contains(u'\n') ||
        trimmedKey.contains(u'\r') || trimmedKey.startsWith(u'['))
        return false;
    const QString path = settingsFilePath();
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    const WriteLock lock(path);
    if (!lock.held())
        return false;
    QByteArray bytes;
    const FileState state = readFile(path, bytes);
    if (state == FileState::Unreadable)
        return false;
    std::vector<Line> lines = parse(bytes);

    // Drop every case variant of the key in every "Settings" section; the new entry goes where
    // the first one was, else at the end of the first such section.
    std::optional<size_t> insertAt;
    std::optional<size_t> sectionEnd;
    bool inSection = false;
    std::vector<Line> kept;
    for (Line& l : lines) {
        if (l.kind == Line::Section) {
            if (inSection && !sectionEnd)
                sectionEnd = kept.size();
            inSection = inSettingsSection(l);
        } else if (inSection && l.kind == Line::Entry && sameKey(l.text, trimmedKey)) {
            if (!insertAt)
                insertAt = kept.size();
            continue;
        }
        kept.push_back(std::move(l));
    }
    if (inSection && !sectionEnd)
        sectionEnd = kept.size();

    Line entry{Line::Entry, trimmedKey, value, {}, true};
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

    QByteArray out;
    for (const Line& l : kept) {
        if (!l.written)
            out += l.raw;
        else if (l.kind == Line::Section)
            out += (u'[' + l.text + u']').toUtf8();
        else if (l.kind == Line::Entry)
            out += (l.text + u'=' + encodeValue(l.value)).toUtf8();
        out += '\n';
    }
    if (!withinSizeLimit(out.size()))
        return false;
    return replaceFile(path, out);
}

}  // namespace marlevo

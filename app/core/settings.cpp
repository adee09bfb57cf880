#include "settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>
#include <optional>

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

// One parsed line of the file; unparsable lines keep their text.
struct Line {
    enum Kind { Other, Section, Entry } kind = Other;
    QString text;   // the original line (Other) or the section name / key
    QString value;  // Entry only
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
    const QString text = QString::fromUtf8(bytes);
    for (QString raw : text.split(u'\n')) {
        if (raw.endsWith(u'\r'))
            raw.chop(1);
        Line line;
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
        } else {
            line.text = raw;
        }
        lines.push_back(std::move(line));
    }
    // A final newline leaves one empty trailing piece: not a line of its own.
    if (!lines.empty() && lines.back().kind == Line::Other && lines.back().text.isEmpty())
        lines.pop_back();
    return lines;
}

enum class FileState { Missing, Readable, Unreadable };

// Reads the whole file; Missing when there is none.
FileState readFile(const QString& path, QByteArray& bytes) {
    const QFileInfo fi(path);
    if (!fi.exists() && !fi.isSymLink())
        return FileState::Missing;
    if (!fi.isFile() || fi.size() > kMaxSettingsFileSize)
        return FileState::Unreadable;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return FileState::Unreadable;
    bytes = f.read(kMaxSettingsFileSize + 1);
    if (f.error() != QFileDevice::NoError || bytes.size() > kMaxSettingsFileSize)
        return FileState::Unreadable;
    return FileState::Readable;
}

bool inSettingsSection(const Line& l) {
    return l.kind == Line::Section && sameKey(l.text, QString::fromLatin1(kSettingsSection));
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

    Line entry{Line::Entry, trimmedKey, value};
    if (insertAt) {
        kept.insert(kept.begin() + static_cast<std::ptrdiff_t>(*insertAt), entry);
    } else if (sectionEnd) {
        // Before the blank lines that close the section.
        size_t at = *sectionEnd;
        while (at > 0 && kept[at - 1].kind == Line::Other && kept[at - 1].text.trimmed().isEmpty())
            --at;
        kept.insert(kept.begin() + static_cast<std::ptrdiff_t>(at), entry);
    } else {
        if (!kept.empty())
            kept.push_back(Line{Line::Other, QString(), QString()});
        kept.push_back(Line{Line::Section, QLatin1String(kSettingsSection), QString()});
        kept.push_back(entry);
    }

    QString out;
    for (const Line& l : kept) {
        switch (l.kind) {
            case Line::Section:
                out += u'[' + l.text + u']';
                break;
            case Line::Entry:
                out += l.text + u'=' + encodeValue(l.value);
                break;
            case Line::Other:
                out += l.text;
                break;
        }
        out += u'\n';
    }

    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray data = out.toUtf8();
    if (file.write(data) != data.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

}  // namespace marlevo

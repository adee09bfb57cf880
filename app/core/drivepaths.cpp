#include "drivepaths.h"

#include <sys/stat.h>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <cerrno>

namespace marlevo {

namespace {

bool exists(const QString& path) {
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0;
}

// The entry of folder whose name equals name without regard to case; empty when none.
QString findEntry(const QString& folder, const QString& name) {
    QDir dir(folder);
    const QStringList entries = dir.entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& e : entries) {
        if (e.compare(name, Qt::CaseInsensitive) == 0)
            return e;
    }
    return {};
}

}  // namespace

bool isDrivePath(QStringView path) {
    if (path.size() < 2 || path[1] != u':')
        return false;
    const QChar c = path[0];
    if (!((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z')))
        return false;
    return path.size() == 2 || path[2] == u'\\' || path[2] == u'/';
}

QString driveRoot(QChar letter) {
    const QChar lower = letter.toLower();
    const QString env = QStringLiteral("MARLEVO_DRIVE_") + letter.toUpper();
    const QString over = qEnvironmentVariable(env.toLatin1().constData());
    if (!over.isEmpty())
        return QDir::cleanPath(over);
    if (lower == u'c')
        return QDir::cleanPath(QDir::homePath());
    return QStringLiteral("/mnt/") + lower;
}

QString toLocalPath(const QString& path) {
    if (!isDrivePath(path))
        return path;
    QString current = driveRoot(path[0]);
    const QStringList parts =
        path.mid(2).split(QRegularExpression(QStringLiteral("[\\\\/]")), Qt::SkipEmptyParts);
    bool lookup = true;
    for (const QString& part : parts) {
        if (part == u'.')
            continue;
        QString name = part;
        if (lookup && part != QStringLiteral("..") && !exists(current + u'/' + part)) {
            const QString found = findEntry(current, part);
            if (found.isEmpty())
                lookup = false;
            else
                name = found;
        }
        current = (current == u'/' ? QString() : current) + u'/' + name;
    }
    return current;
}

FileProbe probeFile(const QString& localPath) {
    if (localPath.isEmpty())
        return FileProbe::Absent;
    struct stat st {};
    if (::stat(QFile::encodeName(localPath).constData(), &st) == 0)
        return S_ISREG(st.st_mode) ? FileProbe::Found : FileProbe::Absent;
    switch (errno) {
        case ENOENT:
        case ENOTDIR:
            return FileProbe::Absent;
        default:
            return FileProbe::Failed;
    }
}

}  // namespace marlevo

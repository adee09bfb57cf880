// Drive paths: the database path and the prompt folder are kept in the form "X:\folder\file".
// Such a path means <root of drive X>/folder/file. Drive c is the user's home folder, every
// other drive x is /mnt/x; the environment variable MARLEVO_DRIVE_<LETTER> (upper-case letter)
// overrides the root of that drive.
//
// The folders and files below a drive root are found without regard to case, as the names
// were written for a file system that ignores case: "d:\DEPOT\BX32.MDA" finds
// /mnt/d/depot/bx32.mda. Where several names differ only in case, the exact spelling wins, then
// the first in sorted order. A name that is not found keeps its spelling, and so does the rest
// of the path after it.
//
// A path that is already a path of this system (it starts with "/") is used as it is, and so
// is any other text that is not a drive path.
#pragma once

#include <QString>

namespace marlevo {

// "X:", "X:\..." or "X:/..." with X a letter.
bool isDrivePath(QStringView path);

// The root folder of a drive letter (a to z, either case).
QString driveRoot(QChar letter);

// The path of this system that a stored path names.
QString toLocalPath(const QString& path);

// What a look for a file found.
enum class FileProbe {
    Found,   // a regular file (or a link to one) is there
    Absent,  // nothing there, or not a file
    Failed,  // the look itself failed (no access, name too long, I/O error, ...)
};

// Looks for a file at a path of this system.
FileProbe probeFile(const QString& localPath);

}  // namespace marlevo

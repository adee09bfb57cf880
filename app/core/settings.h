// Per-user settings: an INI file under the user's configuration folder
// ($XDG_CONFIG_HOME/Marlevo/Marlevo.ini, default ~/.config), section "Settings".
//
// Keys match without regard to case: a read of "Tabindex" finds "TabIndex", and a write
// replaces every case variant of its key. Every write reaches the disk at once through an
// atomic replace (write a temporary file of its own beside the old one, flush it, rename it,
// flush the folder), so a program that ends right after a write keeps it, and a failed write
// leaves the old file as it was. The temporary files carry the mark ".~marlevo-write-" in their
// names; a write removes only regular files so named (left by a write that was killed) and the
// older kind of write's "Marlevo.ini.new", never another file of the folder.
//
// A write holds an advisory lock (the file Marlevo.ini.lock beside it) from reading the old
// file to the rename, so two copies of the program that save at once each keep every key. The
// lock needs no write access to the lock file: one that another account made and this one may
// only read is locked through a read-only descriptor; one it may not even read is replaced.
//
// A file that cannot be read (missing, unreadable, a folder, larger than kMaxSettingsFileSize)
// reads as empty: every key gets its default. Lines that are not "key=value" or "[section]" are
// kept as they are on a write, but never read. A file that exists but cannot be read is never
// overwritten, and a write that would make the file larger than kMaxSettingsFileSize is refused
// (the reader would then refuse the whole file): the write fails and returns false.
//
// A write that fails tells the person so in a message box (the file and the cause), once for
// each setting in a run: a later failure of another setting is told too, while values saved
// together (the exit steps' three) give one box and a setting that fails again none. A write
// whose folder cannot be flushed to the disk after the new file took its place has saved the
// settings (true) and says that they may not survive a power failure.
//
// A write keeps the settings file's owner, group and mode, and a lock file it makes gets the
// settings file's owner and group; the first settings file (and its lock file) and the folders
// made for it get the owner and group of the folder they are made in.
// Only root can give a file away (a run under root with the user's home, as sudo -E starts it,
// so leaves the user's files the user's); for anybody else the new files are the writer's.
#pragma once

#include <QString>
#include <chrono>
#include <utility>
#include <vector>

namespace marlevo {

inline constexpr const char* kSettingsApp = "Marlevo";
inline constexpr const char* kSettingsSection = "Settings";
inline constexpr qint64 kMaxSettingsFileSize = 1024 * 1024;
// How long a write waits for another copy's write to end before it is refused.
inline constexpr std::chrono::seconds kSettingsLockWait{5};

// The settings file of the current user, from the environment at the time of the call.
QString settingsFilePath();

// The value of key in section "Settings", or defaultValue when the key is absent or the file
// cannot be read.
QString GetSetting(const QString& key, const QString& defaultValue = {});

// Stores value under key in section "Settings". Returns false when the file could not be
// written (not when only the folder's flush to the disk failed), would grow past
// kMaxSettingsFileSize, or another copy held the lock for longer than kSettingsLockWait (the old
// file then stays unchanged).
bool SaveSetting(const QString& key, const QString& value);

// Stores every key=value pair in one write (one lock, one wait at most); all of them or none.
// False as SaveSetting, and for any key that cannot be a key (empty, with "=" or a line break,
// starting with "[").
bool SaveSettings(const std::vector<std::pair<QString, QString>>& entries);

namespace detail {
// For resetModuleData only: the next failed write of any setting shows its message again.
void clearSettingsFailuresTold();
}  // namespace detail

}  // namespace marlevo

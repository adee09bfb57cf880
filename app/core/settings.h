// Per-user settings: an INI file under the user's configuration folder
// ($XDG_CONFIG_HOME/Marlevo/Marlevo.ini, default ~/.config), section "Settings".
//
// Keys match without regard to case: a read of "Tabindex" finds "TabIndex", and a write
// replaces every case variant of its key. Every write reaches the disk at once through an
// atomic replace (write a new file, then rename), so a program that ends right after a write
// keeps it, and a failed write leaves the old file as it was.
//
// A file that cannot be read (missing, unreadable, a folder, larger than kMaxSettingsFileSize)
// reads as empty: every key gets its default. Lines that are not "key=value" or "[section]" are
// kept as they are on a write, but never read. A file that exists but cannot be read is never
// overwritten: the write then fails and returns false.
#pragma once

#include <QString>

namespace marlevo {

inline constexpr const char* kSettingsApp = "Marlevo";
inline constexpr const char* kSettingsSection = "Settings";
inline constexpr qint64 kMaxSettingsFileSize = 1024 * 1024;

// The settings file of the current user, from the environment at the time of the call.
QString settingsFilePath();

// The value of key in section "Settings", or defaultValue when the key is absent or the file
// cannot be read.
QString GetSetting(const QString& key, const QString& defaultValue = {});

// Stores value under key in section "Settings". Returns false when the file could not be
// written (the old file then stays unchanged).
bool SaveSetting(const QString& key, const QString& value);

}  // namespace marlevo

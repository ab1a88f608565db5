#pragma once
// The program's settings file and the one way every part of a program reads and writes it.
#include <QString>

namespace platform {

// The full path of the settings file, set once at start-up (program folder + "/KOLT.INI").
void setIniFilePath(const QString& path);
const QString& iniFilePath();

// A setting as text, not trimmed; the default when the file or key is missing.
QString readSetting(const QString& section, const QString& key, const QString& defaultValue);
// The same, trimmed of blanks at both ends (what most readers do).
QString readSettingTrimmed(const QString& section, const QString& key, const QString& defaultValue);
int readSettingInt(const QString& section, const QString& key, int defaultValue);
// False when nothing was written: a failed write, which the user is told of (save_failures.h),
// or a section, key or value holding a line break, which is refused without a word. Most
// callers ignore the result, as the programs always did.
bool writeSetting(const QString& section, const QString& key, const QString& value);

}  // namespace platform

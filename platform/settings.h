#pragma once
// The program's settings file and the one way every part of a program reads and writes it.
#include <QList>
#include <QString>

#include <utility>

namespace platform {

// The full path of the settings file, set once at start-up (program folder + "/KOLT.INI").
void setIniFilePath(const QString& path);
const QString& iniFilePath();

// A setting as text, not trimmed; the default when the file or key is missing.
QString readSetting(const QString& section, const QString& key, const QString& defaultValue);
// The same, trimmed of blanks at both ends (what most readers do).
QString readSettingTrimmed(const QString& section, const QString& key, const QString& defaultValue);
// A value read with readSetting trimmed as readSettingTrimmed trims it: blanks and tabs only.
QString trimBlanks(QString text);
int readSettingInt(const QString& section, const QString& key, int defaultValue);

// Window positions and sizes read from the settings stay within this many twips either side of
// 0: far beyond any arrangement of screens, and small enough that sums of them and their pixels
// never overflow (a hand-edited 99999999999 reads as the largest int).
inline constexpr int kMaxSettingTwips = 1'000'000;
// A position or size in twips: readSettingInt brought within low to high before anything is
// worked out from it.
int readSettingTwips(const QString& section, const QString& key, int defaultValue, int low = -kMaxSettingTwips,
                     int high = kMaxSettingTwips);
// False when nothing was written: a failed write, which the user is told of (save_failures.h),
// or a section, key or value holding a line break, which is refused without a word. Most
// callers ignore the result, as the programs always did.
bool writeSetting(const QString& section, const QString& key, const QString& value);
// Several keys of one section that belong together, written in one go: all of them or none.
bool writeSettings(const QString& section, const QList<std::pair<QString, QString>>& values);

}  // namespace platform

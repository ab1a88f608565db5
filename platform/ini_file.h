#pragma once
// Files in the INI format (the settings file KOLT.INI, label stocks, the profile control file),
// read and written with the rules of the Windows profile-string functions.
//
// Section and key names compare case-insensitively, blanks around them ignored; the value is the
// text after the first "=", trimmed, with one pair of enclosing double or single quotes removed;
// the first matching section and key win; a missing file, section or key gives the caller's
// default exactly as given; values are cut to 254 characters. Files are Windows-1252 text.
#include <QList>
#include <QString>

#include <utility>

namespace platform {

// error, when given, receives the reason when the file is there but cannot be read (the default is
// answered then too), for a caller that must not act on a default it was given in place of a value.
QString readProfileString(const QString& section, const QString& key, const QString& defaultValue,
                          const QString& file, QString* error = nullptr);

// The leading number of the value (0 when it has none), or the default when the key is missing.
int readProfileInt(const QString& section, const QString& key, int defaultValue, const QString& file);

// Creates the file or section when missing, replaces the first matching key line in place or
// appends the key at the end of its section, keeping every other line. The file is written whole
// through a temporary file and a rename. False when the file could not be written (error, when
// given, then receives the system's reason) and, with error left alone, when the section, key or
// value holds a line break (CR or LF) or the section or key is blank: nothing is written then.
// The file is locked (file_lock.h) from its read to its rename, so that the other program's writes
// are kept; a lock not had within its wait, or a file that is there but cannot be read, is a failed
// write with the reason in error, and the file keeps its bytes.
bool writeProfileString(const QString& section, const QString& key, const QString& value,
                        const QString& file, QString* error = nullptr);
// Several keys of one section in one write: all of them are written or none.
bool writeProfileStrings(const QString& section, const QList<std::pair<QString, QString>>& values,
                         const QString& file, QString* error = nullptr);

}  // namespace platform

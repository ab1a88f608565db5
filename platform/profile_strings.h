#pragma once
// Settings files with the rules of the Windows profile-string functions.
//
// Section and key names compare case-insensitively, blanks around them ignored; the value is the
// text after the first "=", trimmed, with one pair of enclosing double or single quotes removed;
// the first matching section and key win; a missing file, section or key gives the caller's
// default exactly as given; values are cut to 254 characters. Files are Windows-1252 text.
#include <QString>

namespace platform {

QString readProfileString(const QString& section, const QString& key, const QString& defaultValue,
                          const QString& file);

// The leading number of the value (0 when it has none), or the default when the key is missing.
int readProfileInt(const QString& section, const QString& key, int defaultValue, const QString& file);

// Creates the file or section when missing, replaces the first matching key line in place or
// appends the key at the end of its section, keeping every other line. The file is written whole
// through a temporary file and a rename. False when the file could not be written (error, when
// given, then receives the system's reason) and, with error left alone, when the section, key or
// value holds a line break (CR or LF) or the section or key is blank: nothing is written then.
bool writeProfileString(const QString& section, const QString& key, const QString& value,
                        const QString& file, QString* error = nullptr);

}  // namespace platform

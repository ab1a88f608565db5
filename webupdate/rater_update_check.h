#pragma once
// The installed versions of the program's data files (FILE_VERSIONS.TXT in the program folder:
// one "name,version" line per file, CR LF ended) and the list of files that the update server
// offers in newer versions, kept for the installer.
#include <QByteArray>
#include <QList>
#include <QString>
#include <cstdint>

inline constexpr char kFileVersionsName[] = "FILE_VERSIONS.TXT";

struct FileVersion {
  QByteArray name;     // up to the first comma
  QByteArray version;  // after it, to the end of the line
};

// The lines of FILE_VERSIONS.TXT in file order, blank lines skipped. False when the file is
// missing or cannot be read.
bool readFileVersionLines(QList<QByteArray>& lines);
// A line split at its first comma; false when it has none.
bool splitFileVersionLine(const QByteArray& line, FileVersion& out);
// The file's text: "name,version" and CR LF for each entry, in the order given.
QByteArray fileVersionsText(const QList<FileVersion>& entries);

// A name the program may write into its own folder: letters, digits, ".", "_" and "-" only, not
// beginning with "." (no path, no hidden file).
bool isPlainFileName(const QByteArray& name);
// A version that stands in FILE_VERSIONS.TXT as it is: not empty, no comma, line end or other
// control character.
bool isPlainVersion(const QByteArray& version);

// True when a check can be asked for: an update server and a [Rating] "Rater Update Code" other
// than "NONE".
bool RaterUpdateConfigured();
// The message naming the setting that keeps a check from being asked for; empty when none.
QString missingRaterUpdateSetting();

// The kept list of files to update. "SAVE" stores count and, when it is above 0, the two lists;
// "GET" hands out the stored count and lists. Other requests do nothing.
void PendingUpdateList(const QString& request, QList<QByteArray>& names, QList<QByteArray>& versions, int16_t& count);

#pragma once
// File names as the programs use them: bare names in the program folder (the working
// directory), Windows paths with "\" and drive letters, any letter case.
#include <QByteArray>
#include <QList>
#include <QString>

namespace platform {

// The program folder: the executable's folder, which start-up makes the working directory.
QString programFolder();

// Turns "\" into "/", drops a drive prefix ("C:\RATER\X.SPC" is looked for as "RATER/X.SPC"
// under the working directory, then as "X.SPC" in it) and matches every path component
// case-insensitively. Answers the path of the existing file, or, when none exists, the name with
// "/" separators (so that a caller creating the file gets the name as given).
QString resolveFile(const QString& name);
bool fileExists(const QString& name);  // an existing regular file, through resolveFile

// The path of the existing regular file of that name: the name as given when it is one (one
// look-up in the usual case, for files opened on every rating), else its case-insensitive
// match; empty when there is none.
QString existingFile(const QString& name);

// The whole file, or false when it cannot be read.
bool readWholeFile(const QString& name, QByteArray& out);

// Writes the whole content to a temporary file beside the target and renames it over the
// target, so that a crash never leaves the target missing or half written.
bool writeFileAtomically(const QString& name, const QByteArray& content);

// Appends to a file (creating it); false when it cannot be written.
bool appendToFile(const QString& name, const QByteArray& content);

// Lines of a text file: CRLF or LF, blank lines count, a final line break adds no empty line.
QList<QByteArray> splitLines(const QByteArray& content);
bool readLines(const QString& name, QList<QByteArray>& lines);

}  // namespace platform

#pragma once
// How a test damages a data file of its program folder: its first n bytes kept, all but its last
// n bytes kept, or the file removed (an empty cut).
#include "tests/support/program_folder.h"

#include <QFile>
#include <functional>

using FileCut = std::function<QByteArray(const QByteArray&)>;

inline FileCut firstBytes(qsizetype n) {
  return [n](const QByteArray& content) { return content.left(n); };
}
inline FileCut allButLastBytes(qsizetype n) {
  return [n](const QByteArray& content) { return content.left(content.size() - n); };
}
inline const FileCut kFileRemoved;

inline void cutFile(const ProgramFolder& folder, const QString& name, const FileCut& cut) {
  if (!cut) QFile::remove(folder.filePath(name));
  else folder.write(name, cut(folder.read(name)));
}

#pragma once
// What every fuzz target shares: a private working folder (the readers open their files by bare
// name there) and a way to lay an input's bytes down as a data file.
#include "platform/working_folder.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace fuzzing {

// Makes a fresh temporary folder the working directory for the whole run.
inline void enterScratchFolder() {
  static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/kolt-fuzz-XXXXXX"));
  if (!dir.isValid() || !platform::setWorkingFolder(dir.path())) {
    std::fprintf(stderr, "cannot make a scratch folder\n");
    std::abort();
  }
}

inline void writeFile(const char* name, const QByteArray& content) {
  QFile file(QString::fromLatin1(name));
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(content) != content.size()) {
    std::fprintf(stderr, "cannot write %s\n", name);
    std::abort();
  }
}

inline void writeFile(const char* name, const std::string& content) {
  writeFile(name, QByteArray(content.data(), qsizetype(content.size())));
}

inline void removeFile(const char* name) { QFile::remove(QString::fromLatin1(name)); }

// A ZIP text: mostly five digits below limit (small ZIPs keep their records within reach of
// short inputs), sometimes a code the lookups must refuse or the highest ZIP.
inline QByteArray zipText(uint32_t value, uint32_t limit = 100000) {
  switch (value % 16) {
    case 0: return "00000";
    case 1: return "K1A0B1";
    case 2: return "1234";
    case 3: return " 1234";
    case 4: return "99999";
    default: return QByteArray::number((value / 16) % limit).rightJustified(5, '0');
  }
}

}  // namespace fuzzing

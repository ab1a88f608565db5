#pragma once
// A text file read line by line from its start, for small tables that are scanned until a line
// is found: only the part of the file up to the line wanted is read, in blocks.
#include <QByteArray>
#include <QFile>
#include <QString>

namespace platform {

class TextLineReader {
public:
  bool open(const QString& name);  // resolved with resolveFile; false when missing
  // The next line without its line break (CRLF or LF); false at the end of the file. Blank lines
  // count; a final line break adds no empty line.
  bool next(QByteArray& line);
  void close();

private:
  QFile file_;
  QByteArray block_;    // read from the file, not yet handed out from pos_ on
  qsizetype pos_ = 0;
  bool atEnd_ = false;
};

}  // namespace platform

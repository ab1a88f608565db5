#include "platform/text_line_reader.h"

#include "platform/files.h"

namespace platform {

bool TextLineReader::open(const QString& name) {
  close();
  if (!fileExists(name)) return false;
  file_.setFileName(resolveFile(name));
  return file_.open(QIODevice::ReadOnly);
}

bool TextLineReader::next(QByteArray& line) {
  line.clear();
  if (!file_.isOpen() || file_.atEnd()) return false;
  line = file_.readLine();
  if (line.endsWith('\n')) line.chop(1);
  if (line.endsWith('\r')) line.chop(1);
  return true;
}

void TextLineReader::close() {
  if (file_.isOpen()) file_.close();
}

}  // namespace platform

/*
 * Lines are cut from a buffer that next refills by one block whenever no line feed is left after
 * pos_. Once a read brings nothing, atEnd_ is set and the bytes still held come out as the last
 * line. open starts with close, which resets the buffer, so one reader can take several files in
 * turn.
 */
#include "platform/text_line_reader.h"

#include "platform/files.h"

#include <cstring>

namespace platform {

namespace {
constexpr qint64 kBlock = 4096;

void setLine(QByteArray& line, const char* data, qsizetype count) {
  if (count > 0 && data[count - 1] == '\r') --count;
  line.resize(count);  // keeps the line's storage from one call to the next
  if (count > 0) std::memcpy(line.data(), data, count);
}
}  // namespace

bool TextLineReader::open(const QString& name) {
  close();
  const QString path = existingFile(name);
  if (path.isEmpty()) return false;
  file_.setFileName(path);
  // Unbuffered: the reader keeps its own block.
  return file_.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

bool TextLineReader::next(QByteArray& line) {
  if (!file_.isOpen()) {
    line.clear();
    return false;
  }
  for (;;) {
    const qsizetype end = block_.indexOf('\n', pos_);
    if (end >= 0) {
      setLine(line, block_.constData() + pos_, end - pos_);
      pos_ = end + 1;
      return true;
    }
    if (atEnd_) {
      if (pos_ >= block_.size()) {
        line.clear();
        return false;
      }
      setLine(line, block_.constData() + pos_, block_.size() - pos_);
      pos_ = block_.size();
      return true;
    }
    // Bytes already handed out go first, so a line split by a block's edge is joined with its
    // rest.
    block_.remove(0, pos_);
    pos_ = 0;
    const qsizetype kept = block_.size();
    block_.resize(kept + kBlock);
    const qint64 count = file_.read(block_.data() + kept, kBlock);
    block_.resize(kept + qMax<qint64>(count, 0));
    // A failed read (-1) ends the file like 0 does.
    if (count <= 0) atEnd_ = true;
  }
}

void TextLineReader::close() {
  if (file_.isOpen()) file_.close();
  block_.clear();
  pos_ = 0;
  atEnd_ = false;
}

}  // namespace platform

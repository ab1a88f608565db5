#include "webupdate/http_reply_reader.h"

#include <limits>

namespace {

// A status line and headers larger than this are no update server's.
constexpr qsizetype kLongestHead = 64 * 1024;
// A chunk-size line or a trailer line longer than this is no chunked body's.
constexpr qsizetype kLongestLine = 4096;
// No body of the update server comes near this; a larger length is a damaged header.
constexpr qint64 kLongestLength = qint64(1) << 50;

bool allDigits(QByteArrayView text) {
  if (text.isEmpty()) return false;
  for (const char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

}  // namespace

void HttpReplyReader::feed(QByteArrayView bytes) {
  if (state_ != State::Headers && state_ != State::Body) return;
  pending_.append(bytes);
  if (state_ == State::Headers) readHead();
  if (state_ == State::Body) readBody();
}

void HttpReplyReader::readHead() {
  for (;;) {
    const qsizetype end = pending_.indexOf("\r\n\r\n");
    if (end < 0) {
      if (pending_.size() > kLongestHead) malformed();
      return;
    }
    const QByteArray head = pending_.left(end);
    pending_.remove(0, end + 4);
    if (!parseHead(head)) {
      malformed();
      return;
    }
    // An interim reply (100 Continue) is followed by the real one.
    if (status_ >= 100 && status_ < 200) {
      headers_.clear();
      status_ = 0;
      continue;
    }
    break;
  }
  const QByteArray length = header("Content-Length");
  if (status_ == 204 || status_ == 304) {
    framing_ = Framing::Length;
  } else if (!transferCodings().isEmpty()) {
    // Chunks are all this reader takes apart: a body in any other coding ("gzip, chunked") cannot
    // be read as the file it should be.
    if (transferCodings() != QList<QByteArray>{"chunked"}) {
      malformed();
      return;
    }
    framing_ = Framing::Chunked;
  } else if (!length.isEmpty()) {
    if (!allDigits(length) || length.size() > 16 || length.toLongLong() > kLongestLength) {
      malformed();
      return;
    }
    framing_ = Framing::Length;
    remaining_ = length.toLongLong();
  } else {
    framing_ = Framing::ConnectionClose;
  }
  state_ = State::Body;
  if (framing_ == Framing::Length && remaining_ == 0) state_ = State::Done;
}

QList<QByteArray> HttpReplyReader::codings(const QByteArray& name) const {
  QList<QByteArray> list;
  for (const QByteArray& coding : header(name).split(',')) {
    const QByteArray trimmed = coding.trimmed().toLower();
    if (!trimmed.isEmpty()) list.append(trimmed);
  }
  return list;
}

bool HttpReplyReader::parseHead(const QByteArray& head) {
  const QList<QByteArray> lines = head.split('\n');
  const QByteArray statusLine = lines.value(0).trimmed();
  // "HTTP/1.1 200 OK"
  if (!statusLine.startsWith("HTTP/1.") || statusLine.size() < 12 || statusLine[8] != ' ') return false;
  const QByteArray code = statusLine.mid(9, 3);
  if (!allDigits(code) || (statusLine.size() > 12 && statusLine[12] != ' ')) return false;
  status_ = code.toInt();
  for (qsizetype i = 1; i < lines.size(); ++i) {
    const QByteArray line = lines[i].trimmed();
    const qsizetype colon = line.indexOf(':');
    if (colon <= 0) return false;
    const QByteArray name = line.left(colon).trimmed().toLower();
    const QByteArray value = line.mid(colon + 1).trimmed();
    // Two different lengths leave the body's end unknown.
    if (name == "content-length" && headers_.contains(name) && headers_.value(name) != value) return false;
    if (headers_.contains(name) && name != "content-length") headers_[name] += ", " + value;
    else headers_.insert(name, value);
  }
  return true;
}

bool HttpReplyReader::readLine(QByteArray& line) {
  const qsizetype end = pending_.indexOf("\r\n");
  if (end < 0) {
    if (pending_.size() > kLongestLine) malformed();
    return false;
  }
  line = pending_.left(end);
  pending_.remove(0, end + 2);
  return true;
}

bool HttpReplyReader::give(QByteArrayView piece) {
  if (piece.isEmpty()) return true;
  taken_ += piece.size();
  if (sink_ && !sink_(piece)) {
    state_ = State::Stopped;
    return false;
  }
  return true;
}

bool HttpReplyReader::passOn() {
  const qsizetype take = qsizetype(qMin<qint64>(remaining_, pending_.size()));
  if (!give(QByteArrayView(pending_).first(take))) return false;
  pending_.remove(0, take);
  remaining_ -= take;
  return true;
}

void HttpReplyReader::readBody() {
  if (framing_ == Framing::ConnectionClose) {
    give(pending_);
    pending_.clear();
    return;
  }
  if (framing_ == Framing::Length) {
    if (passOn() && remaining_ == 0) state_ = State::Done;
    return;
  }
  while (state_ == State::Body) {
    QByteArray line;
    switch (chunkStep_) {
      case ChunkStep::Size: {
        if (!readLine(line)) return;
        // "1a2b" with extensions after a ";" that are not read.
        const qsizetype semicolon = line.indexOf(';');
        const QByteArray size = (semicolon < 0 ? line : line.left(semicolon)).trimmed();
        bool ok = false;
        remaining_ = size.size() <= 12 ? size.toLongLong(&ok, 16) : 0;
        if (!ok || size.isEmpty() || remaining_ < 0 || size.startsWith('+') || size.startsWith('-')) {
          malformed();
          return;
        }
        chunkStep_ = remaining_ == 0 ? ChunkStep::Trailer : ChunkStep::Data;
        break;
      }
      case ChunkStep::Data:
        if (pending_.isEmpty() || !passOn()) return;
        if (remaining_ == 0) chunkStep_ = ChunkStep::DataEnd;
        break;
      case ChunkStep::DataEnd:
        if (pending_.size() < 2) return;
        if (!pending_.startsWith("\r\n")) {
          malformed();
          return;
        }
        pending_.remove(0, 2);
        chunkStep_ = ChunkStep::Size;
        break;
      case ChunkStep::Trailer:
        // The last chunk is followed by trailer lines and an empty line: only then is the body whole.
        if (!readLine(line)) return;
        if (line.isEmpty()) state_ = State::Done;
        break;
    }
  }
}

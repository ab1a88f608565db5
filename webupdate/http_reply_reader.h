#pragma once
// Reads one HTTP/1.1 reply as its bytes arrive: the status line and the headers, then the body by
// its framing, handed on piece by piece. The reader tells a body that ended (its declared length
// all there, or the last chunk of a chunked body read) from one that merely stopped: only the
// first is whole.
#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QList>

#include <functional>

class HttpReplyReader {
public:
  enum class State {
    Headers,    // the status line and headers are still coming
    Body,       // the body is coming
    Done,       // the reply is whole
    Malformed,  // not an HTTP reply, or one whose framing cannot be read
    Stopped,    // the body sink refused a piece
  };
  // How the end of the body is told.
  enum class Framing { None, Length, Chunked, ConnectionClose };

  // Takes each piece of the body; false stops the reader.
  void setBodySink(std::function<bool(QByteArrayView piece)> sink) { sink_ = std::move(sink); }

  // Takes the next bytes received. Bytes after a whole reply are ignored.
  void feed(QByteArrayView bytes);

  State state() const { return state_; }
  bool headersRead() const { return state_ != State::Headers && status_ > 0; }
  int status() const { return status_; }
  Framing framing() const { return framing_; }
  // The value of a header (name in any case), or empty.
  QByteArray header(const QByteArray& name) const { return headers_.value(name.toLower()); }
  // The codings a header lists, in lower case, in order ("Transfer-Encoding: gzip, Chunked" gives
  // "gzip" and "chunked"); empty without the header.
  QList<QByteArray> codings(const QByteArray& name) const;
  QList<QByteArray> transferCodings() const { return codings("Transfer-Encoding"); }
  // The declared length of the body, or -1 without one.
  qint64 declaredLength() const { return framing_ == Framing::Length ? remaining_ + taken_ : -1; }

private:
  void readHead();
  bool parseHead(const QByteArray& head);
  void readBody();
  bool readLine(QByteArray& line);
  bool give(QByteArrayView piece);
  // Hands on what is pending, up to the rest of the body or chunk; false when the sink stopped.
  bool passOn();
  void malformed() { state_ = State::Malformed; }

  enum class ChunkStep { Size, Data, DataEnd, Trailer };

  std::function<bool(QByteArrayView)> sink_;
  State state_ = State::Headers;
  QByteArray pending_;  // bytes received and not yet read
  int status_ = 0;
  QHash<QByteArray, QByteArray> headers_;
  Framing framing_ = Framing::None;
  ChunkStep chunkStep_ = ChunkStep::Size;
  qint64 remaining_ = 0;  // of the body (Length) or of the chunk (Chunked)
  qint64 taken_ = 0;      // body bytes handed on
};

// The reading of an HTTP reply as its bytes come: a body is whole only when its declared length
// or its last chunk has come, however the bytes are cut into pieces; anything else is a body
// still coming, or a reply that cannot be read.
#include "webupdate/http_reply_reader.h"

#include <gtest/gtest.h>

namespace {

using State = HttpReplyReader::State;

// What one run of the reader leaves behind. The body is what the sink was given, so it can hold
// bytes even when the state is not Done.
struct Fed {
  State state;
  // Stays 0 until the headers are complete: "headers still coming" expects 0 although its status
  // line has arrived. A bad header after a good status line leaves 200 with Malformed.
  int status;
  QByteArray body;
};

// Cuts the bytes into pieces of pieceSize, the last one shorter if need be: five bytes in twos go
// in as 2, 2 and 1. pieceSize must be above zero, or the loop would not advance. Feeding goes on
// after the reader is done or has failed, so late bytes are shown to change nothing.
Fed feed(const QByteArray& bytes, qsizetype pieceSize) {
  HttpReplyReader reader;
  QByteArray body;
  reader.setBodySink([&](QByteArrayView piece) {
    // The piece is only a view, so its bytes are copied here; returning true tells the reader to
    // go on.
    body += piece.toByteArray();
    return true;
  });
  for (qsizetype at = 0; at < bytes.size(); at += pieceSize) reader.feed(QByteArrayView(bytes).sliced(at, qMin(pieceSize, bytes.size() - at)));
  return {reader.state(), reader.status(), body};
}

// Chunk sizes are hexadecimal, so "a" announces the ten bytes 0123456789, and what follows a
// semicolon, as in "2;x=y", is ignored. Chunks win over a declared length: with Content-Length 1
// and a chunk of 3 the body is "A.D". An interim 100 reply is passed over and the status is that
// of the reply after it.
TEST(HttpReplyReader, ABodyIsWholeOnlyWhenItsFramingSaysSo) {
  const struct {
    const char* what;
    QByteArray bytes;
    // Body means that the end has not been seen. Without framing the reader cannot tell a whole
    // body from a cut one, so it stays in Body and never reports Done by itself.
    State state;
    int status;
    // Bytes delivered before an error stay delivered. With a chunk size of 2 and "A.D", the sink
    // gets "A." and the reader fails on the "D" standing where the line break is due.
    QByteArray body;
  } cases[] = {
      {"a declared length", "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nA.DAT", State::Done, 200, "A.DAT"},
      {"bytes after the length are not the body's", "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nA.DAT", State::Done, 200, "A."},
      {"fewer bytes than declared", "HTTP/1.1 200 OK\r\nContent-Length: 9\r\n\r\nA.DAT", State::Body, 200, "A.DAT"},
      {"chunks and the last chunk", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nA.D\r\n2;x=y\r\nAT\r\n0\r\n\r\n",
       State::Done, 200, "A.DAT"},
      {"trailers after the last chunk",
       "HTTP/1.1 200 OK\r\ntransfer-encoding: Chunked\r\n\r\na\r\n0123456789\r\n0\r\nX-Sum: 1\r\n\r\n", State::Done, 200,
       "0123456789"},
      {"chunks without the last", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nA.D\r\n", State::Body, 200, "A.D"},
      {"the last chunk without its empty line", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nA.D\r\n0\r\n",
       State::Body, 200, "A.D"},
      {"chunks over a declared length", "HTTP/1.1 200 OK\r\nContent-Length: 1\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nA.D\r\n0\r\n\r\n",
       State::Done, 200, "A.D"},
      {"no framing: still coming until the connection closes", "HTTP/1.1 200 OK\r\n\r\nA.DAT", State::Body, 200, "A.DAT"},
      {"an interim reply first", "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 200 OK\r\nContent-Length: 1\r\n\r\nx", State::Done, 200, "x"},
      {"no body for 204", "HTTP/1.1 204 No Content\r\n\r\n", State::Done, 204, ""},
      {"a status without a reason", "HTTP/1.0 404\r\nContent-Length: 0\r\n\r\n", State::Done, 404, ""},
      {"headers still coming", "HTTP/1.1 200 OK\r\nContent-Len", State::Headers, 0, ""},
      {"not HTTP", "SSH-2.0-OpenSSH\r\n\r\n", State::Malformed, 0, ""},
      {"a damaged status", "HTTP/1.1 2x0 OK\r\n\r\n", State::Malformed, 0, ""},
      {"a header without a colon", "HTTP/1.1 200 OK\r\nContent-Length 5\r\n\r\nA.DAT", State::Malformed, 200, ""},
      {"a length that is not a number", "HTTP/1.1 200 OK\r\nContent-Length: -5\r\n\r\nA.DAT", State::Malformed, 200, ""},
      {"two lengths", "HTTP/1.1 200 OK\r\nContent-Length: 5\r\nContent-Length: 6\r\n\r\nA.DAT", State::Malformed, 200, ""},
      {"a body encoded otherwise", "HTTP/1.1 200 OK\r\nTransfer-Encoding: gzip\r\n\r\nA.DAT", State::Malformed, 200, ""},
      // Chunks of a compressed body are not the file's bytes.
      {"chunks of another coding", "HTTP/1.1 200 OK\r\nTransfer-Encoding: gzip, chunked\r\n\r\n3\r\nA.D\r\n0\r\n\r\n",
       State::Malformed, 200, ""},
      {"the coding in two headers", "HTTP/1.1 200 OK\r\nTransfer-Encoding: gzip\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nA.D\r\n0\r\n\r\n",
       State::Malformed, 200, ""},
      {"a chunk size that is not one", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\nA.D\r\n", State::Malformed,
       200, ""},
      {"a chunk longer than its size", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n2\r\nA.D\r\n0\r\n\r\n",
       State::Malformed, 200, "A."},
  };
  // Single bytes split every line break, header and chunk size across calls, so the reader must
  // keep its place between them.
  for (const auto& c : cases) {
    // Whole, and byte by byte: the pieces a reply arrives in change nothing.
    for (const qsizetype piece : {c.bytes.size(), qsizetype(1)}) {
      const Fed fed = feed(c.bytes, piece);
      EXPECT_EQ(fed.state, c.state) << c.what << ", pieces of " << piece;
      EXPECT_EQ(fed.status, c.status) << c.what << ", pieces of " << piece;
      EXPECT_EQ(fed.body, c.body) << c.what << ", pieces of " << piece;
    }
  }
}

TEST(HttpReplyReader, HeadersAndLengthsAreRead) {
  HttpReplyReader reader;
  reader.feed("HTTP/1.1 200 OK\r\nContent-Type: text/plain; charset=windows-1252\r\nContent-Length: 1024\r\n\r\n");
  // Header names are found whatever their case; the reply spells this one Content-Type.
  EXPECT_EQ(reader.header("content-type"), "text/plain; charset=windows-1252");
  // Taken from the header alone: none of the 1024 bytes has come.
  EXPECT_EQ(reader.declaredLength(), 1024);
  EXPECT_EQ(reader.framing(), HttpReplyReader::Framing::Length);
  EXPECT_TRUE(reader.headersRead());

  // A refused piece stops the reader.
  HttpReplyReader refusing;
  refusing.setBodySink([](QByteArrayView) { return false; });
  refusing.feed("HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nA.DAT");
  // Stopped and not Done, although all five declared bytes were there.
  EXPECT_EQ(refusing.state(), State::Stopped);

  // Headers without end are no reply.
  HttpReplyReader endless;
  // 71680 bytes with no line end: the reader has to stop at a limit of its own instead of
  // collecting headers forever.
  endless.feed("HTTP/1.1 200 OK\r\n" + QByteArray(70 * 1024, 'x'));
  EXPECT_EQ(endless.state(), State::Malformed);
}

}  // namespace

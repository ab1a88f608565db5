#pragma once
// A stand-in for the update server inside the test: an HTTP server on 127.0.0.1 (a port of the
// system's choosing) in its own thread, answering each request target from a script and keeping
// every request line. Nothing else is ever contacted.
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QMutexLocker>
#include <QObject>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

// QString in test failure messages.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

// How the end of a body is told: by its declared length, by the last chunk of a chunked body, or
// only by the server closing the connection.
enum class Framing { ContentLength, Chunked, ConnectionClose };

struct ScriptedReply {
  int status = 200;
  QByteArray contentType = "text/plain";
  QByteArray body;
  QList<QByteArray> extraHeaders;  // "Location: /x" lines, without their line end
  Framing framing = Framing::ContentLength;
  int pauseBeforeHeadersMs = 0;
  // The body goes out in this many pieces with a pause before each piece after the first.
  int bodyPieces = 1;
  int pauseBetweenPiecesMs = 0;
  // The connection is dropped once this many bytes of the body have gone, the reply unfinished
  // (the length declared is the whole body's; a chunked body gets no last chunk).
  qint64 cutAfter = -1;
  // After the body, pieces of this many filler bytes keep coming, as fast as the client takes
  // them, until it goes away. With a declared length, the length declared is 1 GiB.
  qint64 endlessPieceBytes = 0;
  // After the body nothing more comes and the connection stays open.
  bool neverEnd = false;
  bool closeWithoutReply = false;
  bool neverAnswer = false;
};

inline ScriptedReply textReply(const QByteArray& body, int status = 200, const QByteArray& contentType = "text/plain") {
  ScriptedReply reply;
  reply.status = status;
  reply.body = body;
  reply.contentType = contentType;
  return reply;
}

class UpdateServer {
public:
  UpdateServer() {
    context_ = new QObject;
    context_->moveToThread(&thread_);
    thread_.start();
    onServerThread([this] {
      server_ = new QTcpServer(context_);
      QObject::connect(server_, &QTcpServer::newConnection, context_, [this] { acceptConnections(); });
      if (server_->listen(QHostAddress::LocalHost, 0)) port_ = server_->serverPort();
    });
    EXPECT_NE(port_, 0) << "the test server could not listen on 127.0.0.1";
  }
  ~UpdateServer() {
    onServerThread([this] { delete context_; });
    thread_.quit();
    thread_.wait();
  }
  UpdateServer(const UpdateServer&) = delete;
  UpdateServer& operator=(const UpdateServer&) = delete;

  quint16 port() const { return port_; }
  QString address() const { return QStringLiteral("http://127.0.0.1:%1").arg(port_); }

  // The reply to a request target (path and query as sent). Targets without one get a 404 page.
  void script(const QByteArray& target, const ScriptedReply& reply) {
    QMutexLocker lock(&mutex_);
    replies_.insert(target, reply);
  }
  // Every request line received, in order ("GET /path?query HTTP/1.1").
  QList<QByteArray> requestLines() const {
    QMutexLocker lock(&mutex_);
    return lines_;
  }
  // The targets of those lines.
  QList<QByteArray> targets() const {
    QList<QByteArray> result;
    for (const QByteArray& line : requestLines()) result.append(line.split(' ').value(1));
    return result;
  }

  // A port on which nothing listens: opened and closed again.
  static quint16 refusedPort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
  }

private:
  template <typename F>
  void onServerThread(F&& work) {
    QMetaObject::invokeMethod(context_, std::forward<F>(work), Qt::BlockingQueuedConnection);
  }

  void acceptConnections() {
    while (QTcpSocket* socket = server_->nextPendingConnection()) {
      socket->setParent(context_);
      auto buffer = std::make_shared<QByteArray>();
      QObject::connect(socket, &QTcpSocket::readyRead, context_, [this, socket, buffer] {
        buffer->append(socket->readAll());
        const qsizetype headerEnd = buffer->indexOf("\r\n\r\n");
        if (headerEnd < 0) return;
        const QByteArray line = buffer->left(buffer->indexOf("\r\n"));
        buffer->clear();
        socket->disconnect(context_);
        answer(socket, line);
      });
    }
  }

  void answer(QTcpSocket* socket, const QByteArray& line) {
    ScriptedReply reply = textReply("<html><body>Not Found</body></html>", 404, "text/html");
    {
      QMutexLocker lock(&mutex_);
      lines_.append(line);
      const QByteArray target = line.split(' ').value(1);
      if (replies_.contains(target)) reply = replies_.value(target);
    }
    if (reply.neverAnswer) return;
    if (reply.closeWithoutReply) {
      socket->abort();
      socket->deleteLater();
      return;
    }
    QPointer<QTcpSocket> guarded(socket);
    QTimer::singleShot(reply.pauseBeforeHeadersMs, context_, [this, guarded, reply] {
      if (!guarded) return;
      QByteArray head = "HTTP/1.1 " + QByteArray::number(reply.status) + " Scripted\r\n";
      head += "Content-Type: " + reply.contentType + "\r\n";
      for (const QByteArray& line : reply.extraHeaders) head += line + "\r\n";
      if (reply.framing == Framing::ContentLength) {
        const qint64 length = reply.endlessPieceBytes > 0 ? qint64(1) << 30 : reply.body.size();
        head += "Content-Length: " + QByteArray::number(length) + "\r\n";
      } else if (reply.framing == Framing::Chunked) {
        head += "Transfer-Encoding: chunked\r\n";
      }
      head += "Connection: close\r\n\r\n";
      guarded->write(head);
      sendPiece(guarded, reply, 0);
    });
  }

  static void writeBody(QTcpSocket* socket, const ScriptedReply& reply, const QByteArray& bytes) {
    if (bytes.isEmpty()) return;
    if (reply.framing != Framing::Chunked) {
      socket->write(bytes);
      return;
    }
    socket->write(QByteArray::number(bytes.size(), 16) + "\r\n" + bytes + "\r\n");
  }

  void sendPiece(QPointer<QTcpSocket> socket, const ScriptedReply& reply, int piece) {
    if (!socket) return;
    const int pieces = qMax(1, reply.bodyPieces);
    const qsizetype size = reply.body.size();
    const qsizetype from = size * piece / pieces;
    qsizetype to = size * (piece + 1) / pieces;
    const bool cut = reply.cutAfter >= 0 && reply.cutAfter < to;
    if (cut) to = qMax(from, qsizetype(reply.cutAfter));
    writeBody(socket, reply, reply.body.mid(from, to - from));
    if (cut) {
      socket->flush();
      socket->disconnectFromHost();
      return;
    }
    if (piece + 1 < pieces) {
      QTimer::singleShot(reply.pauseBetweenPiecesMs, context_, [this, socket, reply, piece] { sendPiece(socket, reply, piece + 1); });
      return;
    }
    if (reply.endlessPieceBytes > 0) {
      sendEndlessly(socket, reply);
      return;
    }
    if (reply.neverEnd) return;
    if (reply.framing == Framing::Chunked) socket->write("0\r\n\r\n");
    socket->disconnectFromHost();
  }

  // Filler for as long as the client reads it, a little ahead of what it has taken.
  void sendEndlessly(QPointer<QTcpSocket> socket, const ScriptedReply& reply) {
    const QByteArray filler(reply.endlessPieceBytes, 'x');
    auto topUp = [socket, reply, filler] {
      if (!socket || socket->state() != QAbstractSocket::ConnectedState) return;
      while (socket->bytesToWrite() < 4 * filler.size()) writeBody(socket, reply, filler);
    };
    QObject::connect(socket, &QTcpSocket::bytesWritten, context_, topUp);
    topUp();
  }

  QThread thread_;
  QObject* context_ = nullptr;
  QTcpServer* server_ = nullptr;
  quint16 port_ = 0;
  mutable QMutex mutex_;
  QHash<QByteArray, ScriptedReply> replies_;
  QList<QByteArray> lines_;
};

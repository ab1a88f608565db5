#include "webupdate/web_request.h"

#include "platform/program_state.h"
#include "platform/settings.h"
#include "platform/text1252.h"
#include "webupdate/http_reply_reader.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>
#if QT_CONFIG(ssl)
#include <QSslSocket>
#endif

#include <memory>

namespace {

constexpr int kFuelTimeoutMs = 10000;
constexpr int kUpdateTimeoutMs = 20000;
// What is taken from the socket at a time: a body is handed on as it arrives, so that a large or
// endless one never piles up in memory.
constexpr qint64 kPieceBytes = 64 * 1024;
// Redirects followed within the update server before the reply counts as the redirect itself.
constexpr int kMostRedirects = 5;

struct RequestState {
  bool running = false;
  bool cancelled = false;
  QPointer<QEventLoop> wait;  // the wait of the exchange in flight
  int fuelTimeoutMs = 0;      // 0: the program's own
  int updateTimeoutMs = 0;
};

void restoreProgramTimeouts();

RequestState& state() {
  static platform::ProgramState<RequestState> s(restoreProgramTimeouts);
  return s.value();
}

// The exchange in flight keeps its own fields; the time-outs a test set go.
void restoreProgramTimeouts() {
  state().fuelTimeoutMs = 0;
  state().updateTimeoutMs = 0;
}

bool usableServerUrl(const QUrl& url) {
  const QString scheme = url.scheme().toLower();
  return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !url.host().isEmpty();
}

int defaultPort(const QUrl& url) { return url.scheme().toLower() == QLatin1String("https") ? 443 : 80; }

bool sameOrigin(const QUrl& a, const QUrl& b) {
  return a.scheme().toLower() == b.scheme().toLower() && a.host().toLower() == b.host().toLower() &&
         a.port(defaultPort(a)) == b.port(defaultPort(b));
}

QByteArray requestText(const QUrl& url) {
  QByteArray target = url.path(QUrl::FullyEncoded).toLatin1();
  if (target.isEmpty()) target = "/";
  if (url.hasQuery()) target += '?' + url.query(QUrl::FullyEncoded).toLatin1();
  QByteArray host = url.host(QUrl::FullyEncoded).toLatin1();
  if (host.contains(':')) host = '[' + host + ']';
  if (url.port(defaultPort(url)) != defaultPort(url)) host += ':' + QByteArray::number(url.port());
  // The body as it is stored (a compressed body's length is not the length of what is installed),
  // and one reply per connection.
  return "GET " + target + " HTTP/1.1\r\nHost: " + host +
         "\r\nAccept-Encoding: identity\r\nConnection: close\r\nUser-Agent: Tarvex\r\n\r\n";
}

bool isRedirect(int status) { return status == 301 || status == 302 || status == 303 || status == 307 || status == 308; }

// A redirect not followed, and where it led; a long address is shortened, as the user cannot
// use it whole in a message anyway.
QString redirectText(const WebReply& reply) {
  if (reply.redirectedTo.isEmpty())
    return QStringLiteral("the server answered %1, a redirect without an address").arg(reply.status);
  QString to = QString::fromLatin1(reply.redirectedTo);
  if (to.size() > 200) to = to.left(200) + QStringLiteral("...");
  if (reply.tooManyRedirects)
    return QStringLiteral("the server redirected the request more than %1 times, last to %2").arg(kMostRedirects).arg(to);
  return QStringLiteral("the server redirected the request to %1, which is not the update server").arg(to);
}

// One request and its reply on a connection of its own, waited for with the window events running
// until the reply is whole, fails, or the deadline passes.
class Exchange {
public:
  Exchange(qint64 maxBytes, const WebBodySink& sink, WebReply& result) : maxBytes_(maxBytes), sink_(sink), result_(result) {
    reader_.setBodySink([this](QByteArrayView piece) { return take(piece); });
  }

  // Runs the exchange; the reply, or the failure, lands in the result. redirect receives the
  // address of a redirect to follow.
  void run(const QUrl& url, int remainingMs, QUrl& redirect) {
    socket_ = makeSocket(url);
    QEventLoop loop;
    state().wait = &loop;
    loop_ = &loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &loop, [this] { stop(WebFailure::TimedOut); });
    const QByteArray request = requestText(url);
#if QT_CONFIG(ssl)
    if (auto* ssl = qobject_cast<QSslSocket*>(socket_.get())) {
      QObject::connect(ssl, &QSslSocket::encrypted, &loop, [this, request] { socket_->write(request); });
      ssl->connectToHostEncrypted(url.host(), quint16(url.port(defaultPort(url))));
    } else
#endif
    {
      QObject::connect(socket_.get(), &QTcpSocket::connected, &loop, [this, request] { socket_->write(request); });
      socket_->connectToHost(url.host(), quint16(url.port(defaultPort(url))));
    }
    QObject::connect(socket_.get(), &QTcpSocket::readyRead, &loop, [this] { receive(); });
    QObject::connect(socket_.get(), &QTcpSocket::disconnected, &loop, [this] { closed(); });
    QObject::connect(socket_.get(), &QTcpSocket::errorOccurred, &loop, [this] { closed(); });
    deadline.start(qMax(0, remainingMs));
    if (!finished_) loop.exec();
    deadline.stop();
    loop_ = nullptr;
    socket_->disconnect();
    socket_->abort();
    if (result_.failure == WebFailure::None && result_.received && isRedirect(result_.status)) {
      const QUrl next = url.resolved(QUrl(QString::fromLatin1(reader_.header("Location"))));
      if (!reader_.header("Location").isEmpty()) result_.redirectedTo = next.toEncoded(QUrl::FullyEncoded);
      if (!reader_.header("Location").isEmpty() && sameOrigin(url, next)) redirect = next;
    }
  }

  // Ends the exchange with a failure; the first failure stands.
  void stop(WebFailure failure) {
    if (result_.failure == WebFailure::None && !finished_) result_.failure = failure;
    finish();
  }

private:
  static std::unique_ptr<QTcpSocket> makeSocket(const QUrl& url) {
#if QT_CONFIG(ssl)
    if (url.scheme().toLower() == QLatin1String("https")) return std::make_unique<QSslSocket>();
#endif
    Q_UNUSED(url);
    return std::make_unique<QTcpSocket>();
  }

  void finish() {
    finished_ = true;
    if (loop_) loop_->quit();
  }

  bool take(QByteArrayView piece) {
    if (result_.bodySize + piece.size() > maxBytes_) {
      stop(WebFailure::TooLarge);
      return false;
    }
    result_.bodySize += piece.size();
    if (!sink_) {
      result_.body.append(piece);
      return true;
    }
    if (sink_(piece)) return true;
    stop(WebFailure::NotStored);
    return false;
  }

  void receive() {
    while (!finished_ && socket_->bytesAvailable() > 0) {
      const bool hadHeaders = reader_.headersRead();
      reader_.feed(socket_->read(kPieceBytes));
      if (!hadHeaders && reader_.headersRead()) headersCame();
      endWhenRead();
    }
  }

  void headersCame() {
    result_.status = reader_.status();
    result_.contentType = reader_.header("Content-Type");
    // Any other status is the whole answer: its body is not wanted.
    if (result_.status < 200 || result_.status >= 300) {
      result_.received = true;
      finish();
    } else if (!refuseUnplain()) {
      if (reader_.declaredLength() > maxBytes_) stop(WebFailure::TooLarge);
    }
  }

  // A success that is not the whole body as stored is refused before any of its body is taken;
  // true when it was.
  bool refuseUnplain() {
    const auto refuse = [this](WebFailure failure, const QByteArray& why) {
      // A header is told as far as a message line can carry it.
      result_.refusedBy = why.size() > 120 ? why.left(120) + "..." : why;
      stop(failure);
      return true;
    };
    if (!reader_.header("Content-Range").isEmpty())
      return refuse(WebFailure::Partial, "Content-Range: " + reader_.header("Content-Range"));
    if (result_.status != 200) return refuse(WebFailure::Partial, "status " + QByteArray::number(result_.status));
    for (const QByteArray& coding : reader_.codings("Content-Encoding"))
      if (coding != "identity") return refuse(WebFailure::Encoded, "Content-Encoding: " + reader_.header("Content-Encoding"));
    const QList<QByteArray> transfer = reader_.transferCodings();
    if (!transfer.isEmpty() && transfer != QList<QByteArray>{"chunked"})
      return refuse(WebFailure::Encoded, "Transfer-Encoding: " + reader_.header("Transfer-Encoding"));
    return false;
  }

  void endWhenRead() {
    if (finished_) return;
    switch (reader_.state()) {
      case HttpReplyReader::State::Done:
        result_.received = true;
        finish();
        break;
      case HttpReplyReader::State::Malformed: stop(reader_.headersRead() ? WebFailure::CutShort : WebFailure::NoConnection); break;
      case HttpReplyReader::State::Stopped:
      case HttpReplyReader::State::Headers:
      case HttpReplyReader::State::Body: break;
    }
  }

  // The connection ended or failed: what was read of the reply is all there is. A body whose end
  // was told by nothing but this cannot be told from one cut short.
  void closed() {
    receive();
    if (finished_) return;
    stop(reader_.headersRead() ? WebFailure::CutShort : WebFailure::NoConnection);
  }

  qint64 maxBytes_;
  const WebBodySink& sink_;
  WebReply& result_;
  HttpReplyReader reader_;
  std::unique_ptr<QTcpSocket> socket_;
  QEventLoop* loop_ = nullptr;
  bool finished_ = false;
};

}  // namespace

WebReply webGet(const QUrl& url, int timeoutMs, qint64 maxBodyBytes, const WebBodySink& sink) {
  WebReply result;
  RequestState& s = state();
  // One request at a time: a second one started from an event during the wait would nest its
  // wait inside the first and leave the first waiting on it.
  if (s.running || !usableServerUrl(url)) {
    result.failure = WebFailure::NotSent;
    return result;
  }
  s.running = true;
  s.cancelled = false;

  // The deadline holds for the whole request, redirects included.
  QElapsedTimer clock;
  clock.start();
  QUrl next = url;
  for (int redirects = 0; redirects <= kMostRedirects; ++redirects) {
    result = WebReply();
    Exchange exchange(maxBodyBytes, sink, result);
    QUrl redirect;
    exchange.run(next, timeoutMs - int(clock.elapsed()), redirect);
    if (s.cancelled) {
      result = WebReply();
      result.failure = WebFailure::Cancelled;
    }
    if (redirect.isEmpty() || result.failure != WebFailure::None) break;
    result.tooManyRedirects = redirects == kMostRedirects;
    next = redirect;
  }
  if (!result.received) {
    result.status = 0;
    result.body.clear();
    result.contentType.clear();
  }
  s.running = false;
  s.cancelled = false;
  s.wait = nullptr;
  return result;
}

bool webRequestRunning() { return state().running; }

void cancelWebRequest() {
  RequestState& s = state();
  if (!s.running) return;
  s.cancelled = true;
  if (s.wait) s.wait->quit();
}

QString webFailureText(const WebReply& reply, int timeoutMs) {
  switch (reply.failure) {
    case WebFailure::None:
      if (reply.received && isRedirect(reply.status)) return redirectText(reply);
      if (reply.received && !reply.succeeded()) return QStringLiteral("the server answered %1").arg(reply.status);
      return {};
    case WebFailure::NotSent: return QStringLiteral("no request could be sent");
    case WebFailure::NoConnection: return QStringLiteral("no connection to the update server");
    case WebFailure::TimedOut:
      return QStringLiteral("the server did not answer in full within %1 seconds").arg(timeoutMs / 1000.0);
    case WebFailure::TooLarge: return QStringLiteral("the reply is larger than any it may be");
    case WebFailure::CutShort: return QStringLiteral("the reply did not arrive whole");
    case WebFailure::Cancelled: return QStringLiteral("cancelled");
    case WebFailure::NotStored: return QStringLiteral("the reply could not be stored");
    case WebFailure::Partial:
      return QStringLiteral("the reply did not arrive whole (%1)").arg(QString::fromLatin1(reply.refusedBy));
    case WebFailure::Encoded:
      return QStringLiteral("the reply did not arrive as the plain file (%1)").arg(QString::fromLatin1(reply.refusedBy));
  }
  return {};
}

bool isWebPage(const WebReply& reply) {
  return reply.contentType.split(';').first().trimmed().toLower() == "text/html";
}

int fuelRequestTimeoutMs() { return state().fuelTimeoutMs > 0 ? state().fuelTimeoutMs : kFuelTimeoutMs; }
int updateRequestTimeoutMs() { return state().updateTimeoutMs > 0 ? state().updateTimeoutMs : kUpdateTimeoutMs; }

QString updateServerAddress() {
  const QString server = platform::readSettingTrimmed("Rating", "Update Server", "NONE");
  return server.compare(QLatin1String("NONE"), Qt::CaseInsensitive) == 0 ? QString() : server;
}

QString missingUpdateSetting(const QString& codeKey) {
  if (updateServerAddress().isEmpty())
    return QStringLiteral("No update server is configured: [Rating] \"Update Server\" is not set in KOLT.INI.");
  const QString code = platform::readSetting("Rating", codeKey, "NONE");
  if (code == QLatin1String("NONE") || code.trimmed().isEmpty())
    return QStringLiteral("No update code is configured: [Rating] \"%1\" is not set in KOLT.INI.").arg(codeKey);
  return {};
}

QUrl serviceUrl(const QString& server, const QString& path, const QString& key, const QString& code) {
  QString base = server;
  while (base.endsWith('/')) base.chop(1);
  const QByteArray value = QUrl::toPercentEncoding(platform::toWindows1252(code));
  const QUrl url(base + path + '?' + key + '=' + QString::fromLatin1(value), QUrl::StrictMode);
  return usableServerUrl(url) ? url : QUrl();
}

QUrl fileUrl(const QString& base, const QString& fileName) {
  const QByteArray segment = QUrl::toPercentEncoding(platform::toWindows1252(fileName));
  const QUrl url(base + QString::fromLatin1(segment), QUrl::StrictMode);
  return usableServerUrl(url) ? url : QUrl();
}

QByteArray trimReplyText(const QByteArray& text) {
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  qsizetype begin = 0;
  qsizetype end = text.size();
  while (begin < end && blank(text[begin])) ++begin;
  while (end > begin && blank(text[end - 1])) --end;
  return text.mid(begin, end - begin);
}

void setWebRequestsForTests(int fuelTimeoutMs, int updateTimeoutMs) {
  RequestState& s = state();
  s.fuelTimeoutMs = fuelTimeoutMs;
  s.updateTimeoutMs = updateTimeoutMs;
}

#include "webupdate/web_request.h"

#include "platform/settings.h"
#include "platform/text1252.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>

namespace {

constexpr int kFuelTimeoutMs = 10000;
constexpr int kUpdateTimeoutMs = 20000;
// What Qt may hold of a body before it is taken: a body is taken as it arrives, so that a large
// or endless one never piles up in memory.
constexpr qint64 kReadBufferBytes = 256 * 1024;

struct RequestState {
  QPointer<QNetworkAccessManager> manager;
  QPointer<QNetworkReply> current;
  bool running = false;
  bool cancelled = false;
  int fuelTimeoutMs = 0;  // 0: the program's own
  int updateTimeoutMs = 0;
  bool direct = false;  // no proxy (tests)
};

RequestState& state() {
  static RequestState s;
  return s;
}

QNetworkAccessManager& manager() {
  RequestState& s = state();
  if (!s.manager) s.manager = new QNetworkAccessManager(QCoreApplication::instance());
  if (s.direct) s.manager->setProxy(QNetworkProxy::NoProxy);
  return *s.manager;
}

// An error that came with a whole reply from the server (a 404, a 500): the reply was received.
bool isStatusError(QNetworkReply::NetworkError error) {
  return (error >= QNetworkReply::ContentAccessDenied && error <= QNetworkReply::UnknownContentError) ||
         (error >= QNetworkReply::InternalServerError && error <= QNetworkReply::UnknownServerError);
}

bool usableServerUrl(const QUrl& url) {
  const QString scheme = url.scheme().toLower();
  return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !url.host().isEmpty();
}

// A body whose end the reply told: the declared length all there, or a chunked body (whose last
// chunk the network layer waits for; a connection closed before it is an error there). A body
// told by nothing but the connection closing cannot be told from one cut short.
bool bodyIsWhole(const QNetworkReply& reply, qint64 bodySize) {
  const QVariant length = reply.header(QNetworkRequest::ContentLengthHeader);
  if (length.isValid()) return length.toLongLong() == bodySize;
  return reply.rawHeader("Transfer-Encoding").toLower().contains("chunked");
}

// One request's wait: the body taken piece by piece, the bound and the sink applied as it comes.
class BodyReader {
public:
  BodyReader(QNetworkReply& reply, qint64 maxBytes, const WebBodySink& sink, WebReply& result)
      : reply_(reply), maxBytes_(maxBytes), sink_(sink), result_(result) {}

  // Stops the request with a failure; the first failure stands.
  void stop(WebFailure failure) {
    if (result_.failure != WebFailure::None) return;
    result_.failure = failure;
    reply_.abort();
  }

  // A declared length beyond the bound needs no body to be refused.
  void checkDeclaredLength() {
    const QVariant length = reply_.header(QNetworkRequest::ContentLengthHeader);
    if (length.isValid() && length.toLongLong() > maxBytes_) stop(WebFailure::TooLarge);
  }

  void take() {
    while (result_.failure == WebFailure::None && reply_.bytesAvailable() > 0) {
      const QByteArray piece = reply_.read(kReadBufferBytes);
      if (piece.isEmpty()) break;
      if (result_.bodySize + piece.size() > maxBytes_) {
        stop(WebFailure::TooLarge);
        break;
      }
      result_.bodySize += piece.size();
      if (sink_) {
        if (!sink_(piece)) stop(WebFailure::NotStored);
      } else {
        result_.body += piece;
      }
    }
  }

private:
  QNetworkReply& reply_;
  qint64 maxBytes_;
  const WebBodySink& sink_;
  WebReply& result_;
};

// The outcome of a request that ended without a failure of its own.
void settle(const QNetworkReply& reply, WebReply& result) {
  const QNetworkReply::NetworkError error = reply.error();
  const int status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  if (status <= 0) {
    result.failure = WebFailure::NoConnection;
    return;
  }
  result.status = status;
  result.contentType = reply.rawHeader("Content-Type");
  if (isStatusError(error)) {
    result.received = true;
    return;
  }
  // Any other error once the headers came means the body broke off.
  if (error != QNetworkReply::NoError || !bodyIsWhole(reply, result.bodySize)) {
    result.failure = WebFailure::CutShort;
    return;
  }
  result.received = true;
}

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

  QNetworkRequest request(url);
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
  request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
  // One framing to check: HTTP/1.1, and the body as it is stored (a compressed body's length is
  // not the length of what is installed).
  request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
  request.setRawHeader("Accept-Encoding", "identity");
  QNetworkReply* reply = manager().get(request);
  reply->setReadBufferSize(kReadBufferBytes);
  s.current = reply;

  BodyReader reader(*reply, maxBodyBytes, sink, result);
  QEventLoop loop;
  QTimer deadline;
  deadline.setSingleShot(true);
  QObject::connect(reply, &QNetworkReply::metaDataChanged, &loop, [&] { reader.checkDeclaredLength(); });
  QObject::connect(reply, &QNetworkReply::readyRead, &loop, [&] { reader.take(); });
  QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
  QObject::connect(&deadline, &QTimer::timeout, &loop, [&] { reader.stop(WebFailure::TimedOut); });
  deadline.start(timeoutMs);
  if (!reply->isFinished()) loop.exec();
  deadline.stop();
  if (s.cancelled) reader.stop(WebFailure::Cancelled);
  reader.take();

  if (result.failure == WebFailure::None) settle(*reply, result);
  if (!result.received) {
    result.status = 0;
    result.body.clear();
  }
  s.current = nullptr;
  delete reply;
  s.running = false;
  s.cancelled = false;
  return result;
}

bool webRequestRunning() { return state().running; }

void cancelWebRequest() {
  RequestState& s = state();
  if (!s.running) return;
  s.cancelled = true;
  // The wait sees the flag when the reply finishes, which the abort makes happen at once.
  if (s.current) s.current->abort();
}

QString webFailureText(const WebReply& reply, int timeoutMs) {
  switch (reply.failure) {
    case WebFailure::None:
      if (reply.received && !reply.succeeded()) return QStringLiteral("the server answered %1").arg(reply.status);
      return {};
    case WebFailure::NotSent: return QStringLiteral("no request could be sent");
    case WebFailure::NoConnection: return QStringLiteral("no connection to the update server");
    case WebFailure::TimedOut:
      return QStringLiteral("the server did not answer in full within %1 seconds").arg(qMax(1, timeoutMs / 1000));
    case WebFailure::TooLarge: return QStringLiteral("the reply is larger than any it may be");
    case WebFailure::CutShort: return QStringLiteral("the reply did not arrive whole");
    case WebFailure::Cancelled: return QStringLiteral("cancelled");
    case WebFailure::NotStored: return QStringLiteral("the reply could not be stored");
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
  s.direct = true;
  if (s.manager) s.manager->setProxy(QNetworkProxy::NoProxy);
}

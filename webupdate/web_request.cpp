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

struct RequestState {
  QPointer<QNetworkAccessManager> manager;
  bool running = false;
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

}  // namespace

WebReply webGet(const QUrl& url, int timeoutMs) {
  WebReply result;
  RequestState& s = state();
  // One request at a time: a second one started from an event during the wait would nest its
  // wait inside the first and leave the first waiting on it.
  if (s.running || !usableServerUrl(url)) return result;
  s.running = true;

  QNetworkRequest request(url);
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
  request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
  QNetworkReply* reply = manager().get(request);

  QEventLoop loop;
  QTimer timer;
  timer.setSingleShot(true);
  bool timedOut = false;
  QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
  QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
    timedOut = true;
    reply->abort();
  });
  timer.start(timeoutMs);
  if (!reply->isFinished()) loop.exec();
  timer.stop();

  const QNetworkReply::NetworkError error = reply->error();
  const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  if (!timedOut && status > 0 && (error == QNetworkReply::NoError || isStatusError(error))) {
    result.received = true;
    result.status = status;
    result.contentType = reply->rawHeader("Content-Type");
    result.body = reply->readAll();
  }
  delete reply;
  s.running = false;
  return result;
}

bool webRequestRunning() { return state().running; }

int fuelRequestTimeoutMs() { return state().fuelTimeoutMs > 0 ? state().fuelTimeoutMs : kFuelTimeoutMs; }
int updateRequestTimeoutMs() { return state().updateTimeoutMs > 0 ? state().updateTimeoutMs : kUpdateTimeoutMs; }

QString updateServerAddress() {
  const QString server = platform::readSettingTrimmed("Rating", "Update Server", "NONE");
  return server.compare(QLatin1String("NONE"), Qt::CaseInsensitive) == 0 ? QString() : server;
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

#pragma once
// The rating program's one way to the update server: an HTTP/1.1 GET on a connection of its own,
// waited for with the window events running. Only a plain, whole reply is taken: a 200 with no
// Content-Range, no content coding but identity and no transfer coding but chunked, so that a
// part of a file or a compressed one is never taken for the file. Every request is bounded three
// ways: a deadline
// on the whole request (not only on a silence), so that a server that trickles bytes cannot hold
// the program; a bound on the bytes of the body, so that a reply without end cannot fill memory
// or disk; and the body must be whole, its end told by its declared length or by the last chunk
// of a chunked body, never only by a connection that closed. The reply is read here, not by Qt's
// network access, because that finishes a chunked body cut off by a closed connection as if it
// were whole. Redirects are followed within the update server only.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QUrl>

#include <functional>

// Why a request gave no whole reply.
enum class WebFailure {
  None,
  NotSent,       // no usable address, or another request still runs
  NoConnection,  // no connection, or the server closed it before answering
  TimedOut,      // the deadline passed before the reply was whole
  TooLarge,      // the body declared or sent more bytes than the bound
  CutShort,      // the body ended before its declared length or its last chunk, or had neither
  Cancelled,     // cancelWebRequest
  NotStored,     // the sink refused a piece of the body
  Partial,       // a success other than 200, or a part of the body only (Content-Range)
  Encoded,       // a body in a content or transfer coding other than identity and chunked
};

struct WebReply {
  bool received = false;  // a whole reply came back, whatever its status
  int status = 0;         // the HTTP status; 0 without a reply
  QByteArray contentType;
  QByteArray body;        // empty when the body went to a sink
  qint64 bodySize = 0;    // the bytes of the body taken
  WebFailure failure = WebFailure::None;
  // What made a reply Partial or Encoded: the header as received ("Content-Encoding: gzip") or the
  // status ("status 206").
  QByteArray refusedBy;
  // A redirect not followed: where it led (the address percent-encoded, empty when it gave none),
  // and whether it was one too many within the update server rather than one leading elsewhere.
  QByteArray redirectedTo;
  bool tooManyRedirects = false;
  // A whole reply with a 2xx status.
  bool succeeded() const { return received && status >= 200 && status < 300; }
};

// Takes the body piece by piece as it arrives; false stops the request (NotStored).
using WebBodySink = std::function<bool(QByteArrayView piece)>;

// Sends a GET and waits at most timeoutMs for the whole reply, taking at most maxBodyBytes of
// body. With a sink the body goes there and not into the reply, so that memory stays flat
// whatever the size. Only one request runs at a time: a second one started while one runs is not
// sent.
WebReply webGet(const QUrl& url, int timeoutMs, qint64 maxBodyBytes, const WebBodySink& sink = {});
// True while webGet waits.
bool webRequestRunning();
// Stops the request being waited for at once; it answers Cancelled. Nothing when none runs.
void cancelWebRequest();

// What went wrong with a reply that did not succeed, as the user is told it ("the server took
// longer than 20 seconds"); timeoutMs is the deadline the request had.
QString webFailureText(const WebReply& reply, int timeoutMs);

// True when the reply says it is a web page (text/html): a server's error page, never data.
bool isWebPage(const WebReply& reply);

// The time-outs of the two services: 10 s for the fuel surcharge, 20 s for the data update check
// and each download.
int fuelRequestTimeoutMs();
int updateRequestTimeoutMs();

// [Rating] "Update Server": scheme, host and port of the update server ("http://host:8080", a
// trailing "/" allowed). Empty when it is "NONE" (the default) or blank: no request is then sent.
QString updateServerAddress();

// What keeps a service from being asked: the message naming the setting that is missing (the
// update server, or the code of the service, [Rating] codeKey), or empty when both are set.
QString missingUpdateSetting(const QString& codeKey);

// The address of a service of the update server: server + path + "?" + key + "=" + code. The code
// goes out as written; a character that cannot stand in a query is percent-encoded (letters and
// digits never are). Invalid when the server is not an http or https address with a host.
QUrl serviceUrl(const QString& server, const QString& path, const QString& key, const QString& code);

// A file's address under a base address that ends with "/": the name percent-encoded as a path
// segment. Invalid when the base is not an http or https address with a host.
QUrl fileUrl(const QString& base, const QString& fileName);

// Blanks, tabs, CR and LF removed at both ends.
QByteArray trimReplyText(const QByteArray& text);

// For tests: the two time-outs (0 restores the program's own) and no proxy, so that a request
// reaches the test's own server and nothing else.
void setWebRequestsForTests(int fuelTimeoutMs, int updateTimeoutMs);

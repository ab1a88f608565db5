#pragma once
// The rating program's one way to the update server: a GET on one network manager for the whole
// run, waited for with the window events running, and bounded by a time-out on the whole request
// (not only on a silence), so that a server that trickles bytes cannot hold the program.
#include <QByteArray>
#include <QString>
#include <QUrl>

struct WebReply {
  bool received = false;  // a whole reply came back, whatever its status
  int status = 0;         // the HTTP status; 0 without a reply
  QByteArray contentType;
  QByteArray body;
  // A whole reply with a 2xx status.
  bool succeeded() const { return received && status >= 200 && status < 300; }
};

// Sends a GET and waits at most timeoutMs for the whole reply. A failed connection, a time-out, a
// reply cut short or a second request started while one runs answer a reply not received.
WebReply webGet(const QUrl& url, int timeoutMs);
// True while webGet waits.
bool webRequestRunning();

// The time-outs of the two services: 10 s for the fuel surcharge, 20 s for the data update check
// and each download.
int fuelRequestTimeoutMs();
int updateRequestTimeoutMs();

// [Rating] "Update Server": scheme, host and port of the update server ("http://host:8080", a
// trailing "/" allowed). Empty when it is "NONE" (the default) or blank: no request is then sent.
QString updateServerAddress();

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

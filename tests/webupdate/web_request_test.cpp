// The request helper against a server in the test: what it sends, what it hands back, and every
// way a request can fail, each ending within the time-out.
#include "platform/settings.h"
#include "tests/support/program_folder.h"
#include "tests/webupdate/update_server.h"
#include "webupdate/web_request.h"

#include <QElapsedTimer>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// The deadline of the requests that run into it; the others get a generous one, so that a busy
// machine cannot make them fail.
constexpr int kTimeoutMs = 300;
constexpr int kGenerousMs = 10000;
// 64 KiB is 65536 bytes. The tests sit on both sides of it: a body of exactly this size is taken,
// and one of 65537 bytes fails as too large.
constexpr qint64 kBound = 64 * 1024;

// GoogleTest builds a fresh fixture for each test, so every test has its own server. The exact
// request lists and counts checked below rely on that.
class WebRequestTest : public ::testing::Test {
protected:
  void SetUp() override { setWebRequestsForTests(kTimeoutMs, kTimeoutMs); }
  QUrl url(const char* target) const { return QUrl(server.address() + target); }
  // Sends no sink and always uses kBound. Tests that need a sink or another bound call webGet
  // themselves.
  WebReply get(const char* target, int timeoutMs = kGenerousMs) { return webGet(url(target), timeoutMs, kBound); }
  UpdateServer server;
};

ScriptedReply framed(const QByteArray& body, Framing framing) {
  ScriptedReply reply = textReply(body);
  reply.framing = framing;
  return reply;
}

TEST_F(WebRequestTest, AWholeReplyComesBackWithItsStatusTypeAndBody) {
  server.script("/raterupdate/x.asp?RC=7", textReply("A.DAT,6", 200, "text/plain; charset=windows-1252"));
  const WebReply reply = get("/raterupdate/x.asp?RC=7");
  EXPECT_TRUE(reply.succeeded());
  EXPECT_EQ(reply.status, 200);
  EXPECT_EQ(reply.contentType, "text/plain; charset=windows-1252");
  EXPECT_EQ(reply.body, "A.DAT,6");
  // The list is compared whole, so this also shows that one call sent one request, with the query
  // unchanged. It has to stand before the next get, which would add a line.
  EXPECT_EQ(server.requestLines(), QList<QByteArray>{"GET /raterupdate/x.asp?RC=7 HTTP/1.1"});

  // A chunked body that ends with its last chunk is whole too, however it was cut into chunks.
  ScriptedReply chunked = framed("0123456789", Framing::Chunked);
  chunked.bodyPieces = 3;
  server.script("/chunked", chunked);
  EXPECT_EQ(get("/chunked").body, "0123456789");
  // A body sent in pieces within the time-out is whole.
  ScriptedReply pieces = textReply("0123456789");
  pieces.bodyPieces = 3;
  // The pauses add up to some tens of milliseconds, far below the ten seconds allowed.
  pieces.pauseBetweenPiecesMs = 20;
  server.script("/pieces", pieces);
  EXPECT_EQ(get("/pieces").body, "0123456789");
  // A body of exactly the bound is taken.
  server.script("/full", textReply(QByteArray(kBound, 'x')));
  EXPECT_EQ(get("/full").body.size(), kBound);

  // An error status is a reply too, but not a successful one.
  const WebReply missing = get("/nothing-here");
  // The two answers differ here: received says that a whole reply arrived, while succeeded also
  // depends on the status.
  EXPECT_TRUE(missing.received);
  EXPECT_EQ(missing.status, 404);
  EXPECT_FALSE(missing.succeeded());
}

TEST_F(WebRequestTest, ARequestGivesNoReplyUnlessItArrivedWholeInTimeAndWithinItsBound) {
  ScriptedReply closed;
  closed.closeWithoutReply = true;
  ScriptedReply silent;
  silent.neverAnswer = true;
  ScriptedReply lateHeaders = textReply("12.5,11");
  // 3 * 300 is 900 ms before the first header, so the 300 ms deadline passes while nothing has
  // come yet.
  lateHeaders.pauseBeforeHeadersMs = 3 * kTimeoutMs;
  ScriptedReply stalledBody = textReply("0123456789");
  stalledBody.bodyPieces = 2;
  // Here the reply starts in time and then stalls for 900 ms between its two halves, so the
  // deadline must also cover the body.
  stalledBody.pauseBetweenPiecesMs = 3 * kTimeoutMs;
  // Bytes keep coming, each within the time-out, but the whole takes longer: the time-out is on
  // the whole request.
  ScriptedReply trickle = textReply("0123456789");
  trickle.bodyPieces = 10;
  // The pause is 100 ms, so ten pieces with nine pauses take about 900 ms. A time-out restarted by
  // each piece would never end this request.
  trickle.pauseBetweenPiecesMs = kTimeoutMs / 3;
  ScriptedReply cutWithLength = textReply("12.5,11");
  // Six of the seven bytes read "12.5,1", which still looks like a proper value. The loss shows
  // only in the length, so the helper has to report it.
  cutWithLength.cutAfter = 6;
  ScriptedReply cutChunked = framed("0123456789", Framing::Chunked);
  cutChunked.cutAfter = 6;
  ScriptedReply cutUnframed = framed("12.5,11", Framing::ConnectionClose);
  cutUnframed.cutAfter = 6;
  ScriptedReply endlessChunks = framed("", Framing::Chunked);
  endlessChunks.neverEnd = true;
  ScriptedReply chunksWithoutEnd = framed("0123", Framing::Chunked);
  chunksWithoutEnd.neverEnd = true;
  ScriptedReply endlessChunked = framed("", Framing::Chunked);
  // Four pieces of 16 KiB fill the bound exactly, and the fifth goes over it. The body has no end,
  // so the helper must stop by itself instead of waiting for one.
  endlessChunked.endlessPieceBytes = 16 * 1024;
  ScriptedReply gigabyteDeclared = textReply("");
  gigabyteDeclared.endlessPieceBytes = 16 * 1024;
  ScriptedReply endlessUnframed = framed("", Framing::ConnectionClose);
  endlessUnframed.endlessPieceBytes = 16 * 1024;
  // The expected failure also chooses the time-out of the case in the loop below.
  const struct {
    const char* target;
    ScriptedReply reply;
    WebFailure failure;
  } cases[] = {
      {"/closed", closed, WebFailure::NoConnection},
      {"/silent", silent, WebFailure::TimedOut},
      {"/late", lateHeaders, WebFailure::TimedOut},
      {"/stalled", stalledBody, WebFailure::TimedOut},
      {"/trickle", trickle, WebFailure::TimedOut},
      {"/cut-with-length", cutWithLength, WebFailure::CutShort},
      {"/cut-chunked", cutChunked, WebFailure::CutShort},
      // Without a length or chunks, the end of the body is only the connection closing, which a
      // body cut short ends with too: never taken as whole.
      {"/cut-unframed", cutUnframed, WebFailure::CutShort},
      {"/unframed", framed("12.5,11", Framing::ConnectionClose), WebFailure::CutShort},
      {"/chunks-without-end", chunksWithoutEnd, WebFailure::TimedOut},
      {"/no-chunks-at-all", endlessChunks, WebFailure::TimedOut},
      {"/endless-chunked", endlessChunked, WebFailure::TooLarge},
      {"/gigabyte-declared", gigabyteDeclared, WebFailure::TooLarge},
      {"/endless-unframed", endlessUnframed, WebFailure::TooLarge},
      {"/one-byte-too-many", textReply(QByteArray(kBound + 1, 'x')), WebFailure::TooLarge},
  };
  for (const auto& c : cases) {
    server.script(c.target, c.reply);
    // Only the cases meant to time out get the short deadline. With it, a slow machine could turn
    // an expected CutShort or TooLarge into TimedOut.
    const WebReply reply = get(c.target, c.failure == WebFailure::TimedOut ? kTimeoutMs : kGenerousMs);
    EXPECT_FALSE(reply.received) << c.target;
    EXPECT_FALSE(reply.succeeded()) << c.target;
    EXPECT_EQ(reply.failure, c.failure) << c.target;
    // A failed request hands back neither the part of the body that came nor the status, even
    // where the headers had arrived, so a caller cannot take a fragment for an answer.
    EXPECT_TRUE(reply.body.isEmpty()) << c.target;
    EXPECT_EQ(reply.status, 0) << c.target;
    // Even the body that is one byte too long must not be counted past the bound.
    EXPECT_LE(reply.bodySize, kBound) << c.target;
  }

  const QUrl refused(QStringLiteral("http://127.0.0.1:%1/x").arg(UpdateServer::refusedPort()));
  EXPECT_EQ(webGet(refused, kGenerousMs, kBound).failure, WebFailure::NoConnection);
  // An address with another scheme than the web's fails before any connection is tried, which is
  // why the failure is NotSent and not NoConnection.
  EXPECT_EQ(webGet(QUrl("ftp://127.0.0.1/x"), kGenerousMs, kBound).failure, WebFailure::NotSent);
  // After all these failures nothing may still count as running, because a request made during
  // another one is refused.
  EXPECT_FALSE(webRequestRunning());
}

// The location goes into the header as given, so a test can pass a bare path or a full address.
ScriptedReply redirectTo(const QByteArray& location) {
  ScriptedReply reply = textReply("", 302);
  reply.extraHeaders = {"Location: " + location};
  return reply;
}

TEST_F(WebRequestTest, RedirectsAreFollowedWithinTheServerOnly) {
  // The location is only a path, so it has to be resolved against the address of the request that
  // was redirected.
  server.script("/moved", redirectTo("/here"));
  server.script("/here", textReply("A.DAT,6"));
  EXPECT_EQ(get("/moved").body, "A.DAT,6");

  // Another host, another port, a loop: the redirect itself is the answer.
  server.script("/elsewhere", redirectTo("http://127.0.0.2:" + QByteArray::number(server.port()) + "/here"));
  const quint16 closedPort = UpdateServer::refusedPort();
  // The host is the same and only the port differs. Following this redirect would end in
  // NoConnection, so the 302 expected below shows that it was not tried.
  server.script("/other-port", redirectTo(QStringLiteral("http://127.0.0.1:%1/here").arg(closedPort).toLatin1()));
  server.script("/loop", redirectTo("/loop"));
  server.script("/nowhere", textReply("", 302));
  const QByteArray elsewhere = "http://127.0.0.2:" + QByteArray::number(server.port()) + "/here";
  const struct {
    const char* target;
    QString told;
  } cases[] = {
      {"/elsewhere", "the server redirected the request to " + elsewhere + ", which is not the update server"},
      {"/other-port", QStringLiteral("the server redirected the request to http://127.0.0.1:%1/here, which is not the "
                                     "update server")
                          .arg(closedPort)},
      {"/loop", "the server redirected the request more than 5 times, last to " + server.address() + "/loop"},
      {"/nowhere", "the server answered 302, a redirect without an address"},
  };
  for (const auto& c : cases) {
    const WebReply reply = get(c.target);
    // A redirect that is not followed counts as received, with its own status, but not as a
    // success. The reason is told by webFailureText.
    EXPECT_TRUE(reply.received) << c.target;
    EXPECT_EQ(reply.status, 302) << c.target;
    EXPECT_FALSE(reply.succeeded()) << c.target;
    EXPECT_EQ(webFailureText(reply, kGenerousMs), c.told) << c.target;
  }
  // Six is the first request plus the five redirects that are followed; the sixth redirect is
  // handed back as the answer.
  EXPECT_EQ(server.targets().count("/loop"), 6);
  // The one request came through "/moved". The refused redirects name the same path, so following
  // one to this server would raise the count.
  EXPECT_EQ(server.targets().count("/here"), 1);
}

TEST_F(WebRequestTest, ASinkTakesTheBodyAsItComesAndCanStopIt) {
  // The 80000 bytes exceed kBound, so these calls pass a bound of 100000. The halves differ so
  // that pieces handed over in the wrong order would show.
  ScriptedReply pieces = framed(QByteArray(40000, 'a') + QByteArray(40000, 'b'), Framing::Chunked);
  pieces.bodyPieces = 4;
  pieces.pauseBetweenPiecesMs = 10;
  server.script("/file", pieces);
  QByteArray taken;
  int calls = 0;
  const WebReply whole = webGet(url("/file"), kGenerousMs, 100000, [&](QByteArrayView piece) {
    // A view does not own its bytes, so the piece is copied while the call lasts.
    taken += piece.toByteArray();
    ++calls;
    return true;
  });
  EXPECT_TRUE(whole.succeeded());
  // With a sink the body is not kept a second time in the reply; only its size is told.
  EXPECT_TRUE(whole.body.isEmpty());
  EXPECT_EQ(whole.bodySize, 80000);
  EXPECT_EQ(taken, pieces.body);
  // The number of calls is left open, because the network may join or split the four pieces the
  // server sends.
  EXPECT_GT(calls, 1);

  // A sink that answers false ends the request with a failure of its own, distinct from a cancel.
  const WebReply refused = webGet(url("/file"), kGenerousMs, 100000, [](QByteArrayView) { return false; });
  EXPECT_EQ(refused.failure, WebFailure::NotStored);
  EXPECT_FALSE(refused.received);
}

TEST_F(WebRequestTest, ACancelStopsTheRequestAtOnce) {
  ScriptedReply slow = textReply("0123456789");
  slow.pauseBeforeHeadersMs = 5000;
  server.script("/slow", slow);
  bool wasRunning = false;
  // The timer can fire only because webGet runs the event loop while it waits. The locals captured
  // by reference are still alive then, as the test is inside that call.
  QTimer::singleShot(50, [&] {
    wasRunning = webRequestRunning();
    cancelWebRequest();
  });
  QElapsedTimer clock;
  clock.start();
  const WebReply reply = webGet(url("/slow"), kGenerousMs, kBound);
  EXPECT_TRUE(wasRunning);
  EXPECT_EQ(reply.failure, WebFailure::Cancelled);
  // The limit lies below the server's pause of 5000 ms and the time-out of 10000 ms, so only the
  // cancel can explain a return this early.
  EXPECT_LT(clock.elapsed(), 2000);
  // A cancel with nothing running is nothing, and the next request runs as usual.
  cancelWebRequest();
  server.script("/next", textReply("next"));
  EXPECT_EQ(get("/next").body, "next");
}

TEST_F(WebRequestTest, ASecondRequestDuringTheWaitIsRefused) {
  ScriptedReply slow = textReply("first");
  slow.pauseBeforeHeadersMs = 100;
  server.script("/slow", slow);
  server.script("/second", textReply("second"));
  WebReply nested;
  bool ranDuringWait = false;
  // At 20 ms the first request is still waiting for its headers, due after 100 ms, so the nested
  // call runs inside the first one's wait.
  QTimer::singleShot(20, [&] {
    ranDuringWait = webRequestRunning();
    nested = get("/second");
  });
  const WebReply first = get("/slow");
  EXPECT_TRUE(ranDuringWait);
  EXPECT_EQ(first.body, "first");
  EXPECT_FALSE(nested.received);
  EXPECT_EQ(nested.failure, WebFailure::NotSent);
  // The refused request never reached the server, and the first one finished undisturbed.
  EXPECT_EQ(server.targets(), QList<QByteArray>{"/slow"});
}

// A slash at the end of the server address makes no difference. Another scheme, a missing scheme
// or a missing host gives an empty address.
TEST(ServiceAddress, ServerPathKeyAndEncodedCode) {
  const struct {
    QString server;
    QString code;
    QString expected;  // empty: no usable address
  } cases[] = {
      {"http://127.0.0.1:8080", "ABC123", "http://127.0.0.1:8080/raterupdate/fuelsurcharge.asp?FC=ABC123"},
      {"http://127.0.0.1:8080/", "ABC123", "http://127.0.0.1:8080/raterupdate/fuelsurcharge.asp?FC=ABC123"},
      // characters that would change the query's meaning are encoded; letters and digits never
      {"https://updates.example:443", "A B&C=D#E+F%", "https://updates.example:443/raterupdate/fuelsurcharge.asp?FC=A%20B%26C%3DD%23E%2BF%25"},
      {"ftp://127.0.0.1", "ABC", ""},
      {"127.0.0.1:8080", "ABC", ""},
      {"http://", "ABC", ""},
  };
  for (const auto& c : cases) {
    const QUrl url = serviceUrl(c.server, "/raterupdate/fuelsurcharge.asp", "FC", c.code);
    // The default form of toString decodes some characters for display, so the fully encoded form
    // is needed to see what would be sent.
    EXPECT_EQ(url.toString(QUrl::FullyEncoded), c.expected) << c.server.toStdString() << " " << c.code.toStdString();
  }
  EXPECT_EQ(fileUrl("http://127.0.0.1:80/upd/", "A B.DAT").toString(QUrl::FullyEncoded), "http://127.0.0.1:80/upd/A%20B.DAT");
}

TEST(ServiceAddress, TheUpdateServerSetting) {
  ProgramFolder folder;
  const struct {
    QByteArray ini;
    QString server;
  } cases[] = {
      {"", ""},
      {"[Rating]\r\nUpdate Server=NONE\r\n", ""},
      {"[Rating]\r\nUpdate Server=none\r\n", ""},
      {"[Rating]\r\nUpdate Server=\r\n", ""},
      {"[Rating]\r\nUpdate Server= http://127.0.0.1:81/ \r\n", "http://127.0.0.1:81/"},
  };
  for (const auto& c : cases) {
    // The file is rewritten for each case, so the setting has to be read anew at each call and not
    // kept from the case before.
    folder.writeIni(c.ini);
    EXPECT_EQ(updateServerAddress(), c.server) << c.ini.constData();
  }
}

TEST(ServiceAddress, TheMissingSettingIsNamed) {
  ProgramFolder folder;
  const QString noServer = "No update server is configured: [Rating] \"Update Server\" is not set in KOLT.INI.";
  const QString noCode = "No update code is configured: [Rating] \"Rater Update Code\" is not set in KOLT.INI.";
  const struct {
    QByteArray ini;
    QString missing;
  } cases[] = {
      {"", noServer},
      {"[Rating]\r\nRater Update Code=R9\r\n", noServer},
      {"[Rating]\r\nUpdate Server=http://127.0.0.1:81\r\n", noCode},
      {"[Rating]\r\nUpdate Server=http://127.0.0.1:81\r\nRater Update Code=NONE\r\n", noCode},
      {"[Rating]\r\nUpdate Server=http://127.0.0.1:81\r\nRater Update Code=\r\n", noCode},
      {"[Rating]\r\nUpdate Server=http://127.0.0.1:81\r\nRater Update Code=R9\r\n", ""},
  };
  for (const auto& c : cases) {
    folder.writeIni(c.ini);
    // An empty text means that both settings are there. NONE and an empty value count as not set.
    EXPECT_EQ(missingUpdateSetting("Rater Update Code"), c.missing) << c.ini.constData();
  }
}

}  // namespace

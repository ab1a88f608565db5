// The request helper against a server in the test: what it sends, what it hands back, and every
// way a request can fail, each ending within the time-out.
#include "platform/settings.h"
#include "tests/support/program_folder.h"
#include "tests/webupdate/update_server.h"
#include "webupdate/web_request.h"

#include <QTimer>
#include <gtest/gtest.h>

namespace {

constexpr int kTimeoutMs = 300;

class WebRequestTest : public ::testing::Test {
protected:
  void SetUp() override { setWebRequestsForTests(kTimeoutMs, kTimeoutMs); }
  QUrl url(const char* target) const { return QUrl(server.address() + target); }
  UpdateServer server;
};

TEST_F(WebRequestTest, AWholeReplyComesBackWithItsStatusTypeAndBody) {
  server.script("/raterupdate/x.asp?RC=7", textReply("A.DAT,6", 200, "text/plain; charset=windows-1252"));
  const WebReply reply = webGet(url("/raterupdate/x.asp?RC=7"), kTimeoutMs);
  EXPECT_TRUE(reply.succeeded());
  EXPECT_EQ(reply.status, 200);
  EXPECT_EQ(reply.contentType, "text/plain; charset=windows-1252");
  EXPECT_EQ(reply.body, "A.DAT,6");
  EXPECT_EQ(server.requestLines(), QList<QByteArray>{"GET /raterupdate/x.asp?RC=7 HTTP/1.1"});

  // An error status is a reply too, but not a successful one.
  const WebReply missing = webGet(url("/nothing-here"), kTimeoutMs);
  EXPECT_TRUE(missing.received);
  EXPECT_EQ(missing.status, 404);
  EXPECT_FALSE(missing.succeeded());
}

TEST_F(WebRequestTest, FailuresAndTimeOutsGiveNoReply) {
  ScriptedReply closed;
  closed.closeWithoutReply = true;
  ScriptedReply silent;
  silent.neverAnswer = true;
  ScriptedReply lateHeaders = textReply("12.5,11");
  lateHeaders.pauseBeforeHeadersMs = 3 * kTimeoutMs;
  ScriptedReply stalledBody = textReply("0123456789");
  stalledBody.bodyPieces = 2;
  stalledBody.pauseBetweenPiecesMs = 3 * kTimeoutMs;
  // Bytes keep coming, each within the time-out, but the whole takes longer: the time-out is on
  // the whole request.
  ScriptedReply trickle = textReply("0123456789");
  trickle.bodyPieces = 10;
  trickle.pauseBetweenPiecesMs = kTimeoutMs / 3;
  const struct {
    const char* target;
    ScriptedReply reply;
  } cases[] = {
      {"/closed", closed}, {"/silent", silent}, {"/late", lateHeaders}, {"/stalled", stalledBody}, {"/trickle", trickle},
  };
  for (const auto& c : cases) {
    server.script(c.target, c.reply);
    const WebReply reply = webGet(url(c.target), kTimeoutMs);
    EXPECT_FALSE(reply.received) << c.target;
    EXPECT_FALSE(reply.succeeded()) << c.target;
    EXPECT_TRUE(reply.body.isEmpty()) << c.target;
  }

  const QUrl refused(QStringLiteral("http://127.0.0.1:%1/x").arg(UpdateServer::refusedPort()));
  EXPECT_FALSE(webGet(refused, kTimeoutMs).received);
  EXPECT_FALSE(webRequestRunning());

  // A body sent in pieces within the time-out is whole.
  ScriptedReply pieces = textReply("0123456789");
  pieces.bodyPieces = 3;
  pieces.pauseBetweenPiecesMs = 20;
  server.script("/pieces", pieces);
  EXPECT_EQ(webGet(url("/pieces"), kTimeoutMs).body, "0123456789");
}

TEST_F(WebRequestTest, ASecondRequestDuringTheWaitIsRefused) {
  ScriptedReply slow = textReply("first");
  slow.pauseBeforeHeadersMs = 100;
  server.script("/slow", slow);
  server.script("/second", textReply("second"));
  WebReply nested;
  bool ranDuringWait = false;
  QTimer::singleShot(20, [&] {
    ranDuringWait = webRequestRunning();
    nested = webGet(url("/second"), kTimeoutMs);
  });
  const WebReply first = webGet(url("/slow"), kTimeoutMs);
  EXPECT_TRUE(ranDuringWait);
  EXPECT_EQ(first.body, "first");
  EXPECT_FALSE(nested.received);
  EXPECT_EQ(server.targets(), QList<QByteArray>{"/slow"});
}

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
    folder.writeIni(c.ini);
    EXPECT_EQ(updateServerAddress(), c.server) << c.ini.constData();
  }
}

}  // namespace

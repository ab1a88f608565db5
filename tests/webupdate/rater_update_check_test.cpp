// The data update check against a server in the test: the server's list held against
// FILE_VERSIONS.TXT, the kept list of files to update, and every reply that must not be trusted.
#include "tests/support/program_folder.h"
#include "tests/webupdate/update_server.h"
#include "platform/program_state.h"
#include "webupdate/rater_update_check.h"
#include "webupdate/web_request.h"
#include "webupdate/web_updates.h"

#include <gtest/gtest.h>

namespace {

const QByteArray kTarget = "/raterupdate/raterupdate.asp?RC=R9";
const QByteArray kVersions = "A.DAT,5\r\nB.DAT,3\r\n";

using Pending = QList<std::pair<QByteArray, QByteArray>>;

Pending pendingList() {
  QList<QByteArray> names;
  QList<QByteArray> versions;
  int16_t count = -5;
  PendingUpdateList("GET", names, versions, count);
  Pending list;
  for (int i = 0; i < count; ++i) list.append({names.value(i), versions.value(i)});
  return list;
}

class RaterUpdateCheckTest : public ::testing::Test {
protected:
  void SetUp() override {
    setWebRequestsForTests(300, 300);
    writeIni(server.address().toLatin1(), "R9");
    folder.write(kFileVersionsName, kVersions);
  }
  void writeIni(const QByteArray& serverAddress, const QByteArray& code) {
    folder.writeIni("[Rating]\r\nUpdate Server=" + serverAddress + "\r\nRater Update Code=" + code + "\r\n");
  }
  int16_t checkWith(const ScriptedReply& reply) {
    server.script(kTarget, reply);
    return CheckForRaterUpdates();
  }
  ProgramFolder folder;
  UpdateServer server;
};

TEST_F(RaterUpdateCheckTest, TheServersListHeldAgainstTheInstalledVersions) {
  const struct {
    QByteArray reply;
    int result;
    Pending pending;  // when the result is not -1
  } cases[] = {
      {"A.DAT,6,B.DAT,3", 1, {{"A.DAT", "6"}}},
      {"A.DAT,6,B.DAT,4", 2, {{"A.DAT", "6"}, {"B.DAT", "4"}}},
      // a file that has no line here is not installed here
      {"C.DAT,1", 0, {}},
      {"C.DAT,1,B.DAT,4", 1, {{"B.DAT", "4"}}},
      // names compare exactly
      {"a.dat,6", 0, {}},
      {"  NONE  ", 0, {}},
      {"NONE\r\n", 0, {}},
      // blanks and line ends around the reply, the names and the versions are no part of them
      {"A.DAT,5\r\n", 0, {}},
      {" A.DAT , 6 ,B.DAT,3", 1, {{"A.DAT", "6"}}},
      {"A.DAT,6,", -1, {}},
      {"A.DAT,", -1, {}},
      {"A.DAT", -1, {}},
      {"", -1, {}},
      {"<html><body>Server Error</body></html>", -1, {}},
      // a name that is not a plain file name of the program folder
      {"../x,2", -1, {}},
      {"A.DAT,6,sub/B.DAT,4", -1, {}},
      {"A.DAT,6,..\\B.DAT,4", -1, {}},
      {"C:B.DAT,4", -1, {}},
      {"A B.DAT,4", -1, {}},
      {".A.DAT,4", -1, {}},
      // a version that would break FILE_VERSIONS.TXT into two lines, or add a field
      {"KST001AE.261,2\nEVIL", -1, {}},
      {"A.DAT,6\r\nB.DAT,4", -1, {}},
      {"A.DAT,6\tB", -1, {}},
      {"A.DAT, ,B.DAT,4", -1, {}},
      // a file offered again is listed once, in its first version; more offers than files
      // installed is no list an update makes
      {"A.DAT,6,A.DAT,6", 1, {{"A.DAT", "6"}}},
      {"A.DAT,6,B.DAT,3,A.DAT,7", 1, {{"A.DAT", "6"}}},
      {"A.DAT,6,A.DAT,6,A.DAT,6", -1, {}},
      {QByteArray("A.DAT,6,").repeated(199) + "A.DAT,6", -1, {}},
  };
  for (const QByteArray& versions : {kVersions, kVersions + "\r\n", "\r\n" + kVersions + "  \r\n"}) {
    folder.write(kFileVersionsName, versions);
    for (const auto& c : cases) {
      platform::resetProgramState();
      setWebRequestsForTests(300, 300);
      EXPECT_EQ(checkWith(textReply(c.reply)), c.result) << c.reply.constData();
      if (c.result >= 0) { EXPECT_EQ(pendingList(), c.pending) << c.reply.constData(); }
    }
  }
  EXPECT_EQ(server.requestLines().value(0), "GET " + kTarget + " HTTP/1.1");
}

TEST_F(RaterUpdateCheckTest, AFailedCheckKeepsTheListAndNoneEmptiesIt) {
  ASSERT_EQ(checkWith(textReply("A.DAT,6")), 1);
  ScriptedReply silent;
  silent.neverAnswer = true;
  // "A.DAT,6,B.DAT,4" cut after its first pair would leave B out.
  ScriptedReply cut = textReply("A.DAT,6,B.DAT,4");
  cut.framing = Framing::ConnectionClose;
  cut.cutAfter = 7;
  ScriptedReply endless = textReply("A.DAT,6,");
  endless.framing = Framing::Chunked;
  endless.endlessPieceBytes = 64 * 1024;
  const ScriptedReply replies[] = {
      textReply("A.DAT,7", 500),
      textReply("B.DAT,4,"),
      silent,
      cut,
      endless,
      // A server's error page is no list of files, with a comma or without.
      textReply("<html><body>Service unavailable, retry later</body></html>", 200, "text/html"),
      textReply("<html><body>Service unavailable, retry later</body></html>"),
      textReply("B.DAT,4", 200, "text/html"),
  };
  for (const ScriptedReply& reply : replies) {
    EXPECT_EQ(checkWith(reply), -1) << reply.body.left(60).constData();
    EXPECT_EQ(pendingList(), (Pending{{"A.DAT", "6"}}));
    EXPECT_EQ(folder.read(kFileVersionsName), kVersions);
  }
  EXPECT_EQ(checkWith(textReply("NONE")), 0);
  EXPECT_TRUE(pendingList().isEmpty());
}

TEST_F(RaterUpdateCheckTest, TheInstalledVersionsMustBeReadable) {
  folder.write(kFileVersionsName, "A.DAT,5\r\nB.DAT 3\r\nC.DAT,1\r\n");
  // A line without a comma fails the check once a search reaches it.
  EXPECT_EQ(checkWith(textReply("A.DAT,6")), 1);
  EXPECT_EQ(checkWith(textReply("C.DAT,2")), -1);
  QFile::remove(folder.filePath(kFileVersionsName));
  EXPECT_EQ(checkWith(textReply("A.DAT,6")), -1);
  // "NONE" needs no installed versions.
  EXPECT_EQ(checkWith(textReply("NONE")), 0);
}

TEST_F(RaterUpdateCheckTest, NoServerOrNoCodeSendsNothing) {
  for (const auto& [address, code] : {std::pair<QByteArray, QByteArray>{"NONE", "R9"}, {server.address().toLatin1(), "NONE"}}) {
    writeIni(address, code);
    EXPECT_EQ(checkWith(textReply("A.DAT,6")), -1);
  }
  EXPECT_TRUE(server.requestLines().isEmpty());
  writeIni(QStringLiteral("http://127.0.0.1:%1").arg(UpdateServer::refusedPort()).toLatin1(), "R9");
  EXPECT_EQ(CheckForRaterUpdates(), -1);
}

TEST(FileVersionsText, ReadSplitAndWritten) {
  FileVersion entry;
  ASSERT_TRUE(splitFileVersionLine("KST001BR.261,2026,1", entry));
  EXPECT_EQ(entry.name, "KST001BR.261");
  EXPECT_EQ(entry.version, "2026,1");
  EXPECT_FALSE(splitFileVersionLine("KST001BR.261", entry));
  EXPECT_EQ(fileVersionsText({{"A.DAT", "6"}, {"B.DAT", "3"}}), "A.DAT,6\r\nB.DAT,3\r\n");
}

}  // namespace

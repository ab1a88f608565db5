// The fuel surcharge update against a server in the test: the request it sends, what it stores
// in the mode of the rating window's load, what it puts into the fuel window, and that no failed
// or malformed reply ever touches KOLT.INI.
#include "platform/interaction.h"
#include "ratingui/frm_rating_form.h"
#include "tests/support/program_folder.h"
#include "tests/support/scripted_interaction.h"
#include "tests/webupdate/update_server.h"
#include "webupdate/frm_rating_fuel.h"
#include "webupdate/web_request.h"
#include "webupdate/web_updates.h"

#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

// Each test scripts the server's reply, calls UpdateFuelSurchargeFromWeb and compares its result,
// the messages and the whole of KOLT.INI with the text kept in ini. The result is 1 when a
// percentage changed, 0 when nothing changed or no server or code is set, and 99 when the request
// or its reply failed. In "RATING" mode changes go into the file; in "FUEL" mode they go to the
// callback and the file stays as it is. The short time limit keeps the cases that never get an
// answer quick.
constexpr int kTimeoutMs = 300;
const QByteArray kTarget = "/raterupdate/fuelsurcharge.asp?FC=ABC123";

class FuelSurchargeUpdateTest : public ::testing::Test {
protected:
  // The server is a member and so already exists here, which lets its address go into the
  // settings.
  void SetUp() override {
    setWebRequestsForTests(kTimeoutMs, kTimeoutMs);
    writeIni(server.address().toLatin1(), "ABC123");
  }
  void writeIni(const QByteArray& serverAddress, const QByteArray& code) {
    // Keeps the exact bytes written, so that comparing the file with ini shows up any stray
    // change, not only one in the two percentages. Every call replaces it.
    ini = "[Rating]\r\nUpdate Server=" + serverAddress + "\r\nFuel Surcharge Update Code=" + code +
          "\r\nLTL Fuel Surcharge=12.5\r\nTL Fuel Surcharge=11\r\n";
    folder.writeIni(ini);
  }
  QByteArray ini;
  ProgramFolder folder;
  UpdateServer server;
  ScriptedInteraction ui;
};

TEST_F(FuelSurchargeUpdateTest, AChangedPercentageIsStoredAndReported) {
  server.script(kTarget, textReply("12.50,11"));
  ui.answerNext(platform::MsgResult::OK);
  EXPECT_EQ(UpdateFuelSurchargeFromWeb("RATING"), 1);

  EXPECT_EQ(server.requestLines(), QList<QByteArray>{"GET " + kTarget + " HTTP/1.1"});
  // Texts compare exactly: "12.50" is a change from "12.5"; TL is left as it was.
  QByteArray expected = ini;
  // Only this one line may differ; the rest of the file must come through byte for byte.
  expected.replace("LTL Fuel Surcharge=12.5\r\n", "LTL Fuel Surcharge=12.50\r\n");
  EXPECT_EQ(folder.read("KOLT.INI"), expected);
  ASSERT_EQ(ui.messages().size(), 1);
  EXPECT_EQ(ui.messages()[0].text,
            "Automatic fuel surcharge update was successful.\r\n\r\nLTL surcharge changed from 12.5% to 12.50%\r\n"
            "No change to TL surcharge.");
  EXPECT_EQ(ui.messages()[0].title, "Fuel Surcharge Update");
  EXPECT_EQ(ui.messages()[0].buttons, platform::MsgButtons::OK);
}

TEST_F(FuelSurchargeUpdateTest, BothChangedAreBothWrittenAndBothReported) {
  // The blanks around the reply are dropped before the values are stored and reported.
  server.script(kTarget, textReply(" 13,10.5 "));
  ui.answerNext(platform::MsgResult::OK);
  EXPECT_EQ(UpdateFuelSurchargeFromWeb("RATING"), 1);
  QByteArray expected = ini;
  // The texts are stored as received: "13" here, where OK in the fuel window would store "13.".
  // Including the line end in the pattern ties each replacement to a whole value.
  expected.replace("=12.5\r\n", "=13\r\n").replace("=11\r\n", "=10.5\r\n");
  EXPECT_EQ(folder.read("KOLT.INI"), expected);
  EXPECT_EQ(ui.messageTexts(), QStringList{"Automatic fuel surcharge update was successful.\r\n\r\n"
                                           "LTL surcharge changed from 12.5% to 13%\r\nTL surcharge changed from 11% to 10.5%"});
}

TEST_F(FuelSurchargeUpdateTest, TheSameValuesWithALineBreakAreNoChange) {
  server.script(kTarget, textReply("12.5,11\r\n"));
  // The trailing line break is dropped before the comparison; kept, it would turn "11" into a
  // change.
  EXPECT_EQ(UpdateFuelSurchargeFromWeb("RATING"), 0);
  EXPECT_EQ(folder.read("KOLT.INI"), ini);
  EXPECT_TRUE(ui.messages().isEmpty());
}

TEST_F(FuelSurchargeUpdateTest, AFailedRequestOrAMalformedReplyWritesNothing) {
  ScriptedReply silent;
  // Only the time limit of 300 ms ends this request.
  silent.neverAnswer = true;
  ScriptedReply cut;
  cut.closeWithoutReply = true;
  // The reply cut after "12.5,1" of "12.5,11" would store a TL surcharge of 1 %.
  ScriptedReply cutUnframed = textReply("12.5,11");
  cutUnframed.framing = Framing::ConnectionClose;
  // Six of the seven bytes. What arrives looks like a valid pair, so only the missing end of the
  // body can give it away.
  cutUnframed.cutAfter = 6;
  ScriptedReply endless = textReply("12.5,11");
  endless.framing = Framing::Chunked;
  // Pieces of 65536 bytes with no last chunk: the update has to give up by itself, because the
  // server will not finish.
  endless.endlessPieceBytes = 64 * 1024;
  const struct {
    const char* what;
    ScriptedReply reply;
  } cases[] = {
      {"an error page with a comma", textReply("<html>a,b</html>", 200, "text/html")},
      {"an error status", textReply("12.5,11", 500)},
      {"no comma", textReply("13")},
      {"an empty reply", textReply("")},
      {"an empty part", textReply(",11")},
      {"a negative part", textReply("12.5,-1")},
      {"above 99", textReply("99.5,11")},
      {"a line of the server's choosing", textReply("12.5,11\r\n[Main Menu]")},
      {"points and no digits", textReply(".5,.")},
      {"no digits at all", textReply(".,.")},
      {"a word", textReply("abc,11")},
      {"a sign", textReply("-5,11")},
      {"far above 99", textReply("12.5,99999")},
      {"a body cut short without a length", cutUnframed},
      {"a body without end", endless},
      {"never answered", silent},
      {"closed without a reply", cut},
  };
  // No answer is queued, and the messages are checked once after the loop: in this mode a failure
  // is told by the 99 alone. The reply with "[Main Menu]" matters because, stored as it came, it
  // would start a new section in KOLT.INI.
  for (const auto& c : cases) {
    server.script(kTarget, c.reply);
    EXPECT_EQ(UpdateFuelSurchargeFromWeb("RATING"), 99) << c.what;
    EXPECT_EQ(folder.read("KOLT.INI"), ini) << c.what;
  }
  // Here the connection itself is refused. writeIni() also renews ini, so the comparison below is
  // with the new address.
  writeIni(QStringLiteral("http://127.0.0.1:%1").arg(UpdateServer::refusedPort()).toLatin1(), "ABC123");
  EXPECT_EQ(UpdateFuelSurchargeFromWeb("RATING"), 99);
  EXPECT_EQ(folder.read("KOLT.INI"), ini);
  EXPECT_TRUE(ui.messages().isEmpty());
}

TEST_F(FuelSurchargeUpdateTest, NoServerOrNoCodeSendsNothingAndSaysNothing) {
  // The scripted reply would change both values, so a request sent by mistake would show in the
  // file too.
  server.script(kTarget, textReply("13,10"));
  for (const auto& [address, code] : {std::pair<QByteArray, QByteArray>{"NONE", "ABC123"}, {server.address().toLatin1(), "NONE"}}) {
    writeIni(address, code);
    // A missing setting gives 0, like an unchanged value, and not the 99 of a failure.
    EXPECT_EQ(UpdateFuelSurchargeFromWeb("RATING"), 0) << address.constData() << " " << code.constData();
    EXPECT_EQ(folder.read("KOLT.INI"), ini);
  }
  EXPECT_TRUE(server.requestLines().isEmpty());
  EXPECT_TRUE(ui.messages().isEmpty());
}

TEST_F(FuelSurchargeUpdateTest, TheWindowModeFillsTheBoxesAndWritesNothing) {
  frmRatingFuel window;
  window.Form_Load();
  server.script(kTarget, textReply("0,7.25"));
  ui.answerNext(platform::MsgResult::OK);
  // The callback gets the texts before the call returns, so it may refer to the local window.
  EXPECT_EQ(UpdateFuelSurchargeFromWeb("FUEL", [&window](const QString& ltl, const QString& tl) {
              window.showReceivedPercentages(ltl, tl);
            }), 1);
  // The box shows zero as empty, while the message below names it as 0%.
  EXPECT_EQ(window.txtFuelLTL->text(), "");
  EXPECT_EQ(window.txtFuelTL->text(), "7.25");
  EXPECT_EQ(folder.read("KOLT.INI"), ini);
  EXPECT_EQ(ui.messageTexts(), QStringList{"Automatic fuel surcharge update was successful.\r\n\r\n"
                                           "LTL surcharge changed from 12.5% to 0%\r\nTL surcharge changed from 11% to 7.25%"});
}

}  // namespace

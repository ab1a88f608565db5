// The fuel surcharge window driven as a user drives it: typed percentages checked on leaving a
// box, OK storing only what changed, the update from the server filling the boxes, and a window
// that cannot be closed while the request runs.
#include "common/input_events.h"
#include "engine/shipment_fields.h"
#include "platform/gui/twips.h"
#include "platform/settings.h"
#include "ratingui/frm_rating_form.h"
#include "ratingui/rating_program.h"
#include "ratingui/rating_results.h"
#include "tests/support/program_folder.h"
#include "tests/support/scripted_interaction.h"
#include "tests/webupdate/update_server.h"
#include "webupdate/frm_rating_fuel.h"
#include "webupdate/web_request.h"
#include "webupdate/web_updates.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Each test writes its own KOLT.INI, opens a fresh window over it, sends it real mouse and key
// events, and then compares the box texts, the focus, the recorded messages and the stored
// settings. The settings have to be written before the window loads, and the window has to be
// active before a focus check means anything. A web test also scripts the server's reply and
// queues the answer to the message before it clicks, because the click returns only when the
// request and its message are over.
const QByteArray kTarget = "/raterupdate/fuelsurcharge.asp?FC=K1";
// Compared as a whole text, so the padding blanks and the two line breaks count as well.
const QString kInvalid = QStringLiteral(
    "          Invalid Percentage          \n\nType a percentage from 0 to 99, in digits with at most one decimal point.");

class FuelWindowTest : public ::testing::Test {
protected:
  // The web limits of 2000 ms leave room for the reply that
  // NothingClosesTheWindowWhileTheRequestRuns holds back for 300 ms.
  void SetUp() override {
    linkRatingWindowServices();
    setWebRequestsForTests(2000, 2000);
  }
  // The window goes first, while the folder, the server and the message recorder still exist.
  void TearDown() override { window.reset(); }
  // An empty serverAddress stands for the test server's own address, so a test can leave out the
  // code alone. The extra lines follow in the same [Rating] section, and each must bring its own
  // line break.
  void writeIni(const QByteArray& extra = {}, const QByteArray& serverAddress = {}, const QByteArray& code = "K1") {
    folder.writeIni("[Rating]\r\nUpdate Server=" + (serverAddress.isEmpty() ? server.address().toLatin1() : serverAddress) +
                    "\r\nFuel Surcharge Update Code=" + code + "\r\nLTL Fuel Surcharge=12.5\r\nTL Fuel Surcharge=11\r\n" + extra);
  }
  // The window loaded, shown and active, as the menu command leaves it.
  void open(const QByteArray& extraIni = "Using Fuel Auto Update=YES\r\n", const QByteArray& serverAddress = {},
            const QByteArray& code = "K1") {
    writeIni(extraIni, serverAddress, code);
    // A test may call open() repeatedly: the assignment destroys the window of the previous round.
    window = std::make_unique<frmRatingFuel>();
    window->Form_Load();
    window->show();
    QApplication::setActiveWindow(window.get());
    // A failed ASSERT leaves only open(), not the test that called it; the same holds for focus().
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  }
  // Moving the focus also makes the box that had it run its leaving check, which the tests that
  // fill both boxes depend on. The mouse reason keeps QLineEdit from selecting its text, as it
  // does when the focus comes by Tab.
  static void focus(QWidget* widget) {
    widget->setFocus(Qt::MouseFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), widget);
  }
  // Backspace on the selected text empties the box first, so an empty text argument leaves an
  // empty box, and nothing of an earlier case survives.
  static void typeInto(QLineEdit* box, const QString& text) {
    focus(box);
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, text);
  }
  static void click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
  // The default tells a key that was never written from one stored with an empty value.
  static QString stored(const char* key) { return platform::readSetting("Rating", key, "<absent>"); }
  // A result on the rating window that a clear would empty.
  static void showResult() {
    // The clear gives a known starting state, and then field 62 gets a value that differs from the
    // "0.00" resultCleared() looks for.
    ClearRatingResults(RatingForm(), "NOT CLEARED");
    putShipmentField(62, "12.00");
  }
  static bool resultCleared() { return shipmentFieldText(62) == "0.00"; }

  ProgramFolder folder;
  UpdateServer server;
  ScriptedInteraction ui;
  // Declared last so that it is destroyed before the folder, server and recorder above it.
  std::unique_ptr<frmRatingFuel> window;
};

TEST_F(FuelWindowTest, TheTwoLayoutsAndTheStoredValues) {
  open("Using Fuel Auto Update=YES\r\nFuel Surcharge Auto Update=YES\r\n");
  EXPECT_EQ(window->windowTitle(), "Fuel Surcharge");
  EXPECT_EQ(window->height(), platform::twipsToPixels(4770));
  EXPECT_TRUE(window->cmdUpdate->isVisible());
  EXPECT_TRUE(window->chkAutoFuel->isVisible());
  EXPECT_TRUE(window->chkAutoFuel->isChecked());
  EXPECT_EQ(window->txtFuelLTL->text(), "12.5");
  // The file holds "11", but a whole number is shown with its decimal point.
  EXPECT_EQ(window->txtFuelTL->text(), "11.");

  // Without the web update the controls are gone and the box stays unchecked whatever is stored.
  open("Using Fuel Auto Update=yes\r\nFuel Surcharge Auto Update=YES\r\nTL Fuel Surcharge=0\r\n");
  // The switch is compared exactly: lower-case "yes" does not count as YES and gives the short
  // layout.
  EXPECT_EQ(window->height(), platform::twipsToPixels(2190));  // a margin below OK and Cancel, no more
  // The casts give the list one element type; without them the loop could not deduce it from three
  // different pointer types.
  for (QWidget* control : {static_cast<QWidget*>(window->cmdUpdate), static_cast<QWidget*>(window->lblOr),
                           static_cast<QWidget*>(window->chkAutoFuel)}) {
    EXPECT_FALSE(control->isVisible());
    EXPECT_FALSE(control->isEnabled());
  }
  EXPECT_FALSE(window->chkAutoFuel->isChecked());
  // OK has moved up with the shorter window but must stay below the TL box and wholly inside.
  EXPECT_GT(window->cmdFuelOK->y(), window->txtFuelTL->y());
  EXPECT_LT(window->cmdFuelOK->y() + window->cmdFuelOK->height(), window->height());
}

// One window serves all cases. An accepted text is rewritten in the box's own form: "12.50"
// becomes "12.5", "5" becomes "5." and any zero becomes empty. 99 is the highest value taken, so
// "99.5" is refused.
TEST_F(FuelWindowTest, LeavingABoxChecksAndShowsThePercentage) {
  const struct {
    const char* typed;
    const char* shown;  // null: refused
  } cases[] = {
      {"5", "5."},     {"99", "99."},  {"12.50", "12.5"}, {".25", ".25"}, {"0", ""}, {"0.0", ""}, {"", ""},
      {"99.5", nullptr}, {"1.2.3", nullptr}, {"-1", nullptr}, {"1,5", nullptr}, {"5 ", nullptr}, {"abc", nullptr},
  };
  open();
  ui.setAutoAcknowledge(true);
  for (const auto& c : cases) {
    // Forgets the messages of the previous case, so that each case is judged by its own.
    ui.clear();
    typeInto(window->txtFuelLTL, c.typed);
    QTest::keyClick(window->txtFuelLTL, Qt::Key_Tab);
    if (c.shown) {
      EXPECT_TRUE(ui.messages().isEmpty()) << c.typed;
      EXPECT_EQ(window->txtFuelLTL->text(), c.shown) << c.typed;
      EXPECT_EQ(QApplication::focusWidget(), window->txtFuelTL) << c.typed;
    } else {
      EXPECT_EQ(ui.messageTexts(), QStringList{kInvalid}) << c.typed;
      // A refused text stays as typed and is selected, with the focus back in its box, so the next
      // key replaces it.
      EXPECT_EQ(window->txtFuelLTL->text(), c.typed);
      EXPECT_EQ(window->txtFuelLTL->selectedText(), c.typed);
      EXPECT_EQ(QApplication::focusWidget(), window->txtFuelLTL) << c.typed;
    }
  }
}

TEST_F(FuelWindowTest, EnterMovesOnWithoutPressingOk) {
  open();
  focus(window->txtFuelLTL);
  QTest::keyClick(window->txtFuelLTL, Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), window->txtFuelTL);
  QTest::keyClick(window->txtFuelTL, Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), window->cmdFuelOK);
  EXPECT_TRUE(window->isVisible());
  // OK writes this key in either layout, so its absence shows that Enter only moved the focus onto
  // the button.
  EXPECT_EQ(stored("Fuel Surcharge Auto Update"), "<absent>");
}

// The comparison is by value, not by text: "11" in the file and "11." in the box are equal, so the
// file keeps "11". A real change stores the box's form, so a typed 13 is stored as "13.".
TEST_F(FuelWindowTest, OkStoresOnlyChangedValuesAndThenClearsTheResult) {
  const struct {
    const char* ltl;
    const char* tl;
    const char* storedLtl;
    const char* storedTl;
  } cases[] = {
      // the same value at the rating's precision is no change
      {"12.50", "11", "12.5", "11"},
      {"13", "11", "13.", "11"},
      // an empty box stores "0"
      {"", "11", "0", "11"},
      {"12.5", "0", "12.5", "0"},
  };
  for (const auto& c : cases) {
    open();
    showResult();
    typeInto(window->txtFuelLTL, c.ltl);
    typeInto(window->txtFuelTL, c.tl);
    click(window->cmdFuelOK);
    EXPECT_FALSE(window->isVisible()) << c.ltl;
    EXPECT_EQ(window->result(), QDialog::Accepted);
    EXPECT_EQ(stored("LTL Fuel Surcharge"), c.storedLtl) << c.ltl;
    EXPECT_EQ(stored("TL Fuel Surcharge"), c.storedTl) << c.tl;
    // 12.5 and 11 are the values writeIni() puts into the file, so any other stored text means a
    // change. For 13, "13." differs from "12.5" and the result must be gone.
    const bool changed = QString(c.storedLtl) != "12.5" || QString(c.storedTl) != "11";
    EXPECT_EQ(resultCleared(), changed) << c.ltl << " " << c.tl;
  }
}

TEST_F(FuelWindowTest, OkWritesTheAutomaticUpdateSwitchInBothLayouts) {
  open("Using Fuel Auto Update=YES\r\n");
  QTest::mouseClick(window->chkAutoFuel, Qt::LeftButton);
  click(window->cmdFuelOK);
  EXPECT_EQ(stored("Fuel Surcharge Auto Update"), "YES");

  open("Using Fuel Auto Update=NO\r\nFuel Surcharge Auto Update=YES\r\n");
  showResult();
  click(window->cmdFuelOK);
  // The box is unchecked in this layout, so OK replaces the stored YES.
  EXPECT_EQ(stored("Fuel Surcharge Auto Update"), "NO");
  // The switch was rewritten but no percentage changed, and only a changed percentage clears the
  // result.
  EXPECT_FALSE(resultCleared());
}

TEST_F(FuelWindowTest, OkRefusesAnInvalidBoxAndCancelWritesNothing) {
  open();
  ui.setAutoAcknowledge(true);
  typeInto(window->txtFuelLTL, "150");
  click(window->cmdFuelOK);
  // Exactly one message, although the click both takes the user out of the box and presses OK.
  EXPECT_EQ(ui.messageTexts(), QStringList{kInvalid});
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(stored("LTL Fuel Surcharge"), "12.5");

  // Taken after the refusal, so the comparison covers the whole file across Cancel alone.
  const QByteArray before = folder.read("KOLT.INI");
  click(window->cmdFuelCancel);
  EXPECT_FALSE(window->isVisible());
  EXPECT_EQ(folder.read("KOLT.INI"), before);
}

TEST_F(FuelWindowTest, UpdateFromWebTellsHowItWent) {
  const struct {
    ScriptedReply reply;
    QString ltl;
    QString message;  // empty: only the update's own summary
  } cases[] = {
      {textReply("12.5,11"), "12.5", "Fuel surcharge web update successful.\r\n\r\nNo changes were required."},
      {textReply("13"), "12.5", "Fuel surcharge web update failed.\r\n\r\nFuel surcharge is not available at this time."},
      {textReply("14,11"), "14.", ""},
  };
  for (const auto& c : cases) {
    open();
    server.script(kTarget, c.reply);
    ui.clear();
    ui.answerNext(platform::MsgResult::OK);
    click(window->cmdUpdate);
    ASSERT_EQ(ui.messages().size(), 1);
    // When a percentage changed, the update has already shown its summary and the window adds no
    // message of its own. The two titles differ in word order, which tells who spoke.
    if (c.message.isEmpty()) {
      EXPECT_EQ(ui.messages()[0].title, "Fuel Surcharge Update");
    } else {
      EXPECT_EQ(ui.messages()[0].text, c.message);
      EXPECT_EQ(ui.messages()[0].title, "Update Fuel Surcharge");
    }
    EXPECT_EQ(window->txtFuelLTL->text(), c.ltl);
    // A fetched value goes into the box only; the file keeps 12.5 until OK.
    EXPECT_EQ(stored("LTL Fuel Surcharge"), "12.5");
    EXPECT_TRUE(window->cmdFuelOK->isEnabled());
  }

  // Fetched values are stored by OK.
  click(window->cmdFuelOK);
  // Relies on "14,11" being the last case above, since its window is still open with "14." in the
  // box.
  EXPECT_EQ(stored("LTL Fuel Surcharge"), "14.");

  // The message names the setting that is missing.
  const int requests = server.requestLines().size();
  const struct {
    QByteArray server;
    QByteArray code;
    QString missing;
  } unset[] = {
      {"NONE", "K1", "No update server is configured: [Rating] \"Update Server\" is not set in KOLT.INI."},
      {"", "NONE", "No update code is configured: [Rating] \"Fuel Surcharge Update Code\" is not set in KOLT.INI."},
  };
  // The empty address in the second case becomes the test server's, so there only the code is
  // missing.
  for (const auto& c : unset) {
    open("Using Fuel Auto Update=YES\r\n", c.server, c.code);
    ui.clear();
    ui.answerNext(platform::MsgResult::OK);
    click(window->cmdUpdate);
    EXPECT_EQ(ui.messageTexts(), QStringList{"Fuel surcharge web update failed.\r\n\r\n" + c.missing});
  }
  EXPECT_EQ(server.requestLines().size(), requests);
}

TEST_F(FuelWindowTest, NothingClosesTheWindowWhileTheRequestRuns) {
  open();
  ScriptedReply slow = textReply("13,11");
  slow.pauseBeforeHeadersMs = 300;
  server.script(kTarget, slow);
  // Both flags start with the value that fails the test, so it cannot pass if the timer never
  // fires.
  bool buttonsEnabled = true;
  bool visibleAfterTries = false;
  // Fires 100 ms into the 300 ms the reply is held back, inside the event loop that the click on
  // Update below keeps running.
  QTimer::singleShot(100, [&] {
    buttonsEnabled = window->cmdFuelOK->isEnabled() || window->cmdFuelCancel->isEnabled() || window->cmdUpdate->isEnabled();
    click(window->cmdFuelOK);
    click(window->cmdFuelCancel);
    click(window->cmdUpdate);
    QTest::keyClick(window.get(), Qt::Key_Escape);
    window->close();
    visibleAfterTries = window->isVisible();
  });
  ui.answerNext(platform::MsgResult::OK);
  click(window->cmdUpdate);
  EXPECT_FALSE(buttonsEnabled);
  EXPECT_TRUE(visibleAfterTries);
  EXPECT_TRUE(window->isVisible());
  // The second click on Update, made during the request, sent nothing.
  EXPECT_EQ(server.requestLines().size(), 1);
  EXPECT_EQ(window->txtFuelLTL->text(), "13.");
  EXPECT_EQ(stored("LTL Fuel Surcharge"), "12.5");
  EXPECT_TRUE(window->cmdFuelOK->isEnabled());
  EXPECT_TRUE(window->cmdFuelCancel->isEnabled());
  click(window->cmdFuelCancel);
  EXPECT_FALSE(window->isVisible());
}

TEST_F(FuelWindowTest, TheRatingWindowMenuOpensIt) {
  writeIni();
  QString title;
  QString ltl;
  // The handler runs while the window is open, so it copies out what is checked later. If no
  // window opened, both texts would stay empty and the checks would fail.
  ui.answerNextModal([&](QDialog& dialog) {
    title = dialog.windowTitle();
    ltl = static_cast<frmRatingFuel&>(dialog).txtFuelLTL->text();
    return int(QDialog::Rejected);
  });
  RatingForm().mnuRatingFuel_Click();
  EXPECT_EQ(title, "Fuel Surcharge");
  EXPECT_EQ(ltl, "12.5");
}

}  // namespace

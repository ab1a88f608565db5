/*
 * Exercises the city and ZIP search window by calling its handlers, typing into its widgets and
 * reading its list, labels and buttons back. The fixture builds small data files and an ini file
 * in a program folder before a test, and a test rewrites the ini where it needs other settings or
 * a missing file. A search goes from the criteria and state boxes through Find into the list; a
 * picked line then arms the two paste buttons, which write into the rating window. Message boxes,
 * input prompts and modal windows are answered by a script, so answers must be queued before the
 * call that opens them.
 */
#include "engine/shipment_fields.h"
#include "geo/cda_city.h"
#include "geo/frm_zip_vu.h"
#include "geo/state_city_search.h"
#include "geo/us_city.h"
#include "platform/program_state.h"
#include "platform/settings.h"
#include "ratingui/frm_rating_form.h"
#include "ratingui/rating_results.h"
#include "tests/ratingui/rating_window_fixture.h"
#include "tests/support/program_folder.h"
#include "tests/support/scripted_interaction.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <functional>
#include <QTextBrowser>
#include <QTest>
#include <gtest/gtest.h>

// GoogleTest finds PrintTo by argument-dependent lookup, so this has to stand in QString's own
// namespace, the global one. Inside the unnamed namespace below it would not be found from
// GoogleTest's templates, and a failed compare would not show the text readably.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace {

// Under a prefix, the two digits are the last ones an entry covers, and the next entry starts one
// higher: 05 and 99 under 123 give 12300-05 and 12306-99. ALDEN has a range of ZIPs and ALDER
// CREEK a single one, because pasting treats the two differently.
const QByteArray kFiles = R"(
@uscity USCITY.DAT
entrylength = 4
prefix 123
05 "ALDER CREEK, NY"
99 "BIRCH HOLLOW, NY"
@cdacity CDACITY.DAT
K1A0B1 "MAPLE BAY" ON
K1A0B5 "HERON LANDING" ON
@statecity STCITY.DAT
country = US
state NY
"ALDER CREEK" 10001
"ALDEN" 10450-59
state DC
"ELM PARK" 20005
@postalranges Range.txt
M5V0A1 M5V0A9
@statecity CDASTCTY.DAT
country = CA
state ON
"MAPLE BAY" K1A0B1
)";

// The order of the parts matters to the tests. "[Rating]" must stay alone on the first line, since
// some tests cut that line off and put their own header and keys in its place; "[Zip Viewer]" must
// stay last, since another appends Left and Top and needs them to land in that section.
const QByteArray kIni =
    "[Rating]\nCity State File=USCITY.DAT\nCDA City State File=CDACITY.DAT\n"
    "[Zip Viewer]\nState-City File=STCITY.DAT\nCDA State-City File=CDASTCTY.DAT\n";

QStringList listed(const frmZipVu& window) {
  QStringList lines;
  for (int i = 0; i < window.lstData->count(); ++i) lines << window.lstData->item(i)->text();
  return lines;
}

class ZipVuTest : public ::testing::Test {
protected:
  void SetUp() override {
    startRatingProgram();
    folder.build(kFiles);
    folder.writeIni(kIni);
  }
  // Types a city search and picks the line that begins with the given text.
  void pick(frmZipVu& window, const QString& criteria, const QString& state, const QString& line) {
    // The mode comes first because applying it puts "a" into the criteria, which would overwrite
    // text typed before it.
    window.Option1_Click();
    window.txtCriteria->setText(criteria);
    window.txtState->setText(state);
    window.cmdFind_Click();
    const QStringList lines = listed(window);
    for (int i = 0; i < lines.size(); ++i) {
      if (lines[i].startsWith(line)) {
        window.lstData_Click(i);
        return;
      }
    }
    // FAIL returns from this helper alone, so the calling test runs on with nothing picked and may
    // report further failures after this one.
    FAIL() << "no line " << line.toStdString() << " in " << lines.join(" | ").toStdString();
  }
  ProgramFolder folder;
};

TEST_F(ZipVuTest, ZipSearchRoutesByTheFormOfTheCode) {
  const QString invalid = "ZIP Code must be a 3 or 5 digit US ZIP or 6 character Canadian Postal Code.";
  // A well-formed code without a city, such as 124, gives a line in the list and no message; a
  // malformed one gives a message and an empty list. The last field shows what the box holds
  // afterwards: " 12305 " loses its blanks, "k1a 0b1" turns to capitals but keeps its inner blank,
  // and a refused code stays as typed.
  const struct {
    QString typed;
    QStringList lines;
    QString message;  // empty: none
    QString criteriaAfter;
  } cases[] = {
      {" 12305 ", {"ALDER CREEK, NY               "}, "", "12305"},
      {"12399", {"BIRCH HOLLOW, NY              "}, "", "12399"},
      {"123", {"ALDER CREEK, NY  12300-05", "BIRCH HOLLOW, NY  12306-99"}, "", "123"},
      {"124", {"* No Associated City *"}, "", "124"},
      // below 400 and below 4 the US forms do not apply, and the Canadian checks refuse them
      {"00399", {}, invalid, "00399"},
      {"003", {}, invalid, "003"},
      {"k1a 0b1", {"MAPLE BAY, ON  K1A 0B1"}, "", "K1A 0B1"},
      // letters typed at digit places: O is 0, I is 1, written back at once
      {"K1A OB5", {"HERON LANDING, ON  K1A 0B5"}, "", "K1A0B5"},
      {"kia", {"MAPLE BAY, ON  K1A 0B1", "HERON LANDING, ON  K1A 0B5"}, "", "K1A"},
      {"M5V", {"* No Associated City *"}, "", "M5V"},
      {"K1A0B", {}, invalid, "K1A0B"},
      {"K1A-0B1", {}, invalid, "K1A-0B1"},
      {"1K1A0B", {}, invalid, "1K1A0B"},
      {"", {}, invalid, ""},
  };
  frmZipVu window;
  window.Form_Load();
  window.Option2_Click();
  for (const auto& c : cases) {
    // Made anew for each case, so that the texts compared below come from this case's search and
    // not from an earlier one.
    ScriptedInteraction boxes;
    boxes.setAutoAcknowledge(true);
    // An old line is planted so that a refused search, too, has to leave the list empty.
    window.lstData->addItem("stale");
    window.txtCriteria->setText(c.typed);
    window.cmdFind_Click();
    EXPECT_EQ(listed(window), c.lines) << c.typed.toStdString();
    EXPECT_EQ(boxes.messageTexts(), c.message.isEmpty() ? QStringList{} : QStringList{c.message}) << c.typed.toStdString();
    // The expectation above does not stop the test, so the list of messages may still be empty
    // here; without the second condition, taking its first element would be out of range.
    if (!c.message.isEmpty() && !boxes.messages().isEmpty()) {
      EXPECT_EQ(boxes.messages()[0].title, "Invalid ZIP Code");
    }
    EXPECT_EQ(window.txtCriteria->text(), c.criteriaAfter) << c.typed.toStdString();
  }
}

TEST_F(ZipVuTest, CanadianSearchWithoutItsCityFileSaysTheDataIsUnavailable) {
  // This ini names neither a Canadian city file nor a Canadian state-city file. "K1A" is a
  // well-formed code, so the message that follows comes from the absent data and not from the form
  // of the code.
  folder.writeIni("[Zip Viewer]\nState-City File=STCITY.DAT\n");
  ScriptedInteraction boxes;
  boxes.setAutoAcknowledge(true);
  frmZipVu window;
  window.Form_Load();
  window.Option2_Click();
  window.txtCriteria->setText("K1A");
  window.cmdFind_Click();
  EXPECT_EQ(boxes.messageTexts(), QStringList{"Canadian Postal Code Data Unavailable"});
  // The title is the same as for a malformed code; the message text alone tells the two apart.
  EXPECT_EQ(boxes.messages()[0].title, "Invalid ZIP Code");
  EXPECT_EQ(window.lstData->count(), 0);
}

TEST_F(ZipVuTest, ModesSetTheCriteriaAndThePasteButtons) {
  frmZipVu window;
  window.Form_Load();
  EXPECT_EQ(window.txtCriteria->text(), "a");
  EXPECT_EQ(window.txtState->text(), "AL");
  EXPECT_EQ(window.cboStates->currentIndex(), 0);
  EXPECT_EQ(window.cmdInsert1->text(), "&Origin");
  EXPECT_EQ(window.cmdInsert2->text(), "&Destination");

  window.Option2_Click();
  EXPECT_EQ(window.lblTextCriteria->text(), "&3, 5 or 6 Digit ZIP Code");
  EXPECT_EQ(window.txtCriteria->text(), "  ");
  // The window is not shown in this test, so isVisible would be false for its children in either
  // mode. isHidden reports what was set on the widget itself.
  EXPECT_TRUE(window.cboStates->isHidden());
  EXPECT_TRUE(window.txtState->isHidden());
  EXPECT_TRUE(window.cmdInsert1->isHidden());
  EXPECT_TRUE(window.cmdInsert2->isHidden());

  window.Option1_Click();
  EXPECT_EQ(window.lblTextCriteria->text(), "City &Name beginning with...");
  EXPECT_EQ(window.txtCriteria->text(), "a");
  EXPECT_FALSE(window.cboStates->isHidden());
  EXPECT_FALSE(window.cmdInsert1->isHidden());
  // Going back to city mode brings the paste buttons back disabled: they need a picked line first.
  EXPECT_FALSE(window.cmdInsert1->isEnabled());
  EXPECT_FALSE(window.cmdInsert2->isEnabled());
}

// Tabbing onto or off a mode button applies its mode again, as clicking it does; coming back from
// another window does not.
TEST_F(ZipVuTest, AModeButtonThatGetsOrLosesTheFocusAppliesTheMode) {
  frmZipVu window;
  window.Form_Load();
  window.show();
  window.activateWindow();
  // Focus is given to widgets of the active window, so the checks below mean nothing until the
  // window is active.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  window.Option2_Click();
  window.txtCriteria->setText("12305");
  window.cmdFind_Click();
  ASSERT_EQ(window.lstData->count(), 1);

  // The event is sent straight to the button with the reason Qt gives when a window is activated
  // again. sendEvent delivers it before returning and does not take ownership, so the event can
  // live on the stack and its effect can be checked at once.
  QFocusEvent back(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
  QCoreApplication::sendEvent(window.Option2, &back);
  EXPECT_EQ(window.txtCriteria->text(), "12305");
  EXPECT_EQ(window.lstData->count(), 1);

  window.Option2->setFocus(Qt::BacktabFocusReason);
  ASSERT_TRUE(window.Option2->hasFocus());
  // The two blanks and the empty list are the traces of the mode being applied again; the typed
  // 12305 and its result are gone.
  EXPECT_EQ(window.txtCriteria->text(), "  ");
  EXPECT_EQ(window.lstData->count(), 0);

  window.Option1->setChecked(true);
  // "ald" serves as a marker: it turns back to "a" when city mode is applied again.
  window.txtCriteria->setText("ald");
  window.cboStates->setFocus(Qt::TabFocusReason);
  window.Option1->setFocus(Qt::BacktabFocusReason);
  ASSERT_TRUE(window.Option1->hasFocus());
  EXPECT_EQ(window.txtCriteria->text(), "a");
  // Typed a second time because gaining the focus has already reset the box; without a new marker,
  // the reset on losing the focus could not be seen.
  window.txtCriteria->setText("ald");
  window.txtCriteria->setFocus(Qt::TabFocusReason);
  EXPECT_EQ(window.txtCriteria->text(), "a");
  EXPECT_FALSE(window.cmdInsert1->isEnabled());
}

// A mode button the user sets, with the mouse or by an arrow key from the other, runs its Click:
// the mode is applied and the criteria box takes the focus.
TEST_F(ZipVuTest, SettingAModeButtonRunsItsClick) {
  frmZipVu window;
  window.Form_Load();
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  const auto expectMode = [&window](bool cityMode) {
    EXPECT_EQ(window.Option1->isChecked(), cityMode);
    EXPECT_EQ(window.lblTextCriteria->text(),
              QString(cityMode ? "City &Name beginning with..." : "&3, 5 or 6 Digit ZIP Code"));
    EXPECT_EQ(window.txtCriteria->text(), QString(cityMode ? "a" : "  "));
    EXPECT_EQ(window.cboStates->isHidden(), !cityMode);
    EXPECT_EQ(window.cmdInsert1->isHidden(), !cityMode);
  };

  // On the button's circle: the button may be wider than its caption.
  const auto click = [](QRadioButton* option) {
    // Without a point QTest clicks the middle of the widget, and a QRadioButton ignores clicks
    // beyond its circle and caption.
    QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(6, option->height() / 2));
  };
  window.txtCriteria->setText("ald");
  click(window.Option2);
  expectMode(false);
  EXPECT_EQ(QApplication::focusWidget(), window.txtCriteria);

  click(window.Option1);
  expectMode(true);
  EXPECT_EQ(QApplication::focusWidget(), window.txtCriteria);

  window.Option1->setFocus(Qt::TabFocusReason);
  window.txtCriteria->setText("ald");
  QTest::keyClick(window.Option1, Qt::Key_Down);
  expectMode(false);
  // The key goes to whichever widget the Down key left with the focus, as from a real keyboard,
  // not to a button named here.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
  expectMode(true);
}

// Typing an abbreviation shows its state's name at once; Tab follows the eye: the criteria, Find,
// the results, then the buttons left to right (Help before Exit).
TEST_F(ZipVuTest, TheStateNameFollowsTheAbbreviationAndTabGoesAsTheEyeDoes) {
  frmZipVu window;
  window.Form_Load();
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  window.txtState->setFocus(Qt::MouseFocusReason);
  // The box already holds "AL" after loading, so its text is selected for the typed letters to
  // replace it.
  window.txtState->selectAll();
  QTest::keyClicks(window.txtState, "ny");
  EXPECT_EQ(window.cboStates->currentText(), "New York                      - NY -");
  QTest::keyClick(window.txtState, Qt::Key_Backspace);  // a part of one changes nothing yet
  EXPECT_EQ(window.cboStates->currentText(), "New York                      - NY -");

  // Completes "N" to "NY" again before tabbing away, since leaving the box with a part of an
  // abbreviation is refused with a message, as "X" is in the test of the state list.
  QTest::keyClicks(window.txtState, "Y");
  QList<QWidget*> visited;
  for (int i = 0; i < 2; ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    visited << QApplication::focusWidget();
  }
  EXPECT_EQ(visited, (QList<QWidget*>{window.cmdFind, window.lstData}));
  window.cndHelp->setFocus(Qt::MouseFocusReason);
  QTest::keyClick(window.cndHelp, Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), window.cmdExit);
}

// The state box shows a whole item, abbreviation and all.
TEST_F(ZipVuTest, TheStateBoxShowsItsLongestItemWhole) {
  frmZipVu window;
  window.Form_Load();
  window.show();
  QCoreApplication::processEvents();
  // A reference box with the same items that sizes itself to its widest one. The font is copied
  // because this box is not a child of the window and would not inherit it.
  QComboBox whole;
  whole.setFont(window.cboStates->font());
  whole.setSizeAdjustPolicy(QComboBox::AdjustToContents);
  for (int i = 0; i < window.cboStates->count(); ++i) whole.addItem(window.cboStates->itemText(i));
  EXPECT_GE(window.cboStates->width(), whole.sizeHint().width());
}

TEST_F(ZipVuTest, StateListAndAbbreviations) {
  {
    frmZipVu window;
    window.Form_Load();
    // The 64 items are 52 US ones, indexes 0 to 51 ending at Wyoming, and 12 Canadian ones,
    // indexes 52 to 63. The blanks inside an item are compared as well, so its padding is fixed
    // here too.
    ASSERT_EQ(window.cboStates->count(), 64);
    EXPECT_EQ(window.cboStates->itemText(0), "Alabama                       - AL -");
    EXPECT_EQ(window.cboStates->itemText(51), "Wyoming                       - WY -");
    EXPECT_EQ(window.cboStates->itemText(57), "Northwest Territories        - NT -");
    EXPECT_EQ(window.cboStates->itemText(63), "Yukon                         - YT -");

    // the first DC item is the District of Columbia, not "Washington D. C."
    window.txtState->setText("dc");
    EXPECT_TRUE(window.txtState_LostFocus());
    EXPECT_EQ(window.cboStates->currentText(), "Dist. of Columbia             - DC -");
    EXPECT_EQ(window.txtState->text(), "DC");

    // The link also works the other way: selecting an item writes its abbreviation into the text
    // box.
    window.cboStates->setCurrentIndex(60);
    EXPECT_EQ(window.txtState->text(), "PE");

    // A blank abbreviation is accepted and falls back to the first item, while an unknown one is
    // refused.
    window.txtState->setText("  ");
    EXPECT_TRUE(window.txtState_LostFocus());
    EXPECT_EQ(window.cboStates->currentIndex(), 0);
  }
  // Without the Canadian file the list ends at Wyoming and provinces are refused.
  folder.writeIni("[Zip Viewer]\nState-City File=STCITY.DAT\n");
  // "ON" would be accepted with the Canadian file, "X" is only part of an abbreviation, and "ZZ"
  // belongs to no state.
  for (const QString typed : {"ON", "X", "ZZ"}) {
    ScriptedInteraction boxes;
    boxes.setAutoAcknowledge(true);
    frmZipVu window;
    window.Form_Load();
    EXPECT_EQ(window.cboStates->count(), 52);
    // Moves off item 0 so that the fall back to it can be seen. This must come before the typing,
    // because selecting an item overwrites the abbreviation.
    window.cboStates->setCurrentIndex(5);
    window.txtState->setText(typed);
    EXPECT_FALSE(window.txtState_LostFocus());
    EXPECT_EQ(boxes.messageTexts(),
              QStringList{"Invalid state abbreviation. Try again or use State Name box to make selection"});
    EXPECT_EQ(boxes.messages()[0].title, "Invalid State");
    EXPECT_EQ(window.cboStates->currentIndex(), 0);
  }
}

TEST_F(ZipVuTest, CitySearchListsAndAnyChangeClearsTheList) {
  frmZipVu window;
  window.Form_Load();
  window.txtCriteria->setText("al");
  window.txtState->setText("ny");
  // 13 is the carriage return. The handler takes the code by reference, starts the search and sets
  // it to 0, hence a variable and not a literal.
  int enter = 13;
  window.txtCriteria_KeyPress(enter);
  EXPECT_EQ(enter, 0);
  // ALDEN comes first although kFiles names ALDER CREEK before it: the list is in alphabetical
  // order.
  EXPECT_EQ(listed(window), (QStringList{"ALDEN, NY 10450-59", "ALDER CREEK, NY 10001"}));
  EXPECT_EQ(window.txtState->text(), "NY");

  window.txtCriteria->setText("ald");
  EXPECT_EQ(window.lstData->count(), 0);

  window.cmdFind_Click();
  ASSERT_EQ(window.lstData->count(), 2);
  window.cboStates->setCurrentIndex(3);
  EXPECT_EQ(window.lstData->count(), 0);

  // No match: the line cannot be picked for pasting.
  window.txtState->setText("NY");
  window.txtCriteria->setText("Q");
  window.cmdFind_Click();
  ASSERT_EQ(listed(window), QStringList{"No Match Found"});
  window.lstData_Click(0);
  EXPECT_FALSE(window.cmdInsert1->isEnabled());
  EXPECT_FALSE(window.cmdInsert2->isEnabled());
  // -1 stands for no picked line. Clicking the "No Match Found" line must leave it so, or that
  // text could be taken for a city and pasted.
  EXPECT_EQ(window.SelectedZipListIndex, -1);
}

// The picks are checked as typed points: the demo tariff serves 10001 and 10451, and rates the
// lane between them.
TEST_F(ZipVuTest, PicksArePastedIntoTheRatingWindow) {
  writeDemoTariff(folder);
  // Drops the "[Rating]" line of kIni, 8 characters and a line end, so mid(9), and puts a new
  // header with the tariff key before the rest. The city file keys thus stay in the same section
  // as the tariff.
  folder.writeIni("[Rating]\nTariff Spec File=KST001.SPC\n" + kIni.mid(kIni.indexOf('\n') + 1));
  frmRatingFormTestAccess form = RatingFormControls();
  ScriptedInteraction boxes;
  frmZipVu window;
  window.Form_Load();

  // A single ZIP as the origin.
  ClearRatingResults(RatingForm(), "NOT CLEARED");
  // A marker for old rates, set after the clearing so that it is not wiped with it. Reading "0.00"
  // later shows that the paste itself cleared the results.
  putShipmentField(ShipmentSlot::AccessorialTotal, "9.00");
  pick(window, "ALDER", "NY", "ALDER CREEK");
  EXPECT_TRUE(window.cmdInsert1->isEnabled());
  window.cmdInsert1_Click();
  EXPECT_EQ(form.txtRatingFormOriginZip->text(), "10001");
  EXPECT_EQ(shipmentFieldText(ShipmentSlot::OriginZip), "10001");
  EXPECT_EQ(shipmentFieldText(ShipmentSlot::AccessorialTotal), "0.00");
  // A paste disables its own button and leaves the other one ready, so one picked line can serve
  // as origin and destination.
  EXPECT_FALSE(window.cmdInsert1->isEnabled());
  EXPECT_TRUE(window.cmdInsert2->isEnabled());

  // A range as the destination: the user completes it, wrongly first.
  ClearRatingResults(RatingForm(), "NOT CLEARED");
  putShipmentField(ShipmentSlot::AccessorialTotal, "9.00");
  pick(window, "ALDEN", "NY", "ALDEN");
  // Queued in the order the prompts appear during the click. The picked line covers 10450 to
  // 10459, so the prompt offers 50; 60 is out of range and brings the message, which needs the OK;
  // the second prompt takes 51, and 104 followed by 51 makes 10451.
  boxes.answerNextInput("60");
  boxes.answerNext(platform::MsgResult::OK);
  boxes.answerNextInput("51");
  window.cmdInsert2_Click();
  ASSERT_EQ(boxes.inputs().size(), 2);
  EXPECT_EQ(boxes.inputs()[0].title, "Unique Zip Entry");
  EXPECT_EQ(boxes.inputs()[0].defaultText, "50");
  EXPECT_EQ(boxes.messageTexts(),
            QStringList{"Entry must be last two digits that are within the range of the selected ZIP"});
  EXPECT_EQ(form.txtRatingFormDestZip->text(), "10451");
  // The destination check ran: the point is stored and the lane's rates are at hand.
  EXPECT_EQ(shipmentFieldText(ShipmentSlot::DestZip), "10451");
  EXPECT_EQ(shipmentFieldText(ShipmentSlot::AccessorialTotal), "0.00");
  EXPECT_FALSE(window.cmdInsert2->isEnabled());

  // Cancelling the completion pastes nothing.
  boxes.clear();
  pick(window, "ALDEN", "NY", "ALDEN");
  boxes.answerNextInput("");
  window.cmdInsert1_Click();
  EXPECT_EQ(boxes.inputs().size(), 1);
  EXPECT_EQ(form.txtRatingFormOriginZip->text(), "10001");
  // After a cancel the line stays picked and its button enabled, so the user can try again; the
  // origin keeps the 10001 pasted earlier.
  EXPECT_TRUE(window.cmdInsert1->isEnabled());
}

TEST_F(ZipVuTest, WindowOpensAtItsPlaceAndClosingEitherWayClosesTheFilesAndKeepsThePlace) {
  // The stored place uses 15 units to a pixel: 1500 and 750 open the window at 100, 50, and the
  // move to 120, 60 is stored as 1800 and 900. The second pass opens at the place the first one
  // stored.
  folder.writeIni(kIni + "Left=1500\nTop=750\n");
  for (const bool byExit : {true, false}) {
    ScriptedInteraction boxes;
    // Runs while ShowZipVu is waiting on the modal window, in the user's place. Capturing by
    // reference is sound because ShowZipVu is called within the same pass of the loop.
    boxes.answerNextModal([&](QDialog& dialog) {
      auto& window = static_cast<frmZipVu&>(dialog);
      EXPECT_EQ(frmZipVu::loaded(), &window);
      EXPECT_TRUE(IsStateCityFileOpen());
      EXPECT_TRUE(IsCdaStateCityFileOpen());
      EXPECT_EQ(window.pos(), byExit ? QPoint(100, 50) : QPoint(120, 60));
      window.move(120, 60);
      if (byExit) window.cmdExit_Click();
      else window.close();
      // Checked before the script returns: closing the window shuts the files itself, without
      // waiting for ShowZipVu to finish.
      EXPECT_FALSE(IsStateCityFileOpen());
      return window.result();
    });
    ShowZipVu();
    EXPECT_EQ(frmZipVu::loaded(), nullptr);
    EXPECT_FALSE(IsStateCityFileOpen());
    EXPECT_EQ(platform::readSetting("Zip Viewer", "Left", ""), "1800");
    EXPECT_EQ(platform::readSetting("Zip Viewer", "Top", ""), "900");
  }
}

TEST_F(ZipVuTest, MissingStateCityFilesAreNotCreated) {
  folder.writeIni("[Zip Viewer]\nState-City File=NOFILE.DAT\nCDA State-City File=NOCDA.DAT\n");
  ScriptedInteraction boxes;
  boxes.setAutoAcknowledge(true);
  {
    frmZipVu window;
    window.Form_Load();
    // A Canadian file that is named but does not exist counts like one that is not named: the list
    // ends at Wyoming.
    EXPECT_EQ(window.cboStates->count(), 52);
    window.txtCriteria->setText("A");
    window.txtState->setText("NY");
    window.cmdFind_Click();
    EXPECT_EQ(listed(window), QStringList{"No Match Found"});
    window.cmdExit_Click();
  }
  // Read after the block has destroyed the window, so that a file created while searching, on exit
  // or on destruction would show up here.
  const QStringList files = QDir(folder.path()).entryList(QDir::Files);
  EXPECT_FALSE(files.contains("NOFILE.DAT", Qt::CaseInsensitive));
  EXPECT_FALSE(files.contains("NOCDA.DAT", Qt::CaseInsensitive));
}

TEST_F(ZipVuTest, MenuEntryAndToolbarPictureOpenTheWindow) {
  frmRatingFormTestAccess form = RatingFormControls();
  ScriptedInteraction ui;
  const std::function<void()> ways[] = {[&] { form.window.mnuCityZipLookup_Click(); },
                                        [&] { form.window.Picture4_MouseUp(); }};
  for (const auto& open : ways) {
    ui.answerNextModal([](QDialog& dialog) {
      EXPECT_EQ(dialog.objectName(), "frmZipVu");
      EXPECT_EQ(dialog.windowTitle(), "Search for City or ZIP Code");
      EXPECT_TRUE(IsStateCityFileOpen());
      return int(QDialog::Rejected);
    });
    open();
    // The script returns a result without pressing Exit or closing the window, and the files must
    // be closed all the same.
    EXPECT_FALSE(IsStateCityFileOpen());
  }
  // The checks inside the script run only if a window opens, so this count is what catches a menu
  // entry or picture that does nothing.
  EXPECT_EQ(ui.modalCount(), 2);
}

TEST_F(ZipVuTest, HelpShowsItsTopicWhenAHelpFileIsNamed) {
  frmZipVu window;
  window.Form_Load();
  window.cndHelp_Click();
  EXPECT_EQ(helpViewer(), nullptr);
  folder.writeIni("[Rating]\nHelp File=Rating.chm\n" + kIni.mid(kIni.indexOf('\n') + 1));
  platform::resetProgramState();
  QDir(folder.path()).mkpath("Rating/html");
  // Just the loose page is written, with no Rating.chm beside it: the topic is shown from the
  // folder that bears the help file's name.
  folder.write("Rating/html/rate7k4s.htm", "<html><head><title>Search</title></head><body>Search by city</body></html>");
  window.cndHelp_Click();
  ASSERT_NE(helpViewer(), nullptr);
  EXPECT_TRUE(helpViewer()->toPlainText().contains("Search by city"));
}

}  // namespace

// The rating window's input boxes typed into as a user does: the Enter chain, key filters, the
// checks on leaving a box, discounts typed into the profile in use, and edits clearing a result.
#include "tests/ratingui/input_fixture.h"

#include "ratingui/frm_discount_options.h"

#include <QClipboard>
#include <QMessageBox>
#include <QTimer>
#include <QGuiApplication>

namespace {

// The refusals with what the box takes (the class list of the settings file, in its order).
const QString kInvalidClass = "          Invalid Class          \n\n"
                              "Type one of the classes 500, 400, 300, 250, 200, 175, 150, 125, 110, 100, 92.5, "
                              "85, 77.5, 70, 65, 60, 55, 50.";
const QString kInvalidDiscount =
    "          Invalid Discount          \n\n"
    "Type a discount from 0 to 99 percent, in digits with at most one decimal point, or VAR.";

class InputBoxesTest : public RatingInputTest {
protected:
  void SetUp() override {
    RatingInputTest::SetUp();
    useDemoFolder();
  }
  static bool resultShown() { return !RatingFormControls().lblRatingRatedAsAmt->text().isEmpty(); }
};

TEST_F(InputBoxesTest, EnterWalksTheChainAndAnEmptyRowComputes) {
  loadActive();
  typePair("10001", "10451");
  QList<QWidget*> chain;
  chain << focused();
  for (int i = 0; i < 6; ++i) {
    enter(focused());
    chain << focused();
  }
  EXPECT_EQ(chain, (QList<QWidget*>{RatingFormControls().txtRatingMCDiscount, RatingFormControls().txtRatingLTLDiscount, RatingFormControls().txtRatingTLDiscount,
                                     RatingFormControls().txtRatingAMC, RatingFormControls().txtDeclared, RatingFormControls().txtCOD, RatingFormControls().chkHazMat}));
  enter(RatingFormControls().chkHazMat);
  EXPECT_EQ(focused(), RatingFormControls().txtRatingFormWeight[0]);
  type(RatingFormControls().txtRatingFormWeight[0], "500");
  enter(RatingFormControls().txtRatingFormWeight[0]);
  EXPECT_EQ(focused(), RatingFormControls().txtRatingClass[0]);
  type(RatingFormControls().txtRatingClass[0], "70");
  enter(RatingFormControls().txtRatingClass[0]);
  EXPECT_EQ(focused(), RatingFormControls().txtRatingFormWeight[1]);
  EXPECT_FALSE(resultShown());
  enter(RatingFormControls().txtRatingFormWeight[1]);
  EXPECT_TRUE(resultShown());
  EXPECT_TRUE(ui.messages().isEmpty()) << ui.messageTexts().join("|").toStdString();
  EXPECT_EQ(shipmentFieldText(ShipmentSlot::TotalWeight).trimmed(), "500");
}

TEST_F(InputBoxesTest, AZeroWeightEndsTheShipmentAtItsRowAndEnterInAnEmptyClassComputes) {
  loadActive();
  typePair("10001", "10451");
  const char* weights[] = {"500", "300", "200", "100"};
  for (int i = 0; i < 4; ++i) {
    RatingFormControls().txtRatingFormWeight[i]->setText(weights[i]);
    RatingFormControls().txtRatingClass[i]->setText("70");
  }
  typeInto(RatingFormControls().txtRatingFormWeight[2], "0");
  enter(RatingFormControls().txtRatingFormWeight[2]);
  EXPECT_TRUE(resultShown());
  EXPECT_EQ(shipmentFieldText(ShipmentSlot::TotalWeight).trimmed(), "800");
  EXPECT_TRUE(ui.messages().isEmpty()) << ui.messageTexts().join("|").toStdString();
  for (int i = 2; i < 4; ++i) {
    EXPECT_TRUE(RatingFormControls().txtRatingFormWeight[i]->text().isEmpty());
    EXPECT_TRUE(RatingFormControls().txtRatingClass[i]->text().isEmpty());
  }
  EXPECT_EQ(RatingFormControls().txtRatingFormWeight[1]->text(), "300");

  // A key in a box clears the result; Enter in the empty class box of row 2 computes again, and
  // the shown result gives the origin box the focus.
  typeInto(RatingFormControls().txtRatingFormWeight[1], "400");
  EXPECT_FALSE(resultShown());
  focus(RatingFormControls().txtRatingClass[2]);
  enter(RatingFormControls().txtRatingClass[2]);
  EXPECT_TRUE(resultShown());
  EXPECT_EQ(focused(), RatingFormControls().txtRatingFormOriginZip);
}

TEST_F(InputBoxesTest, TheClassCheckCompletesRefusesAndMarksExceptions) {
  loadActive();
  // Prairie Feed & Grain rates 77.5 as 70 and 92.5 as 85; its default class is 85.
  RatingFormControls().cboRatingProfile->setCurrentText("Prairie Feed & Grain");
  form().cboRatingProfile_Click();
  struct Case {
    const char* weight;
    const char* typed;
    const char* after;
    const char* mark;
    bool refused;
  };
  const Case cases[] = {
      {"500", "92", "92.5", "E", false},  {"500", "92.", "92.5", "E", false}, {"500", "77", "77.5", "E", false},
      {"500", "70", "70", "", false},     {"500", "92.50", "92.50", "", true}, {"", "70", "", "", false},
      {"0", "85", "", "", false},         {"500", "abc", "abc", "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.weight) + " / " + c.typed);
    ui.clear();
    RatingFormControls().txtRatingFormWeight[3]->setText(c.weight);
    typeInto(RatingFormControls().txtRatingClass[3], c.typed);
    RatingFormControls().txtRatingFormWeight[4]->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(RatingFormControls().txtRatingClass[3]->text(), c.after);
    EXPECT_EQ(RatingFormControls().lblExcClass[3]->text(), c.mark);
    if (c.refused) {
      EXPECT_EQ(ui.messageTexts(), QStringList{kInvalidClass});
      EXPECT_EQ(focused(), RatingFormControls().txtRatingClass[3]);
    } else {
      EXPECT_TRUE(ui.messages().isEmpty());
      EXPECT_EQ(focused(), RatingFormControls().txtRatingFormWeight[4]);
    }
    RatingFormControls().txtRatingClass[3]->clear();
    focus(RatingFormControls().txtRatingFormWeight[4]);
  }
  // Entering an empty class box offers the profile's default class; a filled one is left alone.
  RatingFormControls().txtRatingFormWeight[5]->setText("100");
  focus(RatingFormControls().txtRatingClass[5]);
  EXPECT_EQ(RatingFormControls().txtRatingClass[5]->text(), "85  ");
  EXPECT_EQ(RatingFormControls().txtRatingClass[5]->selectedText(), "85  ");
  RatingFormControls().txtRatingClass[6]->setText("70");
  focus(RatingFormControls().txtRatingClass[6]);
  EXPECT_EQ(RatingFormControls().txtRatingClass[6]->text(), "70");
}

TEST_F(InputBoxesTest, TheAmcBoxReadsDollarsOrCentsAndStoresCents) {
  loadActive();
  struct Case {
    const char* typed;
    const char* box;
    int32_t cents;
  };
  const Case cases[] = {
      {"90", "90.00", 9000},          {"5", "05.00", 500},        {"9000", "90.00", 9000},
      {"9000.", "9000.00", 900000},   {"450.5", "450.50", 45050}, {"4500", "45.00", 4500},
      {"12345.6", "12345.60", 1234560}, {"0", "", 0},             {"", "", 0},
      {"abc", "", 1},  // letters are swallowed: nothing typed, nothing changes
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    ProfileRecord profile = currentProfile();
    profile.SingleLineAMC = profile.JointLineAMC = 1;
    ProfileHandler(kProfileSetCurrent, profile);
    focus(RatingFormControls().txtRatingAMC);
    RatingFormControls().txtRatingAMC->clear();
    type(RatingFormControls().txtRatingAMC, c.typed);
    if (!*c.typed) QTest::keyClick(RatingFormControls().txtRatingAMC, Qt::Key_Delete);
    tab(RatingFormControls().txtRatingAMC);
    EXPECT_EQ(RatingFormControls().txtRatingAMC->text(), c.box);
    EXPECT_EQ(currentProfile().SingleLineAMC, c.cents);
    EXPECT_EQ(currentProfile().JointLineAMC, c.cents);
  }
  EXPECT_TRUE(ui.messages().isEmpty());

  // A refused amount: message, focus back, nothing stored.
  typeInto(RatingFormControls().txtRatingAMC, "1.2.3");
  tab(RatingFormControls().txtRatingAMC);
  EXPECT_EQ(ui.messageTexts(), QStringList{"          Invalid AMC               "});
  EXPECT_EQ(focused(), RatingFormControls().txtRatingAMC);
  EXPECT_EQ(RatingFormControls().txtRatingAMC->text(), "1.2.3");
  EXPECT_EQ(currentProfile().SingleLineAMC, 1);
}

TEST_F(InputBoxesTest, ADiscountReachesTheProfileOnlyWhenTyped) {
  loadActive();
  RatingFormControls().cboRatingProfile->setCurrentText("Harbor Supply Co");
  form().cboRatingProfile_Click();
  ASSERT_EQ(RatingFormControls().txtRatingMCDiscount->text(), "20.00");

  // Tabbing through without typing leaves the profile alone.
  ProfileRecord before = currentProfile();
  focus(RatingFormControls().txtRatingMCDiscount);
  tab(RatingFormControls().txtRatingMCDiscount);
  EXPECT_EQ(currentProfile().SingleLine, before.SingleLine);
  EXPECT_EQ(RatingFormControls().txtRatingMCDiscount->text(), "20.00");

  typeInto(RatingFormControls().txtRatingMCDiscount, "12");
  EXPECT_TRUE(RatingFormControls().cmdReload->isEnabled());
  tab(RatingFormControls().txtRatingMCDiscount);
  EXPECT_EQ(RatingFormControls().txtRatingMCDiscount->text(), "12.00");
  EXPECT_EQ(currentProfile().SingleLine[1], 1200);
  EXPECT_EQ(currentProfile().JointLine[1], 1200);
  EXPECT_EQ(currentProfile().SingleLine[2], 6250);

  // Letters are swallowed; a discount above 99 is refused and not stored.
  typeInto(RatingFormControls().txtRatingLTLDiscount, "x9y9.5%");
  EXPECT_EQ(RatingFormControls().txtRatingLTLDiscount->text(), "99.5");
  tab(RatingFormControls().txtRatingLTLDiscount);
  EXPECT_EQ(ui.messageTexts(), QStringList{kInvalidDiscount});
  EXPECT_EQ(ui.messages()[0].title, platform::applicationTitle());
  EXPECT_EQ(focused(), RatingFormControls().txtRatingLTLDiscount);
  EXPECT_EQ(currentProfile().SingleLine[2], 6250);

  // Emptied with Delete: stored as 0.
  RatingFormControls().txtRatingLTLDiscount->selectAll();
  QTest::keyClick(RatingFormControls().txtRatingLTLDiscount, Qt::Key_Delete);
  tab(RatingFormControls().txtRatingLTLDiscount);
  EXPECT_EQ(currentProfile().SingleLine[2], 0);
  EXPECT_EQ(currentProfile().SingleLine[7], 0);
  EXPECT_EQ(currentProfile().SingleLine[8], 4000);
  // Nothing reached the profile file.
  ProfileRecord stored = newProfileRecord("Harbor Supply Co");
  ProfileHandler(kProfileLoad, stored);
  EXPECT_EQ(stored.SingleLine[1], 2000);
}

TEST_F(InputBoxesTest, AButtonCommitsTheBoxBeingEdited) {
  loadActive();
  typePair("10001", "10451");
  RatingFormControls().txtRatingFormWeight[0]->setText("500");
  RatingFormControls().txtRatingClass[0]->setText("70");
  typeInto(RatingFormControls().txtRatingMCDiscount, "10");
  // Compute by its access key: the focus stays in the box, whose value is taken first.
  RatingFormControls().cmdRatingCompute->click();
  EXPECT_EQ(currentProfile().SingleLine[1], 1000);
  EXPECT_EQ(RatingFormControls().txtRatingMCDiscount->text(), "10.00");
  EXPECT_TRUE(resultShown());

  // A refused value stops the command.
  typeInto(RatingFormControls().txtRatingTLDiscount, "150");
  EXPECT_FALSE(resultShown());
  RatingFormControls().cmdRatingCompute->click();
  EXPECT_EQ(ui.messageTexts(), QStringList{kInvalidDiscount});
  EXPECT_FALSE(resultShown());
  RatingFormControls().cmdRatingCompute->click();  // unchanged: refused again without a second message
  EXPECT_EQ(ui.messages().size(), 1);
  EXPECT_FALSE(resultShown());
}

// The origin box's check, run as the window runs it when a command commits the box: an empty box
// lets Compute go on to ask for the origin, a refused code stops it.
TEST_F(InputBoxesTest, TheOriginBoxStopsACommandOnlyForARefusedCode) {
  struct Case {
    const char* typed;
    QStringList messages;
  };
  const Case cases[] = {
      {"", {"      Origin ZIP Code Required      "}},
      {"1234", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    ui.clear();
    loadActive();
    typeInto(RatingFormControls().txtRatingFormOriginZip, c.typed);
    RatingFormControls().cmdRatingCompute->click();
    const QStringList texts = ui.messageTexts();
    if (!c.messages.isEmpty()) {
      EXPECT_EQ(texts, c.messages);
    } else {
      ASSERT_EQ(texts.size(), 1);  // the refusal of the code, and no Compute after it
      EXPECT_NE(texts[0], "      Origin ZIP Code Required      ");
    }
    resetRatingProgramState();
  }
}

// Exit is the one command that does not wait for the box being edited: a value the check
// refuses never keeps the user from closing the program.
TEST_F(InputBoxesTest, ExitClosesTheWindowWhateverTheBoxBeingEditedHolds) {
  // Closing the window ends the program's event loop; a test's own loop takes that end, so that
  // the later tests' message boxes still run.
  auto takeTheProgramsEnd = [] {
    QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
  };
  loadActive();
  typeInto(RatingFormControls().txtRatingTLDiscount, "150");
  RatingFormControls().cmdRatingExit->click();
  takeTheProgramsEnd();
  EXPECT_TRUE(ui.messages().isEmpty());
  EXPECT_FALSE(form().isVisible());

  loadActive();
  typeInto(RatingFormControls().txtRatingTLDiscount, "150");
  RatingFormControls().mnyRatingFileExit->trigger();
  takeTheProgramsEnd();
  EXPECT_TRUE(ui.messages().isEmpty());
  EXPECT_FALSE(form().isVisible());
}

TEST_F(InputBoxesTest, DeclaredValueAndCod) {
  loadActive();
  ui.clear();
  typeInto(RatingFormControls().txtDeclared, "100");
  typeInto(RatingFormControls().txtCOD, "250");
  tab(RatingFormControls().txtCOD);
  EXPECT_EQ(RatingFormControls().txtDeclared->text(), "250");

  typeInto(RatingFormControls().txtDeclared, "100");
  focus(RatingFormControls().txtCOD);
  EXPECT_EQ(RatingFormControls().txtDeclared->text(), "250");
  EXPECT_TRUE(ui.messages().isEmpty());

  typeInto(RatingFormControls().txtDeclared, "25000");
  focus(RatingFormControls().txtCOD);
  ASSERT_EQ(ui.messageTexts(), QStringList{"Call Corporate Office For High Value Items In Excess of $20,000"});
  EXPECT_EQ(ui.messages()[0].title, "Declared Value");
  EXPECT_EQ(RatingFormControls().txtDeclared->text(), "25000");

  ui.clear();
  typeInto(RatingFormControls().txtCOD, "30000");
  tab(RatingFormControls().txtCOD);
  EXPECT_EQ(RatingFormControls().txtDeclared->text(), "30000");
  EXPECT_TRUE(ui.messages().isEmpty());
  // Letters do not reach the money boxes.
  typeInto(RatingFormControls().txtCOD, "1a2-");
  EXPECT_EQ(RatingFormControls().txtCOD->text(), "12");
}

// An amount larger than the bill of lading prints whole is refused in its box, naming the box and
// the largest amount it takes (the COD amount with its 3 % fee); the largest is taken.
TEST_F(InputBoxesTest, AnAmountTheBillCannotPrintWholeIsRefusedInItsBox) {
  loadActive();
  const struct {
    QLineEdit* box;
    const char* name;
    const char* tooLarge;
    const char* largest;
    const char* largestTyped;
  } cases[] = {{RatingFormControls().txtCOD, "COD Amount", "970873.79", "$970,873.78", "970873.78"},
               {RatingFormControls().txtDeclared, "Declared Value", "1000000", "$999,999.99", "999999.99"}};
  ui.setAutoAcknowledge(true);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RatingFormControls().txtCOD->clear();
    RatingFormControls().txtDeclared->clear();
    ui.clear();
    typeInto(c.box, c.tooLarge);
    tab(c.box);
    EXPECT_EQ(ui.messageTexts().value(0),
              QString("%1 can be at most %2, the largest amount the bill of lading prints whole.").arg(c.name, c.largest));
    EXPECT_EQ(focused(), c.box);
    ui.clear();
    typeInto(c.box, c.largestTyped);
    tab(c.box);
    EXPECT_FALSE(ui.messageTexts().join('\n').contains("can be at most")) << ui.messageTexts().join('\n').toStdString();
  }
}

// The declared value and the COD amount take a plain amount of dollars or nothing: "2.5.5" would
// rate as 2.5, so it is refused when the box is left and again at Compute, by a message naming the
// box and the text, and no result is shown.
TEST_F(InputBoxesTest, AnAmountThatIsNotAPlainAmountIsRefusedAndNotRated) {
  loadActive();
  enum How { Typed, Pasted, SetWithoutAVisit };
  struct Case {
    QLineEdit* box;
    const char* name;
    const char* text;
    How how;
  };
  const Case cases[] = {
      {RatingFormControls().txtDeclared, "Declared Value", "2.5.5", Typed}, {RatingFormControls().txtCOD, "COD Amount", "2.5.5", Typed},
      {RatingFormControls().txtCOD, "COD Amount", "12.345", Typed},         {RatingFormControls().txtDeclared, "Declared Value", "1,500", Pasted},
      {RatingFormControls().txtCOD, "COD Amount", "$100", Pasted},          {RatingFormControls().txtCOD, "COD Amount", "1..5", SetWithoutAVisit},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + c.text);
    typePair("10001", "10451");
    RatingFormControls().txtRatingFormWeight[0]->setText("500");
    RatingFormControls().txtRatingClass[0]->setText("70");
    RatingFormControls().txtDeclared->clear();
    RatingFormControls().txtCOD->clear();
    ui.clear();
    if (c.how == Typed) {
      typeInto(c.box, c.text);
    } else if (c.how == Pasted) {
      QGuiApplication::clipboard()->setText(c.text);
      focus(c.box);
      QTest::keyClick(c.box, Qt::Key_V, Qt::ControlModifier);
    } else {
      c.box->setText(c.text);
    }
    if (c.how != SetWithoutAVisit) tab(c.box);
    QTest::mouseClick(RatingFormControls().cmdRatingCompute, Qt::LeftButton);
    const QString message =
        QString("Invalid %1: %2\nType the amount in dollars, such as 1500 or 1500.00.").arg(c.name, c.text);
    EXPECT_EQ(ui.messageTexts(), QStringList(c.how == SetWithoutAVisit ? 1 : 2, message));
    EXPECT_EQ(ui.messages().value(0).title, "Error");
    EXPECT_EQ(focused(), c.box);
    EXPECT_EQ(c.box->text(), c.text);
    EXPECT_EQ(c.box->selectedText(), c.text);
    EXPECT_FALSE(resultShown());
    // A refused COD amount raises nothing.
    if (c.box == RatingFormControls().txtCOD) { EXPECT_EQ(RatingFormControls().txtDeclared->text(), ""); }
    c.box->clear();
  }

  // A plain amount is rated as typed: 3 % of $1,500 is the COD charge, above its $35 floor.
  ui.clear();
  typeInto(RatingFormControls().txtCOD, "1500.00");
  tab(RatingFormControls().txtCOD);
  EXPECT_EQ(RatingFormControls().txtDeclared->text(), "1500.00");
  QTest::mouseClick(RatingFormControls().cmdRatingCompute, Qt::LeftButton);
  EXPECT_TRUE(ui.messages().isEmpty()) << ui.messageTexts().join("|").toStdString();
  EXPECT_TRUE(resultShown());
  EXPECT_EQ(RatingFormControls().lblCOD->text(), "45.00");
}

TEST_F(InputBoxesTest, SkippedDiscountsAreLockedAndOutOfTheChain) {
  setting("Rating", "Skip Discounts", "YES");
  loadActive();
  typePair("10001", "10451");
  EXPECT_EQ(focused(), RatingFormControls().txtDeclared);
  for (QLineEdit* box : {RatingFormControls().txtRatingMCDiscount, RatingFormControls().txtRatingLTLDiscount, RatingFormControls().txtRatingTLDiscount,
                         RatingFormControls().txtRatingAMC}) {
    EXPECT_TRUE(box->isReadOnly());
  }
  // Tab passes from the profile box over the skipped boxes to Advanced, then to the options.
  focus(RatingFormControls().cboRatingProfile);
  tab(RatingFormControls().cboRatingProfile);
  EXPECT_EQ(focused(), RatingFormControls().cmdRatingAdvanced);
  tab(RatingFormControls().cmdRatingAdvanced);
  EXPECT_EQ(focused(), RatingFormControls().txtDeclared);

  // The discount options set the boxes as the start-up does: unticked, they take keys and are in
  // the chain again; ticked, they are out of it once more.
  auto options = [&](bool skip) {
    ui.answerNextModal([skip](QDialog& dialog) {
      auto& window = dynamic_cast<frmDiscountOptions&>(dialog);
      window.chkSkipDiscounts->setChecked(skip);
      window.cmdDiscountsOK_Click();
      return dialog.result();
    });
    RatingFormControls().mnuRatingDiscounts->trigger();
    ASSERT_EQ(ui.modalCount(), skip ? 2 : 1);
  };
  options(false);
  focus(RatingFormControls().txtRatingFormDestZip);
  enter(RatingFormControls().txtRatingFormDestZip);
  EXPECT_EQ(focused(), RatingFormControls().txtRatingMCDiscount);
  type(RatingFormControls().txtRatingMCDiscount, "12");
  EXPECT_EQ(RatingFormControls().txtRatingMCDiscount->text(), "12");
  tab(RatingFormControls().txtRatingMCDiscount);
  EXPECT_EQ(currentProfile().SingleLine[1], 1200);
  EXPECT_EQ(focused(), RatingFormControls().txtRatingLTLDiscount);

  options(true);
  focus(RatingFormControls().txtRatingFormDestZip);
  enter(RatingFormControls().txtRatingFormDestZip);
  EXPECT_EQ(focused(), RatingFormControls().txtDeclared);
}

TEST_F(InputBoxesTest, EveryEditClearsAShownResultOnceAndCursorKeysDoNot) {
  loadActive();
  typePair("10001", "10451");
  RatingFormControls().txtRatingFormWeight[0]->setText("500");
  RatingFormControls().txtRatingClass[0]->setText("70");
  auto compute = [&] {
    RatingFormControls().cmdRatingCompute->click();
    ASSERT_TRUE(resultShown());
  };

  compute();
  focus(RatingFormControls().txtRatingFormWeight[0]);
  QTest::keyClick(RatingFormControls().txtRatingFormWeight[0], Qt::Key_Left);
  QTest::keyClick(RatingFormControls().txtRatingFormWeight[0], Qt::Key_Shift);
  EXPECT_TRUE(resultShown());
  QTest::keyClick(RatingFormControls().txtRatingFormWeight[0], Qt::Key_Delete);
  EXPECT_FALSE(resultShown());
  EXPECT_EQ(shipmentFieldText(ShipmentSlot::AccessorialTotal), "0.00");

  // Pasting is an edit too.
  RatingFormControls().txtRatingFormWeight[0]->setText("500");
  compute();
  QGuiApplication::clipboard()->setText("7");
  focus(RatingFormControls().txtRatingFormWeight[1]);
  QTest::keyClick(RatingFormControls().txtRatingFormWeight[1], Qt::Key_V, Qt::ControlModifier);
  ASSERT_EQ(RatingFormControls().txtRatingFormWeight[1]->text(), "7");
  EXPECT_FALSE(resultShown());
  RatingFormControls().txtRatingFormWeight[1]->clear();

  // Text put in by the program is no edit.
  RatingFormControls().txtRatingFormWeight[0]->setText("500");
  compute();
  RatingFormControls().txtRatingFormWeight[0]->setText("600");
  EXPECT_TRUE(resultShown());
  RatingFormControls().txtRatingFormWeight[0]->setText("500");

  // A discount typed clears the result and enables Reload.
  RatingFormControls().cmdReload->setEnabled(false);
  typeInto(RatingFormControls().txtRatingLTLDiscount, "5");
  EXPECT_FALSE(resultShown());
  EXPECT_TRUE(RatingFormControls().cmdReload->isEnabled());
}

}  // namespace

namespace {

TEST_F(InputBoxesTest, MenuAndToolbarCommandsCommitTheBoxBeingEdited) {
  setting("Rating", "Density Calculator", "YES");
  loadActive();
  typeInto(RatingFormControls().txtRatingMCDiscount, "7");
  // A menu command: its check runs before the command.
  typeInto(RatingFormControls().txtRatingAMC, "100000");
  RatingFormControls().mnuRatingDiscounts->trigger();  // refused: the options dialog does not open
  EXPECT_EQ(ui.messageTexts(), QStringList{"          Invalid AMC               "});
  EXPECT_EQ(ui.modalCount(), 0);
  // A toolbar picture: the search window does not open on a refused value.
  QTest::mouseClick(RatingFormControls().Picture4, Qt::LeftButton);
  EXPECT_EQ(ui.messages().size(), 1);
  // Corrected, the same click commits the value and acts.
  typeInto(RatingFormControls().txtRatingAMC, "50");
  ui.answerNextModal([](QDialog& dialog) {
    dialog.reject();
    return int(QDialog::Rejected);
  });
  RatingFormControls().mnuRatingDiscounts->trigger();
  EXPECT_EQ(ui.modalCount(), 1);
  EXPECT_EQ(currentProfile().SingleLineAMC, 5000);
}

}  // namespace

namespace {

// With the program's real message box: the box takes the focus while it is up, and the refused
// box gets it back afterwards, without a second check of either box.
TEST_F(InputBoxesTest, ARealMessageBoxReturnsTheFocusToTheRefusedBox) {
  loadActive();
  int boxesShown = 0;
  platform::setMessageHandler({});
  QTimer closer;
  QObject::connect(&closer, &QTimer::timeout, [&] {
    if (QWidget* modal = QApplication::activeModalWidget()) {
      ++boxesShown;
      QTest::keyClick(modal, Qt::Key_Return);
    }
  });
  closer.start(20);
  typeInto(RatingFormControls().txtRatingMCDiscount, "150");
  tab(RatingFormControls().txtRatingMCDiscount);
  closer.stop();
  EXPECT_EQ(boxesShown, 1);
  // The window's focus is back in the box, and is the keyboard focus once the window is active
  // again.
  EXPECT_EQ(form().focusWidget(), RatingFormControls().txtRatingMCDiscount);
  QApplication::setActiveWindow(&form());
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form()));
  EXPECT_EQ(focused(), RatingFormControls().txtRatingMCDiscount);
  EXPECT_EQ(boxesShown, 1);
  EXPECT_EQ(RatingFormControls().txtRatingMCDiscount->text(), "150");
  EXPECT_EQ(currentProfile().SingleLine[1], 0);
}

}  // namespace

namespace {

TEST_F(InputBoxesTest, EnterSkipsTheDiscountBoxesAModeHides) {
  setting("Rating", "Discount Display", "1");
  loadActive();
  focus(RatingFormControls().txtRatingMCDiscount);
  enter(RatingFormControls().txtRatingMCDiscount);
  EXPECT_EQ(focused(), RatingFormControls().txtRatingAMC);

  setting("Rating", "Discount Display", "2");
  DiscountOptionsOK(RatingForm());
  focus(RatingFormControls().txtRatingMCDiscount);
  enter(RatingFormControls().txtRatingMCDiscount);
  EXPECT_EQ(focused(), RatingFormControls().txtRatingLTLDiscount);
  enter(RatingFormControls().txtRatingLTLDiscount);
  EXPECT_EQ(focused(), RatingFormControls().txtRatingAMC);
}

}  // namespace

namespace {

// The program's real message box hands the keyboard back to the rating window when it closes,
// so that typing goes on in the refused box and leaving it checks it again.
TEST_F(InputBoxesTest, AfterARealMessageBoxTheWindowHasTheKeyboardAgain) {
  loadActive();
  platform::setMessageHandler({});
  QTimer closer;
  QObject::connect(&closer, &QTimer::timeout, [] {
    if (QWidget* modal = QApplication::activeModalWidget()) QTest::keyClick(modal, Qt::Key_Return);
  });
  closer.start(20);
  typeInto(RatingFormControls().txtRatingMCDiscount, "150");
  tab(RatingFormControls().txtRatingMCDiscount);
  closer.stop();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form()));
  ASSERT_EQ(focused(), RatingFormControls().txtRatingMCDiscount);
  type(focused(), "12");
  tab(focused());
  EXPECT_EQ(RatingFormControls().txtRatingMCDiscount->text(), "12.00");
  EXPECT_EQ(currentProfile().SingleLine[1], 1200);
  EXPECT_EQ(focused(), RatingFormControls().txtRatingLTLDiscount);
}

}  // namespace

namespace {

// Reached by the Enter chain, the hazardous-materials box is ticked with the space bar as any
// check box is, and the tick clears a shown result; other letters do nothing.
TEST_F(InputBoxesTest, TheHazardousMaterialsBoxTicksWithTheSpaceBar) {
  loadActive();
  typePair("10001", "10451");
  RatingFormControls().txtRatingFormWeight[0]->setText("500");
  RatingFormControls().txtRatingClass[0]->setText("70");
  RatingFormControls().cmdRatingCompute->click();
  ASSERT_TRUE(resultShown());
  focus(RatingFormControls().txtCOD);
  enter(RatingFormControls().txtCOD);
  ASSERT_EQ(focused(), RatingFormControls().chkHazMat);
  QTest::keyClick(RatingFormControls().chkHazMat, Qt::Key_X);
  EXPECT_FALSE(RatingFormControls().chkHazMat->isChecked());
  EXPECT_TRUE(resultShown());
  QTest::keyClick(RatingFormControls().chkHazMat, Qt::Key_Space);
  EXPECT_TRUE(RatingFormControls().chkHazMat->isChecked());
  EXPECT_FALSE(resultShown());
  QTest::keyClick(RatingFormControls().chkHazMat, Qt::Key_Space);
  EXPECT_FALSE(RatingFormControls().chkHazMat->isChecked());
}

}  // namespace

namespace {

// Compute refused with the program's real message box puts the focus into the box to fill in;
// that box is visited as if the user had gone there, so leaving it checks it.
TEST_F(InputBoxesTest, TheBoxARealMessageSendsTheUserToIsCheckedOnLeaving) {
  loadActive();
  platform::setMessageHandler({});
  QStringList shown;
  QTimer closer;
  QObject::connect(&closer, &QTimer::timeout, [&] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      shown << box->text().trimmed();
      QTest::keyClick(box, Qt::Key_Return);
    }
  });
  closer.start(20);
  typeInto(RatingFormControls().txtRatingFormWeight[0], "500");
  enter(focused());
  ASSERT_EQ(focused(), RatingFormControls().txtRatingClass[0]);
  enter(focused());  // an empty class computes: no origin yet
  closer.stop();
  EXPECT_EQ(shown, QStringList{"Origin ZIP Code Required"});
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form()));
  ASSERT_EQ(focused(), RatingFormControls().txtRatingFormOriginZip);
  type(focused(), "10001");
  tab(focused());
  EXPECT_EQ(shipmentFieldText(ShipmentSlot::OriginZip), "10001");
  EXPECT_EQ(focused(), RatingFormControls().txtRatingFormDestZip);
}

// A weight that is not a plain number is refused on leaving its box and by Compute, never rated
// as a part of itself ("1,500" as 1 lb); blanks around a number are fine.
TEST_F(InputBoxesTest, AWeightThatIsNotAPlainNumberIsRefused) {
  loadActive();
  struct Case {
    const char* typed;
    bool refused;
  };
  const Case cases[] = {{"ab5c", true}, {"1,500", true}, {"5e2", true}, {"-5", true}, {" 500 ", false}, {"500", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    typePair("10001", "10451");
    RatingFormControls().txtRatingClass[0]->setText("70");
    ui.clear();
    typeInto(RatingFormControls().txtRatingFormWeight[0], c.typed);
    tab(RatingFormControls().txtRatingFormWeight[0]);
    QTest::mouseClick(RatingFormControls().cmdRatingCompute, Qt::LeftButton);
    if (c.refused) {
      ASSERT_EQ(ui.messages().size(), 2) << ui.messageTexts().join("|").toStdString();
      for (const platform::MessageRequest& m : ui.messages()) {
        EXPECT_EQ(m.text, "          Invalid Weight          ");
        EXPECT_EQ(m.title, "Error");
      }
      EXPECT_EQ(focused(), RatingFormControls().txtRatingFormWeight[0]);
      EXPECT_EQ(RatingFormControls().txtRatingFormWeight[0]->selectedText(), RatingFormControls().txtRatingFormWeight[0]->text());
      EXPECT_FALSE(resultShown());
      RatingFormControls().txtRatingFormWeight[0]->clear();
    } else {
      EXPECT_TRUE(ui.messages().isEmpty()) << ui.messageTexts().join("|").toStdString();
      EXPECT_TRUE(resultShown());
      EXPECT_EQ(shipmentFieldText(ShipmentSlot::TotalWeight).trimmed(), "500");
    }
  }
  // Enter in the box refuses it too, and a text set without a visit is still refused by Compute.
  typePair("10001", "10451");
  ui.clear();
  typeInto(RatingFormControls().txtRatingFormWeight[1], "1,500");
  enter(RatingFormControls().txtRatingFormWeight[1]);
  EXPECT_EQ(ui.messageTexts(), QStringList{"          Invalid Weight          "});
  EXPECT_EQ(focused(), RatingFormControls().txtRatingFormWeight[1]);
  RatingFormControls().txtRatingFormWeight[1]->clear();
  RatingFormControls().txtRatingFormWeight[2]->setText("5e2");
  ui.clear();
  QTest::mouseClick(RatingFormControls().cmdRatingCompute, Qt::LeftButton);
  EXPECT_EQ(ui.messageTexts(), QStringList{"          Invalid Weight          "});
  EXPECT_EQ(focused(), RatingFormControls().txtRatingFormWeight[2]);
  EXPECT_FALSE(resultShown());
}

// The quote prints each weight and the shipment's total weight in six columns: a weight that
// would make either longer is refused in its box (on Enter and on Tab alike), naming what the box
// can take beside the other rows; an eight-digit weight says so instead of asking for weight and
// class.
TEST_F(InputBoxesTest, AWeightTheQuoteCannotPrintWholeIsRefusedInItsBox) {
  loadActive();
  const char* const tooLarge = "Weight can be at most %1 lb, the largest weight the quote prints whole.";
  struct Case {
    const char* otherRow;  // row 1's weight, typed first
    const char* typed;     // row 0's weight
    bool pressEnter;
    const char* largest;   // nullptr: accepted
  };
  const Case cases[] = {
      {"", "999999", true, nullptr},
      {"", "1000000", true, "999,999"},
      {"", "12345678", false, "999,999"},
      {"", "999999.5", false, "999,999"},  // 1,000,000 whole pounds, as the rating adds them
      {"600000", "399999", false, nullptr},
      {"600000", "400000", true, "399,999"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.otherRow) + " + " + c.typed);
    RatingFormControls().txtRatingFormWeight[0]->clear();
    RatingFormControls().txtRatingFormWeight[1]->setText(c.otherRow);
    ui.clear();
    QLineEdit* box = RatingFormControls().txtRatingFormWeight[0];
    typeInto(box, c.typed);
    if (c.pressEnter) enter(box);
    else tab(box);
    if (!c.largest) {
      EXPECT_TRUE(ui.messages().isEmpty()) << ui.messageTexts().join("|").toStdString();
      EXPECT_EQ(focused(), RatingFormControls().txtRatingClass[0]);
      continue;
    }
    ASSERT_EQ(ui.messages().size(), 1) << ui.messageTexts().join("|").toStdString();
    EXPECT_EQ(ui.messages()[0].text, QString(tooLarge).arg(c.largest));
    EXPECT_EQ(ui.messages()[0].title, "Error");
    EXPECT_EQ(focused(), box);
    EXPECT_EQ(box->selectedText(), box->text());
  }
  // Compute finds the same in a row set without a visit, before anything is rated; the other rows
  // are not refused for its sake.
  RatingFormControls().txtRatingFormWeight[1]->clear();
  RatingFormControls().txtRatingFormWeight[0]->setText("500");
  RatingFormControls().txtRatingClass[0]->setText("70");
  typePair("10001", "10451");
  RatingFormControls().txtRatingFormWeight[2]->setText("12345678");
  RatingFormControls().txtRatingClass[2]->setText("70");
  ui.clear();
  QTest::mouseClick(RatingFormControls().cmdRatingCompute, Qt::LeftButton);
  EXPECT_EQ(ui.messageTexts(), QStringList{QString(tooLarge).arg("999,499")});
  EXPECT_EQ(focused(), RatingFormControls().txtRatingFormWeight[2]);
  EXPECT_FALSE(resultShown());
}

// A click into a filled box selects its whole text as Tab does, so typing replaces it; a second
// click in the box that has the focus places the cursor.
TEST_F(InputBoxesTest, AClickIntoAFilledBoxSelectsItsText) {
  loadActive();
  RatingFormControls().txtRatingFormDestZip->setText("10451");
  RatingFormControls().txtRatingFormWeight[0]->setText("500");
  focus(RatingFormControls().txtRatingFormOriginZip);
  for (QLineEdit* box : {RatingFormControls().txtRatingFormWeight[0], RatingFormControls().txtRatingFormDestZip}) {
    SCOPED_TRACE(box->objectName().toStdString());
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
    EXPECT_EQ(focused(), box);
    EXPECT_EQ(box->selectedText(), box->text());
    type(box, "7");
    EXPECT_EQ(box->text(), "7");
  }
  QLineEdit* dest = RatingFormControls().txtRatingFormDestZip;
  QTest::mouseClick(dest, Qt::LeftButton, {}, QPoint(dest->width() - 4, dest->height() / 2));
  type(dest, "5");
  EXPECT_EQ(dest->text(), "75");
}

}  // namespace

namespace {

// The shipment as typed is every box as it stands, blanks and all.
TEST_F(InputBoxesTest, TheShipmentAsTypedIsEveryBoxAsItStands) {
  loadActive();
  frmRatingFormTestAccess f = RatingFormControls();
  f.txtRatingFormOriginZip->setText("10001");
  f.txtRatingFormDestZip->setText(" 30303");
  for (int row = 0; row < frmRatingForm::kArticleRows; ++row) {
    f.txtRatingFormWeight[row]->setText(row == 6 ? "70 " : QString::number(100 * (row + 1)));
    f.txtRatingClass[row]->setText(row % 2 ? "92.5" : "");
  }
  f.txtDeclared->setText("2500");
  f.txtCOD->setText("125.50");
  f.chkHazMat->setChecked(true);
  f.txtRatingMCDiscount->setText("10.00");
  f.txtRatingLTLDiscount->setText("VAR");
  f.txtRatingTLDiscount->setText("");
  f.txtRatingAMC->setText("75.00");

  const ShipmentAsTyped typed = RatingForm().shipmentAsTyped();
  EXPECT_EQ(typed.originZip, "10001");
  EXPECT_EQ(typed.destZip, " 30303");
  EXPECT_EQ(typed.weights, (std::array<QString, 7>{"100", "200", "300", "400", "500", "600", "70 "}));
  EXPECT_EQ(typed.classes, (std::array<QString, 7>{"", "92.5", "", "92.5", "", "92.5", ""}));
  EXPECT_EQ(typed.declaredValue, "2500");
  EXPECT_EQ(typed.codAmount, "125.50");
  EXPECT_TRUE(typed.hazMat);
  EXPECT_EQ(typed.discounts, (std::array<QString, 4>{"10.00", "VAR", "", "75.00"}));
  EXPECT_EQ(typed.profileName, f.cboRatingProfile->currentText());
  EXPECT_FALSE(typed.profileName.isEmpty());
}

}  // namespace

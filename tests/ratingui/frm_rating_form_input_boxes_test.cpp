// The rating window's input boxes typed into as a user does: the Enter chain, key filters, the
// checks on leaving a box, discounts typed into the profile in use, and edits clearing a result.
#include "tests/ratingui/input_fixture.h"

#include "ratingui/frm_discount_options.h"

#include <QClipboard>
#include <QMessageBox>
#include <QTimer>
#include <QGuiApplication>

namespace {

class InputBoxesTest : public RatingInputTest {
protected:
  void SetUp() override {
    RatingInputTest::SetUp();
    useDemoFolder();
  }
  static bool resultShown() { return !form().lblRatingRatedAsAmt->text().isEmpty(); }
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
  EXPECT_EQ(chain, (QList<QWidget*>{form().txtRatingMCDiscount, form().txtRatingLTLDiscount, form().txtRatingTLDiscount,
                                     form().txtRatingAMC, form().txtDeclared, form().txtCOD, form().chkHazMat}));
  enter(form().chkHazMat);
  EXPECT_EQ(focused(), form().txtRatingFormWeight[0]);
  type(form().txtRatingFormWeight[0], "500");
  enter(form().txtRatingFormWeight[0]);
  EXPECT_EQ(focused(), form().txtRatingClass[0]);
  type(form().txtRatingClass[0], "70");
  enter(form().txtRatingClass[0]);
  EXPECT_EQ(focused(), form().txtRatingFormWeight[1]);
  EXPECT_FALSE(resultShown());
  enter(form().txtRatingFormWeight[1]);
  EXPECT_TRUE(resultShown());
  EXPECT_TRUE(ui.messages().isEmpty()) << ui.messageTexts().join("|").toStdString();
  EXPECT_EQ(shipmentFieldText(ShipmentSlot::TotalWeight).trimmed(), "500");
}

TEST_F(InputBoxesTest, AZeroWeightEndsTheShipmentAtItsRowAndEnterInAnEmptyClassComputes) {
  loadActive();
  typePair("10001", "10451");
  const char* weights[] = {"500", "300", "200", "100"};
  for (int i = 0; i < 4; ++i) {
    form().txtRatingFormWeight[i]->setText(weights[i]);
    form().txtRatingClass[i]->setText("70");
  }
  typeInto(form().txtRatingFormWeight[2], "0");
  enter(form().txtRatingFormWeight[2]);
  EXPECT_TRUE(resultShown());
  EXPECT_EQ(shipmentFieldText(ShipmentSlot::TotalWeight).trimmed(), "800");
  EXPECT_TRUE(ui.messages().isEmpty()) << ui.messageTexts().join("|").toStdString();
  for (int i = 2; i < 4; ++i) {
    EXPECT_TRUE(form().txtRatingFormWeight[i]->text().isEmpty());
    EXPECT_TRUE(form().txtRatingClass[i]->text().isEmpty());
  }
  EXPECT_EQ(form().txtRatingFormWeight[1]->text(), "300");

  // A key in a box clears the result; Enter in the empty class box of row 2 computes again, and
  // the shown result gives the origin box the focus.
  typeInto(form().txtRatingFormWeight[1], "400");
  EXPECT_FALSE(resultShown());
  focus(form().txtRatingClass[2]);
  enter(form().txtRatingClass[2]);
  EXPECT_TRUE(resultShown());
  EXPECT_EQ(focused(), form().txtRatingFormOriginZip);
}

TEST_F(InputBoxesTest, TheClassCheckCompletesRefusesAndMarksExceptions) {
  loadActive();
  // Prairie Feed & Grain rates 77.5 as 70 and 92.5 as 85; its default class is 85.
  form().cboRatingProfile->setCurrentText("Prairie Feed & Grain");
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
    form().txtRatingFormWeight[3]->setText(c.weight);
    typeInto(form().txtRatingClass[3], c.typed);
    form().txtRatingFormWeight[4]->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(form().txtRatingClass[3]->text(), c.after);
    EXPECT_EQ(form().lblExcClass[3]->text(), c.mark);
    if (c.refused) {
      EXPECT_EQ(ui.messageTexts(), QStringList{"          Invalid Class          "});
      EXPECT_EQ(focused(), form().txtRatingClass[3]);
    } else {
      EXPECT_TRUE(ui.messages().isEmpty());
      EXPECT_EQ(focused(), form().txtRatingFormWeight[4]);
    }
    form().txtRatingClass[3]->clear();
    focus(form().txtRatingFormWeight[4]);
  }
  // Entering an empty class box offers the profile's default class; a filled one is left alone.
  form().txtRatingFormWeight[5]->setText("100");
  focus(form().txtRatingClass[5]);
  EXPECT_EQ(form().txtRatingClass[5]->text(), "85  ");
  EXPECT_EQ(form().txtRatingClass[5]->selectedText(), "85  ");
  form().txtRatingClass[6]->setText("70");
  focus(form().txtRatingClass[6]);
  EXPECT_EQ(form().txtRatingClass[6]->text(), "70");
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
    focus(form().txtRatingAMC);
    form().txtRatingAMC->clear();
    type(form().txtRatingAMC, c.typed);
    if (!*c.typed) QTest::keyClick(form().txtRatingAMC, Qt::Key_Delete);
    tab(form().txtRatingAMC);
    EXPECT_EQ(form().txtRatingAMC->text(), c.box);
    EXPECT_EQ(currentProfile().SingleLineAMC, c.cents);
    EXPECT_EQ(currentProfile().JointLineAMC, c.cents);
  }
  EXPECT_TRUE(ui.messages().isEmpty());

  // A refused amount: message, focus back, nothing stored.
  typeInto(form().txtRatingAMC, "1.2.3");
  tab(form().txtRatingAMC);
  EXPECT_EQ(ui.messageTexts(), QStringList{"          Invalid AMC               "});
  EXPECT_EQ(focused(), form().txtRatingAMC);
  EXPECT_EQ(form().txtRatingAMC->text(), "1.2.3");
  EXPECT_EQ(currentProfile().SingleLineAMC, 1);
}

TEST_F(InputBoxesTest, ADiscountReachesTheProfileOnlyWhenTyped) {
  loadActive();
  form().cboRatingProfile->setCurrentText("Harbor Supply Co");
  form().cboRatingProfile_Click();
  ASSERT_EQ(form().txtRatingMCDiscount->text(), "20.00");

  // Tabbing through without typing leaves the profile alone.
  ProfileRecord before = currentProfile();
  focus(form().txtRatingMCDiscount);
  tab(form().txtRatingMCDiscount);
  EXPECT_EQ(currentProfile().SingleLine, before.SingleLine);
  EXPECT_EQ(form().txtRatingMCDiscount->text(), "20.00");

  typeInto(form().txtRatingMCDiscount, "12");
  EXPECT_TRUE(form().cmdReload->isEnabled());
  tab(form().txtRatingMCDiscount);
  EXPECT_EQ(form().txtRatingMCDiscount->text(), "12.00");
  EXPECT_EQ(currentProfile().SingleLine[1], 1200);
  EXPECT_EQ(currentProfile().JointLine[1], 1200);
  EXPECT_EQ(currentProfile().SingleLine[2], 6250);

  // Letters are swallowed; a discount above 99 is refused and not stored.
  typeInto(form().txtRatingLTLDiscount, "x9y9.5%");
  EXPECT_EQ(form().txtRatingLTLDiscount->text(), "99.5");
  tab(form().txtRatingLTLDiscount);
  EXPECT_EQ(ui.messageTexts(), QStringList{"          Invalid Discount          "});
  EXPECT_EQ(ui.messages()[0].title, platform::applicationTitle());
  EXPECT_EQ(focused(), form().txtRatingLTLDiscount);
  EXPECT_EQ(currentProfile().SingleLine[2], 6250);

  // Emptied with Delete: stored as 0.
  form().txtRatingLTLDiscount->selectAll();
  QTest::keyClick(form().txtRatingLTLDiscount, Qt::Key_Delete);
  tab(form().txtRatingLTLDiscount);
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
  form().txtRatingFormWeight[0]->setText("500");
  form().txtRatingClass[0]->setText("70");
  typeInto(form().txtRatingMCDiscount, "10");
  // Compute by its access key: the focus stays in the box, whose value is taken first.
  form().cmdRatingCompute->click();
  EXPECT_EQ(currentProfile().SingleLine[1], 1000);
  EXPECT_EQ(form().txtRatingMCDiscount->text(), "10.00");
  EXPECT_TRUE(resultShown());

  // A refused value stops the command.
  typeInto(form().txtRatingTLDiscount, "150");
  EXPECT_FALSE(resultShown());
  form().cmdRatingCompute->click();
  EXPECT_EQ(ui.messageTexts(), QStringList{"          Invalid Discount          "});
  EXPECT_FALSE(resultShown());
  form().cmdRatingCompute->click();  // unchanged: refused again without a second message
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
    typeInto(form().txtRatingFormOriginZip, c.typed);
    form().cmdRatingCompute->click();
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
  typeInto(form().txtRatingTLDiscount, "150");
  form().cmdRatingExit->click();
  takeTheProgramsEnd();
  EXPECT_TRUE(ui.messages().isEmpty());
  EXPECT_FALSE(form().isVisible());

  loadActive();
  typeInto(form().txtRatingTLDiscount, "150");
  form().mnyRatingFileExit->trigger();
  takeTheProgramsEnd();
  EXPECT_TRUE(ui.messages().isEmpty());
  EXPECT_FALSE(form().isVisible());
}

TEST_F(InputBoxesTest, DeclaredValueAndCod) {
  loadActive();
  ui.clear();
  typeInto(form().txtDeclared, "100");
  typeInto(form().txtCOD, "250");
  tab(form().txtCOD);
  EXPECT_EQ(form().txtDeclared->text(), "250");

  typeInto(form().txtDeclared, "100");
  focus(form().txtCOD);
  EXPECT_EQ(form().txtDeclared->text(), "250");
  EXPECT_TRUE(ui.messages().isEmpty());

  typeInto(form().txtDeclared, "25000");
  focus(form().txtCOD);
  ASSERT_EQ(ui.messageTexts(), QStringList{"Call Corporate Office For High Value Items In Excess of $20,000"});
  EXPECT_EQ(ui.messages()[0].title, "Declared Value");
  EXPECT_EQ(form().txtDeclared->text(), "25000");

  ui.clear();
  typeInto(form().txtCOD, "30000");
  tab(form().txtCOD);
  EXPECT_EQ(form().txtDeclared->text(), "30000");
  EXPECT_TRUE(ui.messages().isEmpty());
  // Letters do not reach the money boxes.
  typeInto(form().txtCOD, "1a2-");
  EXPECT_EQ(form().txtCOD->text(), "12");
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
  } cases[] = {{form().txtCOD, "COD Amount", "970873.79", "$970,873.78", "970873.78"},
               {form().txtDeclared, "Declared Value", "1000000", "$999,999.99", "999999.99"}};
  ui.setAutoAcknowledge(true);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    form().txtCOD->clear();
    form().txtDeclared->clear();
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
      {form().txtDeclared, "Declared Value", "2.5.5", Typed}, {form().txtCOD, "COD Amount", "2.5.5", Typed},
      {form().txtCOD, "COD Amount", "12.345", Typed},         {form().txtDeclared, "Declared Value", "1,500", Pasted},
      {form().txtCOD, "COD Amount", "$100", Pasted},          {form().txtCOD, "COD Amount", "1..5", SetWithoutAVisit},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + c.text);
    typePair("10001", "10451");
    form().txtRatingFormWeight[0]->setText("500");
    form().txtRatingClass[0]->setText("70");
    form().txtDeclared->clear();
    form().txtCOD->clear();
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
    QTest::mouseClick(form().cmdRatingCompute, Qt::LeftButton);
    const QString message =
        QString("Invalid %1: %2\nType the amount in dollars, such as 1500 or 1500.00.").arg(c.name, c.text);
    EXPECT_EQ(ui.messageTexts(), QStringList(c.how == SetWithoutAVisit ? 1 : 2, message));
    EXPECT_EQ(ui.messages().value(0).title, "Error");
    EXPECT_EQ(focused(), c.box);
    EXPECT_EQ(c.box->text(), c.text);
    EXPECT_EQ(c.box->selectedText(), c.text);
    EXPECT_FALSE(resultShown());
    // A refused COD amount raises nothing.
    if (c.box == form().txtCOD) { EXPECT_EQ(form().txtDeclared->text(), ""); }
    c.box->clear();
  }

  // A plain amount is rated as typed: 3 % of $1,500 is the COD charge, above its $35 floor.
  ui.clear();
  typeInto(form().txtCOD, "1500.00");
  tab(form().txtCOD);
  EXPECT_EQ(form().txtDeclared->text(), "1500.00");
  QTest::mouseClick(form().cmdRatingCompute, Qt::LeftButton);
  EXPECT_TRUE(ui.messages().isEmpty()) << ui.messageTexts().join("|").toStdString();
  EXPECT_TRUE(resultShown());
  EXPECT_EQ(form().lblCOD->text(), "45.00");
}

TEST_F(InputBoxesTest, SkippedDiscountsAreLockedAndOutOfTheChain) {
  setting("Rating", "Skip Discounts", "YES");
  loadActive();
  typePair("10001", "10451");
  EXPECT_EQ(focused(), form().txtDeclared);
  for (QLineEdit* box : {form().txtRatingMCDiscount, form().txtRatingLTLDiscount, form().txtRatingTLDiscount,
                         form().txtRatingAMC}) {
    EXPECT_TRUE(box->isReadOnly());
  }
  focus(form().txtRatingFormDestZip);
  tab(form().txtRatingFormDestZip);
  EXPECT_EQ(focused(), form().txtDeclared);

  // The discount options set the boxes as the start-up does: unticked, they take keys and are in
  // the chain again; ticked, they are out of it once more.
  auto options = [&](bool skip) {
    ui.answerNextModal([skip](QDialog& dialog) {
      auto& window = dynamic_cast<frmDiscountOptions&>(dialog);
      window.chkSkipDiscounts->setChecked(skip);
      window.cmdDiscountsOK_Click();
      return dialog.result();
    });
    form().mnuRatingDiscounts->trigger();
    ASSERT_EQ(ui.modalCount(), skip ? 2 : 1);
  };
  options(false);
  focus(form().txtRatingFormDestZip);
  enter(form().txtRatingFormDestZip);
  EXPECT_EQ(focused(), form().txtRatingMCDiscount);
  type(form().txtRatingMCDiscount, "12");
  EXPECT_EQ(form().txtRatingMCDiscount->text(), "12");
  tab(form().txtRatingMCDiscount);
  EXPECT_EQ(currentProfile().SingleLine[1], 1200);
  EXPECT_EQ(focused(), form().txtRatingLTLDiscount);

  options(true);
  focus(form().txtRatingFormDestZip);
  enter(form().txtRatingFormDestZip);
  EXPECT_EQ(focused(), form().txtDeclared);
}

TEST_F(InputBoxesTest, EveryEditClearsAShownResultOnceAndCursorKeysDoNot) {
  loadActive();
  typePair("10001", "10451");
  form().txtRatingFormWeight[0]->setText("500");
  form().txtRatingClass[0]->setText("70");
  auto compute = [&] {
    form().cmdRatingCompute->click();
    ASSERT_TRUE(resultShown());
  };

  compute();
  focus(form().txtRatingFormWeight[0]);
  QTest::keyClick(form().txtRatingFormWeight[0], Qt::Key_Left);
  QTest::keyClick(form().txtRatingFormWeight[0], Qt::Key_Shift);
  EXPECT_TRUE(resultShown());
  QTest::keyClick(form().txtRatingFormWeight[0], Qt::Key_Delete);
  EXPECT_FALSE(resultShown());
  EXPECT_EQ(shipmentFieldText(ShipmentSlot::AccessorialTotal), "0.00");

  // Pasting is an edit too.
  form().txtRatingFormWeight[0]->setText("500");
  compute();
  QGuiApplication::clipboard()->setText("7");
  focus(form().txtRatingFormWeight[1]);
  QTest::keyClick(form().txtRatingFormWeight[1], Qt::Key_V, Qt::ControlModifier);
  ASSERT_EQ(form().txtRatingFormWeight[1]->text(), "7");
  EXPECT_FALSE(resultShown());
  form().txtRatingFormWeight[1]->clear();

  // Text put in by the program is no edit.
  form().txtRatingFormWeight[0]->setText("500");
  compute();
  form().txtRatingFormWeight[0]->setText("600");
  EXPECT_TRUE(resultShown());
  form().txtRatingFormWeight[0]->setText("500");

  // A discount typed clears the result and enables Reload.
  form().cmdReload->setEnabled(false);
  typeInto(form().txtRatingLTLDiscount, "5");
  EXPECT_FALSE(resultShown());
  EXPECT_TRUE(form().cmdReload->isEnabled());
}

}  // namespace

namespace {

TEST_F(InputBoxesTest, MenuAndToolbarCommandsCommitTheBoxBeingEdited) {
  setting("Rating", "Density Calculator", "YES");
  loadActive();
  typeInto(form().txtRatingMCDiscount, "7");
  // A menu command: its check runs before the command.
  typeInto(form().txtRatingAMC, "100000");
  form().mnuRatingDiscounts->trigger();  // refused: the options dialog does not open
  EXPECT_EQ(ui.messageTexts(), QStringList{"          Invalid AMC               "});
  EXPECT_EQ(ui.modalCount(), 0);
  // A toolbar picture: the search window does not open on a refused value.
  QTest::mouseClick(form().Picture4, Qt::LeftButton);
  EXPECT_EQ(ui.messages().size(), 1);
  // Corrected, the same click commits the value and acts.
  typeInto(form().txtRatingAMC, "50");
  ui.answerNextModal([](QDialog& dialog) {
    dialog.reject();
    return int(QDialog::Rejected);
  });
  form().mnuRatingDiscounts->trigger();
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
  typeInto(form().txtRatingMCDiscount, "150");
  tab(form().txtRatingMCDiscount);
  closer.stop();
  EXPECT_EQ(boxesShown, 1);
  // The window's focus is back in the box, and is the keyboard focus once the window is active
  // again.
  EXPECT_EQ(form().focusWidget(), form().txtRatingMCDiscount);
  QApplication::setActiveWindow(&form());
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form()));
  EXPECT_EQ(focused(), form().txtRatingMCDiscount);
  EXPECT_EQ(boxesShown, 1);
  EXPECT_EQ(form().txtRatingMCDiscount->text(), "150");
  EXPECT_EQ(currentProfile().SingleLine[1], 0);
}

}  // namespace

namespace {

TEST_F(InputBoxesTest, EnterSkipsTheDiscountBoxesAModeHides) {
  setting("Rating", "Discount Display", "1");
  loadActive();
  focus(form().txtRatingMCDiscount);
  enter(form().txtRatingMCDiscount);
  EXPECT_EQ(focused(), form().txtRatingAMC);

  setting("Rating", "Discount Display", "2");
  DiscountOptionsOK();
  focus(form().txtRatingMCDiscount);
  enter(form().txtRatingMCDiscount);
  EXPECT_EQ(focused(), form().txtRatingLTLDiscount);
  enter(form().txtRatingLTLDiscount);
  EXPECT_EQ(focused(), form().txtRatingAMC);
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
  typeInto(form().txtRatingMCDiscount, "150");
  tab(form().txtRatingMCDiscount);
  closer.stop();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form()));
  ASSERT_EQ(focused(), form().txtRatingMCDiscount);
  type(focused(), "12");
  tab(focused());
  EXPECT_EQ(form().txtRatingMCDiscount->text(), "12.00");
  EXPECT_EQ(currentProfile().SingleLine[1], 1200);
  EXPECT_EQ(focused(), form().txtRatingLTLDiscount);
}

}  // namespace

namespace {

// Reached by the Enter chain, the hazardous-materials box is ticked with the space bar as any
// check box is, and the tick clears a shown result; other letters do nothing.
TEST_F(InputBoxesTest, TheHazardousMaterialsBoxTicksWithTheSpaceBar) {
  loadActive();
  typePair("10001", "10451");
  form().txtRatingFormWeight[0]->setText("500");
  form().txtRatingClass[0]->setText("70");
  form().cmdRatingCompute->click();
  ASSERT_TRUE(resultShown());
  focus(form().txtCOD);
  enter(form().txtCOD);
  ASSERT_EQ(focused(), form().chkHazMat);
  QTest::keyClick(form().chkHazMat, Qt::Key_X);
  EXPECT_FALSE(form().chkHazMat->isChecked());
  EXPECT_TRUE(resultShown());
  QTest::keyClick(form().chkHazMat, Qt::Key_Space);
  EXPECT_TRUE(form().chkHazMat->isChecked());
  EXPECT_FALSE(resultShown());
  QTest::keyClick(form().chkHazMat, Qt::Key_Space);
  EXPECT_FALSE(form().chkHazMat->isChecked());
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
  typeInto(form().txtRatingFormWeight[0], "500");
  enter(focused());
  ASSERT_EQ(focused(), form().txtRatingClass[0]);
  enter(focused());  // an empty class computes: no origin yet
  closer.stop();
  EXPECT_EQ(shown, QStringList{"Origin ZIP Code Required"});
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form()));
  ASSERT_EQ(focused(), form().txtRatingFormOriginZip);
  type(focused(), "10001");
  tab(focused());
  EXPECT_EQ(shipmentFieldText(ShipmentSlot::OriginZip), "10001");
  EXPECT_EQ(focused(), form().txtRatingFormDestZip);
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
    form().txtRatingClass[0]->setText("70");
    ui.clear();
    typeInto(form().txtRatingFormWeight[0], c.typed);
    tab(form().txtRatingFormWeight[0]);
    QTest::mouseClick(form().cmdRatingCompute, Qt::LeftButton);
    if (c.refused) {
      ASSERT_EQ(ui.messages().size(), 2) << ui.messageTexts().join("|").toStdString();
      for (const platform::MessageRequest& m : ui.messages()) {
        EXPECT_EQ(m.text, "          Invalid Weight          ");
        EXPECT_EQ(m.title, "Error");
      }
      EXPECT_EQ(focused(), form().txtRatingFormWeight[0]);
      EXPECT_EQ(form().txtRatingFormWeight[0]->selectedText(), form().txtRatingFormWeight[0]->text());
      EXPECT_FALSE(resultShown());
      form().txtRatingFormWeight[0]->clear();
    } else {
      EXPECT_TRUE(ui.messages().isEmpty()) << ui.messageTexts().join("|").toStdString();
      EXPECT_TRUE(resultShown());
      EXPECT_EQ(shipmentFieldText(ShipmentSlot::TotalWeight).trimmed(), "500");
    }
  }
  // Enter in the box refuses it too, and a text set without a visit is still refused by Compute.
  typePair("10001", "10451");
  ui.clear();
  typeInto(form().txtRatingFormWeight[1], "1,500");
  enter(form().txtRatingFormWeight[1]);
  EXPECT_EQ(ui.messageTexts(), QStringList{"          Invalid Weight          "});
  EXPECT_EQ(focused(), form().txtRatingFormWeight[1]);
  form().txtRatingFormWeight[1]->clear();
  form().txtRatingFormWeight[2]->setText("5e2");
  ui.clear();
  QTest::mouseClick(form().cmdRatingCompute, Qt::LeftButton);
  EXPECT_EQ(ui.messageTexts(), QStringList{"          Invalid Weight          "});
  EXPECT_EQ(focused(), form().txtRatingFormWeight[2]);
  EXPECT_FALSE(resultShown());
}

// A click into a filled box selects its whole text as Tab does, so typing replaces it; a second
// click in the box that has the focus places the cursor.
TEST_F(InputBoxesTest, AClickIntoAFilledBoxSelectsItsText) {
  loadActive();
  form().txtRatingFormDestZip->setText("10451");
  form().txtRatingFormWeight[0]->setText("500");
  focus(form().txtRatingFormOriginZip);
  for (QLineEdit* box : {form().txtRatingFormWeight[0], form().txtRatingFormDestZip}) {
    SCOPED_TRACE(box->objectName().toStdString());
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
    EXPECT_EQ(focused(), box);
    EXPECT_EQ(box->selectedText(), box->text());
    type(box, "7");
    EXPECT_EQ(box->text(), "7");
  }
  QLineEdit* dest = form().txtRatingFormDestZip;
  QTest::mouseClick(dest, Qt::LeftButton, {}, QPoint(dest->width() - 4, dest->height() / 2));
  type(dest, "5");
  EXPECT_EQ(dest->text(), "75");
}

}  // namespace

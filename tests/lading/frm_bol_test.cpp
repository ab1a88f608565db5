// The bill of lading window, typed into as a user does: its placement, the text a click selects,
// the last shipper and its templates, the scrolled article rows, the HM, COD and declared-value
// rules, and what closing keeps in KOLT.INI.
#include "lading/address_book.h"
#include "platform/gui/twips.h"
#include "platform/numbers.h"
#include "platform/program_state.h"
#include "tests/lading/bol_window_fixture.h"
#include "tests/support/file_fault_sweep.h"

#include <QScreen>
#include <QScrollBar>
#include <QWheelEvent>

namespace {

const QByteArray kShipperWithTemplates =
    "@shippers SHIPPER.DAT\n"
    "record \"Harbor Supply Co\"\ncity = \"HARBOR CITY\"\n"
    "article 0 = \"Hardware\" 70\narticle 1 = \"Paint\" 55 X\narticle 2 = \"Shelving\" 85\n"
    "article 3 = \"Ladders\" 100\narticle 4 = \"Rope\" 60\narticle 5 = \"Nails\" 50\n";

class FrmBolTest : public BolWindowTest {
protected:
  static void focus(QWidget* widget) { widget->setFocus(Qt::MouseFocusReason); }
  static int centredTwips(int screenPixels, int windowPixels) {
    return int(platform::roundHalfEven((platform::pixelsToTwips(screenPixels) - platform::pixelsToTwips(windowPixels)) / 2.0));
  }
};

TEST_F(FrmBolTest, AWindowWhollyOffTheScreenIsCentredAndOneTwipsOnItIsKept) {
  const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
  const struct {
    const char* left;  // nullptr: no key
    const char* top;
    bool centredLeft;
    bool centredTop;
  } cases[] = {
      {nullptr, nullptr, true, true},
      {"-20000", "-20000", true, true},
      {"-8990", "120", false, false},
      {"30000", "-7280", true, false},  // beyond the right edge; the top edge 10 twips in
      // Hand-edited numbers beyond any screen (read as the largest and smallest int): centred.
      {"99999999999", "-99999999999", true, true},
      {"2147483647", "2147483647", true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.left ? c.left : "no keys");
    folder.writeIni("[BOL]\r\n");
    if (c.left) setting("Left", c.left);
    if (c.top) setting("Top", c.top);
    frmBOLTestAccess form = load();
    ASSERT_EQ(platform::pixelsToTwips(form.window.width()), 9000);
    const int left = c.centredLeft ? centredTwips(screen.width(), form.window.width()) : QByteArray(c.left).toInt();
    const int top = c.centredTop ? centredTwips(screen.height(), form.window.height()) : QByteArray(c.top).toInt();
    EXPECT_EQ(form.window.pos(), QPoint(platform::twipsToPixels(left), platform::twipsToPixels(top)));
    startAgain();
  }
}

// A click into a box selects its whole text, as Tab does: typing replaces the text. A second
// click into the box that has the focus places the caret.
TEST_F(FrmBolTest, AClickIntoABoxSelectsItsText) {
  frmBOLTestAccess form = load();
  QList<QLineEdit*> selecting{form.txtDate,        form.txtShipperNo, form.txtShipperName, form.txtConsigneeNo,
                              form.txtConsigneeName, form.txtAmount,  form.txtDeclared1};
  for (int r = 0; r < frmBOL::kRows; ++r)
    selecting << form.txtNumberPackages[r] << form.txtHM[r] << form.txtDescription[r] << form.txtWeight[r] << form.txtClass[r];
  for (QLineEdit* box : selecting) {
    SCOPED_TRACE(box->objectName().toStdString() + " " + std::to_string(box->property("row").toInt()));
    box->setText(box->objectName() == "txtHM" ? "X" : "12");
    EXPECT_TRUE(clickSelectsText(box));
  }
  QLineEdit* name = form.txtShipperName;
  name->setText("Harbor Supply Co");
  ASSERT_TRUE(clickSelectsText(name));
  QTest::keyClicks(name, "Q");
  EXPECT_EQ(name->text(), "Q");
  QTest::mouseClick(name, Qt::LeftButton, {}, QPoint(name->width() - 4, name->height() / 2));
  QTest::keyClicks(name, "Z");
  EXPECT_EQ(name->text(), "QZ");
  // The heading numbers select nothing of their own: a click places the caret.
  form.txtBOL->setText("12");
  EXPECT_FALSE(clickSelectsText(form.txtBOL));
}

TEST_F(FrmBolTest, TheLastShipperComesBackWithItsTemplatesOnTheRows) {
  folder.build(kShipperWithTemplates);
  setting("Last Shipper Name", "Harbor Supply Co");
  setting("Last Shipper City", "HARBOR CITY");
  setting("Using Shipper Template", "YES");
  // Typed values of an earlier bill must not show through.
  QString p = "7", h, d = "OLD", w = "900", c = "50";
  ArticleLineStore("PUT", 0, p, h, d, w, c);

  frmBOLTestAccess form = load();
  EXPECT_EQ(form.txtShipperName->text(), "Harbor Supply Co");
  QString name, city;
  CurrentShipperKey("GET", name, city);
  EXPECT_EQ(QStringList({name, city}), QStringList({"Harbor Supply Co", "HARBOR CITY"}));
  const QStringList expected[] = {{"", "", "Hardware", "", "70"},
                                  {"", "X", "Paint", "", "55"},
                                  {"", "", "Shelving", "", "85"},
                                  {"", "", "Ladders", "", "100"},
                                  {"", "", "Rope", "", "60"}};
  for (int r = 0; r < 5; ++r) EXPECT_EQ(row(form, r), expected[r]) << "row " << r;
  EXPECT_EQ(line(5), (QStringList{"", "", "Nails", "", "50"}));

  // Buttons: the shipper's all on; no consignee yet; nothing to print.
  for (QPushButton* b : {form.cmdShipperNew, form.cmdShipperLoad, form.cmdShipperDetails, form.cmdShipperLoadArt,
                         form.cmdShipperSaveArt, form.cmdConsigneeNew})
    EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
  for (QPushButton* b : {form.cmdConsigneeLoad, form.cmdConsigneeDetails, form.cmdConsigneeLoadArt,
                         form.cmdConsigneeSaveArt, form.cmdPrint})
    EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
  EXPECT_EQ(form.window.windowTitle(), "Bill of Lading : ");
  EXPECT_FALSE(form.txtDate->text().isEmpty());
}

TEST_F(FrmBolTest, WithoutALastShipperNoShipperIsCurrent) {
  const struct {
    bool book;
    const char* lastName;  // nullptr: no key
    bool detailsEnabled;
    bool loadEnabled;
  } cases[] = {
      {true, nullptr, false, true},  // "NONE"
      {true, "", true, true},        // an empty name is not "NONE": Details stays and reports the miss
      {false, "Harbor Supply Co", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lastName ? c.lastName : "no key");
    ProgramFolder own;
    if (c.book) own.build(kShipperWithTemplates);
    own.writeIni("[BOL]\r\n");
    if (c.lastName) setting("Last Shipper Name", c.lastName);
    if (c.lastName) setting("Last Shipper City", "");
    QString name = "stale", city = "stale";
    CurrentShipperKey("PUT", name, city);

    frmBOLTestAccess form = load();
    CurrentShipperKey("GET", name, city);
    EXPECT_EQ(QStringList({name, city}), QStringList({"", ""}));
    EXPECT_EQ(form.txtShipperName->text(), "");
    EXPECT_EQ(form.cmdShipperDetails->isEnabled(), c.detailsEnabled);
    EXPECT_EQ(form.cmdShipperLoad->isEnabled(), c.loadEnabled);
    // No shipper is loaded: its article templates can be neither loaded nor saved.
    for (QPushButton* b : {form.cmdShipperLoadArt, form.cmdShipperSaveArt, form.cmdConsigneeLoadArt,
                           form.cmdConsigneeSaveArt})
      EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    startAgain();
  }
}

TEST_F(FrmBolTest, TypedRowsLandOnTheLinesTheyShowWhenScrolled) {
  frmBOLTestAccess form = load();
  EXPECT_EQ(form.VScroll1->maximum(), frmBOL::kScrollMaximum);
  form.VScroll1->setValue(3);
  focus(form.txtDescription[4]);
  QTest::keyClicks(form.txtDescription[4], "PALLETS");
  focus(form.txtWeight[4]);
  QTest::keyClicks(form.txtWeight[4], " 250 ");
  focus(form.txtBOL);
  EXPECT_EQ(line(7), (QStringList{"", "", "PALLETS", "250", ""}));
  EXPECT_EQ(line(4), (QStringList{"", "", "", "", ""}));

  // Back at the top the rows show lines 0 to 4; row 4 is empty again.
  form.VScroll1->setValue(0);
  EXPECT_EQ(form.txtDescription[4]->text(), "");
  form.VScroll1->setValue(3);
  EXPECT_EQ(form.txtDescription[4]->text(), "PALLETS");
}

TEST_F(FrmBolTest, AWheelScrollKeepsTheTextBeingTyped) {
  frmBOLTestAccess form = load();
  focus(form.txtDescription[0]);
  QTest::keyClicks(form.txtDescription[0], "CRATES");
  // The wheel over the rows; the focus stays in the cell.
  const QPoint at(5, 5);
  QWheelEvent wheel(at, form.txtDescription[0]->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(form.txtDescription[0], &wheel);
  ASSERT_GT(form.VScroll1->value(), 0);
  EXPECT_EQ(line(0), (QStringList{"", "", "CRATES", "", ""}));
  EXPECT_EQ(form.txtDescription[0]->text(), "");
  form.VScroll1->setValue(0);
  EXPECT_EQ(form.txtDescription[0]->text(), "CRATES");

  // A command pressed by its access key leaves the focus in the cell; it stores the row itself.
  QTest::keyClicks(form.txtDescription[0], " AND BOXES");
  form.window.storeRowBeingTyped();
  EXPECT_EQ(line(0)[2], "CRATES AND BOXES");
}

TEST_F(FrmBolTest, AWeightThatIsNotAPlainNumberIsRefusedWhereItIsTypedAndAtPrint) {
  const struct {
    const char* typed;
    bool accepted;
  } cases[] = {{"500", true}, {" 500 ", true}, {"12.5", true}, {"", true},
               {"ab5c", false}, {"1,500", false}, {"5e2", false}, {"1.2.3", false}};
  frmBOLTestAccess form = load();
  boxes.setAutoAcknowledge(true);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    boxes.clear();
    type(form.txtWeight[1], c.typed);
    QTest::keyClick(form.txtWeight[1], Qt::Key_Tab);
    // What was typed is kept either way.
    EXPECT_EQ(line(1)[3], QString(c.typed).trimmed());
    if (c.accepted) {
      EXPECT_TRUE(boxes.messages().isEmpty());
      EXPECT_EQ(QApplication::focusWidget(), form.txtClass[1]);
    } else {
      ASSERT_EQ(boxes.messages().size(), 1);
      EXPECT_EQ(boxes.messages()[0].text, "          Invalid Weight          ");
      EXPECT_EQ(boxes.messages()[0].title, "Error");
      EXPECT_EQ(QApplication::focusWidget(), form.txtWeight[1]);
      EXPECT_EQ(form.txtWeight[1]->selectedText(), c.typed);
    }
  }

  // A button pressed from the box is not held up by it.
  type(form.txtWeight[1], "100");
  boxes.clear();
  type(form.txtWeight[2], "5e2");
  click(form.cmdLabels);
  EXPECT_TRUE(boxes.messages().isEmpty());
  EXPECT_EQ(line(2)[3], "5e2");

  // A refused weight on a line scrolled out of sight stops Print: the line is brought into the
  // rows with the refusal, and the print dialog never opens.
  type(form.txtWeight[2], "");
  focus(form.txtBOL);
  QString p = "2", h, d = "CRATES", w = "1,500", c = "70";
  ArticleLineStore("PUT", 8, p, h, d, w, c);
  bool dialogShown = false;
  frmBOL::setPrintDialog([&](BolWindow&) { dialogShown = true; });
  boxes.clear();
  form.cmdPrint->setEnabled(true);
  click(form.cmdPrint);
  frmBOL::setPrintDialog({});
  EXPECT_FALSE(dialogShown);
  ASSERT_EQ(boxes.messages().size(), 1);
  EXPECT_EQ(boxes.messages()[0].text, "          Invalid Weight          ");
  ASSERT_EQ(form.VScroll1->value(), frmBOL::kScrollMaximum);
  EXPECT_EQ(QApplication::focusWidget(), form.txtWeight[3]);
  EXPECT_EQ(form.txtWeight[3]->selectedText(), "1,500");
}

// The bill prints the total weight of its lines in seven columns: a weight that would make it
// longer is refused in its box, naming what the line can weigh beside the others; an eight-digit
// weight says so instead of asking for weight and class at print.
TEST_F(FrmBolTest, AWeightTheBillCannotPrintWholeIsRefusedInItsBox) {
  const char* const tooLarge = "Weight can be at most %1 lb, the largest weight the bill of lading prints whole.";
  const struct {
    const char* otherLine;  // line 0's weight
    const char* typed;      // line 1's weight
    const char* largest;    // nullptr: accepted
  } cases[] = {
      {"", "9999999", nullptr},
      {"", "10000000", "9,999,999"},
      {"", "28000000", "9,999,999"},
      {"2000000", "7999999", nullptr},
      {"2000000", "8000000", "7,999,999"},
      {"2000000", "7999999.5", "7,999,999"},  // 8,000,000 whole pounds
  };
  frmBOLTestAccess form = load();
  boxes.setAutoAcknowledge(true);
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.otherLine) + " + " + c.typed);
    type(form.txtWeight[1], "");
    type(form.txtWeight[0], c.otherLine);
    boxes.clear();
    type(form.txtWeight[1], c.typed);
    QTest::keyClick(form.txtWeight[1], Qt::Key_Tab);
    if (!c.largest) {
      EXPECT_TRUE(boxes.messages().isEmpty()) << boxes.messageTexts().join("|").toStdString();
      EXPECT_EQ(QApplication::focusWidget(), form.txtClass[1]);
      continue;
    }
    ASSERT_EQ(boxes.messages().size(), 1) << boxes.messageTexts().join("|").toStdString();
    EXPECT_EQ(boxes.messages()[0].text, QString(tooLarge).arg(c.largest));
    EXPECT_EQ(boxes.messages()[0].title, "Error");
    EXPECT_EQ(QApplication::focusWidget(), form.txtWeight[1]);
    EXPECT_EQ(form.txtWeight[1]->selectedText(), c.typed);
  }

  // Print finds it on a line out of sight and brings the line into the rows; the dialog never opens.
  type(form.txtWeight[1], "");
  type(form.txtWeight[0], "500");
  focus(form.txtBOL);
  QString p = "2", h, d = "CRATES", w = "28000000", cls = "500";
  ArticleLineStore("PUT", 8, p, h, d, w, cls);
  bool dialogShown = false;
  frmBOL::setPrintDialog([&](BolWindow&) { dialogShown = true; });
  boxes.clear();
  form.cmdPrint->setEnabled(true);
  click(form.cmdPrint);
  frmBOL::setPrintDialog({});
  EXPECT_FALSE(dialogShown);
  EXPECT_EQ(boxes.messageTexts(), QStringList{QString(tooLarge).arg("9,999,499")});
  ASSERT_EQ(form.VScroll1->value(), frmBOL::kScrollMaximum);
  EXPECT_EQ(QApplication::focusWidget(), form.txtWeight[3]);
  EXPECT_EQ(form.txtWeight[3]->selectedText(), "28000000");
}

TEST_F(FrmBolTest, TheHazardousMaterialCellHoldsXOrNothing) {
  frmBOLTestAccess form = load();
  focus(form.txtHM[2]);
  QTest::keyClick(form.txtHM[2], Qt::Key_Q);
  EXPECT_EQ(form.txtHM[2]->text(), "X");
  EXPECT_EQ(QApplication::focusWidget(), form.txtDescription[2]);
  EXPECT_EQ(line(2)[1], "X");

  focus(form.txtHM[2]);
  QTest::keyClick(form.txtHM[2], Qt::Key_Backspace);
  EXPECT_EQ(form.txtHM[2]->text(), "");
  EXPECT_EQ(QApplication::focusWidget(), form.txtHM[2]);

  QTest::keyClick(form.txtHM[2], Qt::Key_Return);
  EXPECT_EQ(form.txtHM[2]->text(), "");
  EXPECT_EQ(QApplication::focusWidget(), form.txtDescription[2]);
  EXPECT_EQ(line(2)[1], "");

  // Enter in the other fields moves on in the tab order too, and focus selects the whole text.
  form.txtDate->setText("12/31/2026");
  focus(form.txtDate);
  EXPECT_EQ(form.txtDate->selectedText(), "12/31/2026");
  QTest::keyClick(form.txtDate, Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), form.txtShipperNo);
  EXPECT_EQ(form.txtDate->text(), "12/31/2026");
}

TEST_F(FrmBolTest, TheDeclaredValueRisesToTheCodAmountAndHighValuesAreFlagged) {
  const struct {
    const char* amount;
    const char* declared;
    bool leaveAmount;  // else the declared value box is left
    const char* expected;
    bool notice;
  } cases[] = {
      {"500", "200", true, "500", false},
      {"500", "200", false, "500", false},
      {"0", "200", true, "200", false},
      {"", "200", false, "200", false},
      {"150", "abc", true, "150", false},
      {"", "20000", false, "20000", false},
      {"", "20000.01", false, "20000.01", true},
      {"25000 ", "100", true, "25000 ", false},  // raised only: the notice waits for the box itself
  };
  frmBOLTestAccess form = load();
  boxes.setAutoAcknowledge(true);
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.amount) + " / " + c.declared);
    boxes.clear();
    form.txtAmount->setText(c.amount);
    form.txtDeclared1->setText(c.declared);
    QLineEdit* left = c.leaveAmount ? form.txtAmount : form.txtDeclared1;
    focus(left);
    focus(form.txtBOL);
    EXPECT_EQ(form.txtDeclared1->text(), c.expected);
    if (c.notice) {
      ASSERT_EQ(boxes.messages().size(), 1);
      EXPECT_EQ(boxes.messages()[0].text, "Call Corporate Office For High Value Items In Excess Of $20,000");
      EXPECT_EQ(boxes.messages()[0].title, "Declared Value");
    } else {
      EXPECT_TRUE(boxes.messages().isEmpty());
    }
  }
}

// The COD amount and the declared value take a plain amount of dollars or nothing: any other text
// would print and rate as another amount ("1,500" as $1), so it is refused where it is typed and at
// Print, by a message that names the box and the text.
TEST_F(FrmBolTest, AnAmountThatIsNotAPlainAmountIsRefusedWhereItIsTypedAndAtPrint) {
  frmBOLTestAccess form = load();
  boxes.setAutoAcknowledge(true);
  const struct {
    QLineEdit* box;
    const char* name;
    QWidget* next;  // where Tab goes from it
  } amountBoxes[] = {{form.txtAmount, "C.O.D. Amount", nullptr}, {form.txtDeclared1, "Declared Value", form.cmdClear}};
  const struct {
    const char* typed;
    bool accepted;
  } cases[] = {{"1500", true},      {" 1500.00 ", true}, {".5", true},       {"", true},
               {"1,500", false},    {"abc", false},      {"2.5.5", false},   {"12.345", false},
               {"$100", false},     {"-5", false}};
  for (const auto& b : amountBoxes) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(b.name) + " " + c.typed);
      boxes.clear();
      form.txtAmount->clear();
      form.txtDeclared1->setText("100");
      type(b.box, c.typed);
      QTest::keyClick(b.box, Qt::Key_Tab);
      if (c.accepted) {
        EXPECT_TRUE(boxes.messages().isEmpty());
        EXPECT_NE(QApplication::focusWidget(), b.box);
        if (b.next) { EXPECT_EQ(QApplication::focusWidget(), b.next); }
        continue;
      }
      ASSERT_EQ(boxes.messages().size(), 1);
      EXPECT_EQ(boxes.messages()[0].text, QString("Invalid %1: %2\nType the amount in dollars, such as 1500 or 1500.00.")
                                              .arg(b.name, QString(c.typed).trimmed()));
      EXPECT_EQ(boxes.messages()[0].title, "Error");
      EXPECT_EQ(QApplication::focusWidget(), b.box);
      EXPECT_EQ(b.box->selectedText(), c.typed);
      // A refused COD amount raises nothing.
      EXPECT_EQ(form.txtDeclared1->text(), b.box == form.txtDeclared1 ? c.typed : "100");
    }
  }

  // Clear is not held up by the box being typed in; it empties it.
  type(form.txtAmount, "1,500");
  boxes.clear();
  click(form.cmdClear);
  EXPECT_TRUE(boxes.messages().isEmpty());
  EXPECT_EQ(form.txtAmount->text(), "");

  // Print refuses each box in turn, and the print dialog never opens.
  bool dialogShown = false;
  frmBOL::setPrintDialog([&](BolWindow&) { dialogShown = true; });
  form.cmdPrint->setEnabled(true);
  for (const auto& b : amountBoxes) {
    SCOPED_TRACE(b.name);
    form.txtAmount->clear();
    form.txtDeclared1->clear();
    b.box->setText("2.5.5");
    focus(form.txtBOL);
    boxes.clear();
    click(form.cmdPrint);
    EXPECT_FALSE(dialogShown);
    ASSERT_EQ(boxes.messages().size(), 1);
    EXPECT_TRUE(boxes.messages()[0].text.startsWith(QString("Invalid %1: 2.5.5\n").arg(b.name)));
    EXPECT_EQ(QApplication::focusWidget(), b.box);
    EXPECT_EQ(b.box->selectedText(), "2.5.5");
  }
  // Empty boxes are no amounts and no refusal: the dialog opens.
  form.txtAmount->clear();
  form.txtDeclared1->clear();
  boxes.clear();
  click(form.cmdPrint);
  EXPECT_TRUE(dialogShown);
  EXPECT_TRUE(boxes.messages().isEmpty());
  frmBOL::setPrintDialog({});
}

TEST_F(FrmBolTest, RemovingFromTheBooksClearsTheWindowsParties) {
  folder.build(kShipperWithTemplates +
               "@consignees CONSIGNE.DAT\nrecord \"Lakeshore Hardware\"\ncity = \"LAKESHORE CITY\"\n");
  setting("Last Shipper Name", "Harbor Supply Co");
  setting("Last Shipper City", "HARBOR CITY");
  frmBOLTestAccess form = load();
  ASSERT_TRUE(SaveAddressDetails("CONSIGNE.DAT", {"Lakeshore Hardware", "", "LAKESHORE CITY", "", "", "", ""}));
  EXPECT_EQ(form.txtConsigneeName->text(), "Lakeshore Hardware");
  EXPECT_TRUE(form.cmdConsigneeDetails->isEnabled());
  form.cmdPrint->setEnabled(true);  // both parties on the window, as the dialogs leave it

  // The current shipper goes: its name and buttons, and Print with them.
  AddressList all, kept;
  QString error;
  ASSERT_TRUE(listAddressBook("SHIPPER.DAT", all, error));
  QList<AddressListEntry> every;
  for (qsizetype i = 0; i < all.size(); ++i) every.append(all.entry(i));
  ASSERT_TRUE(RemoveAddressRecord("SHIPPER.DAT", every, kept));
  EXPECT_EQ(form.txtShipperName->text(), "");
  for (QPushButton* b : {form.cmdShipperDetails, form.cmdShipperLoadArt, form.cmdShipperSaveArt, form.cmdShipperLoad,
                         form.cmdPrint})
    EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
  EXPECT_TRUE(form.cmdShipperNew->isEnabled());
  EXPECT_FALSE(folder.exists("SHIPPER.DAT"));
  EXPECT_TRUE(form.cmdConsigneeLoad->isEnabled());
}

TEST_F(FrmBolTest, ClosingKeepsThePositionAndTheLastShipper) {
  folder.build(kShipperWithTemplates);
  setting("Left", "1500");
  setting("Top", "900");
  frmBOLTestAccess form = load();
  ASSERT_TRUE(SaveAddressDetails("SHIPPER.DAT", {"Acme Supply", "", "DALLAS", "TX", "", "", ""}));
  form.window.close();
  EXPECT_EQ(platform::readSetting("BOL", "Left", "?"), "1500");
  EXPECT_EQ(platform::readSetting("BOL", "Top", "?"), "900");
  EXPECT_EQ(platform::readSetting("BOL", "Last Shipper Name", "?"), "Acme Supply");
  EXPECT_EQ(platform::readSetting("BOL", "Last Shipper City", "?"), "DALLAS");
  startAgain();

  // With no shipper current, both keys are written empty.
  frmBOL& again = load().window;
  QString none;
  CurrentShipperKey("PUT", none, none);
  again.close();
  EXPECT_EQ(platform::readSetting("BOL", "Last Shipper Name", "?"), "");
  EXPECT_EQ(platform::readSetting("BOL", "Last Shipper City", "?"), "");
}

// Closing on a disk that fails at any step: the last shipper's name and city keep their old
// values together or take the new ones together, never a name with another shipper's city.
TEST_F(FrmBolTest, TheLastShippersNameAndCityAreSavedTogetherOrNotAtAll) {
  folder.build(kShipperWithTemplates);
  ScriptedInteraction boxes;
  boxes.setAutoAcknowledge(true);
  const QByteArray ini = "[BOL]\r\nLast Shipper Name=Harbor Supply Co\r\nLast Shipper City=HARBOR CITY\r\n";
  sweepFileFaults(
      {platform::FileOp::Rename},
      [&] {
        startAgain();
        folder.writeIni(ini);
        load();
        QString name = "Acme Supply", city = "DALLAS";
        CurrentShipperKey("PUT", name, city);
      },
      [&] { frmBOL::instance().close(); },
      [&](const FileFault&) {
        const QStringList saved{platform::readSetting("BOL", "Last Shipper Name", "?"),
                                platform::readSetting("BOL", "Last Shipper City", "?")};
        EXPECT_TRUE(saved == QStringList({"Harbor Supply Co", "HARBOR CITY"}) ||
                    saved == QStringList({"Acme Supply", "DALLAS"}))
            << saved.join(" / ").toStdString();
      });
}

}  // namespace

// The one program-state reset also unloads the window.
TEST_F(FrmBolTest, TheProgramStateResetUnloadsTheWindow) {
  load();
  ASSERT_TRUE(frmBOL::isLoaded());
  platform::resetProgramState();
  EXPECT_FALSE(frmBOL::isLoaded());
}

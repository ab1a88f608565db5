// The accessorial charges dialog and its details listing: the rows filled from the accessorial
// file, ticking and quantities, the methods priced through OK on top of the rating's own special
// charges, the single-shipment advice, and the dialog's life between openings.
#include "ratingui/frm_accessorial_details.h"
#include "ratingui/frm_accessorials.h"
#include "tests/ratingui/rating_window_fixture.h"

#include <QTextBrowser>
#include <QApplication>
#include <QDir>
#include <QTest>
#include <QCheckBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace {

// Rows in file order; the amounts are cents unless the method takes a percent or a rate.
const QByteArray kServices = R"(
@accessorials ACCESS.DAT
record
name = "LIFT GATE"
method = 1
amount1 = 4500
description = "Power tail gate at delivery;Give the height of the dock"
record
name = "OVERWEIGHT"
method = 2
amount1 = 250
amount2 = 3500
amount3 = 0
record
name = "PERCENT OF CHARGE"
method = 3
amount1 = 10
record
name = "INSURED VALUE"
method = 4
prompt = "Insured Amount"
record
name = "INSIDE DELIVERY"
method = 5
prompt = "Pieces"
amount1 = 500
amount2 = 1000
record
name = "SINGLE SHIPMENT"
method = 6
amount1 = 1500
description = ";;Billed under 500 lb;"
record
name = "COD OF CHARGE"
method = 9
record
name = "LABOUR"
method = 14
prompt = "Hours"
amount1 = 2000
record
name = "DETENTION"
method = 13
prompt = "Hours waited"
amount1 = 1000
amount2 = 500
amount3 = 250
record
name = "RETIRED SERVICE"
method = 99
amount1 = 9900
record
name = "PALLET EXCHANGE"
method = 15
amount1 = 300
amount2 = 700
)";

constexpr int kLiftGate = 0, kOverweight = 1, kPercent = 2, kInsured = 3, kInside = 4, kSingle = 5, kCod = 6,
              kLabour = 7, kDetention = 8, kRetired = 9, kPallet = 10;

// The shipment the rating left: 1000 lb billed at 499 lb (slot 58), $156.00 before and after the
// discount, and $17.50 of special charges (hazardous materials).
void rateShipment() {
  putShipmentField(ShipmentSlot::Charge, "156");
  putShipmentField(ShipmentSlot::TotalWeight, "1000");
  putShipmentField(ShipmentSlot::BilledWeight, "499");
  putShipmentField(ShipmentSlot::RatedCharge, "156");
  putShipmentField(ShipmentSlot::AccessorialTotal, "17.5");
}

QStringList adviceOf(const ScriptedInteraction& ui) {
  QStringList texts;
  for (const auto& message : ui.messages()) {
    if (message.title == "Single Shipment Charge Options") texts << message.text;
  }
  return texts;
}

class AccessorialsTest : public ::testing::Test {
protected:
  void SetUp() override {
    startRatingProgram();
    folder.build(kServices);
    writeIni();
    rateShipment();
  }
  // The program started again on the settings with extra, and the shipment rated again.
  void restartWith(const QByteArray& extra) {
    writeIni(extra);
    resetRatingProgramState();
    rateShipment();
  }
  void writeIni(const QByteArray& extra = {}) {
    folder.writeIni("[Rating]\nAccessorial File=ACCESS.DAT\n" + extra);
  }
  frmAccessorials& dialog() { return frmAccessorials::instance(RatingForm()); }
  void tick(int row, const QString& quantity = {}) {
    dialog().chkAccessorialCharge[row]->setChecked(true);
    if (!quantity.isNull()) dialog().txtAccessorialCharge[row]->setText(quantity);
  }
  ProgramFolder folder;
  ScriptedInteraction ui;
};

TEST_F(AccessorialsTest, RowsShowTheServicesOfTheFile) {
  RatingForm().move(150, 90);
  frmAccessorials& d = dialog();
  EXPECT_EQ(d.windowTitle(), "Accessorial Charges");
  EXPECT_EQ(d.filledRows(), 11);
  EXPECT_EQ(d.lblAccessNum[0]->text(), "1.");
  EXPECT_EQ(d.lblAccessNum[10]->text(), "11.");
  EXPECT_EQ(d.chkAccessorialCharge[0]->text(), "LIFT GATE");
  EXPECT_EQ(d.lblAccessorialCharge[kInsured]->text(), "Insured Amount");
  EXPECT_TRUE(d.lblAccessorialCharge[kInsured]->isHidden());
  EXPECT_TRUE(d.txtAccessorialCharge[kInsured]->isHidden());
  for (int row = 0; row < frmAccessorials::kRows; ++row) {
    const bool filled = row < 11;
    EXPECT_EQ(d.chkAccessorialCharge[row]->isHidden(), !filled) << row;
    EXPECT_EQ(d.chkAccessorialCharge[row]->isEnabled(), filled) << row;
  }
  // 840 twips right and down of the rating window, at 15 twips a pixel
  EXPECT_EQ(d.pos(), QPoint(150 + 56, 90 + 56));
}

TEST_F(AccessorialsTest, SpecialServicesWordingAndAFileOfMoreThanFourteenServices) {
  QByteArray many = "@accessorials MANY.DAT\n";
  for (int n = 1; n <= 15; ++n) many += "record\nname = \"SERVICE " + QByteArray::number(n) + "\"\nmethod = 1\namount1 = " + QByteArray::number(n * 100) + "\n";
  folder.build(many);
  folder.writeIni("[Rating]\nAccessorial File=MANY.DAT\n[Main Menu]\nAccessorial Label=Special Services\n");
  frmAccessorials& d = dialog();
  EXPECT_EQ(d.windowTitle(), "Special Service Charges");
  ASSERT_EQ(d.filledRows(), 14);
  EXPECT_EQ(d.chkAccessorialCharge[13]->text(), "SERVICE 14");
  EXPECT_EQ(d.lblAccessNum[13]->text(), "14.");
  tick(13);
  d.cmdAccessorialOk_Click();
  // 17.50 of the rating + 14.00 of the fourteenth service
  EXPECT_EQ(shipmentFieldText(ShipmentSlot::AccessorialTotal), "31.5");
}

TEST_F(AccessorialsTest, WithoutAReadableFileTheListIsEmptyAndOkKeepsTheRatingsCharges) {
  for (const QByteArray& ini : {QByteArray(), QByteArray("[Rating]\nAccessorial File=NONE\n"),
                                QByteArray("[Rating]\nAccessorial File=MISSING.DAT\n")}) {
    folder.writeIni(ini);
    rateShipment();
    frmAccessorials& d = dialog();
    EXPECT_EQ(d.filledRows(), 0) << ini.constData();
    for (int row = 0; row < frmAccessorials::kRows; ++row) EXPECT_TRUE(d.chkAccessorialCharge[row]->isHidden());
    d.cmdAccessorialOk_Click();
    EXPECT_EQ(shipmentFieldText(ShipmentSlot::AccessorialTotal), "17.5") << ini.constData();
    frmAccessorials::unload();
  }
}

// Each method priced alone through OK; slot 62 is the rating's 17.50 plus the service.
TEST_F(AccessorialsTest, OkPricesTheTickedServiceByItsMethod) {
  const struct {
    int row;
    QString quantity;  // null: none typed
    QString slot62;
  } cases[] = {
      {kLiftGate, {}, "62.5"},      // flat 45.00
      {kOverweight, {}, "52.5"},    // 1000 lb x 2.50 a hundred = 25.00, raised to the least 35.00
      {kPercent, {}, "33.1"},       // 10 % of 156.00 = 15.60
      {kInsured, "5000", "167.5"},  // 3 % of 5000.00 = 150.00
      {kInside, "25", "32.5"},      // 25 pieces are 3 dozens started: 3 x 5.00 = 15.00, above 10.00
      {kSingle, {}, "32.5"},        // billed at 499 lb: 15.00
      {kCod, {}, "52.5"},           // 3 % of 156.00 = 4.68, raised to 35.00
      {kLabour, "2.5", "57.5"},     // 2.5 hours are 2 (half to even): 2 x 20.00
      {kDetention, "73", "32.5"},   // past 24 hours 10.00, past 72 another 5.00
      {kRetired, {}, "17.5"},       // no such method: nothing
      {kPallet, {}, "24.5"},        // no quantity asked, so 0: the least 7.00
  };
  for (const auto& c : cases) {
    rateShipment();
    tick(c.row, c.quantity);
    dialog().cmdAccessorialOk_Click();
    EXPECT_EQ(shipmentFieldText(ShipmentSlot::AccessorialTotal), c.slot62) << dialog().chkAccessorialCharge[c.row]->text().toStdString();
    frmAccessorials::unload();
  }
  EXPECT_TRUE(ui.messages().isEmpty());
}

TEST_F(AccessorialsTest, RepeatedOkCountsTheRatingsChargesOnce) {
  tick(kLiftGate);
  tick(kInsured, "5000");
  dialog().cmdAccessorialOk_Click();
  // 17.50 + 45.00 + 150.00
  EXPECT_EQ(shipmentFieldText(ShipmentSlot::AccessorialTotal), "212.5");
  dialog().cmdAccessorialOk_Click();
  EXPECT_EQ(shipmentFieldText(ShipmentSlot::AccessorialTotal), "212.5");

  // Unticking keeps the typed quantity but prices nothing for the row.
  dialog().chkAccessorialCharge[kInsured]->setChecked(false);
  EXPECT_TRUE(dialog().txtAccessorialCharge[kInsured]->isHidden());
  EXPECT_FALSE(dialog().txtAccessorialCharge[kInsured]->isEnabled());
  EXPECT_EQ(dialog().txtAccessorialCharge[kInsured]->text(), "5000");
  dialog().cmdAccessorialOk_Click();
  EXPECT_EQ(shipmentFieldText(ShipmentSlot::AccessorialTotal), "62.5");

  // Nothing ticked: the rating's own charges.
  dialog().chkAccessorialCharge[kLiftGate]->setChecked(false);
  dialog().cmdAccessorialOk_Click();
  EXPECT_EQ(shipmentFieldText(ShipmentSlot::AccessorialTotal), "17.5");

  // A rating without special charges and nothing ticked stores the mask's zero.
  frmAccessorials::unload();
  putShipmentField(ShipmentSlot::AccessorialTotal, "0.00");
  dialog().cmdAccessorialOk_Click();
  EXPECT_EQ(shipmentFieldText(ShipmentSlot::AccessorialTotal), ".");
}

TEST_F(AccessorialsTest, ATickedServiceWithoutItsQuantityIsRefused) {
  tick(kLiftGate);
  tick(kInsured);
  EXPECT_FALSE(dialog().txtAccessorialCharge[kInsured]->isHidden());
  EXPECT_TRUE(dialog().txtAccessorialCharge[kInsured]->isEnabled());
  EXPECT_FALSE(dialog().lblAccessorialCharge[kInsured]->isHidden());
  for (const QString typed : {"", "0", "abc"}) {
    ui.clear();
    ui.answerNext(platform::MsgResult::OK);
    dialog().txtAccessorialCharge[kInsured]->setText(typed);
    dialog().setResult(-1);
    dialog().cmdAccessorialOk_Click();
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages()[0].text, "You must enter the Insured Amount");
    EXPECT_EQ(ui.messages()[0].title, "Error");
    EXPECT_EQ(ui.messages()[0].buttons, platform::MsgButtons::OK);
    // The window stays open and the shipment keeps its charges.
    EXPECT_EQ(dialog().result(), -1);
    EXPECT_EQ(shipmentFieldText(ShipmentSlot::AccessorialTotal), "17.5");
  }
}

TEST_F(AccessorialsTest, EnterInAQuantityBoxOnlyLeavesIt) {
  tick(kInsured, "5000");
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
  // The box never sees the key: the dialog takes it first.
  EXPECT_TRUE(QCoreApplication::sendEvent(dialog().txtAccessorialCharge[kInsured], &enter));
  int key = 13;
  dialog().txtAccessorialCharge_KeyPress(kInsured, key);
  EXPECT_EQ(key, 0);
  int other = '5';
  dialog().txtAccessorialCharge_KeyPress(kInsured, other);
  EXPECT_EQ(other, '5');
  // OK was not pressed.
  EXPECT_EQ(shipmentFieldText(ShipmentSlot::AccessorialTotal), "17.5");
}

TEST_F(AccessorialsTest, SingleShipmentAdviceAfterTheSingleShipmentChargeAlone) {
  const struct {
    QByteArray flag;  // empty: absent
    QList<int> rows;
    QString billed;
    bool advice;
  } cases[] = {
      {"TRUE", {kSingle}, "499", true},
      {"TRUE", {kOverweight, kSingle}, "499", true},
      // the last ticked row in file order decides
      {"TRUE", {kSingle, kLabour}, "499", false},
      {"TRUE", {kSingle}, "500", false},
      {"TRUE", {kSingle}, "499.4", true},
      {"true", {kSingle}, "499", false},
      {"", {kSingle}, "499", false},
  };
  for (const auto& c : cases) {
    writeIni(c.flag.isEmpty() ? QByteArray() : "[Accessorial Service]\nSingle Shipment Flag=" + c.flag + "\n");
    rateShipment();
    putShipmentField(ShipmentSlot::BilledWeight, c.billed);
    ui.clear();
    if (c.advice) ui.answerNext(platform::MsgResult::OK);
    for (int row : c.rows) tick(row, "1");
    dialog().cmdAccessorialOk_Click();
    EXPECT_EQ(adviceOf(ui).size(), c.advice ? 1 : 0) << c.flag.constData() << " " << c.billed.toStdString();
    frmAccessorials::unload();
  }
  ui.clear();
  writeIni("[Accessorial Service]\nSingle Shipment Flag=TRUE\n");
  ui.answerNext(platform::MsgResult::OK);
  tick(kSingle);
  dialog().cmdAccessorialOk_Click();
  ASSERT_EQ(adviceOf(ui).size(), 1);
  EXPECT_EQ(adviceOf(ui)[0],
            "This shipment is rated at less than 500 Lbs\r\nand is subject to a single shipment charge.\r\n"
            "It may be cheaper  to rate this shipment at\r\n500 pounds with no single shipment charge.\r\n\r\n"
            "Rerate this shipment at 500 pounds and\r\ncompare that shipment  charge to this\r\n"
            "shipment and use the lowest charge for\r\nrating purposes.\r\n");
  EXPECT_EQ(ui.messages()[0].buttons, platform::MsgButtons::OK);
}

TEST_F(AccessorialsTest, DetailsListEveryServiceWithItsDescriptionLines) {
  const QString indent(35, ' ');
  const QString text = AccessorialDetailsText("ACCESS.DAT");
  // Two texts joined by one ";" give two indented lines; ";;" gives a line of blanks only; a ";"
  // at the very end adds none; no description, no line.
  EXPECT_TRUE(text.startsWith("LIFT GATE\r\n" + indent + "Power tail gate at delivery\r\n" + indent +
                              "Give the height of the dock\r\n\r\nOVERWEIGHT\r\n\r\n"))
      << text.toStdString();
  EXPECT_TRUE(text.contains("\r\n\r\nSINGLE SHIPMENT\r\n" + indent + "\r\n" + indent + "\r\n" + indent +
                            "Billed under 500 lb\r\n\r\nCOD OF CHARGE\r\n"));
  EXPECT_TRUE(text.endsWith("PALLET EXCHANGE\r\n\r\n"));
  EXPECT_EQ(AccessorialDetailsText("NONE"), "");
  EXPECT_EQ(AccessorialDetailsText("MISSING.DAT"), "");

  // The window shows the listing under the wording of the settings.
  ui.answerNextModal([&](QDialog& window) {
    auto& details = static_cast<frmAccessorialDetails&>(window);
    EXPECT_EQ(details.windowTitle(), "Special Service Details");
    EXPECT_TRUE(details.txtAccDetails->toPlainText().startsWith("LIFT GATE\n" + indent + "Power tail gate"));
    EXPECT_TRUE(details.txtAccDetails->isReadOnly());
    details.cmdAccDetails_Click();
    return details.result();
  });
  writeIni("[Main Menu]\nAccessorial Label=Special Services\n");
  dialog().cmdAccessorialDetails_Click();
  EXPECT_EQ(ui.modalCount(), 1);
}

TEST_F(AccessorialsTest, TicksStayBetweenOpeningsUntilTheResultIsCleared) {
  ClearRatingResults(RatingForm(), "NOT CLEARED");
  ui.answerNextModal([&](QDialog& window) {
    auto& d = static_cast<frmAccessorials&>(window);
    d.chkAccessorialCharge[kLiftGate]->setChecked(true);
    d.cmdAccessorialCancel_Click();
    return d.result();
  });
  ShowAccessorials(RatingForm());
  EXPECT_EQ(shipmentFieldText(ShipmentSlot::AccessorialTotal), "17.5");
  ASSERT_NE(frmAccessorials::loaded(), nullptr);

  ui.answerNextModal([&](QDialog& window) {
    auto& d = static_cast<frmAccessorials&>(window);
    EXPECT_TRUE(d.chkAccessorialCharge[kLiftGate]->isChecked());
    d.cmdAccessorialOk_Click();
    return d.result();
  });
  EXPECT_EQ(ShowAccessorials(RatingForm()), int(QDialog::Accepted));
  EXPECT_EQ(shipmentFieldText(ShipmentSlot::AccessorialTotal), "62.5");

  // Clearing the result discards the dialog with its ticks.
  ClearRatingResults(RatingForm(), "CLEAR");
  EXPECT_EQ(frmAccessorials::loaded(), nullptr);
  EXPECT_EQ(shipmentFieldText(ShipmentSlot::AccessorialTotal), "0.00");
  EXPECT_FALSE(dialog().chkAccessorialCharge[kLiftGate]->isChecked());
}

// A file whose length is not a whole number of records was cut inside its last service, which
// would be priced from blanks: the dialog is not opened and the file is named.
TEST_F(AccessorialsTest, AFileCutInsideARecordIsNamedAndTheDialogStaysShut) {
  folder.write("ACCESS.DAT", folder.read("ACCESS.DAT").chopped(1));
  ui.answerNext(platform::MsgResult::OK);
  EXPECT_EQ(ShowAccessorials(RatingForm()), int(QDialog::Rejected));
  EXPECT_EQ(ui.messageTexts(), QStringList{"Cannot price the accessorial services\nACCESS.DAT is missing or damaged."});
  EXPECT_EQ(ui.messages().value(0).title, "Error");
  EXPECT_EQ(ui.modalCount(), 0);
  EXPECT_EQ(frmAccessorials::loaded(), nullptr);
  EXPECT_EQ(shipmentFieldText(ShipmentSlot::AccessorialTotal), "17.5");
}

// The least charge of an additional unit is a charge in cents: "15X0" is no 15 cents and a charge
// below 0 is none; either names MCF.chg and keeps the dialog shut. A blank line is no least charge.
TEST_F(AccessorialsTest, ALeastUnitChargeThatIsNoChargeIsNamed) {
  const struct {
    QByteArray content;
    bool damaged;
  } cases[] = {{"15X0\r\n", true}, {"-99999\r\n", true}, {"1500", false}, {"\n", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.content.toStdString());
    ui.clear();
    folder.write("MCF.chg", c.content);
    if (c.damaged) {
      ui.answerNext(platform::MsgResult::OK);
      EXPECT_EQ(ShowAccessorials(RatingForm()), int(QDialog::Rejected));
      EXPECT_EQ(ui.messageTexts(), QStringList{"Cannot price the accessorial services\nMCF.chg is missing or damaged."});
    } else {
      const int opened = ui.modalCount();
      ui.answerNextModal([](QDialog& window) {
        window.reject();
        return int(QDialog::Rejected);
      });
      ShowAccessorials(RatingForm());
      EXPECT_TRUE(ui.messageTexts().isEmpty()) << ui.messageTexts().join("|").toStdString();
      EXPECT_EQ(ui.modalCount(), opened + 1);
    }
  }
}

// Through the rating window: the demo lane 10001 -> 10451 rates 300 lb of class 100 at $156.00;
// hazardous materials add $17.50 and the lift gate $45.00.
class AccessorialsOnTheRatingWindowTest : public RatingWindowTest {};

TEST_F(AccessorialsOnTheRatingWindowTest, AccessorialsButtonAddsTheServicesToTheShownResult) {
  writeDemoTariff(folder);
  folder.build(kServices);
  folder.writeIni("[Rating]\r\nTariff Spec File=KST001.SPC\r\nHelp Desk On Startup=NO\r\nAccessorial File=ACCESS.DAT\r\n");
  QString error;
  ASSERT_TRUE(LoadStartupTables(error)) << error.toStdString();
  load();
  RatingFormControls().txtRatingFormOriginZip->setText("10001");
  RatingFormControls().txtRatingFormDestZip->setText("10451");
  putShipmentField(ShipmentSlot::OriginZip, "10001");
  putShipmentField(ShipmentSlot::DestZip, "10451");
  RatingFormControls().txtRatingFormWeight[0]->setText("300");
  RatingFormControls().txtRatingClass[0]->setText("100");
  RatingFormControls().chkHazMat->setChecked(true);
  form().cmdRatingCompute_Click();
  ASSERT_EQ(shipmentFieldText(ShipmentSlot::AccessorialTotal), "17.5");
  ASSERT_TRUE(RatingFormControls().cmdRatingAccessorials->isEnabled());

  for (int opening = 0; opening < 2; ++opening) {
    ui.answerNextModal([&](QDialog& window) {
      auto& d = static_cast<frmAccessorials&>(window);
      d.chkAccessorialCharge[kLiftGate]->setChecked(true);
      d.cmdAccessorialOk_Click();
      return d.result();
    });
    form().cmdRatingAccessorials_Click();
    EXPECT_EQ(shipmentFieldText(ShipmentSlot::AccessorialTotal), "62.5");
  }
  QStringList lines;
  for (int line = 0; line < frmRatingForm::kDescriptionLines; ++line) {
    lines << RatingFormControls().lblRatingDescription[line]->text() + " " + RatingFormControls().lblRatingAmount[line]->text();
  }
  EXPECT_TRUE(lines.contains("Accessorial Charge $62.50")) << lines.join(" | ").toStdString();
  EXPECT_TRUE(lines.contains("Total $218.50")) << lines.join(" | ").toStdString();

  // An edit of the shipment clears the result and the ticked services with it.
  form().chkHazMat_Click();
  EXPECT_EQ(frmAccessorials::loaded(), nullptr);
  EXPECT_EQ(shipmentFieldText(ShipmentSlot::AccessorialTotal), "0.00");
}

TEST_F(AccessorialsTest, HelpShowsItsTopicWhenAHelpFileIsNamed) {
  dialog().cmdAccessorialHelp_Click();
  EXPECT_EQ(helpViewer(), nullptr);
  restartWith("Help File=Rating.chm\n");
  QDir(folder.path()).mkpath("Rating/html");
  folder.write("Rating/html/rate7cdj.htm", "<html><head><title>Rating Help</title></head><body>Accessorials</body></html>");
  dialog().cmdAccessorialHelp_Click();
  ASSERT_NE(helpViewer(), nullptr);
  EXPECT_TRUE(helpViewer()->toPlainText().contains("Accessorials"));
}

// Help asked from the shown modal dialog opens over it and takes keys while the dialog is open.
TEST_F(AccessorialsTest, HelpFromTheOpenDialogTakesInput) {
  restartWith("Help File=Rating.chm\n");
  QDir(folder.path()).mkpath("Rating/html");
  folder.write("Rating/html/rate7cdj.htm", "<html><head><title>Rating Help</title></head><body>Accessorials</body></html>");
  dialog().setWindowModality(Qt::ApplicationModal);
  dialog().show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog()));
  ASSERT_EQ(QApplication::activeModalWidget(), &dialog());
  QTest::mouseClick(dialog().cmdAccessorialHelp, Qt::LeftButton);
  QWidget* help = helpWindow();
  ASSERT_NE(help, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(help));
  EXPECT_TRUE(help->isWindow());
  EXPECT_EQ(help->parentWidget(), &dialog());
  EXPECT_TRUE(help->frameGeometry().contains(dialog().frameGeometry().center()));
  // A key typed into the viewer's window reaches it (a blocked window drops it).
  helpViewer()->setFocus();
  QTest::keyClick(help->windowHandle(), Qt::Key_A, Qt::ControlModifier);
  EXPECT_TRUE(helpViewer()->textCursor().hasSelection());
  dialog().hide();
}

}  // namespace

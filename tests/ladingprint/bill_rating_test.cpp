// The rating of a bill of lading: the record's charges worked out from given results, and whole
// ratings on the demo program folder's tariff against the rating program's figures.
#include "ladingprint/bill_rating.h"

#include "engine/direct_points.h"
#include "engine/profile_record.h"
#include "engine/startup_tables.h"
#include "engine/tariff_spec.h"
#include "lading/bol_stores.h"
#include "tests/lading/frm_bol_test_access.h"
#include "ladingprint/template_engine.h"
#include "platform/program_state.h"
#include "platform/settings.h"
#include "tests/ladingprint/demo_folder.h"
#include "tests/support/program_folder.h"
#include "tests/support/scripted_interaction.h"

#include <QLineEdit>
#include <gtest/gtest.h>

inline void PrintTo(const QByteArray& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace {

// An assembled bill as the assembly leaves it: ten article lines, the given freight terms.
AssembledBill bill(const QByteArray& origin, const QByteArray& dest, bool collect = false) {
  AssembledBill b;
  b.shipperZip = origin;
  b.consigneeZip = dest;
  for (int i = 0; i < 10; ++i) {
    for (BolField f : {BolField::NumberOfPackages, BolField::Description, BolField::Weight, BolField::Class}) {
      b.record.setText(f, "", i);
    }
    b.record.setText(BolField::HazardousMaterial, " ", i);
  }
  b.record.setFlag(BolField::FreightChargePrepaidFlag, !collect);
  b.record.setFlag(BolField::FreightChargeCollectFlag, collect);
  b.record.setFlag(BolField::FreightChargeThirdPartyFlag, false);
  b.record.setFlag(BolField::CODFeePrepaidFlag, false);
  b.record.setFlag(BolField::CODFeeCollectFlag, false);
  return b;
}

void article(AssembledBill& b, int line, const QByteArray& weight, const QByteArray& cls) {
  b.record.setText(BolField::Weight, weight, line);
  b.record.setText(BolField::Class, cls, line);
}

class BillRatingTest : public ::testing::Test {
protected:
  void SetUp() override {
    form().txtShipperNo->clear();
    form().txtDeclared1->clear();
  }
  static frmBOLTestAccess form() { return BolControls(); }

  // The demo program folder with its start-up tables loaded, as Ladvex starts on it.
  void useDemoFolder() {
    copyDemoFolder(folder);
    QString error;
    ASSERT_TRUE(LoadStartupTables(error)) << error.toStdString();
  }

  // Rates and fills the bill; false when the rating refused it.
  bool rate(AssembledBill& b, const QString& shipperNumber = QString()) {
    b.shipperNumber = shipperNumber;
    BillRating rating;
    if (!RateBillOfLading(b, rating, window())) return false;
    FillRatedCharges(b, rating, window());
    return true;
  }
  static frmBOL& window() { return form().window; }
  static QByteArray field(const AssembledBill& b, BolField f, int entry = 0) { return b.record.text(f, entry); }

  ProgramFolder folder;
  ScriptedInteraction ui;
};

}  // namespace

TEST_F(BillRatingTest, TheRecordsChargesFromGivenResults) {
  StartupTables tables;
  tables.DeliverySurchargeZips = {"45678"};
  tables.DeliverySurchargeAmounts = {"002500"};
  tables.DeliverySurchargeCount = 1;
  setStartupTables(tables);

  BillRating rating;
  rating.destZip = "45678";
  rating.charges.RatedAs = "A";
  rating.charges.ChargeTotal = 20000;
  rating.charges.DiscountAmount = 5000;
  rating.charges.DiscountPercent = 2500;
  rating.charges.RatedCharge = 15000;
  rating.charges.FuelSurcharge = 1875;
  rating.charges.FuelPercent = 1250;
  rating.charges.ChargeWithFuel = 16875;
  rating.charges.TotalWeight = 500;
  rating.articles.at(1, ArticleTable::Rate) = "3000";
  rating.articles.at(1, ArticleTable::Charge) = "15000";

  // Collect, COD fee collect, a hazardous-materials mark, a delivery surcharge.
  AssembledBill collect = bill("12345", "45678", true);
  collect.codAmountText = "100.00";
  collect.record.setFlag(BolField::CODFeeCollectFlag, true);
  collect.hazardousMaterials = true;
  FillRatedCharges(collect, rating, window());
  const struct {
    BolField field;
    const char* value;
  } expected[] = {
      {BolField::RatedAs, "A"},
      {BolField::Subtotal, "     $200.00"},
      {BolField::DiscountPercent, "25%   "},
      {BolField::Discount, "     $50.00-"},
      {BolField::Fuel, "      $18.75"},
      {BolField::CODCharge, "      $35.00"},
      {BolField::HazardousMaterialsCharge, "      $17.50"},
      {BolField::DeliverySurcharge, "      $25.00"},
      {BolField::DeclaredValueCharge, "            "},
      {BolField::TotalCharge, "     $246.25"},
      {BolField::AmountToCollect, "$346.25     "},
  };
  for (const auto& e : expected) EXPECT_EQ(field(collect, e.field), e.value) << int(e.field);
  EXPECT_EQ(templateFileName(collect.record, true), "BOLTEMP3.BOL");
  EXPECT_EQ(field(collect, BolField::Rate, 0), "   $30.00");
  EXPECT_EQ(field(collect, BolField::Charge, 0), "    $150.00");
  // Lines without a rate, and lines 11 to 20, are blank; entry 20 is never written.
  EXPECT_EQ(field(collect, BolField::Rate, 1), QByteArray(9, ' '));
  EXPECT_EQ(field(collect, BolField::Charge, 19), QByteArray(11, ' '));
  EXPECT_EQ(field(collect, BolField::Rate, 20), QByteArray(9, '\0'));

  // Prepaid with the COD fee prepaid, no mark, no surcharge row: only the COD is collected.
  AssembledBill prepaid = bill("12345", "45679");
  prepaid.codAmountText = "100.00";
  prepaid.record.setFlag(BolField::CODFeePrepaidFlag, true);
  rating.destZip = "45679";
  FillRatedCharges(prepaid, rating, window());
  EXPECT_EQ(field(prepaid, BolField::AmountToCollect), "$100.00     ");
  EXPECT_EQ(field(prepaid, BolField::TotalCharge), "     $203.75");
  EXPECT_EQ(field(prepaid, BolField::DeliverySurcharge), QByteArray(12, ' '));
  EXPECT_EQ(field(prepaid, BolField::HazardousMaterialsCharge), QByteArray(12, ' '));
  EXPECT_EQ(templateFileName(prepaid.record, true), "BOLTEMP.BOL");

  // A package shipment shows its charge as the subtotal and no line rates or discount.
  rating.charges.RatedAs = "P";
  AssembledBill package = bill("12345", "45679");
  FillRatedCharges(package, rating, window());
  EXPECT_EQ(field(package, BolField::Subtotal), "     $150.00");
  EXPECT_EQ(field(package, BolField::Rate, 0), QByteArray(9, ' '));
  EXPECT_EQ(field(package, BolField::DiscountPercent), QByteArray(6, ' '));
  EXPECT_EQ(field(package, BolField::Discount), QByteArray(12, ' '));
  EXPECT_EQ(field(package, BolField::AmountToCollect), "$0.00       ");
}

// The amount to collect prints in twelve characters: $999,999.99 prints whole, a cent more is
// refused before anything prints, naming what makes it up and so what to change.
TEST_F(BillRatingTest, AnAmountToCollectTheBillCannotPrintWholeIsRefused) {
  setStartupTables(StartupTables());
  ui.setAutoAcknowledge(true);
  BillRating rating;
  rating.destZip = "45679";
  rating.charges.RatedAs = "A";
  rating.charges.ChargeTotal = 16875;
  rating.charges.RatedCharge = 16875;
  rating.charges.TotalWeight = 500;
  const QString tooLarge = "The amount to collect, $1,000,000.00, is more than $999,999.99, the largest amount the bill of "
                           "lading prints whole: %1.  Aborting print.";
  const struct {
    bool freightCollect;
    bool feeCollect;
    const char* cod;
    const char* printed;  // nullptr: refused
    const char* change;
  } cases[] = {
      {false, false, "999999.99", "$999,999.99 ", ""},
      {true, false, "999831.24", "$999,999.99 ", ""},  // with the freight's $168.75
      {true, false, "999831.25", nullptr, "lower the C.O.D. Amount or make the freight charges Prepaid"},
      // The fee is 3 %: $29,126.21 on $970,873.79.
      {false, true, "970873.78", "$999,999.99 ", ""},
      {false, true, "970873.79", nullptr, "lower the C.O.D. Amount or make the COD fee Prepaid"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cod);
    ui.clear();
    AssembledBill b = bill("12345", "45679", c.freightCollect);
    b.codAmountText = c.cod;
    b.record.setFlag(BolField::CODFeeCollectFlag, c.feeCollect);
    b.record.setFlag(BolField::CODFeePrepaidFlag, !c.feeCollect);
    EXPECT_EQ(FillRatedCharges(b, rating, window()), c.printed != nullptr);
    if (c.printed) {
      EXPECT_EQ(field(b, BolField::AmountToCollect), c.printed);
      EXPECT_TRUE(ui.messageTexts().isEmpty()) << ui.messageTexts().join('\n').toStdString();
    } else {
      EXPECT_EQ(ui.messageTexts(), QStringList{tooLarge.arg(c.change)});
    }
  }
}

TEST_F(BillRatingTest, DemoLanesGiveTheRatingProgramsFigures) {
  useDemoFolder();
  const struct {
    const char* origin;
    const char* dest;
    const char* weight;
    const char* cls;
    const char* shipperNumber;
    const char* ratedAs;
    const char* rate;
    const char* charge;
    const char* subtotal;
    const char* percent;
    const char* discount;
    const char* fuel;
    const char* total;
  } cases[] = {
      // A 68 % lane of the shipper's profile.
      {"10001", "30303", "1000", "85", "Harbor Supply Co", "A", "   $43.20", "    $432.00", "     $432.00", "68%   ",
       "    $293.76-", "      $25.57", "     $163.81"},
      // Discounts built into the rates: the rates themselves are lower, no discount shows.
      {"75201", "60601", "1000", "85", "Prairie Feed & Grain", "A", "   $23.49", "    $234.90", "     $234.90",
       "      ", "       $0.00", "      $43.46", "     $278.36"},
      // The lane minimum of the pair, either way round, is the subtotal itself with no discount, as
      // on the quote; 2312.5 cents of fuel round up.
      {"60601", "75201", "10", "50", "", "B", nullptr, nullptr, "     $125.00", "      ", "            ",
       "      $23.13", "     $148.13"},
      // The package minimum.
      {"10001", "30303", "3", "", "", "P", "         ", "           ", "      $25.00", "      ", "            ",
       "       $4.63", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.origin) + " " + c.dest + " " + c.weight);
    AssembledBill b = bill(c.origin, c.dest);
    article(b, 0, c.weight, c.cls);
    ASSERT_TRUE(rate(b, c.shipperNumber)) << ui.messageTexts().join('\n').toStdString();
    EXPECT_EQ(field(b, BolField::RatedAs), c.ratedAs);
    if (c.rate) { EXPECT_EQ(field(b, BolField::Rate, 0), c.rate); }
    if (c.charge) { EXPECT_EQ(field(b, BolField::Charge, 0), c.charge); }
    if (c.subtotal) { EXPECT_EQ(field(b, BolField::Subtotal), c.subtotal); }
    if (c.percent) { EXPECT_EQ(field(b, BolField::DiscountPercent), c.percent); }
    if (c.discount) { EXPECT_EQ(field(b, BolField::Discount), c.discount); }
    EXPECT_EQ(field(b, BolField::Fuel), c.fuel);
    if (c.total) { EXPECT_EQ(field(b, BolField::TotalCharge), c.total); }
  }
  EXPECT_TRUE(ui.messages().isEmpty());
}

TEST_F(BillRatingTest, TheDeclaredValueIsChargedAndCutBackOnTheWindow) {
  useDemoFolder();
  ui.setAutoAcknowledge(true);
  const struct {
    const char* declared;
    const char* box;  // the window's box afterwards
    const char* value1;
    const char* charge;
    const char* message;
  } cases[] = {
      {"20000", "20000", "  $20,000.00", "      $68.00", nullptr},
      {"10000", "10000", "  $10,000.00", "            ", nullptr},
      {"150000", "100000.00", " $100,000.00", "     $748.00", "Maximum Declared Value is $100,000.00 Per Shipment"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.declared);
    ui.clear();
    form().txtDeclared1->setText(c.declared);
    AssembledBill b = bill("10001", "30303");
    b.declaredValue = c.declared;  // as the assembly takes it from the box
    article(b, 0, "1000", "85");
    ASSERT_TRUE(rate(b, "Harbor Supply Co"));
    EXPECT_EQ(form().txtDeclared1->text(), c.box);
    EXPECT_EQ(field(b, BolField::DeclaredValue1), c.value1);
    EXPECT_EQ(field(b, BolField::DeclaredValueCharge), c.charge);
    EXPECT_EQ(ui.messageTexts(), c.message ? QStringList({c.message}) : QStringList());
  }
}

TEST_F(BillRatingTest, BillsThatCannotBeRatedAreRefused) {
  useDemoFolder();
  ui.setAutoAcknowledge(true);
  const struct {
    const char* origin;
    const char* dest;
    const char* weight;
    const char* cls;
    const char* message;
  } cases[] = {
      {"K7L 1A1", "30303", "1000", "85", "Cannot obtain rates because shipper ZIP Code is not valid.  Aborting print."},
      {"10001", "1E5", "1000", "85", "Cannot obtain rates because consignee ZIP Code is not valid.  Aborting print."},
      {"30303", "30601", "1000", "85", "Rates not found for these ZIP Codes.  Aborting print."},
      {"10001", "30303", "300", "", "You must supply the weight and class of each article"},
      {"10001", "30303", "1,500", "85", "You must supply the weight and class of each article"},
      {"10001", "30303", "", "85", "You must supply the weight and class of each article"},
      {"10001", "30303", "500", "42", "You must supply the weight and class of each article"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.origin) + " " + c.dest + " " + c.weight + " " + c.cls);
    ui.clear();
    AssembledBill b = bill(c.origin, c.dest);
    article(b, 0, c.weight, c.cls);
    EXPECT_FALSE(rate(b));
    EXPECT_EQ(ui.messageTexts(), QStringList({c.message}));
  }
}

// A damaged value of the data files or settings stops the print with the message that names it,
// as the rating program shows it: a price is never negative and a discount never raises it.
TEST_F(BillRatingTest, ADamagedValueIsNamedAndTheBillIsNotRated) {
  const struct {
    const char* what;
    const char* file;  // written over the demo's
    QByteArray content;
    const char* origin;
    const char* dest;
    const char* shipperNumber;
    const char* message;  // empty: the bill is rated
  } cases[] = {
      {"delivery surcharge below 0", "PELLWOCHG.DAT", "10003 1500\r\n30305 -99999\r\n", "10001", "30305", "",
       "PELLWOCHG.DAT: delivery surcharge -99999 for 30305 is not valid"},
      {"lane discount above 100 %", nullptr,
       "@lanes Harbor Supply Co.lan\nlane 10001 10099 30002 30399\nmc = 25\nltl = 150\ntl = 45\namc = 80\n",
       "10001", "30305", "Harbor Supply Co", "Harbor Supply Co.lan: discount 150 % for 10001 to 30305 is not valid"},
      {"profile discount below 0", nullptr,
       "@profiles Profiles.dat\nprofile -Default-\nsingle = 0 -500 -500 -500 -500 -500 -500 -500 -500 -500\n"
       "joint = 0 -500 -500 -500 -500 -500 -500 -500 -500 -500\n",
       "30303", "10001", "", "Profiles.dat: discount -5 % of profile -Default- is not valid"},
      {"fuel percent that is no number", "KOLT.INI", "", "10001", "10451", "",
       "KOLT.INI: LTL Fuel Surcharge abc is not valid"},
      {"a delivery surcharge of 0 is no surcharge", "PELLWOCHG.DAT", "30305      0\r\n", "10001", "30305", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    platform::resetProgramState();
    copyDemoFolder(folder);
    if (c.file == nullptr) folder.build(c.content);
    else if (QByteArray(c.file) == "KOLT.INI") platform::writeSetting("Rating", "LTL Fuel Surcharge", "abc");
    else folder.write(c.file, c.content);
    // As Ladvex starts on the damaged folder.
    QString error;
    ASSERT_TRUE(LoadStartupTables(error)) << error.toStdString();
    ui.clear();
    ui.setAutoAcknowledge(true);
    AssembledBill b = bill(c.origin, c.dest);
    article(b, 0, "500", "70");
    const bool rated = rate(b, c.shipperNumber);
    if (QByteArray(c.message).isEmpty()) {
      EXPECT_TRUE(rated) << ui.messageTexts().join('\n').toStdString();
      continue;
    }
    EXPECT_FALSE(rated);
    ASSERT_EQ(ui.messages().size(), 1) << ui.messageTexts().join('\n').toStdString();
    EXPECT_EQ(ui.messages()[0].text, c.message);
    EXPECT_EQ(ui.messages()[0].title, "Error");
  }
}

// With the AMC table in use, the default profile's absolute minimum is the table's amount for the
// pair's ZIP prefixes, or the direct amount when the pair takes single-line discounts.
TEST_F(BillRatingTest, TheAmcTableSetsTheDefaultProfilesAbsoluteMinimum) {
  useDemoFolder();
  StartupTables tables = startupTables();
  tables.AmcDirectAmount = 6600;
  tables.AmcDefaultAmount = 5000;
  tables.AmcOriginLow = {750};
  tables.AmcOriginHigh = {759};
  tables.AmcDestLow = {300};
  tables.AmcDestHigh = {309};
  tables.AmcAmount = {7700};
  tables.AmcRowCount = 1;
  setStartupTables(tables);
  // Half off the lane, so that its minimum charge of 92.00 falls below both amounts; the lane's
  // own AMC gives way to the table's.
  folder.build("@lanes -Default-.lan\nlane 75000 75999 30000 30999\nmc = 50\nltl = 50\ntl = 50\namc = 10\n");
  const struct {
    const char* pairs;  // [Rating] "DP Discounts Apply For"
    const char* total;  // the minimum and 18.5 % fuel
  } cases[] = {
      {"1,1", "      $91.25"},      // partner to direct (2,1): joint line, the row's 77.00
      {"1,1;2,1", "      $78.21"},  // (2,1) listed: single line, the direct 66.00
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pairs);
    platform::writeSetting("Rating", "DP Discounts Apply For", c.pairs);
    platform::resetProgramState();
    setStartupTables(tables);
    AssembledBill b = bill("75401", "30303");
    article(b, 0, "1", "50");
    ASSERT_TRUE(rate(b)) << ui.messageTexts().join('\n').toStdString();
    EXPECT_EQ(field(b, BolField::RatedAs), "B");
    EXPECT_EQ(field(b, BolField::TotalCharge), c.total);
  }
}

// The profile and lane files are kept open between bills: a file replaced between two bills gives
// its discounts at the next bill, and a removed one what a missing file always gave.
TEST_F(BillRatingTest, ProfileAndLaneFilesReplacedBetweenBills) {
  const struct {
    const char* file;
    const char* replacement;
    const char* origin;
    const char* dest;
    const char* shipperNumber;
    const char* withDemoFile;
    const char* replaced;
    const char* removed;
  } cases[] = {
      // Harbor Supply Co's lane at 68 %, then 70 %; without its lane file, the profile's 62.5 %.
      {"Harbor Supply Co.lan",
       "@lanes Harbor Supply Co.lan\nlane 10001 10099 30002 30399\nmc = 30\nltl = 70\ntl = 50\namc = 90\n", "10001",
       "30303", "Harbor Supply Co", "68%   ", "70%   ", "62.5% "},
      // Lone Star Fixtures (no lanes) at 45 %; then in Harbor Supply Co's place in the file at 40 %;
      // without the file (and the control file that names the customers' places in it), the
      // default profile made anew, which gives no discount.
      {"Profiles.dat",
       "@profiles Profiles.dat\nprofile -Default-\nprofile \"Lone Star Fixtures\"\n"
       "single = 1000 4000 4000 4000 4000 4000 4000 2000 2000 2000\n"
       "joint = 1000 4000 4000 4000 4000 4000 4000 2000 2000 2000\n"
       "profile \"Harbor Supply Co\"\nprofile \"Prairie Feed & Grain\"\n",
       "75201", "30303", "Lone Star Fixtures", "45%   ", "40%   ", "      "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    platform::resetProgramState();
    useDemoFolder();
    const auto discountOfBill = [&]() -> QByteArray {
      AssembledBill b = bill(c.origin, c.dest);
      article(b, 0, "1000", "85");
      if (!rate(b, c.shipperNumber)) return "(refused)";
      return field(b, BolField::DiscountPercent);
    };
    EXPECT_EQ(discountOfBill(), c.withDemoFile);
    folder.build(c.replacement);
    EXPECT_EQ(discountOfBill(), c.replaced);
    ASSERT_TRUE(QFile::remove(folder.filePath(c.file)));
    if (QByteArray(c.file) == "Profiles.dat") ASSERT_TRUE(QFile::remove(folder.filePath("PROFCTL.TXT")));
    EXPECT_EQ(discountOfBill(), c.removed);
  }
  EXPECT_TRUE(ui.messages().isEmpty()) << ui.messageTexts().join('\n').toStdString();
}

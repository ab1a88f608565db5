// The quote page built from the shipment record: the whole page of a rated shipment line by line,
// the heading choices, the charge block for each kind of rating and extra charge, and the
// ampersands of the carrier name.
#include "output/quote_page.h"

#include "engine/settings_getters.h"
#include "engine/shipment_fields.h"
#include "engine/tariff_spec.h"
#include "platform/program_state.h"
#include "tests/output/quote_fixture.h"
#include "tests/support/program_folder.h"

#include <gtest/gtest.h>

namespace {

// googletest builds a new fixture object for each test, but the cases looped over inside one test
// share it, along with the global shipment record and settings. Those loops therefore reset the
// program state themselves.
class QuotePageTest : public ::testing::Test {
protected:
  ProgramFolder folder;
};

TEST_F(QuotePageTest, TheHarborShipmentWithNoOptionIsTheBarePage) {
  folder.writeIni("[Rating]\r\n");
  putHarborShipment();
  const QStringList page = BuildQuotePage(QuoteOptions());
  EXPECT_EQ(page, harborPage());
  // The page has just been compared with harborPage(), so this also catches a golden line typed
  // with the wrong number of blanks.
  for (const QString& line : page) EXPECT_EQ(line.size(), 66) << line.toStdString();
}

TEST_F(QuotePageTest, CarrierTariffHeadingAndServiceLinesComeFirst) {
  // The tariff name and the effective date printed in the heading come from this spec, the date
  // turned from 20260105 into 01/05/26. The ini below has to name the same file.
  folder.build("@tariffspec KST001.SPC\nTariffName = KESTREL LTL 500\nEffectiveDate = 20260105\nDeficitRateBasis = N\nTariffId = KST001\n");
  folder.writeIni("[Rating]\r\nTariff Spec File=KST001.SPC\r\n[Main Menu]\r\nCarrier Name=Kestrel Freight Lines\r\n");
  putHarborShipment();
  QuoteOptions options;
  options.carrier = true;
  options.tariff = true;
  options.service = true;
  // The outer blanks are trimmed before centring: the remaining 31 characters start after 17
  // blanks of the 66 columns.
  options.line1 = "  Rate quote for Harbor Supply Co ";
  options.line2 = "   ";  // blank: no line
  const QStringList page = BuildQuotePage(options);
  const QStringList expected = golden({
      "|Kestrel Freight Lines                          KESTREL LTL 500    |",
      "|                                               Effective: 01/05/26|",
      "|                                                                  |",
      "|                 Rate quote for Harbor Supply Co                  |",
      "|                                                                  |",
      "|           Origin                            Destination          |",
      "|                                                                  |",
      "|ZIP Code:10001                     ZIP Code:30303                 |",
      "|         HARBOR CITY, NY                    MAGNOLIA CITY, GA     |",
      "|                                                                  |",
      "| Service: Direct - LTL Only          Service: Direct - LTL Only   |",
      "|Terminal: HBC                       Terminal:                     |",
      "|------------------------------------------------------------------|",
      "|Service time: 3 days                                              |",
      "|------------------------------------------------------------------|",
      "|                                                                  |",
      "|                       Weight   Class       Rate           Charge |",
  });
  // The golden lines stop at the Weight heading, which is index 7 of the bare page. Everything
  // from index 8 on must follow unchanged, so the heading options may add lines above the charges
  // but not alter them.
  EXPECT_EQ(page.mid(0, expected.size()), expected);
  // The rest is the bare page from its blank line after the rule on.
  EXPECT_EQ(page.mid(expected.size()), harborPage().mid(8));
}

// The layout depends on which options are on, not on whether the name is empty. With the carrier
// option the tariff name and date take two lines at the right, even when the carrier prints as
// blanks; without it they share one line from the left margin.
TEST_F(QuotePageTest, HeadingVariants) {
  folder.build("@tariffspec KST001.SPC\nTariffName = KESTREL LTL 500\nEffectiveDate = 20260105\nDeficitRateBasis = N\nTariffId = KST001\n");
  struct Case {
    const char* name;
    QByteArray carrierSetting;  // empty: no key
    bool carrier;
    bool tariff;
    QStringList firstLines;  // up to the "Origin" heading
  };
  // Serves as the marker for where the heading ends; front() takes the single string out of the
  // list.
  const QString origin = golden({"|           Origin                            Destination          |"}).front();
  const Case cases[] = {
      {"carrier alone: no blank line after it", "Kestrel && Sons  ", true, false,
       golden({"|Kestrel & Sons                                                    |"})},
      {"tariff alone", "", false, true,
       golden({"|KESTREL LTL 500    Effective: 01/05/26                            |",
               "|                                                                  |"})},
      {"no carrier configured: an empty name, not NONE", "NONE", true, true,
       golden({"|                                               KESTREL LTL 500    |",
               "|                                               Effective: 01/05/26|",
               "|                                                                  |"})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears what the previous case left behind. It has to come before the shipment is put in, or
    // it would wipe the values this case needs.
    platform::resetProgramState();
    QByteArray ini = "[Rating]\r\nTariff Spec File=KST001.SPC\r\n";
    // A case with an empty setting writes no key at all, which is different from the case that
    // stores the word NONE.
    if (!c.carrierSetting.isEmpty()) ini += "[Main Menu]\r\nCarrier Name=" + c.carrierSetting + "\r\n";
    folder.writeIni(ini);
    putHarborShipment();
    QuoteOptions options;
    options.carrier = c.carrier;
    options.tariff = c.tariff;
    const QStringList page = BuildQuotePage(options);
    EXPECT_EQ(page.mid(0, c.firstLines.size()), c.firstLines);
    // Finding the origin heading right after the expected lines proves that no further line, not
    // even a blank one, stands between them. value() gives an empty string past the end, so a page
    // that is too short fails the comparison instead of stopping the program.
    EXPECT_EQ(page.value(c.firstLines.size()), origin);
  }
}

TEST_F(QuotePageTest, LongValuesOnlyWidenTheirOwnLine) {
  folder.writeIni("[Rating]\r\n");
  putHarborShipment();
  // The first 21 characters, "A CITY NAME OF MORE T", are what the column holds.
  putShipmentField(2, "A CITY NAME OF MORE THAN TWENTY-ONE LETTERS");
  putShipmentField(68, "1.37000000000001");
  const QStringList page = BuildQuotePage(QuoteOptions());
  // Stops the test here on a wrong line count, because the checks below index the page directly.
  ASSERT_EQ(page.size(), 23);
  // The city is cut to its 21 columns; the exchange rate is not cut and only its line grows.
  EXPECT_EQ(page[3], golden({"|         A CITY NAME OF MORE T              MAGNOLIA CITY, GA     |"}).front());
  // The label ends at column 52 and the rate has 16 characters, so with one blank between them the
  // line is 69 columns wide instead of 66.
  EXPECT_EQ(page[22], QString(30, ' ') + "Currency Exchange Rate 1.37000000000001");
  // Indexes 4 to 21 are the lines between the two changed ones, so neither long value may push
  // anything else out of place.
  EXPECT_EQ(page.mid(4, 18), harborPage().mid(4, 18));
}

// The charge block after the rated-as line, from the base shipment with a few values changed.
TEST_F(QuotePageTest, ChargeBlockByRatingAndExtras) {
  // The label is stored capitalised, while the page is expected to print it in lower case after
  // "Plus". It is written once for the whole loop and still has to hold after the state is reset
  // for the later cases.
  folder.writeIni("[Main Menu]\r\nAccessorial Label=Special Services\r\n");
  struct Case {
    const char* name;
    // Slot and value pairs laid over the base shipment, in order, so a later pair for the same
    // slot wins.
    QList<QPair<int, QString>> values;
    int pageSize;  // 0: not checked
    QStringList lastLines;
  };
  // 65 % of 546.00 is 354.90, which leaves 191.10; 12.5 % of that is 23.89, making 214.99 in slot
  // 66. The accessorials of 25.00 are not part of slot 66, so the page adds them itself to reach
  // 239.99.
  const QList<QPair<int, QString>> discountFuelAccessorials = {
      {60, "65"}, {61, "354.9"}, {0, "191.1"}, {63, "191.1"}, {64, "12.5"}, {65, "23.89"}, {66, "214.99"}, {62, "25"}};
  // Works on a copy, so the case that uses the shorter list is not affected by the additions.
  QList<QPair<int, QString>> allOfIt = discountFuelAccessorials;
  // Slot 69 is in cents, unlike the other amounts, which are in dollars: 1500 prints as $15.00. On
  // the plain shipment it makes 546.00 into 561.00.
  allOfIt += {{69, "1500"}, {67, "328.78"}, {68, "1.37"}};
  const Case cases[] = {
      {"plain: the rated-as line is the total", {}, 15,
       golden({"|             Rated as    1200                  Total      $546.00 |"})},
      {"discount, fuel and accessorials: one total after both", discountFuelAccessorials, 0,
       golden({"|             Rated as    1200               Subtotal      $546.00 |",
               "|                                   Less 65% discount     ($354.90)|",
               "|                                                      ----------- |",
               "|                                            Subtotal      $191.10 |",
               "|                           Plus 12.5% fuel surcharge       $23.89 |",
               "|                               Plus special services       $25.00 |",
               "|                                                      ----------- |",
               "|                                               Total      $239.99 |"})},
      {"delivery surcharge only", {{69, "1500"}}, 0,
       golden({"|             Rated as    1200               Subtotal      $546.00 |",
               "|                                  Delivery Surcharge       $15.00 |",
               "|                                                      ----------- |",
               "|                                               Total      $561.00 |"})},
      {"all of it, in Canadian dollars too", allOfIt, 0,
       golden({"|                               Plus special services       $25.00 |",
               "|                                  Delivery Surcharge       $15.00 |",
               "|                                                      ----------- |",
               "|                                            Total US      $254.99 |",
               "|                                      Total Canadian      $328.78 |",
               "|                              Currency Exchange Rate         1.37 |"})},
      {"fuel only", {{64, "12.5"}, {65, "68.25"}, {66, "614.25"}}, 0,
       golden({"|                           Plus 12.5% fuel surcharge       $68.25 |",
               "|                                                      ----------- |",
               "|                                               Total      $614.25 |"})},
      {"accessorials only: after-discount charge plus accessorials", {{62, "25"}}, 0,
       golden({"|                               Plus special services       $25.00 |",
               "|                                                      ----------- |",
               "|                                               Total      $571.00 |"})},
      {"discount with no extras: its total line", {{60, "65"}, {61, "354.9"}, {0, "191.1"}, {63, "191.1"}}, 0,
       golden({"|                                   Less 65% discount     ($354.90)|",
               "|                                                      ----------- |",
               "|                                               Total      $191.10 |"})},
      {"rated M", {{53, "M"}, {59, "95"}}, 15,
       golden({"|             Rated as                 Minimum charge       $95.00 |"})},
      {"rated B: a discount percent adds no lines", {{53, "B"}, {59, "95"}, {60, "65"}}, 15,
       golden({"|             Rated as                    Absolute MC       $95.00 |"})},
      {"rated P: its amount one column further right", {{53, "P"}, {59, "95"}}, 15,
       golden({"|             Rated as                    Package Rate       $95.00|"})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The base shipment writes a fixed set of slots and does not touch slot 68, for instance, so
    // an exchange rate from an earlier case would stay in the record without this reset.
    platform::resetProgramState();
    putDallasShipment();
    // Must follow the base shipment, which would otherwise overwrite the case's own values.
    for (const auto& [slot, value] : c.values) putShipmentField(int16_t(slot), value);
    const QStringList page = BuildQuotePage(QuoteOptions());
    // A page of 15 lines ends with the rated-as line, so this count is what proves that no
    // discount or total lines come after it.
    if (c.pageSize) {
      EXPECT_EQ(page.size(), c.pageSize);
    }
    // Compares the end of the page only, which lets a case leave out the lines above its own.
    EXPECT_EQ(page.mid(page.size() - c.lastLines.size()), c.lastLines);
  }
}

TEST_F(QuotePageTest, ArticleAndDeficitLines) {
  folder.writeIni("[Rating]\r\n");
  putDallasShipment();
  // Slots 54 to 57 are the deficit weight, class, rate and charge: 800 lb at 38.20 per
  // hundredweight is 305.60.
  putShipmentField(54, "800");
  putShipmentField(55, "65  ");
  putShipmentField(56, "38.2");
  putShipmentField(57, "305.6");
  // Article 9 shows, article 2 with a rate of 0 does not.
  putShipmentField(15, "300");
  // Article 2 has a weight and a class, so it is the rate of 0 alone that keeps it off the page.
  putShipmentField(16, "85  ");
  putShipmentField(17, "0");
  // Article 9 starts at slot 11 + 4 x 8 = 43. Its 75 lb at 1234.50 per hundredweight come to
  // 925.875, stored as 925.88, and the rate prints with a thousands separator.
  putShipmentField(43, "75");
  putShipmentField(44, "100 ");
  putShipmentField(45, "1234.5");
  putShipmentField(46, "925.88");
  const QStringList page = BuildQuotePage(QuoteOptions());
  // The articles start at index 9. The Actual line still shows 1200 and 546.00 because it prints
  // slots 51 and 52 and does not add up the articles above it.
  EXPECT_EQ(page.mid(9, 5),
            golden({"|                         1200    70         $45.50        $546.00 |",
                    "|                           75    100     $1,234.50        $925.88 |",
                    "|                       -------------------------------------------|",
                    "|               Actual    1200                             $546.00 |",
                    "|              Deficit     800    65         $38.20        $305.60 |"}));
}

// Pairs are taken from the left and each is replaced once, with no second pass: four ampersands
// become two, not one, and three become two because the last has no partner. A single ampersand
// stays, and outer blanks are trimmed.
TEST(StripAmpersands, DoubledAmpersandsBecomeOne) {
  const struct {
    const char* text;
    const char* stripped;
  } cases[] = {
      {"  Kestrel && Sons  ", "Kestrel & Sons"}, {"&&", "&"}, {"&&&", "&&"}, {"A&B", "A&B"}, {"A&", "A&"},
      {"&&&&", "&&"}, {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(StripAmpersands(c.text), QString(c.stripped)) << c.text;
}

}  // namespace

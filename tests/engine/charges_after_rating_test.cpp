/*
 * Checks the steps that follow a rating: fuel worked out again, package and lane minimums, another
 * currency, the next day offer and the delivery surcharge. Charges are whole cents in
 * RatedCharges, which the minimum steps change in place, while the currency and delivery steps
 * write text into shipment fields. Percentages and the conversion value come from the ini file,
 * ZIP lists from the startup tables, so a test sets these up before the call.
 */
#include "engine/charges_after_rating.h"

#include "engine/shipment_fields.h"
#include "engine/startup_tables.h"
#include "tests/support/program_folder.h"

#include <gtest/gtest.h>

namespace {

class ChargesAfterRatingTest : public ::testing::Test {
protected:
  // Writing the ini file again replaces these settings, so a test that does so has no surcharge
  // unless it names one.
  void SetUp() override { folder.writeIni("[Rating]\nLTL Fuel Surcharge=12.5\nTL Fuel Surcharge=5\n"); }

  static RatedCharges rated(const char* as, int32_t charge, int32_t billedWeight = 100) {
    RatedCharges r;
    r.RatedAs = as;
    r.RatedCharge = charge;
    r.BilledWeight = billedWeight;
    r.TotalWeight = billedWeight;
    r.FuelSurcharge = 111;  // what the rate computation left
    r.FuelPercent = 222;
    r.ChargeWithFuel = 333;
    return r;
  }

  // Adds rows to the startup tables already in force. The five lists run in parallel and the count
  // is kept apart from them, so a row has to extend them together and raise the count by one.
  static void laneMinimums(std::initializer_list<std::tuple<const char*, const char*, const char*, const char*, int32_t>> rows) {
    StartupTables t = startupTables();
    for (const auto& [ol, oh, dl, dh, charge] : rows) {
      t.LaneMinOriginLow.append(ol);
      t.LaneMinOriginHigh.append(oh);
      t.LaneMinDestLow.append(dl);
      t.LaneMinDestHigh.append(dh);
      t.LaneMinCharge.append(charge);
      ++t.LaneMinCount;
    }
    setStartupTables(t);
  }

  ProgramFolder folder;
};

}  // namespace

// The surcharge is charge x percent / 10000 rounded half up, with 12.5 percent held as 1250: 10004
// gives 1250.5 and so 1251. The billed weight chooses between the LTL and TL percentages.
TEST_F(ChargesAfterRatingTest, FuelSurchargeWorkedOutAgain) {
  struct Case {
    int32_t charge;
    int32_t billed;
    int32_t percent;
    int32_t fuel;
  };
  const Case cases[] = {
      {10003, 100, 1250, 1250},   // 1250.375
      {10004, 100, 1250, 1251},   // 1250.5
      {10001, 19999, 1250, 1250}, // 1250.125, still LTL
      {10000, 20000, 500, 500},   // TL from 20000 lb
  };
  for (const Case& c : cases) {
    RatedCharges r = rated("A", c.charge, c.billed);
    RecomputeFuelSurcharge(r);
    EXPECT_EQ(r.FuelPercent, c.percent) << c.charge;
    EXPECT_EQ(r.FuelSurcharge, c.fuel) << c.charge;
    EXPECT_EQ(r.ChargeWithFuel, c.charge + c.fuel) << c.charge;
  }
  // With no LTL setting a 100 lb shipment has no surcharge, and the old figures are overwritten
  // with zeros.
  folder.writeIni("[Rating]\nTL Fuel Surcharge=5\n");
  RatedCharges none = rated("A", 10000);
  RecomputeFuelSurcharge(none);
  EXPECT_EQ(none.FuelSurcharge, 0);
  EXPECT_EQ(none.FuelPercent, 0);
  EXPECT_EQ(none.ChargeWithFuel, 10000);
}

TEST_F(ChargesAfterRatingTest, PackageMinimumOfAListedZip) {
  StartupTables t;
  t.PackageMinCharge = 1500;
  t.PackageMinZips = {"30303", "10001"};
  t.PackageMinCount = 2;
  setStartupTables(t);

  // 12.00 from a listed origin: raised to 15.00 and the fuel follows (1.875 -> 1.88).
  RatedCharges r = rated("P", 1200);
  ApplyPackageMinimum(r, "10001", "60601");
  EXPECT_EQ(r.RatedAs, "P");
  EXPECT_EQ(r.RatedCharge, 1500);
  EXPECT_EQ(r.FuelSurcharge, 188);
  EXPECT_EQ(r.ChargeWithFuel, 1688);

  // At the minimum already, not a package shipment, or no listed ZIP: nothing changes.
  for (const auto& [as, charge, origin] : {std::tuple<const char*, int32_t, const char*>{"P", 1500, "10001"},
                                           {"A", 1200, "10001"},
                                           {"P", 1200, "10002"},
                                           {"P", 1200, " 10001"}}) {
    // A fuel figure still at 111 means that it was not worked out again. The ZIP with a leading
    // space fails because the text is compared as given.
    RatedCharges same = rated(as, charge);
    ApplyPackageMinimum(same, origin, "60601");
    EXPECT_EQ(same.RatedCharge, charge) << as << " " << origin;
    EXPECT_EQ(same.FuelSurcharge, 111) << as << " " << origin;
  }
}

// Rows are tried in order, and a row also matches with origin and destination exchanged. The first
// match decides even when it does not raise the charge, so the order of rows matters. Raising a
// charge also sets the letter to B.
TEST_F(ChargesAfterRatingTest, LaneMinimumFirstRowEitherWayRound) {
  laneMinimums({{"30000", "30399", "10000", "10099", 6500}, {"10000", "10099", "30000", "30399", 9000}});
  // The first row matches with its ends swapped; the second is never looked at.
  RatedCharges r = rated("A", 5000);
  ApplyLaneMinimum(r, "10001", "30303");
  EXPECT_EQ(r.RatedAs, "B");
  EXPECT_EQ(r.RatedCharge, 6500);
  EXPECT_EQ(r.FuelSurcharge, 813);  // 812.5
  EXPECT_EQ(r.ChargeWithFuel, 7313);

  // The first matching row is below the charge: nothing, although the second row is above it.
  RatedCharges above = rated("D", 7000);
  ApplyLaneMinimum(above, "10001", "30303");
  EXPECT_EQ(above.RatedAs, "D");
  EXPECT_EQ(above.RatedCharge, 7000);
  EXPECT_EQ(above.FuelSurcharge, 111);

  // A charge equal to the minimum is not raised, so the letter stays M.
  RatedCharges equal = rated("M", 6500);
  ApplyLaneMinimum(equal, "30303", "10001");
  EXPECT_EQ(equal.RatedAs, "M");

  RatedCharges elsewhere = rated("A", 100);
  ApplyLaneMinimum(elsewhere, "10001", "30400");
  EXPECT_EQ(elsewhere.RatedCharge, 100);
}

TEST_F(ChargesAfterRatingTest, LaneMinimumRangesCompareTextsByCharacter) {
  // At the second character 2 lies between 1 and 9, which settles both ends before padding or
  // length count. L1A fails at the first character, as L comes after K.
  laneMinimums({{"K1A  ", "K9Z  ", "10000", "10099", 8000}});
  RatedCharges r = rated("A", 5000);
  ApplyLaneMinimum(r, "K2B3C4", "10050");  // "K1A  " <= "K2B3C4" <= "K9Z  "
  EXPECT_EQ(r.RatedCharge, 8000);
  RatedCharges outside = rated("A", 5000);
  ApplyLaneMinimum(outside, "L1A", "10050");
  EXPECT_EQ(outside.RatedCharge, 5000);
  // A 3-digit prefix sorts before the 5-digit texts it begins.
  RatedCharges prefix = rated("A", 5000);
  ApplyLaneMinimum(prefix, "K5A", "100");
  EXPECT_EQ(prefix.RatedCharge, 5000);
}

// The total with fuel is multiplied by the rate and rounded half up to whole cents. The texts drop
// a leading zero, so a rate of 0.5 is written as .5.
TEST_F(ChargesAfterRatingTest, OtherCurrencyInWholeCents) {
  struct Case {
    const char* value;
    int32_t charge;
    int32_t fuel;
    const char* amount;
    const char* rate;
  };
  const Case cases[] = {
      {"1.3", 30000, 3750, "438.75", "1.3"},     // with fuel: 33750 x 1.3
      {".75", 10003, 0, "75.02", ".75"},         // 7502.25
      {"1.3333", 10001, 0, "133.34", "1.3333"},  // 13334.33
      {"0.5", 101, 0, ".51", ".5"},              // 50.5 half up
  };
  for (const Case& c : cases) {
    folder.writeIni("[Rating]\nConversion Value=" + QByteArray(c.value) + "\n");
    RatedCharges r = rated("A", c.charge);
    r.FuelSurcharge = c.fuel;
    r.ChargeWithFuel = c.charge + c.fuel;
    WriteCurrencyFields(r);
    EXPECT_EQ(shipmentFieldText(ShipmentSlot::ConvertedTotal), c.amount) << c.value;
    EXPECT_EQ(shipmentFieldText(ShipmentSlot::ConversionValue), c.rate) << c.value;
  }
  for (const char* none : {"0", "-1.2", "abc"}) {
    // The earlier text shows that a value of zero, below zero or not a number writes 0 over the
    // field and does not just skip it.
    putShipmentField(ShipmentSlot::ConvertedTotal, "earlier");
    folder.writeIni("[Rating]\nConversion Value=" + QByteArray(none) + "\n");
    WriteCurrencyFields(rated("A", 1000));
    EXPECT_EQ(shipmentFieldText(ShipmentSlot::ConvertedTotal), "0") << none;
    EXPECT_EQ(shipmentFieldText(ShipmentSlot::ConversionValue), "0") << none;
  }
}

// The offer is 15 percent of the charge but at least 25.00, so 10000 cents give 15.00 and show as
// $25.00, while 20000 give $30.00.
TEST_F(ChargesAfterRatingTest, NextDayOfferText) {
  const std::pair<int32_t, const char*> cases[] = {
      {10000, "$25.00"},      // 15.00
      {16666, "$25.00"},      // 24.999 shows as 25.00
      {20000, "$30.00"},
      {1000000, "$1,500.00"},
      {1234567, "$1,851.85"},  // 1851.8505
  };
  for (const auto& [charge, text] : cases) EXPECT_EQ(nextDayOfferText(charge), text) << charge;
}

TEST_F(ChargesAfterRatingTest, DeliverySurchargeOfTheDestination) {
  StartupTables t;
  t.DeliverySurchargeZips = {"30305", "10003", "30305"};
  t.DeliverySurchargeAmounts = {"12.50 ", "15.00", "99.00"};
  t.DeliverySurchargeCount = 3;
  setStartupTables(t);
  WriteDeliverySurcharge("30305");
  EXPECT_EQ(shipmentFieldText(ShipmentSlot::DeliverySurcharge), "12.50 ");  // the first row, text as loaded
  // An unlisted ZIP leaves the field alone, so the amount from the call above would still stand
  // there; the 0 is put in first and has to survive.
  putShipmentField(ShipmentSlot::DeliverySurcharge, "0");
  WriteDeliverySurcharge("30306");
  EXPECT_EQ(shipmentFieldText(ShipmentSlot::DeliverySurcharge), "0");
}

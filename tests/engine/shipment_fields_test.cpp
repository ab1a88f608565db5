/*
 * Exercises the numbered shipment slots, 0 to 69, and two currency settings read from the program
 * folder's ini file. The tests write a slot through the word-driven call or a typed put function,
 * then read it back as text and as a number. Slots and the conversion setting are program-wide, so
 * they last from call to call until platform::resetProgramState() drops them.
 */
#include "engine/shipment_fields.h"
#include "platform/numbers.h"
#include "platform/program_state.h"

#include "tests/support/program_folder.h"

#include <gtest/gtest.h>

class ShipmentFieldsTest : public ::testing::Test {
protected:
};

TEST_F(ShipmentFieldsTest, OnlyExactGetReadsEveryOtherWordStores) {
  QString value = "12.5";
  ASSERT_TRUE(ShipmentField("PUT", 0, value));
  value = "junk";
  ASSERT_TRUE(ShipmentField("GET", 0, value));
  EXPECT_EQ(value, "12.5");

  // Lower-case "get" and an empty word both store the value instead of reading the slot.
  value = "lower";
  ShipmentField("get", 69, value);
  EXPECT_EQ(shipmentFieldText(69), "lower");
  value = "empty word";
  ShipmentField("", 69, value);
  EXPECT_EQ(shipmentFieldText(69), "empty word");
  EXPECT_EQ(value, "empty word");

  // Untouched slots are empty.
  EXPECT_EQ(shipmentFieldText(30), "");
}

// A slot's number is its text's, whichever way the slot was last written.
TEST_F(ShipmentFieldsTest, ValueIsTheNumberOfTheTextLastStored) {
  // Amounts are passed in cents, so 123456 is stored as the text "1234.56"; putShipmentWhole
  // stores its number unscaled.
  putShipmentAmount(ShipmentSlot::RatedCharge, 123456);
  EXPECT_EQ(shipmentFieldText(ShipmentSlot::RatedCharge), "1234.56");
  EXPECT_EQ(shipmentFieldValue(ShipmentSlot::RatedCharge), 1234.56);
  putShipmentField(ShipmentSlot::RatedCharge, " 17.5 lb");
  EXPECT_EQ(shipmentFieldValue(ShipmentSlot::RatedCharge), 17.5);
  putShipmentAmount(ShipmentSlot::RatedCharge, -5);
  EXPECT_EQ(shipmentFieldValue(ShipmentSlot::RatedCharge), -0.05);
  // A text with no leading number must read as 0, not as the -0.05 the slot held before.
  QString text = "abc";
  ShipmentField("PUT", ShipmentSlot::RatedCharge, text);
  EXPECT_EQ(shipmentFieldValue(ShipmentSlot::RatedCharge), 0);
  putShipmentWhole(ShipmentSlot::BilledWeight, 4100);
  EXPECT_EQ(shipmentFieldText(ShipmentSlot::BilledWeight), "4100");
  EXPECT_EQ(shipmentFieldValue(ShipmentSlot::BilledWeight), 4100);
  putShipmentAmount(ShipmentSlot::BilledWeight, 4100);  // the same number as cents: another text
  EXPECT_EQ(shipmentFieldText(ShipmentSlot::BilledWeight), "41");
  putShipmentWhole(ShipmentSlot::BilledWeight, 4100);
  // The "0" between two equal whole puts shows that the second 4100 is really stored again, not
  // skipped as a repeat.
  putShipmentField(ShipmentSlot::BilledWeight, "0");
  putShipmentWhole(ShipmentSlot::BilledWeight, 4100);
  EXPECT_EQ(shipmentFieldText(ShipmentSlot::BilledWeight), "4100");
  // One beyond 2^53 in size, which a double cannot hold exactly, so the expected value is
  // converted from the same text and rounds the same way.
  putShipmentWhole(ShipmentSlot::BilledWeight, -9007199254740993);
  EXPECT_EQ(shipmentFieldValue(ShipmentSlot::BilledWeight), platform::numericValue(QStringLiteral("-9007199254740993")));
  putShipmentAmount(ShipmentSlot::Charge, 250);
  platform::resetProgramState();
  EXPECT_EQ(shipmentFieldValue(ShipmentSlot::Charge), 0);
  EXPECT_EQ(shipmentFieldValue(-1), 0);
  EXPECT_EQ(shipmentFieldValue(70), 0);
}

TEST_F(ShipmentFieldsTest, IndexOutsideTheSlotsTouchesNothing) {
  putShipmentField(0, "first");
  putShipmentField(69, "last");
  // The nearest index on each side of 0 to 69, and the largest an int16_t holds.
  for (int16_t index : {int16_t(-1), int16_t(70), int16_t(32767)}) {
    QString value = "outside";
    EXPECT_FALSE(ShipmentField("PUT", index, value)) << index;
    EXPECT_FALSE(ShipmentField("GET", index, value)) << index;
    EXPECT_EQ(value, "outside");
  }
  EXPECT_EQ(shipmentFieldText(0), "first");
  EXPECT_EQ(shipmentFieldText(69), "last");
}

TEST_F(ShipmentFieldsTest, CurrencyConversionSettingIsReadOnceAndEmptyMeansNo) {
  ProgramFolder folder;
  folder.writeIni("[Rating]\nCurrency Conversion=\n");
  EXPECT_EQ(GetCurrencyConversionSetting(), "NO");
  folder.writeIni("[Rating]\nCurrency Conversion= YES \n");
  EXPECT_EQ(GetCurrencyConversionSetting(), "NO");  // kept until the next start

  // Stands in for the next start: the kept "NO" is dropped and the ini is read again, with the
  // blanks around YES trimmed.
  platform::resetProgramState();
  EXPECT_EQ(GetCurrencyConversionSetting(), "YES");
  folder.writeIni("");
  EXPECT_EQ(GetCurrencyConversionSetting(), "YES");

  platform::resetProgramState();
  EXPECT_EQ(GetCurrencyConversionSetting(), "NO");  // missing key: the default
}

TEST_F(ShipmentFieldsTest, ConversionValueIsTheLeadingNumberReadEveryCall) {
  ProgramFolder folder;
  EXPECT_EQ(GetConversionValue(), 0.0f);
  folder.writeIni("[Rating]\nConversion Value=1.35 CAD\n");
  // No reset is needed between these writes, unlike the setting above, because the value is not
  // kept.
  EXPECT_FLOAT_EQ(GetConversionValue(), 1.35f);
  folder.writeIni("[Rating]\nConversion Value=CAD 1.35\n");
  EXPECT_EQ(GetConversionValue(), 0.0f);
}

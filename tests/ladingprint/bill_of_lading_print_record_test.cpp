/*
 * Checks a fixed-length character record whose fields are addressed by an enumerator and an entry
 * number. The tests walk the layout table, write through setText, setFlag and setRightAligned,
 * then compare the raw bytes at literal offsets or the text read back. A place that nothing has
 * written stays NUL, which tells it apart from one filled with blanks. Each test builds its own
 * record, so no state passes between them.
 */
#include "ladingprint/bill_of_lading_print_record.h"

#include <gtest/gtest.h>

namespace {

// An empty array must fail: mid() beyond the end returns one, and its zero NULs would otherwise
// equal its zero size.
bool allNul(const QByteArray& text) { return !text.isEmpty() && text.count('\0') == text.size(); }

}  // namespace

// The fields lie end to end in their order and fill exactly 4036 characters, so that no field
// overlaps its neighbour and none is left out.
TEST(BillOfLadingPrintRecord, FieldsTileTheWholeRecord) {
  int next = 0;
  for (int i = 0; i < BillOfLadingPrintRecord::kFieldCount; ++i) {
    // The cast needs the enumerators to run from 0 in the order of the record.
    const BolFieldLayout f = BillOfLadingPrintRecord::layout(BolField(i));
    EXPECT_EQ(f.first, next) << "field " << i;
    EXPECT_TRUE(f.entries == 1 || f.entries == 21) << "field " << i;
    // Charge, for example, starts at 3423 and its 21 entries of 11 characters end at 3654, where
    // TotalPackages starts.
    next = f.first + f.width * f.entries;
  }
  EXPECT_EQ(next, BillOfLadingPrintRecord::kLength);
}

TEST(BillOfLadingPrintRecord, FieldsLandAtTheirCharacterPositions) {
  BillOfLadingPrintRecord record;
  record.setText(BolField::CompanyName, "Varnel Express Service, LLC");
  record.setText(BolField::ShipperName, "ACME SUPPLY");
  record.setText(BolField::ShipperCityStateZip, "DALLAS,TX  75201-1234");
  record.setFlag(BolField::FreightChargePrepaidFlag, true);
  // False has to be written too: it prints as F, while a flag never set stays NUL.
  for (BolField flag : {BolField::FreightChargeCollectFlag, BolField::FreightChargeThirdPartyFlag,
                        BolField::SingleShipmentYesFlag, BolField::SingleShipmentNoFlag, BolField::Section7YesFlag,
                        BolField::Section7NoFlag, BolField::CODFeePrepaidFlag, BolField::CODFeeCollectFlag}) {
    record.setFlag(flag, false);
  }
  record.setText(BolField::TotalPackages, "3");
  record.setText(BolField::HazardousMaterial, "X", 0);
  record.setText(BolField::HazardousMaterial, " ", 1);
  record.setText(BolField::Description, "MACHINE PARTS", 2);
  record.setText(BolField::BOLNumber, "B-1001");
  record.setText(BolField::PONumber, "PO-77");

  const QByteArray& all = record.bytes();
  ASSERT_EQ(all.size(), 4036);
  EXPECT_EQ(all.mid(0, 40), QByteArray("Varnel Express Service, LLC") + QByteArray(13, ' '));
  EXPECT_EQ(all.mid(50, 30), QByteArray("ACME SUPPLY").leftJustified(30, ' '));
  EXPECT_EQ(all.mid(115, 38), QByteArray("DALLAS,TX  75201-1234") + QByteArray(17, ' '));
  // Seven flags side by side; only the first, freight prepaid, was set true.
  EXPECT_EQ(all.mid(439, 7), QByteArray("TFFFFFF"));
  EXPECT_EQ(all.mid(460, 2), QByteArray("FF"));
  EXPECT_EQ(all.mid(3654, 7), QByteArray("3      "));
  EXPECT_EQ(all.mid(588, 2), QByteArray("X "));
  // Entries count from 0, so entry 2 starts 200 characters into the field, at 809.
  EXPECT_EQ(all.mid(609 + 2 * 100, 13), QByteArray("MACHINE PARTS"));
  EXPECT_EQ(all.mid(3996, 20), QByteArray("B-1001").leftJustified(20, ' '));
  EXPECT_EQ(all.mid(4016, 20), QByteArray("PO-77").leftJustified(20, ' '));
  // Characters no step touched keep their NUL.
  EXPECT_TRUE(allNul(all.mid(40, 10)));
  EXPECT_TRUE(allNul(all.mid(462, 126)));
}

TEST(BillOfLadingPrintRecord, ANewRecordIsAllNul) {
  BillOfLadingPrintRecord record;
  EXPECT_TRUE(allNul(record.bytes()));
  // Unassigned per-line entries and amounts read back as NUL text of their width.
  EXPECT_EQ(record.text(BolField::Rate, 20), QByteArray(9, '\0'));
  EXPECT_EQ(record.text(BolField::AmountToCollect), QByteArray(12, '\0'));
}

TEST(BillOfLadingPrintRecord, TextIsCutOrPaddedAndAmountsAlignRight) {
  BillOfLadingPrintRecord record;
  const QByteArray address45 = "123456789012345678901234567890123456789012345";
  record.setText(BolField::ShipperAddress, address45);
  // The last 10 of the 45 characters are dropped.
  EXPECT_EQ(record.text(BolField::ShipperAddress), address45.left(35));

  record.setRightAligned(BolField::Charge, "  $1,234.50 ", 3);
  EXPECT_EQ(record.text(BolField::Charge, 3), QByteArray("  $1,234.50"));
  EXPECT_EQ(record.bytes().mid(3423 + 3 * 11, 11), QByteArray("  $1,234.50"));
  // An amount too long keeps its leading characters: 14 are cut to the 9 of Rate.
  record.setRightAligned(BolField::Rate, "$12,345,678.90", 0);
  EXPECT_EQ(record.text(BolField::Rate, 0), QByteArray("$12,345,6"));

  // A neighbouring entry is never touched by a write.
  EXPECT_EQ(record.text(BolField::Charge, 2), QByteArray(11, '\0'));
  EXPECT_EQ(record.text(BolField::Charge, 4), QByteArray(11, '\0'));
}

TEST(BillOfLadingPrintRecord, EntriesOutsideTheFieldAreIgnored) {
  BillOfLadingPrintRecord record;
  record.setText(BolField::Weight, "500", 21);
  // A field with a single entry takes entry 0 alone.
  record.setText(BolField::ShipperName, "ACME", 1);
  record.setText(BolField::Weight, "500", -1);
  EXPECT_TRUE(allNul(record.bytes()));
  // Reading outside the field gives an empty array, not NULs.
  EXPECT_TRUE(record.text(BolField::Weight, 21).isEmpty());
}

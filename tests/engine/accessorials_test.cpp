/*
 * Prices one accessorial record at a time and compares the charge with cents worked out
 * beforehand. For the method tables, each row is turned into a blank-padded record by record(),
 * paired with inputs from inputs() or quantity(), and sent by expectMethod() through
 * AccessorialCharge, so the choice of method by its code is tested along with the arithmetic. The
 * amounts of a record are in cents, while the charges and typed amounts among the inputs are in
 * dollars. The last tests read records and settings from files in a temporary program folder
 * instead of building them in memory.
 */
#include "engine/accessorials.h"

#include "tests/support/program_folder.h"

#include <gtest/gtest.h>

namespace {

// The code is right-justified to two characters (" 1", "18") and the amounts are padded to 22, so
// a method gets blanks, not an empty text, for an amount its row leaves out.
AccessorialRecord record(int method, const char* a, const char* b = "", const char* c = "") {
  AccessorialRecord r;
  r.ChargeName = "SERVICE";
  r.MethodCode = QByteArray::number(method).rightJustified(2, ' ');
  r.Amount1 = QByteArray(a).leftJustified(22, ' ');
  r.Amount2 = QByteArray(b).leftJustified(22, ' ');
  r.Amount3 = QByteArray(c).leftJustified(22, ' ');
  return r;
}

// One row of a method's table: the amounts of the record, the input the method reads (given as
// W, BW, CH, C0 or Q of the inputs) and the charge in cents worked out by hand.
struct Case {
  // The amounts change their role with the method: the third is the most in method 2, the rate of
  // a further unit in method 7 and the least in method 8.
  const char* a;
  const char* b;
  const char* c;
  AccessorialInputs in;
  int32_t cents;
};

// Inputs that a method must not read get values that would change its charge.
AccessorialInputs inputs(const char* w, const char* q = "77", const char* bw = "3", const char* ch = "9",
                         const char* c0 = "8") {
  // The braces follow the field order of AccessorialInputs, where the quantity comes last, while
  // the parameters put it second because most tables vary it. Swapping two of these texts would
  // still compile.
  return AccessorialInputs{w, bw, ch, c0, q};
}
// The large weight makes a wrong read visible: method 10 at 250 a hundred would give 138888 cents
// from it instead of the few thousand expected.
AccessorialInputs quantity(const char* q) { return inputs("55555", q); }

// Rows count from 0 in the failure message, which prints only the weight and the quantity; for
// methods 3, 6 and 9 the row number is what identifies the case.
void expectMethod(int method, std::initializer_list<Case> cases) {
  int row = 0;
  for (const Case& c : cases) {
    EXPECT_EQ(AccessorialCharge(record(method, c.a, c.b, c.c), c.in), c.cents)
        << "method " << method << " row " << row << " W " << c.in.totalWeight.toStdString() << " Q "
        << c.in.quantity.toStdString();
    ++row;
  }
}

}  // namespace

TEST(AccessorialRounding, HalfUpOnTheFirstDecimal) {
  // Digits after the first decimal must not carry into it: 12.45 stays 12, though rounding it
  // first to 12.5 would give 13. The product 0.29 * 100 lies just below 29 in binary and must
  // still come out as 29.
  const std::pair<double, int64_t> cases[] = {{12.49, 12}, {12.5, 13}, {12.45, 12}, {0, 0}, {0.5, 1}, {2502.5, 2503},
                                              {14.985, 15}, {0.29 * 100, 29}};
  for (const auto& [v, expected] : cases) EXPECT_EQ(accessorialHalfUp(v), expected) << v;
}

TEST(AccessorialMethods, Method1FlatCharge) {
  expectMethod(1, {{"1500", "", "", quantity("3"), 1500},
                   {"1500.5", "", "", quantity("3"), 1500},  // a half to the even cent
                   {"1501.5", "", "", quantity("3"), 1502},
                   {"", "", "", quantity("3"), 0}});
}

TEST(AccessorialMethods, Method2PerHundredPoundsWithLeastAndMost) {
  // The base is Amount1 times the weight over 100, so 250 and 1000 lb give 2500. A zero in Amount3
  // means no most, otherwise the fifth row would be cut to nothing.
  expectMethod(2, {{"250", "3500", "0", inputs("1000"), 3500},     // 2500 raised to the least
                   {"250", "3500", "3000", inputs("1000"), 3500},  // the most is not checked after the least
                   {"250", "3500", "4000", inputs("2000"), 4000},  // 5000 cut to the most
                   {"250", "5000", "4000", inputs("3000"), 7500},  // most below least: no most
                   {"250", "0", "0", inputs("1001"), 2503},        // 2502.5 half up
                   {"1.5", "0", "0", inputs("999"), 15}});         // 14.985: first decimal 9
}

TEST(AccessorialMethods, Method3PercentOfTheChargeAfterDiscount) {
  // A percentage times dollars is already cents: 2.5 x 123.45 = 308.625, rounded to 309. The 99999
  // and 1 in the first row show that this method has neither a least nor a most.
  expectMethod(3, {{"2.5", "99999", "1", inputs("1", "1", "1", "123.45", "1"), 309},  // 308.625
                   {"3", "", "", inputs("1", "1", "1", "100", "1"), 300},
                   {"3", "", "", inputs("1", "1", "1", "", "1"), 0}});
}

TEST(AccessorialMethods, Method4PercentOfTheTypedAmount) {
  // The 3 % and the least of 3500 do not come from the record, whose amounts are all blank here.
  // An empty quantity counts as 0 and is raised to the least.
  expectMethod(4, {{"", "", "", quantity("1000"), 3500},  // 3000 raised to 3500
                   {"", "", "", quantity("5000"), 15000},
                   {"", "", "", quantity("2000.49"), 6001},  // 6001.47
                   {"", "", "", quantity(""), 3500}});
  // The COD fee of a package shipment: 1 % with at least 16.50.
  EXPECT_EQ(AccessorialMethod4And9(AccessorialRecord(), "1000", "P"), 1650);
  // The same 1000 dollars without the package mark takes 3 %, 3000 cents, and the higher least of
  // 3500.
  EXPECT_EQ(AccessorialMethod4And9(AccessorialRecord(), "1000", " "), 3500);
  EXPECT_EQ(AccessorialMethod4And9(AccessorialRecord(), "5000", " "), 15000);
  EXPECT_EQ(AccessorialMethod4And9(AccessorialRecord(), "2500.55", "P"), 2501);  // 2500.55 half up
}

TEST(AccessorialMethods, Method5PerDozenStarted) {
  // A dozen counts once it is started: 12.5 makes two, 1400, and 25 makes three, 2100. An empty
  // quantity makes none and still costs the least.
  expectMethod(5, {{"700", "1000", "", quantity("12"), 1000},  // one dozen, raised to the least
                   {"700", "1000", "", quantity("12.5"), 1400},
                   {"700", "1000", "", quantity("25"), 2100},
                   {"700", "0", "99", quantity("1"), 700},  // no most
                   {"700", "1000", "", quantity(""), 1000}});
}

TEST(AccessorialMethods, Method6ShipmentsBilledUnder500Pounds) {
  // The billed weight decides, not the total weight, which is set to contradict it in the first
  // two rows. The limit itself is outside: 500 pays nothing, while an empty billed weight counts
  // as 0 and pays.
  expectMethod(6, {{"4500", "", "", inputs("9999", "9", "499"), 4500},
                   {"4500", "", "", inputs("1", "9", "500"), 0},
                   {"4500.5", "", "", inputs("1", "9", ""), 4500}});
}

TEST(AccessorialMethods, Method7AdditionalUnitsAtLeastTheLeastUnitCharge) {
  // The new folder has no MCF.chg, so the first table runs with the built-in least of 1250 for
  // each further unit. With 3 units that is 2000 + 2 x 1250 = 4500; a quantity of 0 still pays for
  // the first unit.
  ProgramFolder folder;
  // First unit 1000 lb at 1.50 = 15.00, raised to 20.00; each further unit 1000 lb at 1.00 = 10.00,
  // raised to 12.50 without "MCF.chg".
  expectMethod(7, {{"150", "2000", "100", inputs("1000", "1"), 2000},
                   {"150", "2000", "100", inputs("1000", "3"), 4500},
                   {"150", "2000", "2000", inputs("1000", "2"), 22000},
                   {"150", "2000", "100", inputs("1000", "0"), 2000},
                   {"150", "0", "100", inputs("1000", "2.5"), 2750}});  // Whole(2.5) = 2 units
  // The first line replaces the 1250, and the file is read anew after each write. A further unit
  // costs 1000, above 800, so the sum is 2000 + 2 x 1000 = 4000.
  folder.write("MCF.chg", "800\r\nignored\r\n");
  expectMethod(7, {{"150", "2000", "100", inputs("1000", "3"), 4000}});
  folder.write("MCF.chg", "\r\n");  // no number: no least
  // Each further unit stays at 50 x 10 = 500, raised neither to 1250 nor to the earlier 800: 2000
  // + 2 x 500 = 3000.
  expectMethod(7, {{"150", "2000", "50", inputs("1000", "3"), 3000}});
}

TEST(AccessorialMethods, Method8GreaterOfQuantityAndWeight) {
  // The two sides are Amount1 times the quantity and Amount2 times the weight over 100: 3 x 1000 =
  // 3000 against 20 x 200 = 4000. The least is applied to the greater one.
  expectMethod(8, {{"1000", "200", "5000", inputs("2000", "3"), 5000},  // 3000 or 4000, least 5000
                   {"1000", "200", "3500", inputs("2000", "3"), 4000},
                   {"1000", "200", "0", inputs("2000", "5"), 5000},
                   {"1000", "200", "0", inputs("2000", "4"), 4000}});  // equal: the weight's
}

TEST(AccessorialMethods, Method9PercentOfTheChargeBeforeAccessorials) {
  // The rate and least are those of method 4 without the package mark, taken on C0: 80 dollars
  // give 240 cents, raised to 3500.
  expectMethod(9, {{"", "", "", inputs("1", "1", "1", "1", "80"), 3500},
                   {"", "", "", inputs("1", "1", "1", "1", "2000"), 6000},
                   {"", "", "", inputs("1", "1", "1", "1", "1234.56"), 3704}});  // 3703.68
}

TEST(AccessorialMethods, Method10PerHundredOfTheQuantity) {
  // These are rows of method 2 with the quantity in place of the weight, so both methods must keep
  // the same order of least and most.
  expectMethod(10, {{"250", "3500", "0", quantity("1000"), 3500},
                    {"250", "3500", "3000", quantity("1000"), 3500},
                    {"250", "3500", "4000", quantity("2000"), 4000},
                    {"250", "5000", "4000", quantity("3000"), 7500},
                    {"250", "0", "0", quantity("1001"), 2503}});
}

TEST(AccessorialMethods, Method11WeightTimesUnits) {
  // 1000 lb x 50 / 10 x 2 units / 10 = 1000.
  expectMethod(11, {{"50", "0", "0", inputs("1000", "2.5"), 1000},
                    {"50", "1500", "0", inputs("1000", "2"), 1500},
                    {"50", "1500", "1200", inputs("1000", "2"), 1200},  // most applies after the least
                    {"50", "0", "800", inputs("1000", "2"), 800},
                    {"50", "0", "0", inputs("1000", "3.5"), 2000}});  // Whole(3.5) = 4
}

TEST(AccessorialMethods, Method12WaitingTimeBeyondTheFreeTime) {
  // The weight sets the free time. Amount1 covers the first 60 beyond it, then each started 30
  // adds Amount2: at 5000 lb, 241 is 121 beyond, so 5000 + 3 x 2500 = 12500. The weights 19999 and
  // 43999 pin the last pound before a longer free time.
  expectMethod(12, {{"5000", "2500", "0", inputs("5000", "120"), 0},  // free time 120
                    {"5000", "2500", "0", inputs("5000", "150"), 5000},
                    {"5000", "2500", "0", inputs("5000", "180"), 5000},   // 60 beyond: no period
                    {"5000", "2500", "0", inputs("5000", "181"), 7500},   // one started period
                    {"5000", "2500", "0", inputs("5000", "210"), 7500},
                    {"5000", "2500", "0", inputs("5000", "241"), 12500},  // 61 beyond 60: three
                    {"5000", "2500", "3000", inputs("5000", "100"), 3000},  // the least also for 0
                    {"5000", "2500", "3000", inputs("5000", "150"), 5000},
                    {"5000", "2500", "0", inputs("10000", "180"), 0},   // free time 180
                    {"5000", "2500", "0", inputs("19999", "181"), 5000},
                    {"5000", "2500", "0", inputs("20000", "240"), 0},   // 240
                    {"5000", "2500", "0", inputs("28000", "300"), 0},   // 300
                    {"5000", "2500", "0", inputs("43999", "421"), 7500},  // 360
                    {"5000", "2500", "0", inputs("44000", "420"), 0},   // 420
                    {"5000", "2500", "0", inputs("44000", "421"), 5000}});
}

TEST(AccessorialMethods, Method13HoursBeyondADay) {
  // Amount1 covers 25 to 72, Amount2 is added once up to 120, and each started 24 after that adds
  // Amount3: 145 gives 1000 + 500 + 2 x 200 = 1900.
  expectMethod(13, {{"1000", "500", "200", quantity("24"), 0},
                    {"1000", "500", "200", quantity("24.5"), 0},  // Whole(24.5) = 24
                    {"1000", "500", "200", quantity("25"), 1000},
                    {"1000", "500", "200", quantity("72"), 1000},
                    {"1000", "500", "200", quantity("73"), 1500},
                    {"1000", "500", "200", quantity("120"), 1500},
                    {"1000", "500", "200", quantity("121"), 1700},
                    {"1000", "500", "200", quantity("144"), 1700},
                    {"1000", "500", "200", quantity("145"), 1900}});
}

TEST(AccessorialMethods, Method14PerWholeUnit) {
  expectMethod(14, {{"333.5", "99999", "1", quantity("2.5"), 667},  // 2 units
                    {"333.5", "", "", quantity("3"), 1000},         // 1000.5 to the even
                    {"250", "", "", quantity(""), 0}});
}

TEST(AccessorialMethods, Method15UnitsRoundedUpFromAHundredth) {
  // The expected units match adding 0.49 and rounding halves to even: 2.02 becomes 2.51 and gives
  // 3, but 2.01 becomes exactly 2.5 and gives 2.
  expectMethod(15, {{"1000", "0", "", quantity("0.3"), 1000},
                    {"1000", "0", "", quantity("0"), 0},
                    {"1000", "0", "", quantity("2.01"), 2000},  // 2.5 to the even 2
                    {"1000", "0", "", quantity("2.02"), 3000},
                    {"1000", "0", "", quantity("2.5"), 3000},
                    {"1000", "1500", "", quantity("1"), 1500}});
}

TEST(AccessorialMethods, Method16PerHundredPoundsWithALeast) {
  expectMethod(16, {{"5000", "300", "", inputs("1000"), 5000},
                    {"5000", "300", "", inputs("2000"), 6000},
                    {"5000", "300", "", inputs("2001"), 6003},
                    {"5000", "300", "", inputs("1999.5"), 5998}});  // 5998.5 to the even
}

TEST(AccessorialMethods, Method17PerPoundPerUnitWithALeastPerUnit) {
  // The least is compared for one unit before multiplying: 500 lb at 2 is 1000, raised to 2000.
  // Units round as in method 15, so a quantity of 0.01 makes no unit and no least is charged.
  expectMethod(17, {{"2000", "2", "", inputs("500", "1"), 2000},
                    {"2000", "2", "", inputs("1500", "1"), 3000},
                    {"2000", "2", "", inputs("1500", "1.6"), 6000},  // 2 units
                    {"2000", "2", "", inputs("1500", "0.01"), 0}});  // 0.5 to the even 0
}

TEST(AccessorialMethods, Method18UnitsRoundedUpAboveAHalf) {
  // Up to a half there is no unit, where method 15 already charges one for 0.3; above it the units
  // agree with method 15. The last row shows that the least is charged even for no unit.
  expectMethod(18, {{"1000", "0", "", quantity("0.5"), 0},
                    {"1000", "0", "", quantity("0.6"), 1000},
                    {"1000", "0", "", quantity("1.5"), 2000},
                    {"1000", "0", "", quantity("2.01"), 2000},
                    {"1000", "0", "", quantity("2.02"), 3000},
                    {"1000", "1500", "", quantity("0.5"), 1500}});
}

TEST(AccessorialMethods, CodesOutsideOneToEighteenPriceNothing) {
  // The codes are set directly because record() could not produce texts such as "0 " or "AB".
  // "2.5" must not be read as method 2.
  for (const char* code : {"  ", "0 ", "19", "-1", "AB", "2.5"}) {
    AccessorialRecord r = record(1, "1500");
    r.MethodCode = code;
    EXPECT_EQ(AccessorialCharge(r, quantity("1")), 0) << code;
  }
  // The same record with a valid code does cost 1500, so the zeros above come from the codes
  // alone.
  AccessorialRecord r = record(1, "1500");
  r.MethodCode = " 1";
  EXPECT_EQ(AccessorialCharge(r, quantity("1")), 1500);
}

TEST(AccessorialFile, RecordsOfTheFileAndTheirCount) {
  ProgramFolder folder;
  folder.build(
      "@accessorials ACC.DAT\n"
      "record\nname = \"LIFTGATE DELIVERY\"\nmethod = 2\nprompt = \"\"\namount1 = 250\namount2 = 3500\n"
      "amount3 = 0\ndescription = \"Power tailgate;at delivery\"\n"
      "record\nname = \"INSIDE DELIVERY\"\nmethod = 1\namount1 = 4500\n"
      "record\nname = \"STORAGE\"\nmethod = 14\nprompt = \"Days\"\namount1 = 1000\n"
      "length = 972\n");  // the third record cut to 194 of its 389 bytes
  // The count is the file size over 389 rounded to the nearest whole, so a tail shorter than half
  // a record is not counted.
  EXPECT_EQ(AccessorialRecordCount("ACC.DAT"), 2);  // 972 / 389 = 2.499
  AccessorialRecord r;
  ASSERT_TRUE(ReadAccessorialRecord("ACC.DAT", 1, r));
  EXPECT_EQ(r.ChargeName.trimmed(), "LIFTGATE DELIVERY");
  EXPECT_EQ(accessorialMethodCode(r), 2);
  EXPECT_EQ(r.Description.trimmed(), "Power tailgate;at delivery");
  EXPECT_EQ(AccessorialCharge(r, inputs("1000")), 3500);
  // The same variable is read into again, so the fields of the first record must be replaced: the
  // charge is now the flat 4500.
  ASSERT_TRUE(ReadAccessorialRecord("ACC.DAT", 2, r));
  EXPECT_EQ(AccessorialCharge(r, inputs("1000")), 4500);
  // The cut record reads its missing bytes as blanks.
  ASSERT_TRUE(ReadAccessorialRecord("ACC.DAT", 3, r));
  EXPECT_EQ(r.Prompt.trimmed(), "Days");
  EXPECT_EQ(r.Description, QByteArray(257, ' '));
  // Record numbers start at 1. Reading goes by the bytes present and not by the count, so record 3
  // was readable though the count is 2, while record 4 would start past the end.
  EXPECT_FALSE(ReadAccessorialRecord("ACC.DAT", 4, r));
  EXPECT_FALSE(ReadAccessorialRecord("ACC.DAT", 0, r));

  // One byte more leaves a tail of 195 bytes, just over half of 389, and the count goes up to 3.
  folder.build("@accessorials ACC2.DAT\nrecord\nrecord\nrecord\nlength = 973\n");
  EXPECT_EQ(AccessorialRecordCount("ACC2.DAT"), 3);  // 2.501
  EXPECT_EQ(AccessorialRecordCount("MISSING.DAT"), 0);
  EXPECT_FALSE(ReadAccessorialRecord("MISSING.DAT", 1, r));
}

TEST(AccessorialFile, SettingsOfTheAccessorials) {
  ProgramFolder folder;
  // With both keys absent, accessorials are on and the file name is the word NONE, not an empty
  // text. The settings are read anew after each rewrite of the file.
  folder.writeIni("[Rating]\n");
  EXPECT_TRUE(UseAccessorialsEnabled());
  EXPECT_EQ(GetAccessorialFileName(), "NONE");
  folder.writeIni("[Rating]\nUse Accessorials=yes\nAccessorial File=ACC.DAT\n");
  EXPECT_TRUE(UseAccessorialsEnabled());
  EXPECT_EQ(GetAccessorialFileName(), "ACC.DAT");
  folder.writeIni("[Rating]\nUse Accessorials=NO\n");
  EXPECT_FALSE(UseAccessorialsEnabled());
}

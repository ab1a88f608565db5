/*
 * Checks how a shipment's article lines become one charge, from rounding a single rate product up
 * to complete ratings with discounts, minimums, package rates and fuel. The rounding helpers and
 * selectMinimumCharge are called directly with tables of cases. The other tests fill a Rating,
 * change what matters to the case and call run(), which hands its members to ComputeRates; the
 * answers come back in the result and in the rate and charge texts of the article table. A
 * ProgramFolder is created before a rating runs, because weight breaks, classes and fuel percents
 * can come from the INI file written there.
 */
#include "engine/rate_computation.h"

#include "tests/support/program_folder.h"

#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace {

// Default class list: 100 is position 10, 85 position 12, 77.5 position 13, 50 position 18.
constexpr int kClass100 = 10;
constexpr int kClass85 = 12;
constexpr int kClass775 = 13;

// Every class rate "no rate"; minimum charges 0.
RateTable noRates() {
  // Rows 2 to 10 hold weight groups 1 to 9 and columns 1 to 18 the classes. An article without a
  // rate costs a flat 10,000,000 cents, so a group a test leaves alone loses to one with ordinary
  // rates.
  RateTable rates;
  for (int row = 2; row <= 10; ++row)
    for (int column = 1; column <= 18; ++column) rates.at(row, column) = kNoRate;
  return rates;
}

// Rate of weight group k (row k + 1) for a class column.
void setRate(RateTable& rates, int group, int column, int32_t rate) { rates.at(group + 1, column) = rate; }

// The class exceptions start as the identity, position j rating in column j, so a class uses its
// own column until a test redirects it. Discounts and absolute minimums are left for the test to
// fill in.
ProfileRecord profile(const QByteArray& discountsApply = "C") {
  ProfileRecord p;
  p.DiscountsApply = discountsApply;
  for (int j = 0; j <= 18; ++j) p.ClassException[j] = static_cast<int16_t>(j);
  return p;
}

// With the weight flag "N" and this tariff id, a rating at the default rate base 100 takes its
// minimum charge from cell (1, 22). That is why the tests below set this cell alone.
TariffSpec spec(const QByteArray& deficitBasis = "L") {
  TariffSpec s;
  s.TariffId = "KST001";
  s.EffectiveDate = 20260105;
  s.DeficitRateBasis = deficitBasis;
  s.WeightMinimumFlag = "N";
  return s;
}

// Fills rows from 1 in the order given and keeps the texts as they are, padding included, so a
// test can check how class and weight texts are read.
ArticleTable articles(std::initializer_list<std::pair<const char*, const char*>> lines) {
  ArticleTable table;
  int row = 1;
  for (const auto& [cls, weight] : lines) {
    table.at(row, ArticleTable::FreightClass) = QString::fromLatin1(cls);
    table.at(row, ArticleTable::Weight) = QString::fromLatin1(weight);
    ++row;
  }
  return table;
}

// Holds the inputs and outputs of one rating together. The result is a member rather than a local
// of run(), so a test can put values there first and see which fields the rating overwrites.
struct Rating {
  ArticleTable articles;
  RateTable rates = noRates();
  int32_t rateBase = 100;
  PackageRateTable packageRates;
  QByteArray lineType = "S";
  TariffSpec tariff = spec();
  ProfileRecord customer = profile();
  bool canadian = false;
  RatedCharges result;

  // Returns a reference to the member, valid as long as the Rating lives. A second call starts
  // from the articles and result the first one left behind.
  RatedCharges& run() {
    ComputeRates(articles, rates, rateBase, packageRates, lineType, tariff, result, customer, canadian);
    return result;
  }
};

}  // namespace

TEST(RoundingRules, ChargeOfARateProduct) {
  // The product is pounds times cents per hundredweight, so the charge is a hundredth of it. 12349
  // loses its 9 and rounds on the 4 to 123; 12350 loses its 0 and rounds on the 5 to 124.
  struct Case {
    int64_t product;
    int64_t cents;
  };
  const Case cases[] = {
      {12349, 123}, {12350, 124}, {0, 0}, {4, 0}, {5, 1}, {9, 1}, {49, 0}, {50, 1}, {99999, 1000},
      {740400, 7404},  // 600 lb at 12.34 a hundredweight is 74.04
      // Negative products (a damaged rate) keep the text rule: "-57" drops its 7, rounds on the 5
      // and leaves "-", worth 0; "-5" leaves only the sign.
      {-5, 0}, {-57, 1}, {-123, -1}, {-1250, -11}, {INT64_MIN, -92233720368547758},
  };
  for (const Case& c : cases) EXPECT_EQ(roundRateProduct(c.product), c.cents) << c.product;
  EXPECT_EQ(rateCharge(600, 1234), 7404);
  // A missing rate costs the same flat amount at 600 lb and at 0 lb: the weight does not enter
  // into it.
  EXPECT_EQ(rateCharge(600, kNoRate), 10000000);
  EXPECT_EQ(rateCharge(0, kNoRate), 10000000);
  // Heavy shipments do not overflow: 9,999,999 lb at 99,999.98 a hundredweight.
  EXPECT_EQ(rateCharge(9999999, 9999998), 999999700000);
}

// The rule on the product's decimal text: its last digit dropped, then half up on the next one (a
// single digit is the one rounded on, a lone "-" counts 0). Products of every size and sign.
TEST(RoundingRules, ChargeOfARateProductFollowsItsDecimalText) {
  // A slow but literal version of the rule, kept on strings so that it shares no arithmetic with
  // the function it checks.
  const auto textRule = [](int64_t product) {
    std::string text = std::to_string(product);
    if (text.size() == 1) return int64_t(text[0] >= '5' ? 1 : 0);
    text.pop_back();
    const char last = text.back();
    text.pop_back();
    // Two digits, or a sign and one digit, leave nothing here, and "-57" leaves only the sign.
    // std::stoll would throw on either, so both count as 0.
    const int64_t kept = text.empty() || text == "-" ? 0 : std::stoll(text);
    return kept + (last >= '5' && last <= '9' ? 1 : 0);
  };
  std::vector<int64_t> products;
  for (int64_t p = -20000; p <= 200000; ++p) products.push_back(p);
  // Multiplied before its first use, so the loop covers 10^6 to 10^18, the largest power of ten
  // that fits in 64 signed bits.
  int64_t power = 100000;
  for (int digits = 6; digits <= 18; ++digits) {
    power *= 10;
    // These values sit on both sides of a rounding step. 999949 gives 9999, while 999950 rounds on
    // its 5 and carries through all the nines to 10000.
    for (const int64_t near : {power - 51, power - 50, power - 49, power - 1, power, power + 49, power + 50})
      for (const int64_t p : {near, -near}) products.push_back(p);
  }
  // Adding 50 and dividing by 100 would overflow for this value and the next one, so a shortcut of
  // that kind fails here.
  products.push_back(INT64_MAX);
  products.push_back(INT64_MAX - 49);
  // The fixed seed gives the same products on every run, so a failure can be repeated.
  std::mt19937_64 random(26);
  // The random shift spreads the values over all magnitudes instead of mostly 19 digits. Only a
  // shift of 0 can leave the top bit set and so give a negative product.
  for (int i = 0; i < 200000; ++i) products.push_back(int64_t(random() >> (random() % 64)));
  // ASSERT stops at the first mismatch; a broken rule would otherwise report hundreds of thousands
  // of them.
  for (const int64_t p : products) ASSERT_EQ(roundRateProduct(p), textRule(p)) << p;
}

// Percents are in hundredths, so 1550 is 15.5 %. Rounding looks at the first digit after the point
// and no further: 3 cents at 15.5 % is .465, and its 4 gives 0.
TEST(RoundingRules, PercentOfAnAmountOnItsDecimalText) {
  struct Case {
    int64_t amount;
    int64_t percent;
    int64_t expected;
  };
  const Case cases[] = {
      {12345, 1550, 1913},  // 1913.475
      {12345, 1551, 1915},  // 1914.7095
      {10000, 1500, 1500},  // whole
      {1, 5000, 1},         // .5
      {3, 1550, 0},         // .465
      {372, 1250, 47},      // 46.49999999999999 in binary, 46.5 with 15 digits
      {0, 2500, 0},
      {5000000000, 2500, 1250000000},
      {24691357802469, 5000, 12345678901235},  // 12345678901234.5: fixed notation, never 1.23e+13
      {1, 1, 0},                               // .0001
  };
  for (const Case& c : cases) EXPECT_EQ(percentOfAmount(c.amount, c.percent), c.expected) << c.amount << " " << c.percent;
  // The fuel order: percent / 10000 x charge.
  EXPECT_EQ(roundChargeText(1250 / 10000.0 * 10001), 1250);  // 1250.125
  // The digits after the first decimal do not add up to a carry: .375 rounds on its 3 and stays at
  // 1250.
  EXPECT_EQ(roundChargeText(1250 / 10000.0 * 10003), 1250);  // 1250.375
  EXPECT_EQ(roundChargeText(1250 / 10000.0 * 10004), 1251);  // 1250.5
  // Whole on its text though not in binary; below 0 the digits before the point, then the carry.
  EXPECT_EQ(roundChargeText(560000 * 0.051), 28560);
  EXPECT_EQ(roundChargeText(0.5), 1);
  EXPECT_EQ(roundChargeText(0.49), 0);
  EXPECT_EQ(roundChargeText(-12.7), -11);
  EXPECT_EQ(roundChargeText(-12.2), -12);
}

// Each cell holds its own position, 1123 being row 1, column 23, so a wrong result names the cell
// that was read.
TEST(MinimumCharge, CellByWeightRateBaseAndTariff) {
  RateTable rates;
  rates.at(1, 22) = 1122;
  rates.at(1, 23) = 1123;
  rates.at(1, 24) = 1124;
  rates.at(1, 25) = 1125;
  rates.at(2, 22) = 2122;
  rates.at(2, 23) = 2123;
  rates.at(2, 24) = 2124;
  rates.at(2, 25) = 2125;
  struct Case {
    const char* tariffId;
    int32_t effective;
    const char* weightFlag;
    int32_t rateBase;
    bool canadian;
    int64_t weight;
    int32_t expected;
  };
  // Cases sit on the edges of each bracket, since the limits belong to different sides. Graded by
  // weight, 150 lb already moves to the next column; bracketed, VNL300 keeps 100 lb in column 22
  // and moves on at 101. KOL500 reads row 2 at rate base 8999, but at 7999 or 9000 falls back to
  // cell (1, 22).
  const Case cases[] = {
      // Graded by weight.
      {"KST001", 19950615, "Y", 4000, false, 150, 1123},
      {"KST001", 19950615, "Y", 4000, false, 149, 1122},
      {"KST001", 19950615, "Y", 4000, false, 299, 1123},
      {"KST001", 19950615, "Y", 4000, false, 300, 1124},
      {"KST001", 19941231, "Y", 4000, false, 150, 1122},
      {"KST001", 19941231, "Y", 4000, false, 300, 1123},
      {"KST001", 19941231, "Y", 4000, false, 399, 1123},
      {"KST001", 19941231, "Y", 4000, false, 400, 1124},
      {"DWZ500", 19941231, "Y", 4000, false, 150, 1123},
      {"DWZ500", 19950615, "Y", 4000, false, 5000, 1123},
      {"DWZ500", 19950615, "Y", 4000, false, 149, 1122},
      // Not graded: Canadian lane, rate base 5000 or more, flag off.
      {"KST001", 19950615, "Y", 4000, true, 300, 1122},
      {"KST001", 19950615, "Y", 5000, false, 300, 1122},
      {"KST001", 19950615, "N", 4000, false, 300, 1122},
      // Bracketed.
      {"VNL300", 20260105, "N", 8000, false, 100, 1122},
      {"VNL300", 20260105, "N", 8000, false, 101, 1123},
      {"VNL300", 20260105, "N", 8000, false, 150, 1123},
      {"VNL300", 20260105, "N", 8000, false, 200, 1124},
      {"VNL300", 20260105, "N", 8000, false, 250, 1125},
      {"KOL500", 20260105, "N", 8999, false, 251, 2122},
      {"KOL500", 20260105, "N", 8999, false, 400, 2123},
      {"KOL500", 20260105, "N", 8999, true, 500, 2124},
      {"KOL500", 20260105, "N", 8999, false, 501, 2125},
      {"KOL500", 20260105, "N", 9000, false, 501, 1122},
      {"KOL500", 20260105, "N", 7999, false, 501, 1122},
      {"HJQ777", 20260105, "N", 100, false, 300, 2122},
      {"HJQCOM", 20260105, "N", 100, false, 101, 1123},
      // Graded wins over bracketed when both could apply.
      {"HJQ777", 20260105, "Y", 100, false, 300, 1124},
  };
  for (const Case& c : cases) {
    TariffSpec s = spec();
    s.TariffId = c.tariffId;
    s.EffectiveDate = c.effective;
    s.WeightMinimumFlag = c.weightFlag;
    EXPECT_EQ(selectMinimumCharge(c.weight, c.rateBase, s, c.canadian, rates), c.expected)
        << c.tariffId << " " << c.effective << " " << c.rateBase << " " << c.weight;
  }
  // HJQ777 brackets only when cell (2, 22) holds a charge.
  rates.at(2, 22) = 0;
  TariffSpec s = spec();
  s.TariffId = "HJQ777";
  // The same 300 lb gave 2122 in the table of cases. With that cell at 0 the charge comes from (1,
  // 22) instead, so this check has to follow the loop.
  EXPECT_EQ(selectMinimumCharge(300, 100, s, false, rates), 1122);
}

// 600 lb of class 100 falls in group 2 ("5C"); the heavier groups 3 to 9 carry deficit weights 400,
// 1400, 4400, 9400, 19400, 29400 and 39400.
TEST(ComputeRates, DeficitWeightsOfTheHeavierGroups) {
  ProgramFolder folder;
  // Each is the lowest weight of the group less the 600 lb shipped: 1000 - 600 = 400 for group 3,
  // 40000 - 600 = 39400 for group 9.
  const int64_t deficits[] = {400, 1400, 4400, 9400, 19400, 29400, 39400};
  for (int group = 3; group <= 9; ++group) {
    Rating r;
    r.articles = articles({{"100", "600"}});
    // The shipment's own group costs 15000 cents, far above the 400 cents that even group 9 comes
    // to (6 + 394), so the heavier group wins in every round.
    setRate(r.rates, 2, kClass100, 2500);
    setRate(r.rates, group, kClass100, 1);  // the one cheap heavier group
    const RatedCharges& result = r.run();
    ASSERT_EQ(result.InputError, 0);
    const int64_t deficit = deficits[group - 3];
    EXPECT_EQ(result.RatedAs, "D") << group;
    EXPECT_EQ(result.DeficitWeight, deficit) << group;
    EXPECT_EQ(result.BilledWeight, 600 + deficit) << group;
    EXPECT_EQ(result.DeficitRate, 1) << group;
    // 600 lb at 1 cent a hundredweight: 6 cents; the deficit weight likewise.
    EXPECT_EQ(result.RatedCharge, 6 + deficit / 100) << group;
  }
}

// Only a strictly lower net replaces the best group found so far. Groups 5 and 6 both come to
// 100.00, so the lighter one and its 4400 lb of deficit weight are kept.
TEST(ComputeRates, CheapestHeavierGroupLighterOneOnEqualNets) {
  ProgramFolder folder;
  Rating r;
  r.articles = articles({{"100", "600"}});
  r.rates.at(1, 22) = 5000;
  setRate(r.rates, 2, kClass100, 2500);  // 150.00
  setRate(r.rates, 3, kClass100, 2000);  // 120.00 + 400 lb 80.00 = 200.00
  setRate(r.rates, 4, kClass100, 1000);  // 60.00 + 1400 lb 140.00 = 200.00
  setRate(r.rates, 5, kClass100, 200);   // 12.00 + 4400 lb 88.00 = 100.00
  setRate(r.rates, 6, kClass100, 100);   // 6.00 + 9400 lb 94.00 = 100.00, equal: group 5 stays
  setRate(r.rates, 8, kClass100, 50);    // 3.00 + 29400 lb 147.00 = 150.00
  setRate(r.rates, 9, kClass100, 40);    // 2.40 + 39400 lb 157.60 = 160.00
  const RatedCharges& result = r.run();
  EXPECT_EQ(result.RatedAs, "D");
  EXPECT_EQ(result.RatedCharge, 10000);
  EXPECT_EQ(result.DeficitWeight, 4400);
  EXPECT_EQ(result.DeficitRate, 200);
  EXPECT_EQ(result.DeficitCharge, 8800);
  EXPECT_EQ(result.DeficitClass, "100 ");
  // The subtotal is the 600 lb actually shipped at the heavier group's 2.00, 1200 cents. The
  // deficit charge of 8800 brings the total to 10000.
  EXPECT_EQ(result.ChargeSubtotal, 1200);
  EXPECT_EQ(result.ChargeTotal, 10000);
  EXPECT_EQ(result.BilledWeight, 5000);
  EXPECT_EQ(result.TotalWeight, 600);
  // The article line shows the rate of the group that won, not that of the actual weight. Rates
  // are right-aligned in 6 characters and charges in 9.
  EXPECT_EQ(r.articles.at(1, ArticleTable::Rate), "   200");
  EXPECT_EQ(r.articles.at(1, ArticleTable::Charge), "     1200");
}

// Ties decide most of these cases. The actual group wins against an equal heavier group, either of
// them wins against an equal minimum, and the absolute minimum applies only when it is strictly
// above what would otherwise be charged.
TEST(ComputeRates, RatedAsOutcomes) {
  ProgramFolder folder;
  // 600 lb of class 100: group 2 at rate2 gives net(1) = 6 x rate2; group 3 at rate3 gives
  // net(b) = 10 x rate3 (600 lb plus 400 lb of deficit weight). Other groups have no rates.
  struct Case {
    const char* what;
    int32_t rate2;
    int32_t rate3;
    int32_t minimum;
    int32_t absoluteMinimum;
    const char* ratedAs;
    int32_t charge;
  };
  const Case cases[] = {
      {"actual cheapest", 2500, 2000, 5000, 0, "A", 15000},
      {"heavier equal to actual", 2500, 1500, 5000, 0, "A", 15000},
      {"heavier cheaper", 2500, 1000, 5000, 0, "D", 10000},
      {"heavier equal to the minimum", 2500, 1000, 10000, 0, "D", 10000},
      {"heavier below the minimum", 2500, 1000, 12000, 0, "M", 12000},
      {"actual equal to the minimum", 2500, 2000, 15000, 0, "A", 15000},
      {"actual below the minimum", 2500, 2000, 16000, 0, "M", 16000},
      {"absolute minimum above", 2500, 2000, 5000, 20000, "B", 20000},
      {"absolute minimum equal", 2500, 2000, 5000, 15000, "A", 15000},
      {"absolute minimum above the minimum charge", 2500, 2000, 16000, 17000, "B", 17000},
  };
  for (const Case& c : cases) {
    Rating r;
    r.articles = articles({{"100", "600"}});
    r.rates.at(1, 22) = c.minimum;
    setRate(r.rates, 2, kClass100, c.rate2);
    setRate(r.rates, 3, kClass100, c.rate3);
    r.lineType = "X";  // the tariff's absolute minimum alone
    r.tariff.AbsoluteMinimumCharge = c.absoluteMinimum;
    const RatedCharges& result = r.run();
    EXPECT_EQ(result.RatedAs, c.ratedAs) << c.what;
    EXPECT_EQ(result.RatedCharge, c.charge) << c.what;
  }
}

TEST(ComputeRates, FieldsOfEachOutcome) {
  ProgramFolder folder;
  // Returns the whole Rating by value, because the checks below need the article lines as well as
  // the result.
  auto rate = [](int32_t minimum, int32_t rate3, int32_t absoluteMinimum) {
    Rating r;
    r.articles = articles({{"100", "600"}});
    r.rates.at(1, 22) = minimum;
    setRate(r.rates, 2, kClass100, 2500);
    setRate(r.rates, 3, kClass100, rate3);
    r.lineType = "X";
    r.tariff.AbsoluteMinimumCharge = absoluteMinimum;
    r.result.ChargeSubtotal = 777;  // what the caller left there
    r.result.ChargeTotal = 888;
    r.run();
    return r;
  };

  // Actual 150.00 and heavier 100.00 both lie below or above the minimum of 120.00, but the
  // cheaper one is below it, and that is the one compared.
  const Rating minimum = rate(12000, 1000, 0);
  EXPECT_EQ(minimum.result.RatedAs, "M");
  EXPECT_EQ(minimum.result.ChargeSubtotal, 12000);
  EXPECT_EQ(minimum.result.ChargeTotal, 12000);
  EXPECT_EQ(minimum.result.BilledWeight, 600);
  EXPECT_EQ(minimum.result.DiscountPercent, 0);
  // The deficit line is that of the cheapest heavier group whatever the outcome.
  EXPECT_EQ(minimum.result.DeficitWeight, 400);
  // 400 lb at 10.00 is the 4000 of the deficit charge, although the minimum is what is charged.
  EXPECT_EQ(minimum.result.DeficitRate, 1000);
  EXPECT_EQ(minimum.result.DeficitCharge, 4000);
  EXPECT_EQ(minimum.articles.at(1, ArticleTable::Rate), "");  // no article lines for a minimum charge
  EXPECT_EQ(minimum.articles.at(1, ArticleTable::Charge), "");

  const Rating absolute = rate(5000, 2000, 20000);
  EXPECT_EQ(absolute.result.RatedAs, "B");
  // For an absolute minimum these two fields stay as the caller set them, so they are not a
  // breakdown of RatedCharge. Code that reads them has to look at RatedAs first.
  EXPECT_EQ(absolute.result.ChargeSubtotal, 777);
  EXPECT_EQ(absolute.result.ChargeTotal, 888);
  EXPECT_EQ(absolute.result.DiscountAmount, 0);
  EXPECT_EQ(absolute.result.BilledWeight, 600);
  EXPECT_EQ(absolute.articles.at(1, ArticleTable::Rate), "");

  const Rating actual = rate(5000, 2000, 0);
  EXPECT_EQ(actual.result.RatedAs, "A");
  EXPECT_EQ(actual.result.ChargeSubtotal, 15000);
  EXPECT_EQ(actual.result.ChargeTotal, 15000);
  EXPECT_EQ(actual.result.BilledWeight, 600);
  EXPECT_EQ(actual.articles.at(1, ArticleTable::Rate), "  2500");
  EXPECT_EQ(actual.articles.at(1, ArticleTable::Charge), "    15000");
}

TEST(ComputeRates, WhenNoHeavierGroupIsBelowTheBoundTheActualGroupStands) {
  ProgramFolder folder;
  // Ten articles without rates in every heavier group: each heavier net is 10 x 10,000,000 cents.
  Rating r;
  // Ten lines of 60 lb add up to the 600 lb of the other tests, in group 2, but multiply the flat
  // charge for a missing rate by ten.
  for (int row = 1; row <= 10; ++row) {
    r.articles.at(row, ArticleTable::FreightClass) = "100";
    r.articles.at(row, ArticleTable::Weight) = "60";
  }
  setRate(r.rates, 2, kClass100, 2500);  // 60 lb: 15.00 each
  // A blank basis prices no deficit weight, which keeps each heavier net at exactly 100,000,000
  // cents.
  r.tariff.DeficitRateBasis = " ";
  const RatedCharges& result = r.run();
  EXPECT_EQ(result.InputError, 0);
  EXPECT_EQ(result.RatedAs, "A");
  EXPECT_EQ(result.RatedCharge, 15000);
  EXPECT_EQ(result.DeficitWeight, 0);
  EXPECT_EQ(result.DeficitRate, 0);
  EXPECT_EQ(result.DeficitCharge, 0);
  EXPECT_EQ(result.DeficitClass, "    ");
}

// The basis picks which class rate prices the deficit weight: "L" the lowest in the heavier group,
// "H" the highest, "N" none. The 400 lb then cost 40.00, 120.00 or nothing, while the article
// lines stay the same.
TEST(ComputeRates, DeficitRateBasis) {
  ProgramFolder folder;
  // 300 lb of class 100 and 300 lb of class 85: group 3 rates 1000 and 3000.
  struct Case {
    const char* basis;
    int32_t deficitRate;
    const char* deficitClass;
    int32_t deficitCharge;
  };
  const Case cases[] = {{"L", 1000, "100 ", 4000}, {"H", 3000, "85  ", 12000}, {"N", 0, "    ", 0}};
  for (const Case& c : cases) {
    Rating r;
    r.articles = articles({{"100", "300"}, {"85", "300"}});
    r.tariff.DeficitRateBasis = c.basis;
    // Group 2 at 90.00 comes to 54000 cents, more than the 24000 of the dearest basis, so all
    // three cases are deficit rated.
    setRate(r.rates, 2, kClass100, 9000);
    setRate(r.rates, 2, kClass85, 9000);
    setRate(r.rates, 3, kClass100, 1000);
    setRate(r.rates, 3, kClass85, 3000);
    const RatedCharges& result = r.run();
    EXPECT_EQ(result.RatedAs, "D") << c.basis;
    EXPECT_EQ(result.DeficitRate, c.deficitRate) << c.basis;
    EXPECT_EQ(result.DeficitClass, c.deficitClass) << c.basis;
    EXPECT_EQ(result.DeficitCharge, c.deficitCharge) << c.basis;
    EXPECT_EQ(result.ChargeSubtotal, 3000 + 9000) << c.basis;
    EXPECT_EQ(result.RatedCharge, 12000 + c.deficitCharge) << c.basis;
  }
}

TEST(ComputeRates, ArticleClassesAndWeights) {
  ProgramFolder folder;
  Rating r;
  // "77.50" and "77.5 " are class 77.5; "92" is not a class (92.5 is) but its weight counts;
  // row 4 is empty.
  r.articles = articles({{"77.50", "100"}, {"92  ", "50"}, {"77.5 ", "49"}, {"    ", ""}, {"85", "1"}});
  // The weights add up to 200 lb, the unknown class included, so the shipment rates in group 1.
  setRate(r.rates, 1, kClass775, 1234);
  setRate(r.rates, 1, kClass85, kNoRate);
  setRate(r.rates, 2, kClass775, 1000);
  const RatedCharges& result = r.run();
  ASSERT_EQ(result.InputError, 0);
  EXPECT_EQ(result.TotalWeight, 200);
  EXPECT_EQ(result.RatedAs, "A");
  // 100 lb at 12.34 is 12.34; 49 lb at 12.34 is 6.0466 -> 6.05; the class 85 line has no rate and
  // is charged 10,000,000 cents. The heavier groups cost more.
  EXPECT_EQ(r.articles.at(1, ArticleTable::Rate), "  1234");
  EXPECT_EQ(r.articles.at(1, ArticleTable::Charge), "     1234");
  EXPECT_EQ(r.articles.at(2, ArticleTable::Rate), "");
  EXPECT_EQ(r.articles.at(3, ArticleTable::Charge), "      605");
  EXPECT_EQ(r.articles.at(4, ArticleTable::Rate), "");
  // The text of a missing rate has seven digits and runs over the six-character field instead of
  // being cut.
  EXPECT_EQ(r.articles.at(5, ArticleTable::Rate), "9999999");
  EXPECT_EQ(r.articles.at(5, ArticleTable::Charge), " 10000000");
  EXPECT_EQ(result.RatedCharge, 1234 + 605 + 10000000);
}

// Rounding after each addition makes the order of the rows matter. Halves go to the even number,
// 3.5 to 4 but 2.5 to 2. 300.4 and 0.4 give 300, where rounding the sum of 300.8 once would give
// 301.
TEST(ComputeRates, TotalWeightRoundsEachAddition) {
  ProgramFolder folder;
  struct Case {
    const char* first;
    const char* second;
    int32_t total;
  };
  // 1 + 2.5 = 3.5 -> 4; 2.5 -> 2, then 2 + 1 = 3.
  const Case cases[] = {{"1", "2.5", 4}, {"2.5", "1", 3}, {"300.4", "0.4", 300}};
  for (const Case& c : cases) {
    Rating r;
    r.articles = articles({{"100", c.first}, {"100", c.second}});
    setRate(r.rates, 1, kClass100, 1000);
    EXPECT_EQ(r.run().TotalWeight, c.total) << c.first << " + " << c.second;
  }
}

TEST(ComputeRates, ClassExceptionRatesInAnotherColumn) {
  ProgramFolder folder;
  Rating r;
  r.articles = articles({{"100", "600"}});
  // The index is the position of the article's class, the value the column it is rated in.
  r.customer.ClassException[kClass100] = kClass85;
  // A rate left in the class's own column, high enough to change the result if the exception were
  // ignored.
  setRate(r.rates, 2, kClass100, 9000);
  setRate(r.rates, 2, kClass85, 2500);
  setRate(r.rates, 3, kClass85, 1000);
  const RatedCharges& result = r.run();
  EXPECT_EQ(result.RatedAs, "D");
  EXPECT_EQ(result.RatedCharge, 10000);
  // The class shown is the one of the rate column.
  EXPECT_EQ(result.DeficitClass, "85  ");
}

TEST(ComputeRates, CustomerDiscountsOffTheCharges) {
  ProgramFolder folder;
  // 600 lb of class 100: group 2 total 15000, group 3 total 20000, minimum charge 5000.
  auto rate = [](const QByteArray& apply, const QByteArray& lineType) {
    Rating r;
    r.articles = articles({{"100", "600"}});
    r.rates.at(1, 22) = 5000;
    setRate(r.rates, 2, kClass100, 2500);
    setRate(r.rates, 3, kClass100, 2000);
    r.customer = profile(apply);
    // Hundredths of a percent by slot: slot 1 is for the minimum charge, and weight group k uses
    // slot k + 1. Group 2 therefore gets 15.5 % from slot 3 and group 3 gets 20 % from slot 4.
    r.customer.SingleLine = {0, 1000, 0, 1550, 2000, 0, 0, 0, 0, 0, 0};
    r.customer.JointLine = {0, 1000, 0, 4000, 5000, 0, 0, 0, 0, 0, 0};
    r.lineType = lineType;
    r.run();
    return r.result;
  };

  // Single line: 15000 - 15.5 % (2325) = 12675; 20000 - 20 % = 16000; minimum 5000 - 10 % = 4500.
  const RatedCharges single = rate("C", "S");
  EXPECT_EQ(single.RatedAs, "A");
  EXPECT_EQ(single.RatedCharge, 12675);
  EXPECT_EQ(single.DiscountAmount, 2325);
  EXPECT_EQ(single.DiscountPercent, 1550);
  // The total stays at the charge before the discount; RatedCharge is that total less
  // DiscountAmount.
  EXPECT_EQ(single.ChargeTotal, 15000);

  // Joint line: 15000 - 40 % = 9000; 20000 - 50 % = 10000.
  const RatedCharges joint = rate("C", "J");
  EXPECT_EQ(joint.RatedAs, "A");
  EXPECT_EQ(joint.RatedCharge, 9000);
  EXPECT_EQ(joint.DiscountAmount, 6000);

  // Discounts built into the rates, or an unknown line type: none taken here.
  for (const auto& [apply, lineType] : {std::pair<QByteArray, QByteArray>{"R", "S"}, {"C", "X"}}) {
    const RatedCharges none = rate(apply, lineType);
    EXPECT_EQ(none.RatedCharge, 15000) << apply.constData() << lineType.constData();
    EXPECT_EQ(none.DiscountAmount, 0);
    EXPECT_EQ(none.DiscountPercent, 0);
  }
}

// Outcomes are compared after discounts. Before them the minimum of 9000 lies below group 3's
// 12000; after its 25 % group 3 also costs 9000, and the tie goes to "D".
TEST(ComputeRates, DiscountedHeavierGroupAndMinimum) {
  ProgramFolder folder;
  Rating r;
  r.articles = articles({{"100", "600"}});
  r.rates.at(1, 22) = 9000;
  setRate(r.rates, 2, kClass100, 2500);  // 15000, no discount
  setRate(r.rates, 3, kClass100, 1200);  // 12000 - 25 % = 9000
  r.customer.SingleLine = {0, 0, 0, 0, 2500, 0, 0, 0, 0, 0, 0};
  const RatedCharges& d = r.run();
  EXPECT_EQ(d.RatedAs, "D");
  EXPECT_EQ(d.RatedCharge, 9000);
  EXPECT_EQ(d.DiscountAmount, 3000);
  EXPECT_EQ(d.DiscountPercent, 2500);
  EXPECT_EQ(d.ChargeTotal, 12000);

  // A minimum of 12000 less 10 % (10800) is above the discounted heavier group (9000): "M".
  Rating m;
  m.articles = articles({{"100", "600"}});
  m.rates.at(1, 22) = 12000;
  setRate(m.rates, 2, kClass100, 2500);
  setRate(m.rates, 3, kClass100, 1200);
  // Slot 1 now takes 10 % off the minimum as well, so that the discount reported is the minimum's
  // 1200 and not the heavier group's 3000.
  m.customer.SingleLine = {0, 1000, 0, 0, 2500, 0, 0, 0, 0, 0, 0};
  const RatedCharges& minimum = m.run();
  EXPECT_EQ(minimum.RatedAs, "M");
  EXPECT_EQ(minimum.RatedCharge, 10800);
  EXPECT_EQ(minimum.DiscountAmount, 1200);
  EXPECT_EQ(minimum.DiscountPercent, 1000);
  EXPECT_EQ(minimum.ChargeSubtotal, 12000);
}

// The line type picks the profile's amount, single or joint, and the smaller of it and the
// tariff's applies. An amount of 0 in the profile switches the absolute minimum off even if the
// tariff has one, while 0 in the tariff leaves the profile's standing.
TEST(ComputeRates, AbsoluteMinimumOfTheLineType) {
  ProgramFolder folder;
  struct Case {
    const char* lineType;
    const char* apply;
    int32_t profileSingle;
    int32_t profileJoint;
    int32_t tariff;
    const char* ratedAs;
    int32_t charge;
  };
  // The shipment itself rates at 15000.
  const Case cases[] = {
      {"S", "C", 20000, 0, 0, "B", 20000},      // the profile's alone when the tariff has none
      {"S", "R", 20000, 0, 0, "B", 20000},      // also when discounts are built into the rates
      {"S", "C", 20000, 0, 18000, "B", 18000},  // the smaller of the two
      {"J", "C", 20000, 19000, 0, "B", 19000},
      {"S", "C", 0, 0, 18000, "A", 15000},      // a profile without one: none
      {"X", "C", 20000, 20000, 16000, "B", 16000},
  };
  for (const Case& c : cases) {
    Rating r;
    r.articles = articles({{"100", "600"}});
    setRate(r.rates, 2, kClass100, 2500);
    r.customer = profile(c.apply);
    r.customer.SingleLineAMC = c.profileSingle;
    r.customer.JointLineAMC = c.profileJoint;
    r.tariff.AbsoluteMinimumCharge = c.tariff;
    r.lineType = c.lineType;
    const RatedCharges& result = r.run();
    EXPECT_EQ(result.RatedAs, c.ratedAs) << c.lineType << c.apply << c.tariff;
    EXPECT_EQ(result.RatedCharge, c.charge) << c.lineType << c.apply << c.tariff;
  }
}

// Covers what the tables cannot hold, nine weight groups and 18 class columns, as well as missing
// input and numbers beyond 32 bits. Each case has to end with InputError 1, total weight 0 and
// blank article lines. A list of 27 classes is refused even though the article's class is the
// first of them.
TEST(ComputeRates, MissingOrExcessiveInputStops) {
  struct Case {
    const char* what;
    QByteArray ini;
    const char* cls;
    const char* weight;
    int classException = kClass100;
  };
  const Case cases[] = {
      {"no class over 200 lb", "", "", "201"},
      {"no known class over 200 lb", "", "92", "500"},
      {"classes without weight", "", "100", "0"},
      {"above the last weight break", "[Weights]\nHigh Weights=499;999\n", "100", "1000"},
      {"ten weight breaks", "[Weights]\nHigh Weights=1;2;3;4;5;6;7;8;9;9999999\n", "100", "100"},
      {"27 classes", "[Classes]\nClasses=1;2;3;4;5;6;7;8;9;10;11;12;13;14;15;16;17;18;19;20;21;22;23;24;25;26;27\n",
       "1", "100"},
      {"class at position 19", "[Classes]\nClasses=1;2;3;4;5;6;7;8;9;10;11;12;13;14;15;16;17;18;19\n", "19", "100"},
      {"rate column beyond the class columns", "", "100", "100", 22},
      {"weight beyond 32 bits", "", "100", "3000000000"},
      {"charge beyond 32 bits", "", "100", "9999999"},
  };
  for (const Case& c : cases) {
    // A new folder for each case, so that the weight breaks or classes of one do not reach the
    // next.
    ProgramFolder folder;
    folder.writeIni(c.ini);
    Rating r;
    r.articles = articles({{c.cls, c.weight}});
    // At 50,000.00 a hundredweight, 9,999,999 lb come to 499,999,950,000 cents, far beyond a
    // 32-bit charge, although the weight itself fits.
    for (int row = 2; row <= 10; ++row)
      for (int column = 1; column <= 18; ++column) r.rates.at(row, column) = 5000000;
    // Column 22 holds a minimum charge, not a class rate, so an exception that points there must
    // be refused.
    r.customer.ClassException[kClass100] = static_cast<int16_t>(c.classException);
    r.result.RatedCharge = 4242;
    const RatedCharges& result = r.run();
    EXPECT_EQ(result.InputError, 1) << c.what;
    EXPECT_EQ(result.TotalWeight, 0) << c.what;
    EXPECT_EQ(r.articles.at(1, ArticleTable::Rate), "") << c.what;
  }
}

TEST(ComputeRates, LightShipmentWithoutClassGoesToThePackageRule) {
  ProgramFolder folder;
  Rating r;
  r.articles = articles({{"", "150"}});
  // A marker that no outcome uses; finding it again shows that the rating left RatedAs alone.
  r.result.RatedAs = "?";
  EXPECT_EQ(r.run().InputError, 0);
  EXPECT_EQ(r.result.TotalWeight, 150);
  EXPECT_EQ(r.result.RatedAs, "?");  // no package lane: nothing rated

  // A nonzero cell (0, 0) opens the package lane. Row 1 holds the weight at which each of the 19
  // steps starts, row 2 the charge of that step.
  r.packageRates.at(0, 0) = 2;
  for (int j = 1; j <= 19; ++j) {
    r.packageRates.at(1, j) = 50 * (j - 1);
    r.packageRates.at(2, j) = 1000 + j;
  }
  r.run();
  EXPECT_EQ(r.result.RatedAs, "P");
  EXPECT_EQ(r.result.RatedCharge, 1004);  // steps from 0, 50, 100, 150: 150 lb is step 4
}

// Takes the package rates the whole way, from tariff files through QueryPackageTariff into a
// rating. Origin zone 2 and destination zone 4 lead through the matrix to rate zone 6.
TEST(ComputeRates, PackageRatesFromThePackageTariff) {
  ProgramFolder folder;
  QByteArray description =
      "@package_qualify VARNELDP.DAT\n10001 1\n20002 1\n"
      "@package_zones VNLPKGZB.261\n10001 2\n20002 4\n"
      "@package_matrix VNLPKGMX.261\nrow length = 4\n4 2 6\n"
      "@package_zip_keys VNLPKGAZ.261\n"
      "@package_areas VNLPKGAA.261\n"
      "@package_rates VNLPKGRT.261\n";
  // Each charge spells out its step and zone, j x 1000 + z, so 2006 can only be step 2 in zone 6.
  for (int j = 1; j <= 19; ++j) {
    description += QByteArray::number(50 * (j - 1));
    for (int z = 1; z <= 8; ++z) description += ' ' + QByteArray::number(j * 1000 + z);
    description += '\n';
  }
  folder.build(description);
  PackageRateTable packageRates;
  QByteArray code;
  QueryPackageTariff("R", kPackageTariffId, "260105", "10001", "20002", 0, packageRates, code);
  ASSERT_EQ(code, "0");

  struct Case {
    const char* weight;
    const char* ratedAs;
    int32_t charge;
  };
  // Steps start at 0, 50, 100, ...: 75 lb is step 2, 100 lb step 3, 200 lb step 5; zone 6.
  const Case cases[] = {{"75", "P", 2006}, {"100", "P", 3006}, {"200", "P", 5006}, {"201", "A", 2010}};
  for (const Case& c : cases) {
    Rating r;
    r.articles = articles({{"100", c.weight}});
    r.packageRates = packageRates;
    setRate(r.rates, 1, kClass100, 1000);
    const RatedCharges& result = r.run();
    EXPECT_EQ(result.RatedAs, c.ratedAs) << c.weight;
    EXPECT_EQ(result.RatedCharge, c.charge) << c.weight;
  }
}

TEST(ComputeRates, PackageZoneWithoutStepsTakesTheLastStep) {
  ProgramFolder folder;
  Rating r;
  r.articles = articles({{"100", "120"}});
  setRate(r.rates, 1, kClass100, 1000);
  // The lane is open but no step start weights are filled in, so the charge is read from step 19,
  // cell (2, 19).
  r.packageRates.at(0, 0) = 1;
  r.packageRates.at(2, 19) = 777;
  r.run();
  EXPECT_EQ(r.result.RatedAs, "P");
  EXPECT_EQ(r.result.RatedCharge, 777);
}

// The billed weight decides between the two percents, not the weight shipped. That is why 15000 lb
// billed as 20000 lb pay the truckload percent.
TEST(ComputeRates, FuelSurchargeSwitchesToTruckloadAt20000Pounds) {
  ProgramFolder folder;
  // Percents in the file may have decimals and are reported in hundredths, 12.5 as 1250.
  folder.writeIni("[Rating]\nLTL Fuel Surcharge=12.5\nTL Fuel Surcharge=20\n");
  struct Case {
    const char* what;
    const char* weight;
    int group;
    int32_t rate;
    int32_t heavierRate;  // of the next group, 0 for none
    int32_t charge;
    int32_t percent;
    int32_t surcharge;
  };
  const Case cases[] = {
      // 19999 lb at 1.00: 199.99; 12.5 % is 24.99875 -> 25.00.
      {"19999 lb", "19999", 6, 100, 0, 19999, 1250, 2500},
      {"20000 lb", "20000", 7, 100, 0, 20000, 2000, 4000},
      // 15000 lb at 2.00 (300.00) against 20000 lb at 1.00 (200.00): deficit rating bills 20000 lb.
      {"deficit to 20000 lb", "15000", 6, 200, 100, 20000, 2000, 4000},
  };
  for (const Case& c : cases) {
    Rating r;
    r.articles = articles({{"100", c.weight}});
    setRate(r.rates, c.group, kClass100, c.rate);
    // With 0 the next group keeps no rate, so the shipment stays in its own group.
    if (c.heavierRate) setRate(r.rates, c.group + 1, kClass100, c.heavierRate);
    const RatedCharges& result = r.run();
    EXPECT_EQ(result.RatedCharge, c.charge) << c.what;
    EXPECT_EQ(result.FuelPercent, c.percent) << c.what;
    EXPECT_EQ(result.FuelSurcharge, c.surcharge) << c.what;
    EXPECT_EQ(result.ChargeWithFuel, c.charge + c.surcharge) << c.what;
  }
}

// 600 lb fall under the LTL percent, so the 20 for truckload must not be used in its place. The
// surcharge and percent are cleared to 0, but ChargeWithFuel keeps what the caller had there.
TEST(ComputeRates, NoFuelPercentLeavesTheChargeWithFuelAlone) {
  ProgramFolder folder;
  folder.writeIni("[Rating]\nLTL Fuel Surcharge=0\nTL Fuel Surcharge=20\n");
  Rating r;
  r.articles = articles({{"100", "600"}});
  setRate(r.rates, 2, kClass100, 2500);
  r.result.FuelSurcharge = 11;
  r.result.FuelPercent = 22;
  r.result.ChargeWithFuel = 4242;
  r.run();
  EXPECT_EQ(r.result.RatedCharge, 15000);
  EXPECT_EQ(r.result.FuelSurcharge, 0);
  EXPECT_EQ(r.result.FuelPercent, 0);
  EXPECT_EQ(r.result.ChargeWithFuel, 4242);
}

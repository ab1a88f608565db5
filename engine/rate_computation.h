#pragma once
// The line-haul rating core: rates the articles of one shipment in their weight group and every
// heavier group (deficit-weight rating), applies the customer's discounts, the minimum, absolute
// minimum and package charges and the fuel surcharge.
#include "engine/package_tariff.h"
#include "engine/profile_record.h"
#include "engine/tariff_files.h"
#include "engine/tariff_spec.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>

// The article lines handed to the rating core: rows 1..10 are articles; row 0 and column 0 are
// not used.
struct ArticleTable {
  enum Column {
    FreightClass = 1,  // the freight class text
    Weight = 2,        // the weight text
    Rate = 3,          // receives the rate text in cents
    Charge = 4,        // receives the charge text in cents
  };
  static constexpr int kRows = 11;
  static constexpr int kColumns = 5;
  std::array<std::array<QString, kColumns>, kRows> cell;
  QString& at(int row, int column) { return cell[row][column]; }
  const QString& at(int row, int column) const { return cell[row][column]; }
};

// The rated shipment. Amounts are cents, weights pounds, percents hundredths of a percent.
struct RatedCharges {
  QString RatedAs;        // "A" actual, "D" deficit, "M" minimum, "B" absolute minimum, "P" package
  QString DeficitClass;   // 4 characters, blank-padded
  int32_t DeficitRate = 0;
  int32_t DeficitCharge = 0;
  int32_t ChargeSubtotal = 0;
  int32_t ChargeTotal = 0;
  int32_t RatedCharge = 0;
  int32_t TotalWeight = 0;
  int32_t DeficitWeight = 0;
  int32_t BilledWeight = 0;
  int32_t DiscountAmount = 0;
  int32_t DiscountPercent = 0;
  int32_t FuelSurcharge = 0;
  int32_t FuelPercent = 0;
  int32_t ChargeWithFuel = 0;
  int16_t InputError = 0;  // 1 when the computation stopped for want of weight or class
};

// Rates the shipment. lineType is "S" (single line) or "J" (joint line); fields of result that the
// path taken does not set keep what the caller put there. A row whose weight is below 0 is not an
// article. InputError = 1 (with TotalWeight 0) when
// no article has a known class and the weight is over 200 lb, when the known classes weigh nothing,
// or when the shipment exceeds the tables (a weight above the last weight break, more than 9
// weight breaks or 26 classes, a class beyond position 18 or a rate column outside 0..18, or a
// result beyond the 32-bit range).
void ComputeRates(ArticleTable& articles, const RateTable& rates, int32_t rateBase,
                  const PackageRateTable& packageRates, const QByteArray& lineType, const TariffSpec& spec,
                  RatedCharges& result, const ProfileRecord& profile, bool isCanadianLane);

// The charge of a rate product (hundredths of a cent) rounded on its decimal text: the last digit
// dropped, then half up on the next one (12349 -> 123, 12350 -> 124, 7 -> 1).
int64_t roundRateProduct(int64_t product);
// The charge of a weight at a rate per hundredweight; the no-rate marker charges 10000000 cents.
int64_t rateCharge(int64_t weight, int64_t rate);
// A charge or surcharge rounded on the decimal text of x (15 significant digits): the digits
// before the point, plus 1 when the first digit after it is 5 or more.
int64_t roundChargeText(double x);
// The fuel surcharge of a charge: the percent (hundredths) of [Rating] "LTL Fuel Surcharge" for a
// billed weight below 20000 lb, "TL Fuel Surcharge" from 20000 lb, and the amount percent / 10000
// x charge rounded as above. percent is nullopt when the setting lies beyond the 32-bit range; the
// amount is 0 then and at 0 %. The callers decide what an amount beyond 32 bits does.
struct FuelSurcharge {
  std::optional<int32_t> percent;
  int64_t amount = 0;
};
FuelSurcharge fuelSurchargeFor(int64_t billedWeight, int64_t charge);
// The [Rating] key of that percent for a billed weight.
QString fuelSurchargeKey(int64_t billedWeight);
// Rule of discounts: amount / 10000 x percent, rounded as above.
int64_t percentOfAmount(int64_t amount, int64_t percent);

// The minimum charge of the shipment: one of the cells (1..2, 22..25) of the rate table, chosen by
// weight, rate base and the tariff's minimum-charge rules.
int32_t selectMinimumCharge(int64_t totalWeight, int32_t rateBase, const TariffSpec& spec, bool isCanadianLane,
                            const RateTable& rates);

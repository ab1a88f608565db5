#include "engine/lane_rates.h"

#include "engine/rate_computation.h"
#include "engine/tariff_query.h"
#include "engine/tariff_spec.h"
#include "platform/program_state.h"

namespace {

LaneRateCache& cache() {
  static LaneRateCache c = (platform::registerStateReset(resetLaneRateCacheForTests), LaneRateCache());
  return c;
}

}  // namespace

void GetLaneRates(const QByteArray& originZip, const QByteArray& destZip, int32_t& rateBase, RateTable& rateTable,
                  PackageRateTable& packageTable, QByteArray& resultCode) {
  TariffSpec spec;
  GetTariffSpec(spec);
  LaneRateCache& c = cache();
  if (originZip != c.OriginZip || destZip != c.DestZip) {
    c.OriginZip = originZip;
    c.DestZip = destZip;
    // A new pair starts from empty tables, so that no cell of the previous pair survives a query
    // that writes only part of them.
    c.RateBase = 0;
    c.Rates = RateTable();
    c.PackageRates = PackageRateTable();
    const QByteArray dateCode = tariffDateCode(spec);
    c.TariffResult = QueryTariff("R", spec.TariffId, dateCode, originZip, destZip, c.RateBase, c.Rates);
    c.DamagedFile = c.TariffResult != TariffResultCode::Found ? damagedTariffFile() : QByteArray();
    int32_t packageRateBase = c.RateBase;
    QueryPackageTariff("R", kPackageTariffId, dateCode, originZip, destZip, packageRateBase, c.PackageRates,
                       c.PackageResult);
  }

  rateBase = c.RateBase;
  for (int row = 1; row <= 2; ++row)
    for (int column = 22; column <= 25; ++column) rateTable.at(row, column) = c.Rates.at(row, column);
  for (int row = 1; row <= 10; ++row)
    for (int column = 1; column <= 18; ++column) rateTable.at(row, column) = c.Rates.at(row, column);
  for (int row = 1; row <= 2; ++row)
    for (int column = 1; column <= PackageRateTable::kSteps; ++column)
      packageTable.at(row, column) = c.PackageRates.at(row, column);
  packageTable.at(0, 0) = c.PackageRates.at(0, 0);
  resultCode = c.TariffResult;
}

const LaneRateCache& laneRateCache() { return cache(); }

QByteArray laneDamagedTariffFile() { return cache().DamagedFile; }

void resetLaneRateCacheForTests() { cache() = LaneRateCache(); }

#include "engine/lane_rates.h"

#include "engine/rate_computation.h"
#include "engine/tariff_query.h"
#include "engine/tariff_spec.h"
#include "platform/kept_files.h"
#include "platform/program_state.h"
#include "platform/text1252.h"

namespace {

LaneRateCache& cache() {
  static platform::ProgramState<LaneRateCache> c(resetLaneRateCache);
  return c.value();
}

}  // namespace

QByteArray QueryLaneRates(const TariffSpec& spec, const QByteArray& originZip, const QByteArray& destZip,
                          int32_t& rateBase, RateTable& rateTable, PackageRateTable& packageTable,
                          QByteArray& damagedFile) {
  // A record cut short is named; one of which nothing was read (its name all NULs) names no file.
  damagedFile = platform::toWindows1252(damagedTariffSpecFile());
  if (!damagedFile.isEmpty() || spec.TariffName.count('\0') == spec.TariffName.size()) {
    return TariffResultCode::FileMissing;
  }
  const QByteArray dateCode = tariffDateCode(spec);
  QByteArray code = QueryTariff("R", spec.TariffId, dateCode, originZip, destZip, rateBase, rateTable);
  // The package query names its own damaged files after any of the tariff's: the first stands.
  int32_t packageRateBase = rateBase;
  QByteArray packageCode;
  QueryPackageTariff("R", kPackageTariffId, dateCode, originZip, destZip, packageRateBase, packageTable, packageCode);
  damagedFile = damagedTariffFile();
  if (!damagedFile.isEmpty() && code == TariffResultCode::Found) code = TariffResultCode::FileMissing;
  return code;
}

void GetLaneRates(const QByteArray& originZip, const QByteArray& destZip, int32_t& rateBase, RateTable& rateTable,
                  PackageRateTable& packageTable, QByteArray& resultCode) {
  const platform::KeptFileCheck check;  // each file's stamp once for the spec and both queries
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
    c.TariffResult = QueryLaneRates(spec, originZip, destZip, c.RateBase, c.Rates, c.PackageRates, c.DamagedFile);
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

void resetLaneRateCache() { cache() = LaneRateCache(); }

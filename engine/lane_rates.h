#pragma once
// The lane rates of a ZIP pair with the one-pair cache that spares the tariff files when the same
// lane is rated or viewed again.
#include "engine/package_tariff.h"
#include "engine/tariff_files.h"

#include <QByteArray>
#include <cstdint>

struct TariffSpec;

// The rates of a pair from the tariff and the package tariff, as both programs rate a lane. Answers
// the tariff query's result code, or "06" when the tariff specification or a file of either query
// was found missing or cut short: damagedFile then names that file (empty otherwise), and the lane
// has no rates, so that nothing is priced from what was left of the file. A package tariff that
// is not installed gives no package rates and no failure.
QByteArray QueryLaneRates(const TariffSpec& spec, const QByteArray& originZip, const QByteArray& destZip,
                          int32_t& rateBase, RateTable& rateTable, PackageRateTable& packageTable,
                          QByteArray& damagedFile);

// The rates of the last ZIP pair asked for; a failed query is kept like a successful one.
struct LaneRateCache {
  QByteArray OriginZip;
  QByteArray DestZip;
  int32_t RateBase = 0;
  RateTable Rates;
  PackageRateTable PackageRates;
  QByteArray TariffResult;
  QByteArray DamagedFile;  // the file the failed query found missing or cut short
};

// The rates of the pair: queried from the tariff and the package tariff when the pair differs
// (exactly) from the last one asked for, otherwise served from the cache. Hands out the rate base,
// the minimum-charge cells (1..2, 22..25), the class rates (rows 1..10, columns 1..18), package
// rows 1 and 2 with cell (0, 0), and the tariff result code; no other cell of the caller's tables
// is written.
void GetLaneRates(const QByteArray& originZip, const QByteArray& destZip, int32_t& rateBase, RateTable& rateTable,
                  PackageRateTable& packageTable, QByteArray& resultCode);

// The cache as it stands (for the rate views and tests).
const LaneRateCache& laneRateCache();
// The tariff data file that made the last pair asked for fail (missing or cut short); empty when
// the pair's query met none.
QByteArray laneDamagedTariffFile();
// Forgets the kept pair: the data update after replacing the tariff; also the module's registered
// state reset.
void resetLaneRateCache();

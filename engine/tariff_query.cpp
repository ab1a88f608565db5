#include "engine/tariff_query.h"

#include "engine/base_rates.h"
#include "engine/exception_rates.h"
#include "engine/point_matrix.h"
#include "engine/tariff_scaling.h"
#include "engine/zip_point_file.h"
#include "platform/numbers.h"
#include "platform/text_line_reader.h"

namespace {

QByteArray failed(const QByteArray& code, int32_t& rateBase, RateTable& rateTable) {
  rateBase = 0;
  rateTable.at(2, 1) = 0;
  rateTable.at(1, 22) = 0;
  return code;
}

// The optional factor of every rated lane, in hundredths of a percent; a file without a first
// line counts as absent.
bool scaleByAfsFile(RateTable& rateTable) {
  platform::TextLineReader reader;
  if (!reader.open(QStringLiteral("AFSFILE.DAT"))) return true;
  QByteArray line;
  if (!reader.next(line)) return true;
  reader.close();
  return scaleRateTable(platform::numericValue(line), rateTable);
}

}  // namespace

QByteArray QueryTariff(const QByteArray& mode, const QByteArray& tariffId, const QByteArray& dateCode,
                       const QByteArray& originZip, const QByteArray& destZip, int32_t& rateBase,
                       RateTable& rateTable) {
  clearDamagedTariffFile();
  if (mode == "I" || mode == "C") return TariffResultCode::Found;

  // The names differ only in their prefix: the date code is read once.
  const QByteArray zbName = TariffFileName(tariffId, "ZB.", dateCode);
  const QByteArray extension = zbName.mid(tariffId.size() + 3);
  auto name = [&](const char* prefix) { return tariffId + prefix + extension; };
  ZipPointRecord origin;
  ZipPointRecord dest;
  QByteArray code = LookupZipPoints(originZip, destZip, zbName, origin, dest);
  if (code != TariffResultCode::Found) return failed(code, rateBase, rateTable);
  if (mode == "E") return code;

  PointPairLane lane;
  code = LookupPointMatrix(name("MX."), origin, dest, lane);
  if (code != TariffResultCode::Found) return failed(code, rateBase, rateTable);

  if (lane.LaneType == 'B') {
    BaseRateLane baseLane;
    baseLane.brFileName = name("BR.");
    baseLane.mcFileName = name("MC.");
    baseLane.aeFileName = name("AE.");
    baseLane.laFileName = name("LA.");
    baseLane.cmFileName = name("CM.");
    baseLane.originZip = originZip;
    baseLane.destZip = destZip;
    baseLane.dateCode = dateCode;
    baseLane.laneNumber = lane.LaneNumber;
    baseLane.pairRateBaseOffset = lane.PairRateBaseOffset;
    baseLane.rateBaseStep1Sum = int32_t(origin.RateBaseStep1) + dest.RateBaseStep1;
    baseLane.rateBaseStep2Sum = int32_t(origin.RateBaseStep2) + dest.RateBaseStep2;
    baseLane.pairMinChargeColumn = lane.PairMinChargeColumn;
    baseLane.originAdjustRecord = origin.AdjustRecord;
    baseLane.destAdjustRecord = dest.AdjustRecord;
    code = ReadBaseRates(baseLane, rateBase, rateTable);
  } else {
    // The points' adjustment records belong to base-rate lanes; exception lanes carry their
    // own rates and take only the ZIP3-pair adjustment.
    code = ReadExceptionRates(name("ER."), name("AE."), name("LA."), originZip, destZip, lane.LaneNumber, 0, 0, rateBase,
                              rateTable);
  }
  if (code != TariffResultCode::Found) return failed(code, rateBase, rateTable);

  if (!scaleByAfsFile(rateTable)) return failed(TariffResultCode::NoRate, rateBase, rateTable);
  return code;
}

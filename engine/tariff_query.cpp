#include "engine/tariff_query.h"

#include "engine/base_rates.h"
#include "engine/data_file_checks.h"
#include "engine/exception_rates.h"
#include "engine/lane_adjustments.h"
#include "engine/point_matrix.h"
#include "engine/tariff_scaling.h"
#include "engine/tariff_spec.h"
#include "engine/zip_point_file.h"
#include "platform/files.h"
#include "platform/numbers.h"
#include "platform/kept_files.h"
#include "platform/text1252.h"

#include <optional>

namespace {

QByteArray failed(const QByteArray& code, int32_t& rateBase, RateTable& rateTable) {
  rateBase = 0;
  rateTable.at(2, 1) = 0;
  rateTable.at(1, 22) = 0;
  return code;
}

const char kAfsFile[] = "AFSFILE.DAT";

// The optional factor of every rated lane, in hundredths of a percent: the number of the file's
// first line, ended by CR LF, LF or the end of the file. A file without it (empty, or a first line
// that is no number) is named by the file's check, and the lane is not rated.
QByteArray scaleByAfsFile(RateTable& rateTable) {
  // The factor of the file's first line, kept per version of the file; nullopt when there is none.
  static platform::PerFileVersion<std::optional<double>> factors([](const QByteArray& content) {
    const QList<QByteArray> lines = platform::splitLines(content);
    if (lines.isEmpty()) return std::optional<double>();
    return std::optional<double>(platform::numericValue(lines.first()));
  });
  static const QString afsFile = QString::fromLatin1(kAfsFile);
  const std::shared_ptr<const std::optional<double>> factor = factors.get(afsFile);
  // No file means no factor; one that is there but cannot be read would drop the factor unseen.
  if (!factor && platform::fileUnreadable(afsFile)) {
    noteDamagedTariffFile(kAfsFile);
    return TariffResultCode::NoRate;
  }
  if (!factor) return TariffResultCode::Found;
  if (!*factor) {
    noteDamagedTariffFile(kAfsFile);
    return TariffResultCode::NoRate;
  }
  return scaleRateTable(**factor, rateTable) ? TariffResultCode::Found : TariffResultCode::NoRate;
}

// The first file of the tariff's set that is there and not whole. Every file is checked, not only
// those the lane reads: a damaged installation is told whatever the pair.
QByteArray damagedTariffDataFile(const TariffFileNames& names) {
  const std::pair<const QByteArray*, DataFileKind> files[] = {
      {&names.zb, DataFileKind::ZipPoints},       {&names.mx, DataFileKind::PointMatrix},
      {&names.br, DataFileKind::BaseRates},       {&names.er, DataFileKind::ExceptionRates},
      {&names.ae, DataFileKind::LaneAdjustments}, {&names.la, DataFileKind::LaneAdjustMap},
      {&names.mc, DataFileKind::MinChargeTable},  {&names.cm, DataFileKind::RbMinChargeTable}};
  for (const auto& [name, kind] : files) {
    if (dataFileDamaged(tariffFileKey(*name), kind)) return *name;
  }
  // The map names adjustment records by number: one the adjustment file does not hold shows a map
  // overwritten or an adjustment file cut at a record boundary (the map's highest number is kept
  // per version of the map).
  static platform::PerFileVersion<int> highestAdjustment([](const QByteArray& map) {
    int highest = 0;
    for (const char c : map) highest = qMax(highest, int(uint8_t(c)));
    return highest;
  });
  const QString mapKey = tariffFileKey(names.la);
  platform::KeptFile adjustments;
  if (platform::keptFileExists(mapKey) && adjustments.open(tariffFileKey(names.ae))) {
    const std::shared_ptr<const int> highest = highestAdjustment.get(mapKey);
    // Either the map was overwritten or the adjustment file lost its last records: both are named.
    if (highest && *highest > adjustments.recordCount(LaneAdjustRecord::kLength)) return names.ae + " or " + names.la;
  }
  static const QString afsFile = QString::fromLatin1(kAfsFile);
  if (dataFileDamaged(afsFile, DataFileKind::AfsFactor)) return kAfsFile;
  return {};
}

}  // namespace

QByteArray QueryTariff(const QByteArray& mode, const QByteArray& tariffId, const QByteArray& dateCode,
                       const QByteArray& originZip, const QByteArray& destZip, int32_t& rateBase,
                       RateTable& rateTable) {
  clearDamagedTariffFile();
  if (mode == "I" || mode == "C") return TariffResultCode::Found;
  const platform::KeptFileCheck check;  // each file's stamp once for the whole query

  // Names built from a damaged specification are no file names: the specification is named.
  const QString spec = damagedTariffSpecFile();
  if (!spec.isEmpty()) {
    noteDamagedTariffFile(platform::toWindows1252(spec));
    return failed(TariffResultCode::FileMissing, rateBase, rateTable);
  }
  const TariffFileNames names = tariffFileNames(tariffId, dateCode);
  // The ZIP check ("E") reads the ZIP point file alone, and names it alone: the rest of the set is
  // checked by the rating.
  const QByteArray damaged = mode == "E" ? (dataFileDamaged(tariffFileKey(names.zb), DataFileKind::ZipPoints) ? names.zb : QByteArray())
                                         : damagedTariffDataFile(names);
  if (!damaged.isEmpty()) {
    noteDamagedTariffFile(damaged);
    return failed(TariffResultCode::FileMissing, rateBase, rateTable);
  }
  ZipPointRecord origin;
  ZipPointRecord dest;
  QByteArray code = LookupZipPoints(originZip, destZip, names.zb, origin, dest);
  if (code != TariffResultCode::Found) return failed(code, rateBase, rateTable);
  if (mode == "E") return code;

  PointPairLane lane;
  code = LookupPointMatrix(names.mx, origin, dest, lane, PointMatrixRead::LaneOfExceptionLanes);
  if (code != TariffResultCode::Found) return failed(code, rateBase, rateTable);

  if (lane.LaneType == 'B') {
    BaseRateLane baseLane;
    baseLane.brFileName = names.br;
    baseLane.mcFileName = names.mc;
    baseLane.aeFileName = names.ae;
    baseLane.laFileName = names.la;
    baseLane.cmFileName = names.cm;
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
    code = ReadExceptionRates(names.er, names.ae, names.la, originZip, destZip, lane.LaneNumber, 0, 0, rateBase,
                              rateTable);
  }
  if (code != TariffResultCode::Found) return failed(code, rateBase, rateTable);

  code = scaleByAfsFile(rateTable);
  if (code != TariffResultCode::Found) return failed(code, rateBase, rateTable);
  return code;
}

#include "engine/package_tariff.h"

#include "engine/data_file_checks.h"
#include "engine/tariff_spec.h"
#include "platform/binary_io.h"
#include "platform/kept_files.h"
#include "platform/files.h"
#include "platform/numbers.h"

#include <QHash>
#include <tuple>
#include <QList>
#include <cstdint>
#include <QString>

namespace {

constexpr qint64 kRateRecordLength = 36;  // lowest weight, eight zone charges
constexpr qint64 kAreaRecordLength = 38;  // key, unused 32-bit value, eight zone additions
constexpr int kZones = 8;

// The 1-based record number a ZIP text names: its numeric value made whole (0 when it has none
// or it is out of any file's reach).
qint64 zipNumber(const QByteArray& zip) {
  const double value = platform::roundHalfEven(platform::numericValue(zip));
  return value >= 1 && value <= 1e12 ? static_cast<qint64>(value) : 0;
}

// The highest ZIP the per-ZIP files hold an entry for.
constexpr qint64 kHighestZip = 99999;

// The qualification byte of a ZIP; a code without a ZIP's value (a Canadian postal code) does not
// qualify. The file holds a byte for every ZIP: one beyond its end was cut off (cutShort).
bool qualifies(platform::KeptFile& file, qint64 zip, bool& cutShort) {
  if (zip < 1 || zip > kHighestZip) return false;
  QByteArray byte;
  if (!file.readAt(zip - 1, 1, byte)) {
    cutShort = true;
    return false;
  }
  return uint8_t(byte[0]) == 1;
}

// The zone point of a ZIP, as the qualification byte: none for a code without a ZIP's value, and
// cutShort for a ZIP beyond the end of the file.
int16_t zonePoint(platform::KeptFile& file, qint64 zip, bool& cutShort) {
  if (zip < 1 || zip > kHighestZip) return 0;
  QByteArray bytes;
  if (!file.readAt((zip - 1) * 2, 2, bytes)) {
    cutShort = true;
    return 0;
  }
  return platform::LeReader(bytes).i16();
}

// The package zone of the pair of zone points: the cell of the larger point's row and the smaller
// point's column. A cell outside the matrix counts as no zone; cutShort tells a cell of the matrix
// that the file ends before.
int16_t pairZone(platform::KeptFile& file, int16_t p, int16_t q, bool& cutShort) {
  QByteArray bytes;
  if (!file.readAt(0, 4, bytes)) return 0;
  const qint64 rowLength = platform::LeReader(bytes).i32();
  const qint64 high = qMax(p, q);
  const qint64 low = qMin(p, q);
  if (rowLength < 1 || low < 1) return 0;
  const qint64 offset = 4 + ((high - 1) * rowLength + (low - 1)) * 2;
  if (!file.readAt(offset, 2, bytes)) {
    cutShort = true;
    return 0;
  }
  return platform::LeReader(bytes).i16();
}

// The area keys of a key file by the first five characters of their lines (all of a shorter
// line), each from the first line that begins so.
QHash<QByteArray, qint64> areaKeysByZip(const QByteArray& content) {
  QHash<QByteArray, qint64> keys;
  for (const QByteArray& line : platform::splitLines(content)) {
    const QByteArray zip = line.left(5);
    if (keys.contains(zip)) continue;
    const double key = platform::roundHalfEven(platform::numericValue(line.mid(5, 6)));
    keys.insert(zip, key >= -1e9 && key <= 1e9 ? static_cast<qint64>(key) : 0);
  }
  return keys;
}

// The area key of the destination: that of the first line whose first five characters are the
// ZIP. The lines are indexed once per version of the file rather than scanned per query.
qint64 areaKey(const QString& fileName, const QByteArray& destZip) {
  static platform::PerFileVersion<QHash<QByteArray, qint64>> keyFiles(areaKeysByZip);
  const std::shared_ptr<const QHash<QByteArray, qint64>> keys = keyFiles.get(fileName);
  return keys ? keys->value(destZip, 0) : 0;
}

int32_t zoneValue(QByteArrayView record, qsizetype firstZoneOffset, int zone) {
  platform::LeReader reader(record);
  reader.seek(firstZoneOffset + (zone - 1) * 4);
  return reader.i32();
}

void clearTable(PackageRateTable& table) {
  for (int j = 1; j <= PackageRateTable::kSteps; ++j) {
    table.at(1, j) = 0;
    table.at(2, j) = 0;
  }
  table.at(0, 0) = 0;
}

// The files of the package tariff for a tariff and date code. Those read by record stay open
// from the check that all are there to the end of the query.
struct PackageFiles {
  const TariffFileNames& names;
  QString zoneName, matrixName, rateName, area, zipKey;
  platform::KeptFile zone, matrix, rate, qualify;
  explicit PackageFiles(const TariffFileNames& fileNames)
      : names(fileNames),
        zoneName(tariffFileKey(names.zb)),
        matrixName(tariffFileKey(names.mx)),
        rateName(tariffFileKey(names.rt)),
        area(tariffFileKey(names.aa)),
        zipKey(tariffFileKey(names.az)) {}
  bool allPresent() {
    static const QString qualifyName = QString::fromLatin1(kPackageQualifyFile);
    return zone.open(zoneName) && matrix.open(matrixName) && rate.open(rateName) && qualify.open(qualifyName) &&
           platform::keptFileExists(area) && platform::keptFileExists(zipKey);
  }
  // A file of the set that is there but cannot be read is named: the lane would otherwise lose its
  // package rates without a word. False when none is.
  bool anyUnreadable() const {
    const std::pair<const QString*, QByteArray> files[] = {{&zoneName, names.zb},
                                                           {&matrixName, names.mx},
                                                           {&rateName, names.rt},
                                                           {nullptr, kPackageQualifyFile},
                                                           {&area, names.aa},
                                                           {&zipKey, names.az}};
    for (const auto& [key, name] : files) {
      if (platform::fileUnreadable(key ? *key : QString::fromLatin1(name))) {
        noteDamagedTariffFile(name);
        return true;
      }
    }
    return false;
  }
  // Every file of the package tariff whole, as its kind says (engine/data_file_checks.h): one that
  // is not is named, and the lane has no package rates.
  bool allWhole() const {
    static const QString qualifyName = QString::fromLatin1(kPackageQualifyFile);
    const std::tuple<const QString*, QByteArray, DataFileKind> files[] = {
        {&zoneName, names.zb, DataFileKind::PackageZonePoints}, {&matrixName, names.mx, DataFileKind::PackageMatrix},
        {&rateName, names.rt, DataFileKind::PackageRates},      {&area, names.aa, DataFileKind::PackageAreaRates},
        {&zipKey, names.az, DataFileKind::PackageAreaKeys},     {&qualifyName, kPackageQualifyFile, DataFileKind::PackageQualify}};
    for (const auto& [key, name, kind] : files) {
      if (dataFileDamaged(*key, kind)) {
        noteDamagedTariffFile(name);
        return false;
      }
    }
    return true;
  }
};

// Both points must qualify for package rates. A point the file cannot answer for is no point
// without package rates: the file is named and the lane has no rates.
QByteArray qualifyPoints(platform::KeptFile& file, qint64 origin, qint64 dest) {
  bool cutShort = false;
  const bool originQualifies = qualifies(file, origin, cutShort);
  const bool destQualifies = qualifies(file, dest, cutShort);
  if (cutShort) {
    noteDamagedTariffFile(kPackageQualifyFile);
    return TariffResultCode::NoRate;
  }
  if (!originQualifies) return TariffResultCode::OriginNotFound;
  if (!destQualifies) return TariffResultCode::DestNotFound;
  return TariffResultCode::Found;
}

// The zone points of both ZIPs.
QByteArray zonePoints(platform::KeptFile& file, const QByteArray& fileName, qint64 origin, qint64 dest, int16_t& p,
                      int16_t& q) {
  bool cutShort = false;
  p = zonePoint(file, origin, cutShort);
  q = zonePoint(file, dest, cutShort);
  if (cutShort) {
    noteDamagedTariffFile(fileName);
    return TariffResultCode::NoRate;
  }
  if (p == 0) return TariffResultCode::OriginNotFound;
  if (q == 0) return TariffResultCode::DestNotFound;
  return TariffResultCode::Found;
}

// The zone of the pair of points.
QByteArray laneZone(platform::KeptFile& file, const QByteArray& fileName, int16_t p, int16_t q, int& zone) {
  bool cutShort = false;
  zone = pairZone(file, p, q, cutShort);
  if (cutShort) noteDamagedTariffFile(fileName);
  // The rate records carry eight zones; any other zone value cannot be rated.
  if (zone < 1 || zone > kZones) return TariffResultCode::NoRate;
  return TariffResultCode::Found;
}

// The bracket weights and the zone's rates of the nineteen steps.
QByteArray readZoneRates(platform::KeptFile& file, int zone, PackageRateTable& filled) {
  // The nineteen records in one read; a rate file of fewer steps cannot rate the lane.
  QByteArray records;
  if (!file.readAt(0, PackageRateTable::kSteps * kRateRecordLength, records)) return TariffResultCode::NoRate;
  for (int j = 1; j <= PackageRateTable::kSteps; ++j) {
    const QByteArrayView record = QByteArrayView(records).sliced((j - 1) * kRateRecordLength, kRateRecordLength);
    platform::LeReader reader(record);
    filled.at(1, j) = reader.i32();
    filled.at(2, j) = zoneValue(record, 4, zone);
  }
  return TariffResultCode::Found;
}

// The additional charges of the destination's area, added to the zone's rates.
QByteArray addAreaCharges(const QString& areaFile, const QByteArray& areaName, qint64 key, int zone,
                          PackageRateTable& filled) {
  // The keys are searched record by record: the file is read whole once, not per record.
  platform::KeptFile file;
  QByteArray content;
  if (!file.open(areaFile) || !file.readAt(0, file.size(), content)) return TariffResultCode::FileMissing;
  // A file of part records, or an area that runs past its end, was cut short.
  auto cutShort = [&areaName] {
    noteDamagedTariffFile(areaName);
    return TariffResultCode::NoRate;
  };
  if (content.size() % kAreaRecordLength != 0) return cutShort();
  const qint64 records = content.size() / kAreaRecordLength;
  auto record = [&content](qint64 n) {
    return QByteArrayView(content).sliced((n - 1) * kAreaRecordLength, kAreaRecordLength);
  };
  qint64 first = 0;
  for (qint64 n = 1; n <= records && first == 0; ++n) {
    if (platform::LeReader(record(n)).i16() == key) first = n;
  }
  // An area the file does not hold whole (its key missing, or fewer than nineteen records from
  // it) would give wrong charges: the file is named and the lane has no package rates.
  if (first == 0 || first + PackageRateTable::kSteps - 1 > records) return cutShort();
  for (int j = 1; j <= PackageRateTable::kSteps; ++j) {
    const qint64 charge = qint64(filled.at(2, j)) + zoneValue(record(first + j - 1), 6, zone);
    if (charge < INT32_MIN || charge > INT32_MAX) return TariffResultCode::NoRate;
    filled.at(2, j) = static_cast<int32_t>(charge);
  }
  return TariffResultCode::Found;
}

}  // namespace

void QueryPackageTariff(const QByteArray& mode, const QByteArray& tariffId, const QByteArray& dateCode,
                        const QByteArray& originZip, const QByteArray& destZip, int32_t /*rateBase*/,
                        PackageRateTable& packageTable, QByteArray& resultCode) {
  resultCode = TariffResultCode::Found;
  if (mode == "I" || mode == "C") return;
  clearTable(packageTable);
  const platform::KeptFileCheck check;  // each file's stamp once for the whole query

  const TariffFileNames names = tariffFileNames(tariffId, dateCode);
  PackageFiles files(names);
  // A package tariff named from a damaged specification has no files of its own to read.
  if (!damagedTariffSpecFile().isEmpty()) {
    resultCode = TariffResultCode::FileMissing;
    return;
  }
  if (!files.allPresent()) {
    resultCode = files.anyUnreadable() ? TariffResultCode::NoRate : TariffResultCode::FileMissing;
    return;
  }
  if (!files.allWhole()) {
    resultCode = TariffResultCode::NoRate;
    return;
  }
  const qint64 origin = zipNumber(originZip);
  const qint64 dest = zipNumber(destZip);
  resultCode = qualifyPoints(files.qualify, origin, dest);
  if (resultCode != TariffResultCode::Found) return;

  int16_t p = 0;
  int16_t q = 0;
  resultCode = zonePoints(files.zone, names.zb, origin, dest, p, q);
  if (resultCode != TariffResultCode::Found) return;
  int zone = 0;
  resultCode = laneZone(files.matrix, names.mx, p, q, zone);
  if (resultCode != TariffResultCode::Found) return;

  // The table is filled only once the whole lane is known, so that every failure leaves it clear.
  PackageRateTable filled = packageTable;
  resultCode = readZoneRates(files.rate, zone, filled);
  if (resultCode != TariffResultCode::Found) return;
  filled.at(0, 0) = zone;
  const qint64 key = areaKey(files.zipKey, destZip);
  if (key > 0) {
    resultCode = addAreaCharges(files.area, names.aa, key, zone, filled);
    if (resultCode != TariffResultCode::Found) return;
  }
  packageTable = filled;
}

#include "engine/zip_point_file.h"

#include "engine/tariff_files.h"
#include "platform/binary_io.h"
#include "platform/kept_files.h"

namespace {

// The record number of a ZIP: its value when it is exactly five digits, else 0. ZIP 00000 has
// no record (it would lie before the file's first byte), so it is not served either.
int zipRecordNumber(const QByteArray& zip) {
  if (zip.size() != 5) return 0;
  int value = 0;
  for (char ch : zip) {
    if (ch < '0' || ch > '9') return 0;
    value = value * 10 + (ch - '0');
  }
  return value;
}

// The file holds a record for every ZIP up to 99999, so a five-digit ZIP whose record is not all
// there means the file was cut short.
bool findZip(platform::KeptFile& file, const QByteArray& fileName, const QByteArray& zip, ZipPointRecord& out) {
  const int number = zipRecordNumber(zip);
  if (number == 0) return false;
  QByteArray data;
  ZipPointRecord record;
  if (!file.readRecord(number, ZipPointRecord::kLength, data) || !decodeZipPointRecord(data, record)) {
    noteDamagedTariffFile(fileName);
    return false;
  }
  if (record.PointA == 0) return false;
  out = record;
  return true;
}

}  // namespace

bool decodeZipPointRecord(QByteArrayView data, ZipPointRecord& out) {
  platform::LeReader in(data);
  ZipPointRecord record;
  record.PointA = in.i16();
  record.PointB = in.i16();
  record.PointC = in.i16();
  record.PointD = in.i16();
  record.RateBaseStep1 = in.i16();
  record.RateBaseStep2 = in.i16();
  record.AdjustRecord = in.i16();
  if (!in.ok()) return false;
  out = record;
  return true;
}

QByteArray LookupZipPoints(const QByteArray& originZip, const QByteArray& destZip, const QByteArray& zbFileName,
                           ZipPointRecord& originRecord, ZipPointRecord& destRecord) {
  platform::KeptFile file;
  // A file of part records was cut short: no ZIP is looked up in what is left of it.
  if (!file.open(tariffFileKey(zbFileName)) || file.size() % ZipPointRecord::kLength != 0) {
    noteDamagedTariffFile(zbFileName);
    return TariffResultCode::FileMissing;
  }
  const bool originFound = findZip(file, zbFileName, originZip, originRecord);
  // A check of one point asks for the same ZIP at both ends: its record is read once.
  bool destFound;
  if (destZip == originZip) {
    destFound = originFound;
    if (destFound) destRecord = originRecord;
  } else {
    destFound = findZip(file, zbFileName, destZip, destRecord);
  }
  file.close();
  if (!originFound) return TariffResultCode::OriginNotFound;
  if (!destFound) return TariffResultCode::DestNotFound;
  return TariffResultCode::Found;
}

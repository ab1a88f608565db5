#pragma once
// The ZIP point file (prefix "ZB."): one 14-byte record per five-digit ZIP, record z at byte
// offset (z - 1) * 14, telling whether the tariff serves the ZIP and where it lies in the
// point-pair matrix.
#include <QByteArray>
#include <QByteArrayView>
#include <cstdint>

struct ZipPointRecord {
  int16_t PointA = 0;  // point in matrix section A; 0 = the ZIP is not served
  int16_t PointB = 0;
  int16_t PointC = 0;
  int16_t PointD = 0;  // 0 = no section-D point
  int16_t RateBaseStep1 = 0;
  int16_t RateBaseStep2 = 0;
  int16_t AdjustRecord = 0;  // lane adjustment record of the family rules; 0 = none

  static constexpr int kLength = 14;
};

// Decodes a 14-byte record; false when fewer bytes are given.
bool decodeZipPointRecord(QByteArrayView data, ZipPointRecord& out);

// Looks up both ZIPs (always both) and writes the record of each ZIP found. A ZIP is found when it
// is exactly five digits, its record lies inside the file and its PointA is not 0. Answers "0",
// "03" (origin not found), "04" (destination not found) or "06" (file missing, nothing written).
QByteArray LookupZipPoints(const QByteArray& originZip, const QByteArray& destZip, const QByteArray& zbFileName,
                           ZipPointRecord& originRecord, ZipPointRecord& destRecord);

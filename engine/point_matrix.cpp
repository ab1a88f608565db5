#include "engine/point_matrix.h"

#include "engine/tariff_files.h"
#include "platform/binary_io.h"
#include "platform/kept_files.h"

#include <algorithm>
#include <limits>

namespace {

constexpr int kOutsideSection = -1;
constexpr int kPastFileEnd = -2;

// The byte of a section for the pair; kOutsideSection when the index is negative or the position
// passes the section's bound, kPastFileEnd when the file ends before it. With read false the
// position is checked alone, as the read would check it, and 0 answered.
int sectionByte(platform::KeptFile& file, int64_t start, int64_t points, int64_t p, int64_t q, int64_t bound,
                bool read = true) {
  const int64_t k = pointPairIndex(p, q, points);
  if (k < 0) return kOutsideSection;
  const int64_t position = start + k;
  if (position > bound) return kOutsideSection;
  if (!read) return position >= 1 && position <= file.size() ? 0 : kPastFileEnd;
  QByteArray data;
  if (!file.readAt(position - 1, 1, data)) return kPastFileEnd;
  return uint8_t(data[0]);
}

// Each section holds a byte for every pair of its points: a header that counts more than the file
// holds belongs to a file cut short.
bool sectionsWithinFile(const PointMatrixHeader& header, int64_t fileSize) {
  const std::pair<int64_t, int64_t> sections[] = {{header.StartA, header.PointsA},
                                                  {header.StartB, header.PointsB},
                                                  {header.StartC, header.PointsC},
                                                  {header.StartD, header.PointsD}};
  for (const auto& [start, points] : sections) {
    if (points > 0 && start + points * (points + 1) / 2 > fileSize) return false;
  }
  return true;
}

}  // namespace

bool decodePointMatrixHeader(QByteArrayView data, PointMatrixHeader& out) {
  if (data.size() < PointMatrixHeader::kLength) return false;
  platform::LeReader in(data);
  PointMatrixHeader header;
  header.StartA = in.i32();
  header.PointsA = in.i32();
  header.StartB = in.i32();
  header.PointsB = in.i32();
  header.StartC = in.i32();
  header.PointsC = in.i32();
  header.StartD = in.i32();
  header.PointsD = in.i32();
  if (!in.ok()) return false;
  out = header;
  return true;
}

int64_t pointPairIndex(int64_t p, int64_t q, int64_t n) {
  const int64_t a = std::min(p, q);
  const int64_t b = std::max(p, q);
  return (a * a + a) / 2 + (n - a) * (a - 1) + (b - a);
}

QByteArray LookupPointMatrix(const QByteArray& mxFileName, const ZipPointRecord& originRecord,
                             const ZipPointRecord& destRecord, PointPairLane& lane, PointMatrixRead read) {
  // A position the file does not reach (its header included) means the file was cut short.
  auto noRate = [&](int byte) {
    if (byte == kPastFileEnd) noteDamagedTariffFile(mxFileName);
    return TariffResultCode::NoRate;
  };
  platform::KeptFile file;
  if (!file.open(tariffFileKey(mxFileName))) {
    noteDamagedTariffFile(mxFileName);
    return TariffResultCode::FileMissing;
  }
  QByteArray data;
  PointMatrixHeader header;
  if (!file.readAt(0, PointMatrixHeader::kLength, data) || !decodePointMatrixHeader(data, header) ||
      !sectionsWithinFile(header, file.size())) {
    return noRate(kPastFileEnd);
  }
  // Sections C and D end with the file.
  constexpr int64_t kToFileEnd = std::numeric_limits<int64_t>::max();

  // Section A: the high part of the lane number and its type; 127 = no rate.
  const int a = sectionByte(file, header.StartA, header.PointsA, originRecord.PointA, destRecord.PointA, header.StartB);
  if (a < 0 || a == 127) return noRate(a);
  const int32_t high = a > 128 ? (a - 255) * 256 - 1 : (a - 1) * 256 + 1;
  // Sections C and D serve base-rate lanes.
  const bool readBaseValues = high >= 0 || read == PointMatrixRead::AllSections;

  // Section B: the low part.
  const int low = sectionByte(file, header.StartB, header.PointsB, originRecord.PointB, destRecord.PointB, header.StartC);
  if (low < 0) return noRate(low);

  const int offset = sectionByte(file, header.StartC, header.PointsC, originRecord.PointC, destRecord.PointC, kToFileEnd,
                                 readBaseValues);
  if (offset < 0) return noRate(offset);
  lane.PairRateBaseOffset = int16_t(offset);

  if (originRecord.PointD != 0 && destRecord.PointD != 0) {
    const int column = sectionByte(file, header.StartD, header.PointsD, originRecord.PointD, destRecord.PointD, kToFileEnd,
                                   readBaseValues);
    if (column < 0) return noRate(column);
    lane.PairMinChargeColumn = int16_t(column);
  } else {
    lane.PairMinChargeColumn = 0;
  }
  file.close();

  // A negative high part marks an exception lane; its magnitude counts.
  lane.LaneType = high < 0 ? 'E' : 'B';
  lane.LaneNumber = (high < 0 ? -high : high) + low;
  return TariffResultCode::Found;
}

/*
 * Builds blank lane records and converts lanes to and from their fixed binary layout. The layout
 * has no tags or separators, so the encoder and decoder must pass through the same fields in the
 * same order and widths; a change to one alone shifts every later field.
 */
#include "profiles/lane_record.h"

#include "platform/binary_io.h"

namespace {
// Brings the record to its full length: 24 bytes of bounds, 2 x 48 of numbers, 1 + 37 + 2 at the
// end make 160.
constexpr int kFillerLength = 37;
}

LaneDiscountRecord newLaneRecord() {
  LaneDiscountRecord lane;
  const QByteArray blank(LaneDiscountRecord::kBoundLength, ' ');
  lane.FromLow = lane.FromHigh = lane.ToLow = lane.ToHigh = blank;
  lane.ApplyCode = "C";
  lane.Filler = kLaneFiller;
  lane.RecordEnd = "\r\n";
  return lane;
}

QByteArray encodeLaneRecord(const LaneDiscountRecord& lane) {
  platform::LeWriter w;
  w.bytes(lane.FromLow, LaneDiscountRecord::kBoundLength);
  w.bytes(lane.FromHigh, LaneDiscountRecord::kBoundLength);
  w.bytes(lane.ToLow, LaneDiscountRecord::kBoundLength);
  w.bytes(lane.ToHigh, LaneDiscountRecord::kBoundLength);
  // All eleven slots go out, slot 0 included, which puts SingleLineAMC at byte offset 68.
  for (int32_t v : lane.SingleLine) w.i32(v);
  w.i32(lane.SingleLineAMC);
  for (int32_t v : lane.JointLine) w.i32(v);
  w.i32(lane.JointLineAMC);
  w.bytes(lane.ApplyCode, 1);
  w.bytes(lane.Filler, kFillerLength);
  w.bytes(lane.RecordEnd, 2);
  return w.data();
}

LaneDiscountRecord decodeLaneRecord(const QByteArray& bytes) {
  QByteArray data = bytes.left(LaneDiscountRecord::kRecordLength);
  // The cut above keeps this count from going negative; 100 bytes of input gain 60 zeros, so
  // JointLine slots 7 to 10 read as 0.
  data.append(QByteArray(LaneDiscountRecord::kRecordLength - data.size(), '\0'));
  platform::LeReader r(data);
  LaneDiscountRecord lane;
  lane.FromLow = r.bytes(LaneDiscountRecord::kBoundLength);
  lane.FromHigh = r.bytes(LaneDiscountRecord::kBoundLength);
  lane.ToLow = r.bytes(LaneDiscountRecord::kBoundLength);
  lane.ToHigh = r.bytes(LaneDiscountRecord::kBoundLength);
  for (int32_t& v : lane.SingleLine) v = r.i32();
  lane.SingleLineAMC = r.i32();
  for (int32_t& v : lane.JointLine) v = r.i32();
  lane.JointLineAMC = r.i32();
  lane.ApplyCode = r.bytes(1);
  lane.Filler = r.bytes(kFillerLength);
  lane.RecordEnd = r.bytes(2);
  return lane;
}

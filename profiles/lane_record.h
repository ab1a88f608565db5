#pragma once
// The discounts of one lane between two point-code ranges: one 160-byte record of a lane file
// ("<profile>.lan", TEMPLANE.DAT, LANEDELE.DAT). Whole percent and whole dollars, unlike the
// profile's hundredths and cents.
#include <QByteArray>
#include <array>
#include <cstdint>

struct LaneDiscountRecord {
  QByteArray FromLow;                    // 6 characters each; US bounds are five digits and a blank
  QByteArray FromHigh;
  QByteArray ToLow;
  QByteArray ToHigh;
  std::array<int32_t, 11> SingleLine{};  // whole percent; 1 minimum charge, 2..10 weight groups
  int32_t SingleLineAMC = 0;             // whole dollars
  std::array<int32_t, 11> JointLine{};
  int32_t JointLineAMC = 0;
  QByteArray ApplyCode;                  // 1 character, "C"
  QByteArray Filler;                     // 37 characters
  QByteArray RecordEnd;                  // carriage return, line feed

  static constexpr int kRecordLength = 160;
  static constexpr int kBoundLength = 6;
};

// The filler every lane written by the programs carries.
inline constexpr char kLaneFiller[] = "EXTRA SPACExxxxxxxxxxxxxxxxxxxxxxxxxX";

// A lane with blank bounds, zero discounts and the fixed trailing fields.
LaneDiscountRecord newLaneRecord();
QByteArray encodeLaneRecord(const LaneDiscountRecord& record);  // exactly 160 bytes
LaneDiscountRecord decodeLaneRecord(const QByteArray& bytes);   // missing bytes read as zero

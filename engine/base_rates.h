#pragma once
// The base rate file (prefix "BR."): a 300-byte header, 60-byte rate base records from
// RecordStart, and 1080-byte class factor tables that turn a record's weight-group base values
// into the class rates of a base-rate lane.
#include "engine/tariff_files.h"

#include <QByteArray>
#include <QByteArrayView>
#include <array>
#include <cstdint>

struct BaseRateHeader {
  int32_t RecordStart = 0;       // 1-based position of rate base record 1
  int32_t FactorTableStart = 0;  // bytes from RecordStart to class factor table 1
  // 292 bytes of text follow, not used: only the header's whole length is checked.

  static constexpr int kLength = 300;
};

struct RateBaseRecord {
  int32_t RateBaseNumber = 0;
  int32_t FactorTableNumber = 0;
  std::array<int32_t, 4> MinCharges{};       // cells (1, 22..25)
  std::array<int32_t, 9> GroupBaseRates{};   // cells (2..10, 0)

  static constexpr int kLength = 60;
};

// Eighteen 60-byte rows, one per freight class; of each row only the nine factors of weight
// groups 1 to 9 at byte 24 are read (ten-thousandths; 0 = the rate of the lighter group).
struct ClassFactorTable {
  std::array<std::array<int32_t, 9>, 18> GroupFactors{};

  static constexpr int kRowLength = 60;
  static constexpr int kLength = 1080;
};

bool decodeBaseRateHeader(QByteArrayView data, BaseRateHeader& out);
bool decodeRateBaseRecord(QByteArrayView data, RateBaseRecord& out);
bool decodeClassFactorTable(QByteArrayView data, ClassFactorTable& out);

// What the tariff query hands the base-rate reader about a lane.
struct BaseRateLane {
  QByteArray brFileName;  // its first three characters are the tariff family code
  QByteArray mcFileName;
  QByteArray aeFileName;
  QByteArray laFileName;
  QByteArray cmFileName;
  QByteArray originZip;
  QByteArray destZip;
  QByteArray dateCode;
  int32_t laneNumber = 0;          // the rate base record the pair points to
  int32_t pairRateBaseOffset = 0;  // matrix section C
  // Sums of both points' steps; kept wide so that two large steps cannot overflow.
  int32_t rateBaseStep1Sum = 0;
  int32_t rateBaseStep2Sum = 0;
  int32_t pairMinChargeColumn = 0;  // matrix section D; 0 = none
  int16_t originAdjustRecord = 0;
  int16_t destAdjustRecord = 0;
};

// The class rates of a base-rate lane, rows 2 to 10 and columns 1 to 18: each group's base value
// scaled by its class factor, a factor of 0 taking the rate of the next lighter group (row 1 for the
// first), a group without rates keeping the marker. False, with the cells before it written, when a
// rate does not fit 32 bits.
bool fillClassRates(const std::array<int32_t, 9>& bases, const ClassFactorTable& factors, RateTable& rateTable);

// Fills the lane's minimum charges, weight-group base values and class rates, applies the
// minimum charge tables, the tariff-family rules and the ZIP3-pair adjustment, and sets rateBase
// to the lane's (possibly stepped) rate base number. "0"; "2" when the rate base lies beyond the
// CM table; "05" when a record, the stepping walk or the factor table runs past the end of the
// file, the MC table ends too soon or a rate does not fit 32 bits; "06" when a file it needs is
// missing. Cells not listed keep what the caller left in them.
QByteArray ReadBaseRates(const BaseRateLane& lane, int32_t& rateBase, RateTable& rateTable);

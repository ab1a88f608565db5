/*
 * Adjusts a lane's rate table in place: the family and the rate base number decide whether the
 * first minimum charge is raised, the ZIP adjustments of the two points are applied, or a
 * destination surcharge follows. Adjustments run before the surcharge, which therefore scales
 * their result too. A step that fails can leave the table partly changed, so the returned code
 * decides whether the table may be used.
 */
#include "engine/tariff_family.h"

#include "engine/lane_adjustments.h"
#include "engine/tariff_scaling.h"
#include "platform/numbers.h"

#include <algorithm>

namespace {

// The value of the first three characters, read in place.
double zipPrefix(const QByteArray& zip) {
  return platform::numericValue(QByteArray::fromRawData(zip.constData(), qMin<qsizetype>(3, zip.size())));
}

// Equal to code once the text is upper-cased (ASCII letters only).
bool sameCodeUpperCased(QByteArrayView text, QByteArrayView code) {
  if (text.size() != code.size()) return false;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char ch = text[i];
    if ((ch >= 'a' && ch <= 'z' ? char(ch - 'a' + 'A') : ch) != code[i]) return false;
  }
  return true;
}

bool inRange(double value, double low, double high) { return value >= low && value <= high; }

QByteArray applyZipAdjustments(const BaseRateLane& lane, RateTable& table) {
  for (int16_t adjust : {lane.originAdjustRecord, lane.destAdjustRecord}) {
    // Record 0 means the point has no adjustment.
    if (adjust == 0) continue;
    const QByteArray code = ApplyLaneAdjustment(lane.aeFileName, adjust, table);
    if (code != TariffResultCode::Found) return code;
  }
  return TariffResultCode::Found;
}

void raiseMinimum(const BaseRateLane& lane, QByteArrayView family, RateTable& table) {
  // Each test can only lift the minimum: with 5000 in column 22, 6200 in 23 and 5800 in 24, both
  // together give 6200.
  int32_t& minimum = table.at(1, 22);
  if (family != "KEQ" && lane.rateBaseStep2Sum != 0) minimum = std::max(minimum, table.at(1, 23));
  if (inRange(zipPrefix(lane.originZip), 497, 499) || inRange(zipPrefix(lane.destZip), 497, 499)) {
    minimum = std::max(minimum, table.at(1, 24));
  }
}

}  // namespace

// As a number the date loses its leading zeros, and years 80 to 99 lie above 00 to 79: 070315 is
// 70315 and gives 12000, 000101 is 101 and gives 11500. 981031 itself still gives 11200.
int32_t dateSurchargeFactor(double d) {
  if (d >= 30728 && d < 800101) return 12000;
  if (d >= 101 && d < 30728) return 11500;
  if (d > 981031 && d < 991232) return 11500;
  return 11200;
}

QByteArray ApplyTariffFamilyRules(const BaseRateLane& lane, int32_t rateBase, RateTable& rateTable) {
  // Some family tests compare the code exactly, others upper-cased.
  const QByteArrayView family = QByteArrayView(lane.brFileName).first(qMin<qsizetype>(3, lane.brFileName.size()));
  if (family == "JEV") return TariffResultCode::Found;

  const bool adjustedFamily = isAdjustedFamily(lane.brFileName);
  if (rateBase >= 10005 && rateBase <= 41400) {
    raiseMinimum(lane, family, rateTable);
    return adjustedFamily ? applyZipAdjustments(lane, rateTable) : TariffResultCode::Found;
  }
  if ((rateBase >= 60040 && rateBase <= 83000) || (rateBase >= 120040 && rateBase <= 153000)) {
    if (family == "ZUV" || family == "FYX") return TariffResultCode::Found;
    const QByteArray code = applyZipAdjustments(lane, rateTable);
    if (code != TariffResultCode::Found || sameCodeUpperCased(family, "KEQ")) return code;
    const double dest = zipPrefix(lane.destZip);
    // 0 stands for no surcharge and must skip the scaling, which would zero the rates; 11200 turns
    // 5000 cents into 5600.
    double factor = 0;
    if (inRange(dest, 320, 349)) {
      factor = dateSurchargeFactor(platform::numericValue(lane.dateCode));
    } else if (inRange(dest, 100, 119) || inRange(dest, 200, 205)) {
      factor = 11200;
    }
    if (factor != 0 && !scaleRateTable(factor, rateTable)) return TariffResultCode::NoRate;
    return TariffResultCode::Found;
  }
  return adjustedFamily ? applyZipAdjustments(lane, rateTable) : TariffResultCode::Found;
}

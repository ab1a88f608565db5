#include "engine/min_charge_tables.h"

#include "platform/numbers.h"
#include "platform/program_state.h"
#include "platform/text_line_reader.h"

#include <array>

namespace {

constexpr int kRbLines = 24;

struct RbMinChargeCache {
  std::array<int32_t, kRbLines> bounds{};
  std::array<int32_t, kRbLines> values{};
  bool loaded() const { return bounds[0] != 0; }
};

RbMinChargeCache& rbCache() {
  static RbMinChargeCache cache = (platform::registerStateReset(resetRbMinChargeCacheForTests), RbMinChargeCache());
  return cache;
}

// "05" when a line does not hold a number that fits a cell.
bool loadRbTable(const QByteArray& cmFileName, RbMinChargeCache& cache, QByteArray& code) {
  platform::TextLineReader reader;
  if (!reader.open(QString::fromLatin1(cmFileName))) {
    noteDamagedTariffFile(cmFileName);
    code = TariffResultCode::FileMissing;
    return false;
  }
  RbMinChargeCache read;
  QByteArray line;
  for (int i = 0; i < kRbLines; ++i) {
    // The table has its fixed number of lines: one missing means the file was cut short.
    if (!reader.next(line)) {
      noteDamagedTariffFile(cmFileName);
      code = TariffResultCode::NoRate;
      return false;
    }
    const std::optional<int32_t> bound = minChargeTableNumber(line, 1);
    const std::optional<int32_t> value = bound ? minChargeTableNumber(line, 13) : std::nullopt;
    if (!bound || !value) {
      code = TariffResultCode::NoRate;
      return false;
    }
    read.bounds[i] = *bound;
    read.values[i] = *value;
  }
  cache = read;
  return true;
}

}  // namespace

std::optional<int32_t> minChargeTableNumber(const QByteArray& line, int from) {
  // A view of the six characters, not a copy: the MC table is scanned line by line.
  const qsizetype start = qBound(qsizetype(0), qsizetype(from) - 1, line.size());
  const qsizetype width = from >= 1 ? qMin<qsizetype>(6, line.size() - start) : 0;
  const QByteArray field = QByteArray::fromRawData(line.constData() + start, width);
  return platform::toInt32(platform::roundHalfEven(platform::numericValue(field)));
}

QByteArray ReadMinChargeTable(const QByteArray& mcFileName, int32_t rateBase, int column, RateTable& rateTable) {
  platform::TextLineReader reader;
  if (!reader.open(QString::fromLatin1(mcFileName))) {
    noteDamagedTariffFile(mcFileName);
    return TariffResultCode::FileMissing;
  }
  const int from = (column - 1) * 6 + 13;
  QByteArray line;
  bool found = false;
  // The lines come in runs of one bound; a bound text like the line before's is not read again.
  QByteArray lastBoundText;
  std::optional<int32_t> bound;
  while (!found && reader.next(line)) {
    const QByteArray boundText = QByteArray::fromRawData(line.constData(), qMin<qsizetype>(6, line.size()));
    if (lastBoundText.isNull() || boundText != lastBoundText) {
      bound = minChargeTableNumber(line, 1);
      lastBoundText = QByteArray(boundText.constData(), boundText.size());
    }
    found = bound && *bound >= rateBase;
  }
  std::array<int32_t, 3> charges{};
  for (int i = 0; i < 3; ++i) {
    // Every rate base below 5000 has its run of three lines: a table that ends first was cut short.
    if (!found || (i > 0 && !reader.next(line))) {
      noteDamagedTariffFile(mcFileName);
      return TariffResultCode::NoRate;
    }
    const std::optional<int32_t> charge = minChargeTableNumber(line, from);
    if (!charge) return TariffResultCode::NoRate;
    charges[i] = *charge;
  }
  for (int i = 0; i < 3; ++i) rateTable.at(1, 22 + i) = charges[i];
  return TariffResultCode::Found;
}

QByteArray ReadRbMinChargeTable(const QByteArray& cmFileName, int32_t rateBase, RateTable& rateTable) {
  RbMinChargeCache& cache = rbCache();
  if (!cache.loaded()) {
    QByteArray code;
    if (!loadRbTable(cmFileName, cache, code)) return code;
  }
  int first = 0;
  while (first < kRbLines && cache.bounds[first] <= rateBase) ++first;
  if (first == kRbLines) return TariffResultCode::BeyondMinChargeTable;
  if (first + 8 > kRbLines) return TariffResultCode::NoRate;
  for (int i = 0; i < 8; ++i) rateTable.at(1 + i / 4, 22 + i % 4) = cache.values[first + i];
  return TariffResultCode::Found;
}

void resetRbMinChargeCacheForTests() { rbCache() = RbMinChargeCache(); }

#include "engine/min_charge_tables.h"

#include "platform/numbers.h"
#include "platform/kept_files.h"
#include "platform/program_state.h"
#include "platform/text_line_reader.h"

#include <algorithm>
#include <array>
#include <climits>

namespace {

constexpr int kRbLines = 24;

struct RbMinChargeCache {
  std::array<int32_t, kRbLines> bounds{};
  std::array<int32_t, kRbLines> values{};
  bool loaded() const { return bounds[0] != 0; }
};

RbMinChargeCache& rbCache() {
  static platform::ProgramState<RbMinChargeCache> cache(resetRbMinChargeCache);
  return cache.value();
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

// The first index whose bound exceeds the rate base, by binary search over the running maximum
// of the bounds (as for the MC table below), so that a table out of order answers as a scan would.
qsizetype firstLineAbove(const std::array<int32_t, kRbLines>& bounds, int32_t rateBase) {
  std::array<int32_t, kRbLines> reach{};
  int32_t highest = INT32_MIN;
  for (int i = 0; i < kRbLines; ++i) reach[i] = highest = std::max(highest, bounds[i]);
  return std::upper_bound(reach.begin(), reach.end(), rateBase) - reach.begin();
}

// The first character of a column's charge on an MC line.
int minChargeColumnStart(int column) { return (column - 1) * 6 + 13; }

// The lines of an MC table with, for each, the highest bound up to it: the scan's first line whose
// bound reaches a value is the first whose running maximum does, and the maximum never falls.
// A bound that does not fit 32 bits never matches.
MinChargeTable parseMinChargeTable(const QByteArray& content) {
  MinChargeTable table;
  table.lines = platform::splitLines(content);
  // Blank lines after the last row are no rows: a run of three never ends in them.
  while (!table.lines.isEmpty() && table.lines.back().trimmed().isEmpty()) table.lines.removeLast();
  table.reach.reserve(table.lines.size());
  table.charges.reserve(table.lines.size() * MinChargeTable::kParsedColumns);
  int64_t highest = INT64_MIN;
  for (const QByteArray& line : table.lines) {
    const std::optional<int32_t> bound = minChargeTableNumber(line, 1);
    if (bound) highest = std::max<int64_t>(highest, *bound);
    table.reach.push_back(highest);
    for (int column = 1; column <= MinChargeTable::kParsedColumns; ++column) {
      table.charges.push_back(minChargeTableNumber(line, minChargeColumnStart(column)));
    }
  }
  return table;
}

}  // namespace

std::optional<int32_t> MinChargeTable::charge(qsizetype line, int column) const {
  if (column >= 1 && column <= kParsedColumns) return charges[size_t(line) * kParsedColumns + column - 1];
  return minChargeTableNumber(lines[line], minChargeColumnStart(column));
}

qsizetype MinChargeTable::firstLineReaching(int32_t rateBase) const {
  const auto at = std::lower_bound(reach.begin(), reach.end(), int64_t(rateBase));
  return at == reach.end() ? -1 : at - reach.begin();
}

std::optional<int32_t> minChargeTableNumber(const QByteArray& line, int from) {
  // A view of the six characters, not a copy: the MC table is scanned line by line.
  const qsizetype start = qBound(qsizetype(0), qsizetype(from) - 1, line.size());
  const qsizetype width = from >= 1 ? qMin<qsizetype>(6, line.size() - start) : 0;
  const QByteArray field = QByteArray::fromRawData(line.constData() + start, width);
  return platform::toInt32(platform::roundHalfEven(platform::numericValue(field)));
}

QByteArray ReadMinChargeTable(const QByteArray& mcFileName, int32_t rateBase, int column, RateTable& rateTable) {
  static platform::PerFileVersion<MinChargeTable> tables(parseMinChargeTable);
  const std::shared_ptr<const MinChargeTable> table = tables.get(tariffFileKey(mcFileName));
  if (!table) {
    noteDamagedTariffFile(mcFileName);
    return TariffResultCode::FileMissing;
  }
  // The found line and the two after it. Every rate base below 5000 has its run of three lines:
  // a table that ends first was cut short.
  const qsizetype found = table->firstLineReaching(rateBase);
  if (found < 0 || found + 2 >= table->lines.size()) {
    noteDamagedTariffFile(mcFileName);
    return TariffResultCode::NoRate;
  }
  std::array<int32_t, 3> charges{};
  for (int i = 0; i < 3; ++i) {
    const std::optional<int32_t> charge = table->charge(found + i, column);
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
  const int first = int(firstLineAbove(cache.bounds, rateBase));
  if (first == kRbLines) return TariffResultCode::BeyondMinChargeTable;
  if (first + 8 > kRbLines) return TariffResultCode::NoRate;
  for (int i = 0; i < 8; ++i) rateTable.at(1 + i / 4, 22 + i % 4) = cache.values[first + i];
  return TariffResultCode::Found;
}

void resetRbMinChargeCache() { rbCache() = RbMinChargeCache(); }

#pragma once
// The two text tables of minimum charges that replace a base-rate lane's own: the MC table
// (prefix "MC.") for rate bases below 5000, by the column the point pair names, and the CM
// table (prefix "CM."), 24 lines kept for the whole run, for rate bases 8000 to 8999.
#include "engine/tariff_files.h"

#include <QByteArray>
#include <QList>
#include <cstdint>
#include <optional>
#include <vector>

// The number that starts at 1-based column `from` of a table line, six characters wide, made
// whole half to even; nullopt when it does not fit 32 bits.
std::optional<int32_t> minChargeTableNumber(const QByteArray& line, int from);

// An MC table as read from its file, parsed once per version of the file.
struct MinChargeTable {
  // The charges of the first columns are read from every line when the table is parsed.
  static constexpr int kParsedColumns = 10;
  QList<QByteArray> lines;
  std::vector<int64_t> reach;  // per line, the highest bound of the lines up to it
  // minChargeTableNumber of line i's column c (1..kParsedColumns) at i * kParsedColumns + c - 1.
  std::vector<std::optional<int32_t>> charges;
  // The charge of a line in a column, parsed or read from the line.
  std::optional<int32_t> charge(qsizetype line, int column) const;
  // The first line whose bound is at least rateBase, as a scan from the top finds it; -1 when none.
  qsizetype firstLineReaching(int32_t rateBase) const;
};

// Takes the first line whose bound is at least rateBase and the two lines after it; their
// values in the given column go to cells (1, 22), (1, 23) and (1, 24). "0"; "06" when the file
// is missing; "05" when the table ends before those three lines (no cell written).
QByteArray ReadMinChargeTable(const QByteArray& mcFileName, int32_t rateBase, int column, RateTable& rateTable);

// Takes the first of the 24 kept lines whose bound exceeds rateBase and the seven after it:
// their values go to cells (1, 22..25) and (2, 22..25). "0"; "2" when no bound exceeds rateBase;
// "05" when fewer than eight lines are left from the one found, or the file has fewer than 24
// lines; "06" when the table is not kept yet and its file is missing. No cell is written unless
// the answer is "0". The table is read on the first call whose cache is empty (first bound 0)
// and serves every later call, whatever file name it passes.
QByteArray ReadRbMinChargeTable(const QByteArray& cmFileName, int32_t rateBase, RateTable& rateTable);

// Forgets the kept table: the data update after replacing the tariff; also the module's registered
// state reset.
void resetRbMinChargeCache();

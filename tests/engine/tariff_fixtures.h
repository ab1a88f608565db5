#pragma once
// Small helpers shared by the tests of the tariff readers.
#include "engine/tariff_files.h"

// A table whose every cell holds the given value, so that a test sees which cells a reader wrote.
inline RateTable filledTable(int32_t value) {
  RateTable table;
  for (auto& row : table.cell) row.fill(value);
  return table;
}

// The cells a reader is allowed to write: (1, 22..25), (2, 22..25), column 0 and the class rates
// of rows 2..10. True when every other cell still holds the value.
inline bool othersUntouched(const RateTable& table, int32_t value) {
  for (int r = 0; r < RateTable::kRows; ++r) {
    for (int c = 0; c < RateTable::kColumns; ++c) {
      const bool writable = (r >= 1 && r <= 2 && c >= 22) || (r >= 2 && c <= 18);
      if (!writable && table.at(r, c) != value) return false;
    }
  }
  return true;
}

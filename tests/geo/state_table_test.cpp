/*
 * Pins the one-based positions StateAbbrevIndex gives: US entries up to 51, Canadian ones from 52,
 * and 0 for a text the table lacks.
 */
#include "geo/state_table.h"

#include <gtest/gtest.h>

TEST(StateTableTest, PositionsOfAbbreviations) {
  const struct {
    QByteArray abbreviation;
    int position;
  } cases[] = {
      {"AK", 1}, {"DC", 8}, {"NY", 35}, {"WY", 51}, {"AB", 52}, {"NT", 57}, {"NS", 58}, {"PQ", 61}, {"YT", 63},
      // not in the table, lower case, empty
      {"NL", 0}, {"QC", 0}, {"NU", 0}, {"ny", 0}, {"", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(StateAbbrevIndex(c.abbreviation), c.position) << c.abbreviation.constData();
}

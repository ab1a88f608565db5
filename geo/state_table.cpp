#include "geo/state_table.h"

#include <array>

namespace {

// The Canadian entries keep the files' order, which is not alphabetical (NT before NS).
constexpr std::array<const char*, kStateTableSize> kStateTable = {
    "AK", "AL", "AR", "AZ", "CA", "CO", "CT", "DC", "DE", "FL", "GA", "HI", "IA", "ID", "IL", "IN",
    "KS", "KY", "LA", "MA", "MD", "ME", "MI", "MN", "MO", "MS", "MT", "NC", "ND", "NE", "NH", "NJ",
    "NM", "NV", "NY", "OH", "OK", "OR", "PA", "RI", "SC", "SD", "TN", "TX", "UT", "VA", "VT", "WA",
    "WI", "WV", "WY", "AB", "BC", "MB", "NB", "NF", "NT", "NS", "ON", "PE", "PQ", "SK", "YT"};

}  // namespace

int StateAbbrevIndex(const QByteArray& abbreviation) {
  for (int i = 0; i < kStateTableSize; ++i) {
    if (abbreviation == kStateTable[i]) return i + 1;
  }
  return 0;
}

#pragma once
// The two-letter abbreviations of the US states (with the District of Columbia) and of the
// Canadian provinces and territories, in the order the state-city search files index them.
#include <QByteArray>

// Positions 1-51 are the US entries, 52-63 the Canadian ones.
constexpr int kStateTableSize = 63;
constexpr int kUsStateCount = 51;

// The position (1 to 63) of the first entry equal to the abbreviation, 0 when none is. The
// comparison is exact: callers pass upper-case text.
int StateAbbrevIndex(const QByteArray& abbreviation);

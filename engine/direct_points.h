#pragma once
// Direct points: points the carrier serves itself. Each ZIP or postal code has a small code
// (0, 1 or 2) in the direct points file; the module gives the code's label and decides from the
// configured code pairs whether a lane takes single-line ("S") or joint-line ("J") discounts.
#include <QByteArray>
#include <QString>
#include <cstdint>

// [Rating] "Show Direct Points" is "YES" (any case) and a direct points file exists.
bool DirectPointsEnabled();
// Writes "Show Direct Points": "YES" for the check value 1, else "NO".
bool SaveShowDirectPoints(int16_t checkValue);

// The byte of the code in the direct points file: a US code at the position of its numeric value,
// a Canadian code at 100000 + 1000 x L1 + 100 x D + L3 (letters counted A = 1). 0 without a file,
// beyond its end, or for a code that cannot be placed.
int16_t LookupDirectPointCode(const QByteArray& code);
// The same through a one-code cache per side.
int16_t GetOriginDirectCode(const QByteArray& code);
int16_t GetDestDirectCode(const QByteArray& code);

// The direct points file when it is configured, there and not whole (shorter than a byte for every
// US ZIP, a code that is no one-digit code, no direct point at all): its points would read wrongly
// and change the lane's discounts. Empty when there is no such file.
QString damagedDirectPointsFile();

// The label of a code: [Rating] "DP Label 0".."DP Label 2" ("Not Direct", "Direct", empty), read
// once; codes above 2 have an empty label.
QString DirectPointLabel(int16_t code);

// True when the pair of direct-point codes is one of [Rating] "DP Discounts Apply For" (default
// "1,1"; one-digit codes, up to 9 pairs, read once): the lane then takes single-line discounts.
bool DirectPointDiscountsApply(const QByteArray& originCode, const QByteArray& destCode);

// Caches, labels and pairs forgotten: the data update after replacing the file; also the module's
// registered state reset.
void resetDirectPoints();

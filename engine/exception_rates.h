#pragma once
// The exception rate file (prefix "ER."): 1144-byte records, each the image of a whole rate
// table stored column by column (cell (r, c) at byte 4 * (11c + r)), one per exception lane.
#include "engine/tariff_files.h"

#include <QByteArray>
#include <QByteArrayView>
#include <cstdint>

constexpr int kExceptionRecordLength = 1144;

// Copies record laneNumber into the caller's table (rate base from element (0, 1), cell (1, 22)
// and the class rates; no other cell), applies the two family adjustment records when the
// tariff is of the adjusted families and they are not 0, then the ZIP3-pair adjustment.
// "0"; "05" when the record is not wholly in the file (nothing written) or an adjustment record
// is missing; "06" when the rate file, or the adjustment file while one is due, is missing.
QByteArray ReadExceptionRates(const QByteArray& erFileName, const QByteArray& aeFileName, const QByteArray& laFileName,
                              const QByteArray& originZip, const QByteArray& destZip, int32_t laneNumber,
                              int16_t familyAdjust1, int16_t familyAdjust2, int32_t& rateBase, RateTable& rateTable);

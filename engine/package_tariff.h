#pragma once
// The package tariff: light shipments between qualifying ZIP codes are rated from nineteen weight
// steps of the lane's package zone instead of the class rates.
#include "engine/tariff_files.h"

#include <QByteArray>
#include <array>
#include <cstdint>

// Rows 0..2 by columns 0..19; first index the row. (0, 0) the lane's package zone (0 = no package
// rates); (1, j) the lowest weight in pounds of step j, ascending; (2, j) the charge in cents of
// step j in the lane's zone, area addition included (j = 1..19).
struct PackageRateTable {
  static constexpr int kRows = 3;
  static constexpr int kColumns = 20;
  static constexpr int kSteps = 19;
  std::array<std::array<int32_t, kColumns>, kRows> cell{};
  int32_t& at(int row, int column) { return cell[row][column]; }
  int32_t at(int row, int column) const { return cell[row][column]; }
};

// The file of the qualification codes, one byte per five-digit ZIP.
inline constexpr char kPackageQualifyFile[] = "VARNELDP.DAT";
// The package tariff identifier the rating program passes.
inline constexpr char kPackageTariffId[] = "VNLPKG";

// Fills the table with the package rates of the pair. Modes "I" and "C" do nothing (result "0",
// table untouched); any other mode is a full query. resultCode: "0" rated; "03"/"04" the origin /
// destination does not qualify or has no zone point; "05" no package zone for the pair (or the
// files cannot give the lane's rates); "06" a file is missing. On every failure after the mode
// test the table is left cleared. A file cut short (not whole records, or ending before a record
// the lane needs) is named through noteDamagedTariffFile. rateBase is not used.
void QueryPackageTariff(const QByteArray& mode, const QByteArray& tariffId, const QByteArray& dateCode,
                        const QByteArray& originZip, const QByteArray& destZip, int32_t rateBase,
                        PackageRateTable& packageTable, QByteArray& resultCode);

#pragma once
// The vocabulary shared by the tariff data file readers: file naming, date code, result codes,
// lane type and the rate table.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <array>
#include <cstdint>

// The status text of a tariff lookup, compared exactly.
namespace TariffResultCode {
inline const QByteArray Found = "0";
inline const QByteArray BeyondMinChargeTable = "2";
inline const QByteArray OriginNotFound = "03";
inline const QByteArray DestNotFound = "04";
inline const QByteArray NoRate = "05";
inline const QByteArray FileMissing = "06";
}  // namespace TariffResultCode

// Rows 0..10 by columns 0..25 of 32-bit cells; first index the row. Rows 1 and 2, columns 22..25
// minimum charges in cents; rows 2..10, columns 1..18 class rates in cents per hundredweight
// (row r weight group r - 1, column c freight class c); rows 2..10, column 0 base values.
struct RateTable {
  static constexpr int kRows = 11;
  static constexpr int kColumns = 26;
  std::array<std::array<int32_t, kColumns>, kRows> cell{};
  int32_t& at(int row, int column) { return cell[row][column]; }
  int32_t at(int row, int column) const { return cell[row][column]; }
};

// The no-rate marker of a rate cell; it stays the marker through every transformation.
constexpr int32_t kNoRate = 9999999;

// The data file name: tariff identifier, prefix such as "ZB.", YY and the month character
// ("1".."9", "A".."C", nothing for any other month). ABC123 with 070315 -> "ABC123ZB.073".
QByteArray TariffFileName(const QByteArray& tariffId, const QByteArray& prefix, const QByteArray& dateCode);

// TariffFileName of each prefix the tariff and package queries use, for one tariff and date
// code: the names differ only in their prefix.
struct TariffFileNames {
  QByteArray tariffId;
  QByteArray dateCode;
  QByteArray zb, mx, br, mc, ae, la, cm, er, rt, aa, az;
};
TariffFileNames tariffFileNames(const QByteArray& tariffId, const QByteArray& dateCode);

// A tariff file name as the kept files take it.
QString tariffFileKey(const QByteArray& name);

// The tariff data file that the last tariff query found missing, or too short for a record it
// needed, so that the user can tell a damaged installation from a point or lane the tariff does
// not serve. Empty when the query met no such file. Each tariff query starts afresh, and the
// package query that follows it adds its own; a reader names the file where it fails, and the
// first file named stands.
QByteArray damagedTariffFile();
void noteDamagedTariffFile(const QByteArray& name);
void clearDamagedTariffFile();

// The message of a failed lookup followed by the line that names the damaged file ("KST001BR.261
// is missing or damaged."); the message alone when file is empty.
QString withDamagedFileLine(const QString& message, const QString& file);
QString withDamagedTariffFileLine(const QString& message, const QByteArray& file);

// Whether a record holds only zeros: what a file system leaves in a stretch it lost. No record a
// lane is pointed to (by the point matrix, the adjustment map or an area key) is all zeros in a
// whole file, so such a record names its file rather than rating the lane from nothing.
inline bool holdsOnlyZeros(QByteArrayView record) {
  for (const char c : record)
    if (c != 0) return false;
  return true;
}

#pragma once
// The tariff specification record: one 240-byte record at the start of the file named by
// [Rating] "Tariff Spec File", read once and kept for the run.
#include <QByteArray>
#include <QString>
#include <cstdint>

struct TariffSpec {
  QByteArray TariffName;          // 15 characters
  int16_t Unused15 = 0;
  int32_t EffectiveDate = 0;      // YYYYMMDD
  int32_t Unused21 = 0;
  QByteArray TariffId;            // 6 characters; names the tariff data files
  int16_t Unused31 = 0;
  int32_t Unused33[11] = {};
  int16_t Unused77 = 0;
  QByteArray Unused79;            // 26 x 4 characters
  QByteArray DeficitRateBasis;    // 1 character
  int32_t AbsoluteMinimumCharge = 0;  // cents, 0 = none
  int32_t Unused188 = 0;
  QByteArray WeightMinimumFlag;   // 1 character, "Y" turns on minimums graded by weight
  QByteArray Unused193;           // 1 character
  int32_t Unused194 = 0;
  int16_t LtlWeightGroupCount = 0;  // 1 to 8; anything else means 6
  QByteArray Unused200;           // 40 characters

  static constexpr int kRecordLength = 240;
};

// Copies the cached record into spec, reading the file on the first call (and again while the
// cached name is 15 NULs). Always true, as callers expect; a missing or unset file leaves the
// record zero and sets *fileMissing when given.
bool GetTariffSpec(TariffSpec& spec, bool* fileMissing = nullptr);

// The file named by "Tariff Spec File" when what was read from it is not one whole record (a file
// cut short, whose missing fields read as zero, or one whose date or tariff identifier could not
// name the data files); empty when the record was whole or nothing was read. Nothing is rated from
// such a record.
QString damagedTariffSpecFile();

// The record at the start of a specification file's bytes, as GetTariffSpec reads it (fields beyond
// the bytes zero), without touching the cached one: for a specification not yet installed.
TariffSpec decodeTariffSpec(const QByteArray& record);

// The number of LTL weight groups the record says (6 when its value is not 1 to 8).
int ltlWeightGroups(const TariffSpec& spec);
// The date code YYMMDD of the effective date (20070315 -> "070315").
QByteArray tariffDateCode(const TariffSpec& spec);

// Forgets the cached record: the data update after replacing the file; also the module's
// registered state reset.
void resetTariffSpecCache();

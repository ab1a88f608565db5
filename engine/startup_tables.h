#pragma once
// The four small tables loaded once at start-up and kept for the run: absolute minimum charges
// by ZIP prefixes (AMC.TXT), the package minimum list (PACKAGEMC.DAT), the lane minimum table
// (DREKSAMC.DAT) and the delivery surcharge table (PELLWOCHG.DAT).
//
// Rows are numbered 1 to the count; row n is element n - 1 of each list. Texts stay bytes and
// are compared exactly.
#include <QByteArray>
#include <QList>
#include <QString>
#include <cstdint>

struct StartupTables {
  // AMC.TXT (only when [Rating] "Use Varnel AMC Table" is not "NO").
  int32_t AmcDirectAmount = 0;   // cents, when both points are direct
  int32_t AmcDefaultAmount = 0;  // cents, when no row matches
  QList<int16_t> AmcOriginLow, AmcOriginHigh, AmcDestLow, AmcDestHigh;  // 3-digit ZIP prefixes
  QList<int32_t> AmcAmount;                                             // cents
  int16_t AmcRowCount = 0;

  // PACKAGEMC.DAT.
  int32_t PackageMinCharge = 0;  // cents
  QList<QByteArray> PackageMinZips;
  int16_t PackageMinCount = 0;

  // DREKSAMC.DAT: ZIP texts of 5 columns, kept untrimmed.
  QList<QByteArray> LaneMinOriginLow, LaneMinOriginHigh, LaneMinDestLow, LaneMinDestHigh;
  QList<int32_t> LaneMinCharge;  // cents
  int16_t LaneMinCount = 0;

  // PELLWOCHG.DAT: destination ZIP (5 columns) and surcharge amount text (up to 6 columns).
  QList<QByteArray> DeliverySurchargeZips;
  QList<QByteArray> DeliverySurchargeAmounts;
  int16_t DeliverySurchargeCount = 0;

  // The first table with a row that ends inside its columns (a file cut short), or that is not
  // whole as its kind says (engine/data_file_checks.h), by its file name; empty when every table is
  // whole. Rows are loaded all the same; nothing is rated from them.
  QString DamagedFile;
};

// The program-wide tables, empty until start-up loads them.
const StartupTables& startupTables();
// Replaces the program-wide tables (start-up; tests of the modules that read them).
void setStartupTables(const StartupTables& tables);

// The loaders of the four files, each into its part of tables. On failure they answer false with
// a message naming the file and what is wrong ("File not found: PACKAGEMC.DAT").
bool loadAmcTable(StartupTables& tables, QString& error);
bool loadPackageMinimums(StartupTables& tables, QString& error);
bool loadLaneMinimums(StartupTables& tables, QString& error);
bool loadDeliverySurcharges(StartupTables& tables, QString& error);

// The start-up load: AMC.TXT when [Rating] "Use Varnel AMC Table" (trimmed) is not exactly "NO",
// then the other three files, into the program-wide tables. On failure the program-wide tables
// are left as they were.
bool LoadStartupTables(QString& error);

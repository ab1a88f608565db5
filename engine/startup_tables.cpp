#include "engine/startup_tables.h"

#include "engine/data_file_checks.h"
#include "engine/settings_getters.h"
#include "platform/files.h"
#include "platform/numbers.h"
#include "platform/program_state.h"
#include "platform/settings.h"

#include <optional>

namespace {

void resetStartupTables();

StartupTables& storedTables() {
  static platform::ProgramState<StartupTables> tables(resetStartupTables);
  return tables.value();
}

// Columns first..first+count-1 (counted from 1) of a line; columns past its end are simply absent.
QByteArray columns(const QByteArray& line, int first, int count) { return line.mid(first - 1, count); }

// A number column: the leading number of the text, rounded half to even; nullopt when it does not
// fit the column's integer type.
std::optional<int32_t> number32(const QByteArray& text) {
  return platform::toInt32(platform::roundHalfEven(platform::numericValue(text)));
}
std::optional<int16_t> number16(const QByteArray& text) {
  return platform::toInt16(platform::roundHalfEven(platform::numericValue(text)));
}

// Blanks (not tabs) removed at both ends.
QByteArray trimBlanks(const QByteArray& text) {
  qsizetype first = 0, last = text.size();
  while (first < last && text[first] == ' ') ++first;
  while (last > first && text[last - 1] == ' ') --last;
  return text.mid(first, last - first);
}

QString fileNotFound(const QString& file) { return QStringLiteral("File not found: %1").arg(file); }
QString pastEndOfFile(const QString& file) { return QStringLiteral("Input past end of file: %1").arg(file); }
QString overflowAt(const QString& file, int lineNumber) {
  return QStringLiteral("Overflow: %1, line %2").arg(file).arg(lineNumber);
}
QString tooManyRows(const QString& file) {
  return QStringLiteral("Overflow: %1 has more than 32767 rows").arg(file);
}

// The columns a whole row reaches: four ZIP prefixes and an amount of AMC.TXT; the charge in
// columns 4-9 of PACKAGEMC.DAT's first line; four ZIPs and a charge of DREKSAMC.DAT; the first
// column of PELLWOCHG.DAT's amount.
constexpr int kAmcRowColumns = 17;
constexpr int kPackageMinChargeEnd = 9;
constexpr int kLaneMinRowColumns = 25;
constexpr int kSurchargeAmountStart = 7;

// A row that ends before its last column was cut there; a blank line carries nothing and is no
// cut.
void noteShortRow(StartupTables& tables, const QString& file, const QByteArray& line, int columns) {
  if (line.size() >= columns || trimBlanks(line).isEmpty()) return;
  if (tables.DamagedFile.isEmpty()) tables.DamagedFile = file;
}

// A table that is not whole as its kind says (a digit column holding anything else, a last line
// without its end) is named like a row cut short.
void noteDamagedTable(StartupTables& tables, const QString& file, DataFileKind kind) {
  if (tables.DamagedFile.isEmpty() && dataFileDamaged(file, kind)) tables.DamagedFile = file;
}

bool readTableLines(const QString& file, QList<QByteArray>& lines, QString& error) {
  if (!platform::fileExists(file)) {
    error = fileNotFound(file);
    return false;
  }
  if (!platform::readLines(file, lines)) {
    error = QStringLiteral("Cannot read: %1").arg(file);
    return false;
  }
  return true;
}

}  // namespace

const StartupTables& startupTables() { return storedTables(); }
void setStartupTables(const StartupTables& tables) { storedTables() = tables; }
namespace {
void resetStartupTables() { storedTables() = StartupTables(); }
}  // namespace

bool loadAmcTable(StartupTables& tables, QString& error) {
  const QString file = QStringLiteral("AMC.TXT");
  QList<QByteArray> lines;
  if (!readTableLines(file, lines, error)) return false;
  constexpr int kFixedLines = 7;
  if (lines.size() < kFixedLines) {
    error = pastEndOfFile(file);
    return false;
  }
  const auto direct = number32(trimBlanks(lines[1]));
  const auto fallback = number32(trimBlanks(lines[4]));
  if (!direct) {
    error = overflowAt(file, 2);
    return false;
  }
  if (!fallback) {
    error = overflowAt(file, 5);
    return false;
  }
  StartupTables loaded = tables;
  loaded.AmcDirectAmount = *direct;
  loaded.AmcDefaultAmount = *fallback;
  for (int i = kFixedLines; i < lines.size(); ++i) {
    const QByteArray& line = lines[i];
    noteShortRow(loaded, file, line, kAmcRowColumns);
    if (!platform::incrementCount16(loaded.AmcRowCount)) {
      error = tooManyRows(file);
      return false;
    }
    const auto originLow = number16(columns(line, 1, 3));
    const auto originHigh = number16(columns(line, 4, 3));
    const auto destLow = number16(columns(line, 7, 3));
    const auto destHigh = number16(columns(line, 10, 3));
    const auto amount = number32(columns(line, 13, 5));
    if (!originLow || !originHigh || !destLow || !destHigh || !amount) {
      error = overflowAt(file, i + 1);
      return false;
    }
    loaded.AmcOriginLow.append(*originLow);
    loaded.AmcOriginHigh.append(*originHigh);
    loaded.AmcDestLow.append(*destLow);
    loaded.AmcDestHigh.append(*destHigh);
    loaded.AmcAmount.append(*amount);
  }
  noteDamagedTable(loaded, file, DataFileKind::AmcTable);
  tables = loaded;
  return true;
}

bool loadPackageMinimums(StartupTables& tables, QString& error) {
  const QString file = QStringLiteral("PACKAGEMC.DAT");
  QList<QByteArray> lines;
  if (!readTableLines(file, lines, error)) return false;
  constexpr int kFixedLines = 2;
  if (lines.size() < kFixedLines) {
    error = pastEndOfFile(file);
    return false;
  }
  const auto charge = number32(columns(lines[0], 4, 6));
  if (!charge) {
    error = overflowAt(file, 1);
    return false;
  }
  StartupTables loaded = tables;
  noteShortRow(loaded, file, lines[0], kPackageMinChargeEnd);
  loaded.PackageMinCharge = *charge;
  for (int i = kFixedLines; i < lines.size(); ++i) {
    if (!platform::incrementCount16(loaded.PackageMinCount)) {
      error = tooManyRows(file);
      return false;
    }
    loaded.PackageMinZips.append(trimBlanks(lines[i]));
  }
  noteDamagedTable(loaded, file, DataFileKind::PackageMinimums);
  tables = loaded;
  return true;
}

bool loadLaneMinimums(StartupTables& tables, QString& error) {
  const QString file = QStringLiteral("DREKSAMC.DAT");
  QList<QByteArray> lines;
  if (!readTableLines(file, lines, error)) return false;
  StartupTables loaded = tables;
  for (int i = 0; i < lines.size(); ++i) {
    const QByteArray& line = lines[i];
    noteShortRow(loaded, file, line, kLaneMinRowColumns);
    if (!platform::incrementCount16(loaded.LaneMinCount)) {
      error = tooManyRows(file);
      return false;
    }
    const auto charge = number32(columns(line, 21, 5));
    if (!charge) {
      error = overflowAt(file, i + 1);
      return false;
    }
    loaded.LaneMinOriginLow.append(columns(line, 1, 5));
    loaded.LaneMinOriginHigh.append(columns(line, 6, 5));
    loaded.LaneMinDestLow.append(columns(line, 11, 5));
    loaded.LaneMinDestHigh.append(columns(line, 16, 5));
    loaded.LaneMinCharge.append(*charge);
  }
  noteDamagedTable(loaded, file, DataFileKind::LaneMinimums);
  tables = loaded;
  return true;
}

bool loadDeliverySurcharges(StartupTables& tables, QString& error) {
  const QString file = QStringLiteral("PELLWOCHG.DAT");
  QList<QByteArray> lines;
  if (!readTableLines(file, lines, error)) return false;
  StartupTables loaded = tables;
  for (const QByteArray& line : lines) {
    // The amount may be shorter than its six columns, but a row without its first one has none.
    noteShortRow(loaded, file, line, kSurchargeAmountStart);
    if (!platform::incrementCount16(loaded.DeliverySurchargeCount)) {
      error = tooManyRows(file);
      return false;
    }
    loaded.DeliverySurchargeZips.append(columns(line, 1, 5));
    loaded.DeliverySurchargeAmounts.append(columns(line, 7, 6));
  }
  noteDamagedTable(loaded, file, DataFileKind::DeliverySurcharges);
  tables = loaded;
  return true;
}

bool LoadStartupTables(QString& error) {
  StartupTables tables;
  if (GetUseAmcTable() && !loadAmcTable(tables, error)) return false;
  if (!loadPackageMinimums(tables, error)) return false;
  if (!loadLaneMinimums(tables, error)) return false;
  if (!loadDeliverySurcharges(tables, error)) return false;
  setStartupTables(tables);
  return true;
}

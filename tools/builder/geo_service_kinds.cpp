// Builder kinds for the service guide files: the ZIP terminal file ("zipterminals"), the
// terminal data file ("terminals"), the service time matrix ("servicematrix") and the Canadian
// postal-code terminal file with its index ("canzipterminals").
#include "tools/builder/builder.h"

#include <QMap>

namespace builder {
namespace {

bool sizeSetting(const QByteArray& line, qint64& size, QString& error) {
  KeyValue kv;
  if (!splitKeyValue(line, kv)) return false;
  if (kv.key != "size" || !toInt(kv.value, size) || size < 0) error = QStringLiteral("bad setting: %1").arg(QString::fromLatin1(line));
  return true;
}

bool numbersOf(const QList<QByteArray>& fields, int from, QList<qint64>& out) {
  out.clear();
  for (int i = from; i < fields.size(); ++i) {
    qint64 v = 0;
    if (!toInt(fields[i], v)) return false;
    out.append(v);
  }
  return true;
}

// ---- ZIP terminal file -----------------------------------------------------------------------
// Two bytes per slot (terminal number, extra days). ZIP z at offset (z - 1) x 2; a Canadian area
// L1 D L3 is slot n = L1 x 1000 + D x 100 + L3 (alphabet positions) at offset 199999 + (n - 1) x 2.
bool buildZipTerminals(const Block& block, const QString& outDir, QString& error) {
  qint64 size = -1;
  QMap<qint64, QPair<qint64, qint64>> zipSlots;  // offset -> terminal, days
  for (const QByteArray& line : block.lines) {
    if (sizeSetting(line, size, error)) {
      if (!error.isEmpty()) return false;
      continue;
    }
    const QList<QByteArray> f = splitFields(line);
    QList<qint64> v;
    if (f.size() != 4 || !numbersOf(f, 2, v) || v[0] < 0 || v[0] > 255 || v[1] < 0 || v[1] > 255) {
      error = QStringLiteral("expected \"zip Z[-Z] T D\" or \"can L0L T D\": %1").arg(QString::fromLatin1(line));
      return false;
    }
    if (f[0] == "zip") {
      const QList<QByteArray> ends = f[1].split('-');
      qint64 first = 0, last = 0;
      if (ends.size() > 2 || !toInt(ends[0], first) || !toInt(ends.last(), last) || first < 1 || last > 99999 ||
          last < first) {
        error = QStringLiteral("bad ZIP: %1").arg(QString::fromLatin1(line));
        return false;
      }
      for (qint64 z = first; z <= last; ++z) zipSlots[(z - 1) * 2] = {v[0], v[1]};
    } else if (f[0] == "can") {
      const QByteArray a = f[1].toUpper();
      if (a.size() != 3 || a[0] < 'A' || a[0] > 'Z' || a[1] < '0' || a[1] > '9' || a[2] < 'A' || a[2] > 'Z') {
        error = QStringLiteral("bad area: %1").arg(QString::fromLatin1(line));
        return false;
      }
      const qint64 n = (a[0] - 'A' + 1) * 1000 + (a[1] - '0') * 100 + (a[2] - 'A' + 1);
      zipSlots[199999 + (n - 1) * 2] = {v[0], v[1]};
    } else {
      error = QStringLiteral("expected zip or can: %1").arg(QString::fromLatin1(line));
      return false;
    }
  }
  if (size < 0) size = zipSlots.isEmpty() ? 0 : zipSlots.lastKey() + 2;
  QByteArray out(size, '\0');
  for (auto it = zipSlots.cbegin(); it != zipSlots.cend(); ++it) {
    if (it.key() < size) out[it.key()] = char(it->first);
    if (it.key() + 1 < size) out[it.key() + 1] = char(it->second);
  }
  return writeFile(outDir, block.fileName, out, error);
}

// ---- Terminal data file ----------------------------------------------------------------------
// 200-byte records of fixed-width text: code 3, name 25, address 25, city 20, state 2, ZIP 10,
// phone 10, fax 10, another number 10, filler 85. Terminal t is record t; records not listed
// are blanks.
constexpr int kTerminalRecordLength = 200;

bool buildTerminals(const Block& block, const QString& outDir, QString& error) {
  QMap<qint64, QByteArray> records;
  for (const QByteArray& line : block.lines) {
    const QList<QByteArray> f = splitFields(line);
    qint64 number = 0;
    if (f.size() != 5 || !toInt(f[0], number) || number < 1 || number > 999) {
      error = QStringLiteral("expected \"T CODE \\\"CITY\\\" ST PHONE\": %1").arg(QString::fromLatin1(line));
      return false;
    }
    QByteArray r;
    putText(r, f[1], 3);
    putText(r, "KESTREL FREIGHT " + f[1], 25);
    putText(r, "1 DOCK ROAD", 25);
    putText(r, f[2], 20);
    putText(r, f[3], 2);
    putText(r, "00000", 10);
    putText(r, f[4], 10);
    putText(r, "5550000000", 10);
    putText(r, "5550000001", 10);
    putText(r, "", 85);
    records[number] = r;
  }
  QByteArray out;
  const qint64 count = records.isEmpty() ? 0 : records.lastKey();
  for (qint64 t = 1; t <= count; ++t) out += records.value(t, QByteArray(kTerminalRecordLength, ' '));
  return writeFile(outDir, block.fileName, out, error);
}

// ---- Service time matrix ---------------------------------------------------------------------
// One byte per ordered pair of terminals, origin o and destination d at offset o x 1000 + d - 1.
bool buildServiceMatrix(const Block& block, const QString& outDir, QString& error) {
  qint64 size = -1;
  QMap<qint64, qint64> cells;
  for (const QByteArray& line : block.lines) {
    if (sizeSetting(line, size, error)) {
      if (!error.isEmpty()) return false;
      continue;
    }
    QList<qint64> v;
    if (!numbersOf(splitFields(line), 0, v) || v.size() != 3 || v[0] < 0 || v[1] < 1 || v[1] > 999 || v[2] < 0 ||
        v[2] > 255) {
      error = QStringLiteral("expected \"ORIGIN DEST DAYS\": %1").arg(QString::fromLatin1(line));
      return false;
    }
    cells[v[0] * 1000 + v[1] - 1] = v[2];
  }
  if (size < 0) size = cells.isEmpty() ? 0 : cells.lastKey() + 1;
  QByteArray out(size, '\0');
  for (auto it = cells.cbegin(); it != cells.cend(); ++it) {
    if (it.key() < size) out[it.key()] = char(it.value());
  }
  return writeFile(outDir, block.fileName, out, error);
}

// ---- Canadian postal-code terminal file and index --------------------------------------------
// 13-byte records: code 6 (no blank), terminal 3 digits, letter 1, extra days 1 digit, CR LF.
// The records of an area follow one another. The index, a text file, has a line per area: the
// area in columns 1-3 and the number of its first record in columns 4-9.
bool buildCanZipTerminals(const Block& block, const QString& outDir, QString& error) {
  QString indexName;
  QList<QByteArray> areas;
  QMap<QByteArray, QList<QByteArray>> records;
  for (const QByteArray& line : block.lines) {
    KeyValue kv;
    if (splitKeyValue(line, kv)) {
      if (kv.key != "index") {
        error = QStringLiteral("bad setting: %1").arg(QString::fromLatin1(line));
        return false;
      }
      indexName = QString::fromLatin1(kv.value);
      continue;
    }
    const QList<QByteArray> f = splitFields(line);
    qint64 terminal = 0, days = 0;
    if (f.size() != 4 || f[0].size() != 6 || !toInt(f[1], terminal) || terminal < 0 || terminal > 999 ||
        f[2].size() != 1 || !toInt(f[3], days) || days < 0 || days > 9) {
      error = QStringLiteral("expected \"K1A0B1 TERMINAL LETTER DAYS\": %1").arg(QString::fromLatin1(line));
      return false;
    }
    const QByteArray code = f[0].toUpper();
    const QByteArray area = code.left(3);
    if (!areas.contains(area)) areas.append(area);
    records[area].append(code + QByteArray::number(terminal).rightJustified(3, '0') + f[2] +
                         QByteArray::number(days) + "\r\n");
  }
  QByteArray out;
  QByteArray index;
  qint64 next = 1;
  for (const QByteArray& area : areas) {
    index += area + QByteArray::number(next).rightJustified(6, '0') + "\r\n";
    for (const QByteArray& r : records[area]) out += r;
    next += records[area].size();
  }
  if (!indexName.isEmpty() && !writeFile(outDir, indexName, index, error)) return false;
  return writeFile(outDir, block.fileName, out, error);
}

const Registrar zipTerminals({"zipterminals",
                              "ZIP terminal file, 2 bytes a slot (terminal, extra days).\n"
                              "  zip Z[-Z] T D   the ZIP (or ZIPs) served by terminal T with D extra days\n"
                              "  can L0L T D     the Canadian area's slot\n"
                              "  size = N        file length in bytes (default: to the last slot written)",
                              buildZipTerminals, {}});
const Registrar terminals({"terminals",
                           "Terminal data file, 200-byte records.\n"
                           "  T CODE \"CITY\" ST PHONE   record T (PHONE ten digits, 0000000000 = none)",
                           buildTerminals, {}});
const Registrar serviceMatrix({"servicematrix",
                               "Service time matrix, a byte per ordered terminal pair.\n"
                               "  O D DAYS        days from terminal O to terminal D (0 = not served)\n"
                               "  size = N        file length in bytes (default: to the last cell written)",
                               buildServiceMatrix, {}});
const Registrar canZipTerminals({"canzipterminals",
                                 "Canadian postal-code terminal file, 13-byte records grouped by area.\n"
                                 "  index = NAME             also write the area index under that name\n"
                                 "  K1A0B1 T LETTER DAYS     the code's terminal, letter and extra days",
                                 buildCanZipTerminals, {}});

}  // namespace
}  // namespace builder

// Builder kinds for the six files of the package tariff: the qualification bytes (VARNELDP.DAT),
// the zone points ("ZB."), the zone matrix ("MX."), the weight-step rates ("RT."), the area keys of
// destination ZIPs ("AZ.", text) and the area additions ("AA."), with dumps.
#include "tools/builder/builder.h"

#include <QFile>

namespace builder {
namespace {

constexpr int kZones = 8;
constexpr int kRateRecordLength = 36;  // lowest weight 0 (4), zone charges 4 (8 x 4)
constexpr int kAreaRecordLength = 38;  // key 0 (2), unused 2 (4), zone additions 6 (8 x 4)

bool readAll(const QString& path, QByteArray& data, QString& error) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    error = QStringLiteral("cannot read %1").arg(path);
    return false;
  }
  data = file.readAll();
  return true;
}

// Every field of the line as a whole number, exactly count of them.
bool numbers(const QByteArray& line, int count, QList<qint64>& out, QString& error) {
  out.clear();
  for (const QByteArray& field : splitFields(line)) {
    qint64 v = 0;
    if (!toInt(field, v)) {
      error = QStringLiteral("not a number: %1").arg(QString::fromLatin1(field));
      return false;
    }
    out.append(v);
  }
  if (count >= 0 && out.size() != count) {
    error = QStringLiteral("expected %1 numbers: %2").arg(count).arg(QString::fromLatin1(line));
    return false;
  }
  return true;
}

// "size = N" fixes the number of entries of a per-ZIP file (otherwise one for every ZIP).
constexpr qint64 kZipCount = 99999;
bool sizeLine(const QByteArray& line, qint64& size) {
  KeyValue kv;
  if (!splitKeyValue(line, kv) || kv.key != "size") return false;
  return toInt(kv.value, size);
}

// One value per ZIP: "zip value" lines; ZIP z is entry z (1-based) of width bytes.
bool buildPerZip(const Block& block, const QString& outDir, int width, QString& error) {
  qint64 size = -1;
  QList<QPair<qint64, qint64>> entries;
  for (const QByteArray& line : block.lines) {
    qint64 fixed = 0;
    if (sizeLine(line, fixed)) {
      size = fixed;
      continue;
    }
    QList<qint64> v;
    if (!numbers(line, 2, v, error)) return false;
    if (v[0] < 1) {
      error = QStringLiteral("ZIP must be 1 or more: %1").arg(QString::fromLatin1(line));
      return false;
    }
    entries.append({v[0], v[1]});
  }
  // A whole file holds an entry for every ZIP.
  if (size < 0) size = kZipCount;
  QByteArray out(size * width, '\0');
  for (const auto& e : entries) {
    if (e.first > size) continue;  // beyond a fixed size: left out, so the file is short
    QByteArray cell;
    if (width == 1) cell.append(char(e.second & 0xFF));
    else putInt16(cell, e.second);
    out.replace((e.first - 1) * width, width, cell);
  }
  return writeFile(outDir, block.fileName, out, error);
}

bool buildQualify(const Block& block, const QString& outDir, QString& error) {
  return buildPerZip(block, outDir, 1, error);
}

bool dumpQualify(const QString& path, QString& out, QString& error) {
  QByteArray data;
  if (!readAll(path, data, error)) return false;
  out = QStringLiteral("size = %1\n").arg(data.size());
  for (qsizetype i = 0; i < data.size(); ++i) {
    if (data[i] != 0) out += QStringLiteral("%1 %2\n").arg(i + 1, 5, 10, QChar('0')).arg(quint8(data[i]));
  }
  return true;
}

bool buildZones(const Block& block, const QString& outDir, QString& error) {
  return buildPerZip(block, outDir, 2, error);
}

bool dumpZones(const QString& path, QString& out, QString& error) {
  QByteArray data;
  if (!readAll(path, data, error)) return false;
  out = QStringLiteral("size = %1\n").arg(data.size() / 2);
  for (qsizetype i = 0; i + 1 < data.size(); i += 2) {
    const qint64 v = getInt16(data, i);
    if (v != 0) out += QStringLiteral("%1 %2\n").arg(i / 2 + 1, 5, 10, QChar('0')).arg(v);
  }
  return true;
}

// "row length = L", optional "cells = N" (default L x L), then "p q zone" lines; the zone is
// stored at the larger point's row and the smaller point's column.
bool buildMatrix(const Block& block, const QString& outDir, QString& error) {
  qint64 rowLength = -1;
  qint64 cells = -1;
  QList<QList<qint64>> pairs;
  for (const QByteArray& line : block.lines) {
    KeyValue kv;
    if (splitKeyValue(line, kv)) {
      qint64 v = 0;
      if (!toInt(kv.value, v)) {
        error = QStringLiteral("not a number: %1").arg(QString::fromLatin1(line));
        return false;
      }
      if (kv.key == "row length") rowLength = v;
      else if (kv.key == "cells") cells = v;
      else {
        error = QStringLiteral("unknown key: %1").arg(QString::fromLatin1(kv.key));
        return false;
      }
      continue;
    }
    QList<qint64> v;
    if (!numbers(line, 3, v, error)) return false;
    pairs.append(v);
  }
  if (rowLength < 0) {
    error = QStringLiteral("row length missing");
    return false;
  }
  if (cells < 0) cells = rowLength * rowLength;
  QByteArray matrix(cells * 2, '\0');
  for (const QList<qint64>& v : pairs) {
    const qint64 high = qMax(v[0], v[1]);
    const qint64 low = qMin(v[0], v[1]);
    const qint64 cell = (high - 1) * rowLength + (low - 1);
    if (low < 1 || cell >= cells) {
      error = QStringLiteral("pair %1 %2 outside the matrix").arg(v[0]).arg(v[1]);
      return false;
    }
    QByteArray value;
    putInt16(value, v[2]);
    matrix.replace(cell * 2, 2, value);
  }
  QByteArray out;
  putInt32(out, rowLength);
  out += matrix;
  return writeFile(outDir, block.fileName, out, error);
}

bool dumpMatrix(const QString& path, QString& out, QString& error) {
  QByteArray data;
  if (!readAll(path, data, error)) return false;
  const qint64 rowLength = getInt32(data, 0);
  const qint64 cells = qMax<qint64>(0, (data.size() - 4) / 2);
  out = QStringLiteral("row length = %1\ncells = %2\n").arg(rowLength).arg(cells);
  for (qint64 c = 0; rowLength > 0 && c < cells; ++c) {
    const qint64 zone = getInt16(data, 4 + c * 2);
    if (zone != 0) out += QStringLiteral("%1 %2 %3\n").arg(c / rowLength + 1).arg(c % rowLength + 1).arg(zone);
  }
  return true;
}

// One weight step per line: "lowest c1 c2 c3 c4 c5 c6 c7 c8".
bool buildRates(const Block& block, const QString& outDir, QString& error) {
  QByteArray out;
  for (const QByteArray& line : block.lines) {
    QList<qint64> v;
    if (!numbers(line, 1 + kZones, v, error)) return false;
    for (qint64 x : v) putInt32(out, x);
  }
  return writeFile(outDir, block.fileName, out, error);
}

bool dumpRates(const QString& path, QString& out, QString& error) {
  QByteArray data;
  if (!readAll(path, data, error)) return false;
  out.clear();
  for (qsizetype at = 0; at + kRateRecordLength <= data.size(); at += kRateRecordLength) {
    QStringList fields;
    for (int i = 0; i <= kZones; ++i) fields << QString::number(getInt32(data, at + i * 4));
    out += fields.join(' ') + '\n';
  }
  return true;
}

// "zip key" lines, written as the ZIP in columns 1 to 5 and the key right-aligned in 6 to 11; a
// quoted line is written as it stands.
bool buildZipKeys(const Block& block, const QString& outDir, QString& error) {
  QByteArray out;
  for (const QByteArray& line : block.lines) {
    if (line.startsWith('"')) {
      out += unquote(line) + "\r\n";
      continue;
    }
    const QList<QByteArray> fields = splitFields(line);
    if (fields.size() != 2) {
      error = QStringLiteral("expected: zip key: %1").arg(QString::fromLatin1(line));
      return false;
    }
    QByteArray text;
    putText(text, fields[0], 5);
    text += fields[1].rightJustified(6, ' ');
    out += text + "\r\n";
  }
  return writeFile(outDir, block.fileName, out, error);
}

bool dumpZipKeys(const QString& path, QString& out, QString& error) {
  QByteArray data;
  if (!readAll(path, data, error)) return false;
  out = QString::fromLatin1(data);
  return true;
}

// One area record per line: "key a1 a2 a3 a4 a5 a6 a7 a8"; an area is nineteen such lines, the
// key on the first.
bool buildAreas(const Block& block, const QString& outDir, QString& error) {
  QByteArray out;
  for (const QByteArray& line : block.lines) {
    QList<qint64> v;
    if (!numbers(line, 1 + kZones, v, error)) return false;
    putInt16(out, v[0]);
    putInt32(out, 0);
    for (int z = 1; z <= kZones; ++z) putInt32(out, v[z]);
  }
  return writeFile(outDir, block.fileName, out, error);
}

bool dumpAreas(const QString& path, QString& out, QString& error) {
  QByteArray data;
  if (!readAll(path, data, error)) return false;
  out.clear();
  for (qsizetype at = 0; at + kAreaRecordLength <= data.size(); at += kAreaRecordLength) {
    QStringList fields{QString::number(getInt16(data, at))};
    for (int z = 0; z < kZones; ++z) fields << QString::number(getInt32(data, at + 6 + z * 4));
    out += fields.join(' ') + '\n';
  }
  return true;
}

const Registrar qualifyKind({"package_qualify",
                             "VARNELDP.DAT, one code byte per ZIP (1 qualifies for package rates).\n"
                             "  size = N        number of ZIPs in the file (default: 99999, every ZIP)\n"
                             "  <zip> <code>    the byte of that ZIP",
                             buildQualify, dumpQualify});
const Registrar zonesKind({"package_zones",
                           "Package zone point file (\"ZB.\"), a 16-bit zone point per ZIP (0 = none).\n"
                           "  size = N        number of ZIPs in the file (default: 99999, every ZIP)\n"
                           "  <zip> <point>",
                           buildZones, dumpZones});
const Registrar matrixKind({"package_matrix",
                            "Package zone matrix (\"MX.\"): 32-bit row length, then 16-bit zones.\n"
                            "  row length = L\n"
                            "  cells = N       number of cells written (default L x L)\n"
                            "  <p> <q> <zone>  zone of the pair of zone points (either order)",
                            buildMatrix, dumpMatrix});
const Registrar ratesKind({"package_rates",
                           "Package rate file (\"RT.\"): one 36-byte weight step per line, nineteen in all.\n"
                           "  <lowest weight> <charge zone 1> ... <charge zone 8>   (cents)",
                           buildRates, dumpRates});
const Registrar zipKeysKind({"package_zip_keys",
                             "Package area keys of destination ZIPs (\"AZ.\", text).\n"
                             "  <zip> <key>     ZIP in columns 1-5, key right-aligned in columns 6-11\n"
                             "  \"raw line\"      written as it stands",
                             buildZipKeys, dumpZipKeys});
const Registrar areasKind({"package_areas",
                           "Package area additions (\"AA.\"): one 38-byte record per line; an area is\n"
                           "nineteen records, the first carrying its key.\n"
                           "  <key> <addition zone 1> ... <addition zone 8>   (cents)",
                           buildAreas, dumpAreas});

}  // namespace
}  // namespace builder

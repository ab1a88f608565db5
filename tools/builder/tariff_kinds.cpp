// Builder kinds of the class-rate tariff's data files: the ZIP point file, the point-pair matrix,
// the base rate file with its class factor tables, the exception rate file, the lane adjustment
// file and map, the two minimum charge tables and AFSFILE.DAT. The layouts are written here from
// the record tables, on their own, with the builder's packing helpers.
#include "tools/builder/builder.h"

#include <QFile>
#include <QMap>
#include <QVector>
#include <array>

namespace builder {
namespace {

// Body lines without a trailing "# comment".
QByteArray stripComment(const QByteArray& line) {
  // The cut comes at the first '#' with no regard to quotes, so a quoted header text cannot
  // contain that character. A line holding only a comment becomes empty, which the builders skip.
  const int hash = line.indexOf('#');
  return (hash < 0 ? line : line.left(hash)).trimmed();
}

QString lineError(const QByteArray& line, const QString& what) {
  return QStringLiteral("%1: %2").arg(what, QString::fromLatin1(line));
}

bool number(const QByteArray& text, qint64& out) { return toInt(text, out); }

// "12" or "10-19": an inclusive range.
bool range(const QByteArray& text, qint64& low, qint64& high) {
  // The search starts at position 1 so that a leading minus is read as a sign: "-5" is a single
  // number. In "10-19" the dash is found at 2, giving 10 and 19.
  const int dash = text.indexOf('-', 1);
  if (dash < 0) {
    if (!number(text, low)) return false;
    high = low;
    return true;
  }
  // A reversed range such as "19-10" is refused, so callers can loop from low to high without
  // checking the order again.
  return number(text.left(dash), low) && number(text.mid(dash + 1), high) && low <= high;
}

bool readFile(const QString& path, QByteArray& out, QString& error) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    error = QStringLiteral("cannot read %1").arg(path);
    return false;
  }
  out = file.readAll();
  return true;
}

// ---------------------------------------------------------------------------------------------
// ZIP point file: 14-byte records, ZIP z at byte (z - 1) * 14: point A, B, C, D, rate base step
// 1, step 2, adjustment record, seven 16-bit integers.

constexpr int kZipRecord = 14;

// Collects the values per ZIP first and lays out the file afterwards, because its length may
// depend on the highest ZIP and the lines may come in any order.
bool buildZipPoints(const Block& block, const QString& outDir, QString& error) {
  // Sorted by ZIP, which makes lastKey the highest one. A later line for the same ZIP replaces the
  // earlier values as a whole.
  QMap<qint64, std::array<qint64, 7>> zips;
  qint64 records = 0;
  for (const QByteArray& raw : block.lines) {
    const QByteArray line = stripComment(raw);
    if (line.isEmpty()) continue;
    KeyValue kv;
    if (splitKeyValue(line, kv) && kv.key == "records") {
      // The comma form used throughout this file: the message is assigned to error, then false is
      // returned.
      if (!number(kv.value, records) || records < 0) return error = lineError(line, "bad record count"), false;
      continue;
    }
    const QList<QByteArray> fields = splitFields(line);
    qint64 low = 0, high = 0;
    // Two to eight fields are the ZIP or range plus one to seven values. The lower limit of 1
    // matters because ZIP z is stored at (z - 1) * 14, which would be negative for 0.
    if (fields.size() < 2 || fields.size() > 8 || !range(fields[0], low, high) || low < 1 || high > 99999) {
      return error = lineError(line, "expected: zip[-zip] pointA [pointB pointC pointD step1 step2 adjust]"), false;
    }
    // Zeroed for each line, so values left off the end are stored as 0 and nothing carries over
    // from the line before.
    std::array<qint64, 7> values{};
    for (int i = 1; i < fields.size(); ++i) {
      if (!number(fields[i], values[i - 1])) return error = lineError(line, "bad number"), false;
    }
    // "10001-10003 5" stores the same seven values, 5 0 0 0 0 0 0, under three ZIPs.
    for (qint64 zip = low; zip <= high; ++zip) zips[zip] = values;
  }
  // Zero stands for "not given", so an explicit "records = 0" also falls back to the highest ZIP.
  // If that is 90210, the file has 90210 records, or 1262940 bytes.
  if (records == 0 && !zips.isEmpty()) records = zips.lastKey();
  QByteArray out(records * kZipRecord, '\0');
  for (auto it = zips.cbegin(); it != zips.cend(); ++it) {
    if (it.key() > records) continue;  // a shortened file leaves the ZIP out
    QByteArray record;
    for (qint64 v : it.value()) putInt16(record, v);
    // Seven 16-bit values make exactly 14 bytes, so the replacement keeps the file length. ZIP 3
    // goes to byte 28.
    out.replace((it.key() - 1) * kZipRecord, kZipRecord, record);
  }
  return writeFile(outDir, block.fileName, out, error);
}

// Starts with the record count, which lets a rebuild restore a file that ends in empty records
// although these are not listed.
bool dumpZipPoints(const QString& path, QString& out, QString& error) {
  QByteArray data;
  if (!readFile(path, data, error)) return false;
  // Whole records only; the division drops leftover bytes at the end.
  const qint64 records = data.size() / kZipRecord;
  out += QStringLiteral("records = %1\n").arg(records);
  for (qint64 zip = 1; zip <= records; ++zip) {
    const qsizetype at = (zip - 1) * kZipRecord;
    bool any = false;
    QString line = QStringLiteral("%1").arg(zip, 5, 10, QLatin1Char('0'));
    for (int i = 0; i < 7; ++i) {
      const qint64 v = getInt16(data, at + 2 * i);
      any = any || v != 0;
      line += QStringLiteral(" %1").arg(v);
    }
    // ZIPs with seven zeros are left out, since buildZipPoints fills unlisted records with zeros.
    if (any) out += line + '\n';
  }
  return true;
}

// ---------------------------------------------------------------------------------------------
// Point-pair matrix: a 300-byte header (start and point count of sections A to D, then text),
// then the four sections, each the upper triangle of its points row by row, diagonal included.
// A value lies at 1-based position start + k, k counting the pairs from 1.

struct MatrixSection {
  qint64 points = 0;
  QByteArray bytes;
  QVector<qint64> rowStart;  // byte index of pair (a, a), counted from 0
  // Gives the section its size and fill and works out where each row begins. For n = 3 there are 6
  // bytes and rows 1, 2 and 3 start at 0, 3 and 5. Calling it again discards the bytes set before.
  void size(qint64 n, char fill) {
    points = n;
    bytes = QByteArray(n * (n + 1) / 2, fill);
    // One element more than there are points, so that rows can be indexed from 1; element 0 is not
    // used.
    rowStart.resize(n + 1);
    qint64 at = 0;
    for (qint64 a = 1; a <= n; ++a) {
      rowStart[a] = at;
      at += n - a + 1;  // row a holds the pairs (a, a) to (a, n)
    }
  }
  // The smaller point picks the row, so (2, 3) and (3, 2) share one byte. With three points that
  // is rowStart[2] + 1 = 4. Nothing is checked here; set does that first.
  qint64 index(qint64 p, qint64 q) const {
    const qint64 a = qMin(p, q), b = qMax(p, q);
    return rowStart[a] + (b - a);
  }
  // Refuses a point outside the section or a value that does not fit a byte, and leaves the
  // message to the caller. A section with no points refuses any pair.
  bool set(qint64 p, qint64 q, qint64 value) {
    if (p < 1 || q < 1 || p > points || q > points || value < 0 || value > 255) return false;
    bytes[index(p, q)] = char(value);
    return true;
  }
};

// The section A and B bytes of a lane number: base lanes have a high part (v - 1) * 256 + 1 for
// v = 1..128 (127 means no rate), exception lanes (255 - v) * 256 + 1 for v = 129..255.
bool encodeLane(bool exception, qint64 lane, qint64& a, qint64& b) {
  if (lane < 1) return false;
  // Base lane 300 gives block 1, b = 43 and a = 2, which reads back as (2 - 1) * 256 + 1 + 43.
  // Exception lane 300 has the same b but a = 254.
  const qint64 block = (lane - 1) / 256;
  b = (lane - 1) % 256;
  a = exception ? 255 - block : block + 1;
  // Base lanes end at 32768, with 32257 to 32512 left out because their high byte would be 127,
  // the no-rate mark. Exception lanes end at 32512, where a reaches 129.
  return exception ? a >= 129 : (a <= 128 && a != 127);
}

bool buildPointMatrix(const Block& block, const QString& outDir, QString& error) {
  std::array<MatrixSection, 4> sections;
  QByteArray headerText;
  QMap<int, qint64> startOverride;
  bool sized = false;
  // Maps one letter, in either case, to 0 to 3, and anything else to -1. The length test is needed
  // because indexOf searches for a substring and would find "AB" at 0.
  auto sectionOf = [](const QByteArray& name) { return name.size() == 1 ? QByteArray("ABCD").indexOf(name.toUpper()) : -1; };
  for (const QByteArray& raw : block.lines) {
    const QByteArray line = stripComment(raw);
    if (line.isEmpty()) continue;
    // Splits at the first '=' and cuts both sides into fields, since the left side here can be
    // several words, such as "lane 2 3".
    const int eq = line.indexOf('=');
    if (eq < 0) return error = lineError(line, "expected a line with '='"), false;
    const QList<QByteArray> left = splitFields(line.left(eq));
    const QList<QByteArray> right = splitFields(line.mid(eq + 1));
    if (left.size() == 1 && left[0] == "points") {
      if (right.size() != 4) return error = lineError(line, "expected: points = A B C D"), false;
      for (int s = 0; s < 4; ++s) {
        qint64 n = 0;
        // The upper limit is the largest positive number in a signed 16-bit field, the width in
        // which buildZipPoints stores point numbers.
        if (!number(right[s], n) || n < 0 || n > 32767) return error = lineError(line, "bad count"), false;
        // Section A is filled with 127, so a pair that no line mentions has no rate. A second
        // points line starts all four sections afresh.
        sections[s].size(n, s == 0 ? char(127) : '\0');
      }
      sized = true;
      continue;
    }
    if (left.size() == 1 && left[0] == "header") {
      // Takes everything after the first '=', so the text may contain further equals signs.
      headerText = unquote(line.mid(eq + 1));
      continue;
    }
    // Header and start lines touch no section, which is why they are handled ahead of the check
    // that the points are known.
    if (left.size() == 2 && left[0] == "start" && sectionOf(left[1]) >= 0) {
      qint64 start = 0;
      if (right.size() != 1 || !number(right[0], start)) return error = lineError(line, "bad start"), false;
      startOverride[sectionOf(left[1])] = start;
      continue;
    }
    if (!sized) return error = lineError(line, "'points = A B C D' must come first"), false;
    if (left.size() == 2 && left[0] == "fill" && sectionOf(left[1]) >= 0) {
      qint64 value = 0;
      if (right.size() != 1 || !number(right[0], value) || value < 0 || value > 255) {
        return error = lineError(line, "bad fill byte"), false;
      }
      // Overwrites the whole section, including pairs set by earlier lines, so a fill belongs
      // before the pair lines it should not erase.
      sections[sectionOf(left[1])].bytes.fill(char(value));
      continue;
    }
    qint64 p = 0, q = 0;
    if (left.size() != 3 || !number(left[1], p) || !number(left[2], q)) {
      return error = lineError(line, "expected: lane P Q = ... or <section> P Q = byte"), false;
    }
    if (left[0] == "lane") {
      if (right.isEmpty()) return error = lineError(line, "expected base N, exception N or norate"), false;
      if (right[0] == "norate") {
        // Only the byte in section A is changed; those of the pair in B, C and D keep their
        // values.
        if (!sections[0].set(p, q, 127)) return error = lineError(line, "point outside section A"), false;
        continue;
      }
      qint64 laneNumber = 0, a = 0, b = 0;
      // The order of these tests matters: the lane number must be parsed before encodeLane, which
      // then fills a and b for the two set calls.
      if (right.size() < 2 || (right[0] != "base" && right[0] != "exception") || !number(right[1], laneNumber) ||
          !encodeLane(right[0] == "exception", laneNumber, a, b)) {
        return error = lineError(line, "lane number cannot be encoded"), false;
      }
      // "lane 2 3 = base 300" puts 2 into section A and 43 into section B for the pair. Both
      // sections must therefore contain both points.
      if (!sections[0].set(p, q, a) || !sections[1].set(p, q, b)) return error = lineError(line, "point outside A or B"), false;
      // Name and value pairs follow the lane number: offset goes to section C and mincol to
      // section D. A pair without them keeps the bytes its C and D sections already hold.
      for (int i = 2; i + 1 < right.size(); i += 2) {
        qint64 value = 0;
        const int s = right[i] == "offset" ? 2 : right[i] == "mincol" ? 3 : -1;
        if (s < 0 || !number(right[i + 1], value) || !sections[s].set(p, q, value)) {
          return error = lineError(line, "bad offset/mincol"), false;
        }
      }
      continue;
    }
    const int s = sectionOf(left[0]);
    qint64 value = 0;
    if (s < 0 || right.size() != 1 || !number(right[0], value) || !sections[s].set(p, q, value)) {
      return error = lineError(line, "bad section byte"), false;
    }
  }
  QByteArray out;
  // The header is 300 bytes: eight 32-bit numbers (32) and 268 of text. Because k counts from 1, a
  // start of 300 puts the first pair of section A at 1-based position 301.
  qint64 start = 300;
  for (int s = 0; s < 4; ++s) {
    // An override changes only the number in the header. The bytes stay where they are, and the
    // following starts are still counted from the real section sizes.
    putInt32(out, startOverride.value(s, start));
    putInt32(out, sections[s].points);
    start += sections[s].bytes.size();
  }
  putText(out, headerText, 268);
  for (const MatrixSection& section : sections) out += section.bytes;
  return writeFile(outDir, block.fileName, out, error);
}

// The header text as a quoted value, without the blanks that pad it.
QString headerLine(const QByteArray& text) {
  // The padding is removed for reading only; the builders pad the text to its full width again.
  QByteArray trimmed = text;
  while (!trimmed.isEmpty() && (trimmed.endsWith(' ') || trimmed.endsWith('\0'))) trimmed.chop(1);
  return QStringLiteral("header = \"%1\"\n").arg(QString::fromLatin1(trimmed));
}

// A description of the file: the counts, the header, the start fields where they differ from
// the sections laid one after the other, then every byte that differs from its section's
// default (127 in section A, 0 elsewhere), with the lane it gives when A and B have the same
// points.
bool dumpPointMatrix(const QString& path, QString& out, QString& error) {
  QByteArray data;
  if (!readFile(path, data, error)) return false;
  // Ensures that the eight numbers and the text below can be read. Sections cut short are not an
  // error, as byteOf deals with them.
  if (data.size() < 300) return error = QStringLiteral("shorter than its header"), false;
  static const char names[] = "ABCD";
  std::array<qint64, 4> starts{}, points{};
  for (int s = 0; s < 4; ++s) {
    starts[s] = getInt32(data, 8 * s);
    points[s] = getInt32(data, 8 * s + 4);
  }
  out += QStringLiteral("points = %1 %2 %3 %4\n").arg(points[0]).arg(points[1]).arg(points[2]).arg(points[3]);
  out += headerLine(data.mid(32, 268));
  qint64 laidOut = 300;
  for (int s = 0; s < 4; ++s) {
    // Follows the same running sum as buildPointMatrix, so a file with its sections one after the
    // other yields no start lines.
    if (starts[s] != laidOut) out += QStringLiteral("start %1 = %2\n").arg(names[s]).arg(starts[s]);
    laidOut += points[s] * (points[s] + 1) / 2;
  }
  // Turns the 1-based position start + k into a byte index and returns -1 when it falls outside
  // the file, so a wrong start or a short file makes pairs drop out instead of reading past the
  // data.
  auto byteOf = [&](int s, qint64 k) { return starts[s] + k - 1 < data.size() && starts[s] + k >= 1 ? int(quint8(data[starts[s] + k - 1])) : -1; };
  for (int s = 0; s < 4; ++s) {
    // Must agree with the fills set by the points line in buildPointMatrix, because bytes equal to
    // it are not listed and a rebuild has to supply them.
    const int fallback = s == 0 ? 127 : 0;
    qint64 k = 0;
    for (qint64 a = 1; a <= points[s]; ++a) {
      for (qint64 b = a; b <= points[s]; ++b) {
        // k goes up for each pair, listed or not, and so keeps step with the row by row order; it
        // must not move below the continue.
        const int v = byteOf(s, ++k);
        if (v < 0 || v == fallback) continue;
        QString line = QStringLiteral("%1 %2 %3 = %4").arg(names[s]).arg(a).arg(b).arg(v);
        // The same k means the same pair in A and B only if both triangles have the same number of
        // points; otherwise no lane is shown.
        const int low = s == 0 && points[1] == points[0] ? byteOf(1, k) : -1;
        if (low >= 0) {
          // The sign carries the kind of lane. With a low byte of 43, v = 2 gives 257 and base
          // lane 300, while v = 254 gives -257 and exception lane 300.
          const qint64 high = v > 128 ? (v - 255) * 256 - 1 : (v - 1) * 256 + 1;
          // Added after a '#', so stripComment removes it and the line is read back as a plain
          // section byte.
          line += QStringLiteral("   # %1 lane %2").arg(high < 0 ? "exception" : "base").arg((high < 0 ? -high : high) + low);
        }
        out += line + '\n';
      }
    }
  }
  return true;
}

// ---------------------------------------------------------------------------------------------
// Base rate file: a 300-byte header (1-based position of record 1, distance from there to factor
// table 1, text), 60-byte rate base records (number, factor table, 4 minimum charges, 9 group
// base values) and 1080-byte factor tables of 18 rows of 60 bytes, the 9 factors at byte 24.

struct BaseRecord {
  // Fifteen 32-bit numbers in file order: number, table, four minimum charges, nine group values.
  // They are written straight out, making the 60 bytes of a record.
  std::array<qint64, 15> fields{};
};

bool buildBaseRates(const Block& block, const QString& outDir, QString& error) {
  QVector<BaseRecord> records;
  QVector<std::array<std::array<qint64, 9>, 18>> tables;
  // Kept apart from the factors because 0 is a factor with a meaning of its own, so a row of zeros
  // does not show whether its class was given.
  QVector<std::array<bool, 18>> rowsGiven;
  // 301 is the first position after the 300-byte header, counted from 1. The -1 stands for a
  // factorstart not given and is replaced once the number of records is known.
  qint64 recordStart = 301, factorStart = -1;
  QByteArray headerText;
  for (const QByteArray& raw : block.lines) {
    const QByteArray line = stripComment(raw);
    if (line.isEmpty()) continue;
    KeyValue kv;
    if (splitKeyValue(line, kv)) {
      // One expression both stores the setting and judges it; the comma makes the header branch
      // yield true. A recordstart below 301 is refused because the records would then overlap the
      // header.
      const bool ok = kv.key == "header"        ? (headerText = unquote(kv.value), true)
                      : kv.key == "recordstart" ? number(kv.value, recordStart) && recordStart >= 301
                      : kv.key == "factorstart" ? number(kv.value, factorStart)
                                                : false;
      if (!ok) return error = lineError(line, "unknown or bad setting"), false;
      continue;
    }
    const QList<QByteArray> f = splitFields(line);
    if (f[0] == "record") {
      // record RB table T min M1 M2 M3 M4 groups G1 .. G9
      BaseRecord record;
      // The fixed words sit at fields 2, 4 and 9, and the length of 19 is tested first so that
      // these can be indexed. The numbers between them go to the record in order.
      bool ok = f.size() == 19 && f[2] == "table" && f[4] == "min" && f[9] == "groups" && number(f[1], record.fields[0]) &&
                number(f[3], record.fields[1]);
      for (int i = 0; ok && i < 4; ++i) ok = number(f[5 + i], record.fields[2 + i]);
      for (int i = 0; ok && i < 9; ++i) ok = number(f[10 + i], record.fields[6 + i]);
      if (!ok) return error = lineError(line, "expected: record RB table T min M1 M2 M3 M4 groups G1 .. G9"), false;
      records.append(record);
    } else if (f[0] == "table") {
      qint64 t = 0;
      // Numbers must run without gaps because the file stores none: a table is known only by its
      // place.
      if (f.size() != 2 || !number(f[1], t) || t != tables.size() + 1) {
        return error = lineError(line, "tables are numbered 1, 2, ... in order"), false;
      }
      tables.append(std::array<std::array<qint64, 9>, 18>{});
      rowsGiven.append(std::array<bool, 18>{});
    } else if (f[0] == "class") {
      qint64 low = 0, high = 0;
      std::array<qint64, 9> factors{};
      bool ok = !tables.isEmpty() && f.size() == 11 && range(f[1], low, high) && low >= 1 && high <= 18;
      for (int i = 0; ok && i < 9; ++i) ok = number(f[2 + i], factors[i]);
      if (!ok) return error = lineError(line, "expected after a table line: class K[-K] F1 .. F9"), false;
      for (qint64 k = low; k <= high; ++k) {
        // Applies to the latest table, and a later class line covering the same class replaces the
        // row.
        tables.last()[k - 1] = factors;
        rowsGiven.last()[k - 1] = true;
      }
    } else {
      return error = lineError(line, "expected record, table or class"), false;
    }
  }
  // A table line without all its class lines is refused here rather than written with zero
  // factors.
  for (int t = 0; t < rowsGiven.size(); ++t) {
    for (bool given : rowsGiven[t]) {
      if (!given) return error = QStringLiteral("table %1 does not give all 18 classes").arg(t + 1), false;
    }
  }
  // By default the tables follow the records directly: five records give 300. A negative
  // factorstart counts as not given.
  if (factorStart < 0) factorStart = records.size() * 60;
  QByteArray out;
  putInt32(out, recordStart);
  putInt32(out, factorStart);
  putText(out, headerText, 292);
  // The header so far is 8 + 292 = 300 bytes, so the default start adds nothing, and a recordstart
  // of 401 adds 100 zero bytes.
  out.append(QByteArray(recordStart - 1 - out.size(), '\0'));
  for (const BaseRecord& record : records) {
    for (qint64 v : record.fields) putInt32(out, v);
  }
  // A byte index counted from 0. With recordstart 301 and factorstart 300 the first table begins
  // at byte 600.
  const qint64 tablesAt = recordStart - 1 + factorStart;
  // Must come before the padding below, whose length would otherwise be negative.
  if (out.size() > tablesAt) return error = QStringLiteral("factorstart lies inside the records"), false;
  out.append(QByteArray(tablesAt - out.size(), '\0'));
  for (const auto& table : tables) {
    for (const auto& row : table) {
      // The first 24 bytes of a row are left zero and the nine factors fill the other 36, so 18
      // rows give the 1080 bytes of a table.
      out.append(QByteArray(24, '\0'));
      for (qint64 factor : row) putInt32(out, factor);
    }
  }
  return writeFile(outDir, block.fileName, out, error);
}

bool dumpBaseRates(const QString& path, QString& out, QString& error) {
  QByteArray data;
  if (!readFile(path, data, error)) return false;
  if (data.size() < 300) return error = QStringLiteral("shorter than its header"), false;
  const qint64 recordStart = getInt32(data, 0), factorStart = getInt32(data, 4);
  out += QStringLiteral("recordstart = %1\nfactorstart = %2\n").arg(recordStart).arg(factorStart);
  out += headerLine(data.mid(8, 292));
  const qint64 first = recordStart - 1, tables = first + factorStart;
  // The file holds no record count, so the distance to the first table decides it: a factorstart
  // of 300 gives five records. The file size is a second limit in case the data ends earlier.
  for (qint64 at = first; at + 60 <= qMin<qint64>(tables, data.size()); at += 60) {
    QString line = QStringLiteral("record %1 table %2 min").arg(getInt32(data, at)).arg(getInt32(data, at + 4));
    for (int i = 0; i < 4; ++i) line += QStringLiteral(" %1").arg(getInt32(data, at + 8 + 4 * i));
    line += QStringLiteral(" groups");
    for (int i = 0; i < 9; ++i) line += QStringLiteral(" %1").arg(getInt32(data, at + 24 + 4 * i));
    out += line + '\n';
  }
  int t = 0;
  for (qint64 at = tables; at + 1080 <= data.size(); at += 1080) {
    out += QStringLiteral("table %1\n").arg(++t);
    for (int k = 0; k < 18; ++k) {
      QString line = QStringLiteral("class %1").arg(k + 1);
      // Skips the 24 bytes before the factors of each row. Class 3, group 2 lies at 120 + 24 + 4 =
      // 148 from the start of the table.
      for (int i = 0; i < 9; ++i) line += QStringLiteral(" %1").arg(getInt32(data, at + 60 * k + 24 + 4 * i));
      out += line + '\n';
    }
  }
  return true;
}

// ---------------------------------------------------------------------------------------------
// Exception rate file: 1144-byte records, each 286 32-bit cells of a rate table stored column by
// column: cell (r, c) at byte 4 * (11c + r).

using TableImage = std::array<qint64, 286>;
// Eleven rows for each of 26 columns make 286 cells. Cell (1, 22) is element 243, at byte 972 of
// the record. There is no bounds check, so callers must keep rows to 0 to 10 and columns to 0 to
// 25.
qint64& imageCell(TableImage& image, qint64 row, qint64 column) { return image[11 * column + row]; }

bool buildExceptionRates(const Block& block, const QString& outDir, QString& error) {
  QVector<TableImage> records;
  for (const QByteArray& raw : block.lines) {
    const QByteArray line = stripComment(raw);
    if (line.isEmpty()) continue;
    const QList<QByteArray> f = splitFields(line);
    if (f[0] == "record") {
      qint64 n = 0;
      if (f.size() != 2 || !number(f[1], n) || n != records.size() + 1) {
        return error = lineError(line, "records are numbered 1, 2, ... in order"), false;
      }
      records.append(TableImage{});
      continue;
    }
    if (records.isEmpty()) return error = lineError(line, "a record line must come first"), false;
    // Fetched anew for each line, because appending a record may move the vector's elements.
    TableImage& image = records.last();
    qint64 a = 0, b = 0, v = 0;
    // Each condition in this chain also parses its numbers, so a known word with a wrong count or
    // a bad number ends in the common error at the bottom.
    if (f[0] == "ratebase" && f.size() == 2 && number(f[1], v)) {
      imageCell(image, 0, 1) = v;
    } else if (f[0] == "min" && f.size() == 2 && number(f[1], v)) {
      imageCell(image, 1, 22) = v;
    } else if ((f[0] == "group" || f[0] == "groups") && f.size() == 20 && range(f[1], a, b) && a >= 1 && b <= 9) {
      // The line has 20 fields: the word, the range and 18 rates, with the rate of column c at f[1
      // + c]. "group 2-3" writes each rate to rows 3 and 4, since group g lives in row g + 1.
      for (int c = 1; c <= 18; ++c) {
        if (!number(f[1 + c], v)) return error = lineError(line, "bad rate"), false;
        for (qint64 g = a; g <= b; ++g) imageCell(image, g + 1, c) = v;
      }
    } else if (f[0] == "cell" && f.size() == 4 && number(f[1], a) && number(f[2], b) && number(f[3], v) && a >= 0 &&
               a <= 10 && b >= 0 && b <= 25) {
      imageCell(image, a, b) = v;
    } else {
      return error = lineError(line, "expected ratebase N, min N, group G[-G] R1 .. R18 or cell R C V"), false;
    }
  }
  QByteArray out;
  for (const TableImage& image : records) {
    // The image is already in column order, so writing it from front to back gives the file layout
    // of 286 * 4 = 1144 bytes.
    for (qint64 v : image) putInt32(out, v);
  }
  return writeFile(outDir, block.fileName, out, error);
}

bool dumpExceptionRates(const QString& path, QString& out, QString& error) {
  QByteArray data;
  if (!readFile(path, data, error)) return false;
  for (qint64 n = 0; (n + 1) * 1144 <= data.size(); ++n) {
    const qsizetype at = n * 1144;
    // The reading counterpart of imageCell, with the record's start added and four bytes per cell.
    auto cell = [&](int r, int c) { return getInt32(data, at + 4 * (11 * c + r)); };
    out += QStringLiteral("record %1\nratebase %2\nmin %3\n").arg(n + 1).arg(cell(0, 1)).arg(cell(1, 22));
    for (int g = 1; g <= 9; ++g) {
      QString line = QStringLiteral("group %1").arg(g);
      for (int c = 1; c <= 18; ++c) line += QStringLiteral(" %1").arg(cell(g + 1, c));
      out += line + '\n';
    }
    // Cells the programs do not read, when they hold anything.
    for (int c = 0; c < 26; ++c) {
      for (int r = 0; r < 11; ++r) {
        // These are the cells already printed as ratebase, min and group lines. The others come
        // out as cell lines when not zero, so a rebuild brings them back too.
        const bool named = (r == 0 && c == 1) || (r == 1 && c == 22) || (r >= 2 && c >= 1 && c <= 18);
        if (!named && cell(r, c) != 0) out += QStringLiteral("cell %1 %2 %3\n").arg(r).arg(c).arg(cell(r, c));
      }
    }
  }
  return true;
}

// ---------------------------------------------------------------------------------------------
// Lane adjustment file: 1716-byte records of 286 six-byte elements (32-bit value, 16-bit method)
// laid out like a rate table, element (r, c) at byte 6 * (11c + r).

struct AdjustElement {
  qint64 value = 0;
  qint64 method = 0;
};
using AdjustImage = std::array<AdjustElement, 286>;

// Translates the three words into their stored codes. Other text must be a number and is passed on
// as it is, which lets the numeric methods printed by dumpLaneAdjust be read back.
bool method(const QByteArray& text, qint64& out) {
  if (text == "raise") return out = 2, true;
  if (text == "lower") return out = 3, true;
  if (text == "add") return out = 0, true;
  return number(text, out);
}

bool buildLaneAdjust(const Block& block, const QString& outDir, QString& error) {
  QVector<AdjustImage> records;
  for (const QByteArray& raw : block.lines) {
    const QByteArray line = stripComment(raw);
    if (line.isEmpty()) continue;
    const QList<QByteArray> f = splitFields(line);
    if (f[0] == "record") {
      qint64 n = 0;
      if (f.size() != 2 || !number(f[1], n) || n != records.size() + 1) {
        return error = lineError(line, "records are numbered 1, 2, ... in order"), false;
      }
      records.append(AdjustImage{});
      continue;
    }
    if (records.isEmpty()) return error = lineError(line, "a record line must come first"), false;
    AdjustImage& image = records.last();
    // A new element for each line, so a method or value from the line before cannot slip in.
    AdjustElement element;
    qint64 r = 0, c = 0;
    if (f[0] == "min" && f.size() == 3 && method(f[1], element.method) && number(f[2], element.value)) {
      // Element 243, the same place in the grid as the minimum charge in an exception rate record.
      image[11 * 22 + 1] = element;
    } else if (f[0] == "rates" && f.size() == 3 && method(f[1], element.method) && number(f[2], element.value)) {
      // Sets the 9 * 18 = 162 elements that correspond to the group rates. Exceptions given by
      // cell lines must come after it, or it overwrites them.
      for (int row = 2; row <= 10; ++row) {
        for (int column = 1; column <= 18; ++column) image[11 * column + row] = element;
      }
    } else if (f[0] == "cell" && f.size() == 5 && number(f[1], r) && number(f[2], c) && method(f[3], element.method) &&
               number(f[4], element.value) && r >= 0 && r <= 10 && c >= 0 && c <= 25) {
      image[11 * c + r] = element;
    } else {
      return error = lineError(line, "expected min M V, rates M V or cell R C M V"), false;
    }
  }
  QByteArray out;
  for (const AdjustImage& image : records) {
    for (const AdjustElement& element : image) {
      // Four bytes of value and two of method, without padding between elements: 286 * 6 = 1716
      // bytes per record.
      putInt32(out, element.value);
      putInt16(out, element.method);
    }
  }
  return writeFile(outDir, block.fileName, out, error);
}

// Prints plain cell lines only. "min raise 500" thus comes back as "cell 1 22 2 500", and one
// rates line as up to 162 cells; a rebuild gives the same elements.
bool dumpLaneAdjust(const QString& path, QString& out, QString& error) {
  QByteArray data;
  if (!readFile(path, data, error)) return false;
  for (qint64 n = 0; (n + 1) * 1716 <= data.size(); ++n) {
    out += QStringLiteral("record %1\n").arg(n + 1);
    for (int c = 0; c < 26; ++c) {
      for (int r = 0; r < 11; ++r) {
        const qsizetype at = n * 1716 + 6 * (11 * c + r);
        const qint64 value = getInt32(data, at), m = getInt16(data, at + 4);
        // Both parts are tested because method 0 is add, so a zero in one of them does not make
        // the element empty.
        if (value != 0 || m != 0) out += QStringLiteral("cell %1 %2 %3 %4\n").arg(r).arg(c).arg(m).arg(value);
      }
    }
  }
  return true;
}

// ---------------------------------------------------------------------------------------------
// Lane adjustment map: one byte per pair of three-digit ZIP prefixes, record K (the six digits
// of origin and destination prefix) at byte K - 1; 999999 bytes.

bool buildLaneAdjustMap(const Block& block, const QString& outDir, QString& error) {
  qint64 size = 999999;
  QMap<qint64, qint64> entries;
  for (const QByteArray& raw : block.lines) {
    const QByteArray line = stripComment(raw);
    if (line.isEmpty()) continue;
    KeyValue kv;
    if (!splitKeyValue(line, kv)) return error = lineError(line, "expected a line with '='"), false;
    if (kv.key == "size") {
      if (!number(kv.value, size) || size < 0) return error = lineError(line, "bad size"), false;
      continue;
    }
    const QList<QByteArray> f = splitFields(kv.key);
    qint64 o1 = 0, o2 = 0, d1 = 0, d2 = 0, record = 0;
    // Prefixes are limited to three digits because they are joined into one number below, and the
    // record number to 255 because it is stored in a single byte.
    if (f.size() != 2 || !range(f[0], o1, o2) || !range(f[1], d1, d2) || o1 < 0 || o2 > 999 || d1 < 0 || d2 > 999 ||
        !number(kv.value, record) || record < 0 || record > 255) {
      return error = lineError(line, "expected: ORIGIN3[-ORIGIN3] DEST3[-DEST3] = RECORD"), false;
    }
    for (qint64 o = o1; o <= o2; ++o) {
      // Origin 606 and destination 100 give 606100. The pair is directional, as 100 to 606 gives
      // 100606. Later lines replace earlier ones where their ranges overlap.
      for (qint64 d = d1; d <= d2; ++d) entries[o * 1000 + d] = record;
    }
  }
  QByteArray out(size, '\0');
  for (auto it = entries.cbegin(); it != entries.cend(); ++it) {
    // The pair 000 000 has key 0 and thus no byte in the file, so a range that includes it is
    // accepted and that one pair left out. Keys beyond a smaller size are left out as well.
    if (it.key() >= 1 && it.key() <= size) out[it.key() - 1] = char(it.value());
  }
  return writeFile(outDir, block.fileName, out, error);
}

bool dumpLaneAdjustMap(const QString& path, QString& out, QString& error) {
  QByteArray data;
  if (!readFile(path, data, error)) return false;
  // Gives the length first, because unlisted zero bytes at the end would otherwise not show.
  out += QStringLiteral("size = %1\n").arg(data.size());
  for (qsizetype i = 0; i < data.size(); ++i) {
    if (data[i] == '\0') continue;
    // Undoes the joining in buildLaneAdjustMap: byte 606099 has k = 606100, which prints as 606
    // 100. Padding to three digits keeps a prefix such as 006 recognisable.
    const qint64 k = i + 1;
    out += QStringLiteral("%1 %2 = %3\n")
               .arg(k / 1000, 3, 10, QLatin1Char('0'))
               .arg(k % 1000, 3, 10, QLatin1Char('0'))
               .arg(quint8(data[i]));
  }
  return true;
}

// ---------------------------------------------------------------------------------------------
// Minimum charge tables, text: bound in columns 1 to 6, columns 7 to 12 unused, then six columns
// per value. The MC table may have several value columns, the CM table has one.

QByteArray field6(qint64 value) { return QByteArray::number(value).rightJustified(6, ' '); }

// Serves both minimum charge tables; oneValue only narrows the number of fields to two. Lines are
// written in the order given and not sorted, so the ascending order has to be in the block itself.
bool buildMinTable(const Block& block, const QString& outDir, QString& error, bool oneValue) {
  QByteArray out;
  for (const QByteArray& raw : block.lines) {
    const QByteArray line = stripComment(raw);
    if (line.isEmpty()) continue;
    const QList<QByteArray> f = splitFields(line);
    if (f.size() < 2 || (oneValue && f.size() != 2)) {
      return error = lineError(line, oneValue ? "expected: BOUND VALUE" : "expected: BOUND VALUE1 [VALUE2 ...]"), false;
    }
    QByteArray text;
    for (int i = 0; i < f.size(); ++i) {
      qint64 v = 0;
      // These limits are what six characters can hold, a minus sign taking one of them.
      // rightJustified does not cut a longer number, which would push the columns after it out of
      // place.
      if (!number(f[i], v) || v < -99999 || v > 999999) return error = lineError(line, "number not 6 characters wide"), false;
      text += field6(v);
      // Leaves columns 7 to 12 blank after the bound, so the first value stands in columns 13 to
      // 18.
      if (i == 0) text += QByteArray(6, ' ');
    }
    out += text + "\r\n";
  }
  return writeFile(outDir, block.fileName, out, error);
}

bool dumpText(const QString& path, QString& out, QString& error) {
  QByteArray data;
  if (!readFile(path, data, error)) return false;
  out = QString::fromLatin1(data);
  return true;
}

bool buildAfs(const Block& block, const QString& outDir, QString& error) {
  qint64 factor = 0;
  KeyValue kv;
  // The line count is tested first, which makes lines[0] valid. It is taken before comments are
  // stripped, so a separate comment line in the body also leads to the error.
  if (block.lines.size() != 1 || !splitKeyValue(stripComment(block.lines[0]), kv) || kv.key != "factor" ||
      !number(kv.value, factor)) {
    return error = QStringLiteral("expected one line: factor = N"), false;
  }
  // The one builder here that supplies a file name of its own when the block gives none.
  return writeFile(outDir, block.fileName.isEmpty() ? QStringLiteral("AFSFILE.DAT") : block.fileName,
                   QByteArray::number(factor) + "\r\n", error);
}

bool dumpAfs(const QString& path, QString& out, QString& error) {
  QByteArray data;
  if (!readFile(path, data, error)) return false;
  // Only the first line counts. Without a line feed the whole content is taken, and trimming
  // removes the CR, so "10000" with its line end prints as "factor = 10000".
  const qsizetype end = data.indexOf('\n');
  out = QStringLiteral("factor = %1\n").arg(QString::fromLatin1(data.left(end < 0 ? data.size() : end).trimmed()));
  return true;
}

const Registrar zipPoints({"zippoints",
                           "ZIP point file (ZB.): one 14-byte record per ZIP, ZIP z at byte (z - 1) * 14.\n"
                           "  records = N                 file length in records (default: the highest ZIP given)\n"
                           "  ZIP[-ZIP] A [B C D S1 S2 ADJ]\n"
                           "      points in matrix sections A to D (A 0 = not served), rate base steps 1\n"
                           "      and 2, lane adjustment record; fields left off are 0",
                           buildZipPoints, dumpZipPoints});

// The keys listed here are compared as literal words in buildPointMatrix, so a renamed or added
// key has to be changed in both places.
const Registrar pointMatrix({"pointmatrix",
                             "Point-pair matrix (MX.): 300-byte header, then sections A to D laid out one\n"
                             "after the other, each the upper triangle of its points row by row.\n"
                             "  points = NA NB NC ND        point counts (first); unset pairs have no rate\n"
                             "  lane P Q = base N [offset V] [mincol V]\n"
                             "  lane P Q = exception N [offset V] [mincol V]\n"
                             "  lane P Q = norate\n"
                             "      a lane between points P and Q, the same point numbers in every section;\n"
                             "      offset (section C) and mincol (section D) default to 0\n"
                             "  A|B|C|D P Q = BYTE          one raw byte of a section\n"
                             "  fill A|B|C|D = BYTE         every byte of a section (section A starts as 127)\n"
                             "  start A|B|C|D = N           header start field written in place of the real one\n"
                             "  header = \"TEXT\"",
                             buildPointMatrix, dumpPointMatrix});

const Registrar baseRates({"baserates",
                           "Base rate file (BR.): header, 60-byte rate base records, 1080-byte class\n"
                           "factor tables.\n"
                           "  recordstart = N             1-based position of record 1 (default 301)\n"
                           "  factorstart = N             bytes from record 1 to table 1 (default: after the records)\n"
                           "  record RB table T min M1 M2 M3 M4 groups G1 G2 G3 G4 G5 G6 G7 G8 G9\n"
                           "      records in file order; minimum charges (cents) and weight-group base values\n"
                           "  table T                     starts factor table T (1, 2, ... in order)\n"
                           "  class K[-K] F1 .. F9        factors of classes K (1 to 18) for weight groups 1 to 9,\n"
                           "                              ten-thousandths (10000 = base value; 0 = lighter group's rate)",
                           buildBaseRates, dumpBaseRates});

const Registrar exceptionRates({"exceptionrates",
                                "Exception rate file (ER.): 1144-byte records, a rate table image each.\n"
                                "  record N                    starts record N (1, 2, ... in order)\n"
                                "  ratebase N                  cell (0, 1), the lane's rate base number\n"
                                "  min N                       cell (1, 22), minimum charge in cents\n"
                                "  group G[-G] R1 .. R18       class rates of weight groups G (rows G + 1)\n"
                                "  cell R C V                  any cell",
                                buildExceptionRates, dumpExceptionRates});

const Registrar laneAdjust({"laneadjust",
                            "Lane adjustment file (AE.): 1716-byte records of 286 (value, method) elements.\n"
                            "  record N                    starts record N (1, 2, ... in order)\n"
                            "  min METHOD VALUE            element (1, 22)\n"
                            "  rates METHOD VALUE          every class rate element (rows 2-10, columns 1-18)\n"
                            "  cell R C METHOD VALUE       one element\n"
                            "      METHOD: raise (2, VALUE in hundredths of a percent), lower (3), add (0,\n"
                            "      VALUE in cents) or a number",
                            buildLaneAdjust, dumpLaneAdjust});

const Registrar laneAdjustMap({"laneadjustmap",
                               "Lane adjustment map (LA.): one byte per pair of ZIP prefixes, 999999 bytes.\n"
                               "  size = N                    file length (default 999999; any other is ignored)\n"
                               "  ORIGIN3[-ORIGIN3] DEST3[-DEST3] = RECORD   adjustment record of those pairs",
                               buildLaneAdjustMap, dumpLaneAdjustMap});

// The lambda fixes the fourth argument of buildMinTable, which leaves a builder with the same
// three parameters as the others.
const Registrar minTable({"mintable",
                          "Minimum charge table (MC.), text: lines in ascending order of bound.\n"
                          "  BOUND V1 [V2 ...]           rate base bound, then the charge (cents) of columns 1, 2, ...",
                          [](const Block& b, const QString& o, QString& e) { return buildMinTable(b, o, e, false); },
                          dumpText});

const Registrar rbMinTable({"rbmintable",
                            "Rate base minimum charge table (CM.), text: 24 lines in ascending order of bound.\n"
                            "  BOUND VALUE                 rate base bound and a charge in cents",
                            [](const Block& b, const QString& o, QString& e) { return buildMinTable(b, o, e, true); },
                            dumpText});

const Registrar afsFactor({"afsfactor",
                           "AFSFILE.DAT, the factor of every rated lane (hundredths of a percent).\n"
                           "  factor = N                  10000 leaves the rates as they are",
                           buildAfs, dumpAfs});

}  // namespace
}  // namespace builder

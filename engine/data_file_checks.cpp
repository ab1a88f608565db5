#include "engine/data_file_checks.h"

#include "platform/binary_io.h"
#include "platform/files.h"
#include "platform/kept_files.h"

#include <QDate>
#include <QList>

#include <array>
#include <functional>
#include <limits>
#include <memory>

namespace {

constexpr qint64 kZipCount = 99999;
constexpr qint64 kSpecLength = 240;
constexpr qint64 kHeaderLength = 300;  // the matrix's and the base rate file's
constexpr qint64 kRateBaseLength = 60;
constexpr qint64 kFactorTableLength = 1080;
constexpr qint64 kExceptionLength = 1144;
constexpr qint64 kAdjustLength = 1716;
constexpr qint64 kAdjustMapLength = 999999;
constexpr qint64 kPackageRateLength = 36;
constexpr qint64 kPackageAreaLength = 38;
constexpr int kPackageSteps = 19;
constexpr int kPackageZones = 8;
constexpr qint64 kAccessorialLength = 389;
// The largest amount in cents a cell or an adjustment may carry: the no-rate marker 9999999.
constexpr int64_t kLargestCents = 9999999;
// Percent adjustments in hundredths: at most 100 % off, at most ten-fold up.
constexpr int64_t kLargestRaise = 100000;
constexpr int64_t kLargestCut = 10000;

QString wholeRecords(qint64 size, qint64 length, const char* what) {
  if (size == 0) return QStringLiteral("is empty");
  if (size % length != 0)
    return QStringLiteral("is not a whole number of %1-byte %2 (%3 bytes)").arg(length).arg(what).arg(size);
  return {};
}

bool allZero(QByteArrayView bytes) {
  for (const char c : bytes)
    if (c != 0) return false;
  return true;
}

QString recordProblem(qint64 n, const QString& what) { return QStringLiteral("record %1 %2").arg(n).arg(what); }

// The tariff specification: its record from the file's start (anything after it is not read; a
// shorter file leaves the fields past its end zero, but it must reach the absolute minimum: the
// deficit rate basis before it is a letter, never zero). A name (not the NUL-filled "nothing
// read" one), an effective date that is a date (it names every tariff data file), a tariff
// identifier that can begin a file name (letters and digits, trailing blanks kept in the name),
// and an absolute minimum of 0 or more.
QString tariffSpecProblem(const QByteArray& content) {
  constexpr qint64 kThroughMinimum = 188;
  if (content.size() < kThroughMinimum)
    return QStringLiteral("is shorter than a tariff specification (%1 bytes)").arg(content.size());
  const QByteArray record = content.left(kSpecLength).leftJustified(kSpecLength, '\0');
  platform::LeReader in(record);
  const QByteArray name = in.bytes(15);
  in.skip(2);
  const int32_t date = in.i32();
  in.skip(4);
  const QByteArray id = in.bytes(6);
  in.skip(183 - 31);
  const char basis = in.bytes(1).at(0);
  const int32_t absoluteMinimum = in.i32();
  if (name.count('\0') == name.size()) return QStringLiteral("has no tariff name");
  for (const char c : name)
    if (uint8_t(c) < 0x20 && c != 0) return QStringLiteral("has no valid tariff name");
  if (date < 19000101 || date > 99991231 || !QDate(date / 10000, date / 100 % 100, date % 100).isValid())
    return QStringLiteral("has no valid effective date (%1)").arg(date);
  qsizetype idLength = id.size();
  while (idLength > 0 && id[idLength - 1] == ' ') --idLength;
  if (idLength == 0) return QStringLiteral("has no valid tariff identifier");
  for (const char c : id.left(idLength)) {
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')))
      return QStringLiteral("has no valid tariff identifier");
  }
  if (!((basis >= 'A' && basis <= 'Z') || (basis >= 'a' && basis <= 'z')))
    return QStringLiteral("has no letter as its deficit rate basis");
  if (absoluteMinimum < 0) return QStringLiteral("has an absolute minimum charge below 0");
  return {};
}

// Whole 14-byte records, one per ZIP at most, no point or adjustment record number below 0 (a
// point below 0 lies outside every section of the matrix; the two rate base steps are signed sums),
// and at least one ZIP served: a file that serves none is a NUL-filled stretch, not a tariff.
QString zipPointProblem(const QByteArray& content) {
  QString problem = wholeRecords(content.size(), 14, "records");
  if (!problem.isEmpty()) return problem;
  if (content.size() / 14 > kZipCount) return QStringLiteral("holds more records than there are ZIP Codes");
  bool served = false;
  for (qsizetype at = 0; at < content.size(); at += 14) {
    platform::LeReader in(QByteArrayView(content).sliced(at, 14));
    for (int field = 0; field < 7; ++field) {
      const int16_t value = in.i16();
      const bool step = field == 4 || field == 5;
      if (value < 0 && !step) return recordProblem(at / 14 + 1, QStringLiteral("has a value below 0"));
      if (field == 0 && value != 0) served = true;
    }
  }
  return served ? QString() : QStringLiteral("serves no ZIP Code");
}

// The header and four sections, each within the file after the header, each ending where the
// next may start, section A not empty. Bytes after the furthest section are not read.
QString pointMatrixProblem(const QByteArray& content) {
  if (content.size() < kHeaderLength) return QStringLiteral("is shorter than its %1-byte header").arg(kHeaderLength);
  platform::LeReader in(content);
  int64_t start[4], points[4];
  for (int s = 0; s < 4; ++s) {
    start[s] = in.i32();
    points[s] = in.i32();
  }
  // A served ZIP Code has a point of section A: a matrix without one answers no pair.
  if (points[0] < 1) return QStringLiteral("has no points in section A");
  for (int s = 0; s < 4; ++s) {
    const QChar name(char('A' + s));
    if (points[s] < 0 || points[s] > std::numeric_limits<int16_t>::max())
      return QStringLiteral("has a section %1 of %2 points").arg(name).arg(points[s]);
    if (points[s] == 0) continue;
    // Position start + k of pair k (1-based) is the byte at offset start + k - 1.
    const int64_t end = start[s] + points[s] * (points[s] + 1) / 2;
    const int64_t bound = s < 2 ? start[s + 1] : int64_t(content.size());
    if (start[s] < kHeaderLength || end > content.size() || end > bound)
      return QStringLiteral("has a section %1 outside the file").arg(name);
  }
  return {};
}

// The header, room for at least one rate base record where it points, and whole class factor
// tables from where it places table 1 to the end of the file, every factor in range. How many
// records the room holds the file does not say: the bytes between the last record and table 1
// (and between the header and record 1) are free, so a record is checked where a lane reads it.
QString baseRateProblem(const QByteArray& content) {
  if (content.size() < kHeaderLength) return QStringLiteral("is shorter than its %1-byte header").arg(kHeaderLength);
  platform::LeReader header(content);
  const int64_t firstRecord = int64_t(header.i32()) - 1;
  const int64_t tableStart = header.i32();
  const int64_t firstTable = firstRecord + tableStart;
  if (firstRecord < kHeaderLength || tableStart < kRateBaseLength || firstTable > content.size())
    return QStringLiteral("has rate base records outside the file");
  const int64_t tableBytes = content.size() - firstTable;
  if (tableBytes < kFactorTableLength || tableBytes % kFactorTableLength != 0)
    return QStringLiteral("has no whole class factor tables (%1 bytes after the records)").arg(tableBytes);
  for (int64_t t = 1; t <= tableBytes / kFactorTableLength; ++t) {
    const QByteArrayView table = QByteArrayView(content).sliced(firstTable + (t - 1) * kFactorTableLength, kFactorTableLength);
    for (int row = 0; row < 18; ++row) {
      platform::LeReader in(table.sliced(row * kRateBaseLength, kRateBaseLength));
      in.skip(24);
      for (int group = 0; group < 9; ++group) {
        const int32_t factor = in.i32();
        if (factor < 0 || factor > kLargestRaise * 10)
          return QStringLiteral("class factor table %1 has a factor out of range").arg(t);
      }
    }
  }
  return {};
}

}  // namespace

bool rateBaseRecordSound(QByteArrayView record, int64_t tables) {
  if (record.size() != kRateBaseLength || allZero(record)) return false;
  platform::LeReader in(record);
  const int32_t number = in.i32();
  const int32_t table = in.i32();
  if (number < 0 || table < 1 || table > tables) return false;
  for (int i = 0; i < 13; ++i) {
    const int32_t value = in.i32();
    if (value < 0 || value > kLargestCents) return false;
  }
  return true;
}

namespace {

// Whole rate tables; every cell the reader copies is an amount from 0 to the no-rate marker. A
// file of records holding nothing but zeros (no rate base, no minimum, no rate) gives no lane
// anything: a tariff without exception lanes has no such file, so it is a NUL-filled stretch.
QString exceptionRateProblem(const QByteArray& content) {
  QString problem = wholeRecords(content.size(), kExceptionLength, "records");
  if (!problem.isEmpty()) return problem;
  if (allZero(content)) return QStringLiteral("holds nothing but zeros");
  for (qsizetype n = 1; n <= content.size() / kExceptionLength; ++n) {
    const QByteArrayView record = QByteArrayView(content).sliced((n - 1) * kExceptionLength, kExceptionLength);
    auto cell = [&record](int r, int c) { return platform::LeReader(record.sliced(4 * (11 * c + r), 4)).i32(); };
    bool sound = cell(0, 1) >= 0 && cell(1, 22) >= 0 && cell(1, 22) <= kLargestCents;
    for (int r = 2; r <= 10 && sound; ++r)
      for (int c = 1; c <= 18 && sound; ++c) sound = cell(r, c) >= 0 && cell(r, c) <= kLargestCents;
    if (!sound) return recordProblem(n, QStringLiteral("has an amount out of range"));
  }
  return {};
}

// Whole adjustment records; a percent between its bounds, an amount within a cell's range. A
// record of zeros adjusts nothing, but a file of nothing else has no adjustment to give: a tariff
// without adjustments has no such file, so it is a NUL-filled stretch.
QString laneAdjustProblem(const QByteArray& content) {
  QString problem = wholeRecords(content.size(), kAdjustLength, "records");
  if (!problem.isEmpty()) return problem;
  if (allZero(content)) return QStringLiteral("holds nothing but zeros");
  for (qsizetype n = 1; n <= content.size() / kAdjustLength; ++n) {
    const QByteArrayView record = QByteArrayView(content).sliced((n - 1) * kAdjustLength, kAdjustLength);
    platform::LeReader in(record);
    for (int e = 0; e < 286; ++e) {
      const int64_t value = in.i32();
      const int16_t method = in.i16();
      const bool sound = method == 2   ? value >= 0 && value <= kLargestRaise
                         : method == 3 ? value >= 0 && value <= kLargestCut
                                       : value >= -kLargestCents && value <= kLargestCents;
      if (!sound) return recordProblem(n, QStringLiteral("has an adjustment out of range"));
    }
  }
  return {};
}

// A byte for every pair of prefixes. A longer file is no map of this layout, and is ignored as
// a missing one is.
QString laneAdjustMapProblem(const QByteArray& content) {
  if (content.size() < kAdjustMapLength)
    return QStringLiteral("is shorter than %1 bytes (%2 bytes)").arg(kAdjustMapLength).arg(content.size());
  return {};
}

QString lineProblem(qsizetype line, const QString& what) { return QStringLiteral("line %1 %2").arg(line).arg(what); }

// Columns first..first+count-1 (1-based) of a line.
QByteArray columns(const QByteArray& line, int first, int count) { return line.mid(first - 1, count); }

bool isBlank(const QByteArray& text) {
  for (const char c : text)
    if (c != ' ' && c != '\t') return false;
  return true;
}

// A text table whose lines each pass check (its 1-based number and the line); blank lines are
// allowed between rows when blankLines. At least minLines lines, as the reader counts them; blank
// lines after the last row and past those minLines are no rows of any table.
QString textTableProblem(const QByteArray& content, qsizetype minLines, bool blankLines,
                         const std::function<QString(qsizetype, const QByteArray&)>& check) {
  QList<QByteArray> lines;
  QString problem;
  if (!splitWholeTextLines(content, lines, problem)) return problem;
  if (lines.size() < minLines) return QStringLiteral("has %1 lines where at least %2 are needed").arg(lines.size()).arg(minLines);
  qsizetype rows = lines.size();
  while (rows > minLines && isBlank(lines[rows - 1])) --rows;
  for (qsizetype i = 0; i < rows; ++i) {
    if (blankLines && isBlank(lines[i])) continue;
    problem = check(i + 1, lines[i]);
    if (!problem.isEmpty()) return problem;
  }
  return {};
}

bool isDigits(const QByteArray& text, int count) {
  if (text.size() != count) return false;
  for (const char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

// Number fields of width 6 from column first on, as far as the line goes; the first required.
// Columns 7-12 are not read. The reader rounds each number to a whole one.
QString minChargeLineProblem(qsizetype n, const QByteArray& line, int lastColumn) {
  if (!isNumberField(columns(line, 1, 6), false, false, true)) return lineProblem(n, QStringLiteral("has no bound in columns 1-6"));
  for (int first = 13; first <= lastColumn && first <= line.size(); first += 6) {
    if (!isNumberField(columns(line, first, 6), true, false, true))
      return lineProblem(n, QStringLiteral("has no number in columns %1-%2").arg(first).arg(first + 5));
  }
  return {};
}

QString afsProblem(const QByteArray& content) {
  return textTableProblem(content, 1, false, [](qsizetype n, const QByteArray& line) -> QString {
    if (n == 1 && !isNumberField(line, false, false, true)) return lineProblem(1, QStringLiteral("is not a factor"));
    return {};
  });
}

// 16-bit zone points, whole, none below 0, at least one.
QString packageZoneProblem(const QByteArray& content) {
  QString problem = wholeRecords(content.size(), 2, "zone points");
  if (!problem.isEmpty()) return problem;
  if (content.size() / 2 > kZipCount) return QStringLiteral("holds more zone points than there are ZIP Codes");
  bool any = false;
  platform::LeReader in(content);
  for (qsizetype n = 1; n <= content.size() / 2; ++n) {
    const int16_t point = in.i16();
    if (point < 0) return recordProblem(n, QStringLiteral("has a point below 0"));
    any = any || point != 0;
  }
  return any ? QString() : QStringLiteral("gives no ZIP Code a zone point");
}

// A row length and at most its square of zones (a cell beyond the file is no zone), each 0 (none)
// to 8.
QString packageMatrixProblem(const QByteArray& content) {
  if (content.size() < 4) return QStringLiteral("is shorter than its row length");
  platform::LeReader in(content);
  const int64_t rows = in.i32();
  if (rows < 1 || rows > std::numeric_limits<int16_t>::max()) return QStringLiteral("has a row length of %1").arg(rows);
  const int64_t cells = (content.size() - 4) / 2;
  if ((content.size() - 4) % 2 != 0 || cells > rows * rows) return QStringLiteral("is not a whole matrix of %1 rows").arg(rows);
  for (int64_t cell = 0; cell < cells; ++cell) {
    const int16_t zone = in.i16();
    if (zone < 0 || zone > kPackageZones) return QStringLiteral("has a zone of %1").arg(zone);
  }
  return {};
}

// Nineteen or more whole records; the steps' weights rise, the charges are amounts.
QString packageRateProblem(const QByteArray& content) {
  QString problem = wholeRecords(content.size(), kPackageRateLength, "records");
  if (!problem.isEmpty()) return problem;
  if (content.size() / kPackageRateLength < kPackageSteps)
    return QStringLiteral("holds fewer than %1 weight steps").arg(kPackageSteps);
  platform::LeReader in(content);
  int64_t previous = -1;
  for (int n = 1; n <= content.size() / kPackageRateLength; ++n) {
    const int32_t weight = in.i32();
    if (n <= kPackageSteps && weight <= previous) return recordProblem(n, QStringLiteral("does not follow the step before"));
    previous = weight;
    for (int zone = 0; zone < kPackageZones; ++zone) {
      const int32_t charge = in.i32();
      if (charge < 0 || charge > kLargestCents) return recordProblem(n, QStringLiteral("has a charge out of range"));
    }
  }
  return {};
}

// None (a tariff without areas), or whole area records, keys of 0 or more, the additions within a
// cell's range. The records are areas one after another, each beginning with the record that
// carries its key, and only a key above 0 is ever looked for: the first record carries one. (An
// area shorter than its nineteen records is named by the reader.)
QString packageAreaProblem(const QByteArray& content) {
  if (content.isEmpty()) return {};  // a tariff without areas
  QString problem = wholeRecords(content.size(), kPackageAreaLength, "records");
  if (!problem.isEmpty()) return problem;
  platform::LeReader in(content);
  for (qsizetype n = 1; n <= content.size() / kPackageAreaLength; ++n) {
    const int16_t key = in.i16();
    in.skip(4);
    if (key < 0) return recordProblem(n, QStringLiteral("has an area key below 0"));
    if (n == 1 && key == 0) return QStringLiteral("does not begin with an area's key");
    for (int zone = 0; zone < kPackageZones; ++zone) {
      const int64_t addition = in.i32();
      if (addition < -kLargestCents || addition > kLargestCents)
        return recordProblem(n, QStringLiteral("has an addition out of range"));
    }
  }
  return {};
}

// Lines of a destination ZIP Code in columns 1-5 (five digits: the package tariff has no other
// points) and an area key in columns 6-11, which the reader rounds; columns after 11 are not read.
QString packageKeyProblem(const QByteArray& content) {
  if (content.isEmpty()) return {};  // no destination has an area
  return textTableProblem(content, 1, true, [](qsizetype n, const QByteArray& line) -> QString {
    if (!isUsZip(columns(line, 1, 5))) return lineProblem(n, QStringLiteral("has no ZIP Code in columns 1-5"));
    if (!isNumberField(columns(line, 6, 6), false, false, true))
      return lineProblem(n, QStringLiteral("has no area key in columns 6-11"));
    return {};
  });
}

// A one-digit code per ZIP (1 qualifies); at least one qualifies.
QString packageQualifyProblem(const QByteArray& content) {
  if (content.isEmpty()) return QStringLiteral("is empty");
  if (content.size() > kZipCount) return QStringLiteral("holds more bytes than there are ZIP Codes");
  bool any = false;
  for (qsizetype i = 0; i < content.size(); ++i) {
    if (uint8_t(content[i]) > 9) return QStringLiteral("has a code of %1 for ZIP %2").arg(uint8_t(content[i])).arg(i + 1);
    any = any || content[i] == 1;
  }
  return any ? QString() : QStringLiteral("qualifies no ZIP Code");
}

// Seven fixed lines, the amounts on lines 2 and 5, then rows of four prefixes and an amount in
// columns 1-17 (numbers the reader rounds); the other lines and columns are not read.
QString amcProblem(const QByteArray& content) {
  return textTableProblem(content, 7, true, [](qsizetype n, const QByteArray& line) -> QString {
    if ((n == 2 || n == 5) && !isNumberField(line, false, false, true)) return lineProblem(n, QStringLiteral("is not an amount"));
    if (n <= 7) return {};
    const std::pair<int, int> fields[] = {{1, 3}, {4, 3}, {7, 3}, {10, 3}, {13, 5}};
    for (const auto& [first, width] : fields) {
      const QByteArray field = columns(line, first, width);
      if (field.size() != width || !isNumberField(field, false, false, true))
        return lineProblem(n, QStringLiteral("is not four ZIP prefixes and an amount in columns 1-17"));
    }
    return {};
  });
}

// The charge in columns 4-9 of the first line, a line of text, then ZIP Codes.
QString packageMinimumProblem(const QByteArray& content) {
  return textTableProblem(content, 2, true, [](qsizetype n, const QByteArray& line) -> QString {
    if (n == 1 && !isNumberField(columns(line, 4, 6), false, false, true))
      return lineProblem(1, QStringLiteral("has no charge in columns 4-9"));
    if (n > 2 && !isDigits(line.trimmed(), 5)) return lineProblem(n, QStringLiteral("is not a ZIP Code"));
    return {};
  });
}

// Rows of four ZIP Codes in columns 1-20, kept as the text they are (blanks before the digits
// included), and a charge in columns 21-25 that the reader rounds; later columns are not read.
QString laneMinimumProblem(const QByteArray& content) {
  return textTableProblem(content, 1, true, [](qsizetype n, const QByteArray& line) -> QString {
    bool sound = true;
    for (int first = 1; first <= 16; first += 5) {
      const QByteArray zip = columns(line, first, 5);
      qsizetype blanks = 0;
      while (blanks < zip.size() && zip[blanks] == ' ') ++blanks;
      sound = sound && zip.size() == 5 && blanks < 5 && isDigits(zip.mid(blanks), 5 - int(blanks));
    }
    const QByteArray charge = columns(line, 21, 5);
    if (!sound || charge.size() != 5 || !isNumberField(charge, false, false, true))
      return lineProblem(n, QStringLiteral("is not four ZIP Codes and a charge in columns 1-25"));
    return {};
  });
}

bool isAmountField(const QByteArray& field);

// Rows of a ZIP Code in columns 1-5 and an amount in columns 7-12 (signed: a value below 0 is told
// apart, by its own message, when it is used). Column 6 and the columns after 12 are not read.
QString deliverySurchargeProblem(const QByteArray& content) {
  return textTableProblem(content, 1, true, [](qsizetype n, const QByteArray& line) -> QString {
    const QByteArray amount = columns(line, 7, 6);
    if (!isUsZip(columns(line, 1, 5)) || isBlank(amount) || !isAmountField(amount))
      return lineProblem(n, QStringLiteral("is not a ZIP Code and an amount"));
    return {};
  });
}

// A code byte for every US ZIP (a Canadian code lies beyond), one-digit codes, some of them direct.
QString directPointProblem(const QByteArray& content) {
  if (content.size() < kZipCount)
    return QStringLiteral("is shorter than a byte for every ZIP Code (%1 bytes)").arg(content.size());
  bool any = false;
  for (qsizetype i = 0; i < content.size(); ++i) {
    if (uint8_t(content[i]) > 9) return QStringLiteral("has a code of %1 at byte %2").arg(uint8_t(content[i])).arg(i + 1);
    any = any || content[i] != 0;
  }
  return any ? QString() : QStringLiteral("has no direct point");
}

bool isAmountField(const QByteArray& field) {
  const QByteArray text = field.trimmed();
  if (text.isEmpty()) return true;
  qsizetype i = text[0] == '-' ? 1 : 0;
  bool digit = false, point = false;
  for (; i < text.size(); ++i) {
    if (text[i] >= '0' && text[i] <= '9') digit = true;
    else if (text[i] == '.' && !point) point = true;
    else return false;
  }
  return digit;
}

// Whole 389-byte text records: a method number and three amounts where the layout has them.
QString accessorialProblem(const QByteArray& content) {
  QString problem = wholeRecords(content.size(), kAccessorialLength, "records");
  if (!problem.isEmpty()) return problem;
  for (qsizetype n = 1; n <= content.size() / kAccessorialLength; ++n) {
    const QByteArray record = content.mid((n - 1) * kAccessorialLength, kAccessorialLength);
    if (record.contains('\0')) return recordProblem(n, QStringLiteral("holds NUL bytes"));
    if (!isNumberField(columns(record, 31, 2), false)) return recordProblem(n, QStringLiteral("has no method in columns 31-32"));
    for (int first : {67, 89, 111}) {
      if (!isAmountField(columns(record, first, 22)))
        return recordProblem(n, QStringLiteral("has no amount in columns %1-%2").arg(first).arg(first + 21));
    }
  }
  return {};
}

}  // namespace

bool splitWholeTextLines(const QByteArray& content, QList<QByteArray>& lines, QString& problem) {
  lines.clear();
  if (content.isEmpty()) {
    problem = QStringLiteral("is empty");
    return false;
  }
  if (content.contains('\0')) {
    problem = QStringLiteral("is not a text file (it holds NUL bytes)");
    return false;
  }
  lines = platform::splitLines(content);
  return true;
}

bool isNumberField(const QByteArray& field, bool blankAllowed, bool signAllowed, bool fractionAllowed) {
  qsizetype i = 0;
  while (i < field.size() && field[i] == ' ') ++i;
  if (i == field.size()) return blankAllowed;
  if (signAllowed && field[i] == '-') ++i;
  bool digit = false;
  bool point = false;
  for (; i < field.size(); ++i) {
    if (field[i] >= '0' && field[i] <= '9') digit = true;
    else if (field[i] == '.' && fractionAllowed && !point) point = true;
    else break;
  }
  if (!digit) return false;
  while (i < field.size() && field[i] == ' ') ++i;
  return i == field.size();
}

bool isUsZip(QByteArrayView code) {
  if (code.size() != 5) return false;
  for (const char c : code)
    if (c < '0' || c > '9') return false;
  return true;
}

bool isCanadianCodePattern(QByteArrayView code) {
  if (code.isEmpty() || code.size() > 6) return false;
  for (qsizetype i = 0; i < code.size(); ++i) {
    const char c = code[i];
    if (i % 2 == 0 ? !(c >= 'A' && c <= 'Z') : !(c >= '0' && c <= '9')) return false;
  }
  return true;
}

// The US city-state file: the header's prefix table and entry length, and every block of the table
// walked run by run to its run of ending 99, each run within the file, its endings rising, its city
// text at most 30 characters without NUL.
QString usCityStateProblem(const QByteArray& content) {
  constexpr qint64 kHeaderEnd = 170;
  constexpr int kPrefixes = 999;
  constexpr int kLongestCity = 30;
  const qint64 size = content.size();
  if (size < kHeaderEnd) return QStringLiteral("is shorter than its header (%1 bytes)").arg(size);
  platform::LeReader header(QByteArrayView(content).sliced(161, 9));
  const qint64 table = header.i32();
  header.i32();
  const int entryLength = header.u8();
  // The entry's first byte is the run's last ending, its last byte the city text's length.
  if (entryLength < 2) return QStringLiteral("has an entry length of %1").arg(entryLength);
  if (table < 1 || table - 1 + qint64(kPrefixes) * 4 > size)
    return QStringLiteral("has its prefix table outside the file (position %1)").arg(table);
  platform::LeReader prefixSlots(QByteArrayView(content).sliced(table - 1, kPrefixes * 4));
  for (int prefix = 1; prefix <= kPrefixes; ++prefix) {
    const qint64 block = prefixSlots.i32();
    if (block == 0) continue;
    const QString where = QStringLiteral("the block of prefix %1").arg(prefix, 3, 10, QLatin1Char('0'));
    if (block < 1 || block > size) return where + QStringLiteral(" lies outside the file");
    qint64 offset = block - 1;
    int previous = -1;
    while (previous < 99) {
      if (offset + entryLength > size) return where + QStringLiteral(" is cut short");
      const int ending = quint8(content[offset]);
      const int length = quint8(content[offset + entryLength - 1]);
      offset += entryLength;
      if (ending <= previous || ending > 99) return where + QStringLiteral(" has a run ending at %1").arg(ending);
      if (length > kLongestCity) return where + QStringLiteral(" has a city text of %1 characters").arg(length);
      if (offset + length > size) return where + QStringLiteral(" is cut short");
      if (QByteArrayView(content).sliced(offset, length).contains('\0')) return where + QStringLiteral(" has NUL in a city text");
      offset += length;
      previous = ending;
    }
  }
  return {};
}

// The ZIP terminal file: whole 2-byte slots of the US ZIPs 00001 to 99999, and past the byte that
// follows them, whole 2-byte slots of the Canadian areas. A terminal byte and a days byte can hold
// any value, so only the length tells a cut file.
QString zipTerminalProblem(const QByteArray& content) {
  constexpr qint64 kUsEnd = kZipCount * 2;  // the Canadian slots start one byte later
  const qint64 size = content.size();
  if (size == 0) return QStringLiteral("is empty");
  if (size <= kUsEnd ? size % 2 != 0 : size == kUsEnd + 1 || (size - kUsEnd - 1) % 2 != 0)
    return QStringLiteral("ends inside a 2-byte slot (%1 bytes)").arg(size);
  return {};
}

// The terminal data file: whole 200-byte records whose telephone number is ten digits, or blanks
// in a record of no terminal.
QString terminalDataProblem(const QByteArray& content) {
  constexpr qint64 kTerminalLength = 200;
  const QString problem = wholeRecords(content.size(), kTerminalLength, "records");
  if (!problem.isEmpty()) return problem;
  for (qint64 n = 1; n * kTerminalLength <= content.size(); ++n) {
    const QByteArray phone = content.mid((n - 1) * kTerminalLength + 85, 10);
    if (phone == QByteArray(10, ' ')) continue;
    for (char c : phone) {
      if (c < '0' || c > '9') return QStringLiteral("record %1 has a telephone number that is not ten digits").arg(n);
    }
  }
  return {};
}

// The Canadian postal-code terminal file: 13-byte records of a postal code without its blank, a
// three-digit terminal number, a letter code and a one-digit count of extra days; the last two
// bytes of a record are not read, so the last record may end without them.
QString canZipTerminalProblem(const QByteArray& content) {
  constexpr qint64 kLength = 13;
  constexpr qint64 kReadLength = 11;
  const qint64 size = content.size();
  if (size == 0) return QStringLiteral("is empty");
  if (size % kLength != 0 && size % kLength != kReadLength)
    return QStringLiteral("is not a whole number of %1-byte records (%2 bytes)").arg(kLength).arg(size);
  for (qint64 n = 1; (n - 1) * kLength < size; ++n) {
    const QByteArray record = content.mid((n - 1) * kLength, kReadLength);
    if (!isCanadianCodePattern(record.left(6)) || record.left(6).size() != 6)
      return recordProblem(n, QStringLiteral("has no postal code in bytes 1-6"));
    if (!isDigits(record.mid(6, 3), 3) || !isDigits(record.mid(10, 1), 1))
      return recordProblem(n, QStringLiteral("has no digits where its terminal or extra days are"));
  }
  return {};
}

// The Canadian postal-code index: lines of an area in columns 1-3 (letter, digit, letter) and
// the number of its first record in columns 4-9; later columns are not read.
QString canZipIndexProblem(const QByteArray& content) {
  return textTableProblem(content, 1, true, [](qsizetype n, const QByteArray& line) -> QString {
    if (columns(line, 1, 3).size() != 3 || !isCanadianCodePattern(columns(line, 1, 3)))
      return lineProblem(n, QStringLiteral("has no postal code area in columns 1-3"));
    if (!isNumberField(columns(line, 4, 6), false)) return lineProblem(n, QStringLiteral("has no record number in columns 4-9"));
    return {};
  });
}

// MCF.chg: its first line is the least charge in cents, or blank (no least charge); the lines
// after it are not read.
QString additionalUnitMinimumProblem(const QByteArray& content) {
  QList<QByteArray> lines;
  QString problem;
  if (!splitWholeTextLines(content, lines, problem)) return problem;
  if (!isNumberField(lines.first(), true, false, true)) return lineProblem(1, QStringLiteral("is not a charge in cents"));
  return {};
}

QString dataFileProblem(DataFileKind kind, const QByteArray& content) {
  switch (kind) {
    case DataFileKind::TariffSpec: return tariffSpecProblem(content);
    case DataFileKind::ZipPoints: return zipPointProblem(content);
    case DataFileKind::PointMatrix: return pointMatrixProblem(content);
    case DataFileKind::BaseRates: return baseRateProblem(content);
    case DataFileKind::ExceptionRates: return exceptionRateProblem(content);
    case DataFileKind::LaneAdjustments: return laneAdjustProblem(content);
    case DataFileKind::LaneAdjustMap: return laneAdjustMapProblem(content);
    case DataFileKind::MinChargeTable:
      return textTableProblem(content, 3, false, [](qsizetype n, const QByteArray& line) {
        return minChargeLineProblem(n, line, std::numeric_limits<int>::max());
      });
    case DataFileKind::RbMinChargeTable:
      return textTableProblem(content, 24, false, [](qsizetype n, const QByteArray& line) {
        return n <= 24 ? minChargeLineProblem(n, line, 13) : QString();
      });
    case DataFileKind::AfsFactor: return afsProblem(content);
    case DataFileKind::PackageZonePoints: return packageZoneProblem(content);
    case DataFileKind::PackageMatrix: return packageMatrixProblem(content);
    case DataFileKind::PackageRates: return packageRateProblem(content);
    case DataFileKind::PackageAreaRates: return packageAreaProblem(content);
    case DataFileKind::PackageAreaKeys: return packageKeyProblem(content);
    case DataFileKind::PackageQualify: return packageQualifyProblem(content);
    case DataFileKind::AmcTable: return amcProblem(content);
    case DataFileKind::PackageMinimums: return packageMinimumProblem(content);
    case DataFileKind::LaneMinimums: return laneMinimumProblem(content);
    case DataFileKind::DeliverySurcharges: return deliverySurchargeProblem(content);
    case DataFileKind::DirectPoints: return directPointProblem(content);
    case DataFileKind::Accessorials: return accessorialProblem(content);
    case DataFileKind::UsCityState: return usCityStateProblem(content);
    case DataFileKind::ZipTerminals: return zipTerminalProblem(content);
    case DataFileKind::TerminalData: return terminalDataProblem(content);
    case DataFileKind::CanZipTerminals: return canZipTerminalProblem(content);
    case DataFileKind::CanZipIndex: return canZipIndexProblem(content);
    case DataFileKind::AdditionalUnitMinimum: return additionalUnitMinimumProblem(content);
  }
  return {};
}

bool dataFileDamaged(const QString& name, DataFileKind kind) {
  // One cache per kind: each version of a file is checked once, the answer kept beside it.
  constexpr size_t kKinds = size_t(DataFileKind::AdditionalUnitMinimum) + 1;
  // Made all at once, so that the list of every file cache, made with the first, outlives them.
  static std::array<std::unique_ptr<platform::PerFileVersion<bool>>, kKinds> checks = [] {
    std::array<std::unique_ptr<platform::PerFileVersion<bool>>, kKinds> made;
    for (size_t k = 0; k < kKinds; ++k) {
      made[k] = std::make_unique<platform::PerFileVersion<bool>>(
          [k](const QByteArray& content) { return !dataFileProblem(DataFileKind(k), content).isEmpty(); });
    }
    return made;
  }();
  const std::shared_ptr<const bool> damaged = checks[size_t(kind)]->get(name);
  return damaged && *damaged;
}

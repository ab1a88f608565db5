// Builder kinds for the city files: the US city-state file ("uscity"), the Canadian city-state
// file ("cdacity") and the postal-code ranges ("postalranges", Range.txt).
//
// Positions written into these files count from 1: position P is byte offset P - 1.
#include "tools/builder/builder.h"

#include <QMap>
#include <algorithm>

namespace builder {
namespace {

// ---- US city-state file ----------------------------------------------------------------------
// Header: position 162 the prefix table position, 166 a second number, 170 the entry length.
// The prefix table holds one 4-byte block position per prefix 001 to 999. A block is a row of
// runs: an entry of L bytes (byte 1 the run's last ending, byte L the length of the city text
// after it), then the text.
constexpr int kUsHeaderLength = 200;
constexpr int kUsPrefixes = 999;

struct UsRun {
  qint64 lastEnding = 0;
  QByteArray text;
};

bool buildUsCity(const Block& block, const QString& outDir, QString& error) {
  qint64 entryLength = 2;
  QMap<qint64, QList<UsRun>> blocks;
  qint64 prefix = -1;
  for (const QByteArray& line : block.lines) {
    KeyValue kv;
    if (splitKeyValue(line, kv)) {
      if (kv.key != "entrylength" || !toInt(kv.value, entryLength) || entryLength < 2 || entryLength > 255) {
        error = QStringLiteral("bad setting: %1").arg(QString::fromLatin1(line));
        return false;
      }
      continue;
    }
    const QList<QByteArray> f = splitFields(line);
    if (f.size() == 2 && f[0] == "prefix") {
      if (!toInt(f[1], prefix) || prefix < 1 || prefix > kUsPrefixes) {
        error = QStringLiteral("bad prefix: %1").arg(QString::fromLatin1(line));
        return false;
      }
      blocks[prefix];
      continue;
    }
    UsRun run;
    if (prefix < 0 || f.isEmpty() || f.size() > 2 || !toInt(f[0], run.lastEnding) || run.lastEnding < 0 ||
        run.lastEnding > 255) {
      error = QStringLiteral("expected \"prefix PPP\" or a run \"E [\\\"CITY\\\"]\": %1").arg(QString::fromLatin1(line));
      return false;
    }
    if (f.size() == 2) run.text = f[1].left(255);
    blocks[prefix].append(run);
  }

  QByteArray out("KOLT US CITY-STATE FILE");
  out.append(QByteArray(kUsHeaderLength - out.size(), '\0'));
  const qint64 tablePosition = kUsHeaderLength + 1;
  QByteArray header;
  putInt32(header, tablePosition);
  putInt32(header, kUsPrefixes);
  header.append(char(entryLength));
  out.replace(161, header.size(), header);
  QByteArray table(kUsPrefixes * 4, '\0');
  QByteArray data;
  const qint64 dataPosition = tablePosition + table.size();
  for (auto it = blocks.cbegin(); it != blocks.cend(); ++it) {
    if (it->isEmpty()) continue;
    QByteArray slot;
    putInt32(slot, dataPosition + data.size());
    table.replace((it.key() - 1) * 4, 4, slot);
    for (const UsRun& run : *it) {
      QByteArray entry(entryLength, '\0');
      entry[0] = char(run.lastEnding);
      entry[entryLength - 1] = char(run.text.size());
      data.append(entry);
      data.append(run.text);
    }
  }
  return writeFile(outDir, block.fileName, out + table + data, error);
}

// ---- Canadian city-state file ----------------------------------------------------------------
// Header of 300 bytes (position 170: the distance S between the digit slots of an area block),
// then one 4-byte block position per area A0A (1) to Z9Z (25926). An area block holds ten 4-byte
// list positions, digit d at block + S x d. A list holds entries in ascending order of their
// number (5th letter's position x 10 + 6th digit): 2-byte number, 1-byte length, the text (city
// then the 2-letter province). Every list ends with an entry of number 9999 and no text, unless
// "nosentinel" is given.
constexpr int kCdaHeaderLength = 300;
constexpr int kCdaAreas = 25926;
constexpr qint64 kSentinelNumber = 9999;

struct CdaEntry {
  qint64 number = 0;
  QByteArray text;
};

bool isLetter(char c) { return c >= 'A' && c <= 'Z'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool postalCode(const QByteArray& code) {
  return code.size() == 6 && isLetter(code[0]) && isDigit(code[1]) && isLetter(code[2]) && isDigit(code[3]) &&
         isLetter(code[4]) && isDigit(code[5]);
}

bool buildCdaCity(const Block& block, const QString& outDir, QString& error) {
  qint64 distance = 4;
  bool sentinel = true;
  // area number -> digit -> entries
  QMap<qint64, QMap<int, QList<CdaEntry>>> areas;
  for (const QByteArray& line : block.lines) {
    KeyValue kv;
    if (splitKeyValue(line, kv)) {
      if (kv.key != "slotdistance" || !toInt(kv.value, distance) || distance < 4 || distance > 255) {
        error = QStringLiteral("bad setting: %1").arg(QString::fromLatin1(line));
        return false;
      }
      continue;
    }
    if (line == "nosentinel") {
      sentinel = false;
      continue;
    }
    const QList<QByteArray> f = splitFields(line);
    const QByteArray code = f.isEmpty() ? QByteArray() : f[0].toUpper();
    const bool empty = f.size() == 2 && f[1] == "-";
    if (!postalCode(code) || !(empty || f.size() == 3)) {
      error = QStringLiteral("expected \"L0L0L0 \\\"CITY\\\" PR\" or \"L0L0L0 -\": %1").arg(QString::fromLatin1(line));
      return false;
    }
    const qint64 area = (code[0] - 'A' + 1) * 1000 + (code[1] - '0') * 100 + (code[2] - 'A' + 1) - 1000;
    CdaEntry entry;
    entry.number = (code[4] - 'A' + 1) * 10 + (code[5] - '0');
    if (!empty) entry.text = (f[1] + f[2]).left(255);
    areas[area][code[3] - '0'].append(entry);
  }

  QByteArray out("KOLT CANADIAN CITY-STATE FILE");
  out.append(QByteArray(kCdaHeaderLength - out.size(), '\0'));
  out[169] = char(distance);
  QByteArray table(kCdaAreas * 4, '\0');
  QByteArray data;
  const qint64 dataPosition = kCdaHeaderLength + table.size() + 1;
  for (auto area = areas.cbegin(); area != areas.cend(); ++area) {
    const qint64 blockPosition = dataPosition + data.size();
    QByteArray slot;
    putInt32(slot, blockPosition);
    table.replace((area.key() - 1) * 4, 4, slot);
    const qint64 blockOffset = data.size();
    data.append(QByteArray(9 * distance + 4, '\0'));
    for (auto digit = area->cbegin(); digit != area->cend(); ++digit) {
      QByteArray listSlot;
      putInt32(listSlot, dataPosition + data.size());
      data.replace(blockOffset + distance * digit.key(), 4, listSlot);
      QList<CdaEntry> entries = *digit;
      std::stable_sort(entries.begin(), entries.end(),
                       [](const CdaEntry& a, const CdaEntry& b) { return a.number < b.number; });
      if (sentinel) entries.append(CdaEntry{kSentinelNumber, {}});
      for (const CdaEntry& e : entries) {
        putInt16(data, e.number);
        data.append(char(e.text.size()));
        data.append(e.text);
      }
    }
  }
  return writeFile(outDir, block.fileName, out + table + data, error);
}

// ---- Range.txt -------------------------------------------------------------------------------
// Line 1 the number of ranges, then one range a line: the low code in columns 1-6, the high code
// in columns 8-13. "count = N" writes another number on line 1.
bool buildPostalRanges(const Block& block, const QString& outDir, QString& error) {
  qint64 count = -1;
  QList<QByteArray> ranges;
  for (const QByteArray& line : block.lines) {
    KeyValue kv;
    if (splitKeyValue(line, kv)) {
      if (kv.key != "count" || !toInt(kv.value, count)) {
        error = QStringLiteral("bad setting: %1").arg(QString::fromLatin1(line));
        return false;
      }
      continue;
    }
    const QList<QByteArray> f = splitFields(line);
    if (f.size() != 2 || !postalCode(f[0].toUpper()) || !postalCode(f[1].toUpper())) {
      error = QStringLiteral("expected \"LOW HIGH\" postal codes: %1").arg(QString::fromLatin1(line));
      return false;
    }
    ranges.append(f[0].toUpper() + ' ' + f[1].toUpper());
  }
  QByteArray out = QByteArray::number(count < 0 ? ranges.size() : count) + "\r\n";
  for (const QByteArray& r : ranges) out += r + "\r\n";
  return writeFile(outDir, block.fileName, out, error);
}

const Registrar usCity({"uscity",
                        "US city-state file. Optional \"entrylength = L\" (2 to 255, default 2). Then per\n"
                        "prefix a line \"prefix PPP\" and its runs in order, one a line: \"E \\\"CITY, ST\\\"\"\n"
                        "(the run's last ending E and its city text) or \"E\" alone (a run without a city).\n"
                        "End each block with a run of E 99.",
                        buildUsCity, {}});
const Registrar cdaCity({"cdacity",
                         "Canadian city-state file. Optional \"slotdistance = S\" (default 4) and \"nosentinel\".\n"
                         "One entry a line: \"K1A0B1 \\\"CITY\\\" PR\" or \"K1A0B1 -\" (an entry without text).\n"
                         "Entries are grouped by area and 4th digit and sorted by the last two characters.",
                         buildCdaCity, {}});
const Registrar postalRanges({"postalranges",
                              "Range.txt: one range a line, \"LOW HIGH\" (6-character codes without blanks).\n"
                              "Optional \"count = N\" for the number on line 1 (default the number of ranges).",
                              buildPostalRanges, {}});

}  // namespace
}  // namespace builder

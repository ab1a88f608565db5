#include "geo/cda_city.h"

#include "geo/city_text.h"
#include "geo/us_city.h"
#include "platform/binary_io.h"
#include "platform/files.h"
#include "platform/kept_files.h"
#include "platform/interaction.h"
#include "platform/numbers.h"
#include "platform/program_state.h"
#include "platform/settings.h"
#include "platform/text1252.h"

#include <climits>
#include <cstdint>

namespace {

struct PostalRange {
  QByteArray low;
  QByteArray high;
};

constexpr int kMaxRanges = 2000;
// The slot table of the areas starts here whatever the header holds.
constexpr qint64 kAreaTableOffset = 300;
constexpr qint64 kHeaderOffset = 161;
constexpr int kLookupReadLimit = 303;
constexpr int kListingReadLimit = 255;
// Code numbers of the last two characters: A0 is 10, Z9 is 269.
constexpr int kFirstCodeNumber = 10;
constexpr int kLastCodeNumber = 269;

// Kept for the version of the file it was read from: a file replaced on disk has its header read
// anew.
struct CdaHeader {
  bool read = false;
  uint8_t slotDistance = 0;
  quint64 version = 0;
};

struct CdaCityState {
  QList<PostalRange> ranges;
  bool nameRead = false;
  QString fileName;
  QString lookupFileName;   // the copy GetCdaCityForPostalCode keeps
  QString listingFileName;  // the copy FindCdaPostalCodeCities keeps
  CdaHeader lookupHeader;
  CdaHeader listingHeader;
};

void resetCdaCity();

CdaCityState& state() {
  static platform::ProgramState<CdaCityState> s(resetCdaCity);
  return s.value();
}

void loadRanges() {
  CdaCityState& s = state();
  if (!s.ranges.isEmpty()) return;
  QList<QByteArray> lines;
  if (!platform::fileExists("Range.txt") || !platform::readLines("Range.txt", lines)) {
    platform::MsgBox("The range.txt file is missing. ZIP Code for City can not be found.", platform::MsgButtons::OK,
                     platform::MsgIcon::None, "City Read Error");
    return;
  }
  if (lines.isEmpty()) return;
  const double declared = platform::numericValue(lines[0]);
  const qsizetype count = qMin<qsizetype>(qMin<qsizetype>(declared > 0 ? qsizetype(declared) : 0, lines.size() - 1),
                                          kMaxRanges);
  for (qsizetype i = 1; i <= count; ++i) {
    // Fixed columns: the low code in 1-6, the high code in 8-13.
    s.ranges.append({lines[i].mid(0, 6), lines[i].mid(7, 6)});
  }
}

bool readHeader(platform::KeptFileReader& file, CdaHeader& header) {
  if (header.read && header.version == file.version()) return true;
  QByteArray bytes;
  if (!file.readAt(kHeaderOffset, 9, bytes)) return false;
  header.slotDistance = quint8(bytes[8]);
  header.read = true;
  header.version = file.version();
  return true;
}

bool readInt32(platform::KeptFileReader& file, qint64 offset, int32_t& value) {
  QByteArray bytes;
  if (!file.readAt(offset, 4, bytes)) return false;
  platform::LeReader reader(bytes);
  value = reader.i32();
  return reader.ok();
}

// The area number of letter, digit, letter (A0A is 1, Z9Z is 25926); 0 when the code does not
// begin with that pattern.
int areaNumber(const QByteArray& code) {
  if (code.size() < 3 || !isUpperLetter(code[0]) || !isDigitChar(code[1]) || !isUpperLetter(code[2])) return 0;
  return (code[0] - 64) * 1000 + (code[1] - '0') * 100 + (code[2] - 64) - 1000;
}

// The digit lists and code numbers a code asks for: one of each for a full code, all of them
// for an area. False when the code is neither.
struct CodeSpan {
  int firstDigit = 0, lastDigit = 9;
  int firstNumber = kFirstCodeNumber, lastNumber = kLastCodeNumber;
};

bool codeSpan(const QByteArray& code, CodeSpan& span) {
  if (areaNumber(code) == 0) return false;
  if (code.size() == 3) return true;
  if (code.size() != 6 || !isDigitChar(code[3]) || !isUpperLetter(code[4]) || !isDigitChar(code[5])) return false;
  span.firstDigit = span.lastDigit = code[3] - '0';
  span.firstNumber = span.lastNumber = (code[4] - 64) * 10 + (code[5] - '0');
  return true;
}

// The text of an entry as shown: the city, ", " and the province (its last two characters).
QByteArray shownText(const QByteArray& text) {
  if (text.size() < 2) return text;
  return text.left(text.size() - 2) + ", " + text.right(2);
}

// The ten digit slots of an area block, each the position of a list (0 = none). A slot that
// cannot be read is answered as missing (readable false).
struct AreaBlock {
  int32_t position = 0;
  std::array<int32_t, 10> list{};
  std::array<bool, 10> readable{};
};

AreaBlock readAreaBlock(platform::KeptFileReader& file, int32_t block, int slotDistance) {
  AreaBlock area;
  area.position = block;
  for (int d = 0; d < 10; ++d) area.readable[d] = readInt32(file, qint64(block) - 1 + qint64(slotDistance) * d, area.list[d]);
  return area;
}

// Where the list of digit d ends at the latest: the nearest list of the same area, or the area's
// block, that lies after it; the end of the file when none does. Lists are written one after
// another, so a list without a closing entry does not run on into its neighbour's entries.
qint64 listEndOffset(const AreaBlock& area, int d, qint64 fileSize) {
  qint64 end = fileSize;
  auto consider = [&](int32_t position) {
    if (position > area.list[d]) end = qMin(end, qint64(position) - 1);
  };
  consider(area.position);
  for (int j = 0; j < 10; ++j) {
    if (area.readable[j]) consider(area.list[j]);
  }
  return end;
}

// Walks one digit list for the code numbers first to last. Entries are in ascending order of
// their number; a number that lies past the one sought sends the reading for the next number back
// to the list's start. The writer may close a list with an entry of a higher number, but a list
// need not have one: it also ends at endOffset and before anything that cannot be one of its
// entries (a number outside A0 to Z9, or one lower than the entry before it), so that the walk
// never takes the bytes of the next area for entries. The read limit bounds the walk in any case.
// onHit answers whether to go on. False when an entry cannot be read whole.
template <typename OnHit>
bool walkList(platform::KeptFileReader& file, qint64 listPosition, qint64 endOffset, int first, int last, int readLimit,
              OnHit onHit) {
  constexpr int kListEnd = INT_MAX;  // lies past every code number: nothing more is read
  const qint64 start = listPosition - 1;
  qint64 offset = start;
  int lastRead = 0;
  int previous = 0;  // the number before, in this pass from the list's start
  int entriesRead = 0;
  for (int c = first; c <= last; ++c) {
    while (lastRead <= c && entriesRead < readLimit) {
      if (offset >= endOffset) {
        lastRead = kListEnd;
        break;
      }
      QByteArray head;
      if (!file.readAt(offset, 3, head)) return false;
      platform::LeReader reader(head);
      const int number = reader.i16();
      const int length = reader.u8();
      if (number < kFirstCodeNumber || number > kLastCodeNumber || number < previous) {
        lastRead = kListEnd;
        break;
      }
      offset += 3;
      QByteArray text;
      if (length > 0) {
        if (!file.readAt(offset, length, text)) return false;
        offset += length;
      }
      ++entriesRead;
      lastRead = previous = number;
      if (length > 0 && number == c && !onHit(c, text)) return true;
    }
    if (lastRead > c) {
      offset = start;
      previous = 0;
    }
  }
  return true;
}

QByteArray spaced(const QByteArray& code) { return code.left(3) + ' ' + code.mid(3, 3); }

}  // namespace

QString GetCdaCityStateFileName() {
  CdaCityState& s = state();
  if (!s.nameRead) {
    const QString name = platform::readSettingTrimmed("Rating", "CDA City State File", "NONE");
    s.fileName = platform::fileExists(name) ? name : QStringLiteral("NONE");
    s.nameRead = true;
  }
  return s.fileName;
}

QByteArray PadCdaCityName(QByteArray& text) { return padCityName(text); }

QByteArray GetPostalCodeRanges(PostalCodeKeys& keys, int& count) {
  loadRanges();
  const QList<PostalRange>& ranges = state().ranges;
  const int slot = qBound(0, count, kMaxRangeKeys);
  keys[slot] = keys[0];
  QByteArray result = keys[0];
  const QByteArray plain = keys[0];
  if (plain.size() == 3) {
    keys[slot] += "0A0";
    result += "9Z9";
  }
  if (count != 1) {
    // Collect: an area is matched by its first code.
    const QByteArray code = keys[0];
    for (const PostalRange& range : ranges) {
      if (range.low <= code && code <= range.high && count < kMaxRangeKeys) {
        ++count;
        keys[count] = range.low;
        if (count == 1) result = range.high;
      }
      if (range.high > code) break;
    }
  } else {
    // Resolve: an area is matched by the areas of the range's ends; the last match wins.
    keys[1] = plain;
    for (const PostalRange& range : ranges) {
      const QByteArray low = plain.size() == 3 ? range.low.left(3) : range.low;
      const QByteArray high = plain.size() == 3 ? range.high.left(3) : range.high;
      if (low <= plain && plain <= high) {
        keys[1] = range.low;
        result = range.high;
      }
      if (high > plain) break;
    }
  }
  return result;
}

QByteArray LookupCdaCity(const QString& fileName, QByteArray& code) {
  CdaCityState& s = state();
  QByteArray text = kNoAssociatedCityState;
  platform::KeptFile kept;
  platform::KeptFileReader file(kept);
  if (!kept.open(fileName)) {
    text = kCityFileNotOpened;
  } else if (!readHeader(file, s.lookupHeader)) {
    text = kCityAccessFailed;
  } else {
    code = platform::trimText(code).toUpper();
    if (code.size() == 7) code = code.left(3) + code.mid(4);
    PostalCodeKeys keys;
    keys[0] = code;
    int count = 1;
    GetPostalCodeRanges(keys, count);
    code = keys[1];

    CodeSpan span;
    int32_t block = 0;
    if (!codeSpan(code, span)) {
      // Not a postal code: no city.
    } else if (!readInt32(file, kAreaTableOffset + qint64(areaNumber(code) - 1) * 4, block)) {
      text = kCityAccessFailed;
    } else if (block != 0) {
      bool found = false;
      const AreaBlock area = readAreaBlock(file, block, s.lookupHeader.slotDistance);
      for (int d = span.firstDigit; d <= span.lastDigit && !found; ++d) {
        if (!area.readable[d]) {
          text = kCityAccessFailed;
          break;
        }
        const int32_t list = area.list[d];
        if (list == 0) continue;
        const bool ok = walkList(file, list, listEndOffset(area, d, file.size()), span.firstNumber, span.lastNumber,
                                 kLookupReadLimit,
                                 [&](int, const QByteArray& hit) {
                                   text = shownText(hit);
                                   found = true;
                                   return false;
                                 });
        if (!ok) {
          text = kCityAccessFailed;
          break;
        }
      }
    }
  }
  // A text too long loses its province first, then is cut.
  if (text.size() > kCityTextWidth) {
    const qsizetype comma = text.lastIndexOf(',');
    if (comma >= 0) text = text.left(comma);
  }
  return cityWidth(text);
}

QByteArray GetCdaCityForPostalCode(QByteArray& code) {
  CdaCityState& s = state();
  if (s.lookupFileName.isEmpty()) s.lookupFileName = GetCdaCityStateFileName();
  QByteArray text = s.lookupFileName == QLatin1String("NONE") ? QByteArray(kCityTextWidth, ' ')
                                                              : LookupCdaCity(s.lookupFileName, code);
  return PadCdaCityName(text);
}

int ListCdaPostalCodes(const QString& fileName, QByteArray& key, QList<QByteArray>& lines, int count) {
  CdaCityState& s = state();
  lines.resize(qBound(qsizetype(0), qsizetype(count), lines.size()));
  const qsizetype before = lines.size();
  platform::KeptFile kept;
  platform::KeptFileReader file(kept);
  if (!kept.open(fileName) || !readHeader(file, s.listingHeader)) return 0;
  PostalCodeKeys keys;
  keys[0] = key;
  int one = 1;
  const QByteArray high = GetPostalCodeRanges(keys, one);
  key = keys[1];

  CodeSpan span;
  int32_t block = 0;
  if (!codeSpan(key, span) || !readInt32(file, kAreaTableOffset + qint64(areaNumber(key) - 1) * 4, block) ||
      block == 0) {
    return 0;
  }
  const AreaBlock area = readAreaBlock(file, block, s.listingHeader.slotDistance);
  for (int d = span.firstDigit; d <= span.lastDigit; ++d) {
    const int32_t list = area.list[d];
    bool ok = area.readable[d];
    if (ok && list != 0) {
      ok = walkList(file, list, listEndOffset(area, d, file.size()), span.firstNumber, span.lastNumber,
                    kListingReadLimit,
                    [&](int c, const QByteArray& hit) {
                      if (lines.size() >= kCityListCapacity) return false;
                      QByteArray line = shownText(hit) + "  ";
                      if (key.size() == 6) {
                        line += spaced(key);
                        if (high != key) line += '-' + spaced(high);
                      } else {
                        line += key + ' ' + char('0' + d) + char(c / 10 + 64) + char('0' + c % 10);
                      }
                      lines.append(line);
                      return true;
                    });
    }
    if (!ok) {
      lines.resize(before);
      return 0;
    }
  }
  return int(lines.size());
}

int FindCdaPostalCodeCities(const QByteArray& code, QList<QByteArray>& lines) {
  CdaCityState& s = state();
  if (s.listingFileName.isEmpty()) s.listingFileName = GetCdaCityStateFileName();
  lines.clear();
  if (s.listingFileName == QLatin1String("NONE") || !platform::fileExists(s.listingFileName)) return -1;
  PostalCodeKeys keys;
  keys[0] = code;
  int count = 0;
  GetPostalCodeRanges(keys, count);
  if (count == 0) {
    QByteArray key = code;
    return ListCdaPostalCodes(s.listingFileName, key, lines, 0);
  }
  // A range whose area cannot be listed adds nothing; the lines of the ranges before it stay.
  int total = 0;
  for (int i = 1; i <= count; ++i) {
    const int listed = ListCdaPostalCodes(s.listingFileName, keys[i], lines, total);
    if (listed > 0) total = listed;
  }
  lines.resize(total);
  return total;
}

namespace {
void resetCdaCity() { state() = CdaCityState(); }
}  // namespace

/*
 * Finds the terminal that serves a point, describes that terminal, and computes the transit days
 * of a lane. A code is normalized and turned into a three-byte entry, read by position from the
 * ZIP terminal file or, for a Canadian code when an index is configured, looked up through that
 * index. The entry's first byte is the terminal number, which selects a 200-byte record for the
 * label text and one coordinate of the day matrix. Paths, the Canadian index and the last answers
 * are kept in one shared state until it is reset, so a changed path setting is not noticed before
 * then.
 */
#include "geo/service_guide.h"

#include "engine/data_file_checks.h"
#include "engine/settings_getters.h"
#include "geo/city_text.h"
#include "geo/direct_point_link.h"
#include "platform/binary_io.h"
#include "platform/files.h"
#include "platform/kept_files.h"
#include "platform/numbers.h"
#include "platform/program_state.h"
#include "platform/settings.h"
#include "platform/text1252.h"

#include <QList>
#include <optional>

namespace {

constexpr int kMaxShownPairs = 9;
constexpr int kMaxCanadianIndexLines = 2000;
constexpr int kCanZipTerminalRecordLength = 13;
constexpr int kCanZipTerminalUnreadBytes = 2;
// The Canadian slots follow the US ones from this offset on (199999, one byte short of 200000).
constexpr qint64 kCanadianSlotBase = 199999;
const QByteArray kBlankEntry(3, ' ');
// Two zero bytes are not blanks, so isBlankEntry lets this entry through and its values give
// terminal 0 and 0 extra days.
const QByteArray kNoCanadianEntry = QByteArray(2, '\0') + 'I';

struct IndexLine {
  QByteArray area;
  qint64 record = 0;
};

// A cache of one answer. The flag is needed because an empty code has an empty key, which would
// otherwise match a cache that was not filled yet.
struct OneEntry {
  bool held = false;
  QByteArray key;
  QByteArray value;
};

struct ServiceGuideState {
  // An optional without a value means the setting was not read yet, unlike a kept "NONE", which
  // means it was read and no such file exists.
  std::optional<QString> zipTerminalPath, terminalDataPath, matrixPath, canIndexPath;
  bool canadianIndexRead = false;
  QList<IndexLine> canadianIndex;
  QString canTerminalPath;
  QList<std::pair<int, int>> shownPairs;
  OneEntry zipEntry, canadianEntry, originText, destText;
  bool haveDays = false;
  QByteArray daysOrigin, daysDest;
  // Kept under haveDays even when it is -1, so that a lane without a service time is not looked up
  // again.
  int16_t days = -1;
};

void resetServiceGuide();

ServiceGuideState& state() {
  static platform::ProgramState<ServiceGuideState> s(resetServiceGuide);
  return s.value();
}

// Reads the setting on the first call and keeps the outcome in the caller's slot. A missing file
// is kept as "NONE" too, so a file created later is not picked up until the state is reset.
QString configuredPath(std::optional<QString>& kept, const char* key) {
  if (!kept) {
    const QString name = platform::readSettingTrimmed("Rating", key, "NONE");
    kept = platform::fileExists(name) ? name : QStringLiteral("NONE");
  }
  return *kept;
}

bool isNone(const QString& path) { return path == QLatin1String("NONE"); }

// A setting that is absent counts as yes, and upper or lower case makes no difference.
bool isYes(const char* key) {
  return platform::readSettingTrimmed("Rating", key, "Yes").toUpper() == QLatin1String("YES");
}

// The code as the caches and the Canadian files compare it: trimmed, a Canadian code upper-cased
// and without the blank after its third character.
QByteArray normalized(const QByteArray& code) {
  QByteArray c = platform::trimText(code);
  if (!c.isEmpty() && !isDigitChar(c[0])) {
    c = c.toUpper();
    // Only the seven-character form loses its blank: "k1a 0b1" becomes "K1A0B1", so both spellings
    // share one cache key.
    if (c.size() == 7 && c[3] == ' ') c = c.left(3) + c.mid(4);
  }
  return c;
}

// Gives 1 for A to 26 for Z. The 0 for other characters lets a caller use the same function as a
// test.
int alphabetPosition(char c) { return isUpperLetter(c) ? c - 'A' + 1 : 0; }

// The first bytes of a slot: three are read where the file holds them, two are needed.
QByteArray readSlot(qint64 offset) {
  platform::KeptFile file;
  if (offset < 0 || !file.open(GetZipTerminalFilePath())) return kBlankEntry;
  // A cut file's slots may have moved: its points are taken as without a terminal.
  if (dataFileDamaged(GetZipTerminalFilePath(), DataFileKind::ZipTerminals)) return kBlankEntry;
  QByteArray bytes;
  // Slots are two bytes wide, so a third byte belongs to the next slot and is absent after the
  // last one. An offset beyond the end makes the available count negative and is refused by the
  // same test.
  const qint64 available = qMin<qint64>(3, file.size() - offset);
  if (available < 2 || !file.readAt(offset, available, bytes)) return kBlankEntry;
  return bytes.leftJustified(3, ' ');
}

// A blank entry (a slot the file does not hold) means no terminal and no extra days.
bool isBlankEntry(const QByteArray& entry) { return entry.size() < 2 || (entry[0] == ' ' && entry[1] == ' '); }
// The number 32 is stored as a blank character, so one blank byte alone does not make an entry
// blank. The uchar cast keeps numbers from 128 to 255 positive.
int16_t terminalOf(const QByteArray& entry) { return isBlankEntry(entry) ? 0 : int16_t(uchar(entry[0])); }
int16_t extraDaysOf(const QByteArray& entry) { return isBlankEntry(entry) ? 0 : int16_t(uchar(entry[1])); }

// Also sets canTerminalPath, so it must run before that path is used. The flag is set before
// reading, so that a failed read is not repeated at each lookup.
void loadCanadianIndex() {
  ServiceGuideState& s = state();
  if (s.canadianIndexRead) return;
  s.canadianIndexRead = true;
  const QString indexPath = configuredPath(s.canIndexPath, "CAN ZIP Index File");
  QList<QByteArray> lines;
  if (isNone(indexPath) || !platform::readLines(indexPath, lines)) {
    s.canTerminalPath = QStringLiteral("NONE");
    return;
  }
  for (const QByteArray& line : lines) {
    if (s.canadianIndex.size() >= kMaxCanadianIndexLines) break;
    // A line holds a three-character area and the number of its first record, counted from 1:
    // "K1A000123" gives area K1A and record 123.
    s.canadianIndex.append({line.left(3), qint64(platform::numericValue(line.mid(3, 6)))});
  }
  const QString terminalPath = platform::trimBlanks(GetCanZipTerminalFile());
  s.canTerminalPath = platform::fileExists(terminalPath) ? terminalPath : QStringLiteral("NONE");
}

// The result of the read can be ignored because a failed read leaves a blank record. Its city is
// then empty and the answer is the blank three-character terminal code. Without a phone the text
// ends in the blank after the state.
QByteArray formatTerminal(int16_t terminal) {
  TerminalRecord record;
  ReadTerminalRecord(terminal, record);
  const QByteArray city = platform::trimText(record.City);
  if (city.isEmpty()) return record.TerminalCode;
  QByteArray text = city + ", " + record.State + ' ';
  const QByteArray& phone = record.Phone;
  if (phone != "0000000000" && !platform::trimText(phone).isEmpty())
    text += phone.mid(0, 3) + '-' + phone.mid(3, 3) + '-' + phone.mid(6, 4);
  return text;
}

// The caller passes its own cache, so origin and destination do not displace each other's text.
// The key is normalized, but the lookup gets the code as it came.
QByteArray cachedTerminalText(OneEntry& cache, const QByteArray& code, int16_t (*terminalNumber)(const QByteArray&)) {
  const QByteArray key = normalized(code);
  if (cache.held && cache.key == key) return cache.value;
  cache.value = formatTerminal(terminalNumber(code));
  cache.key = key;
  cache.held = true;
  return cache.value;
}

// Parses the setting once and stops after nine pairs. "1,2; 3,1" gives (1,2) from offset 0 and
// (3,1) from offset 5. An empty setting leaves the list empty, so it is read again on the next
// call.
void parseShownPairs() {
  ServiceGuideState& s = state();
  if (!s.shownPairs.isEmpty()) return;
  // A pair takes five characters: origin digit, separator, destination digit, two separators.
  const QByteArray text = platform::toWindows1252(platform::readSetting("Rating", "Service Time Shown For", "1,1"));
  for (qsizetype at = 0; at < text.size() && s.shownPairs.size() < kMaxShownPairs; at += 5) {
    const int origin = int(platform::numericValue(text.mid(at, 1)));
    const int dest = int(platform::numericValue(text.mid(at + 2, 1)));
    s.shownPairs.append({origin, dest});
  }
}

}  // namespace

// The reader moves on with each field, so the order and widths below are the file layout. The
// widths add up to the record length of 200.
TerminalRecord decodeTerminalRecord(QByteArrayView bytes) {
  platform::LeReader reader(bytes);
  TerminalRecord r;
  r.TerminalCode = reader.bytes(3);
  r.Name = reader.bytes(25);
  r.Address = reader.bytes(25);
  r.City = reader.bytes(20);
  r.State = reader.bytes(2);
  r.Zip = reader.bytes(10);
  r.Phone = reader.bytes(10);
  r.Fax = reader.bytes(10);
  r.Other = reader.bytes(10);
  r.Filler = reader.bytes(85);
  return r;
}

void ClearTerminalRecord(TerminalRecord& record) {
  record = decodeTerminalRecord(QByteArray(TerminalRecord::kRecordLength, ' '));
}

QString GetZipTerminalFilePath() { return configuredPath(state().zipTerminalPath, "ZIP Terminal File"); }
QString GetTerminalDataFilePath() { return configuredPath(state().terminalDataPath, "Terminal Data File"); }
QString GetServiceTimeMatrixPath() { return configuredPath(state().matrixPath, "Service Time Matrix File"); }

bool IsServiceTimeShown() { return isYes("Show Service Time") && !isNone(GetServiceTimeMatrixPath()); }

bool IsServiceTerminalShown() {
  return isYes("Show Service Term") && !isNone(GetTerminalDataFilePath()) && !isNone(GetZipTerminalFilePath());
}

bool SetServiceTimeShown(int checkValue) {
  return platform::writeSetting("Rating", "Show Service Time", checkValue == 1 ? "YES" : "NO");
}

bool SetServiceTerminalShown(int checkValue) {
  return platform::writeSetting("Rating", "Show Service Term", checkValue == 1 ? "YES" : "NO");
}

// Origin and destination share this single cached entry, so asking for the number and then the
// extra days of one point reads the file once, while switching points replaces the entry. A code
// of neither form is cached as a blank entry.
QByteArray GetZipTerminalEntry(const QByteArray& code) {
  ServiceGuideState& s = state();
  const QByteArray key = normalized(code);
  if (s.zipEntry.held && s.zipEntry.key == key) return s.zipEntry.value;

  QByteArray entry = kBlankEntry;
  if (!key.isEmpty() && isDigitChar(key[0])) {
    // Only a 5-digit ZIP has a slot; a prefix would otherwise read the slot of ZIP 00ppp.
    bool digits = key.size() == 5;
    for (char c : key) digits = digits && isDigitChar(c);
    const int zip = digits ? key.toInt() : 0;
    // Slots count from ZIP 00001, so 10001 starts at byte 20000. ZIP 00000 has no slot and keeps
    // the blank entry.
    if (zip >= 1) entry = readSlot(qint64(zip - 1) * 2);
  } else if (!key.isEmpty()) {
    // A configured index takes over all Canadian codes. Without one, only the first three
    // characters decide, so the whole area shares one terminal.
    if (!isNone(configuredPath(s.canIndexPath, "CAN ZIP Index File"))) {
      entry = FindCanadianTerminalEntry(key);
    } else if (key.size() >= 3 && alphabetPosition(key[0]) && isDigitChar(key[1]) && alphabetPosition(key[2])) {
      // K1A gives 11 * 1000 + 1 * 100 + 1 = 11101, and so the offset 199999 + 11100 * 2 = 222199.
      const int slot = alphabetPosition(key[0]) * 1000 + (key[1] - '0') * 100 + alphabetPosition(key[2]);
      entry = readSlot(kCanadianSlotBase + qint64(slot - 1) * 2);
    }
  }
  s.zipEntry = {true, key, entry};
  return entry;
}

// The index leads to the first record of the three-character area, and the records are then
// scanned for the full code. The answer is cached even when the code is not found.
QByteArray FindCanadianTerminalEntry(const QByteArray& code) {
  ServiceGuideState& s = state();
  QByteArray key = platform::trimText(code).toUpper();
  if (key.size() >= 4 && key[3] == ' ') key = key.left(3) + key.mid(4, 3);
  loadCanadianIndex();
  if (s.canadianEntry.held && s.canadianEntry.key == key) return s.canadianEntry.value;

  QByteArray entry = kNoCanadianEntry;
  const QByteArray area = key.left(3);
  const IndexLine* line = nullptr;
  for (const IndexLine& l : s.canadianIndex) {
    if (l.area == area) {
      line = &l;
      break;
    }
  }
  platform::KeptFile file;
  // A damaged index or terminal file gives no terminal: its record numbers or digits cannot be
  // trusted.
  const bool damaged = dataFileDamaged(configuredPath(s.canIndexPath, "CAN ZIP Index File"), DataFileKind::CanZipIndex) ||
                       dataFileDamaged(s.canTerminalPath, DataFileKind::CanZipTerminals);
  if (line && !damaged && file.open(s.canTerminalPath)) {
    // The records of an area follow one another from the one the index names: read in blocks.
    // The last record may end without its two bytes that are not read.
    platform::KeptFileReader records(file);
    QByteArray record;
    // The two unread bytes are added so that a short last record still counts: a file of 24 bytes
    // gives 26 / 13 = 2 records, the second being 11 bytes long.
    const qint64 count = (file.size() + kCanZipTerminalUnreadBytes) / kCanZipTerminalRecordLength;
    for (qint64 r = line->record;
         r >= 1 && r - 1 < count &&
         records.readAt((r - 1) * kCanZipTerminalRecordLength,
                        qMin<qint64>(kCanZipTerminalRecordLength, file.size() - (r - 1) * kCanZipTerminalRecordLength), record);
         ++r) {
      // The first record of another area ends the scan, so a code that is not listed costs no more
      // than the records of its own area.
      if (record.left(3) != area) break;
      if (record.left(6) != key) continue;
      const int terminal = int(platform::numericValue(record.mid(6, 3)));
      const int days = int(platform::numericValue(record.mid(10, 1)));
      // An entry byte carries terminals 1 to 255 only.
      if (terminal >= 1 && terminal <= 255) entry = QByteArray(1, char(terminal)) + char(days) + record[9];
      break;
    }
  }
  s.canadianEntry = {true, key, entry};
  return entry;
}

int16_t GetOriginTerminalNumber(const QByteArray& code) { return terminalOf(GetZipTerminalEntry(code)); }
int16_t GetDestTerminalNumber(const QByteArray& code) { return terminalOf(GetZipTerminalEntry(code)); }
int16_t GetOriginExtraDays(const QByteArray& code) { return extraDaysOf(GetZipTerminalEntry(code)); }
int16_t GetDestExtraDays(const QByteArray& code) { return extraDaysOf(GetZipTerminalEntry(code)); }

// The record is blanked first, so a caller may use it even after false. Terminals count from 1:
// terminal 3 starts at byte 400.
bool ReadTerminalRecord(int terminal, TerminalRecord& record) {
  ClearTerminalRecord(record);
  platform::KeptFile file;
  if (terminal < 1 || isNone(GetTerminalDataFilePath()) || !file.open(GetTerminalDataFilePath())) return false;
  // A damaged file describes no terminal, rather than one read from a wrong place.
  if (file.size() % TerminalRecord::kRecordLength != 0 ||
      dataFileDamaged(GetTerminalDataFilePath(), DataFileKind::TerminalData))
    return false;
  const qint64 offset = qint64(terminal - 1) * TerminalRecord::kRecordLength;
  if (offset >= file.size()) return false;
  QByteArray bytes;
  if (!file.readAt(offset, qMin<qint64>(TerminalRecord::kRecordLength, file.size() - offset), bytes)) return false;
  record = decodeTerminalRecord(bytes.leftJustified(TerminalRecord::kRecordLength, ' '));
  return true;
}

QByteArray FormatOriginTerminal(const QByteArray& code) {
  return cachedTerminalText(state().originText, code, GetOriginTerminalNumber);
}

QByteArray FormatDestTerminal(const QByteArray& code) {
  return cachedTerminalText(state().destText, code, GetDestTerminalNumber);
}

QString damagedServiceGuideFile() {
  // Taken from the setting here, because the kept canTerminalPath is filled only once the Canadian
  // index has been loaded.
  const QString canTerminals = platform::trimBlanks(GetCanZipTerminalFile());
  const QString canIndex = configuredPath(state().canIndexPath, "CAN ZIP Index File");
  if (!isNone(GetTerminalDataFilePath())) {
    platform::KeptFile file;
    if (file.open(GetTerminalDataFilePath()) && file.size() % TerminalRecord::kRecordLength != 0)
      return GetTerminalDataFilePath();
  }
  if (!isNone(canTerminals) && platform::fileExists(canTerminals) && dataFileDamaged(canTerminals, DataFileKind::CanZipTerminals))
    return canTerminals;
  if (!isNone(canIndex) && dataFileDamaged(canIndex, DataFileKind::CanZipIndex)) return canIndex;
  if (!isNone(GetZipTerminalFilePath()) && dataFileDamaged(GetZipTerminalFilePath(), DataFileKind::ZipTerminals))
    return GetZipTerminalFilePath();
  if (!isNone(GetTerminalDataFilePath()) && dataFileDamaged(GetTerminalDataFilePath(), DataFileKind::TerminalData))
    return GetTerminalDataFilePath();
  return {};
}

// The display setting and the direct-point pair are tested on each call, before the cached days,
// because they can change while the two codes stay the same.
int16_t ComputeServiceDays(const QByteArray& origin, const QByteArray& destination) {
  ServiceGuideState& s = state();
  parseShownPairs();
  if (!IsServiceTimeShown()) return -1;
  const std::pair<int, int> codes{linkedOriginDirectCode(origin), linkedDestDirectCode(destination)};
  if (!s.shownPairs.contains(codes)) return -1;
  if (isNone(GetServiceTimeMatrixPath())) return -1;

  const QByteArray originKey = normalized(origin);
  const QByteArray destKey = normalized(destination);
  if (s.haveDays && s.daysOrigin == originKey && s.daysDest == destKey) return s.days;

  int16_t days = -1;
  const int o = GetOriginTerminalNumber(origin);
  const int d = GetDestTerminalNumber(destination);
  // A point without a terminal has no service time (row and column 0 of the matrix are no lane).
  platform::KeptFile matrix;
  QByteArray byte;
  // Each origin terminal has 1000 bytes, one per destination: origin 2 and destination 5 read byte
  // 2004, counted from 0. A zero byte means the lane is not served and leaves -1.
  if (o >= 1 && d >= 1 && matrix.open(GetServiceTimeMatrixPath()) && matrix.readAt(qint64(o) * 1000 + d - 1, 1, byte) &&
      byte[0] != '\0') {
    days = int16_t(uchar(byte[0]));
    // With 3 days in the matrix, 1 extra at the origin and 2 at the destination, BOTH gives 6,
    // ORIGIN 4 and DEST 5. Another value adds nothing. The setting is read only when a lane is
    // computed, not when the cached days are returned.
    const QString extra = platform::readSettingTrimmed("Rating", "Add Extra Days For", "BOTH").toUpper();
    if (extra == QLatin1String("BOTH"))
      days += GetOriginExtraDays(origin) + GetDestExtraDays(destination);
    else if (extra == QLatin1String("ORIGIN"))
      days += GetOriginExtraDays(origin);
    else if (extra == QLatin1String("DEST"))
      days += GetDestExtraDays(destination);
  }
  s.haveDays = true;
  s.daysOrigin = originKey;
  s.daysDest = destKey;
  s.days = days;
  return days;
}

namespace {
// Replacing the whole state drops paths, index and cached answers together, so none of them
// outlives the settings it came from.
void resetServiceGuide() { state() = ServiceGuideState(); }
}  // namespace

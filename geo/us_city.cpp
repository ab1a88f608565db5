#include "geo/us_city.h"

#include "engine/data_file_checks.h"
#include "geo/cda_city.h"
#include "geo/city_text.h"
#include "geo/state_city_search.h"
#include "platform/binary_io.h"
#include "platform/files.h"
#include "platform/kept_files.h"
#include "platform/numbers.h"
#include "platform/program_state.h"
#include "platform/settings.h"
#include "platform/text1252.h"

#include <cstdint>

namespace {

// The header values of the file, kept by each reader for the version of the file it read them
// from: a file replaced on disk has its header read anew.
struct UsCityHeader {
  int32_t prefixTablePosition = 0;
  int32_t unused = 0;
  uint8_t entryLength = 0;  // 0 until read
  quint64 version = 0;
};

struct UsCityState {
  bool nameRead = false;
  QString fileName;          // as GetCityStateFileName found it
  QString lookupFileName;    // the copy GetCityForZip keeps
  QString listingFileName;   // the copy FindUsZip3Cities keeps
  UsCityHeader lookupHeader;
  UsCityHeader listingHeader;
};

void resetUsCity();

UsCityState& state() {
  static platform::ProgramState<UsCityState> s(resetUsCity);
  return s.value();
}

// Header bytes: position 162 the prefix table position, 166 unused, 170 the entry length.
constexpr qint64 kHeaderOffset = 161;

bool readHeader(platform::KeptFileReader& file, UsCityHeader& header) {
  if (header.entryLength != 0 && header.version == file.version()) return true;
  QByteArray bytes;
  if (!file.readAt(kHeaderOffset, 9, bytes)) return false;
  platform::LeReader reader(bytes);
  UsCityHeader read;
  read.prefixTablePosition = reader.i32();
  read.unused = reader.i32();
  read.entryLength = reader.u8();
  if (!reader.ok() || read.entryLength == 0) return false;
  read.version = file.version();
  header = read;
  return true;
}

// The position of the block of prefix p, 0 when it has none; false when the slot cannot be read.
bool readBlockPosition(platform::KeptFileReader& file, const UsCityHeader& header, int prefix, int32_t& position) {
  QByteArray slot;
  const qint64 offset = qint64(header.prefixTablePosition) - 1 + qint64(prefix - 1) * 4;
  if (!file.readAt(offset, 4, slot)) return false;
  platform::LeReader reader(slot);
  position = reader.i32();
  return reader.ok();
}

// One run of a block: the entry (its first byte the last ending, its last byte the text length)
// and the city text after it. Advances offset past the run.
struct Run {
  int lastEnding = 0;
  QByteArray text;  // empty when the run has no city
};

bool readRun(platform::KeptFileReader& file, const UsCityHeader& header, qint64& offset, Run& run) {
  QByteArray entry;
  if (!file.readAt(offset, header.entryLength, entry)) return false;
  offset += header.entryLength;
  run.lastEnding = quint8(entry[0]);
  const int length = quint8(entry[entry.size() - 1]);
  run.text.clear();
  if (length > 0) {
    if (!file.readAt(offset, length, run.text)) return false;
    offset += length;
  }
  return true;
}

QByteArray twoDigits(int value) { return QByteArray::number(value).rightJustified(2, '0'); }

}  // namespace

QString GetCityStateFileName() {
  UsCityState& s = state();
  if (!s.nameRead) {
    const QString name = platform::readSettingTrimmed("Rating", "City State File", "NONE");
    s.fileName = platform::fileExists(name) ? name : QStringLiteral("NONE");
    s.nameRead = true;
  }
  return s.fileName;
}

QString damagedCityStateFile() {
  const QString name = GetCityStateFileName();
  if (name == QLatin1String("NONE")) return {};
  return dataFileDamaged(name, DataFileKind::UsCityState) ? name : QString();
}

QByteArray PadUsCityName(QByteArray& text) { return padCityName(text); }

QByteArray LookupUsCity(const QString& fileName, const QByteArray& zip) {
  UsCityState& s = state();
  platform::KeptFile kept;
  if (!kept.open(fileName)) return cityWidth(kCityFileNotOpened);
  // A damaged file names no city, rather than one read from a wrong place.
  if (dataFileDamaged(fileName, DataFileKind::UsCityState)) return cityWidth(kCityAccessFailed);
  platform::KeptFileReader file(kept);
  if (!readHeader(file, s.lookupHeader)) return cityWidth(kCityAccessFailed);
  if (zip.isEmpty() || !isDigitChar(zip[0])) return cityWidth(kNoAssociatedCityState);

  const int prefix = int(platform::numericValue(zip.left(3)));
  const int ending = int(platform::numericValue(zip.mid(3, 2)));
  // Prefix 000 has no slot: the table starts with prefix 001.
  if (prefix < 1) return cityWidth(kNoAssociatedCityState);
  int32_t block = 0;
  if (!readBlockPosition(file, s.lookupHeader, prefix, block)) return cityWidth(kCityAccessFailed);
  if (block == 0) return cityWidth(kNoAssociatedCityState);

  // Runs cover the endings up to their last ending; the block ends with the run of ending 99.
  // Every read is bounded by the file, so a block without that run ends in an access failure.
  qint64 offset = qint64(block) - 1;
  Run run;
  do {
    if (!readRun(file, s.lookupHeader, offset, run)) return cityWidth(kCityAccessFailed);
  } while (ending > run.lastEnding && run.lastEnding < 99);
  return cityWidth(run.text.isEmpty() ? QByteArray(kCityTextWidth, ' ') : run.text);
}

QByteArray GetCityForZip(QByteArray& code) {
  code = platform::trimText(code);
  const char first = code.isEmpty() ? '\0' : code[0];
  if (isUpperLetter(first >= 'a' && first <= 'z' ? char(first - 'a' + 'A') : first)) {
    if (code.size() == 6) code = code.left(3) + ' ' + code.mid(3);
    // A line just picked in the search window names its city without a file read.
    if (CdaCityCacheKey(QStringLiteral("GET"), {}) == code) return CdaCityCacheValue(QStringLiteral("GET"), {});
    return GetCdaCityForPostalCode(code);
  }
  UsCityState& s = state();
  if (s.lookupFileName.isEmpty()) s.lookupFileName = GetCityStateFileName();
  QByteArray text = s.lookupFileName == QLatin1String("NONE") ? QByteArray(kCityTextWidth, ' ')
                                                              : LookupUsCity(s.lookupFileName, code);
  return PadUsCityName(text);
}

int ListUsZip3Cities(const QString& fileName, const QByteArray& prefix, QList<QByteArray>& lines) {
  UsCityState& s = state();
  lines.clear();
  platform::KeptFile kept;
  if (!kept.open(fileName) || dataFileDamaged(fileName, DataFileKind::UsCityState)) return 0;
  platform::KeptFileReader file(kept);
  if (!readHeader(file, s.listingHeader)) return 0;
  const int p = int(platform::numericValue(prefix));
  if (p < 1) return 0;
  int32_t block = 0;
  if (!readBlockPosition(file, s.listingHeader, p, block) || block == 0) return 0;

  qint64 offset = qint64(block) - 1;
  int start = 0;
  Run run;
  do {
    if (!readRun(file, s.listingHeader, offset, run)) {
      lines.clear();
      return 0;
    }
    QByteArray code = prefix + twoDigits(start);
    if (run.lastEnding > start) code += '-' + twoDigits(run.lastEnding);
    start = run.lastEnding + 1;
    if (!run.text.isEmpty() && lines.size() < kCityListCapacity) lines.append(run.text + "  " + code);
  } while (run.lastEnding < 99);
  return int(lines.size());
}

int FindUsZip3Cities(const QByteArray& prefix, QList<QByteArray>& lines) {
  UsCityState& s = state();
  if (s.listingFileName.isEmpty()) s.listingFileName = GetCityStateFileName();
  if (s.listingFileName == QLatin1String("NONE")) {
    lines.clear();
    return 0;
  }
  return ListUsZip3Cities(s.listingFileName, prefix, lines);
}

bool GetShowCityName(int mode) {
  const QString section = mode == 1 ? QStringLiteral("Rating") : QStringLiteral("Speed Sheet");
  return platform::readSettingTrimmed(section, "Show City Name", "NO").toUpper() == QLatin1String("YES");
}

bool SetShowCityName(bool show, int mode) {
  const QString section = mode == 1 ? QStringLiteral("Rating") : QStringLiteral("Speed Sheet");
  return platform::writeSetting(section, "Show City Name", show ? "YES" : "NO");
}

namespace {
void resetUsCity() { state() = UsCityState(); }
}  // namespace

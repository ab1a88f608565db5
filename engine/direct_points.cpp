/*
 * Turns a ZIP or postal code into a byte position, reads the direct-point code there, and compares
 * the codes of a lane's two ends with the configured pairs. The last code looked up on each side,
 * the labels and the pairs sit in one shared state, filled on first use. Nothing here notices a
 * changed setting or file while that state is filled, so resetDirectPoints must run before new
 * values count.
 */
#include "engine/direct_points.h"

#include "engine/data_file_checks.h"
#include "engine/settings_getters.h"
#include "platform/binary_io.h"
#include "platform/files.h"
#include "platform/kept_files.h"
#include "platform/numbers.h"
#include "platform/program_state.h"
#include "platform/settings.h"
#include "platform/text1252.h"

#include <QList>
#include <QPair>

namespace {

constexpr int kLabelCount = 3;
constexpr int kMaxPairs = 9;
constexpr qint64 kCanadianBase = 100000;

// A fresh cache already holds the right answer for an empty code: empty text, code 0.
struct CodeCache {
  QByteArray text;
  int16_t code = 0;
};

// Empty labels or an empty pair list mean "not read yet" to the two loaders.
struct State {
  CodeCache origin;
  CodeCache dest;
  QString labels[kLabelCount];
  QList<QPair<int, int>> pairs;
};

State& state() {
  static platform::ProgramState<State> s(resetDirectPoints);
  return s.value();
}

// A = 1 to Z = 26 in either case; 0 marks a character that is no letter, which codePosition
// refuses.
int letterPosition(char c) {
  const char upper = (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
  return (upper >= 'A' && upper <= 'Z') ? upper - 'A' + 1 : 0;
}

// The byte position of a code in the file, 0 when it has none.
qint64 codePosition(const QByteArray& code) {
  if (code.isEmpty()) return 0;
  if (code[0] >= '0' && code[0] <= '9') {
    const double value = platform::numericValue(code);
    // The upper bound keeps the cast to qint64 in range however many digits the code has.
    return value >= 1 && value < 1e12 ? qint64(value) : 0;
  }
  if (code.size() < 3) return 0;
  const int l3 = letterPosition(code[2]);
  const int l1 = letterPosition(code[0]);
  if (l3 == 0 || l1 == 0) return 0;
  if (code[1] < '0' || code[1] > '9') return 0;
  // K1A gives 100000 + 11000 + 100 + 1 = 111101. Only the first three characters count, and a
  // letter adds at most 26, so it cannot run into the next digit's hundred.
  return kCanadianBase + 1000 * l1 + 100 * (code[1] - '0') + l3;
}

void loadLabels() {
  State& s = state();
  if (!s.labels[0].isEmpty() || !s.labels[1].isEmpty() || !s.labels[2].isEmpty()) return;
  const QString defaults[kLabelCount] = {QStringLiteral("Not Direct"), QStringLiteral("Direct"), QString()};
  for (int i = 0; i < kLabelCount; ++i)
    s.labels[i] = platform::readSetting(QStringLiteral("Rating"), QStringLiteral("DP Label %1").arg(i), defaults[i]);
}

void loadPairs() {
  State& s = state();
  if (!s.pairs.isEmpty()) return;
  const QString text = platform::readSetting(QStringLiteral("Rating"), QStringLiteral("DP Discounts Apply For"),
                                             QStringLiteral("1,1"));
  // Pairs are written "o,d;o,d;...": one-digit codes every four characters.
  for (qsizetype at = 0; at < text.size() && s.pairs.size() < kMaxPairs; at += 4) {
    // "1,1;1,2" gives the pairs (1,1) and (1,2). The separators are skipped unchecked, so an extra
    // blank would shift every pair after it.
    const int origin = int(platform::numericValue(QStringView(text).mid(at, 1)));
    const int dest = int(platform::numericValue(QStringView(text).mid(at + 2, 1)));
    s.pairs.append({origin, dest});
  }
}

// A result of 0 is kept like any other, so a lookup that failed is not tried again until another
// code or a reset comes.
int16_t cachedCode(CodeCache& c, const QByteArray& code) {
  if (code != c.text) {
    c.text = code;
    c.code = LookupDirectPointCode(code);
  }
  return c.code;
}

}  // namespace

bool DirectPointsEnabled() {
  const QString show = GetShowDirectPoints();
  return show.toUpper() == QLatin1String("YES") && GetDirectPointsFileName() != QLatin1String("NONE");
}

bool SaveShowDirectPoints(int16_t checkValue) {
  return platform::writeSetting(QStringLiteral("Rating"), QStringLiteral("Show Direct Points"),
                                checkValue == 1 ? QStringLiteral("YES") : QStringLiteral("NO"));
}

int16_t LookupDirectPointCode(const QByteArray& code) {
  const QString file = GetDirectPointsFileName();
  if (file.trimmed().toUpper() == QLatin1String("NONE")) return 0;
  const qint64 position = codePosition(code);
  if (position < 1) return 0;
  platform::KeptFile reader;
  if (!reader.open(file)) return 0;
  QByteArray byte;
  // With records one byte long, the record number is the byte position itself.
  const bool read = reader.readRecord(position, 1, byte);
  reader.close();
  // Read as unsigned so that a byte above 127 does not turn into a negative code.
  return read && byte.size() == 1 ? int16_t(uint8_t(byte[0])) : int16_t(0);
}

QString damagedDirectPointsFile() {
  // A file the setting names that is there but cannot be read (a folder in its place, a file this
  // user may not open) would make every code 0 without a word: it is named. A missing file means
  // no direct points.
  const QString file = GetDirectPointsFileName();
  if (file.trimmed().toUpper() == QLatin1String("NONE")) {
    // The file name can come back as "NONE" although the setting names a file, so the setting
    // itself is asked before reporting nothing.
    const QString named = GetDirectPointsFile();
    const bool set = named.trimmed().toUpper() != QLatin1String("NONE");
    return set && platform::fileUnreadable(named) ? named : QString();
  }
  if (!platform::keptFileExists(file) && platform::fileUnreadable(file)) return file;
  return dataFileDamaged(file, DataFileKind::DirectPoints) ? file : QString();
}

// One cache per side, so that looking up the destination does not push out the origin's code.
int16_t GetOriginDirectCode(const QByteArray& code) { return cachedCode(state().origin, code); }
int16_t GetDestDirectCode(const QByteArray& code) { return cachedCode(state().dest, code); }

QString DirectPointLabel(int16_t code) {
  loadLabels();
  // A code can be any byte value up to 255, so it is checked before it indexes the labels.
  return code >= 0 && code < kLabelCount ? state().labels[code] : QString();
}

bool DirectPointDiscountsApply(const QByteArray& originCode, const QByteArray& destCode) {
  loadPairs();
  const int origin = GetOriginDirectCode(originCode);
  const int dest = GetDestDirectCode(destCode);
  // Order counts: the pair (1,2) does not cover a lane from a code 2 origin to a code 1
  // destination.
  for (const auto& pair : state().pairs)
    if (pair.first == origin && pair.second == dest) return true;
  return false;
}

void resetDirectPoints() {
  state() = State();
}

#include "engine/freight_classes.h"

#include "engine/scoped_setting.h"
#include "platform/ini_file.h"
#include "platform/interaction.h"
#include "platform/numbers.h"

#include <QHash>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

// The list parser the three readers share. A single character after the last ";" is an entry
// like any other (it is what the user wrote), while a lone ";" at the end adds nothing.
QStringList splitListText(const QString& value) {
  QStringList entries;
  const qsizetype n = value.size();
  qsizetype pos = 0;  // 0-based
  while (true) {
    const qsizetype p = value.indexOf(QLatin1Char(';'), pos);
    if (p < 0) {
      entries.append(value.mid(pos));
      break;
    }
    entries.append(value.mid(pos, p - pos));
    pos = p + 1;
    if (pos >= n) break;
    if (pos == n - 1 && value[pos] == QLatin1Char(';')) break;
  }
  return entries;
}

QStringList readSettingList(const QString& section, const QString& key, const QString& defaultValue,
                            const QString& settingsPath) {
  return splitListText(platform::readProfileString(section, key, defaultValue, settingsPath));
}

QList<int32_t> weightBreaksOf(const QString& value) {
  QList<int32_t> breaks;
  for (const QString& entry : splitListText(value)) {
    const double rounded = platform::roundHalfEven(platform::numericValue(entry));
    // A bound beyond the 32-bit range is held at the range's end rather than wrapped.
    const std::optional<int32_t> bound = platform::toInt32(rounded);
    breaks.append(bound ? *bound
                        : (rounded < 0 ? std::numeric_limits<int32_t>::min() : std::numeric_limits<int32_t>::max()));
  }
  return breaks;
}

int16_t countOf(qsizetype size) {
  return static_cast<int16_t>(qMin<qsizetype>(size, std::numeric_limits<int16_t>::max()));
}

}  // namespace

void LoadFreightClasses(QStringList& classes, int16_t& count, const QString& settingsPath) {
  // The input check and the computation of one rating both ask.
  static ScopedSettingValue<QStringList> kept;
  classes = kept.get(settingsPath, [&settingsPath] {
    return readSettingList(QStringLiteral("Classes"), QStringLiteral("Classes"),
                           QStringLiteral("500;400;300;250;200;175;150;125;110;100;92.5;85;77.5;70;65;60;55;50"),
                           settingsPath);
  });
  count = countOf(classes.size());
}

void GetWeightBreaks(QList<int32_t>& breaks, int16_t& count, const QString& settingsPath) {
  breaks = weightBreaksOf(platform::readProfileString(QStringLiteral("Weights"), QStringLiteral("High Weights"),
                                                     QStringLiteral("499;999;1999;4999;9999;19999;29999;39999;9999999"),
                                                     settingsPath));
  count = countOf(breaks.size());
}

void GetWeightBreakLabels(QList<WeightBreakLabel>& labels, int16_t& count, const QString& settingsPath) {
  const QStringList entries = readSettingList(QStringLiteral("Weights"), QStringLiteral("Labels"),
                                               QStringLiteral("L5C;5C;1M;2M;5M;10M;20M;30M;40M"), settingsPath);
  labels.clear();
  for (const QString& entry : entries) labels.append(WeightBreakLabel{entry.leftJustified(6, QLatin1Char(' '), true)});
  count = countOf(labels.size());
}

int32_t CVL(const QByteArray& text) {
  if (text.size() != 4) {
    platform::MsgBox(QStringLiteral("Illegal CVL Function Call. x>4"));
    return 0;
  }
  const uint32_t value = uint32_t(uint8_t(text[0])) | (uint32_t(uint8_t(text[1])) << 8) |
                         (uint32_t(uint8_t(text[2])) << 16) | (uint32_t(uint8_t(text[3])) << 24);
  return static_cast<int32_t>(value);
}

bool isListedFreightClass(const QString& classText, const QStringList& classes, int16_t count) {
  const qsizetype found = freightClassIndex(classText, classes);
  if (found < 0 || found >= count) return false;
  // A blank text reads as 0, which a list may hold; a text that starts with a character that is not
  // white space is not blank.
  return !classText.isEmpty() && (!classText.front().isSpace() || !QStringView(classText).trimmed().isEmpty());
}

QString freightClassKey(const QString& classText) {
  // Every rating looks up each article's class, and the window holds the same few texts: the
  // keys made are kept (a handful of class texts in use, dropped all at once beyond that).
  static QHash<QString, QString> made;
  const auto known = made.constFind(classText);
  if (known != made.constEnd()) return *known;
  const double value = platform::numericValue(classText);
  // Whole classes (all but 92.5 and 77.5 by default) spare the decimal text.
  const QString key = value == std::trunc(value) && std::fabs(value) < 1e15
                          ? QString::number(static_cast<int64_t>(value))
                          : platform::shortNumberText(value);
  if (made.size() >= 64) made.clear();
  made.insert(classText, key);
  return key;
}

qsizetype freightClassIndex(const QString& classText, const QStringList& classes) {
  // The class list comes from the settings unchanged rating after rating and the window holds the
  // same few class texts: the place of each text in the list last searched is kept, in a small
  // table searched from a slot chosen by the text. That list is held here, so a list sharing its
  // storage is the same list, never another one made where a freed one stood.
  constexpr qsizetype kKeptLength = 8;  // class texts are a few characters; longer ones are searched
  struct Key {
    qsizetype length = -1;  // -1: a free place
    uint64_t characters[2] = {};  // the text's UTF-16 units, zeros after them
    bool operator==(const Key&) const = default;
  };
  struct Place {
    Key key;
    qsizetype found = -1;
  };
  struct Places {
    QStringList classes;
    std::array<Place, 64> places;
  };
  static Places kept;
  if (kept.classes.constData() != classes.constData() || kept.classes.size() != classes.size()) {
    kept.classes = classes;
    kept.places.fill(Place{});
  }
  const qsizetype length = classText.size();
  if (length > kKeptLength) return classes.indexOf(freightClassKey(classText));
  Key key;
  key.length = length;
  char16_t units[kKeptLength] = {};
  std::copy_n(reinterpret_cast<const char16_t*>(classText.constData()), length, units);
  std::memcpy(key.characters, units, sizeof units);
  const uint64_t hash = (key.characters[0] * 0x9E3779B97F4A7C15ull) ^ (key.characters[1] * 0xC2B2AE3D27D4EB4Full) ^
                        uint64_t(length);
  const size_t size = kept.places.size();
  size_t slot = (hash >> 40) % size;
  for (size_t probe = 0; probe < size; ++probe, slot = (slot + 1) % size) {
    const Place& place = kept.places[slot];
    if (place.key == key) return place.found;
    if (place.key.length < 0) break;
  }
  // Not kept: a free place takes it; a full table (texts of many ratings) is emptied first.
  if (kept.places[slot].key.length >= 0) {
    kept.places.fill(Place{});
    slot = (hash >> 40) % size;
  }
  Place& place = kept.places[slot];
  place.key = key;
  place.found = classes.indexOf(freightClassKey(classText));
  return place.found;
}

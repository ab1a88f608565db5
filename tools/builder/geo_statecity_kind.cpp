// Builder kind for the state-city search files, US and Canadian ("statecity").
//
// Positions count from 1. At position 1 the state index: 52 4-byte positions, entry k the
// letter index of state k (US: the state's place among the 51 US abbreviations in alphabetical
// order; Canadian: its place among the 12 provinces and territories in the files' order), 0 for
// a state without data. A letter index is 27 4-byte positions: the bucket of each letter A to Z
// (0 = none) and where the last bucket ends. A bucket holds entries in ascending order of name:
// 1-byte name length (0 = the previous entry's name again), the name, and the code (US: 3 bytes,
// a ZIP or first ZIP x 100 + the range's last two digits; Canadian: 4 bytes, the code as the
// number L1L1 D2 L3L3 D4 L5L5 D6 with letters as alphabet positions).
#include "tools/builder/builder.h"

#include <QMap>
#include <algorithm>

namespace builder {
namespace {

const QList<QByteArray> kUsStates = {
    "AK", "AL", "AR", "AZ", "CA", "CO", "CT", "DC", "DE", "FL", "GA", "HI", "IA", "ID", "IL", "IN", "KS",
    "KY", "LA", "MA", "MD", "ME", "MI", "MN", "MO", "MS", "MT", "NC", "ND", "NE", "NH", "NJ", "NM", "NV",
    "NY", "OH", "OK", "OR", "PA", "RI", "SC", "SD", "TN", "TX", "UT", "VA", "VT", "WA", "WI", "WV", "WY"};
const QList<QByteArray> kCanadianStates = {"AB", "BC", "MB", "NB", "NF", "NT", "NS", "ON", "PE", "PQ", "SK", "YT"};
constexpr int kStateSlots = 52;

struct City {
  QByteArray name;
  qint64 code = 0;
};

bool usCode(const QByteArray& text, qint64& code) {
  // 12345 or a range 12300-05
  if (text.size() == 5) return toInt(text, code) && code >= 0;
  qint64 first = 0, last = 0;
  if (text.size() != 8 || text[5] != '-' || !toInt(text.left(5), first) || !toInt(text.mid(6), last)) return false;
  code = first * 100 + last;
  return first >= 1000;  // below 01000 a range cannot be told from a single ZIP
}

bool canadianCode(const QByteArray& text, qint64& code) {
  const QByteArray c = text.toUpper();
  if (c.size() != 6) return false;
  QByteArray digits;
  for (int i = 0; i < 6; ++i) {
    const bool letterPlace = i % 2 == 0;
    if (letterPlace && (c[i] < 'A' || c[i] > 'Z')) return false;
    if (!letterPlace && (c[i] < '0' || c[i] > '9')) return false;
    digits += letterPlace ? QByteArray::number(c[i] - 'A' + 1).rightJustified(2, '0') : QByteArray(1, c[i]);
  }
  return toInt(digits, code);
}

bool buildStateCity(const Block& block, const QString& outDir, QString& error) {
  bool canadian = false;
  QMap<int, QList<City>> states;  // state number -> cities
  int current = 0;
  for (const QByteArray& line : block.lines) {
    KeyValue kv;
    if (splitKeyValue(line, kv)) {
      if (kv.key != "country" || (kv.value.toUpper() != "US" && kv.value.toUpper() != "CA")) {
        error = QStringLiteral("expected \"country = US\" or \"country = CA\": %1").arg(QString::fromLatin1(line));
        return false;
      }
      canadian = kv.value.toUpper() == "CA";
      continue;
    }
    const QList<QByteArray> f = splitFields(line);
    if (f.size() == 2 && f[0] == "state") {
      const QList<QByteArray>& table = canadian ? kCanadianStates : kUsStates;
      current = int(table.indexOf(f[1].toUpper())) + 1;
      if (current == 0) {
        error = QStringLiteral("unknown state for this file: %1").arg(QString::fromLatin1(line));
        return false;
      }
      states[current];
      continue;
    }
    City city;
    if (current == 0 || f.size() != 2 || f[0].isEmpty() || f[0].size() > 255 ||
        !(canadian ? canadianCode(f[1], city.code) : usCode(f[1], city.code))) {
      error = QStringLiteral("expected \"state ST\" or \"\\\"NAME\\\" CODE\": %1").arg(QString::fromLatin1(line));
      return false;
    }
    city.name = f[0].toUpper();
    if (city.name[0] < 'A' || city.name[0] > 'Z') {
      error = QStringLiteral("a name begins with a letter: %1").arg(QString::fromLatin1(line));
      return false;
    }
    states[current].append(city);
  }

  QByteArray index(kStateSlots * 4, '\0');
  QByteArray data;
  const qint64 dataPosition = index.size() + 1;
  for (auto state = states.cbegin(); state != states.cend(); ++state) {
    if (state->isEmpty()) continue;
    QByteArray slot;
    putInt32(slot, dataPosition + data.size());
    index.replace((state.key() - 1) * 4, 4, slot);
    QList<City> cities = *state;
    std::stable_sort(cities.begin(), cities.end(), [](const City& a, const City& b) { return a.name < b.name; });
    const qint64 letterOffset = data.size();
    data.append(QByteArray(27 * 4, '\0'));
    char letter = 0;
    QByteArray previous;
    for (const City& city : cities) {
      if (city.name[0] != letter) {
        letter = city.name[0];
        previous.clear();
        QByteArray bucket;
        putInt32(bucket, dataPosition + data.size());
        data.replace(letterOffset + (letter - 'A') * 4, 4, bucket);
      }
      const bool repeated = city.name == previous;
      data.append(char(repeated ? 0 : city.name.size()));
      if (!repeated) data.append(city.name);
      if (canadian) putInt32(data, city.code);
      else putInt24(data, city.code);
      previous = city.name;
    }
    QByteArray end;
    putInt32(end, dataPosition + data.size());
    data.replace(letterOffset + 26 * 4, 4, end);
  }
  return writeFile(outDir, block.fileName, index + data, error);
}

const Registrar stateCity({"statecity",
                           "State-city search file. \"country = US\" (default) or \"country = CA\". Then per\n"
                           "state a line \"state ST\" and its cities, one a line: \"\\\"NAME\\\" CODE\" with CODE a\n"
                           "ZIP (12345), a ZIP range (12300-05) or a postal code (K1A0B1). Cities are sorted by\n"
                           "name; a name repeated is written once.",
                           buildStateCity, {}});

}  // namespace
}  // namespace builder

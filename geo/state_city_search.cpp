/*
 * Finds cities by the first letters of their name in one state or province and turns a picked
 * result line into a single code. A search goes from the state index at the start of the file to
 * that state's letter index, then to the bucket of names with one first letter, which is scanned
 * in order. The last letter index and bucket stay in the shared state, so refining a search within
 * the same letter reads nothing new. The files must be opened before the first search. A picked
 * line is split by InsertPickedZip, and ResolveZipRangePick then narrows a range to one code.
 */
#include "geo/state_city_search.h"

#include "geo/cda_city.h"
#include "geo/city_text.h"
#include "geo/state_table.h"
#include "platform/binary_io.h"
#include "platform/files.h"
#include "platform/interaction.h"
#include "platform/numbers.h"
#include "platform/program_state.h"
#include "platform/settings.h"
#include "platform/text1252.h"

#include <array>
#include <cstdint>

namespace {

constexpr int kStateIndexEntries = 52;
constexpr int kLetterIndexEntries = 27;  // A to Z, then the end of the last bucket

// The index outlives closing the file, so opening it again does not read the index a second time.
struct StateCityFile {
  platform::RecordFile file;
  bool indexRead = false;  // read once per run, at the file's first search
  std::array<int32_t, kStateIndexEntries> stateIndex{};
};

struct SearchState {
  StateCityFile us;
  StateCityFile cda;
  // The letter index of the last searched state, and the bucket of the last first letter.
  const StateCityFile* letterFile = nullptr;
  QByteArray letterState;
  std::array<int32_t, kLetterIndexEntries> letterIndex{};
  bool haveBucket = false;
  char bucketLetter = 0;
  QByteArray bucket;
  // The pick cache.
  QByteArray pickKey;
  QByteArray pickCity;
};

void resetStateCitySearch();

SearchState& state() {
  static platform::ProgramState<SearchState> s(resetStateCitySearch);
  return s.value();
}

// The index is 52 little-endian numbers of four bytes at the start of the file. The flag is set
// only after a full read, so a failed one is tried again at the next search.
bool readStateIndex(StateCityFile& f) {
  if (f.indexRead) return true;
  QByteArray bytes;
  if (!f.file.isOpen() || !f.file.readAt(0, kStateIndexEntries * 4, bytes)) return false;
  platform::LeReader reader(bytes);
  for (int32_t& entry : f.stateIndex) entry = reader.i32();
  f.indexRead = true;
  return true;
}

// Positions stored in the file count from 1, while readAt counts from 0.
bool readLetterIndex(StateCityFile& f, int32_t position, std::array<int32_t, kLetterIndexEntries>& index) {
  QByteArray bytes;
  if (!f.file.readAt(qint64(position) - 1, kLetterIndexEntries * 4, bytes)) return false;
  platform::LeReader reader(bytes);
  for (int32_t& entry : index) entry = reader.i32();
  return true;
}

// A US code field: one ZIP below 100000, else first ZIP x 100 + the range's last two digits.
QByteArray usCodeText(uint32_t value) {
  // A single ZIP has at most five digits, so a larger value is a range: 100150 is padded to
  // "0100150" and becomes "01001-50".
  if (value < 100000) return QByteArray::number(value).rightJustified(5, '0');
  const QByteArray digits = QByteArray::number(value).rightJustified(7, '0');
  return digits.left(5) + '-' + digits.mid(5, 2);
}

// A Canadian code field: L1L1 D2 L3L3 D4 L5L5 D6 as one decimal number, letters as their
// alphabet positions. Answers the code without its blank.
QByteArray canadianCode(int32_t value) {
  // Padding restores the leading zero of a first letter before J: 11011011 becomes "011011011",
  // which is A1A1A1. Likewise 111010021 is K1A0B1. A letter number outside 1 to 26 shows as "?".
  const QByteArray digits = QByteArray::number(qMax<int32_t>(value, 0)).rightJustified(9, '0');
  auto letter = [&](int at) {
    const int n = digits.mid(at, 2).toInt();
    return n >= 1 && n <= 26 ? char('A' + n - 1) : '?';
  };
  QByteArray code;
  code += letter(0);
  code += digits[2];
  code += letter(3);
  code += digits[5];
  code += letter(6);
  code += digits[8];
  return code;
}

QByteArray spaced(const QByteArray& code) { return code.left(3) + ' ' + code.mid(3, 3); }

int listNoMatch(QList<QByteArray>& lines) {
  lines = {kNoMatchFound};
  return 0;
}

}  // namespace

// Closes both files first, so it may be called again at any time. The result tells only whether
// the Canadian file is open; the US file has its own query.
bool OpenStateCityFiles() {
  SearchState& s = state();
  CloseStateCityFiles();
  // Opened read-only: a name that is not configured or does not exist opens nothing.
  const QString us = platform::readSettingTrimmed("Zip Viewer", "State-City File", "NONE");
  if (us != QLatin1String("NONE")) s.us.file.open(us);
  const QString cda = platform::readSettingTrimmed("Zip Viewer", "CDA State-City File", "NONE");
  if (cda != QLatin1String("NONE") && platform::fileExists(cda)) s.cda.file.open(cda);
  return s.cda.file.isOpen();
}

void CloseStateCityFiles() {
  state().us.file.close();
  state().cda.file.close();
}

bool IsStateCityFileOpen() { return state().us.file.isOpen(); }
bool IsCdaStateCityFileOpen() { return state().cda.file.isOpen(); }

// Returns 0 when the list holds just the no-match line, otherwise -1. After a refused state or
// name the caller's lines are left as they were. The abbreviation is handed back trimmed and in
// capitals.
int FindCityZips(const QByteArray& criteria, QByteArray& stateAbbrev, QList<QByteArray>& lines, SearchFocus* focus) {
  SearchState& s = state();
  if (focus) *focus = SearchFocus::None;
  // Names are stored in capitals of Windows-1252, accented letters included.
  const QByteArray prefix = upperCase1252(platform::trimText(criteria));
  stateAbbrev = upperCase1252(platform::trimText(stateAbbrev));

  int k = StateAbbrevIndex(stateAbbrev);
  StateCityFile* f = &s.us;
  // Provinces follow the US states in the table, but the Canadian file numbers its own from 1,
  // hence the subtraction. Without that file a province is refused like an unknown abbreviation.
  const bool canadian = k > kUsStateCount;
  if (canadian) {
    if (s.cda.file.isOpen()) {
      f = &s.cda;
      k -= kUsStateCount;
    } else {
      k = 0;
    }
  }
  // The outcome is tested further down through indexRead, so that messages about the input come
  // before a no-match answer.
  readStateIndex(*f);
  if (k == 0) {
    platform::MsgBox("Invalid or missing State Abbreviation", platform::MsgButtons::OK, platform::MsgIcon::None,
                     "Error Message");
    if (focus) *focus = SearchFocus::State;
    return -1;
  }
  if (prefix.isEmpty()) {
    platform::MsgBox("City Name Must be given", platform::MsgButtons::OK, platform::MsgIcon::None, "Error Message");
    if (focus) *focus = SearchFocus::Criteria;
    return -1;
  }
  if (!f->indexRead) return listNoMatch(lines);
  const int32_t letterPosition = f->stateIndex[k - 1];
  if (letterPosition < 1) return listNoMatch(lines);

  // The marks are cleared before reading, so that a failed read cannot leave a partly filled index
  // or the bucket of another state in use.
  if (s.letterFile != f || s.letterState != stateAbbrev) {
    s.haveBucket = false;
    s.letterFile = nullptr;
    if (!readLetterIndex(*f, letterPosition, s.letterIndex)) return listNoMatch(lines);
    s.letterFile = f;
    s.letterState = stateAbbrev;
  }

  const char first = prefix[0];
  if (!s.haveBucket || s.bucketLetter != first) {
    s.haveBucket = false;
    // Characters below "A" search the bucket of A; above "Z" there is no bucket.
    const int n = qMax(1, int(uchar(first)) - 64);
    if (n > 26) return listNoMatch(lines);
    const int32_t begin = s.letterIndex[n - 1];
    if (begin < 1) return listNoMatch(lines);
    int32_t end = 0;
    // A letter without cities has position 0, so the end is the next position that is not 0. For C
    // the start is entry 2; if D's entry 3 is 0, E's entry 4 ends the bucket.
    for (int j = n; j < kLetterIndexEntries && end == 0; ++j) end = s.letterIndex[j];
    if (end <= begin || !f->file.readAt(qint64(begin) - 1, qint64(end) - begin, s.bucket)) return listNoMatch(lines);
    s.haveBucket = true;
    s.bucketLetter = first;
  }

  // Entries are in ascending order of name; a name of length 0 repeats the one before.
  lines.clear();
  const int codeWidth = canadian ? 4 : 3;
  const QByteArray& bucket = s.bucket;
  QByteArray name;
  qsizetype at = 0;
  while (at < bucket.size()) {
    const int length = uchar(bucket[at]);
    // An entry is a length byte, the name and the code. One that would run past the bucket ends
    // the scan before anything of it is read.
    if (at + 1 + length + codeWidth > bucket.size()) break;
    ++at;
    // The name is taken before the prefix test, because a later entry of length 0 may refer to an
    // entry that was skipped.
    if (length > 0) name = bucket.mid(at, length);
    at += length;
    platform::LeReader reader(QByteArrayView(bucket).sliced(at, codeWidth));
    at += codeWidth;
    const QByteArray head = name.left(prefix.size());
    // The ascending order allows stopping here. A name shorter than the prefix compares lower and
    // is skipped: with the prefix ALBANY, the name ALBA does not end the scan.
    if (head > prefix) break;
    if (head != prefix) continue;

    // Tested only when another match turns up; the lines found so far stay in the list.
    if (lines.size() > kMaxCitySearchLines) {
      platform::MsgBox("Too many city names were found to display. Please refine your search using more letters.",
                       platform::MsgButtons::OK, platform::MsgIcon::None, "To Many Returned Names Error");
      break;
    }
    QByteArray code;
    if (canadian) {
      const QByteArray plain = canadianCode(reader.i32());
      code = spaced(plain);
      PostalCodeKeys keys;
      keys[0] = plain;
      int count = 1;
      const QByteArray high = GetPostalCodeRanges(keys, count);
      // A high end equal to the code itself means a single code, shown without a range.
      if (high != plain) code += '-' + spaced(high);
    } else {
      code = usCodeText(reader.u24());
    }
    lines.append(name + ", " + stateAbbrev + ' ' + code);
  }
  if (lines.isEmpty()) return listNoMatch(lines);
  return -1;
}

QByteArray InsertPickedZip(const QByteArray& pickedLine) {
  QByteArray line = pickedLine;
  while (line.endsWith(' ')) line.chop(1);
  const qsizetype n = line.size();
  // Positions count from 1. The code is the text after the last blank that lies before its last
  // four characters; the blank inside the second half of a Canadian range is stepped over.
  qsizetype blank = 0;
  // Starting four before the end passes the blank of a last postal code. In "K1A 0A1-K1A 0B1" the
  // dash lies seven before the end, and moving back five passes the blank of the first code. In
  // "ALBANY, NY 12207" the blank is at position 11.
  for (qsizetype i = n - 4; i >= 2; --i) {
    if (line[i - 1] == '-' && n - i == 7) i -= 5;
    if (i >= 1 && line[i - 1] == ' ') {
      blank = i;
      break;
    }
  }
  if (blank == 0) {
    platform::MsgBox("ZIP Code could not be parsed from selected item", platform::MsgButtons::OK,
                     platform::MsgIcon::None, "Insertion Error");
    return {};
  }
  QByteArray code = line.mid(blank);
  // Code and city are stored as a pair, the code before any padding.
  CdaCityCacheKey(QStringLiteral("PUT"), code);
  QByteArray city = line.left(blank - 1);
  if (city.size() < kCityTextWidth + 1) city = cityWidth(city);
  CdaCityCacheValue(QStringLiteral("PUT"), city);
  if (code.size() < 5) code = code.rightJustified(5, '0');
  return code;
}

// Asks until the answer fits or is empty; an empty answer returns false and leaves the code
// unchanged. A code without a dash is already unique.
bool ResolveZipRangePick(QByteArray& code) {
  if (!code.contains('-')) return true;
  // A US range such as "12201-08" has 8 characters, a Canadian one 15.
  const bool us = code.size() < 15;
  const QString prompt = QStringLiteral("The selection you have made contains a range of ZIP Codes.  ( ") +
                         platform::fromWindows1252(code) + QStringLiteral(" )     A unique ZIP Code is required.") +
                         QStringLiteral("\r\n\r\n\r\n\r\n") +
                         (us ? QStringLiteral("Enter the last two digits of the ZIP Code you wish to use.")
                             : QStringLiteral("Enter the Canadian Postal Code you wish to use."));
  const QByteArray defaultText = us ? code.mid(3, 2) : code.left(7);
  for (;;) {
    QByteArray answer = platform::trimText(platform::toWindows1252(
        platform::InputBox(prompt, QStringLiteral("Unique Zip Entry"), platform::fromWindows1252(defaultText))));
    if (answer.isEmpty()) return false;
    if (us) {
      const QByteArray first = code.mid(3, 2);
      const QByteArray last = code.mid(6, 2);
      if (answer.size() == 2 && isDigitChar(answer[0]) && isDigitChar(answer[1]) &&
          platform::numericValue(answer) >= platform::numericValue(first) &&
          platform::numericValue(answer) <= platform::numericValue(last)) {
        // For "12201-08" the answer must lie between 01 and 08, and 05 gives "12205".
        code = code.left(3) + answer;
        return true;
      }
      platform::MsgBox("Entry must be last two digits that are within the range of the selected ZIP",
                       platform::MsgButtons::OK, platform::MsgIcon::None, "Entry Error");
    } else {
      // The blank may be left out: "k1a0a5" becomes "K1A 0A5". Both limits have the same form, so
      // comparing as text gives the right order.
      if (answer.size() == 6) answer = answer.left(3) + ' ' + answer.mid(3);
      answer = upperCase1252(answer);
      // The blank in fourth place is checked too, so that no other character slips into the code.
      if (answer.size() == 7 && isUpperLetter(answer[0]) && isDigitChar(answer[1]) && isUpperLetter(answer[2]) &&
          answer[3] == ' ' && isDigitChar(answer[4]) && isUpperLetter(answer[5]) && isDigitChar(answer[6]) &&
          code.left(7) <= answer && answer <= code.mid(8, 7)) {
        code = answer;
        return true;
      }
      platform::MsgBox("Entry must 6 character Postal Code that is within the range of the selected ZIP",
                       platform::MsgButtons::OK, platform::MsgIcon::None, "Entry Error");
    }
  }
}

// The caller's text is turned into capitals even when the answer is false. An empty text gives
// false.
bool IsLetterAtoZ(QByteArray& text) {
  text = upperCase1252(text);
  return QByteArray("A") <= text && text <= QByteArray("Z");
}

// "PUT" in any case stores the text first; any other request ignores it and only returns what is
// kept.
QByteArray CdaCityCacheKey(const QString& request, const QByteArray& text) {
  if (request.compare(QLatin1String("PUT"), Qt::CaseInsensitive) == 0) state().pickKey = text;
  return state().pickKey;
}

QByteArray CdaCityCacheValue(const QString& request, const QByteArray& text) {
  if (request.compare(QLatin1String("PUT"), Qt::CaseInsensitive) == 0) state().pickCity = text;
  return state().pickCity;
}

namespace {
// The index arrays keep their old numbers, since the cleared flags and the null letterFile force a
// new read before they are used.
void resetStateCitySearch() {
  CloseStateCityFiles();
  SearchState& s = state();
  s.us.indexRead = s.cda.indexRead = false;
  s.letterFile = nullptr;
  s.letterState.clear();
  s.haveBucket = false;
  s.bucket.clear();
  s.pickKey.clear();
  s.pickCity.clear();
}
}  // namespace

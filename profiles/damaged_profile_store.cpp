#include "profiles/damaged_profile_store.h"

#include "engine/data_file_checks.h"
#include "engine/profile_record.h"
#include "engine/settings_getters.h"
#include "platform/binary_io.h"
#include "platform/files.h"
#include "platform/kept_files.h"
#include "platform/numbers.h"
#include "profiles/lane_files.h"
#include "profiles/lane_record.h"
#include "profiles/profile_store.h"

#include <QList>

#include <algorithm>

namespace {

constexpr int kRateColumns = 18;
constexpr int kBoundColumns = 20;
constexpr int kControlColumns = 24;

QString recordProblem(qsizetype n, const char* what) { return QStringLiteral("record %1 %2").arg(n).arg(what); }

bool isText(const QByteArray& text) {
  for (const char c : text)
    if (uint8_t(c) < 0x20 || c == 0x7f) return false;
  return true;
}

// A lane bound: a US ZIP Code of five digits and a blank, or a Canadian postal code of six
// characters, letter, digit, letter, digit, letter, digit, in capitals.
bool isLaneBound(const QByteArray& bound) {
  return (isUsZip(bound.left(5)) && bound.mid(5) == " ") || (bound.size() == 6 && isCanadianCodePattern(bound));
}

// A bound of the profile control file, five columns compared as text: a ZIP Code, a 3-digit ZIP
// prefix, or the first three or five characters of a Canadian postal code, blanks after it.
bool isControlBound(const QByteArray& bound) {
  qsizetype length = bound.size();
  while (length > 0 && bound[length - 1] == ' ') --length;
  const QByteArrayView code = QByteArrayView(bound).first(length);
  if (length == 5 && isUsZip(code)) return true;
  if (length == 3 && isUsZip(QByteArray(code.data(), 3) + "00")) return true;
  return (length == 3 || length == 5) && isCanadianCodePattern(code);
}

}  // namespace

QString profileStoreProblem(const QByteArray& content) {
  constexpr qsizetype length = ProfileRecord::kRecordLength;
  if (content.isEmpty()) return QStringLiteral("is empty");
  if (content.size() % length != 0)
    return QStringLiteral("is not a whole number of %1-byte records (%2 bytes)").arg(length).arg(content.size());
  for (qsizetype n = 1; n <= content.size() / length; ++n) {
    const ProfileRecord r = decodeProfileRecord(content.mid((n - 1) * length, length));
    if (!isText(r.Name) || r.Name.trimmed().isEmpty() || !isText(r.Description) || !isText(r.DiscountsApply) ||
        !isText(r.DefaultZip) || !isText(r.DefaultZipEnd) || !isText(r.DefaultClass) || !isText(r.Flag))
      return recordProblem(n, "holds characters that are no text");
    for (const int16_t column : r.ClassException) {
      if (column < 0 || column > kRateColumns) return recordProblem(n, "has a class exception that names no class");
    }
    if (n == 1 && r.Name.trimmed() != QByteArrayLiteral("-Default-"))
      return QStringLiteral("does not begin with the -Default- profile");
  }
  return {};
}

QString laneFileProblem(const QByteArray& content) {
  constexpr qsizetype length = LaneDiscountRecord::kRecordLength;
  if (content.isEmpty()) return QStringLiteral("is empty");
  if (content.size() % length != 0)
    return QStringLiteral("is not a whole number of %1-byte records (%2 bytes)").arg(length).arg(content.size());
  for (qsizetype n = 1; n <= content.size() / length; ++n) {
    const LaneDiscountRecord lane = decodeLaneRecord(content.mid((n - 1) * length, length));
    if (!isLaneBound(lane.FromLow) || !isLaneBound(lane.FromHigh) || !isLaneBound(lane.ToLow) || !isLaneBound(lane.ToHigh))
      return recordProblem(n, "has a bound that is no point code");
    if (!isText(lane.ApplyCode) || lane.RecordEnd != QByteArrayLiteral("\r\n"))
      return recordProblem(n, "does not end as a lane record ends");
  }
  return {};
}

QString profileControlProblem(const QByteArray& content) {
  QList<QByteArray> lines;
  QString problem;
  if (!splitWholeTextLines(content, lines, problem)) return problem;
  for (qsizetype i = 0; i < lines.size(); ++i) {
    const QByteArray& line = lines[i];
    if (line.trimmed().isEmpty()) continue;
    bool bounds = line.size() > kBoundColumns;
    for (int first = 0; bounds && first < kBoundColumns; first += 5) bounds = isControlBound(line.mid(first, 5));
    // A line may end within its position; the columns after it are not read.
    if (!bounds || !isNumberField(line.mid(kBoundColumns, kControlColumns - kBoundColumns), false))
      return QStringLiteral("line %1 is not four point codes and a position in columns 1-24").arg(i + 1);
  }
  return {};
}

QString damagedProfileStore(const QByteArray& profileName) {
  static platform::PerFileVersion<bool> stores([](const QByteArray& content) { return profileStoreProblem(content).isEmpty(); });
  static platform::PerFileVersion<bool> laneFiles([](const QByteArray& content) { return laneFileProblem(content).isEmpty(); });
  static platform::PerFileVersion<bool> controlFiles(
      [](const QByteArray& content) { return profileControlProblem(content).isEmpty(); });

  // A store that is there but cannot be read (a folder in its place, a file this user may not
  // open) is damaged too: read as missing it would rate with another profile or without the
  // lane's discount. A lane file that does not exist is a profile without lanes.
  const auto damaged = [](platform::PerFileVersion<bool>& checks, const QString& name) {
    const std::shared_ptr<const bool> whole = checks.get(name);
    return whole ? !*whole : platform::fileUnreadable(name);
  };
  if (damaged(stores, kProfileFileName)) return kProfileFileName;
  const QString lanes = laneFileName(profileName);
  if (!lanes.isEmpty() && damaged(laneFiles, lanes)) return lanes;
  const QString controlFile = GetProfileControlFile();
  if (controlFile.trimmed().toUpper() == QLatin1String("NONE")) return {};
  if (damaged(controlFiles, controlFile)) return controlFile;
  return {};
}

QString damagedProfileStoreOfLane(const QByteArray& profileName, const QByteArray& originCode,
                                  const QByteArray& destCode) {
  const QString damaged = damagedProfileStore(profileName);
  if (!damaged.isEmpty()) return damaged;
  const QString controlFile = GetProfileControlFile();
  if (controlFile.trimmed().toUpper() == QLatin1String("NONE")) return {};
  platform::KeptFile control;
  QByteArray content;
  if (!control.open(controlFile) || !control.readAt(0, control.size(), content)) return {};
  const QList<QByteArray> lines = platform::splitLines(content);
  platform::KeptFile store;
  if (!store.open(kProfileFileName)) return {};
  // Ranges compare as texts by character code, as the rating window picks the pair's profile.
  const auto within = [](const QByteArray& low, const QByteArray& value, const QByteArray& high) {
    return low <= value && value <= high;
  };
  const auto pairLine = std::find_if(lines.begin(), lines.end(), [&](const QByteArray& line) {
    return within(line.mid(0, 5), originCode, line.mid(5, 5)) && within(line.mid(10, 5), destCode, line.mid(15, 5));
  });
  if (pairLine == lines.end()) return {};
  // A position names the profile at that place of the list ("-Default-" at 0, then one place for
  // each further record of Profiles.dat, the names in alphabetical order). A line naming a place
  // beyond the records shows a store cut at a record boundary, or a control file of another
  // store: every place then may name another customer, so no pair picks its profile by the file.
  double highest = 0;
  for (const QByteArray& line : lines) {
    if (!line.trimmed().isEmpty()) highest = qMax(highest, platform::numericValue(line.mid(20, 4)));
  }
  if (highest >= store.recordCount(ProfileRecord::kRecordLength))
    return controlFile + QStringLiteral(" or ") + kProfileFileName;
  return {};
}

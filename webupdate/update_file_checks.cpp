#include "webupdate/update_file_checks.h"

#include "engine/accessorials.h"
#include "engine/data_file_checks.h"
#include "engine/package_tariff.h"
#include "engine/settings_getters.h"
#include "platform/binary_io.h"
#include "platform/settings.h"
#include "profiles/damaged_profile_store.h"
#include "profiles/profile_store.h"

#include <functional>
#include <limits>

namespace {

constexpr qint64 kKiB = 1024;
constexpr qint64 kMiB = 1024 * kKiB;
// Files indexed by a five-digit ZIP hold at most one record per ZIP.
constexpr qint64 kZipCount = 99999;
// The lane adjustment map: a byte for every pair of ZIP prefixes.
constexpr qint64 kLaneAdjustMapLength = 999999;
// Text tables and the text files the programs show: the largest are a few hundred lines.
constexpr qint64 kTextBound = 1 * kMiB;
// Binary tariff files whose size grows with the points or lanes of the tariff.
constexpr qint64 kTariffBound = 64 * kMiB;
// A file whose layout is not known here (pictures, help files, the city files).
constexpr qint64 kOtherBound = 64 * kMiB;
// What is read of a file at a time while it is walked.
constexpr qint64 kPieceBytes = 64 * kKiB;

using Check = std::function<QString(platform::RecordFile&)>;

// A download shorter than this, of a file whose layout is not checked here, cannot even be told
// from the start of a web page.
constexpr qint64 kShortestUnchecked = 9;

struct Kind {
  qint64 maxBytes = kOtherBound;
  Check check;  // empty: the size bound alone
  // A file whose layout is checked is as short as its layout allows: the check says.
  qint64 minBytes = kShortestUnchecked;
};

QString bytesText(qint64 size) { return QStringLiteral("%1 bytes").arg(size); }

// Walks the file in pieces of whole units (records, or single bytes for unit 1); visit answers a
// problem to stop at.
QString walkFile(platform::RecordFile& file, qint64 unit, const std::function<QString(const QByteArray& piece)>& visit) {
  const qint64 step = qMax<qint64>(1, kPieceBytes / unit) * unit;
  QByteArray piece;
  for (qint64 at = 0; at < file.size(); at += step) {
    if (!file.readAt(at, qMin(step, file.size() - at), piece)) return QStringLiteral("cannot be read back");
    const QString problem = visit(piece);
    if (!problem.isEmpty()) return problem;
  }
  return {};
}

// Text as the programs read it line by line: no NUL anywhere, and at least minLines lines.
Check text(qint64 minLines = 1) {
  return [minLines](platform::RecordFile& file) -> QString {
    qint64 lineEnds = 0;
    char last = '\n';
    const QString problem = walkFile(file, 1, [&](const QByteArray& piece) -> QString {
      if (piece.contains('\0')) return QStringLiteral("is not a text file (it holds NUL bytes)");
      lineEnds += piece.count('\n');
      last = piece.back();
      return {};
    });
    if (!problem.isEmpty()) return problem;
    const qint64 lines = lineEnds + (last != '\n' ? 1 : 0);
    if (lines < minLines) return QStringLiteral("has %1 lines where at least %2 are needed").arg(lines).arg(minLines);
    return {};
  };
}

Kind textKind(qint64 minLines = 1, qint64 maxBytes = kTextBound) { return {maxBytes, text(minLines)}; }

// A file checked whole by the function its reader uses: read at once (its size is bounded first).
Kind contentKind(qint64 maxBytes, const std::function<QString(const QByteArray&)>& problem) {
  return {maxBytes,
          [problem](platform::RecordFile& file) -> QString {
            QByteArray content;
            if (!file.readAt(0, file.size(), content)) return QStringLiteral("cannot be read back");
            return problem(content);
          },
          1};
}

Kind dataKind(DataFileKind kind, qint64 maxBytes) {
  return contentKind(maxBytes, [kind](const QByteArray& content) { return dataFileProblem(kind, content); });
}

// The names of the tariff data files: tariff identifier, prefix, ".", year and month character
// ("KST001AE.261").
bool splitTariffFileName(const QByteArray& upper, QByteArray& id, QByteArray& prefix) {
  if ((upper.size() != 11 && upper.size() != 12) || upper[8] != '.') return false;
  id = upper.left(6);
  prefix = upper.mid(6, 2);
  return true;
}

Kind tariffFileKind(const QByteArray& id, const QByteArray& prefix, bool& known) {
  known = true;
  if (id == kPackageTariffId) {
    if (prefix == "ZB") return dataKind(DataFileKind::PackageZonePoints, kZipCount * 2);
    if (prefix == "MX") return dataKind(DataFileKind::PackageMatrix, kTariffBound);
    if (prefix == "RT") return dataKind(DataFileKind::PackageRates, 64 * kKiB);
    if (prefix == "AA") return dataKind(DataFileKind::PackageAreaRates, 16 * kMiB);
    if (prefix == "AZ") return dataKind(DataFileKind::PackageAreaKeys, 8 * kMiB);
  }
  if (prefix == "ZB") return dataKind(DataFileKind::ZipPoints, kZipCount * 14);
  if (prefix == "MX") return dataKind(DataFileKind::PointMatrix, kTariffBound);
  if (prefix == "BR") return dataKind(DataFileKind::BaseRates, kTariffBound);
  if (prefix == "ER") return dataKind(DataFileKind::ExceptionRates, kTariffBound);
  if (prefix == "AE") return dataKind(DataFileKind::LaneAdjustments, kTariffBound);
  // The reader ignores a longer map as no map at all: an update never brings one.
  if (prefix == "LA") return dataKind(DataFileKind::LaneAdjustMap, kLaneAdjustMapLength);
  if (prefix == "MC") return dataKind(DataFileKind::MinChargeTable, kTextBound);
  if (prefix == "CM") return dataKind(DataFileKind::RbMinChargeTable, kTextBound);
  known = false;
  return {};
}

// The last part of a file name as a setting gives it ("C:\RATER\KST001.SPC").
// The bare name, upper-cased, of a file named in the settings.
QByteArray settingFileName(const QString& setting) {
  QString value = setting.trimmed();
  value.replace('\\', '/');
  return value.mid(value.lastIndexOf('/') + 1).toLatin1().toUpper();
}

Kind kindOf(const QByteArray& name) {
  const QByteArray upper = name.toUpper();
  if (upper == settingFileName(GetTariffSpecFile())) return dataKind(DataFileKind::TariffSpec, 64 * kKiB);
  // The fixed names first: "DREKSAMC.DAT" would otherwise read as the MC table of a tariff DREKSA.
  const std::pair<const char*, DataFileKind> tables[] = {
      {kPackageQualifyFile, DataFileKind::PackageQualify}, {"AFSFILE.DAT", DataFileKind::AfsFactor},
      {"AMC.TXT", DataFileKind::AmcTable},                 {"PACKAGEMC.DAT", DataFileKind::PackageMinimums},
      {"DREKSAMC.DAT", DataFileKind::LaneMinimums},        {"PELLWOCHG.DAT", DataFileKind::DeliverySurcharges}};
  for (const auto& [table, kind] : tables) {
    if (upper == table) return dataKind(kind, kind == DataFileKind::PackageQualify ? kZipCount : kTextBound);
  }
  QByteArray id;
  QByteArray prefix;
  if (splitTariffFileName(upper, id, prefix)) {
    bool known = false;
    const Kind kind = tariffFileKind(id, prefix, known);
    if (known) return kind;
  }
  if (upper == settingFileName(GetDirectPointsFileName())) return dataKind(DataFileKind::DirectPoints, 1 * kMiB);
  if (upper == settingFileName(GetAccessorialFileName())) return dataKind(DataFileKind::Accessorials, 4 * kMiB);
  if (upper == kProfileFileName.toLatin1().toUpper()) return contentKind(16 * kMiB, profileStoreProblem);
  if (upper.endsWith(".LAN")) return contentKind(16 * kMiB, laneFileProblem);
  if (upper == settingFileName(GetProfileControlFile())) return contentKind(kTextBound, profileControlProblem);
  // The start-up tables, the owner's name and the other small texts the programs read.
  if (upper == "MCF.CHG") return dataKind(DataFileKind::AdditionalUnitMinimum, kTextBound);
  for (const char* table : {"OWNER.TXT", "SSTERMS.TXT", "RANGE.TXT"}) {
    if (upper == table) return textKind();
  }
  // The city and terminal files by the names the settings give, or the names they are sent under.
  if (upper == "USCITY.DAT" || upper == settingFileName(platform::readSetting("Rating", "City State File", "NONE")))
    return dataKind(DataFileKind::UsCityState, kOtherBound);
  if (upper == "ZIPTERM.DAT" || upper == settingFileName(platform::readSetting("Rating", "ZIP Terminal File", "NONE")))
    return dataKind(DataFileKind::ZipTerminals, 1 * kMiB);
  if (upper == "TERMDATA.DAT" || upper == settingFileName(platform::readSetting("Rating", "Terminal Data File", "NONE")))
    return dataKind(DataFileKind::TerminalData, 4 * kMiB);
  if (upper == "CANTERM.DAT" || upper == settingFileName(GetCanZipTerminalFile()))
    return dataKind(DataFileKind::CanZipTerminals, 16 * kMiB);
  if (upper == "CANZIP.IDX" || upper == settingFileName(platform::readSetting("Rating", "CAN ZIP Index File", "NONE")))
    return dataKind(DataFileKind::CanZipIndex, kTextBound);
  if (upper == settingFileName(GetHelpDeskFile())) return textKind();
  if (upper.endsWith(".TXT")) return textKind(1, kOtherBound);
  return {};
}

}  // namespace

qint64 downloadBound(const QByteArray& name) { return kindOf(name).maxBytes; }

qint64 shortestDownload(const QByteArray& name) { return kindOf(name).minBytes; }

QString downloadedFileProblem(const QByteArray& name, const QString& path) {
  const Kind kind = kindOf(name);
  platform::RecordFile file;
  if (!file.open(path)) return QStringLiteral("cannot be read back");
  if (file.size() > kind.maxBytes)
    return QStringLiteral("is larger than any file of its kind (%1)").arg(bytesText(file.size()));
  return kind.check ? kind.check(file) : QString();
}

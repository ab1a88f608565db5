#include "webupdate/update_file_checks.h"

#include "engine/accessorials.h"
#include "engine/base_rates.h"
#include "engine/exception_rates.h"
#include "engine/lane_adjustments.h"
#include "engine/package_tariff.h"
#include "engine/point_matrix.h"
#include "engine/settings_getters.h"
#include "engine/tariff_spec.h"
#include "engine/zip_point_file.h"
#include "platform/binary_io.h"
#include "platform/settings.h"

#include <QDate>

#include <functional>
#include <limits>

namespace {

constexpr qint64 kKiB = 1024;
constexpr qint64 kMiB = 1024 * kKiB;
// Files indexed by a five-digit ZIP hold at most one record per ZIP.
constexpr qint64 kZipCount = 99999;
// Text tables and the text files the programs show: the largest are a few hundred lines.
constexpr qint64 kTextBound = 1 * kMiB;
// Binary tariff files whose size grows with the points or lanes of the tariff.
constexpr qint64 kTariffBound = 64 * kMiB;
// A file whose layout is not known here (pictures, help files, the city files).
constexpr qint64 kOtherBound = 64 * kMiB;
// What is read of a file at a time while it is walked.
constexpr qint64 kPieceBytes = 64 * kKiB;

using Check = std::function<QString(platform::RecordFile&)>;

struct Kind {
  qint64 maxBytes = kOtherBound;
  Check check;  // empty: the size bound alone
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

// Fixed-length records, whole, between minCount and maxCount of them.
QString recordCountProblem(qint64 size, qint64 length, qint64 minCount, qint64 maxCount) {
  if (size % length != 0)
    return QStringLiteral("is not a whole number of %1-byte records (%2)").arg(length).arg(bytesText(size));
  if (size / length < minCount) return QStringLiteral("holds fewer than %1 records of %2 bytes").arg(minCount).arg(length);
  if (size / length > maxCount) return QStringLiteral("holds more than %1 records of %2 bytes").arg(maxCount).arg(length);
  return {};
}

Kind recordKind(qint64 length, qint64 maxBytes, qint64 minCount = 1) {
  return {maxBytes, [=](platform::RecordFile& file) {
            return recordCountProblem(file.size(), length, minCount, std::numeric_limits<qint64>::max());
          }};
}

// A file with one record per ZIP at most.
Kind zipIndexedKind(qint64 length) { return recordKind(length, kZipCount * length); }

// The tariff specification: its whole 240-byte record, a name, an effective date that is a date
// (it names every tariff data file) and a tariff identifier that can begin a file name.
QString tariffSpecProblem(platform::RecordFile& file) {
  QByteArray record;
  if (!file.readAt(0, TariffSpec::kRecordLength, record)) {
    return QStringLiteral("is shorter than the %1-byte tariff specification (%2)")
        .arg(TariffSpec::kRecordLength)
        .arg(bytesText(file.size()));
  }
  platform::LeReader in(record);
  const QByteArray name = in.bytes(15);
  in.skip(2);
  const int32_t date = in.i32();
  in.skip(4);
  const QByteArray id = in.bytes(6);
  if (name.count('\0') == name.size()) return QStringLiteral("has no tariff name");
  if (date < 19000101 || !QDate(date / 10000, date / 100 % 100, date % 100).isValid())
    return QStringLiteral("has no valid effective date (%1)").arg(date);
  for (const char c : id) {
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')))
      return QStringLiteral("has no valid tariff identifier");
  }
  return {};
}

// The ZIP point file: whole records, one per ZIP at most, no point or adjustment record below 0
// (a point below 0 lies outside every section of the matrix).
QString zipPointProblem(platform::RecordFile& file) {
  const QString count = recordCountProblem(file.size(), ZipPointRecord::kLength, 1, kZipCount);
  if (!count.isEmpty()) return count;
  qint64 zip = 0;
  return walkFile(file, ZipPointRecord::kLength, [&](const QByteArray& piece) -> QString {
    for (qsizetype at = 0; at < piece.size(); at += ZipPointRecord::kLength) {
      ++zip;
      ZipPointRecord record;
      decodeZipPointRecord(QByteArrayView(piece).sliced(at, ZipPointRecord::kLength), record);
      if (record.PointA < 0 || record.PointB < 0 || record.PointC < 0 || record.PointD < 0 || record.AdjustRecord < 0)
        return QStringLiteral("has a value below 0 in record %1").arg(zip);
    }
    return {};
  });
}

// The point-pair matrix: its header, and each section within the file after the header.
QString pointMatrixProblem(platform::RecordFile& file) {
  QByteArray data;
  PointMatrixHeader header;
  if (!file.readAt(0, PointMatrixHeader::kLength, data) || !decodePointMatrixHeader(data, header))
    return QStringLiteral("is shorter than its %1-byte header").arg(PointMatrixHeader::kLength);
  const struct {
    char name;
    int64_t start;
    int64_t points;
  } sections[] = {{'A', header.StartA, header.PointsA},
                  {'B', header.StartB, header.PointsB},
                  {'C', header.StartC, header.PointsC},
                  {'D', header.StartD, header.PointsD}};
  for (const auto& section : sections) {
    // Points are 16-bit numbers in the ZIP point file.
    if (section.points < 0 || section.points > std::numeric_limits<int16_t>::max())
      return QStringLiteral("has a section %1 of %2 points").arg(section.name).arg(section.points);
    if (section.points == 0) continue;
    const int64_t last = section.start + section.points * (section.points + 1) / 2;
    if (section.start < PointMatrixHeader::kLength || last > file.size())
      return QStringLiteral("has a section %1 outside the file").arg(section.name);
  }
  return {};
}

// The base rate file: its header, the rate base records after it, and whole class factor tables
// from where the header says they start to the end of the file.
QString baseRateProblem(platform::RecordFile& file) {
  QByteArray data;
  BaseRateHeader header;
  if (!file.readAt(0, BaseRateHeader::kLength, data) || !decodeBaseRateHeader(data, header))
    return QStringLiteral("is shorter than its %1-byte header").arg(BaseRateHeader::kLength);
  const qint64 firstRecord = qint64(header.RecordStart) - 1;
  const qint64 firstTable = firstRecord + header.FactorTableStart;
  if (firstRecord < BaseRateHeader::kLength || header.FactorTableStart < RateBaseRecord::kLength || firstTable > file.size())
    return QStringLiteral("has rate base records outside the file");
  const qint64 tableBytes = file.size() - firstTable;
  if (tableBytes < ClassFactorTable::kLength || tableBytes % ClassFactorTable::kLength != 0)
    return QStringLiteral("has no whole class factor tables (%1 after the records)").arg(bytesText(tableBytes));
  return {};
}

// The package zone matrix: a row length, then 16-bit zones, no more of them than the rows hold.
QString packageMatrixProblem(platform::RecordFile& file) {
  QByteArray data;
  if (!file.readAt(0, 4, data)) return QStringLiteral("is shorter than its row length");
  const qint64 rowLength = platform::LeReader(data).i32();
  if (rowLength < 1 || rowLength > std::numeric_limits<int16_t>::max())
    return QStringLiteral("has a row length of %1").arg(rowLength);
  const qint64 cellBytes = file.size() - 4;
  if (cellBytes % 2 != 0 || cellBytes / 2 > rowLength * rowLength)
    return QStringLiteral("is not a whole matrix of %1 rows").arg(rowLength);
  return {};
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
    if (prefix == "ZB") return zipIndexedKind(2);
    if (prefix == "MX") return {kTariffBound, packageMatrixProblem};
    // The rates of the nineteen weight steps are read at once.
    if (prefix == "RT") return recordKind(36, 64 * kKiB, PackageRateTable::kSteps);
    if (prefix == "AA") return recordKind(38, 16 * kMiB, PackageRateTable::kSteps);
    if (prefix == "AZ") return textKind(1, 8 * kMiB);
  }
  if (prefix == "ZB") return {kZipCount * ZipPointRecord::kLength, zipPointProblem};
  if (prefix == "MX") return {kTariffBound, pointMatrixProblem};
  if (prefix == "BR") return {kTariffBound, baseRateProblem};
  if (prefix == "ER") return recordKind(kExceptionRecordLength, kTariffBound);
  if (prefix == "AE") return recordKind(LaneAdjustRecord::kLength, kTariffBound);
  // The map is read only at exactly one byte per prefix pair: any other length would drop every
  // adjustment it names without a word.
  if (prefix == "LA") {
    return {kLaneAdjustMapLength, [](platform::RecordFile& file) -> QString {
              if (file.size() == kLaneAdjustMapLength) return {};
              return QStringLiteral("is not %1 long (%2)").arg(bytesText(kLaneAdjustMapLength)).arg(bytesText(file.size()));
            }};
  }
  // A minimum charge is read from a line and the two after it; the CM table has 24 lines.
  if (prefix == "MC") return textKind(3);
  if (prefix == "CM") return textKind(24);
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
  if (upper == settingFileName(GetTariffSpecFile())) return {64 * kKiB, tariffSpecProblem};
  QByteArray id;
  QByteArray prefix;
  if (splitTariffFileName(upper, id, prefix)) {
    bool known = false;
    const Kind kind = tariffFileKind(id, prefix, known);
    if (known) return kind;
  }
  // One byte per ZIP.
  if (upper == kPackageQualifyFile) return zipIndexedKind(1);
  // The start-up tables, the owner's name and the other small texts the programs read.
  for (const char* table : {"AFSFILE.DAT", "AMC.TXT", "PACKAGEMC.DAT", "DREKSAMC.DAT", "PELLWOCHG.DAT", "OWNER.TXT",
                            "SSTERMS.TXT", "RANGE.TXT", "MCF.CHG"}) {
    if (upper == table) return textKind();
  }
  if (upper == settingFileName(GetAccessorialFileName())) return recordKind(389, 4 * kMiB);
  if (upper == settingFileName(platform::readSetting("Rating", "Terminal Data File", "NONE"))) return recordKind(200, 4 * kMiB);
  if (upper == settingFileName(GetCanZipTerminalFile())) return recordKind(13, 16 * kMiB);
  if (upper == settingFileName(GetProfileControlFile()) || upper == settingFileName(GetHelpDeskFile())) return textKind();
  if (upper.endsWith(".TXT")) return textKind(1, kOtherBound);
  return {};
}

}  // namespace

QString updateNameProblem(const QByteArray& name) {
  const QByteArray upper = name.toUpper();
  if (upper == "KOLT.INI" || upper == "FILE_VERSIONS.TXT")
    return QStringLiteral("is this installation's own file and is never replaced by an update");
  return {};
}

qint64 downloadBound(const QByteArray& name) { return kindOf(name).maxBytes; }

QString downloadedFileProblem(const QByteArray& name, const QString& path) {
  const Kind kind = kindOf(name);
  platform::RecordFile file;
  if (!file.open(path)) return QStringLiteral("cannot be read back");
  if (file.size() > kind.maxBytes)
    return QStringLiteral("is larger than any file of its kind (%1)").arg(bytesText(file.size()));
  return kind.check ? kind.check(file) : QString();
}

#include "engine/tariff_spec.h"

#include "engine/data_file_checks.h"
#include "engine/settings_getters.h"
#include "platform/binary_io.h"
#include "platform/files.h"
#include "platform/kept_files.h"
#include "platform/program_state.h"

namespace {

constexpr int kNameWidth = 15;

TariffSpec emptySpec() {
  TariffSpec spec;
  spec.TariffName = QByteArray(kNameWidth, '\0');
  spec.TariffId = QByteArray(6, '\0');
  spec.Unused79 = QByteArray(104, '\0');
  spec.DeficitRateBasis = QByteArray(1, '\0');
  spec.WeightMinimumFlag = QByteArray(1, '\0');
  spec.Unused193 = QByteArray(1, '\0');
  spec.Unused200 = QByteArray(40, '\0');
  return spec;
}

TariffSpec& cachedSpec() {
  static platform::ProgramState<TariffSpec> spec(resetTariffSpecCache, emptySpec());
  return spec.value();
}

// The name of the file the cached record was read from when it was shorter than the record.
QString& shortSpecFile() {
  static QString name;
  return name;
}

bool nothingRead(const TariffSpec& spec) { return spec.TariffName == QByteArray(kNameWidth, '\0'); }

// Decodes the 240-byte record field by field. A shorter file leaves the fields beyond its end
// zero, so the bytes are padded with NULs to the record length first.
TariffSpec decodeSpecRecord(QByteArray record) {
  if (record.size() < TariffSpec::kRecordLength) record.append(QByteArray(TariffSpec::kRecordLength - record.size(), '\0'));
  platform::LeReader in(record);
  TariffSpec spec;
  spec.TariffName = in.bytes(kNameWidth);
  spec.Unused15 = in.i16();
  spec.EffectiveDate = in.i32();
  spec.Unused21 = in.i32();
  spec.TariffId = in.bytes(6);
  spec.Unused31 = in.i16();
  for (int32_t& value : spec.Unused33) value = in.i32();
  spec.Unused77 = in.i16();
  spec.Unused79 = in.bytes(104);
  spec.DeficitRateBasis = in.bytes(1);
  spec.AbsoluteMinimumCharge = in.i32();
  spec.Unused188 = in.i32();
  spec.WeightMinimumFlag = in.bytes(1);
  spec.Unused193 = in.bytes(1);
  spec.Unused194 = in.i32();
  spec.LtlWeightGroupCount = in.i16();
  spec.Unused200 = in.bytes(40);
  return spec;
}

}  // namespace

bool GetTariffSpec(TariffSpec& spec, bool* fileMissing) {
  bool missing = false;
  if (nothingRead(cachedSpec())) {
    // Read once per run; the setting is not consulted again after a successful read.
    const QString name = GetTariffSpecFile();
    platform::KeptFile file;
    QByteArray record;
    if (name == QLatin1String("NONE") || !file.open(name)) {
      missing = true;
    } else {
      // The whole file is its one record: anything else (cut short, overwritten, padded) is
      // named, and nothing is rated from it, not even names of data files built from its bytes.
      constexpr qint64 kLargestRead = 64 * 1024;
      const qint64 length = qMin<qint64>(file.size(), kLargestRead);
      if (file.readAt(0, length, record)) {
        cachedSpec() = decodeSpecRecord(record.left(TariffSpec::kRecordLength));
        shortSpecFile() = file.size() > kLargestRead || !dataFileProblem(DataFileKind::TariffSpec, record).isEmpty()
                              ? name
                              : QString();
      }
      file.close();
    }
  }
  if (fileMissing) *fileMissing = missing;
  spec = cachedSpec();
  return true;
}

QString damagedTariffSpecFile() { return shortSpecFile(); }

TariffSpec decodeTariffSpec(const QByteArray& record) { return decodeSpecRecord(record.left(TariffSpec::kRecordLength)); }

int ltlWeightGroups(const TariffSpec& spec) {
  return spec.LtlWeightGroupCount >= 1 && spec.LtlWeightGroupCount <= 8 ? spec.LtlWeightGroupCount : 6;
}

QByteArray tariffDateCode(const TariffSpec& spec) {
  // Characters 3 to 8 of the date's decimal text: YYYYMMDD gives YYMMDD.
  return QByteArray::number(spec.EffectiveDate).mid(2, 6);
}

void resetTariffSpecCache() {
  cachedSpec() = emptySpec();
  shortSpecFile().clear();
}

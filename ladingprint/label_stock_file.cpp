#include "ladingprint/label_stock_file.h"

#include "platform/binary_io.h"
#include "platform/file_lock.h"
#include "platform/file_ops.h"
#include "platform/files.h"
#include "platform/ini_file.h"
#include "platform/numbers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <optional>

const char* const kLabelStartRangeMessage = "Start column and start row must be from 0 to 999.";

QByteArray encodeLabelStockRecord(const LabelStockRecord& record) {
  platform::LeWriter out;
  out.bytes(record.Signature, 5, '\0');
  out.f64(record.LabelHeight);
  out.f64(record.LabelWidth);
  out.f64(record.MarginHeight);
  out.i16(record.StartColumn);
  out.i16(record.StartRow);
  return out.data();
}

LabelStockRecord decodeLabelStockRecord(QByteArrayView data) {
  const QByteArray zeroFilled = data.toByteArray().leftJustified(LabelStockRecord::kLength, '\0', true);
  platform::LeReader in(zeroFilled);
  LabelStockRecord record;
  record.Signature = in.bytes(5);
  record.LabelHeight = in.f64();
  record.LabelWidth = in.f64();
  record.MarginHeight = in.f64();
  record.StartColumn = in.i16();
  record.StartRow = in.i16();
  return record;
}

namespace {

// A start column or row as typed, rounded; nullopt outside the range.
std::optional<int16_t> labelStart(const QString& text) {
  const double value = platform::roundHalfEven(platform::numericValue(text));
  if (!(value >= 0 && value <= kLabelStartMax)) return std::nullopt;
  return int16_t(value);
}

// The first bytes of the file, at most one record's worth; false when it cannot be read.
bool readLabelHead(const QString& path, QByteArray& head) {
  platform::RecordFile file;
  if (!file.open(path)) return false;
  const bool read = file.readAt(0, qMin<qint64>(file.size(), LabelStockRecord::kLength), head);
  file.close();
  return read;
}

// File boxes and the user's settings folder give absolute paths of this system, but name
// resolution looks for a missing absolute file by its bare name in the program folder (as it
// must for Windows paths from the settings). A new file is therefore first created, empty, where
// it was asked for; created tells the caller to remove it again when the write fails.
bool createMissingFile(const QString& path, bool& created, QString* error) {
  created = false;
  if (!QDir::isAbsolutePath(path) || QFileInfo::exists(path)) return true;
  const int fd = platform::openFile(path, O_WRONLY | O_CREAT | O_EXCL, 0666);
  if (fd < 0) {
    if (error) *error = platform::systemErrorText(errno);
    return false;
  }
  platform::closeFile(fd);
  created = true;
  return true;
}

// Writes through a file that exists where it was asked for; a file made for it and not written
// is removed.
template <typename Write>
bool writeAtExactPath(const QString& path, QString* error, Write write) {
  bool created = false;
  if (!createMissingFile(path, created, error)) return false;
  const bool written = write();
  if (!written && created) QFile::remove(path);
  return written;
}

}  // namespace

bool labelStockFromTexts(const LabelStockTexts& texts, LabelStockRecord& out, QString& error) {
  const std::optional<int16_t> column = labelStart(texts.startColumn);
  const std::optional<int16_t> row = labelStart(texts.startRow);
  if (!column || !row) {
    error = QString::fromLatin1(kLabelStartRangeMessage);
    return false;
  }
  LabelStockRecord record;
  record.LabelHeight = platform::numericValue(texts.height);
  record.LabelWidth = platform::numericValue(texts.width);
  record.MarginHeight = platform::numericValue(texts.margin);
  record.StartColumn = *column;
  record.StartRow = *row;
  out = record;
  error.clear();
  return true;
}

LabelStockTexts labelStockTexts(const LabelStockRecord& record) {
  return {platform::decimalText15(record.LabelHeight), platform::decimalText15(record.LabelWidth),
          platform::decimalText15(record.MarginHeight), QString::number(record.StartColumn),
          QString::number(record.StartRow)};
}

bool SaveLabelFile(const QString& path, const LabelStockRecord& record, QString* error) {
  return writeAtExactPath(path, error, [&] {
    // Another user saving the same stock waits: what follows the record in the file is kept.
    const platform::FileLock lock(path);
    if (!lock) {
      if (error) *error = lock.error();
      return false;
    }
    QByteArray content;
    if (platform::fileExists(path) && !platform::readWholeFile(path, content, error)) return false;
    const QByteArray bytes = encodeLabelStockRecord(record);
    content.replace(0, qMin<qsizetype>(content.size(), bytes.size()), bytes);
    return platform::writeFileAtomically(path, content, error);
  });
}

bool IsLabelFile(const QString& path) {
  QByteArray head;
  return readLabelHead(path, head) && head.startsWith(LabelStockRecord::kSignature);
}

bool LoadLabelFile(const QString& path, LabelStockRecord& out) {
  QByteArray head;
  if (!readLabelHead(path, head) || !head.startsWith(LabelStockRecord::kSignature)) return false;
  out = decodeLabelStockRecord(head);
  return true;
}

QString labelNotValidMessage(const QString& path) {
  return QStringLiteral("The file ") + path + QStringLiteral(" is not a valid Label Template.");
}

QString labelNotWrittenMessage(const QString& path, const QString& reason) {
  return QStringLiteral("Could not write file ") + path + QStringLiteral(".\nCannot save ") + FileNameFromPath(path) +
         QStringLiteral(": ") + reason;
}

QString defaultLabelNotLoadedMessage(const QString& path) {
  return QStringLiteral("Not able to load default label: ") + path;
}

QString FileNameFromPath(const QString& path) {
  const qsizetype cut = qMax(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
  return path.mid(cut + 1);
}

QString defaultLabelSettingsFile() {
  // As the XDG base directories say: an unset, empty or relative XDG_CONFIG_HOME means ~/.config.
  QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
  if (base.isEmpty() || QDir::isRelativePath(base)) base = QDir::homePath() + QStringLiteral("/.config");
  return base + QStringLiteral("/kolt/KOLT.INI");
}

QString readDefaultLabel() {
  const QString file = defaultLabelSettingsFile();
  // Never the program folder's KOLT.INI of the same name.
  if (!QFileInfo(file).isFile()) return QString();
  return platform::readProfileString(QStringLiteral("Bill Of Lading"), QStringLiteral("DefaultLabel"), QString(),
                                     file);
}

bool writeDefaultLabel(const QString& path, QString* error) {
  const QString file = defaultLabelSettingsFile();
  if (!QDir().mkpath(QFileInfo(file).absolutePath())) {
    if (error) *error = platform::systemErrorText(errno);
    return false;
  }
  return writeAtExactPath(file, error, [&] {
    return platform::writeProfileString(QStringLiteral("Bill Of Lading"), QStringLiteral("DefaultLabel"), path,
                                        file, error);
  });
}

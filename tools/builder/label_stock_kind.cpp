// Label stock files (*.lbl): one 33-byte record, "LBL01", three little-endian doubles (height,
// width and gap in inches) and two 16-bit integers (start column, start row).
#include "tools/builder/builder.h"

#include <QFile>
#include <QtEndian>
#include <cstring>

namespace builder {
namespace {

// Converts a block of label settings into a fixed 33-byte record and turns such a record back into
// settings text. The build side collects the settings in any order, then appends them in record
// order. The dump side reads the same fields by absolute offset, so a change to the field order or
// widths must be made in both.
void putDouble(QByteArray& out, double value) {
  quint64 bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  char bytes[8];
  qToLittleEndian(bits, bytes);
  out.append(bytes, 8);
}

// Reads eight bytes from at, so the caller must make sure that at + 8 lies within data.
double getDouble(const QByteArray& data, qsizetype at) {
  const quint64 bits = qFromLittleEndian<quint64>(data.constData() + at);
  double value = 0;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

// Fields not given keep the values set here, and a repeated key overwrites the earlier one.
bool buildLabelStock(const Block& block, const QString& outDir, QString& error) {
  QByteArray signature = "LBL01";
  double height = 0, width = 0, margin = 0;
  qint64 column = 0, row = 0;
  for (const QByteArray& line : block.lines) {
    KeyValue kv;
    bool ok = splitKeyValue(line, kv);
    const QByteArray value = unquote(kv.value);
    if (ok && kv.key == "signature") signature = value;
    else if (ok && kv.key == "height") height = value.toDouble(&ok);
    else if (ok && kv.key == "width") width = value.toDouble(&ok);
    else if (ok && kv.key == "margin") margin = value.toDouble(&ok);
    else if (ok && kv.key == "column") ok = toInt(value, column);
    else if (ok && kv.key == "row") ok = toInt(value, row);
    else ok = false;
    if (!ok) {
      error = QStringLiteral("line %1: not a label stock field: %2").arg(block.firstLine).arg(QString::fromLatin1(line));
      return false;
    }
  }
  QByteArray out;
  putText(out, signature, 5, '\0');
  putDouble(out, height);
  putDouble(out, width);
  putDouble(out, margin);
  putInt16(out, column);
  putInt16(out, row);
  return writeFile(outDir, block.fileName, out, error);
}

bool dumpLabelStock(const QString& path, QString& out, QString& error) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    error = QStringLiteral("cannot read %1").arg(path);
    return false;
  }
  // Pads a short file with zero bytes and cuts a long one, so the fixed offsets below stay in
  // range.
  const QByteArray data = file.readAll().leftJustified(33, '\0', true);
  out += QStringLiteral("signature = \"%1\"\n").arg(QString::fromLatin1(data.left(5)));
  // Seventeen significant digits let a double survive the trip through text unchanged; 0.1 prints
  // as 0.10000000000000001.
  out += QStringLiteral("height = %1\nwidth = %2\nmargin = %3\n")
             .arg(getDouble(data, 5), 0, 'g', 17)
             .arg(getDouble(data, 13), 0, 'g', 17)
             .arg(getDouble(data, 21), 0, 'g', 17);
  // The integers follow the signature and three doubles: 5 + 3 x 8 = 29, then 31.
  out += QStringLiteral("column = %1\nrow = %2\n").arg(getInt16(data, 29)).arg(getInt16(data, 31));
  return true;
}

const Registrar labelStockKind(Kind{
    "labelstock",
    QStringLiteral("<file>.lbl: a label stock, 33 bytes.\n"
                   "  height = <in>  width = <in>  margin = <in>   the label and the gap below it\n"
                   "  column = <n>  row = <n>                      blanks before each line, empty rows above\n"
                   "  signature = <5>                               \"LBL01\" unless given"),
    buildLabelStock, dumpLabelStock});

}  // namespace
}  // namespace builder

// Builder kind for the accessorial file: 389-byte records of fixed-width text, one per service.
#include "tools/builder/builder.h"

#include <QFile>
#include <QMap>

namespace builder {
namespace {

// Columns of a record (1-based in the file's own description): name 1-30, method 31-32, unused
// 33-36, prompt 37-66, amounts 67-88, 89-110, 111-132, description 133-389.
constexpr int kRecordLength = 389;
// A field has no offset of its own: its place is the sum of the widths before it. The table's
// order is therefore the file layout, and its widths must add up to 389.
struct Field {
  const char* key;
  int width;
};
constexpr Field kFields[] = {{"name", 30},    {"method", 2},   {"unused", 4},   {"prompt", 30},
                             {"amount1", 22}, {"amount2", 22}, {"amount3", 22}, {"description", 257}};

bool buildAccessorials(const Block& block, const QString& outDir, QString& error) {
  QList<QMap<QByteArray, QByteArray>> records;
  // -1 means that no length line was given. 0 is a valid length and makes an empty file.
  qint64 cut = -1;
  for (const QByteArray& line : block.lines) {
    if (line == "record") {
      records.append(QMap<QByteArray, QByteArray>());
      continue;
    }
    KeyValue kv;
    if (!splitKeyValue(line, kv)) {
      error = QStringLiteral("line %1: expected \"record\" or \"key = value\": %2")
                  .arg(block.firstLine)
                  .arg(QString::fromLatin1(line));
      return false;
    }
    // This is handled before the field check, so a length line may stand anywhere in the block,
    // even before the first record.
    if (kv.key == "length") {
      if (!toInt(kv.value, cut) || cut < 0) {
        error = QStringLiteral("bad length: %1").arg(QString::fromLatin1(line));
        return false;
      }
      continue;
    }
    bool known = false;
    for (const Field& f : kFields) known = known || kv.key == f.key;
    if (!known || records.isEmpty()) {
      error = QStringLiteral("unknown field or no record started: %1").arg(QString::fromLatin1(line));
      return false;
    }
    // A key given twice keeps its last value.
    records.last()[kv.key] = unquote(kv.value);
  }
  QByteArray out;
  for (const auto& record : records) {
    // A field the description leaves out comes back as an empty value and is written as blanks.
    for (const Field& f : kFields) putText(out, record.value(f.key), f.width);
  }
  // The last argument allows cutting as well as padding. With one record, a length of 400 adds 11
  // blanks and a length of 100 ends the file inside the amounts.
  if (cut >= 0) out = out.leftJustified(cut, ' ', true);
  return writeFile(outDir, block.fileName, out, error);
}

bool dumpAccessorials(const QString& path, QString& out, QString& error) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    error = QStringLiteral("cannot read %1").arg(path);
    return false;
  }
  const QByteArray data = file.readAll();
  out.clear();
  // A short last record is dumped too, because mid gives what is left and then empty texts. A file
  // of 400 bytes gives two records, the second with 11 bytes of name.
  for (qsizetype at = 0; at < data.size(); at += kRecordLength) {
    out += QStringLiteral("record\n");
    qsizetype pos = at;
    for (const Field& f : kFields) {
      const QByteArray text = data.mid(pos, f.width);
      // Both texts go into one arg call, so a percent sign with a digit in the data is not taken
      // for a place marker.
      out += QStringLiteral("%1 = \"%2\"\n").arg(QString::fromLatin1(f.key), QString::fromLatin1(text.trimmed()));
      pos += f.width;
    }
  }
  return true;
}

// Constructing this object before main runs is what makes the kind known to the builder.
const Registrar accessorialsKind({"accessorials",
                                  "Accessorial file: 389-byte text records, one per service.\n"
                                  "  record                      starts the next record\n"
                                  "  name = \"...\"                columns 1-30\n"
                                  "  method = N                  columns 31-32\n"
                                  "  prompt = \"...\"              columns 37-66 (quantity caption)\n"
                                  "  amount1 = N, amount2 = N, amount3 = N   columns 67-88, 89-110, 111-132\n"
                                  "  description = \"a;b\"         columns 133-389\n"
                                  "  length = N                  the file cut or blank-padded to N bytes",
                                  buildAccessorials, dumpAccessorials});

}  // namespace
}  // namespace builder

// @tariffspec <file>: the 240-byte tariff specification record.
#include "tools/builder/builder.h"

#include <QFile>

namespace builder {
namespace {

// Converts a fixed-layout binary record to and from editable "field = value" text. One table of
// offsets, types and counts drives both directions, so a layout change made there reaches the
// builder and the dumper together. Building starts from a zeroed record, writes each parsed value
// over its slot, then adjusts the length and saves the file. Dumping reads the record back and
// prints the fields in table order, with texts escaped in the form the builder decodes.
enum class FieldType { Text, Int16, Int32 };

// Fields are packed without alignment gaps, so offset + width * count must equal the next entry's
// offset: the array at 33 takes 11 * 4 bytes and the next field starts at 77.
struct Field {
  const char* key;
  int offset;
  FieldType type;
  int width;  // text width, or byte width of one integer
  int count;  // number of values (arrays)
};

// The record's layout, offsets in bytes from the start of the file.
const Field kFields[] = {
    {"tariffname", 0, FieldType::Text, 15, 1},
    {"unused15", 15, FieldType::Int16, 2, 1},
    {"effectivedate", 17, FieldType::Int32, 4, 1},
    {"unused21", 21, FieldType::Int32, 4, 1},
    {"tariffid", 25, FieldType::Text, 6, 1},
    {"unused31", 31, FieldType::Int16, 2, 1},
    {"unused33", 33, FieldType::Int32, 4, 11},
    {"unused77", 77, FieldType::Int16, 2, 1},
    {"unused79", 79, FieldType::Text, 4, 26},
    {"deficitratebasis", 183, FieldType::Text, 1, 1},
    {"absoluteminimumcharge", 184, FieldType::Int32, 4, 1},
    {"unused188", 188, FieldType::Int32, 4, 1},
    {"weightminimumflag", 192, FieldType::Text, 1, 1},
    {"unused193", 193, FieldType::Text, 1, 1},
    {"unused194", 194, FieldType::Int32, 4, 1},
    {"ltlweightgroupcount", 198, FieldType::Int16, 2, 1},
    {"unused200", 200, FieldType::Text, 40, 1},
};
// Must match the end of the last table entry, 200 + 40.
constexpr int kRecordLength = 240;

// The match is exact and case-sensitive against lower-case table keys. The result points into the
// static table, so it stays valid; null means an unknown key.
const Field* findField(const QByteArray& key) {
  for (const Field& field : kFields) {
    if (key == field.key) return &field;
  }
  return nullptr;
}

// Texts may carry any byte as "\xNN", as the dump writes them.
QByteArray unescape(const QByteArray& text) {
  QByteArray out;
  for (qsizetype i = 0; i < text.size(); ++i) {
    bool ok = false;
    // The bound ensures that both digits exist. In "A\x42" the escape starts at i = 1, 1 + 3 < 5
    // holds, and 0x42 is decoded. A malformed or cut-off escape leaves ok false, so its backslash
    // is copied literally.
    const int byte = i + 3 < text.size() && text[i] == '\\' && text[i + 1] == 'x' ? text.mid(i + 2, 2).toInt(&ok, 16) : 0;
    if (ok) {
      out.append(char(byte));
      i += 3;
    } else {
      out.append(text[i]);
    }
  }
  return out;
}

// Removes as many bytes as it inserts, so the record keeps its size and later offsets do not
// shift.
void place(QByteArray& record, int offset, const QByteArray& bytes) {
  record.replace(offset, bytes.size(), bytes);
}

bool buildSpec(const Block& block, const QString& outDir, QString& error) {
  QByteArray record(kRecordLength, '\0');
  qint64 length = kRecordLength;
  for (const QByteArray& line : block.lines) {
    KeyValue kv;
    if (!splitKeyValue(line, kv)) {
      error = QStringLiteral("expected key = value: %1").arg(QString::fromLatin1(line));
      return false;
    }
    // Handled before the table lookup because it is not a field. It takes effect after the loop,
    // so its position among the lines does not matter, and the last one wins.
    if (kv.key == "length") {
      if (!toInt(kv.value, length) || length < 0 || length > 4096) {
        error = QStringLiteral("bad length: %1").arg(QString::fromLatin1(kv.value));
        return false;
      }
      continue;
    }
    const Field* field = findField(kv.key);
    if (!field) {
      error = QStringLiteral("unknown field: %1").arg(QString::fromLatin1(kv.key));
      return false;
    }
    // A lone text is kept whole so that blanks inside it survive; arrays and integers are split
    // into separate values.
    const QList<QByteArray> values = field->count == 1 && field->type == FieldType::Text
                                         ? QList<QByteArray>{unquote(kv.value)}
                                         : splitFields(kv.value);
    // Too many values would run into the next field. Fewer are accepted, and the remaining slots
    // stay zero.
    if (values.size() > field->count) {
      error = QStringLiteral("%1 takes at most %2 values").arg(QString::fromLatin1(kv.key)).arg(field->count);
      return false;
    }
    for (int i = 0; i < values.size(); ++i) {
      // The third value of unused33 lands at 33 + 2 * 4 = 41.
      const int at = field->offset + i * field->width;
      QByteArray bytes;
      if (field->type == FieldType::Text) {
        // Escapes are decoded only after unquoting or splitting, so \x22 or \x20 cannot act as a
        // delimiter.
        putText(bytes, unescape(values[i]), field->width);
      } else {
        qint64 number = 0;
        if (!toInt(values[i], number)) {
          error = QStringLiteral("%1: not a number: %2").arg(QString::fromLatin1(kv.key), QString::fromLatin1(values[i]));
          return false;
        }
        if (field->type == FieldType::Int16) putInt16(bytes, number);
        else putInt32(bytes, number);
      }
      place(record, at, bytes);
    }
  }
  // A record cut short, or followed by bytes that readers ignore.
  if (length < kRecordLength) record.truncate(length);
  else record.append(QByteArray(length - kRecordLength, '\0'));
  return writeFile(outDir, block.fileName, record, error);
}

QString textOf(const QByteArray& bytes) {
  QString out;
  for (char c : bytes) {
    // Plain char may be signed; without the cast, bytes from 0x80 up could turn negative and give
    // wrong hex digits.
    const auto u = static_cast<unsigned char>(c);
    // Quote and backslash are escaped too, as \x22 and \x5c, so they cannot be mistaken for the
    // closing quote or the start of an escape.
    if (u >= 0x20 && u < 0x7F && c != '"' && c != '\\') out += QChar(c);
    else out += QStringLiteral("\\x%1").arg(u, 2, 16, QChar('0'));
  }
  return '"' + out + '"';
}

bool dumpSpec(const QString& path, QString& out, QString& error) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    error = QStringLiteral("cannot read %1").arg(path);
    return false;
  }
  // At most one record is decoded, while the size line reports the whole file, so extra bytes show
  // only as a size above 240.
  const QByteArray data = file.read(kRecordLength);
  out += QStringLiteral("# %1 bytes in the file\n").arg(file.size());
  for (const Field& field : kFields) {
    QStringList values;
    for (int i = 0; i < field.count; ++i) {
      const int at = field.offset + i * field.width;
      if (field.type == FieldType::Text) values << textOf(data.mid(at, field.width));
      else if (field.type == FieldType::Int16) values << QString::number(getInt16(data, at));
      else values << QString::number(getInt32(data, at));
    }
    out += QStringLiteral("%1 = %2\n").arg(QString::fromLatin1(field.key), values.join(' '));
  }
  return true;
}

// Constructed during static initialization, which hands over both functions without an explicit
// call here.
const Registrar registrar({
    "tariffspec",
    QStringLiteral(
        "The tariff specification record (240 bytes). Body: \"field = value\" lines; fields not\n"
        "given are zero. Texts are padded with blanks to their width (quote to keep blanks;\n"
        "\\xNN is the byte NN, as the dump writes bytes that are not plain characters):\n"
        "  TariffName (15), TariffId (6), DeficitRateBasis (1), WeightMinimumFlag (1),\n"
        "  Unused193 (1), Unused200 (40), Unused79 (26 texts of 4, separated by blanks).\n"
        "Integers: Unused15, Unused31, Unused77, LtlWeightGroupCount (16-bit); EffectiveDate\n"
        "(YYYYMMDD), Unused21, AbsoluteMinimumCharge (cents), Unused188, Unused194 (32-bit);\n"
        "Unused33 (11 32-bit values separated by blanks).\n"
        "length = N writes only the first N bytes (or pads the record with NULs to N)."),
    buildSpec,
    dumpSpec,
});

}  // namespace
}  // namespace builder

/*
 * Turns a text description into data files, and data files back into text, by handing each block
 * to the kind that registered its name. The text is first split into blocks, whose kinds are
 * checked, and then each block's build function runs in order. Kinds sit in one shared list that
 * is filled while static objects are constructed, so lookups belong after main has started. The
 * rest are helpers with which the kinds read lines and pack fields.
 */
#include "tools/builder/builder.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace builder {

namespace {
// The list is created at its first use. Registrars in other source files run in no fixed order, so
// a plain global list might not exist yet when they append to it.
QList<Kind>& registry() {
  static QList<Kind> list;
  return list;
}
// The pointer goes into the list and holds only while no further kind is added. If a name is
// registered twice, the first one wins.
const Kind* findKind(const QByteArray& name) {
  for (const Kind& kind : registry()) {
    if (kind.name == name) return &kind;
  }
  return nullptr;
}
}  // namespace

Registrar::Registrar(Kind kind) { registry().append(std::move(kind)); }
const QList<Kind>& kinds() { return registry(); }

bool parseDescription(const QByteArray& text, QList<Block>& blocks, QString& error) {
  blocks.clear();
  const QList<QByteArray> lines = text.split('\n');
  for (int i = 0; i < lines.size(); ++i) {
    QByteArray line = lines[i];
    if (line.endsWith('\r')) line.chop(1);
    const QByteArray trimmed = line.trimmed();
    if (trimmed.isEmpty() || trimmed.startsWith('#')) continue;
    if (trimmed.startsWith('@')) {
      Block block;
      const int space = trimmed.indexOf(' ');
      // For "@shippers SHIPPER.DAT" the blank is at 9, so the 8 characters from 1 on are the kind.
      // The rest is the file name, which may contain blanks.
      block.kind = space < 0 ? trimmed.mid(1) : trimmed.mid(1, space - 1);
      block.fileName = space < 0 ? QString() : QString::fromLatin1(trimmed.mid(space + 1).trimmed());
      block.firstLine = i + 1;
      // buildFromDescription uses the result of findKind without a null check and depends on this
      // one.
      if (!findKind(block.kind)) {
        error = QStringLiteral("line %1: unknown kind @%2").arg(i + 1).arg(QString::fromLatin1(block.kind));
        return false;
      }
      blocks.append(block);
      continue;
    }
    if (blocks.isEmpty()) {
      error = QStringLiteral("line %1: text before the first @kind line").arg(i + 1);
      return false;
    }
    blocks.last().lines.append(trimmed);
  }
  return true;
}

bool buildFromDescription(const QByteArray& text, const QString& outDir, QString& error) {
  QList<Block> blocks;
  // An error in the block structure is found before anything is written. An error inside a block
  // comes later, when the files of the blocks before it are already there.
  if (!parseDescription(text, blocks, error)) return false;
  QDir().mkpath(outDir);
  for (const Block& block : blocks) {
    QString blockError;
    if (!findKind(block.kind)->build(block, outDir, blockError)) {
      error = QStringLiteral("@%1 %2 (line %3): %4")
                  .arg(QString::fromLatin1(block.kind), block.fileName)
                  .arg(block.firstLine)
                  .arg(blockError);
      return false;
    }
  }
  return true;
}

bool dumpFile(const QByteArray& kindName, const QString& path, QString& out, QString& error) {
  const Kind* kind = findKind(kindName);
  if (!kind || !kind->dump) {
    error = QStringLiteral("no dump for kind %1").arg(QString::fromLatin1(kindName));
    return false;
  }
  return kind->dump(path, out, error);
}

bool splitKeyValue(const QByteArray& line, KeyValue& out) {
  // The first "=" divides the line, so a value may contain more of them.
  const int eq = line.indexOf('=');
  if (eq < 0) return false;
  out.key = line.left(eq).trimmed().toLower();
  out.value = line.mid(eq + 1).trimmed();
  return true;
}

QByteArray unquote(const QByteArray& value) {
  const QByteArray t = value.trimmed();
  // The size check keeps a single quote character from counting as both the opening and the
  // closing one.
  if (t.size() >= 2 && t.startsWith('"') && t.endsWith('"')) return t.mid(1, t.size() - 2);
  return t;
}

bool toInt(const QByteArray& text, qint64& out) {
  bool ok = false;
  // out is overwritten on failure too, with 0, so callers must look at the answer first.
  out = text.trimmed().toLongLong(&ok);
  return ok;
}

QList<QByteArray> splitFields(const QByteArray& line) {
  QList<QByteArray> fields;
  qsizetype i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    if (i >= line.size()) break;
    if (line[i] == '"') {
      const qsizetype end = line.indexOf('"', i + 1);
      // A quote that is never closed takes the rest of the line.
      const qsizetype stop = end < 0 ? line.size() : end;
      fields.append(line.mid(i + 1, stop - i - 1));
      i = stop + 1;
    } else {
      qsizetype end = i;
      while (end < line.size() && line[end] != ' ' && line[end] != '\t') ++end;
      fields.append(line.mid(i, end - i));
      i = end;
    }
  }
  return fields;
}

bool writeFile(const QString& outDir, const QString& name, const QByteArray& content, QString& error) {
  // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed write
  // leaves the old file in place.
  QSaveFile file(QDir(outDir).filePath(name));
  if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() || !file.commit()) {
    error = QStringLiteral("cannot write %1").arg(name);
    return false;
  }
  return true;
}

bool readFileBytes(const QString& path, QByteArray& data, QString& error) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    error = QStringLiteral("cannot read %1").arg(path);
    return false;
  }
  data = file.readAll();
  return true;
}

QString quoted(const QByteArray& text) { return QStringLiteral("\"%1\"").arg(QString::fromLatin1(text)); }

// Bits above the width are dropped without a message. Negative values come out as two's
// complement: -2 gives FE FF.
void putInt16(QByteArray& out, qint64 value) {
  out.append(char(value & 0xFF));
  out.append(char((value >> 8) & 0xFF));
}
void putInt24(QByteArray& out, qint64 value) {
  putInt16(out, value);
  out.append(char((value >> 16) & 0xFF));
}
void putInt32(QByteArray& out, qint64 value) {
  putInt24(out, value);
  out.append(char((value >> 24) & 0xFF));
}
// Appends exactly width bytes: a longer text is cut, a shorter one padded. The record layouts
// depend on this.
void putText(QByteArray& out, const QByteArray& text, int width, char pad) {
  QByteArray field = text.left(width);
  field.append(QByteArray(width - field.size(), pad));
  out.append(field);
}

// A byte past the end reads as 0. Going through quint8 keeps bytes from 0x80 up from becoming
// negative.
static qint64 byteAt(const QByteArray& data, qsizetype at) {
  return at < data.size() ? qint64(quint8(data[at])) : 0;
}
qint64 getInt16(const QByteArray& data, qsizetype at) {
  return qint16(quint16(byteAt(data, at) | (byteAt(data, at + 1) << 8)));
}
qint64 getInt24(const QByteArray& data, qsizetype at) {
  qint64 v = byteAt(data, at) | (byteAt(data, at + 1) << 8) | (byteAt(data, at + 2) << 16);
  // There is no 24-bit type to cast to, so the sign is worked out by hand: 0xFFFFFE is 16777214,
  // less 16777216 gives -2.
  return v & 0x800000 ? v - 0x1000000 : v;
}
qint64 getInt32(const QByteArray& data, qsizetype at) {
  return qint32(quint32(byteAt(data, at) | (byteAt(data, at + 1) << 8) | (byteAt(data, at + 2) << 16) |
                        (byteAt(data, at + 3) << 24)));
}

}  // namespace builder

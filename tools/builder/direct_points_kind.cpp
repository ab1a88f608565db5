// Builder kind for the direct points file: one code byte per point, no header.
#include "tools/builder/builder.h"

#include <QFile>
#include <QMap>

namespace builder {
namespace {

// Byte position (1-based) of a point: a US ZIP at its number; a Canadian postal code L1 D L3 at
// 100000 + L1 x 1000 + D x 100 + L3 with letters counted from A = 1.
bool positionOf(const QByteArray& code, qint64& position) {
  const QByteArray c = code.toUpper();
  if (!c.isEmpty() && c[0] >= '0' && c[0] <= '9') return toInt(c, position) && position >= 1;
  if (c.size() < 3 || c[0] < 'A' || c[0] > 'Z' || c[1] < '0' || c[1] > '9' || c[2] < 'A' || c[2] > 'Z') return false;
  position = 100000 + qint64(c[0] - 'A' + 1) * 1000 + qint64(c[1] - '0') * 100 + qint64(c[2] - 'A' + 1);
  return true;
}

bool buildDirectPoints(const Block& block, const QString& outDir, QString& error) {
  qint64 size = -1;
  QMap<qint64, qint64> codes;
  for (const QByteArray& line : block.lines) {
    KeyValue kv;
    if (splitKeyValue(line, kv)) {
      if (kv.key != "size" || !toInt(kv.value, size) || size < 0) {
        error = QStringLiteral("bad setting: %1").arg(QString::fromLatin1(line));
        return false;
      }
      continue;
    }
    const QList<QByteArray> f = splitFields(line);
    qint64 value = 0;
    if (f.size() != 2 || !toInt(f[1], value) || value < 0 || value > 255) {
      error = QStringLiteral("expected \"<ZIP or postal code>[-<ZIP>] <code>\": %1").arg(QString::fromLatin1(line));
      return false;
    }
    const QList<QByteArray> ends = f[0].split('-');
    qint64 first = 0, last = 0;
    if (ends.size() > 2 || !positionOf(ends.first(), first) || !positionOf(ends.last(), last) || last < first) {
      error = QStringLiteral("bad point: %1").arg(QString::fromLatin1(line));
      return false;
    }
    for (qint64 p = first; p <= last; ++p) codes[p] = value;
  }
  // A whole file has the byte of every US ZIP; Canadian codes lie beyond them.
  constexpr qint64 kUsZips = 99999;
  if (size < 0) size = codes.isEmpty() ? kUsZips : qMax(kUsZips, codes.lastKey());
  QByteArray out(size, '\0');
  for (auto it = codes.cbegin(); it != codes.cend(); ++it)
    if (it.key() <= size) out[it.key() - 1] = char(it.value());
  return writeFile(outDir, block.fileName, out, error);
}

bool dumpDirectPoints(const QString& path, QString& out, QString& error) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    error = QStringLiteral("cannot read %1").arg(path);
    return false;
  }
  const QByteArray data = file.readAll();
  out = QStringLiteral("size = %1\n").arg(data.size());
  for (qsizetype i = 0; i < data.size(); ++i)
    if (data[i] != 0) out += QStringLiteral("%1 %2\n").arg(i + 1).arg(uint8_t(data[i]));
  return true;
}

const Registrar directPointsKind({"directpoints",
                                  "Direct points file: one code byte per point, no header.\n"
                                  "  size = N                    file length in bytes (default: 99999, every US ZIP, or\n"
                                  "                              the highest position when that lies beyond)\n"
                                  "  <ZIP>[-<ZIP>] <code>        US ZIPs at the position of their number\n"
                                  "  <A9A> <code>                Canadian area at 100000 + 1000 L1 + 100 D + L3",
                                  buildDirectPoints, dumpDirectPoints});

}  // namespace
}  // namespace builder

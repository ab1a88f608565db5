#include "platform/files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace platform {
namespace {

// The entry of dir whose name equals component ignoring case; an exact match wins.
QString matchEntry(const QString& dir, const QString& component) {
  if (component == "." || component == "..") return component;
  const QString base = dir.isEmpty() ? QStringLiteral(".") : dir;
  if (QFileInfo::exists(base + '/' + component)) return component;
  const QStringList entries = QDir(base).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
  for (const QString& entry : entries) {
    if (entry.compare(component, Qt::CaseInsensitive) == 0) return entry;
  }
  return {};
}

QString joinPath(const QString& dir, const QString& name) {
  if (dir.isEmpty()) return name;
  if (dir.endsWith('/')) return dir + name;
  return dir + '/' + name;
}

// Walks the components of a "/"-separated path from root ("" for the working directory, "/" for
// the file system root). Answers the existing path, or the path with the found folders and the
// rest as given in found=false.
QString walk(const QString& root, const QString& path, bool& found) {
  const QStringList parts = path.split('/', Qt::SkipEmptyParts);
  QString current = root;
  found = true;
  for (qsizetype i = 0; i < parts.size(); ++i) {
    const QString entry = found ? matchEntry(current, parts[i]) : QString();
    if (entry.isEmpty()) {
      found = false;
      current = joinPath(current, parts[i]);
    } else {
      current = joinPath(current, entry);
    }
  }
  return current;
}

}  // namespace

QString programFolder() { return QDir::currentPath(); }

QString resolveFile(const QString& name) {
  if (name.isEmpty()) return {};
  QString path = name;
  path.replace('\\', '/');
  const bool hasDrive = path.size() >= 2 && path[1] == ':' && path[0].isLetter();
  if (hasDrive) path.remove(0, 2);
  const bool rooted = path.startsWith('/');

  bool found = false;
  QString absolute;
  if (rooted && !hasDrive) {
    // A real absolute path of this system (the settings file, a temporary folder) first.
    absolute = walk(QStringLiteral("/"), path, found);
    if (found) return absolute;
  }
  while (path.startsWith('/')) path.remove(0, 1);
  if (path.isEmpty()) return rooted && !hasDrive ? QStringLiteral("/") : QString();

  // A path from a Windows installation is looked for under the program folder, then by its bare
  // name in it.
  const QString relative = walk(QString(), path, found);
  if (found) return relative;
  if (hasDrive || rooted) {
    const QString inFolder = walk(QString(), path.section('/', -1), found);
    if (found) return inFolder;
  }
  return rooted && !hasDrive ? absolute : relative;
}

bool fileExists(const QString& name) {
  if (name.isEmpty()) return false;
  return QFileInfo(resolveFile(name)).isFile();
}

QString existingFile(const QString& name) {
  if (name.isEmpty()) return {};
  if (QFileInfo(name).isFile()) return name;
  const QString path = resolveFile(name);
  return QFileInfo(path).isFile() ? path : QString();
}

bool readWholeFile(const QString& name, QByteArray& out) {
  out.clear();
  const QString path = resolveFile(name);
  if (path.isEmpty() || !QFileInfo(path).isFile()) return false;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return false;
  out = file.readAll();
  return file.error() == QFileDevice::NoError;
}

bool writeFileAtomically(const QString& name, const QByteArray& content) {
  const QString path = resolveFile(name);
  if (path.isEmpty()) return false;
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  if (file.write(content) != content.size()) {
    file.cancelWriting();
    file.commit();
    return false;
  }
  return file.commit();
}

bool appendToFile(const QString& name, const QByteArray& content) {
  const QString path = resolveFile(name);
  if (path.isEmpty()) return false;
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) return false;
  return file.write(content) == content.size() && file.flush();
}

QList<QByteArray> splitLines(const QByteArray& content) {
  QList<QByteArray> lines;
  qsizetype start = 0;
  while (start < content.size()) {
    qsizetype end = content.indexOf('\n', start);
    const qsizetype next = end < 0 ? content.size() : end + 1;
    if (end < 0) end = content.size();
    qsizetype stop = end;
    if (stop > start && content[stop - 1] == '\r') --stop;
    lines.append(content.mid(start, stop - start));
    start = next;
  }
  return lines;
}

bool readLines(const QString& name, QList<QByteArray>& lines) {
  lines.clear();
  QByteArray content;
  if (!readWholeFile(name, content)) return false;
  lines = splitLines(content);
  return true;
}

}  // namespace platform

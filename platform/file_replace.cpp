#include "platform/file_replace.h"

#include "platform/files.h"

#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <unistd.h>

namespace platform {

qint64 fileSize(const QString& name) {
  const QFileInfo info(resolveFile(name));
  return info.isFile() ? info.size() : -1;
}

bool removeFile(const QString& name) {
  const QString path = resolveFile(name);
  if (path.isEmpty()) return false;
  const QFileInfo info(path);
  if (!info.exists() && !info.isSymLink()) return true;
  if (!info.isFile()) return false;
  QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::WriteOwner | QFileDevice::ReadOwner);
  return QFile::remove(path);
}

bool writeWholeFile(const QString& name, const QByteArray& content) {
  const QString path = resolveFile(name);
  if (path.isEmpty()) return false;
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  if (file.write(content) != content.size() || !file.flush()) return false;
  // On disk before anything is renamed over the file it replaces.
  return ::fsync(file.handle()) == 0;
}

bool renameOver(const QString& source, const QString& target) {
  const QString from = resolveFile(source);
  const QString to = resolveFile(target);
  if (from.isEmpty() || to.isEmpty() || !QFileInfo(from).isFile()) return false;
  if (QFileInfo(to).isDir()) return false;
  // rename(2) replaces the target atomically; QFile::rename refuses an existing target.
  return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

bool copyFileAtomically(const QString& source, const QString& target) {
  QByteArray content;
  if (!readWholeFile(source, content)) return false;
  return writeFileAtomically(target, content);
}

}  // namespace platform

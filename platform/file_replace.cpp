#include "platform/file_replace.h"

#include "platform/file_ops.h"
#include "platform/files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

bool failed(QString* error, int code) {
  if (error) *error = systemErrorText(code);
  return false;
}

}  // namespace

qint64 fileSize(const QString& name) {
  const QFileInfo info(resolveFile(name));
  return info.isFile() ? info.size() : -1;
}

bool removeFile(const QString& name, QString* error) {
  const QString path = resolveFile(name);
  if (path.isEmpty()) return failed(error, ENOENT);
  const QFileInfo info(path);
  if (!info.exists() && !info.isSymLink()) return true;
  if (!info.isFile()) return failed(error, EISDIR);
  QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::WriteOwner | QFileDevice::ReadOwner);
  if (removePath(path) != 0 && errno != ENOENT) return failed(error, errno);
  return true;
}

bool writeWholeFile(const QString& name, const QByteArray& content, QString* error) {
  const QString path = resolveFile(name);
  if (path.isEmpty()) return failed(error, ENOENT);
  // A scratch file of a known name: never written through a link put in its place.
  const int fd = openFile(path, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW, 0666);
  if (fd < 0) {
    if (error) *error = besideFileErrorText(errno, path);
    return false;
  }
  int code = 0;
  // On disk before anything is renamed over the file it replaces.
  if (!writeAll(fd, content.constData(), size_t(content.size())) || syncFile(fd) != 0) code = errno;
  if (closeFile(fd) != 0 && code == 0) code = errno;
  if (code != 0) {
    ::unlink(QFile::encodeName(path).constData());
    return failed(error, code);
  }
  return true;
}

bool renameOver(const QString& source, const QString& target, QString* error) {
  const QString from = resolveFile(source);
  const QString to = resolveFile(target);
  if (from.isEmpty() || to.isEmpty() || !QFileInfo(from).isFile()) return failed(error, ENOENT);
  if (QFileInfo(to).isDir()) return failed(error, EISDIR);
  // rename(2) replaces the target atomically; QFile::rename refuses an existing target.
  if (renamePath(from, to) != 0) return failed(error, errno);
  syncFolderOf(to);
  return true;
}

bool copyFileAtomically(const QString& source, const QString& target, QString* error) {
  if (startCopy() != 0) return failed(error, errno);
  QByteArray content;
  if (!readWholeFile(source, content, error)) return false;
  return writeFileAtomically(target, content, error);
}

bool copyToOwnFile(const QString& source, const QString& target, QString* error) {
  if (startCopy() != 0) return failed(error, errno);
  QByteArray content;
  if (!readWholeFile(source, content, error)) return false;
  // Readable by whoever may read the file it copies, whatever the umask.
  struct stat st;
  const bool known = ::stat(QFile::encodeName(resolveFile(source)).constData(), &st) == 0;
  return writeOwnFileAtomically(target, content, error, known ? int(st.st_mode & 0666) : -1);
}

bool makeFolder(const QString& name, QString* error) {
  const QString path = resolveFile(name);
  if (path.isEmpty()) return failed(error, ENOENT);
  if (QFileInfo(path).isDir()) return true;
  // The missing folders from the outermost in.
  QStringList missing;
  for (QString at = QDir::cleanPath(path); !at.isEmpty() && !QFileInfo::exists(at); at = QFileInfo(at).path()) {
    missing.prepend(at);
    if (at == QFileInfo(at).path()) break;
  }
  for (const QString& folder : missing) {
    if (makeFolderPath(folder) != 0 && errno != EEXIST) return failed(error, errno);
  }
  return QFileInfo(path).isDir() || failed(error, ENOTDIR);
}

}  // namespace platform

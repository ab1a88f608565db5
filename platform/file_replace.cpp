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
  // The owner clears a read-only mark as a delete does on Windows; anyone else who may not write the
  // file may not delete it either, whatever the folder allows.
  if (!mayWrite(path) && !info.isSymLink()) {
    QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::WriteOwner | QFileDevice::ReadOwner);
    if (!mayWrite(path)) return failed(error, EACCES);
  }
  if (removePath(path) != 0 && errno != ENOENT) return failed(error, errno);
  return true;
}

bool writeWholeFile(const QString& name, const QByteArray& content, QString* error, const QString& servedFile) {
  const QString path = resolveFile(name);
  if (path.isEmpty()) return failed(error, ENOENT);
  // A scratch file of a known name: never written through a link, a second name or a pipe put in
  // its place (the open refuses them before it truncates anything but a plain file of its own).
  const int fd = openFile(path, O_WRONLY | O_CREAT | O_NOFOLLOW, 0666);
  if (fd < 0 || ::ftruncate(fd, 0) != 0) {
    const int code = errno;
    if (fd >= 0) ::close(fd);
    if (error) *error = besideFileErrorText(code, path);
    return false;
  }
  followFileOrFolder(fd, servedFile.isEmpty() ? QString() : resolveFile(servedFile), path);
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
  // A file this user may not write is not replaced either, whatever the folder allows.
  if (!mayWrite(to)) return failed(error, EACCES);
  // The file put in place keeps the group and permission bits of the one it replaces.
  struct stat old;
  if (::stat(QFile::encodeName(to).constData(), &old) == 0 && S_ISREG(old.st_mode)) {
    const QByteArray source = QFile::encodeName(from);
    if (::chown(source.constData(), uid_t(-1), old.st_gid) != 0) errno = 0;
    ::chmod(source.constData(), old.st_mode & 07777);
  }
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
  // A folder the programs write into is never reached through a link.
  struct stat st;
  if (::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISLNK(st.st_mode)) {
    if (error) *error = besideFileErrorText(ELOOP, path);
    return false;
  }
  if (QFileInfo(path).isDir()) return true;
  // The missing folders from the outermost in.
  QStringList missing;
  for (QString at = QDir::cleanPath(path); !at.isEmpty() && !QFileInfo::exists(at); at = QFileInfo(at).path()) {
    missing.prepend(at);
    if (at == QFileInfo(at).path()) break;
  }
  for (const QString& folder : missing) {
    if (makeFolderPath(folder) != 0) {
      if (errno != EEXIST) return failed(error, errno);
      continue;
    }
    // The group and bits of the folder it is made in, whatever the umask.
    struct stat parent;
    const QByteArray made = QFile::encodeName(folder);
    if (::stat(QFile::encodeName(QFileInfo(folder).path()).constData(), &parent) == 0) {
      if (::chown(made.constData(), uid_t(-1), parent.st_gid) != 0) errno = 0;
      ::chmod(made.constData(), parent.st_mode & 07777);
    }
  }
  return QFileInfo(path).isDir() || failed(error, ENOTDIR);
}

}  // namespace platform

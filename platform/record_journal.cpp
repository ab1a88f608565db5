#include "platform/record_journal.h"

#include "platform/binary_io.h"
#include "platform/file_lock.h"
#include "platform/file_ops.h"
#include "platform/files.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

// The journal: a mark, the file's length and the position before the write, the old bytes, and a
// check sum of all of it, so that a journal cut short by a kill while it was written (when the
// file itself was not touched yet) is told from a whole one.
constexpr char kMark[] = "KOLTJRN1";
constexpr int kMarkLength = 8;

void putI64(LeWriter& w, qint64 v) {
  w.u32(uint32_t(quint64(v) & 0xFFFFFFFFu));
  w.u32(uint32_t(quint64(v) >> 32));
}

qint64 getI64(LeReader& r) {
  const quint64 low = r.u32();
  const quint64 high = r.u32();
  return qint64(low | (high << 32));
}

// FNV-1a, 64 bits: enough to tell a torn journal, and the same in every process.
quint64 checkSum(QByteArrayView data) {
  quint64 h = 14695981039346656037ull;
  for (char c : data) {
    h ^= quint64(uint8_t(c));
    h *= 1099511628211ull;
  }
  return h;
}

struct Journal {
  qint64 lengthBefore = 0;
  qint64 offset = 0;
  QByteArray oldBytes;
};

QByteArray encodeJournal(const Journal& j) {
  LeWriter w;
  w.raw(QByteArrayView(kMark, kMarkLength));
  putI64(w, j.lengthBefore);
  putI64(w, j.offset);
  w.u32(uint32_t(j.oldBytes.size()));
  w.raw(j.oldBytes);
  putI64(w, qint64(checkSum(w.data())));
  return w.data();
}

bool decodeJournal(const QByteArray& data, Journal& j) {
  if (data.size() < kMarkLength + 28 || !data.startsWith(QByteArrayView(kMark, kMarkLength))) return false;
  LeReader r(data);
  r.skip(kMarkLength);
  j.lengthBefore = getI64(r);
  j.offset = getI64(r);
  const quint32 count = r.u32();
  if (!r.ok() || count != quint64(r.remaining()) - 8 || j.offset < 0 || j.lengthBefore < 0) return false;
  j.oldBytes = r.bytes(count);
  const qint64 stored = getI64(r);
  return r.ok() && quint64(stored) == checkSum(QByteArrayView(data).first(data.size() - 8));
}

QByteArray native(const QString& path) { return QFile::encodeName(path); }

bool fail(QString* error, int code) {
  if (error) *error = systemErrorText(code);
  return false;
}

// The raw calls below put a file back after a failure: they are not counted by the checked calls,
// as what a test made fail must not stop the repair.
bool rawWriteAt(int fd, const char* data, qint64 size, qint64 offset) {
  while (size > 0) {
    ssize_t n;
    do n = ::pwrite(fd, data, size_t(size), off_t(offset));
    while (n < 0 && errno == EINTR);
    if (n <= 0) return false;
    data += n;
    size -= n;
    offset += n;
  }
  return true;
}

// Whether the file holds these bytes at offset.
bool holds(int fd, const QByteArray& bytes, qint64 offset) {
  QByteArray now(bytes.size(), Qt::Uninitialized);
  qint64 done = 0;
  while (done < now.size()) {
    ssize_t n;
    do n = ::pread(fd, now.data() + done, size_t(now.size() - done), off_t(offset + done));
    while (n < 0 && errno == EINTR);
    if (n <= 0) return false;
    done += n;
  }
  return now == bytes;
}

// Puts the old bytes and length back into the file at path and makes them lasting.
bool restore(const QString& path, const Journal& j, int& code) {
  const int fd = ::open(native(path).constData(), O_RDWR | O_CLOEXEC);
  if (fd < 0) {
    code = errno;
    return false;
  }
  struct stat st;
  bool ok = ::fstat(fd, &st) == 0;
  // Bytes already as they were need no writing: a write that failed before it changed anything
  // is put back without touching the file.
  if (ok && (st.st_size != j.lengthBefore || !holds(fd, j.oldBytes, j.offset))) {
    ok = rawWriteAt(fd, j.oldBytes.constData(), j.oldBytes.size(), j.offset);
    if (ok && st.st_size != j.lengthBefore) ok = ::ftruncate(fd, off_t(j.lengthBefore)) == 0;
    if (ok) ok = ::fsync(fd) == 0;
  }
  if (!ok) code = errno;
  ::close(fd);
  return ok;
}

void dropJournal(const QString& journal) {
  ::unlink(native(journal).constData());
  syncFolderOf(journal);
}

bool journalExists(const QString& journal) {
  struct stat st;
  return ::lstat(native(journal).constData(), &st) == 0;
}

// Reads the whole journal; false when it cannot be read at all.
bool readJournal(const QString& journal, QByteArray& data, int& code) {
  QFile file(journal);
  if (!file.open(QIODevice::ReadOnly)) {
    code = errno ? errno : EIO;
    return false;
  }
  data = file.readAll();
  if (file.error() != QFileDevice::NoError) {
    code = EIO;
    return false;
  }
  return true;
}

// Writes the journal and makes it lasting, its name with it: the journaling file systems in use
// (ext4, XFS, btrfs) make a new file's name lasting with the file's own fsync. A journal part
// written is removed.
bool writeJournal(const QString& journal, const Journal& j, int& code) {
  const QByteArray data = encodeJournal(j);
  const int fd = openFile(journal, O_WRONLY | O_CREAT | O_TRUNC, 0666);
  if (fd < 0) {
    code = errno;
    return false;
  }
  code = 0;
  if (!writeAll(fd, data.constData(), size_t(data.size())) || syncFile(fd) != 0) code = errno;
  if (closeFile(fd) != 0 && code == 0) code = errno;
  if (code != 0) {
    ::unlink(native(journal).constData());
    return false;
  }
  return true;
}

}  // namespace

QString recordJournalPath(const QString& name) {
  const QFileInfo info(resolveFile(name));
  const QString folder = info.path();
  return QStringLiteral("%1/.%2.journal").arg(folder.isEmpty() ? QStringLiteral(".") : folder, info.fileName());
}

bool rollBackUnfinishedWrite(const QString& name, QString* error) {
  const QString journal = recordJournalPath(name);
  if (!journalExists(journal)) return true;
  // A writer of this file in another program holds the lock while its journal is there: wait for
  // it rather than undo a write that is still going on.
  const FileLock lock(name);
  if (!lock) {
    if (error) *error = lock.error();
    return false;
  }
  if (!journalExists(journal)) return true;
  QByteArray data;
  int code = 0;
  if (!readJournal(journal, data, code)) return fail(error, code);
  Journal j;
  const QString path = existingFile(name);
  // A journal cut short was being written when its program ended: the file was not touched yet.
  // Nor is there anything to put back into a file that is gone.
  if (!decodeJournal(data, j) || path.isEmpty()) {
    dropJournal(journal);
    return true;
  }
  if (!restore(path, j, code)) return fail(error, code);
  dropJournal(journal);
  return true;
}

bool writeRecordInPlace(const QString& name, qint64 offset, QByteArrayView bytes, QString* error) {
  const FileLock lock(name);
  if (!lock) {
    if (error) *error = lock.error();
    return false;
  }
  if (!rollBackUnfinishedWrite(name, error)) return false;

  const QString path = resolveFile(name);
  if (path.isEmpty()) return fail(error, ENOENT);
  const int fd = openFile(path, O_RDWR);
  if (fd < 0) {
    if (errno == ENOENT && offset == 0) return writeFileAtomically(name, bytes.toByteArray(), error);
    return fail(error, errno);
  }
  Journal j;
  j.offset = offset;
  struct stat st = {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || offset < 0 || offset > st.st_size) {
    const int code = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
    ::close(fd);
    return fail(error, code);
  }
  j.lengthBefore = st.st_size;

  // 1. The old bytes, as the journal keeps them.
  j.oldBytes.resize(qMin<qint64>(bytes.size(), j.lengthBefore - offset));
  for (qint64 done = 0; done < j.oldBytes.size();) {
    const ssize_t n = readAt(fd, j.oldBytes.data() + done, size_t(j.oldBytes.size() - done), off_t(offset + done));
    if (n <= 0) {
      const int code = n < 0 ? errno : EIO;
      ::close(fd);
      return fail(error, code);
    }
    done += n;
  }
  const QString journal = recordJournalPath(name);
  int code = 0;
  if (!writeJournal(journal, j, code)) {
    ::close(fd);
    return fail(error, code);
  }

  // 2. The new bytes, lasting before the journal goes (their times need not be).
  bool closed = false;
  if (!writeAllAt(fd, bytes.data(), size_t(bytes.size()), off_t(offset)) || syncFileData(fd) != 0) code = errno;
  if (code == 0) {
    closed = true;
    if (closeFile(fd) != 0) code = errno;
  }
  // 3. The journal removed: the write is done.
  if (code == 0 && removePath(journal) != 0) code = errno;
  if (code != 0) {
    if (!closed) ::close(fd);
    int repair = 0;
    // Put back now; when even that fails, the journal stays and the next reader puts it back.
    if (restore(path, j, repair)) dropJournal(journal);
    return fail(error, code);
  }
  // The journal's removal is what makes the save stay: lasting before the user is told.
  syncFolderOf(journal);
  return true;
}

}  // namespace platform

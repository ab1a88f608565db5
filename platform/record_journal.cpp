#include "platform/record_journal.h"

#include "platform/binary_io.h"
#include "platform/file_lock.h"
#include "platform/file_ops.h"
#include "platform/files.h"
#include "platform/interaction.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

// The journal: a mark, the file's identity (device and inode), its length and the position before
// the write, the old bytes, the new bytes, and a check sum of all of it, so that a journal cut short
// by a power cut while it was written (when the file itself was not touched yet) is told from a
// whole one. The done mark overwrites the first eight bytes; the rest stays for the next write
// to overwrite.
constexpr int kMarkLength = 8;
constexpr char kPending[] = "KOLTJRN2";
constexpr char kDone[] = "KOLTDONE";
// The fixed part: mark, device, inode, length, position, the two byte counts, check sum.
constexpr qsizetype kFixedLength = kMarkLength + 4 * 8 + 2 * 4 + 8;

struct Journal {
  quint64 device = 0, inode = 0;
  qint64 lengthBefore = 0;
  qint64 offset = 0;
  QByteArray oldBytes, newBytes;
};

// Encoded and padded to the room of a write of this many new bytes with as many old ones, so that
// the journal of a file keeps one length and each write overwrites blocks it already has.
QByteArray encodeJournal(const Journal& j) {
  LeWriter w;
  w.raw(QByteArrayView(kPending, kMarkLength));
  w.i64(qint64(j.device));
  w.i64(qint64(j.inode));
  w.i64(j.lengthBefore);
  w.i64(j.offset);
  w.u32(uint32_t(j.oldBytes.size()));
  w.u32(uint32_t(j.newBytes.size()));
  w.raw(j.oldBytes);
  w.raw(j.newBytes);
  w.i64(qint64(fnv1a64(w.data())));
  QByteArray data = w.data();
  data.resize(kFixedLength + 2 * j.newBytes.size(), '\0');
  return data;
}

// False for a journal that is done, torn or not a journal at all (the mark of no other format is
// read: a journal without the file's identity and new bytes cannot tell whether it is the file's).
bool decodeJournal(const QByteArray& data, Journal& j) {
  if (data.size() < kFixedLength || !data.startsWith(QByteArrayView(kPending, kMarkLength))) return false;
  LeReader r(data);
  r.skip(kMarkLength);
  j.device = quint64(r.i64());
  j.inode = quint64(r.i64());
  j.lengthBefore = r.i64();
  j.offset = r.i64();
  const quint32 oldCount = r.u32();
  const quint32 newCount = r.u32();
  if (!r.ok() || j.offset < 0 || j.lengthBefore < 0 || quint64(oldCount) + newCount + 8 > quint64(r.remaining()))
    return false;
  j.oldBytes = r.bytes(oldCount);
  j.newBytes = r.bytes(newCount);
  const qsizetype summed = data.size() - r.remaining();
  const qint64 stored = r.i64();
  return r.ok() && quint64(stored) == fnv1a64(QByteArrayView(data).first(summed));
}

QByteArray native(const QString& path) { return QFile::encodeName(path); }

bool fail(QString* error, int code) {
  if (error) *error = systemErrorText(code);
  return false;
}

// A failure at a file the programs keep beside the data, told naming it.
bool failBeside(QString* error, int code, const QString& path) {
  if (error) *error = besideFileErrorText(code, path);
  return false;
}

// The raw calls below recover a journal or put a file back after a failure: they are not counted by
// the checked calls, as what a test made fail must not stop the repair.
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

// Up to size bytes of the file at offset (fewer at its end); false when it cannot be read.
bool readBack(int fd, qint64 offset, qint64 size, QByteArray& now) {
  now.resize(qsizetype(size));
  qint64 done = 0;
  while (done < now.size()) {
    ssize_t n;
    do n = ::pread(fd, now.data() + done, size_t(now.size() - done), off_t(offset + done));
    while (n < 0 && errno == EINTR);
    if (n < 0) return false;
    if (n == 0) break;
    done += n;
  }
  now.truncate(qsizetype(done));
  return true;
}

// Whether the file holds these bytes at offset.
bool holds(int fd, const QByteArray& bytes, qint64 offset) {
  QByteArray now;
  return readBack(fd, offset, bytes.size(), now) && now == bytes;
}

// Whether the file is one the journal's write can have left: its length the one recorded, or one
// an append cut off could have left; and at the position, byte by byte, the old record or the new
// one (a write torn by a power cut mixes them, and blocks the disk never got read as zeros). A
// backup copied over the file, or any other file in its place, is not, and is never written by
// the journal.
bool leftByTheWrite(int fd, const struct stat& st, const Journal& j) {
  const qint64 end = j.offset + j.newBytes.size();
  const qint64 length = st.st_size;
  if (length != j.lengthBefore && !(end > j.lengthBefore && length > j.lengthBefore && length <= end)) return false;
  QByteArray now;
  if (!readBack(fd, j.offset, j.newBytes.size(), now)) return false;
  for (qsizetype i = 0; i < now.size(); ++i) {
    const char c = now[i];
    if (c == j.newBytes[i] || (i < j.oldBytes.size() && c == j.oldBytes[i])) continue;
    // Zeros only where the write added to the file: inside the old length a torn write leaves old
    // bytes or new ones, and a zero there is a byte the programs never wrote.
    if (c != '\0' || j.offset + i < j.lengthBefore) return false;
  }
  return true;
}

// Puts the old bytes and length back into the open file and makes them lasting.
bool restoreOpen(int fd, const Journal& j, int& code) {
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
  return ok;
}

// Runs work on the file at path opened for reading and writing.
template <typename Work>
bool onFile(const QString& path, int& code, Work work) {
  const int fd = openPlainFile(native(path), O_RDWR);
  if (fd < 0) {
    code = errno;
    return false;
  }
  const bool ok = work(fd);
  ::close(fd);
  return ok;
}

// Puts the old bytes and length back into the file at path.
bool restore(const QString& path, const Journal& j, int& code) {
  return onFile(path, code, [&](int fd) { return restoreOpen(fd, j, code); });
}

enum class Recovery { Done, Failed, NotThisFile };

// Recovers the journal's write on the file at path: kept when the file holds the new bytes whole,
// else the old bytes put back; NotThisFile, with nothing written, when the file is not one the
// write can have left.
Recovery recover(const QString& path, const Journal& j, int& code) {
  Recovery outcome = Recovery::Done;
  const bool ok = onFile(path, code, [&](int fd) {
    struct stat st;
    if (::fstat(fd, &st) != 0) {
      code = errno;
      return false;
    }
    if (quint64(st.st_dev) != j.device || quint64(st.st_ino) != j.inode || !leftByTheWrite(fd, st, j)) {
      outcome = Recovery::NotThisFile;
      return true;
    }
    if (st.st_size >= j.offset + j.newBytes.size() && holds(fd, j.newBytes, j.offset)) return true;
    return restoreOpen(fd, j, code);
  });
  return ok ? outcome : Recovery::Failed;
}

// A journal that is not the file's is renamed beside it, never applied, and the user told where.
// False (code set) when it cannot be moved.
bool setAside(const QString& journal, const QString& name, int& code) {
  const QFileInfo book(resolveFile(name));
  // A record set aside before is kept: the next one takes the next free name.
  QString aside = QStringLiteral("%1/%2.not-applied.journal").arg(book.path(), book.fileName());
  struct stat st;
  for (int n = 2; ::lstat(native(aside).constData(), &st) == 0; ++n) {
    if (n > 999) {
      code = EEXIST;
      return false;
    }
    aside = QStringLiteral("%1/%2.not-applied-%3.journal").arg(book.path(), book.fileName()).arg(n);
  }
  if (::rename(native(journal).constData(), native(aside).constData()) != 0) {
    code = errno;
    return false;
  }
  syncFolderOf(aside);
  MsgBox(QStringLiteral("%1 does not hold what its last save, which was cut off, left in it: it was put there since "
                        "(a backup copied over it?). That save was not undone, so that nothing of the file is "
                        "changed; its record was set aside as %2.")
             .arg(book.fileName(), QFileInfo(aside).absoluteFilePath()),
         MsgButtons::OK, MsgIcon::Exclamation, QStringLiteral("Save Not Undone"));
  return true;
}

// Marks the journal done. Not made lasting: a mark lost leaves a journal whose new bytes the
// file holds, or whose old bytes it holds again, and recovering that changes nothing (the file is
// never replaced whole before its journal is retired).
void markDone(const QString& journal) {
  const int fd = openPlainFile(native(journal), O_WRONLY | O_NOFOLLOW);
  if (fd < 0) return;
  rawWriteAt(fd, kDone, kMarkLength, 0);
  ::close(fd);
}

// Marks the journal done, answering whether it could be opened to be: one another user made
// that this one may not write is told, as it would be recovered again and again.
bool markDoneChecked(const QString& journal, int& code) {
  const int fd = openPlainFile(native(journal), O_WRONLY | O_NOFOLLOW);
  if (fd < 0) {
    code = errno;
    return errno == ENOENT;
  }
  rawWriteAt(fd, kDone, kMarkLength, 0);
  ::close(fd);
  return true;
}

// The first eight bytes tell: no journal, or one marked done, has nothing to recover. A journal
// that cannot be opened is left to the full reading, which says why.
bool pending(const QString& journal) {
  const int fd = openPlainFile(native(journal), O_RDONLY | O_NOFOLLOW);
  if (fd < 0) return errno != ENOENT;
  char mark[kMarkLength];
  ssize_t n;
  do n = ::pread(fd, mark, kMarkLength, 0);
  while (n < 0 && errno == EINTR);
  ::close(fd);
  return n != kMarkLength || std::memcmp(mark, kDone, kMarkLength) != 0;
}

// Reads the whole journal; false when it cannot be read at all.
bool readJournal(const QString& journal, QByteArray& data, int& code) {
  const int fd = openPlainFile(native(journal), O_RDONLY | O_NOFOLLOW);
  if (fd < 0) {
    code = errno;
    return false;
  }
  if (const int notPlain = checkPlainFile(fd); notPlain != 0 && notPlain != ELOOP) {
    ::close(fd);
    code = notPlain;
    return false;
  }
  struct stat st;
  const bool read = ::fstat(fd, &st) == 0 && readBack(fd, 0, st.st_size, data);
  if (!read) code = errno ? errno : EIO;
  ::close(fd);
  return read;
}

// The journal opened for a write: the one beside the file, or a new one (created true; an empty
// one left by a cut is as good as new). Never through a link in its place; a new one gets the
// permission bits of the file it guards (fileMode), whatever the umask, so that every user who
// may write the file may write its journal.
int openJournal(const QString& journal, const struct stat& file, bool& created) {
  int fd = openFile(journal, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW, 0666);
  bool made = fd >= 0;
  if (made) followModel(fd, file, 0666);
  else if (errno == EEXIST) fd = openFile(journal, O_RDWR | O_NOFOLLOW);
  struct stat st;
  created = fd >= 0 && ::fstat(fd, &st) == 0 && (made || st.st_size == 0);
  // One this user made under a tighter umask, or before the file was opened to others, follows the
  // file again.
  if (fd >= 0 && !made && st.st_uid == ::geteuid()) followModel(fd, file, 0666);
  return fd;
}

// Writes the journal over the one beside the file and makes it lasting. A journal made here is made
// lasting with its name (its own fsync and its folder's), once; afterwards its blocks are only
// overwritten, and their data is all a sync needs to carry.
bool writeJournal(int fd, bool created, const QString& journal, const Journal& j, int& code) {
  const QByteArray data = encodeJournal(j);
  code = 0;
  if (!writeAllAt(fd, data.constData(), size_t(data.size()), 0) ||
      (created ? syncFile(fd) : syncFileData(fd)) != 0)
    code = errno;
  if (code == 0 && created) syncFolderOf(journal);
  return code == 0;
}

// A journal of a write that failed, once the file is as it was: one made for this write goes, one
// that was there is marked done.
void abandonJournal(const QString& journal, bool created) {
  if (created) ::unlink(native(journal).constData());
  else markDone(journal);
}

}  // namespace

QString recordJournalPath(const QString& name) {
  const QFileInfo info(resolveFile(name));
  const QString folder = info.path();
  return QStringLiteral("%1/.%2.journal").arg(folder.isEmpty() ? QStringLiteral(".") : folder, info.fileName());
}

bool hasPendingJournal(const QString& name) { return pending(recordJournalPath(name)); }

bool rollBackUnfinishedWrite(const QString& name, QString* error) {
  const QString journal = recordJournalPath(name);
  if (!pending(journal)) return true;
  // A writer of this file in another program holds the lock while its journal is pending: wait
  // for it rather than undo a write that is still going on.
  const FileLock lock(name);
  if (!lock) {
    if (error) *error = lock.error();
    return false;
  }
  if (!pending(journal)) return true;
  QByteArray data;
  int code = 0;
  if (!readJournal(journal, data, code)) return failBeside(error, code, journal);
  Journal j;
  const QString path = existingFile(name);
  // A journal cut short was being written when its program ended: the file was not touched yet.
  // Nor is there anything to put back into a file that is gone.
  if (decodeJournal(data, j) && !path.isEmpty()) {
    switch (recover(path, j, code)) {
    case Recovery::Failed: return fail(error, code);
    case Recovery::NotThisFile: return setAside(journal, name, code) || failBeside(error, code, journal);
    case Recovery::Done: break;
    }
  }
  if (!markDoneChecked(journal, code)) return failBeside(error, code, journal);
  return true;
}

// With the file's lock taken: any journal of the file recovered. False, with the reason, when the
// lock is not had or the journal cannot be recovered.
static bool lockedAndRecovered(const FileLock& lock, const QString& name, QString* error) {
  if (!lock) {
    if (error) *error = lock.error();
    return false;
  }
  return rollBackUnfinishedWrite(name, error);
}

bool retireJournal(const QString& name, QString* error) {
  const FileLock lock(name);
  if (!lockedAndRecovered(lock, name, error)) return false;
  const QString journal = recordJournalPath(name);
  struct stat st;
  if (::lstat(native(journal).constData(), &st) != 0) return true;
  if (removePath(journal) != 0 && errno != ENOENT) return fail(error, errno);
  syncFolderOf(journal);
  return true;
}

bool writeRecordInPlace(const QString& name, qint64 offset, QByteArrayView bytes, QString* error) {
  const FileLock lock(name);
  if (!lockedAndRecovered(lock, name, error)) return false;

  const QString path = resolveFile(name);
  if (path.isEmpty()) return fail(error, ENOENT);
  const int fd = openFile(path, O_RDWR);
  if (fd < 0) {
    if (errno == ENOENT && offset == 0)
      return retireJournal(name, error) && writeFileAtomically(name, bytes.toByteArray(), error);
    // A second name or a pipe where the file belongs is named; anything else is the save's reason.
    if (errno == ELOOP || errno == ENXIO) return failBeside(error, errno, path);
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
  j.device = quint64(st.st_dev);
  j.inode = quint64(st.st_ino);
  j.lengthBefore = st.st_size;
  j.newBytes = bytes.toByteArray();

  // 1. The old bytes, and the new, as the journal keeps them.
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
  bool created = false;
  const int journalFd = openJournal(journal, st, created);
  int code = journalFd < 0 ? errno : 0;
  if (code != 0) {
    ::close(fd);
    return failBeside(error, code, journal);
  }
  if (!writeJournal(journalFd, created, journal, j, code)) {
    ::close(journalFd);
    abandonJournal(journal, created);
    ::close(fd);
    return fail(error, code);
  }

  // 2. The new bytes, lasting before the user is told: with an added record, the file's new length
  // with them (fdatasync carries what reading the bytes needs; the file's times it need not).
  bool closed = false;
  if (!writeAllAt(fd, bytes.data(), size_t(bytes.size()), off_t(offset)) || syncFileData(fd) != 0) code = errno;
  if (code == 0) {
    closed = true;
    if (closeFile(fd) != 0) code = errno;
  }
  if (code != 0) {
    // Put back now; when even that fails, the journal stays pending and the next reader puts the
    // old bytes back.
    int repair = 0;
    const bool restored = closed ? restore(path, j, repair) : restoreOpen(fd, j, repair);
    if (!closed) ::close(fd);
    ::close(journalFd);
    if (restored) abandonJournal(journal, created);
    return fail(error, code);
  }

  // 3. The save is made. The done mark need not be lasting: a journal whose new bytes the file
  // holds is recovered without a change by the next reader, so neither its failure nor a kill before
  // it can undo the save.
  writeAllAt(journalFd, kDone, kMarkLength, 0);
  closeFile(journalFd);
  return true;
}

}  // namespace platform

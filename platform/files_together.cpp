#include "platform/files_together.h"

#include "platform/binary_io.h"
#include "platform/file_lock.h"
#include "platform/file_ops.h"
#include "platform/file_replace.h"
#include "platform/files.h"
#include "platform/interaction.h"
#include "platform/save_failures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace platform {
namespace {

constexpr char kRecordName[] = ".CHANGE.JNL";
constexpr char kMark[] = "KOLTCHG1";
constexpr int kMarkLength = 8;

struct Entry {
  QString target;   // as resolved, relative to the program folder
  QString scratch;  // beside the target
  bool oldExists = false;
  QByteArray old;
  qint64 newLength = 0;  // kRemoved: the change removes the file
  quint64 newSum = 0;
};

constexpr qint64 kRemoved = -1;

void putText(LeWriter& w, const QByteArray& text) {
  w.u32(uint32_t(text.size()));
  w.raw(text);
}

QByteArray getText(LeReader& r) {
  const quint32 size = r.u32();
  if (!r.ok() || size > quint64(r.remaining())) return {};
  return r.bytes(size);
}

QByteArray encodeRecord(const std::vector<Entry>& entries) {
  LeWriter w;
  w.raw(QByteArrayView(kMark, kMarkLength));
  w.u32(uint32_t(entries.size()));
  for (const Entry& e : entries) {
    putText(w, QFile::encodeName(e.target));
    putText(w, QFile::encodeName(e.scratch));
    w.u8(e.oldExists ? 1 : 0);
    putText(w, e.old);
    w.i64(e.newLength);
    w.i64(qint64(e.newSum));
  }
  w.i64(qint64(fnv1a64(w.data())));
  return w.data();
}

// A name the record may lead a write to: inside the program folder, and a scratch file beside its
// file named as this program names them. A record written by anything else is not followed.
bool plainTarget(const QString& target) {
  if (target.isEmpty() || QDir::isAbsolutePath(target)) return false;
  const QStringList parts = target.split('/');
  return !parts.contains(QStringLiteral("..")) && !parts.contains(QString());
}

bool scratchOf(const QString& scratch, const QString& target) {
  const QFileInfo s(scratch), t(target);
  return s.path() == t.path() && s.fileName().startsWith('.' + t.fileName() + '.') &&
         s.fileName().endsWith(QLatin1String(".tmp"));
}

bool decodeRecord(const QByteArray& data, std::vector<Entry>& entries) {
  if (data.size() < kMarkLength + 12 || !data.startsWith(QByteArrayView(kMark, kMarkLength))) return false;
  LeReader r(data);
  r.skip(kMarkLength);
  const quint32 count = r.u32();
  if (!r.ok() || count == 0 || count > 16) return false;
  for (quint32 i = 0; i < count; ++i) {
    Entry e;
    e.target = QFile::decodeName(getText(r));
    e.scratch = QFile::decodeName(getText(r));
    e.oldExists = r.u8() != 0;
    e.old = getText(r);
    e.newLength = r.i64();
    e.newSum = quint64(r.i64());
    if (!r.ok() || !plainTarget(e.target) || !scratchOf(e.scratch, e.target) || e.newLength < kRemoved) return false;
    entries.push_back(e);
  }
  const qsizetype summed = data.size() - r.remaining();
  const qint64 stored = r.i64();
  return r.ok() && r.remaining() == 0 && quint64(stored) == fnv1a64(QByteArrayView(data).first(summed));
}

QByteArray native(const QString& path) { return QFile::encodeName(path); }

// Whether the file at path holds exactly the content of that length and sum (is gone, for a file the
// change removes).
bool holdsNew(const QString& path, const Entry& e) {
  if (e.newLength == kRemoved) {
    struct stat st;
    return ::lstat(QFile::encodeName(path).constData(), &st) != 0 && errno == ENOENT;
  }
  if (fileSize(path) != e.newLength) return false;
  QByteArray content;
  return readWholeFile(path, content) && content.size() == e.newLength && fnv1a64(content) == e.newSum;
}

// A scratch file whole as it was written: no link (a scratch file is never one), the new content.
bool wholeScratch(const Entry& e) {
  return e.newLength == kRemoved || (!QFileInfo(e.scratch).isSymLink() && holdsNew(e.scratch, e));
}

// Whether the file at path is as it was before the change (missing, when it was missing).
bool holdsOld(const QString& path, const Entry& e) {
  if (!e.oldExists) {
    struct stat st;
    return ::lstat(QFile::encodeName(path).constData(), &st) != 0 && errno == ENOENT;
  }
  QByteArray now;
  return fileSize(path) == e.old.size() && readWholeFile(path, now) && now == e.old;
}

// Puts the change of one file in place: its scratch file renamed over it, or the file removed.
int putInPlace(const Entry& e) {
  if (e.newLength != kRemoved) return renamePath(e.scratch, e.target);
  if (!mayWrite(e.target)) {
    errno = EACCES;
    return -1;
  }
  return removePath(e.target) == 0 || errno == ENOENT ? 0 : -1;
}

// The scratch file's name for a file: hidden, beside it, named after this process, as the start-up
// clean-up knows the scratch files of whole-file writes.
QString scratchNameFor(const QString& target) {
  static quint32 serial = 0;
  const QFileInfo info(target);
  const QString folder = info.path();
  return QStringLiteral("%1.%2.%3-%4.tmp")
      .arg(folder == QLatin1String(".") ? QString() : folder + '/', info.fileName())
      .arg(::getpid())
      .arg(serial++);
}

// The raw calls below put files back after a failure: not counted by the checked calls, as what a
// test made fail must not stop the repair.
bool rawPutBack(const Entry& e) {
  const QByteArray target = native(e.target);
  if (!e.oldExists) return ::unlink(target.constData()) == 0 || errno == ENOENT;
  const QByteArray scratch = native(scratchNameFor(e.target));
  const int fd = openPlainFile(scratch, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0666);
  if (fd < 0) return false;
  followFileOrFolder(fd, e.target, e.target, 07777);
  bool ok = true;
  for (qsizetype done = 0; ok && done < e.old.size();) {
    const ssize_t n = ::write(fd, e.old.constData() + done, size_t(e.old.size() - done));
    if (n < 0 && errno == EINTR) continue;
    ok = n > 0;
    if (ok) done += n;
  }
  ok = ok && ::fsync(fd) == 0;
  ok = ::close(fd) == 0 && ok;
  ok = ok && ::rename(scratch.constData(), target.constData()) == 0;
  if (!ok) ::unlink(scratch.constData());
  return ok;
}

QString namesOf(const std::vector<Entry>& entries) {
  QStringList names;
  for (const Entry& e : entries) names.append(QFileInfo(e.target).fileName());
  return names.join(QStringLiteral(" and "));
}

// Writes a scratch file whole and lasting, with the permission bits of its file.
bool writeScratch(const Entry& e, const QByteArray& content, QString& error) {
  const int fd = openFile(e.scratch, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0666);
  if (fd < 0) {
    error = besideFileErrorText(errno == EEXIST && QFileInfo(e.scratch).isSymLink() ? ELOOP : errno, e.scratch);
    return false;
  }
  // The group and bits of the file it replaces, or of the folder's files for a new one.
  followFileOrFolder(fd, e.target, e.target, 07777);
  int code = 0;
  if (!writeAll(fd, content.constData(), size_t(content.size())) || syncFile(fd) != 0) code = errno;
  if (closeFile(fd) != 0 && code == 0) code = errno;
  if (code != 0) error = systemErrorText(code);
  return code == 0;
}

}  // namespace

QString filesTogetherRecordPath() { return QString::fromLatin1(kRecordName); }

bool replaceFilesTogether(const QList<FileChange>& changes, QString& failedFile, QString& error) {
  std::vector<Entry> entries;
  std::vector<QByteArray> contents;
  for (const FileChange& change : changes) {
    Entry e;
    e.target = resolveFile(change.name);
    QString reason;
    e.oldExists = readWholeFile(e.target, e.old, &reason);
    if (!e.oldExists && fileExists(e.target)) {
      // A file that is there but cannot be read is never written over.
      failedFile = e.target;
      error = reason;
      return false;
    }
    // A file this user may not write is not replaced or removed either.
    if (e.oldExists && !mayWrite(e.target)) {
      failedFile = e.target;
      error = systemErrorText(EACCES);
      return false;
    }
    if (change.remove ? !e.oldExists : e.oldExists && e.old == change.content) continue;
    e.scratch = scratchNameFor(e.target);
    e.newLength = change.remove ? kRemoved : change.content.size();
    e.newSum = change.remove ? 0 : fnv1a64(change.content);
    entries.push_back(e);
    contents.push_back(change.content);
  }
  if (entries.empty()) return true;
  if (entries.size() == 1) {
    failedFile = entries[0].target;
    if (entries[0].newLength == kRemoved) return removeFile(entries[0].target, &error);
    return writeFileAtomically(entries[0].target, contents[0], &error);
  }

  const auto dropScratches = [&entries](size_t from) {
    for (size_t i = from; i < entries.size(); ++i) {
      if (entries[i].newLength != kRemoved) ::unlink(native(entries[i].scratch).constData());
    }
  };
  // 1. Each new content whole and lasting beside its file.
  for (size_t i = 0; i < entries.size(); ++i) {
    if (entries[i].newLength == kRemoved) continue;
    if (!writeScratch(entries[i], contents[i], error)) {
      failedFile = entries[i].target;
      dropScratches(0);
      return false;
    }
  }
  // 2. The record: from here on the change is made.
  struct stat first;
  const int permissions = ::stat(native(entries[0].target).constData(), &first) == 0 ? int(first.st_mode & 0666) : -1;
  if (!writeOwnFileAtomically(kRecordName, encodeRecord(entries), &error, permissions)) {
    // What the user could not save: the change, named by its last file.
    failedFile = entries.back().target;
    dropScratches(0);
    return false;
  }
  // 3. Each file in its place. A rename that fails has the files already renamed put back: the
  // record goes once they are, else it stays for the next start, which finds a scratch file gone
  // and puts every file back.
  for (size_t i = 0; i < entries.size(); ++i) {
    if (putInPlace(entries[i]) != 0) {
      error = systemErrorText(errno);
      failedFile = entries[i].target;
      dropScratches(i);
      bool putBack = true;
      for (size_t j = 0; j < i; ++j) putBack = rawPutBack(entries[j]) && putBack;
      if (putBack) ::unlink(kRecordName);
      syncFolderOf(kRecordName);
      return false;
    }
  }
  for (const Entry& e : entries) syncFolderOf(e.target);
  // 4. Done; a record left by a failed removal is recovered from by the next start, which finds every
  // file new.
  if (removePath(kRecordName) == 0) syncFolderOf(kRecordName);
  return true;
}

bool recoverFilesChangedTogether(QString& error) {
  struct stat st;
  if (::lstat(kRecordName, &st) != 0) return true;
  const auto failed = [&error](const QString& files, const QString& reason) {
    error = QStringLiteral("A change of %1 was cut off and could not be finished or undone.\r\n%2").arg(files, reason);
    return false;
  };
  QByteArray data;
  std::vector<Entry> entries;
  QString reason;
  if (S_ISLNK(st.st_mode)) return failed(QStringLiteral("two files"), besideFileErrorText(ELOOP, kRecordName));
  if (!S_ISREG(st.st_mode))
    return failed(QStringLiteral("two files"), besideFileErrorText(S_ISDIR(st.st_mode) ? EISDIR : ENXIO, kRecordName));
  if (!readWholeFile(kRecordName, data, &reason)) return failed(QStringLiteral("two files"), reason);
  if (!decodeRecord(data, entries)) {
    return failed(QStringLiteral("two files"),
                  QStringLiteral("Its record (%1) cannot be read.").arg(QFileInfo(kRecordName).absoluteFilePath()));
  }
  // A program still making the change holds the locks: it is waited for.
  std::vector<std::unique_ptr<FileLock>> locks;
  for (const Entry& e : entries) {
    locks.push_back(std::make_unique<FileLock>(e.target));
    if (!*locks.back()) return failed(namesOf(entries), saveFailureText(e.target, locks.back()->error()));
  }
  if (::lstat(kRecordName, &st) != 0) return true;
  QByteArray again;
  if (!readWholeFile(kRecordName, again) || again != data) return failed(namesOf(entries), QStringLiteral("It changed while it was read."));

  // The record acts only on the files it was written for: one that holds neither its old nor its
  // new content was put there since (a backup copied back) and is left alone, the user told.
  std::vector<Entry> ours, foreign;
  for (const Entry& e : entries) (holdsNew(e.target, e) || holdsOld(e.target, e) ? ours : foreign).push_back(e);
  // Forward when every file is new or has its scratch file whole; else every file back.
  bool forward = true;
  for (const Entry& e : ours) forward = forward && (holdsNew(e.target, e) || wholeScratch(e));
  for (const Entry& e : ours) {
    if (forward) {
      if (holdsNew(e.target, e)) continue;
      if (putInPlace(e) != 0) return failed(namesOf(entries), saveFailureText(e.target, systemErrorText(errno)));
      syncFolderOf(e.target);
      continue;
    }
    if (e.newLength != kRemoved && !QFileInfo(e.scratch).isSymLink()) removeFile(e.scratch);
    if (holdsOld(e.target, e)) continue;
    const bool back = e.oldExists ? writeFileAtomically(e.target, e.old, &reason) : removeFile(e.target, &reason);
    if (!back) return failed(namesOf(entries), saveFailureText(e.target, reason));
  }
  for (const Entry& e : foreign) {
    if (e.newLength != kRemoved && !QFileInfo(e.scratch).isSymLink()) removeFile(e.scratch);
  }
  if (!foreign.empty()) {
    MsgBox(QStringLiteral("%1 does not hold what a change of %2, which was cut off, left in it: it was put there "
                          "since (a backup copied back?). It was left as it is; check that it agrees with %3.")
               .arg(namesOf(foreign), namesOf(entries), namesOf(ours.empty() ? entries : ours)),
           MsgButtons::OK, MsgIcon::Exclamation, QStringLiteral("Change Not Finished"));
  }
  if (!removeFile(kRecordName, &reason)) return failed(namesOf(entries), saveFailureText(kRecordName, reason));
  syncFolderOf(kRecordName);
  return true;
}

}  // namespace platform

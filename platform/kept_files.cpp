#include "platform/kept_files.h"

#include "platform/program_state.h"
#include "platform/working_folder.h"

#include <QFile>
#include <QSet>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace platform {

struct KeptFile::Entry {
  QString path;
  QByteArray nativePath;  // the path as the system calls take it, for the look of each scope
  int fd = -1;
  FileStamp stamp;
  // The version and whether it lasts (see the rule in the header): both move on together when a
  // version that did not last is found settled.
  mutable quint64 version = 0;
  mutable bool lasting = false;
  // When the stamp was last confirmed: the scope, and this program's write and folder-move counts.
  mutable quint64 checkedIn = 0;
  mutable quint64 writes = 0;
  mutable quint64 moves = 0;
  // The file's first bytes, read once for a version: the headers that every query reads before its
  // records lie there.
  mutable quint64 headVersion = 0;
  mutable QByteArray head;
  // The whole content of a version that does not last, read once in the scope for every value made
  // from it there (such values are made again in each scope until the version lasts).
  mutable quint64 wholeScope = 0;
  mutable quint64 wholeVersion = 0;
  mutable QByteArray whole;
  Entry(QString p, int f, FileStamp s) : path(std::move(p)), nativePath(QFile::encodeName(path)), fd(f), stamp(s) {}
  ~Entry() {
    if (fd >= 0) ::close(fd);
  }
  Entry(const Entry&) = delete;
  Entry& operator=(const Entry&) = delete;
};

namespace {

// Enough for every file of a few tariffs, the service guide's and city files, the profiles and the
// window's pictures; the cache is pruned to the current scope's files beyond.
constexpr qsizetype kMaxKeptFiles = 128;

struct Scopes {
  quint64 stampsTaken = 0;
  quint64 lastVersion = 0;
  quint64 folderLookedIn = 0;  // the scope that last looked at the working folder
};

Scopes scopes;

quint64 newVersion() { return ++scopes.lastVersion; }

// The names noted for noteKeptFilesOpened.
struct OpenedNote {
  bool on = false;
  QSet<QString> names;
};
OpenedNote openedNote;

void noteOpened(const QString& name) {
  if (openedNote.on) openedNote.names.insert(name);
}

QHash<QString, std::shared_ptr<const KeptFile::Entry>>& keptFiles() {
  static ProgramState<QHash<QString, std::shared_ptr<const KeptFile::Entry>>> files(dropKeptFiles);
  return files.value();
}

// Records the look just made: the stamp stands for this scope, these writes and this folder.
void confirm(const KeptFile::Entry& entry) {
  entry.checkedIn = currentKeptFileCheck();
  entry.writes = localWriteCount();
  entry.moves = workingFolderMoves();
}

std::shared_ptr<KeptFile::Entry> openEntry(const QString& name) {
  QString path;
  FileStamp stamp;
  if (!stampFile(name, path, stamp)) return nullptr;
  // Non-blocking: a pipe put at the name since the stamp must not hold the reader; the stamp of the
  // open file below refuses it.
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return nullptr;
  auto entry = std::make_shared<KeptFile::Entry>(path, fd, stamp);
  // The open file itself stamped again: should the name have been replaced between the stamp and
  // the open, the stamp is that of the file read.
  if (!stampOpenFile(fd, entry->stamp)) return nullptr;
  entry->version = newVersion();
  entry->lasting = stampSettledBefore(entry->stamp, wallClockNs());
  return entry;
}

}  // namespace

quint64 keptFileStampCount() { return scopes.stampsTaken; }

bool KeptFile::open(const QString& name) {
  entry_.reset();
  const quint64 scope = currentKeptFileCheck();
  // A scope that opens a file looks at the working folder once, before it trusts anything: a move
  // made behind setWorkingFolder's back (a library's, a test's) counts from there.
  if (scope != 0 && scopes.folderLookedIn != scope) {
    scopes.folderLookedIn = scope;
    lookAtWorkingFolder();
  }
  auto& files = keptFiles();
  const auto it = files.constFind(name);
  if (it != files.constEnd()) {
    const std::shared_ptr<const Entry>& kept = it.value();
    if (scope != 0 && kept->checkedIn == scope && kept->writes == localWriteCount() &&
        kept->moves == workingFolderMoves()) {
      noteOpened(name);
      entry_ = kept;
      return true;
    }
    // The path found when it was opened, looked at directly: while a regular file is there with
    // the same stamp, it is the file resolving the name would find (in another folder a relative
    // path names another inode). Anything else opens the name afresh below.
    FileStamp stamp;
    ++scopes.stampsTaken;
    const qint64 now = wallClockNs();
    if (stampPath(kept->nativePath, stamp) && stamp == kept->stamp) {
      if (!kept->lasting && stampSettledBefore(stamp, now)) {
        kept->version = newVersion();
        kept->lasting = true;
        kept->whole.clear();
      }
      confirm(*kept);
      noteOpened(name);
      entry_ = kept;
      return true;
    }
    files.erase(it);
  }
  std::shared_ptr<Entry> opened = openEntry(name);
  if (!opened) return false;
  noteOpened(name);
  confirm(*opened);
  if (files.size() >= kMaxKeptFiles) {
    files.removeIf([](const auto& kept) {
      return currentKeptFileCheck() == 0 || kept.value()->checkedIn != currentKeptFileCheck();
    });
  }
  files.insert(name, opened);
  entry_ = std::move(opened);
  return true;
}

QString KeptFile::path() const { return entry_ ? entry_->path : QString(); }

qint64 KeptFile::size() const { return entry_ ? entry_->stamp.size : 0; }

quint64 KeptFile::version() const { return entry_ ? entry_->version : 0; }

bool KeptFile::lasting() const { return entry_ && entry_->lasting; }

const FileStamp& KeptFile::stamp() const {
  static const FileStamp none;
  return entry_ ? entry_->stamp : none;
}

namespace {

// Exactly count bytes at offset into data; false when the file ends first.
bool preadAll(int fd, char* data, qint64 offset, qint64 count) {
  qint64 done = 0;
  while (done < count) {
    const ssize_t got = ::pread(fd, data + done, size_t(count - done), off_t(offset + done));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;  // shortened since it was opened: the next check opens it anew
    done += got;
  }
  return true;
}

// Enough for the longest header of the tariff files.
constexpr qint64 kHeadLength = 512;

// The small reads made in check scopes, by the version they were read from: a record asked again
// (a point looked up by several labels, then by the query; a lane typed as the new origin under the
// old destination, then as the new pair) is the bytes read. Records, not blocks; the oldest gives
// way. Reads of a version that is not lasting go with the scope they were read in.
constexpr qint64 kKeptReadLength = 2048;
constexpr size_t kKeptReads = 64;

struct KeptRead {
  quint64 version = 0;  // the file's version: unique for the run
  qint64 offset = 0;
  QByteArray bytes;
  quint64 scope = 0;  // the scope it was read in, 0 when its version lasts
};

struct KeptReads {
  std::vector<KeptRead> reads;
  size_t next = 0;
};

KeptReads keptReads;

bool keptForScope(const KeptRead& read) { return read.scope == 0 || read.scope == currentKeptFileCheck(); }

bool readKept(quint64 version, qint64 offset, qint64 count, QByteArray& out) {
  for (const KeptRead& read : keptReads.reads) {
    if (read.version == version && offset >= read.offset && offset + count <= read.offset + read.bytes.size() &&
        keptForScope(read)) {
      out = read.bytes.mid(offset - read.offset, count);
      return true;
    }
  }
  return false;
}

void keepRead(quint64 version, qint64 offset, const QByteArray& bytes, bool lasting) {
  KeptRead read{version, offset, bytes, lasting ? 0 : currentKeptFileCheck()};
  if (keptReads.reads.size() < kKeptReads) {
    keptReads.reads.push_back(std::move(read));
    return;
  }
  keptReads.reads[keptReads.next] = std::move(read);
  keptReads.next = (keptReads.next + 1) % kKeptReads;
}

}  // namespace

bool KeptFile::readAt(qint64 offset, qint64 count, QByteArray& out) const {
  out.clear();
  const qint64 size = this->size();
  if (!entry_ || offset < 0 || count < 0 || offset > size || count > size - offset) return false;
  const Entry& e = *entry_;
  if (offset + count <= kHeadLength) {
    if (e.headVersion != e.version) {
      QByteArray head(qMin(kHeadLength, e.stamp.size), Qt::Uninitialized);
      if (!preadAll(e.fd, head.data(), 0, head.size())) head.clear();
      e.head = std::move(head);
      e.headVersion = e.version;
    }
    if (offset + count <= e.head.size()) {
      out = e.head.mid(offset, count);
      return true;
    }
  }
  const bool wholeOfNew = currentKeptFileCheck() != 0 && !e.lasting && offset == 0 && count == size;
  if (wholeOfNew && e.wholeScope == currentKeptFileCheck() && e.wholeVersion == e.version) {
    out = e.whole;
    return true;
  }
  const bool keep = currentKeptFileCheck() != 0 && count <= kKeptReadLength;
  if (keep && readKept(e.version, offset, count, out)) return true;
  QByteArray data(count, Qt::Uninitialized);
  if (!preadAll(e.fd, data.data(), offset, count)) return false;
  if (keep) keepRead(e.version, offset, data, e.lasting);
  if (wholeOfNew) {
    e.wholeScope = currentKeptFileCheck();
    e.wholeVersion = e.version;
    e.whole = data;
  }
  out = std::move(data);
  return true;
}

bool KeptFileReader::readAt(qint64 offset, qint64 count, QByteArray& out) {
  out.clear();
  const qint64 size = file_.size();
  if (!file_.isOpen() || offset < 0 || count < 0 || offset > size || count > size - offset) return false;
  const bool within = offset >= blockOffset_ && offset + count <= blockOffset_ + block_.size();
  if (!within) {
    // A piece longer than a block is read alone; the file's first bytes are kept with the file.
    if (count > blockLength_ || offset + count <= kHeadLength) return file_.readAt(offset, count, out);
    if (!file_.readAt(offset, qMin(blockLength_, size - offset), block_)) {
      block_.clear();
      return false;
    }
    blockOffset_ = offset;
  }
  out = block_.mid(offset - blockOffset_, count);
  return true;
}

bool keptFileExists(const QString& name) {
  KeptFile file;
  return file.open(name);
}

void forgetEarlierReads() { keptReads = KeptReads{}; }

void noteKeptFilesOpened(bool on) { openedNote = OpenedNote{on, {}}; }

QStringList takeKeptFilesOpened() {
  QStringList names(openedNote.names.cbegin(), openedNote.names.cend());
  openedNote.names.clear();
  return names;
}

void dropKeptFiles() {
  keptFiles().clear();
  forgetEarlierReads();
}

namespace {

std::vector<FileValueCache*>& fileValueCaches();

void emptyFileValueCaches() {
  for (FileValueCache* cache : fileValueCaches()) cache->clear();
}

std::vector<FileValueCache*>& fileValueCaches() {
  static ProgramState<std::vector<FileValueCache*>> alive(emptyFileValueCaches);
  return alive.value();
}

}  // namespace

FileValueCache::FileValueCache() { fileValueCaches().push_back(this); }

FileValueCache::~FileValueCache() { std::erase(fileValueCaches(), this); }

}  // namespace platform

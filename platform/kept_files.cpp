#include "platform/kept_files.h"

#include "platform/folder_watch.h"
#include "platform/program_state.h"

#include <QFile>
#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <mutex>
#include <unistd.h>
#include <vector>

namespace platform {

struct KeptFile::Entry {
  QString path;
  QByteArray nativePath;  // the path as the system calls take it, for the check of each scope
  int fd = -1;
  quint64 version = 0;
  FileStamp stamp;
  mutable quint64 checkedIn = 0;  // the check scope that last confirmed the stamp
  mutable quint64 writes = 0;     // this program's write count then: a write of its own looks again
  // The working folder's change count when the stamp was last confirmed; 0 when the file is not
  // watched (it lies elsewhere, or its folder cannot be watched), so that every scope stamps it.
  mutable quint64 watchedAt = 0;
  // The folder of a file named by a full path, empty for a bare name; such a file lies in the
  // working folder while that folder is the watched one.
  QByteArray folder;
  mutable bool inWorkingFolder = false;
  mutable bool watched = false;
  // Its last change lay safely in the past when it was opened: a later change gives it another
  // stamp, so that while this version stands its bytes are the bytes read (see readAt).
  bool settledWhenOpened = false;
  // The file's first bytes, read once for this version of it: the headers that every query reads
  // before its records lie there.
  mutable std::once_flag headOnce;
  mutable QByteArray head;
  Entry(QString p, int f, FileStamp s)
      : path(std::move(p)), nativePath(QFile::encodeName(path)), fd(f), stamp(s),
        inWorkingFolder(!nativePath.contains('/')) {
    if (nativePath.startsWith('/')) folder = nativePath.left(qMax(qsizetype(1), nativePath.lastIndexOf('/')));
  }
  // Whether the file lies in the watched working folder as this scope found it (changes non-zero).
  void lookWhereItLies(quint64 changes) const {
    if (!folder.isEmpty()) inWorkingFolder = changes != 0 && isWatchedFolder(folder);
  }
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

std::atomic<quint64> lastScope{0};
std::atomic<quint64> stampsTaken{0};
std::atomic<quint64> lastVersion{0};
thread_local int scopeDepth = 0;
thread_local quint64 currentScope = 0;

struct KeptFiles {
  std::mutex mutex;
  QHash<QString, std::shared_ptr<const KeptFile::Entry>> byName;
};

KeptFiles& keptFiles() {
  static KeptFiles files;
  static const bool registered = (registerStateReset(dropKeptFiles), true);
  (void)registered;
  return files;
}

// The working folder's change count for this scope, taken before a file is stamped: a change made
// after it is counted by the next scope's look.
quint64 folderChanges() { return currentScope != 0 ? workingFolderChanges(currentScope) : 0; }

std::shared_ptr<KeptFile::Entry> openEntry(const QString& name) {
  const quint64 changes = folderChanges();
  QString path;
  FileStamp stamp;
  if (!stampFile(name, path, stamp)) return nullptr;
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  // Should the file be replaced between the stamp and the open, the next check sees a stamp unlike
  // this one and opens it again.
  auto entry = std::make_shared<KeptFile::Entry>(path, fd, stamp);
  entry->version = lastVersion.fetch_add(1, std::memory_order_relaxed) + 1;
  entry->lookWhereItLies(changes);
  if (changes != 0 && entry->inWorkingFolder && watchKeptFile(fd)) {
    // Stamped again now that it is watched, so that no write falls between the stamp and the watch.
    if (!stampOpenFile(fd, entry->stamp)) return nullptr;
    entry->watched = true;
    entry->watchedAt = changes;
  }
  entry->settledWhenOpened = stampSettledBefore(entry->stamp, wallClockNs());
  return entry;
}

}  // namespace

KeptFileCheck::KeptFileCheck() {
  if (scopeDepth++ == 0) currentScope = lastScope.fetch_add(1, std::memory_order_relaxed) + 1;
}

KeptFileCheck::~KeptFileCheck() {
  if (--scopeDepth == 0) currentScope = 0;
}

quint64 currentKeptFileCheck() { return currentScope; }

quint64 keptFileStampCount() { return stampsTaken.load(std::memory_order_relaxed); }

bool KeptFile::open(const QString& name) {
  entry_.reset();
  KeptFiles& files = keptFiles();
  std::lock_guard lock(files.mutex);
  const auto it = files.byName.constFind(name);
  if (it != files.byName.constEnd()) {
    const std::shared_ptr<const Entry>& kept = it.value();
    if (currentScope != 0 && kept->checkedIn == currentScope && kept->writes == localWriteCount()) {
      entry_ = kept;
      return true;
    }
    // Nothing reported in the folder since the stamp was confirmed: the file is as it was.
    const quint64 changes = kept->inWorkingFolder || !kept->folder.isEmpty() ? folderChanges() : 0;
    if (changes != 0 && kept->inWorkingFolder && kept->watched && kept->watchedAt == changes &&
        kept->writes == localWriteCount()) {
      kept->checkedIn = currentScope;
      entry_ = kept;
      return true;
    }
    kept->lookWhereItLies(changes);
    // A file first kept where or when nothing was watched is watched from now on.
    if (changes != 0 && kept->inWorkingFolder && !kept->watched) kept->watched = watchKeptFile(kept->fd);
    // The path found when it was opened, looked at directly: while a regular file is there it is
    // what resolving the name would find again, so only its stamp needs comparing. Anything else
    // opens the name afresh below.
    FileStamp stamp;
    stampsTaken.fetch_add(1, std::memory_order_relaxed);
    if (stampPath(kept->nativePath, stamp) && stamp == kept->stamp) {
      kept->watchedAt = kept->watched && kept->inWorkingFolder ? changes : 0;
      kept->checkedIn = currentScope;
      kept->writes = localWriteCount();
      entry_ = kept;
      return true;
    }
    files.byName.erase(it);
  }
  std::shared_ptr<Entry> opened = openEntry(name);
  if (!opened) return false;
  opened->checkedIn = currentScope;
  opened->writes = localWriteCount();
  if (files.byName.size() >= kMaxKeptFiles) {
    files.byName.removeIf([](const auto& kept) { return currentScope == 0 || kept.value()->checkedIn != currentScope; });
  }
  files.byName.insert(name, opened);
  entry_ = std::move(opened);
  return true;
}

QString KeptFile::path() const { return entry_ ? entry_->path : QString(); }

qint64 KeptFile::size() const { return entry_ ? entry_->stamp.size : 0; }

quint64 KeptFile::version() const { return entry_ ? entry_->version : 0; }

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
// The small reads of this thread's current check scope: within a scope each file is the version
// the scope confirmed, so a record asked again (a point looked up by several labels, then by the
// query) is the bytes read. Records, not blocks; the oldest gives way.
constexpr qint64 kScopeReadLength = 2048;
constexpr size_t kScopeReads = 32;

struct ScopeRead {
  quint64 version = 0;  // the file's version: unique for the run
  qint64 offset = 0;
  QByteArray bytes;
  bool lasting = false;  // of a version settled when opened
};

// The reads of the current scope, and those of the last scope before it that read anything. A
// typed lane is set up twice, the new origin under the old destination and then the new pair, in
// two scopes: the second reads much of what the first read. A version confirmed by a later scope
// whose file was settled when opened holds the same bytes (any change since would have given it
// another stamp), so those reads are answered in the next reading scope too, and no further.
struct ScopeReads {
  quint64 scope = 0;
  size_t next = 0;
  std::vector<ScopeRead> reads;
  std::vector<ScopeRead> earlier;
};

thread_local ScopeReads scopeReads;

// Makes the current scope's reads the ones kept, the last reading scope's becoming the earlier ones.
void enterScope() {
  if (scopeReads.scope == currentScope) return;
  if (!scopeReads.reads.empty()) {
    scopeReads.earlier.clear();
    for (ScopeRead& read : scopeReads.reads)
      if (read.lasting) scopeReads.earlier.push_back(std::move(read));
    scopeReads.reads.clear();
  }
  scopeReads.scope = currentScope;
  scopeReads.next = 0;
}

const ScopeRead* findRead(const std::vector<ScopeRead>& reads, quint64 version, qint64 offset, qint64 count) {
  for (const ScopeRead& read : reads) {
    if (read.version == version && offset >= read.offset && offset + count <= read.offset + read.bytes.size())
      return &read;
  }
  return nullptr;
}

void keepInScope(quint64 version, qint64 offset, const QByteArray& bytes, bool lasting) {
  if (scopeReads.reads.size() < kScopeReads) {
    scopeReads.reads.push_back({version, offset, bytes, lasting});
    return;
  }
  scopeReads.reads[scopeReads.next] = {version, offset, bytes, lasting};
  scopeReads.next = (scopeReads.next + 1) % kScopeReads;
}

bool readInScope(quint64 version, qint64 offset, qint64 count, QByteArray& out) {
  enterScope();
  if (const ScopeRead* read = findRead(scopeReads.reads, version, offset, count)) {
    out = read->bytes.mid(offset - read->offset, count);
    return true;
  }
  if (const ScopeRead* read = findRead(scopeReads.earlier, version, offset, count)) {
    out = read->bytes.mid(offset - read->offset, count);
    keepInScope(version, read->offset, read->bytes, true);  // kept on for the next scope
    return true;
  }
  return false;
}

}  // namespace

bool KeptFile::readAt(qint64 offset, qint64 count, QByteArray& out) const {
  out.clear();
  const qint64 size = this->size();
  if (!entry_ || offset < 0 || count < 0 || offset > size || count > size - offset) return false;
  if (offset + count <= kHeadLength) {
    const Entry& e = *entry_;
    std::call_once(e.headOnce, [&e] {
      QByteArray head(qMin(kHeadLength, e.stamp.size), Qt::Uninitialized);
      if (preadAll(e.fd, head.data(), 0, head.size())) e.head = std::move(head);
    });
    if (offset + count <= e.head.size()) {
      out = e.head.mid(offset, count);
      return true;
    }
  }
  const bool scoped = currentScope != 0 && count <= kScopeReadLength;
  if (scoped && readInScope(entry_->version, offset, count, out)) return true;
  QByteArray data(count, Qt::Uninitialized);
  if (!preadAll(entry_->fd, data.data(), offset, count)) return false;
  if (scoped) keepInScope(entry_->version, offset, data, entry_->settledWhenOpened);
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

void forgetEarlierReads() { scopeReads = ScopeReads{}; }

void dropKeptFiles() {
  KeptFiles& files = keptFiles();
  std::lock_guard lock(files.mutex);
  files.byName.clear();
}

namespace {

struct FileValueCaches {
  std::mutex mutex;
  std::vector<FileValueCache*> alive;
};

void emptyFileValueCaches();

FileValueCaches& fileValueCaches() {
  static FileValueCaches caches = (registerStateReset(emptyFileValueCaches), FileValueCaches());
  return caches;
}

void emptyFileValueCaches() {
  FileValueCaches& caches = fileValueCaches();
  std::lock_guard lock(caches.mutex);
  for (FileValueCache* cache : caches.alive) cache->clear();
}

}  // namespace

FileValueCache::FileValueCache() {
  FileValueCaches& caches = fileValueCaches();
  std::lock_guard lock(caches.mutex);
  caches.alive.push_back(this);
}

FileValueCache::~FileValueCache() {
  FileValueCaches& caches = fileValueCaches();
  std::lock_guard lock(caches.mutex);
  std::erase(caches.alive, this);
}

}  // namespace platform

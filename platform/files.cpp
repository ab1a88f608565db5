#include "platform/files.h"

#include "platform/file_ops.h"
#include "platform/check_scope.h"
#include "platform/program_state.h"
#include "platform/settle_time.h"
#include "platform/working_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <limits>
#include <ctime>

namespace platform {
namespace {

// How long before a read a file's last change must lie for the read to be trusted while the file's
// stamp stays the same; well above the coarsest timestamp steps of the file systems in use. Tests
// shorten it, so that they need not wait two seconds for a file to settle.
constexpr qint64 kSettleNs = 2'000'000'000;
qint64 settleNs = kSettleNs;

quint64 writesMade = 0;

// What the current check scope has seen at each path: one look at each per scope, the rule of
// kept_files.h, for the names a scope resolves (a file asked for by several checks, the folder) as
// for the files it keeps. Forgotten when the scope ends, and at once when this program changes a
// file or moves to another folder.
struct Look {
  quint64 generation = 0;  // the looks it belongs to (Looks::generation); older ones stand for nothing
  bool exists = false;
  struct stat st {};
};
struct Looks {
  quint64 scope = 0;
  quint64 writes = 0;
  int changes = 0;
  quint64 moves = 0;
  // Moved on where the looks are forgotten: the paths stay in the table, so that each scope's looks
  // reuse the storage of the last.
  quint64 generation = 1;
  QHash<QByteArray, Look> at;
};

// Paths kept beyond this are dropped with the looks they stood for.
constexpr qsizetype kMaxLookedAtPaths = 1024;

void forgetLooks();

Looks& scopeLooks() {
  static ProgramState<Looks> looks(forgetLooks);
  return looks.value();
}

void forgetLooks() { scopeLooks() = Looks{}; }

// stat, once per path in a check scope.
bool lookAt(const QByteArray& path, struct stat& st) {
  const quint64 scope = currentKeptFileCheck();
  if (scope == 0) return ::stat(path.constData(), &st) == 0;
  Looks& looks = scopeLooks();
  if (looks.scope != scope || looks.writes != writesMade || looks.changes != fileChangeCount() ||
      looks.moves != workingFolderMoves()) {
    ++looks.generation;
    if (looks.at.size() > kMaxLookedAtPaths) looks.at.clear();
    looks.scope = scope;
    looks.writes = writesMade;
    looks.changes = fileChangeCount();
    looks.moves = workingFolderMoves();
  }
  Look& look = looks.at[path];
  if (look.generation == looks.generation) {
    if (!look.exists) errno = ENOENT;
    else st = look.st;
    return look.exists;
  }
  look.generation = looks.generation;
  look.exists = ::stat(path.constData(), &look.st) == 0;
  if (look.exists) st = look.st;
  return look.exists;
}

bool statPath(const QString& path, struct stat& st) { return lookAt(QFile::encodeName(path), st); }

bool pathExists(const QString& path) {
  struct stat st;
  return statPath(path, st);
}

qint64 nanoseconds(const struct timespec& t) { return qint64(t.tv_sec) * 1'000'000'000 + t.tv_nsec; }

FileStamp stampOf(const struct stat& st) {
  FileStamp stamp;
  stamp.device = quint64(st.st_dev);
  stamp.inode = quint64(st.st_ino);
  stamp.size = qint64(st.st_size);
  stamp.modifiedNs = nanoseconds(st.st_mtim);
  stamp.changedNs = nanoseconds(st.st_ctim);
  return stamp;
}

// The entries of a folder, for matching names whatever their case. A name that is not there as
// given would otherwise list its folder on every look-up (a missing optional file is asked for on
// every rating). A listing is reused only while the folder's stamp is unchanged and settled, as
// adding, removing or renaming an entry changes the folder's times; within a check scope the folder
// is looked at once, as a kept file is.
struct Listing {
  FileStamp stamp;
  qint64 readNs = 0;
  quint64 writes = 0;
  quint64 scope = 0;  // the scope that last looked at the folder
  quint64 moves = 0;
  QStringList entries;
  QSet<QString> folded;  // the entries' names case-folded
};
struct Listings {
  QHash<QString, Listing> byFolder;
};

void forgetFolderLookups();

Listings& folderListings() {
  static ProgramState<Listings> listings(forgetFolderLookups);
  return listings.value();
}

// Whether the listing was looked at in the current scope, with nothing written or moved since.
bool seenThisScope(const Listing& listing) {
  return currentKeptFileCheck() != 0 && listing.scope == currentKeptFileCheck() && listing.writes == localWriteCount() &&
         listing.moves == workingFolderMoves();
}

// The folder's listing as this scope sees it: the one taken in the scope, or one taken before that
// still stands (the scope's look at the folder finds its stamp unchanged, and settled when it was
// taken); with relist, listed anew when none stands, else null then.
const Listing* folderListing(const QString& dir, bool relist = true) {
  constexpr qsizetype kMaxListings = 64;
  Listings& listings = folderListings();
  const auto it = listings.byFolder.find(dir);
  if (it != listings.byFolder.end() && seenThisScope(*it)) return &*it;

  struct stat st;
  if (!statPath(dir, st) || !S_ISDIR(st.st_mode)) {
    if (it != listings.byFolder.end()) listings.byFolder.erase(it);
    return nullptr;
  }
  const FileStamp stamp = stampOf(st);
  if (it != listings.byFolder.end() && it->stamp == stamp && it->writes == localWriteCount() &&
      stampSettledBefore(stamp, it->readNs)) {
    it->scope = currentKeptFileCheck();
    it->moves = workingFolderMoves();
    return &*it;
  }
  if (!relist) return nullptr;
  Listing listing{stamp, wallClockNs(), localWriteCount(), currentKeptFileCheck(), workingFolderMoves(), {}, {}};
  listing.entries = QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
  for (const QString& entry : std::as_const(listing.entries)) listing.folded.insert(entry.toCaseFolded());
  if (listings.byFolder.size() >= kMaxListings) listings.byFolder.clear();
  return &*listings.byFolder.insert(dir, std::move(listing));
}

QStringList folderEntries(const QString& dir) {
  const Listing* listing = folderListing(dir);
  return listing ? listing->entries : QStringList();
}

// A bare name that the working folder's listing, as this scope sees it, has no entry for in any
// case: missing, with no look of its own. The folder is looked at once in the scope, so that a
// missing optional file (a picture, the lane file of a profile that has none) costs nothing however
// often it is asked for. A listing that does not stand is not taken for this: for a while after the
// folder changed, each scope would list it again, and the names are then looked at as given.
bool absentFromFolder(const QString& name) {
  const Listing* listing = folderListing(QStringLiteral("."), false);
  return listing && !listing->folded.contains(name.toCaseFolded());
}

// The entry of dir whose name equals component ignoring case; an exact match wins. exactMissing:
// the exact name was looked for just before and is not there.
QString matchEntry(const QString& dir, const QString& component, bool exactMissing) {
  if (component == "." || component == "..") return component;
  const QString base = dir.isEmpty() ? QStringLiteral(".") : dir;
  if (!exactMissing && pathExists(base + '/' + component)) return component;
  const QStringList entries = folderEntries(base);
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
// rest as given in found=false. knownMissing: a path just looked for and not found, whose exact
// match the walk need not look for again (a missing optional file is asked for on every rating).
QString walk(const QString& root, const QString& path, bool& found, const QString& knownMissing = QString()) {
  const QStringList parts = path.split('/', Qt::SkipEmptyParts);
  QString current = root;
  found = true;
  for (qsizetype i = 0; i < parts.size(); ++i) {
    const bool exactMissing = !knownMissing.isEmpty() && joinPath(current, parts[i]) == knownMissing;
    const QString entry = found ? matchEntry(current, parts[i], exactMissing) : QString();
    if (entry.isEmpty()) {
      found = false;
      current = joinPath(current, parts[i]);
    } else {
      current = joinPath(current, entry);
    }
  }
  return current;
}

// What was seen of the folders: a new run lists them afresh.
void forgetFolderLookups() {
  folderListings().byFolder.clear();
}

// Whether a look-up of name can be answered from what this scope has seen: a bare name, in a scope.
bool rememberable(const QString& name) {
  return currentKeptFileCheck() != 0 && !name.contains('/') && !name.contains('\\') && !name.contains(':') &&
         name != "." && name != "..";
}

bool knownMissing(const QString& name) { return rememberable(name) && absentFromFolder(name); }

QString resolveLooking(const QString& name, struct stat* st, bool* exists);

// resolveFile, with the status of the path found when st is given and the path exists.
QString resolve(const QString& name, struct stat* st, bool* exists) {
  if (exists) *exists = false;
  if (knownMissing(name)) return name;
  bool found = false;
  struct stat local;
  QString path = resolveLooking(name, st ? st : &local, &found);
  if (exists) *exists = found;
  return path;
}

QString resolveLooking(const QString& name, struct stat* st, bool* exists) {
  if (exists) *exists = false;
  if (name.isEmpty()) return {};
  QString path = name;
  if (path.contains('\\')) path.replace('\\', '/');
  const bool hasDrive = path.size() >= 2 && path[1] == ':' && path[0].isLetter();
  if (hasDrive) path.remove(0, 2);
  const bool rooted = path.startsWith('/');

  // The name as given, in the form the walk below answers it: when it exists, the walk would find
  // it component by component, exact matches first. Most names need no rewriting at all.
  const bool plain = !path.isEmpty() && !path.endsWith('/') && !path.contains(QLatin1String("//"));
  const QString asGiven = plain ? path : path.split('/', Qt::SkipEmptyParts).join('/');
  QString missing;  // the name as given, looked for and not there
  if (!asGiven.isEmpty()) {
    // A drive's path is looked for under the program folder; any other rooted path at the root.
    QString candidate = asGiven;
    if (rooted && !hasDrive && !plain) candidate.prepend('/');
    if (rooted && hasDrive && plain) candidate.remove(0, 1);
    struct stat local;
    if (statPath(candidate, st ? *st : local)) {
      if (exists) *exists = true;
      return candidate;
    }
    missing = candidate;
  }

  bool found = false;
  QString absolute;
  QString result;
  if (rooted && !hasDrive) {
    // A real absolute path of this system (the settings file, a temporary folder) first.
    absolute = walk(QStringLiteral("/"), path, found, missing);
    if (found) result = absolute;
  }
  if (!found) {
    while (path.startsWith('/')) path.remove(0, 1);
    if (path.isEmpty()) {
      result = rooted && !hasDrive ? QStringLiteral("/") : QString();
    } else {
      // A path from a Windows installation is looked for under the program folder, then by its
      // bare name in it.
      const QString relative = walk(QString(), path, found, missing);
      if (found) {
        result = relative;
      } else if (hasDrive || rooted) {
        const QString inFolder = walk(QString(), path.section('/', -1), found);
        if (found) result = inFolder;
      }
      if (!found) result = rooted && !hasDrive ? absolute : relative;
    }
  }
  // A walk that found no match found nothing to look at.
  if (found && st && !result.isEmpty() && statPath(result, *st) && exists) *exists = true;
  return result;
}

}  // namespace

QString programFolder() { return QDir::currentPath(); }

quint64 lookAtWorkingFolder() {
  struct stat st;
  const bool exists = lookAt(QByteArrayLiteral("."), st) && S_ISDIR(st.st_mode);
  return checkWorkingFolder(exists, exists ? quint64(st.st_dev) : 0, exists ? quint64(st.st_ino) : 0);
}

namespace {

// The working folder's entries as workingFolderEntries names them: the folder's stamp, when it was
// first seen, and the number given.
struct FolderEntries {
  FileStamp stamp;
  qint64 seenNs = 0;
  quint64 writes = 0;
  quint64 moves = 0;
  quint64 scope = 0;
  quint64 number = 0;
};

void forgetFolderEntries();

FolderEntries& folderEntriesSeen() {
  static ProgramState<FolderEntries> seen(forgetFolderEntries);
  return seen.value();
}

// Not reset with the program state: a number once given never names other entries.
quint64 lastEntriesNumber = 0;

void forgetFolderEntries() { folderEntriesSeen() = FolderEntries{}; }

}  // namespace

quint64 workingFolderEntries() {
  FolderEntries& seen = folderEntriesSeen();
  const quint64 scope = currentKeptFileCheck();
  if (scope != 0 && seen.scope == scope && seen.writes == writesMade && seen.moves == workingFolderMoves())
    return seen.number;
  struct stat st;
  if (!lookAt(QByteArrayLiteral("."), st) || !S_ISDIR(st.st_mode)) {
    seen = FolderEntries{};
    return 0;
  }
  const FileStamp stamp = stampOf(st);
  // Entries seen while the folder's last change was recent may change again under the same stamp:
  // they get a new number at each look until a look finds the stamp settled.
  if (seen.number == 0 || seen.stamp != stamp || seen.writes != writesMade || seen.moves != workingFolderMoves() ||
      !stampSettledBefore(stamp, seen.seenNs)) {
    seen = FolderEntries{stamp, wallClockNs(), writesMade, workingFolderMoves(), 0, ++lastEntriesNumber};
  }
  seen.scope = scope;
  return seen.number;
}

QString resolveFile(const QString& name) { return resolve(name, nullptr, nullptr); }

bool fileExists(const QString& name) {
  struct stat st;
  bool exists = false;
  resolve(name, &st, &exists);
  return exists && S_ISREG(st.st_mode);
}

bool fileUnreadable(const QString& name) {
  struct stat st;
  bool exists = false;
  const QString path = resolve(name, &st, &exists);
  if (!exists) return false;
  if (!S_ISREG(st.st_mode)) return true;
  // Asked on the path where a read failed: opened directly, outside the counted file operations.
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return true;
  ::close(fd);
  return false;
}

bool stampFile(const QString& name, QString& path, FileStamp& stamp) {
  struct stat st;
  bool exists = false;
  const QString found = resolve(name, &st, &exists);
  if (!exists || !S_ISREG(st.st_mode)) return false;
  path = found;
  stamp = stampOf(st);
  return true;
}

bool stampPath(const QByteArray& nativePath, FileStamp& stamp) {
  struct stat st;
  if (!lookAt(nativePath, st) || !S_ISREG(st.st_mode)) return false;
  stamp = stampOf(st);
  return true;
}

bool stampOpenFile(int fd, FileStamp& stamp) {
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return false;
  stamp = stampOf(st);
  return true;
}

qint64 wallClockNs() {
  struct timespec now;
  clock_gettime(CLOCK_REALTIME, &now);
  return nanoseconds(now);
}

bool stampSettledBefore(const FileStamp& stamp, qint64 readNs) {
  return stamp.modifiedNs < readNs - settleNs && stamp.changedNs < readNs - settleNs;
}

void setSettleTimeForTests(qint64 ms) { settleNs = ms < 0 ? kSettleNs : ms * 1'000'000; }

quint64 localWriteCount() { return writesMade; }

QString existingFile(const QString& name) {
  if (name.isEmpty() || knownMissing(name)) return {};
  struct stat st;
  if (statPath(name, st) && S_ISREG(st.st_mode)) return name;
  bool exists = false;
  const QString path = resolve(name, &st, &exists);
  return exists && S_ISREG(st.st_mode) ? path : QString();
}

bool readFileStart(const QString& name, qint64 limit, QByteArray& out, QString* error) {
  out.clear();
  const auto failed = [error](int code) {
    if (error) *error = systemErrorText(code);
    return false;
  };
  struct stat st;
  bool exists = false;
  const QString path = resolve(name, &st, &exists);
  if (!exists) return failed(ENOENT);
  if (!S_ISREG(st.st_mode)) return failed(S_ISDIR(st.st_mode) ? EISDIR : EINVAL);
  int fd;
  do fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  while (fd < 0 && errno == EINTR);
  if (fd < 0) return failed(errno);

  // Sized for the file as it is now; a file that grows meanwhile is read to its new end.
  struct stat now;
  const qint64 size = ::fstat(fd, &now) == 0 && now.st_size > 0 ? qint64(now.st_size) : 0;
  QByteArray content(qsizetype(std::min(size, limit)), Qt::Uninitialized);
  qsizetype used = 0;
  int code = 0;
  while (used < limit) {
    char probe[4096];
    const bool full = used == content.size();
    const ssize_t n = full ? readOnce(fd, probe, size_t(std::min<qint64>(sizeof probe, limit - used)))
                           : readOnce(fd, content.data() + used, size_t(content.size() - used));
    if (n < 0) {
      code = errno;
      break;
    }
    if (n == 0) break;
    if (full) content.append(probe, n);
    used += n;
  }
  ::close(fd);
  if (code != 0) return failed(code);
  content.truncate(used);
  out = std::move(content);
  return true;
}

bool readWholeFile(const QString& name, QByteArray& out, QString* error) {
  return readFileStart(name, std::numeric_limits<qint64>::max(), out, error);
}

namespace {

// A folder between the program folder and the name that is a link: a file the programs keep for
// themselves is never written through one (a Backup folder pointing elsewhere). Empty when none.
QString linkedFolderOf(const QString& path) {
  if (QDir::isAbsolutePath(path)) return {};
  const QStringList parts = path.split('/', Qt::SkipEmptyParts);
  QString at;
  for (qsizetype i = 0; i + 1 < parts.size(); ++i) {
    at = at.isEmpty() ? parts[i] : at + '/' + parts[i];
    struct stat st;
    if (parts[i] != "." && ::lstat(QFile::encodeName(at).constData(), &st) == 0 && S_ISLNK(st.st_mode)) return at;
  }
  return {};
}

bool writeAtomically(const QString& name, const QByteArray& content, bool followLink, int permissions, QString* error) {
  // Counted before the rename too: a reader that races it compares the count again next time.
  ++writesMade;
  struct Counted {
    ~Counted() { ++writesMade; }
  } counted;
  const auto failed = [error](int code) {
    if (error) *error = systemErrorText(code);
    return false;
  };

  QString path = resolveFile(name);
  if (path.isEmpty()) return failed(ENOENT);
  if (!followLink) {
    const QString linked = linkedFolderOf(path);
    if (!linked.isEmpty()) {
      if (error) *error = besideFileErrorText(ELOOP, linked);
      return false;
    }
  }
  struct stat st;
  const bool exists = ::lstat(QFile::encodeName(path).constData(), &st) == 0;
  if (exists && S_ISLNK(st.st_mode) && !followLink) return failed(ELOOP);
  if (exists && S_ISLNK(st.st_mode)) {
    // The file a link points to is replaced, not the link.
    const QString target = QFileInfo(path).canonicalFilePath();
    if (!target.isEmpty()) path = target;
    if (!statPath(path, st)) return failed(ENOENT);
  }
  if (exists && S_ISDIR(st.st_mode)) return failed(EISDIR);
  if (exists && !followLink && (!S_ISREG(st.st_mode) || st.st_nlink > 1)) return failed(S_ISREG(st.st_mode) ? ELOOP : ENXIO);
  // A file this user may not write is not replaced either: the rename would need only the folder.
  if (exists && !mayWrite(path)) return failed(EACCES);

  // The temporary file sits beside the target, so that the rename stays on one file system.
  const QFileInfo info(path);
  const QString folder = info.path();
  static quint32 serial = 0;
  QString temporary;
  int fd = -1;
  for (int attempt = 0; fd < 0; ++attempt) {
    temporary = QStringLiteral("%1/.%2.%3-%4.tmp")
                    .arg(folder, info.fileName())
                    .arg(::getpid())
                    .arg(serial++);
    fd = openFile(temporary, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0666);
    if (fd < 0 && (errno != EEXIST || attempt >= 100)) return failed(errno);
  }
  // A rewritten file keeps its group and the permissions it had; a new one takes those given, or
  // the folder's.
  struct stat model;
  if (exists) {
    followModel(fd, st, 07777);
  } else if (folderModel(path, model)) {
    if (permissions >= 0) model.st_mode = mode_t(permissions) & 0666;
    followModel(fd, model, 0666);
  }

  int code = 0;
  if (!writeAll(fd, content.constData(), size_t(content.size())) || syncFile(fd) != 0) code = errno;
  // A close can report a write the file system could not finish (a full network disk).
  if (closeFile(fd) != 0 && code == 0) code = errno;
  if (code == 0 && renamePath(temporary, path) != 0) code = errno;
  if (code != 0) {
    // Not through the seam: the temporary file must go whatever the test made fail.
    ::unlink(QFile::encodeName(temporary).constData());
    return failed(code);
  }
  syncFolderOf(path);
  return true;
}

}  // namespace

bool writeFileAtomically(const QString& name, const QByteArray& content, QString* error) {
  return writeAtomically(name, content, true, -1, error);
}

bool writeOwnFileAtomically(const QString& name, const QByteArray& content, QString* error, int permissions) {
  if (!writeAtomically(name, content, false, permissions, error)) {
    for (const int code : {ELOOP, ENXIO, EISDIR, EACCES}) {
      if (error && *error == systemErrorText(code)) *error = besideFileErrorText(code, resolveFile(name));
    }
    return false;
  }
  return true;
}

bool appendToFile(const QString& name, const QByteArray& content, QString* error) {
  const auto failed = [error](int code) {
    if (error) *error = systemErrorText(code);
    return false;
  };
  const QString path = resolveFile(name);
  if (path.isEmpty()) return failed(ENOENT);
  ++writesMade;
  struct Counted {
    ~Counted() { ++writesMade; }
  } counted;

  // A file this append creates is removed again when the append fails.
  bool created = false;
  int fd = openFile(path, O_WRONLY | O_APPEND);
  if (fd < 0 && errno == ENOENT) {
    fd = openFile(path, O_WRONLY | O_APPEND | O_CREAT | O_EXCL, 0666);
    created = fd >= 0;
    if (created) followFileOrFolder(fd, QString(), path);
  }
  if (fd < 0) return failed(errno);
  struct stat st;
  const off_t before = ::fstat(fd, &st) == 0 ? st.st_size : -1;

  // One write of the whole content: a line is either all there or not there at all.
  int code = 0;
  if (!content.isEmpty()) {
    const ssize_t n = writeOnce(fd, content.constData(), size_t(content.size()));
    if (n < 0) code = errno;
    else if (n != content.size()) code = ENOSPC;  // the part written is taken back below
  }
  if (code == 0 && syncFile(fd) != 0) code = errno;
  if (closeFile(fd) != 0 && code == 0) code = errno;
  if (code != 0) {
    // Taken back by name: the descriptor may be gone with the failed close.
    const QByteArray encoded = QFile::encodeName(path);
    if (created) {
      ::unlink(encoded.constData());
    } else if (before >= 0) {
      int truncated;
      do truncated = ::truncate(encoded.constData(), before);
      while (truncated < 0 && errno == EINTR);
    }
    return failed(code);
  }
  if (created) syncFolderOf(path);
  return true;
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

#pragma once
// Data files kept open between queries and read with positioned reads. A rating reads a few
// records from each of a dozen files; opening, checking and closing every file for every record
// cost several times the reads themselves.
//
// The one rule for "has this file changed": a kept file is looked at (one stat of its path) at its
// first use in each check scope, at every open outside a scope, and again after this program writes
// a file or moves to another folder; while its stamp (device, inode, size, modification and change
// times) is the one it was opened with, it is that version, and what was read or made from that
// version stands. Only a version whose last change lay under two seconds before its opening can
// change again under the same stamp (file times are kept in coarse steps), so what was read from such
// a version is kept for the scope it was read in and no longer, until a look finds its stamp two
// seconds old: it is then a new version, lasting from there on.
//
// The programs run one thread: nothing here is locked.
#include "platform/check_scope.h"
#include "platform/files.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace platform {

// How many times a kept file's stamp has been looked at again (for tests and benchmarks): inside a
// scope, once per file unless this program writes or moves.
quint64 keptFileStampCount();

// A handle on a kept file: the interface of RecordFile, with no open or close system call unless
// the file changed.
class KeptFile {
public:
  struct Entry;
  bool open(const QString& name);  // resolved with resolveFile; false when missing
  bool isOpen() const { return bool(entry_); }
  // The path the name was found at (resolveFile's answer); empty when not open.
  QString path() const;
  qint64 size() const;
  const FileStamp& stamp() const;
  // A number that names this version of the file for the run: the same while the file is the one
  // opened, another once it is opened anew (replaced, changed), 0 when not open. What a cache made
  // from the file keeps beside its value.
  quint64 version() const;
  // Whether what is read from this version may be kept past the current scope (see the rule above).
  bool lasting() const;
  // Reads exactly count bytes at offset; false (and out empty) when they are not all there.
  bool readAt(qint64 offset, qint64 count, QByteArray& out) const;
  // Record n (1-based) of length recordLength.
  bool readRecord(qint64 n, qint64 recordLength, QByteArray& out) const {
    // A record number beyond the file is refused before its offset is computed, so that no
    // product overflows.
    if (n < 1 || recordLength <= 0 || n - 1 > size() / recordLength) {
      out.clear();
      return false;
    }
    return readAt((n - 1) * recordLength, recordLength, out);
  }
  qint64 recordCount(qint64 recordLength) const { return recordLength > 0 ? size() / recordLength : 0; }
  void close() { entry_.reset(); }

private:
  std::shared_ptr<const Entry> entry_;
};

// Reads of a kept file that walk through small pieces near one another (the runs of a block, the
// entries of a list): one positioned read fills a block, and the reads that lie within it are
// answered from it. The file must stay open while the reader is used.
class KeptFileReader {
public:
  explicit KeptFileReader(const KeptFile& file, qint64 blockLength = 4096) : file_(file), blockLength_(blockLength) {}
  qint64 size() const { return file_.size(); }
  quint64 version() const { return file_.version(); }
  // Exactly count bytes at offset; false (and out empty) when they are not all there.
  bool readAt(qint64 offset, qint64 count, QByteArray& out);

private:
  const KeptFile& file_;
  qint64 blockLength_;
  qint64 blockOffset_ = 0;
  QByteArray block_;
};

// For benchmarks: while on, the names of the kept files opened are noted, each once; taking them
// starts the note afresh.
void noteKeptFilesOpened(bool on);
QStringList takeKeptFilesOpened();

// An existing regular file, kept open for the reads that follow.
bool keptFileExists(const QString& name);

// Forgets the records read in earlier scopes, which a later scope would otherwise be given again:
// for measuring a scope that finds none of its records read before.
void forgetEarlierReads();

// Closes every kept file; the next use of each opens it anew. For whatever replaces the data
// files (the data update's install); also the module's registered state reset.
void dropKeptFiles();

// Every cache of values made from files, alive: the program-state reset empties them all, so that
// a new run parses each file again.
class FileValueCache {
public:
  FileValueCache(const FileValueCache&) = delete;
  FileValueCache& operator=(const FileValueCache&) = delete;
  virtual void clear() = 0;

protected:
  FileValueCache();
  virtual ~FileValueCache();
};

// A value made from a file's whole content (a parsed table), made again only for another version
// of the file; a value of a version that is not lasting is kept for the scope it was made in.
template <typename T>
class PerFileVersion : public FileValueCache {
public:
  using Make = std::function<T(const QByteArray& content)>;
  // maxKept: how many files' values are kept before all are dropped.
  explicit PerFileVersion(Make make, qsizetype maxKept = 32) : make_(std::move(make)), maxKept_(maxKept) {}

  // Null when the file is missing or cannot be read whole.
  std::shared_ptr<const T> get(const QString& name) {
    KeptFile file;
    if (!file.open(name)) return nullptr;
    const quint64 scope = currentKeptFileCheck();
    const auto it = kept_.constFind(name);
    if (it != kept_.constEnd() && it->version == file.version() && (it->scope == 0 || (scope != 0 && it->scope == scope)))
      return it->value;
    QByteArray content;
    if (!file.readAt(0, file.size(), content)) return nullptr;
    auto value = std::make_shared<const T>(make_(content));
    if (file.lasting() || scope != 0) {
      if (kept_.size() >= maxKept_) kept_.clear();
      kept_.insert(name, Kept{file.version(), file.lasting() ? 0 : scope, value});
    } else {
      kept_.remove(name);
    }
    return value;
  }

  void clear() override { kept_.clear(); }

private:
  struct Kept {
    quint64 version = 0;
    quint64 scope = 0;  // the scope it was made in, 0 when its version lasts
    std::shared_ptr<const T> value;
  };
  Make make_;
  qsizetype maxKept_;
  QHash<QString, Kept> kept_;
};

}  // namespace platform

#include "profiles/profile_store.h"

#include "platform/binary_io.h"
#include "platform/file_lock.h"
#include "platform/file_replace.h"
#include "platform/files.h"
#include "platform/files_together.h"
#include "platform/kept_files.h"
#include "platform/save_failures.h"
#include "platform/program_state.h"
#include "profiles/lane_files.h"

#include <QFile>

#include <memory>
#include <sys/stat.h>
#include <vector>

namespace {

struct ModuleState {
  QList<QByteArray> names;
  int32_t count = 0;
  bool fileChecked = false;
  // The version of Profiles.dat the names were read from (platform/kept_files.h), 0 when they were
  // not read from one: a file replaced on disk has its names read again before a record is found.
  quint64 namesVersion = 0;
};

void resetProfileStore();

ModuleState& moduleState() {
  static platform::ProgramState<ModuleState> s(resetProfileStore);
  return s.value();
}

constexpr int kLength = ProfileRecord::kRecordLength;

// The whole records of content; a partial tail is left out.
QList<QByteArray> wholeRecords(const QByteArray& content) {
  QList<QByteArray> records;
  for (qsizetype at = 0; at + kLength <= content.size(); at += kLength) records.append(content.mid(at, kLength));
  return records;
}

// The names of records read or written whole; the kept file's next version reads them again.
void keepNames(const QList<QByteArray>& records) {
  ModuleState& s = moduleState();
  s.names.clear();
  for (const QByteArray& r : records) s.names.append(r.left(ProfileRecord::kNameLength));
  s.count = int32_t(s.names.size());
  s.namesVersion = 0;
}

QByteArray joined(const QList<QByteArray>& records) {
  QByteArray content;
  content.reserve(records.size() * kLength);
  for (const QByteArray& r : records) content.append(r);
  return content;
}

// Tells the user of a failed write of Profiles.dat (once per action) and answers false.
bool saveFailed(const QString& reason) {
  platform::tellSaveFailure(kProfileFileName, reason);
  return false;
}

bool writeRecords(const QList<QByteArray>& records) {
  QString error;
  return platform::writeFileAtomically(kProfileFileName, joined(records), &error) || saveFailed(error);
}

// The records as they are now, read whole; false (error set) when the file is there but cannot be
// read. A missing file, or one too short to hold a record, starts from the default profile, as it
// would have been made.
bool readRecordsNow(QList<QByteArray>& records, QString& error) {
  QByteArray content;
  if (!platform::readWholeFile(kProfileFileName, content, &error) && platform::fileExists(kProfileFileName)) return false;
  records = wholeRecords(content);
  if (records.isEmpty()) records.append(encodeProfileRecord(newProfileRecord("-Default-")));
  return true;
}

// A change of Profiles.dat: the lock of the file is held from the read to the rename, so that a
// profile another program added or changed meanwhile is read and kept, and the names are taken
// from what the file holds now. A file that is there but cannot be read is never written over
// (every profile in it would be lost): the user is told why.
class ProfileChange {
public:
  ProfileChange() : lock_(kProfileFileName) {
    QString error = lock_.error();
    if (!lock_ || !readRecordsNow(records, error)) {
      saveFailed(error);
      return;
    }
    keepNames(records);
    ready_ = true;
  }
  bool ready() const { return ready_; }
  // Writes the records whole; the names follow what was written.
  bool commit() {
    if (!writeRecords(records)) return false;
    keepNames(records);
    return true;
  }
  // Writes the records whole together with the companion's file, when it has one to change, and
  // the files that change along (the profile's lane file), each locked after Profiles.dat as the
  // recovery from a cut-off change takes them. False (the user told) when nothing was written.
  bool commitWith(const ProfileListCompanion& companion, const AlongsideChanges& changesAlong, bool& together) {
    together = false;
    QList<platform::FileChange> alongside;
    if (changesAlong && !changesAlong(alongside)) return false;
    QList<platform::FileChange> changes;
    if (companion) {
      QList<QByteArray> after;
      for (const QByteArray& r : records) after.append(r.left(ProfileRecord::kNameLength));
      QString file;
      QByteArray content;
      if (!companion(moduleState().names, after, file, content)) return false;
      if (!file.isEmpty()) changes.append({file, content});
    }
    if (changes.isEmpty() && alongside.isEmpty()) return true;
    changes.append({kProfileFileName, joined(records)});
    std::vector<std::unique_ptr<platform::FileLock>> locks;
    for (const platform::FileChange& change : alongside) {
      locks.push_back(std::make_unique<platform::FileLock>(change.name));
      if (!*locks.back()) {
        platform::tellSaveFailure(change.name, locks.back()->error());
        return false;
      }
      changes.append(change);
    }
    QString failedFile, error;
    if (!platform::replaceFilesTogether(changes, failedFile, error)) {
      platform::tellSaveFailure(failedFile, error);
      return false;
    }
    keepNames(records);
    together = true;
    return true;
  }

  QList<QByteArray> records;

private:
  platform::FileLock lock_;
  bool ready_ = false;
};

// The names of the whole records of the file's version.
void loadNamesFrom(const platform::KeptFile& file) {
  ModuleState& s = moduleState();
  s.names.clear();
  QByteArray content;
  if (file.readAt(0, file.size(), content)) {
    for (qsizetype at = 0; at + kLength <= content.size(); at += kLength) {
      s.names.append(content.mid(at, ProfileRecord::kNameLength));
    }
  }
  s.count = int32_t(s.names.size());
  s.namesVersion = file.version();
}

}  // namespace

bool CreateDefaultProfileFile() { return writeRecords({encodeProfileRecord(newProfileRecord("-Default-"))}); }

bool EnsureProfileFile() {
  if (moduleState().fileChecked) return true;
  // Asked before every action of the store: the kept file answers without a system call within a
  // check scope.
  if (platform::keptFileExists(kProfileFileName) || platform::fileExists(kProfileFileName)) return true;
  // Missing: made with its default profile in one rename, so that a failed write leaves nothing
  // half made. A file that is there is never replaced, however short: what is left of the
  // profiles stays for the user to mend, and the rating names it as damaged. Looked at again under
  // the lock: the other program may have made it meanwhile.
  const platform::FileLock lock(kProfileFileName);
  if (!lock) return saveFailed(lock.error());
  if (platform::fileExists(kProfileFileName)) return true;
  if (!CreateDefaultProfileFile()) return false;
  moduleState().fileChecked = true;
  return true;
}

int32_t LoadProfileNames() {
  platform::KeptFile file;
  if (file.open(kProfileFileName)) {
    loadNamesFrom(file);
  } else {
    moduleState().names.clear();
    moduleState().count = 0;
    moduleState().namesVersion = 0;
  }
  return moduleState().count;
}

bool ReadProfileNamesNow(QString* error) {
  QList<QByteArray> records;
  QString readError;
  if (!readRecordsNow(records, readError)) {
    if (error) *error = readError;
    return false;
  }
  keepNames(records);
  return true;
}

int32_t FindProfileIndex(const QByteArray& name) {
  for (int32_t i = 0; i < moduleState().count && i < moduleState().names.size(); ++i) {
    if (moduleState().names[i] == name) return i + 1;
  }
  return 0;
}

int32_t ReadProfileRecord(const QByteArray& name, ProfileRecord& record) {
  platform::KeptFile file;
  if (!file.open(kProfileFileName)) return 0;
  // Names of another version of the file would find the record at the wrong place.
  if (file.version() != moduleState().namesVersion) loadNamesFrom(file);
  const int32_t i = FindProfileIndex(name);
  if (i == 0) return 0;
  QByteArray bytes;
  // A record the file no longer holds whole (it shrank since the names were loaded) is not read.
  if (!file.readRecord(i, kLength, bytes)) return 0;
  record = decodeProfileRecord(bytes);
  return i;
}

int32_t WriteProfileRecord(const ProfileRecord& record, const AlongsideChanges& alongside) {
  ProfileChange change;
  if (!change.ready()) return kProfileWriteFailed;
  const int32_t i = FindProfileIndex(profileKey(record.Name));
  if (i == 0) return 0;
  change.records[i - 1] = encodeProfileRecord(record);
  bool together = false;
  if (!change.commitWith({}, alongside, together)) return kProfileWriteFailed;
  return together || change.commit() ? i : kProfileWriteFailed;
}

int32_t AddProfileRecord(const QByteArray& name, const ProfileRecord& record, const ProfileListCompanion& companion,
                         const AlongsideChanges& alongside) {
  ProfileChange change;
  if (!change.ready()) return kProfileWriteFailed;
  if (FindProfileIndex(profileKey(name)) != 0) return 0;
  // The new record goes directly behind the last record.
  change.records.append(encodeProfileRecord(record));
  bool together = false;
  if (!change.commitWith(companion, alongside, together)) return kProfileWriteFailed;
  return together || change.commit() ? ProfileCount() : kProfileWriteFailed;
}

int32_t DeleteProfileRecord(const QByteArray& name, const ProfileListCompanion& companion) {
  ProfileChange change;
  if (!change.ready()) return kProfileDeleteFailed;
  const int32_t i = FindProfileIndex(name);
  if (i == 0) return 0;
  change.records.removeAt(i - 1);
  // The lane file goes with the profile, in the same change: a kill leaves both or neither.
  const auto alongside = [&name](QList<platform::FileChange>& changes) {
    const QString lanes = laneFileName(name);
    struct stat st;
    if (!lanes.isEmpty() && ::lstat(QFile::encodeName(platform::resolveFile(lanes)).constData(), &st) == 0)
      changes.append({lanes, {}, true});
    return true;
  };
  bool together = false;
  if (!change.commitWith(companion, alongside, together)) return kProfileDeleteFailed;
  // The new file is complete in Profiles.tmp before it replaces Profiles.dat in one rename.
  QString error;
  if (!together && (!platform::writeWholeFile(kProfileScratchFileName, joined(change.records), &error, kProfileFileName) ||
                    !platform::renameOver(kProfileScratchFileName, kProfileFileName, &error))) {
    platform::removeFile(kProfileScratchFileName);
    saveFailed(error);
    return kProfileDeleteFailed;
  }
  keepNames(change.records);
  return i;
}

const QList<QByteArray>& ProfileNames() { return moduleState().names; }
int32_t ProfileCount() { return moduleState().count; }

namespace {
void resetProfileStore() {
  moduleState().names.clear();
  moduleState().count = 0;
  moduleState().fileChecked = false;
  moduleState().namesVersion = 0;
}
}  // namespace

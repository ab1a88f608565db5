#include "profiles/profile_store.h"

#include "platform/binary_io.h"
#include "platform/file_lock.h"
#include "platform/file_replace.h"
#include "platform/files.h"
#include "platform/save_failures.h"
#include "platform/program_state.h"
#include "profiles/lane_files.h"

#include <QFile>

namespace {

struct ModuleState {
  QList<QByteArray> names;
  int32_t count = 0;
  bool fileChecked = false;
};

ModuleState& moduleState() {
  static ModuleState s = (platform::registerStateReset(resetProfileStoreForTests), ModuleState());
  return s;
}

constexpr int kLength = ProfileRecord::kRecordLength;

// The whole records of content; a partial tail is left out.
QList<QByteArray> wholeRecords(const QByteArray& content) {
  QList<QByteArray> records;
  for (qsizetype at = 0; at + kLength <= content.size(); at += kLength) records.append(content.mid(at, kLength));
  return records;
}

void keepNames(const QList<QByteArray>& records) {
  moduleState().names.clear();
  for (const QByteArray& r : records) moduleState().names.append(r.left(ProfileRecord::kNameLength));
  moduleState().count = int32_t(moduleState().names.size());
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

// A change of Profiles.dat: the lock of the file is held from the read to the rename, so that a
// profile another program added or changed meanwhile is read and kept, and the names are taken
// from what the file holds now. A file that is there but cannot be read is never written over
// (every profile in it would be lost): the user is told why. A missing file, or one too short to
// hold a record, starts from the default profile, as it would have been made.
class ProfileChange {
public:
  ProfileChange() : lock_(kProfileFileName) {
    if (!lock_) {
      saveFailed(lock_.error());
      return;
    }
    QByteArray content;
    QString error;
    if (!platform::readWholeFile(kProfileFileName, content, &error) && platform::fileExists(kProfileFileName)) {
      saveFailed(error);
      return;
    }
    records = wholeRecords(content);
    if (records.isEmpty()) records.append(encodeProfileRecord(newProfileRecord("-Default-")));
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

  QList<QByteArray> records;

private:
  platform::FileLock lock_;
  bool ready_ = false;
};

}  // namespace

bool CreateDefaultProfileFile() { return writeRecords({encodeProfileRecord(newProfileRecord("-Default-"))}); }

bool EnsureProfileFile() {
  if (moduleState().fileChecked) return true;
  if (platform::fileSize(kProfileFileName) >= kLength) return true;  // checked again on the next call
  // Missing, or shorter than one record so that nothing in it can be read: replaced by the default
  // file in one rename, so that a failed write leaves what was there. Not checked again until a
  // write succeeds. Looked at again under the lock: the other program may have made it meanwhile.
  const platform::FileLock lock(kProfileFileName);
  if (!lock) return saveFailed(lock.error());
  if (platform::fileSize(kProfileFileName) >= kLength) return true;
  if (!CreateDefaultProfileFile()) return false;
  // Made writable as a new file would be: the short file may have been marked read-only.
  const QString path = platform::resolveFile(kProfileFileName);
  QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::WriteOwner | QFileDevice::ReadOwner);
  moduleState().fileChecked = true;
  return true;
}

int32_t LoadProfileNames(QString* error) {
  QByteArray content;
  QString readError;
  if (!platform::readWholeFile(kProfileFileName, content, &readError) && platform::fileExists(kProfileFileName) &&
      error) {
    *error = readError;
  }
  keepNames(wholeRecords(content));
  return moduleState().count;
}

int32_t FindProfileIndex(const QByteArray& name) {
  for (int32_t i = 0; i < moduleState().count && i < moduleState().names.size(); ++i) {
    if (moduleState().names[i] == name) return i + 1;
  }
  return 0;
}

int32_t ReadProfileRecord(const QByteArray& name, ProfileRecord& record) {
  const int32_t i = FindProfileIndex(name);
  if (i == 0) return 0;
  platform::RecordFile file;
  QByteArray bytes;
  // A record the file no longer holds whole (it shrank since the names were loaded) is not read.
  if (!file.open(kProfileFileName) || !file.readRecord(i, kLength, bytes)) return 0;
  record = decodeProfileRecord(bytes);
  return i;
}

int32_t WriteProfileRecord(const ProfileRecord& record) {
  ProfileChange change;
  if (!change.ready()) return kProfileWriteFailed;
  const int32_t i = FindProfileIndex(profileKey(record.Name));
  if (i == 0) return 0;
  change.records[i - 1] = encodeProfileRecord(record);
  return change.commit() ? i : kProfileWriteFailed;
}

int32_t AddProfileRecord(const QByteArray& name, const ProfileRecord& record) {
  ProfileChange change;
  if (!change.ready()) return kProfileWriteFailed;
  if (FindProfileIndex(profileKey(name)) != 0) return 0;
  // The new record goes directly behind the last record.
  change.records.append(encodeProfileRecord(record));
  return change.commit() ? ProfileCount() : kProfileWriteFailed;
}

int32_t DeleteProfileRecord(const QByteArray& name) {
  ProfileChange change;
  if (!change.ready()) return kProfileDeleteFailed;
  const int32_t i = FindProfileIndex(name);
  if (i == 0) return 0;
  change.records.removeAt(i - 1);
  // The new file is complete in Profiles.tmp before it replaces Profiles.dat in one rename.
  QString error;
  if (!platform::writeWholeFile(kProfileScratchFileName, joined(change.records), &error) ||
      !platform::renameOver(kProfileScratchFileName, kProfileFileName, &error)) {
    platform::removeFile(kProfileScratchFileName);
    saveFailed(error);
    return kProfileDeleteFailed;
  }
  keepNames(change.records);

  // The lane file goes only once the profile is gone, so a failed delete keeps both.
  const QString lanes = laneFileName(name);
  if (!lanes.isEmpty() && platform::fileExists(lanes)) platform::removeFile(lanes);
  return i;
}

const QList<QByteArray>& ProfileNames() { return moduleState().names; }
int32_t ProfileCount() { return moduleState().count; }

void resetProfileStoreForTests() {
  moduleState().names.clear();
  moduleState().count = 0;
  moduleState().fileChecked = false;
}

#include "profiles/profile_store.h"

#include "platform/binary_io.h"
#include "platform/file_replace.h"
#include "platform/files.h"
#include "platform/kept_files.h"
#include "platform/save_failures.h"
#include "platform/program_state.h"
#include "profiles/lane_files.h"

#include <QFile>

namespace {

struct ModuleState {
  QList<QByteArray> names;
  int32_t count = 0;
  bool fileChecked = false;
  // The version of Profiles.dat the names were read from (platform/kept_files.h), 0 when they were
  // not read from one: a file replaced on disk has its names read again before a record is found.
  quint64 namesVersion = 0;
};

ModuleState& moduleState() {
  static ModuleState s = (platform::registerStateReset(resetProfileStoreForTests), ModuleState());
  return s;
}

constexpr int kLength = ProfileRecord::kRecordLength;

// The whole records of Profiles.dat; a partial tail is left out.
QList<QByteArray> readWholeRecords() {
  QList<QByteArray> records;
  QByteArray content;
  if (!platform::readWholeFile(kProfileFileName, content)) return records;
  for (qsizetype at = 0; at + kLength <= content.size(); at += kLength) records.append(content.mid(at, kLength));
  return records;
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
  platform::KeptFile kept;
  if (kept.open(kProfileFileName) && kept.size() >= kLength) return true;
  const qint64 size = platform::fileSize(kProfileFileName);
  if (size >= kLength) return true;  // checked again on the next call
  // Missing, or shorter than one record so that nothing in it can be read: replaced by the default
  // file in one rename, so that a failed write leaves what was there. Not checked again until a
  // write succeeds.
  if (!CreateDefaultProfileFile()) return false;
  // Made writable as a new file would be: the short file may have been marked read-only.
  const QString path = platform::resolveFile(kProfileFileName);
  QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::WriteOwner | QFileDevice::ReadOwner);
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

int32_t WriteProfileRecord(const ProfileRecord& record) {
  const int32_t i = FindProfileIndex(profileKey(record.Name));
  if (i == 0) return 0;
  QList<QByteArray> records = readWholeRecords();
  if (i > records.size()) return 0;
  records[i - 1] = encodeProfileRecord(record);
  return writeRecords(records) ? i : kProfileWriteFailed;
}

int32_t AddProfileRecord(const QByteArray& name, const ProfileRecord& record) {
  if (FindProfileIndex(profileKey(name)) != 0) return 0;
  QList<QByteArray> records = readWholeRecords();
  // The new record goes directly behind the last known record.
  while (records.size() < moduleState().count) records.append(QByteArray(kLength, '\0'));
  const QByteArray encoded = encodeProfileRecord(record);
  if (records.size() == moduleState().count) records.append(encoded);
  else records[moduleState().count] = encoded;
  if (!writeRecords(records)) return kProfileWriteFailed;
  ++moduleState().count;
  moduleState().names.append(encoded.left(ProfileRecord::kNameLength));
  return moduleState().count;
}

int32_t DeleteProfileRecord(const QByteArray& name) {
  const int32_t i = FindProfileIndex(name);
  if (i == 0) return 0;

  const QList<QByteArray> records = readWholeRecords();
  QList<QByteArray> kept;
  for (int32_t n = 1; n <= moduleState().count && n <= records.size(); ++n) {
    if (n != i) kept.append(records[n - 1]);
  }
  // The new file is complete in Profiles.tmp before it replaces Profiles.dat in one rename.
  QString error;
  if (!platform::writeWholeFile(kProfileScratchFileName, joined(kept), &error) ||
      !platform::renameOver(kProfileScratchFileName, kProfileFileName, &error)) {
    platform::removeFile(kProfileScratchFileName);
    saveFailed(error);
    return kProfileWriteFailed;
  }

  moduleState().names.clear();
  for (const QByteArray& r : kept) moduleState().names.append(r.left(ProfileRecord::kNameLength));
  moduleState().count = int32_t(moduleState().names.size());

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
  moduleState().namesVersion = 0;
}

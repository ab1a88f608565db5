/*
 * Keeps one profile in memory as the current one and carries out the actions on it and on the
 * stored profiles. ProfileHandler is the entry: it makes sure of the profile file and the name
 * list, then copies the current profile in or out, or passes the work to the store. Add and Save
 * take the working lanes along in the same change, while Add and Delete also keep the profile
 * control file in step with the list. The registered sinks and the changed flag are shared by the
 * windows and live until the program state is reset.
 */
#include "profiles/profile_handler.h"

#include "platform/file_lock.h"
#include "platform/file_replace.h"
#include "platform/files.h"
#include "platform/interaction.h"
#include "platform/save_failures.h"
#include "platform/program_state.h"
#include "platform/text1252.h"
#include "profiles/lane_files.h"
#include "profiles/profile_control_file.h"
#include "profiles/profile_lists.h"
#include "profiles/profile_store.h"

#include <algorithm>
#include <functional>

namespace {

void resetProfileHandler();

// Built at first use. ProfileHandler copies records in and out of it, so a caller's record is not
// tied to it afterwards.
ProfileRecord& currentProfile() {
  static platform::ProgramState<ProfileRecord> record(resetProfileHandler);
  return record.value();
}

struct ModuleState {
  bool profileChanged = false;
  // The windows' lists, registered by the windows that show them.
  ProfileListSink* loadListSink = nullptr;
  ProfileListSink* ratingListSink = nullptr;
};

ModuleState& moduleState() {
  static platform::ProgramState<ModuleState> s(resetProfileHandler);
  return s.value();
}

const QByteArray kDefaultName = "-Default-";

QString displayName(const QByteArray& key) { return platform::fromWindows1252(platform::trimText(key)); }

// The change that makes the working lanes the profile's stored lanes, written with the profile
// (none without working lanes). False (the user told) when the working file cannot be read.
bool workingLanesChange(const QByteArray& name, QList<platform::FileChange>& alongside) {
  // Cleared first, so that true with an empty list means there is nothing to write alongside.
  // False makes the caller give up the whole change, the profile record included.
  alongside.clear();
  if (!platform::fileExists(kWorkingLaneFileName)) return true;
  QByteArray content;
  QString error;
  if (!platform::readWholeFile(kWorkingLaneFileName, content, &error)) {
    platform::tellSaveFailure(laneFileName(name), error);
    return false;
  }
  alongside.append({laneFileName(name), content});
  return true;
}

// Adds or deletes a profile (change) with the profile control file following the list: both files
// are locked and read first, then written together (platform/files_together.h), so that the two
// never disagree, not even after a kill between them.
int32_t changeProfileList(const QByteArray& key, bool adding,
                          const std::function<int32_t(const ProfileListCompanion&)>& change) {
  // The control file is taken before the profile file, and both are held until change has
  // returned. That keeps the names compared below and the files written from drifting apart.
  ProfileControlFollower control;
  if (!control.ready()) return kProfileWriteFailed;
  const platform::FileLock store(kProfileFileName);
  QString error = store.error();
  // The names are read only once the lock is held; error then carries the reason of whichever step
  // failed.
  if (!store || !ReadProfileNamesNow(&error)) {
    platform::tellSaveFailure(kProfileFileName, error);
    return kProfileWriteFailed;
  }
  // The store calls this with the stored names before and after the change. They are turned into
  // list entries because positions in the shown list differ from those in the file: with "beta"
  // and "Alpha" stored, the list is "-Default-", "Alpha", "beta", and deleting "Alpha" moves
  // "beta" from position 2 to 1.
  return change([&control](const QList<QByteArray>& before, const QList<QByteArray>& after, QString& file,
                           QByteArray& content) {
    return control.moved(profileListEntries(before), profileListEntries(after), file, content);
  });
}

int32_t deleteProfile(const QByteArray& key) {
  const QString shown = displayName(key);
  if (platform::trimText(key) == kDefaultName) {
    platform::MsgBox(QStringLiteral("The '-Default-' profile can not be deleted."), platform::MsgButtons::OK,
                     platform::MsgIcon::Exclamation, QStringLiteral("Delete Error"));
    return 0;
  }
  // The answer is the position the record had, so anything but 0 and the failure code means it is
  // gone.
  const int32_t i = changeProfileList(key, false, [&](const ProfileListCompanion& control) { return DeleteProfileRecord(key, control); });
  if (i == kProfileWriteFailed) {
    // Nothing was deleted and the store has told why: "not found" or "deleted" would both be wrong.
  } else if (i != 0) {
    platform::MsgBox(QStringLiteral("Profile '%1' successfully deleted.").arg(shown), platform::MsgButtons::OK,
                     platform::MsgIcon::None, QStringLiteral("Profile Deleted"));
  } else {
    // Names are matched exactly, blanks and case included.
    platform::MsgBox(QStringLiteral("Profile '%1' not found.\n\nType the name as the Load list shows it.").arg(shown),
                     platform::MsgButtons::OK, platform::MsgIcon::Exclamation, QStringLiteral("Delete Error"));
  }
  // Read again whatever the outcome, so that a list filled next follows the file.
  LoadProfileNames();
  return i;
}

// The index is the class position, so "92.5" is position 11; the empty text at 0 stands for no
// class.
const QString kClassTexts[19] = {QString(),         QStringLiteral("500"), QStringLiteral("400"),
                                 QStringLiteral("300"), QStringLiteral("250"), QStringLiteral("200"),
                                 QStringLiteral("175"), QStringLiteral("150"), QStringLiteral("125"),
                                 QStringLiteral("110"), QStringLiteral("100"), QStringLiteral("92.5"),
                                 QStringLiteral("85"),  QStringLiteral("77.5"), QStringLiteral("70"),
                                 QStringLiteral("65"),  QStringLiteral("60"),  QStringLiteral("55"),
                                 QStringLiteral("50")};

// Lane fields that make a working lane differ from its stored one.
bool sameLane(const LaneDiscountRecord& a, const LaneDiscountRecord& b) {
  if (a.FromLow != b.FromLow || a.FromHigh != b.FromHigh || a.ToLow != b.ToLow || a.ToHigh != b.ToHigh) return false;
  for (int k = 1; k <= 10; ++k) {
    if (a.SingleLine[k] != b.SingleLine[k] || a.JointLine[k] != b.JointLine[k]) return false;
  }
  return a.SingleLineAMC == b.SingleLineAMC && a.JointLineAMC == b.JointLineAMC;
}

bool lanesEdited(const QByteArray& name) {
  const QString stored = laneFileName(name);
  const bool working = platform::fileExists(kWorkingLaneFileName);
  const bool kept = platform::fileExists(stored);
  // Lanes on one side only count as an edit; with neither file there is nothing to compare.
  if (working != kept) return true;
  if (!working) return false;
  const QList<LaneDiscountRecord> a = readLaneFile(kWorkingLaneFileName);
  const QList<LaneDiscountRecord> b = readLaneFile(stored);
  if (a.size() != b.size()) return true;
  // Compared place by place, so the same lanes in another order count as edited.
  for (qsizetype i = 0; i < a.size(); ++i) {
    if (!sameLane(a[i], b[i])) return true;
  }
  return false;
}

// Name is left out because IsProfileEdited gives both records the same one; Flag and Reserved do
// not count as edits either. The texts are compared with their padding, so a field set without it
// would differ from the stored one.
bool sameProfile(const ProfileRecord& a, const ProfileRecord& b) {
  if (a.Description != b.Description || a.SingleLineAMC != b.SingleLineAMC || a.JointLineAMC != b.JointLineAMC ||
      a.DiscountsApply != b.DiscountsApply || a.DefaultZip != b.DefaultZip || a.DefaultZipEnd != b.DefaultZipEnd ||
      a.DefaultClass != b.DefaultClass) {
    return false;
  }
  for (int k = 1; k <= 18; ++k) {
    if (a.ClassException[k] != b.ClassException[k]) return false;
  }
  for (int k = 1; k <= 10; ++k) {
    if (a.SingleLine[k] != b.SingleLine[k] || a.JointLine[k] != b.JointLine[k]) return false;
  }
  return true;
}

}  // namespace

// The sink is not owned: a window has to register nullptr before it is destroyed, or the next fill
// would call into a dead object.
void registerProfileListSink(ProfileListKind kind, ProfileListSink* sink) {
  (kind == ProfileListKind::Load ? moduleState().loadListSink : moduleState().ratingListSink) = sink;
}

ProfileListSink* profileListSink(ProfileListKind kind) {
  return kind == ProfileListKind::Load ? moduleState().loadListSink : moduleState().ratingListSink;
}

int32_t ProfileHandler(int32_t action, ProfileRecord& record) {
  // Without a profile file a write would store the record where the default profile belongs.
  const bool fileReady = EnsureProfileFile();
  // EnsureProfileFile has already told the user why. The other actions go on, since they do not
  // write a record.
  if (!fileReady && (action == kProfileAdd || action == kProfileSave || action == kProfileDelete)) {
    return kProfileWriteFailed;
  }
  if (ProfileCount() == 0) LoadProfileNames();

  switch (action) {
  case kProfileLoad: {
    // A name that is not found leaves the record as it was passed in, and that record still
    // becomes the current one; only the answer 0 tells the caller.
    const int32_t i = ReadProfileRecord(profileKey(record.Name), record);
    currentProfile() = record;
    return i;
  }
  case kProfileAdd: {
    const QByteArray key = profileKey(record.Name);
    const int32_t i = changeProfileList(key, true, [&](const ProfileListCompanion& control) {
      return AddProfileRecord(key, record, control,
                              [&key](QList<platform::FileChange>& lanes) { return workingLanesChange(key, lanes); });
    });
    // 0 means the name is already stored. Then, as after a failure, the current profile stays what
    // it was.
    if (i <= 0) return i;
    LoadProfileNames();
    currentProfile() = record;
    return i;
  }
  case kProfileSave: {
    // The record and its lanes are stored together or not at all.
    const QByteArray key = profileKey(record.Name);
    int32_t i = WriteProfileRecord(record, [&key](QList<platform::FileChange>& lanes) { return workingLanesChange(key, lanes); });
    // Set even when the write failed, so that the user's edits stay in memory for another try.
    currentProfile() = record;
    // A name that is not stored still has its lanes stored.
    QList<platform::FileChange> lanes;
    // The store asks for the lanes only after it has found the record, so for an absent name they
    // are collected here. Storing them does not change the answer, which stays 0.
    if (i == 0 && !workingLanesChange(key, lanes)) return kProfileWriteFailed;
    if (i == 0 && !lanes.isEmpty()) {
      const platform::FileLock lock(lanes.first().name);
      QString failedFile = lanes.first().name, error = lock.error();
      if (!lock || !platform::replaceFilesTogether(lanes, failedFile, error)) {
        platform::tellSaveFailure(failedFile, error);
        i = kProfileWriteFailed;
      }
    }
    return i;
  }
  // The current profile in memory is left alone, even when it is the one deleted.
  case kProfileDelete:
    return deleteProfile(profileKey(record.Name));
  case kProfileSetCurrent:
    currentProfile() = record;
    return 0;
  case kProfileGetCurrent:
    record = currentProfile();
    return 0;
  case kProfileFillLoadList:
  case kProfileFillRatingList:
    // Read from disk first, so that profiles added by another program appear in the list.
    LoadProfileNames();
    FillProfileList(action);
    return 0;
  default:
    return 0;
  }
}

QStringList sortedProfileNames(const QList<QByteArray>& names) {
  QStringList sorted;
  for (const QByteArray& name : names) sorted.append(displayName(name));
  // Stable, so names that differ only in case keep their order in the file.
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
  return sorted;
}

QStringList profileListEntries(const QList<QByteArray>& names) {
  QStringList entries{QStringLiteral("-Default-")};
  for (const QString& name : sortedProfileNames(names)) {
    // Left out here because it already stands first. The comparison minds case, so a stored
    // "-default-" remains an entry of its own.
    if (name != QLatin1String("-Default-")) entries.append(name);
  }
  return entries;
}

// Shows the names held in memory without reading the file; ProfileHandler loads them just before.
void FillProfileList(int32_t action) {
  ProfileListSink* sink = profileListSink(action == kProfileFillLoadList ? ProfileListKind::Load : ProfileListKind::Rating);
  if (!sink) return;
  sink->clearProfiles();
  sink->setSortedProfiles(sortedProfileNames(ProfileNames()));
  for (const QString& name : profileListEntries(ProfileNames())) sink->addProfile(name);
}

void ClassNameIndex(const QString& request, QString& text, int16_t& position) {
  if (request == QLatin1String("NAME")) {
    text = position >= 0 && position <= 18 ? kClassTexts[position] : QString();
    return;
  }
  // Only blanks are trimmed: a class text with any other character around it is no class.
  qsizetype first = 0, last = text.size();
  while (first < last && text[first] == QLatin1Char(' ')) ++first;
  while (last > first && text[last - 1] == QLatin1Char(' ')) --last;
  const QString wanted = text.mid(first, last - first);
  // Set before the search, so a text that matches no class, such as "92.50", answers 0.
  position = 0;
  for (int16_t i = 1; i <= 18; ++i) {
    if (kClassTexts[i] == wanted) {
      position = i;
      return;
    }
  }
}

bool SaveCurrentProfile() {
  ProfileRecord record;
  ProfileHandler(kProfileGetCurrent, record);
  const bool saved = ProfileHandler(kProfileSave, record) > 0;
  // The rating window reloads its profile when the editor closes if this was the one it uses.
  const ProfileListSink* ratingList = profileListSink(ProfileListKind::Rating);
  // Both names are trimmed, as record.Name carries its padding and the list shows names without
  // it.
  if (ratingList && displayName(record.Name) == ratingList->selectedProfile().trimmed()) {
    ProfileChangedFlag(QStringLiteral("CHANGE"));
  }
  return saved;
}

bool IsProfileEdited() {
  ProfileRecord edited;
  ProfileHandler(kProfileGetCurrent, edited);
  ProfileRecord stored;
  stored.Name = edited.Name;
  ProfileHandler(kProfileLoad, stored);
  // Loading the stored record has just made it the current profile. Without this step, asking
  // whether there are edits would throw them away, so it comes before either return.
  ProfileHandler(kProfileSetCurrent, edited);
  if (!sameProfile(edited, stored)) return true;
  return lanesEdited(edited.Name);
}

bool ProfileChangedFlag(const QString& request) {
  if (request == QLatin1String("INIT")) moduleState().profileChanged = false;
  else if (request == QLatin1String("CHANGE")) moduleState().profileChanged = true;
  return moduleState().profileChanged;
}

namespace {
void resetProfileHandler() {
  // Dropping the module state also drops the sinks: fills do nothing until the windows register
  // again.
  currentProfile() = ProfileRecord();
  moduleState() = ModuleState();
}
}  // namespace

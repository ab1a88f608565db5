#pragma once
// Profiles.dat: the customer discount profiles, 500-byte records in the program folder, record 1
// the "-Default-" profile. Only the profile handler calls these; both programs build them.
//
// A file whose length is not a whole number of records (a crash or a copy cut short) holds only
// its whole records: the partial tail is never read as a record, and the next write drops it.
// Every write replaces the whole file through a temporary file and a rename, so the only copy of
// the profiles is never missing or half written.
#include "engine/profile_record.h"

#include "platform/files_together.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>

inline const QString kProfileFileName = QStringLiteral("Profiles.dat");
inline const QString kProfileScratchFileName = QStringLiteral("Profiles.tmp");

// A write of Profiles.dat that fails (a full or failing disk) leaves the file as it was, is told
// to the user once per action ("Cannot save Profiles.dat: <reason>", save_failures.h) and makes
// the operation answer kProfileWriteFailed, never a position or the 0 of a missing or taken name.
// So does a change that cannot read the file it changes (the reason is the read's) or cannot have
// its lock (file_lock.h) while the other program saves. Each change reads the file afresh under
// the lock and takes the names from it, so that profiles another program stored meanwhile stay.
inline constexpr int32_t kProfileWriteFailed = -1;
inline constexpr int32_t kProfileDeleteFailed = kProfileWriteFailed;

// Writes the "-Default-" record as the only record of Profiles.dat; false when it cannot.
bool CreateDefaultProfileFile();
// Creates Profiles.dat with its default record when it is missing. False when that file could not
// be written (it then stays missing); the check is made again on the next call. A file that is
// there is kept as it is, whole or not (damaged_profile_store.h tells the rating).
bool EnsureProfileFile();
// Reads the names of all whole records into ProfileNames and answers their number, which also
// becomes ProfileCount.
int32_t LoadProfileNames();
// The same read whole from the file as it is now, for a change made under the file's lock: false,
// with the reason in error, when the file is there but cannot be read (nothing may then be built
// on the names). A missing file holds the default profile, as it would be made.
bool ReadProfileNamesNow(QString* error = nullptr);
// The position (1-based) of the first record named exactly name (30 characters), or 0.
int32_t FindProfileIndex(const QByteArray& name);
// Reads the record of that name into record and answers its position; 0 leaves record untouched.
int32_t ReadProfileRecord(const QByteArray& name, ProfileRecord& record);
// Rewrites the record of record.Name in place; 0 (nothing written) when the name is not stored,
// kProfileWriteFailed when the file cannot be written.
// Files that change together with Profiles.dat (the profile's lane file): asked for once the store
// has read the profile file, it answers their changes; false (the user told why) stops the change
// before anything is written.
using AlongsideChanges = std::function<bool(QList<platform::FileChange>& changes)>;

// The files alongside change together with it (platform/files_together.h).
int32_t WriteProfileRecord(const ProfileRecord& record, const AlongsideChanges& alongside = {});
// Another file that follows the list of names (the profile control file): given the names before
// and after an add or a delete, it answers its name and new content, or an empty name when there
// is nothing to change; false (the user told why) stops the change before anything is written.
// Profiles.dat and that file are then written together (platform/files_together.h).
using ProfileListCompanion = std::function<bool(const QList<QByteArray>& before, const QList<QByteArray>& after,
                                                QString& file, QByteArray& content)>;

// Appends the record after the last one; 0 when the name is stored already, kProfileWriteFailed
// when the file cannot be written. Otherwise the new ProfileCount.
// Profiles.dat, the companion's file and the files in alongside change together.
int32_t AddProfileRecord(const QByteArray& name, const ProfileRecord& record, const ProfileListCompanion& companion = {},
                         const AlongsideChanges& alongside = {});
// Deletes the record of that name together with its lane file (and the companion's change; without
// either, the file is rebuilt through Profiles.tmp). The old position; 0 when the name is not
// stored; kProfileWriteFailed when the files could not be changed, in which case Profiles.dat and
// the lane file stay as they were (a lane file that cannot be removed is told).
int32_t DeleteProfileRecord(const QByteArray& name, const ProfileListCompanion& companion = {});

// The store's state: names of records 1 to ProfileCount (30 characters each); 0 = not loaded.
const QList<QByteArray>& ProfileNames();
int32_t ProfileCount();

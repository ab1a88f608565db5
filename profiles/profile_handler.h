#pragma once
// The current profile and the services around it.
#include "engine/profile_record.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>

// The action codes of ProfileHandler.
enum ProfileAction : int32_t {
  kProfileLoad = 2,
  kProfileAdd = 3,
  kProfileSave = 4,
  kProfileDelete = 5,
  kProfileSetCurrent = 6,
  kProfileGetCurrent = 7,
  kProfileFillLoadList = 8,
  kProfileFillRatingList = 9,
};

// The current profile, reached only through the handler. Actions: 2 Load, 3 Add, 4 Save,
// 5 Delete, 6 SetCurrent, 7 GetCurrent, 8 FillLoadList, 9 FillRatingList. Answers the record's
// position in Profiles.dat for Load, Add, Save and Delete (0 when absent), 0 otherwise; for Add,
// Save and Delete kProfileWriteFailed (profile_store.h) when a write of the profile file or of its
// lane file failed, which the user has then been told of.
int32_t ProfileHandler(int32_t action, ProfileRecord& record);

// Fills one list of profile names (action 8: the open-profile dialog's, 9: the rating window's)
// through its registered sink: "-Default-" first, the other names trimmed, without regard to case.
void FillProfileList(int32_t action);

// Stored names (30 characters each) as the lists hold them: trimmed and sorted without regard to
// case (the hidden sorting list), and as shown, "-Default-" first (entry i is list position i).
QStringList sortedProfileNames(const QList<QByteArray>& names);
QStringList profileListEntries(const QList<QByteArray>& names);

// The fixed class texts of positions 1 to 18 ("500" ... "50"). "NAME" sets text to the class text
// of position (empty for 0 or a position outside 1 to 18); any other request sets position to
// the position of the trimmed text, 0 when it is none of them.
void ClassNameIndex(const QString& request, QString& text, int16_t& position);

// Saves CurrentProfile in place; when it is the profile the rating window has selected, the
// changed flag is set. False when the profile is not stored or a write failed (the user has been
// told of a failure).
bool SaveCurrentProfile();

// True when the current profile or its working lanes (TEMPLANE.DAT) differ from what is stored.
bool IsProfileEdited();

// "INIT" clears the flag, "CHANGE" sets it, anything else leaves it; answers the flag.
bool ProfileChangedFlag(const QString& request);

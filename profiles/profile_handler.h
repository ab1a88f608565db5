#pragma once
// The services around the current profile. ProfileHandler itself is declared with the record.
#include "profiles/profile_record.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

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

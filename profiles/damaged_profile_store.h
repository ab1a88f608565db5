#pragma once
// Whether the profile stores a rating reads are whole.
#include <QByteArray>
#include <QString>

// Profiles.dat, or the profile's lane file, when its length is not a whole number of records, as
// the user finds it in the program folder; empty when both are whole. (A file cut at a record
// boundary cannot be told from a whole one.)
QString damagedProfileStore(const QByteArray& profileName);

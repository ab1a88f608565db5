#pragma once
// The data files a running program rates with are one installed set: the set FILE_VERSIONS.TXT
// stood for when the program loaded its start-up tables and tariff specification. Another copy of
// the program may install an update meanwhile; the tables and specification loaded at start would
// then be priced over the new rate files. So each rating first holds the folder against the set
// loaded, and refuses with a message asking for a restart when an installation has begun or ended
// since: never a figure from two sets.
#include <QByteArray>
#include <QString>

struct TariffSpec;

// The stamp of the set installed now: the digest of FILE_VERSIONS.TXT (an empty text when the
// file is missing: an installation that never updates).
QByteArray installedSetStamp();

// Notes the set this run loaded, given the stamp taken before the loading began. False, and
// nothing noted, when an installation began or ended while the files were read: they may be of
// two sets.
bool noteLoadedSet(const QByteArray& stampBefore);

// The message for a rating when the folder no longer holds the set this run loaded (an
// installation unfinished, or one ended since); empty when it still does, or when no set was
// noted (nothing was loaded through start-up).
QString changedSetProblem();

// The message for a start that met an installation while it read the files.
QString installedDuringStartText();

// The tariff data files the specification names (its identifier and effective date build their
// names) that the program folder lacks while it holds files of that kind for another tariff or
// date: a specification that does not belong with the data files. The message naming them,
// specName the specification file's name, or empty when the set belongs together.
QString tariffSetProblem(const TariffSpec& spec, const QString& specName);

// Forgets the noted set; the module's registered state reset.
void resetLoadedSet();

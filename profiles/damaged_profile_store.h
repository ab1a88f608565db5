#pragma once
// Whether the profile stores a rating reads are whole: Profiles.dat, the profile's lane file and
// the profile control file. Both programs rate through this one check, so that they never
// disagree on the same files; the data update checks a downloaded store with the same functions.
#include <QByteArray>
#include <QString>

// Why content is not a whole Profiles.dat: not a whole number of 500-byte records, a record whose
// texts hold control characters (a NUL-filled or overwritten stretch) or whose class exceptions
// name no rate column, a first record other than "-Default-", which every store written by the
// programs holds. Empty when whole.
QString profileStoreProblem(const QByteArray& content);
// Why content is not a whole lane file: not a whole number of 160-byte records, a bound that is
// neither five digits and a blank nor a Canadian postal code (letter, digit, letter, digit, letter,
// digit), a record without its line end.
QString laneFileProblem(const QByteArray& content);
// Why content is not a whole profile control file: text lines (CR LF or LF, the last one with or
// without its line break) of four point codes in columns 1 to 20 (five digits, a 3-digit prefix, or
// the first three or five characters of a Canadian postal code) and a position from column 21 on;
// blank lines and the columns after 24 are not read.
QString profileControlProblem(const QByteArray& content);

// The first of the stores the rating of that profile reads that is there and not whole, as the
// user finds it in the program folder: Profiles.dat, the profile's lane file, the profile control
// file. Empty when all are whole. Each version of each file is checked once.
QString damagedProfileStore(const QByteArray& profileName);

// damagedProfileStore, and then, for a pair the control file has a line for, the control file
// and Profiles.dat ("PROFCTL.TXT or Profiles.dat") when a line names a position beyond the
// profiles of Profiles.dat: the pair's profile is then unknown, and neither program rates the
// lane with another customer's profile or the last one.
QString damagedProfileStoreOfLane(const QByteArray& profileName, const QByteArray& originCode,
                                  const QByteArray& destCode);

#pragma once
// Whether the files a rating of a profile reads besides the tariff's are whole: the start-up
// tables and the direct points file of the engine, and the profile stores.
#include <QByteArray>
#include <QString>

// The first data file besides the tariff's that a rating of the profile reads and whose length
// shows it cut short or not whole, as the user finds it in the program folder: a start-up table
// with a row cut inside its columns, a direct points file short of the US ZIPs, Profiles.dat or the
// profile's lane file when not a whole number of records. Empty when all are whole. (A file cut
// at a record boundary cannot be told from a whole one.)
QString damagedRatingFile(const QByteArray& profileName);

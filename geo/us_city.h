#pragma once
// City names of US ZIP codes from the US city-state file, the listing of a 3-digit prefix for
// the search window, and the switch that shows city names on the rating window.
//
// Texts stay Windows-1252 bytes; the windows convert them for display.
#include <QByteArray>
#include <QList>
#include <QString>

// [Rating] "City State File", or "NONE" when it is not set or names no existing file. Read on
// the first call and kept for the run.
QString GetCityStateFileName();

// The city-state file when it is configured and not whole (its city names are then not looked
// up); empty otherwise.
QString damagedCityStateFile();

// The 30-character city text of a US ZIP code or Canadian postal code. The caller's code is
// trimmed in place, and a 6-character Canadian code gets a blank after its third character
// (the Canadian lookup may change it further, to the low code of its range). Texts beginning
// with "-1" report a failure of the city files.
QByteArray GetCityForZip(QByteArray& code);

// The 30-character text of a US ZIP code read from the file: the city, "* No Associated City *"
// (as 30 blanks before padding) for a run without one, "No Associated City-State" for a prefix
// without a block or a code not beginning with a digit, or a "-1 ..." failure text.
QByteArray LookupUsCity(const QString& fileName, const QByteArray& zip);

// Blanks up to 30 characters; 30 blanks become "* No Associated City *        ". Changes the
// argument in place too.
QByteArray PadUsCityName(QByteArray& text);

// The most lines a prefix listing gives.
constexpr int kCityListCapacity = 400;

// Every city of a 3-digit prefix with the ZIP or ZIP range it covers ("CITY  12300-05"), one
// line each, into lines (replaced). 0 lines when no city-state file is configured, the prefix has
// no block, or the file cannot be read.
int FindUsZip3Cities(const QByteArray& prefix, QList<QByteArray>& lines);
int ListUsZip3Cities(const QString& fileName, const QByteArray& prefix, QList<QByteArray>& lines);

// "Show City Name" is "YES": mode 1 reads [Rating], any other mode [Speed Sheet].
bool GetShowCityName(int mode);
// Writes "Show City Name" as "YES"/"NO" into [Rating] (mode 1) or [Speed Sheet]; the write's result.
bool SetShowCityName(bool show, int mode);

#pragma once
// City names of Canadian postal codes from the Canadian city-state file, the listing of a postal
// code or area for the search window, and the postal-code ranges of "Range.txt" (a range shares
// the city stored under its low code).
//
// Codes inside these routines are six characters without the blank (K1A0B1) or a three-character
// area (K1A); texts stay Windows-1252 bytes.
#include <QByteArray>
#include <QList>
#include <QString>
#include <array>

// [Rating] "CDA City State File", or "NONE" when it is not set or names no existing file. Read on
// the first call and kept for the run.
QString GetCdaCityStateFileName();

// The 30-character city text of a postal code ("NONE" as file name gives the padded
// "* No Associated City *"). The caller's code is changed in place as LookupCdaCity changes it.
QByteArray GetCdaCityForPostalCode(QByteArray& code);

// The 30-character city text ("CITY, PR") of a 6-character code or the first city of an area.
// The caller's code is trimmed, upper-cased, loses a blank in fourth place and is replaced by the
// low code of its range.
QByteArray LookupCdaCity(const QString& fileName, QByteArray& code);

// Blanks up to 30 characters; 30 blanks become "* No Associated City *        ". In place too.
QByteArray PadCdaCityName(QByteArray& text);

// Key 0 holds the code; keys 1 to 10 receive low codes of ranges.
constexpr int kMaxRangeKeys = 10;
using PostalCodeKeys = std::array<QByteArray, kMaxRangeKeys + 1>;

// The ranges of "Range.txt" for keys[0]. With count 0 on entry (collect) every range holding
// the code (an area by its first code, area + "0A0") adds its low code as the next key and count
// grows; with count 1 (resolve) key 1 becomes the low code of the matching range, or the code
// itself. The result is the high code of the (first collected / last resolved) range, or the code
// itself (an area with "9Z9" appended) when none matches. A missing "Range.txt" is reported in a
// message box each time ranges are needed, and the codes are then taken as they are.
QByteArray GetPostalCodeRanges(PostalCodeKeys& keys, int& count);

// The lines ("CITY, PR  K1A 0B1", a range as "... K1A 0B1-K1A 0B9") of a 6-character code or a
// 3-character area, into lines (replaced, at most 400); -1 when no city-state file is configured.
int FindCdaPostalCodeCities(const QByteArray& code, QList<QByteArray>& lines);

// Adds the lines of one key after the first count lines and answers the new count; 0 when the
// key's area has no block or the file cannot be read. The key becomes the low code of its range.
int ListCdaPostalCodes(const QString& fileName, QByteArray& key, QList<QByteArray>& lines, int count);

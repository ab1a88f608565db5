#pragma once
// The service guide: the carrier's terminal serving a point and the extra transit days it adds,
// the terminal's description for the rating window's terminal labels, and the service time of a
// lane from the terminal-to-terminal matrix. All files are named in [Rating] and read only.
//
// Point codes are US 5-digit ZIP codes or Canadian postal codes (with or without the blank after
// the third character; they are compared without it). A 3-digit ZIP prefix is not a ZIP: it has
// no terminal and no service time.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <cstdint>

// One 200-byte record of the terminal data file, fixed-width text.
struct TerminalRecord {
  QByteArray TerminalCode;  // 3
  QByteArray Name;          // 25, not read
  QByteArray Address;       // 25, not read
  QByteArray City;          // 20
  QByteArray State;         // 2
  QByteArray Zip;           // 10, not read
  QByteArray Phone;         // 10 digits; "0000000000" = none
  QByteArray Fax;           // 10, not read
  QByteArray Other;         // 10, not read
  QByteArray Filler;        // 85, not read

  static constexpr int kRecordLength = 200;
};

TerminalRecord decodeTerminalRecord(QByteArrayView bytes);
// Every field of the record set to blanks.
void ClearTerminalRecord(TerminalRecord& record);

// The setting's path when a file of that name exists, else "NONE"; read once.
QString GetZipTerminalFilePath();
QString GetTerminalDataFilePath();
QString GetServiceTimeMatrixPath();

// "Show Service Time" is "YES" and the matrix exists.
bool IsServiceTimeShown();
// "Show Service Term" is "YES" and both the terminal data file and the ZIP terminal file exist.
bool IsServiceTerminalShown();
// Write "YES" for a ticked box (check value 1), else "NO"; the settings write's result.
bool SetServiceTimeShown(int checkValue);
bool SetServiceTerminalShown(int checkValue);

// The point's 3-character entry: terminal number and extra days as character codes, then a
// letter (Canadian points). Three blanks when the point has no slot in the file.
QByteArray GetZipTerminalEntry(const QByteArray& code);
// The entry of a Canadian code through the postal-code index; the characters of code 0 and "I"
// when the code is not listed.
QByteArray FindCanadianTerminalEntry(const QByteArray& code);

// Terminal number and extra days of a point; 0 for a point without an entry.
int16_t GetOriginTerminalNumber(const QByteArray& code);
int16_t GetDestTerminalNumber(const QByteArray& code);
int16_t GetOriginExtraDays(const QByteArray& code);
int16_t GetDestExtraDays(const QByteArray& code);

// Record t of the terminal data file; false and a blank record when the file is not configured,
// t is below 1 or the record starts beyond the end.
bool ReadTerminalRecord(int terminal, TerminalRecord& record);

// "CITY, ST 123-456-7890" (no phone when it is ten zeros), or the terminal code when the record
// has no city. Each side keeps its own last answer.
QByteArray FormatOriginTerminal(const QByteArray& code);
QByteArray FormatDestTerminal(const QByteArray& code);

// The terminal data file or the Canadian postal-code terminal file when it is configured and its
// length is not a whole number of records, or the ZIP terminal file or the terminal data file (its
// telephone numbers digits) when it is not whole: a file
// cut inside a record, whose terminals would be described or served wrongly. Empty otherwise.
QString damagedServiceGuideFile();

// The service time in days of a lane, with the extra days of "Add Extra Days For"; -1 when no
// service time is shown for it (display off, direct-point pair not listed in "Service Time Shown
// For", no terminal at either end, or a pair the matrix does not serve).
int16_t ComputeServiceDays(const QByteArray& origin, const QByteArray& destination);

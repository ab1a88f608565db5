#pragma once
// What a whole data file of each kind is: its length in whole records, its headers and where they
// point within the file, the fields its layout gives as digits (blanks where the layout allows
// them), the lines of its text tables. The readers of both programs ask once per version of a
// file (through the kept files), and the data update asks the very same function of each file it
// downloads, so that nothing is installed that a reader would refuse.
//
// A text table is lines read as the readers read them: ended by CR LF or by LF alone, the last one
// with or without its line break, no NUL anywhere; blank lines after the last row are no rows. An
// empty file is never whole: every file of these kinds holds something. A check refuses only what
// the kind's layout rules out: bytes it leaves free (fillers, columns not read) may hold anything.
#include <QByteArray>
#include <QString>

enum class DataFileKind {
  TariffSpec,          // the tariff specification, one 240-byte record
  ZipPoints,           // "ZB." 14-byte ZIP point records
  PointMatrix,         // "MX." header and four triangular sections
  BaseRates,           // "BR." header, rate base records, class factor tables
  ExceptionRates,      // "ER." 1144-byte rate tables
  LaneAdjustments,     // "AE." 1716-byte adjustment records
  LaneAdjustMap,       // "LA." a byte per pair of ZIP prefixes
  MinChargeTable,      // "MC." text table
  RbMinChargeTable,    // "CM." text table of 24 lines
  AfsFactor,           // AFSFILE.DAT, one line
  PackageZonePoints,   // package "ZB." 16-bit zone points
  PackageMatrix,       // package "MX." row length and 16-bit zones
  PackageRates,        // package "RT." nineteen weight steps
  PackageAreaRates,    // package "AA." area additions
  PackageAreaKeys,     // package "AZ." text: ZIP and area key
  PackageQualify,      // VARNELDP.DAT, a 0 or 1 byte per ZIP
  AmcTable,            // AMC.TXT
  PackageMinimums,     // PACKAGEMC.DAT
  LaneMinimums,        // DREKSAMC.DAT
  DeliverySurcharges,  // PELLWOCHG.DAT
  DirectPoints,        // the direct points file, a code byte per ZIP
  Accessorials,        // the accessorial file, 389-byte text records
  UsCityState,         // the US city-state file: header, prefix table, blocks of runs
  ZipTerminals,        // the ZIP terminal file: 2-byte US slots, then the Canadian slots
  TerminalData,        // the terminal data file, 200-byte text records
  CanZipTerminals,     // the Canadian postal-code terminal file, 13-byte text records
  CanZipIndex,         // the Canadian postal-code index, text: area and first record
  AdditionalUnitMinimum,  // MCF.chg, one line: the least charge of an additional unit
};

// Why content is not a whole file of the kind ("record 3 has a value below 0"); empty when it is.
QString dataFileProblem(DataFileKind kind, const QByteArray& content);

// The file of that name, as the readers find it, when it is there and not whole; empty when it is
// whole or missing (a missing file means what each reader makes of it). Checked once per version
// of the file.
bool dataFileDamaged(const QString& name, DataFileKind kind);

// A rate base record as the base rate reader finds it where a lane points: a rate base number of 0
// or more, a class factor table the file holds (tables of them), amounts from 0 to the no-rate
// marker. The whole-file check cannot tell records from the free bytes around them.
bool rateBaseRecordSound(QByteArrayView record, int64_t tables);

// The checks shared with the other stores' own checks (profiles/): a text without NUL split into
// its lines as the readers split it (CR LF or LF, the last line break optional); lines without
// their line break.
bool splitWholeTextLines(const QByteArray& content, QList<QByteArray>& lines, QString& problem);
// Blanks, then an optional "-" when signed, then at least one digit (with one decimal point among
// them when fractionAllowed: a number the reader rounds), then blanks; all blanks when
// blankAllowed.
bool isNumberField(const QByteArray& field, bool blankAllowed, bool signAllowed = false, bool fractionAllowed = false);
// A point code as the lane tables hold it: five digits, or a Canadian postal code's pattern
// (letter, digit, letter, digit, letter, digit) in capitals for as many characters as the code has.
bool isUsZip(QByteArrayView code);
bool isCanadianCodePattern(QByteArrayView code);

#pragma once
// What a whole data file of each kind is: its length in whole records, its headers and where they
// point within the file, the fields its layout gives as digits (blanks where the layout allows
// them), the lines of its text tables. The readers of both programs ask once per version of a
// file (through the kept files), and the data update asks the very same function of each file it
// downloads, so that nothing is installed that a reader would refuse.
//
// A text table is lines each ended by a line break, with no NUL anywhere: a last line without its
// end was cut inside it. An empty file is never whole: every file of these kinds holds something.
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
};

// Why content is not a whole file of the kind ("record 3 has a value below 0"); empty when it is.
QString dataFileProblem(DataFileKind kind, const QByteArray& content);

// The file of that name, as the readers find it, when it is there and not whole; empty when it is
// whole or missing (a missing file means what each reader makes of it). Checked once per version
// of the file.
bool dataFileDamaged(const QString& name, DataFileKind kind);

// The checks shared with the other stores' own checks (profiles/): a text of lines each ended by
// its line break, without NUL; lines without their line break, "\r" dropped.
bool splitWholeTextLines(const QByteArray& content, QList<QByteArray>& lines, QString& problem);
// Blanks, then an optional "-" when signed, then at least one digit, then blanks; all blanks when
// blankAllowed.
bool isNumberField(const QByteArray& field, bool blankAllowed, bool signAllowed = false);

#pragma once
// Saved shipments: one delimited line per rated shipment, appended to the file of
// [Save Shipments] "Save Shipments In" in the field layout that the save setup window stores.
//
// The file is Windows-1252 text with CR LF line ends and no header. Field n of the layout is slot
// n of the current shipment record; its "Field NN" value holds a display name, a comma and the
// field's position in the line (0 or below: not saved).
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>

// The settings section of the saved-shipment layout and its keys.
inline constexpr char kSaveShipmentsSection[] = "Save Shipments";
inline constexpr int kSavedFieldCount = 69;  // fields 1 to 69; slot 0 is never saved

// "Field 01" .. "Field 69".
QString savedFieldKey(int field);

// A "Field NN" value split at its first comma: the display name and the position after it (the
// rest's leading number, rounded halves to even; 0 without a comma, with nothing after it, or
// when the rest does not begin with a number).
struct SavedFieldLayout {
  QString name;
  double position = 0;
};
SavedFieldLayout parseSavedFieldLayout(const QString& value);

// Appends one line built from the current shipment record to the saved-shipment file; true when
// the line was saved. A layout without a field above position 0 writes nothing and answers false.
// Failures are reported to the user as CanAppendToFile reports them. flag is not read.
bool SaveShipmentLine(int16_t& flag);

// Opens the file for appending (creating it) and closes it again; true when that worked. A path
// holding one of * ? " < > |, an empty path and "NONE" are refused as invalid names before
// anything is opened. A drive without its medium asks for it (OK tries again, Cancel gives up);
// every other failure shows "Invalid path or file name: " and the path.
bool CanAppendToFile(const QString& path);
// Tells the user a file could not be written: "Invalid path or file name: " and the path. Answers
// false.
bool TellInvalidPath(const QString& path);

// For tests of the callers: answers SaveShipmentLine in place of the file (an empty function
// restores the real save).
void setSaveShipmentLineForTests(std::function<bool()> save);

// For tests of the failure handling: replaces the append itself. The function answers 0 when the
// bytes were appended, else the system error number (ENOMEDIUM: no medium in the drive). An empty
// function restores the real append.
using ShipmentFileAppender = std::function<int(const QString& path, const QByteArray& bytes)>;
void setShipmentFileAppenderForTests(ShipmentFileAppender appender);

#pragma once
// Label stock files (*.lbl, "Label Templates" in the program's messages): one 33-byte record
// describing the size of a mailing label, the gap between labels and where the address starts.
// The windows show a stock as five texts; these functions turn texts into records and back,
// and read and write the files. No widget is touched here.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <cstdint>

struct LabelStockRecord {
  static constexpr int kLength = 33;
  static constexpr char kSignature[] = "LBL01";

  QByteArray Signature = kSignature;  // 5 bytes
  double LabelHeight = 0;             // inches
  double LabelWidth = 0;              // inches
  double MarginHeight = 0;            // gap between two labels, inches
  int16_t StartColumn = 0;            // blanks printed before each address line
  int16_t StartRow = 0;               // empty lines above the address
};

QByteArray encodeLabelStockRecord(const LabelStockRecord& record);
// Bytes missing at the end of a short file read as zeros, as the record is zero-filled first.
LabelStockRecord decodeLabelStockRecord(QByteArrayView data);

// A stock as the five text boxes of the windows show it.
struct LabelStockTexts {
  QString height;
  QString width;
  QString margin;
  QString startColumn;
  QString startRow;
};

// Start column and start row are kept within this range: a larger indent or row count is no
// label, and it keeps both far from the 16-bit limit of the file.
constexpr int kLabelStartMax = 999;
extern const char* const kLabelStartRangeMessage;  // "Start column and start row must be from 0 to 999."

// The record the texts describe: each is read by its leading number (0 when it has none), and
// column and row are rounded to whole numbers with halves to even (2.5 -> 2, 3.5 -> 4). False,
// with the range message in error, when the column or the row falls outside 0 to 999.
bool labelStockFromTexts(const LabelStockTexts& texts, LabelStockRecord& out, QString& error);
// The texts the labels window shows for a loaded stock: "1", "3.5", "0.0625", "2", "1".
LabelStockTexts labelStockTexts(const LabelStockRecord& record);

// Writes the record over the first 33 bytes of the file (anything after them is kept), creating
// it when missing; the file is replaced whole so that a crash never leaves it half written, and
// locked from its read to its rename. False, with the system's reason in error, when it cannot be
// written, or read first (a file that cannot be read is never written over), or locked.
bool SaveLabelFile(const QString& path, const LabelStockRecord& record, QString* error = nullptr);
// True when the file starts with "LBL01" exactly (case matters).
bool IsLabelFile(const QString& path);
// Reads the record; false, leaving out untouched, when the file is missing, unreadable or not a
// label stock file.
bool LoadLabelFile(const QString& path, LabelStockRecord& out);

// The messages of the label windows around these files.
QString labelNotValidMessage(const QString& path);  // "The file <path> is not a valid Label Template."
// "Could not write file <path>." and on a line of its own "Cannot save <name>: <reason>".
QString labelNotWrittenMessage(const QString& path, const QString& reason);
QString defaultLabelNotLoadedMessage(const QString& path);  // "Not able to load default label: <path>"

// The text after the last "/" or "\" of a path; the whole path when it holds neither.
QString FileNameFromPath(const QString& path);

// The default label stock is kept per user, not per program folder, in a settings file of its
// own: $XDG_CONFIG_HOME/kolt/KOLT.INI (by default ~/.config/kolt/KOLT.INI), shared by every
// installation of the user. [Bill Of Lading] "DefaultLabel" holds the stock's full path.
QString defaultLabelSettingsFile();
QString readDefaultLabel();  // empty when none was saved
// Creates the folder and the file when missing; false (the reason in error) when they cannot be
// written.
bool writeDefaultLabel(const QString& path, QString* error = nullptr);

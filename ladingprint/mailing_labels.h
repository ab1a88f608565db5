#pragma once
// Mailing labels on a label stock: one label a page, three address lines in Courier 10 after the
// stock's empty rows and indent. No widget is touched here; the labels window hands over what it
// has chosen.
#include "ladingprint/label_stock_file.h"

#include <QByteArray>
#include <QList>

class GuardedPrinter;
namespace platform {
class PrinterPort;
}

// The three lines of one label, as stored in the address book (Windows-1252, blanks kept).
struct LabelAddress {
  QByteArray name;
  QByteArray address;
  QByteArray cityStateZip;
};

// The address book a label is read from.
// Numbered as the option buttons of the labels window.
enum class LabelBook { Shipper = 0, Consignee = 1, ThirdParty = 2 };

// The label of a book entry, found by the entry's key (a third party's city is empty): a
// shipper's or consignee's name, its address and its city-state-ZIP line as ReadAddressRecord
// gives them; a third party's name, address and city-state-ZIP text as stored in THIRDPTY.DAT.
// False when the book no longer holds the key.
bool readLabelAddress(LabelBook book, const QString& name, const QString& city, LabelAddress& out);

// "The label stock needs a height and a width above 0."
extern const char* const kLabelStockSizeMessage;

// The page of one label in twips: the label's height plus the gap below it, and its width,
// each rounded to whole twips (halves to even). False when either is not above 0 (or beyond any
// paper).
bool labelPageSize(const LabelStockTexts& stock, double& widthTwips, double& heightTwips);

// Prints one label on the current page: startRow lines of the indent alone, then the three lines
// each after the indent of startColumn blanks. Row and column are read from their texts (halves
// to even) and kept within 0 to 999. False when the user cancelled at the printer.
bool PrintLabel(GuardedPrinter& printer, const LabelAddress& label, const QString& startRow,
                const QString& startColumn);

enum class LabelPrintResult { Printed, BadStock, Stopped };

// Prints copies pages of each label, one document a label, all of them one print (one PDF file),
// on paper of the stock's page size for these documents only. Copies of 0 print nothing. A stock
// without a size is refused before anything prints (the caller shows kLabelStockSizeMessage).
LabelPrintResult printMailingLabels(const QList<LabelAddress>& labels, const LabelStockTexts& stock, int copies,
                                    platform::PrinterPort& printer);

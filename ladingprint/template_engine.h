#pragma once
// Prints a bill of lading from a text template in the program folder: the template is printed
// line by line as it stands, and its bracketed commands are carried out where they stand ("[["
// prints one "["). Each printed copy is one printer document, from a fresh reading of the
// template.
#include "ladingprint/bill_of_lading_print_record.h"

#include <QImage>
#include <QString>

class GuardedPrinter;
namespace platform {
class PrinterPort;
}

struct TemplatePrintOptions {
  bool ratesIncluded = false;  // the print dialog's rates box
  QImage proNumberPicture;     // painted by PRO_NUMBER; null when pronum.bmp could not be read
};

enum class TemplatePrintResult {
  Printed,
  TemplateError,    // a bad command or input: reported, the document dropped
  TemplateMissing,  // the template could not be read: reported, nothing printed
  Stopped,          // the user cancelled at the printer: the document dropped
};

// BOLTEMP2.BOL without rates; with rates BOLTEMP3.BOL when the bill has a delivery surcharge (any
// content other than 12 blanks), else BOLTEMP.BOL.
QString templateFileName(const BillOfLadingPrintRecord& record, bool ratesIncluded);

// Prints one copy as one document. On a template error it shows "Template error in <name> on line
// n: Bad Command" (or "Bad Input"), title "Print", and drops the document; a template that cannot
// be read gives "Cannot open the template <name>.".
TemplatePrintResult PrintTemplate(const BillOfLadingPrintRecord& record, const TemplatePrintOptions& options,
                                  GuardedPrinter& printer);

// Prints the copies as one print (one PDF file of all the copies when printing to PDF). The first
// copy that does not print stops the rest, and a dropped document takes the copies before it in
// the same file with it.
TemplatePrintResult printBillOfLadingCopies(const BillOfLadingPrintRecord& record, const TemplatePrintOptions& options,
                                            int copies, platform::PrinterPort& printer);

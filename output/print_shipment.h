#pragma once
// Printing the current shipment as a quote: the page of output/quote_page.h with the choices of
// the print dialog, to the preview window, the printer or a text file.
#include "output/quote_page.h"

#include <QString>
#include <QStringList>

namespace platform {
class PrinterPort;
}

// The quote with the print dialog's choices. target "SCREEN" shows the page in the preview
// window; "PRINTER" prints it, and any other text is the path of a text file to create or replace.
// True when a printer or file run has finished, after which the print dialog is unloaded; false
// after the preview and when nothing was printed (a cancelled Save PDF As box, or a file that
// could not be written: "Invalid path or file name: "), which leave the dialog open.
bool PrintShipment(const QString& target, const QuoteOptions& options);

// How a quote went to the printer.
enum class QuotePrintOutcome {
  Printed,
  Stopped,    // the printer failed and the user cancelled: the document was dropped
  Cancelled,  // the Save PDF As box was cancelled: nothing printed
};

// Prints the lines in "Courier New" 12 (set again before every line), two empty lines, "Printed "
// with the date and time, and ends the document. A failure asks Retry or Cancel; Retry repeats
// the failed step and goes on from there.
QuotePrintOutcome printQuoteLines(platform::PrinterPort& printer, const QStringList& lines);

// The page as a text file: Windows-1252, every line followed by CR LF.
QByteArray quoteFileBytes(const QStringList& lines);

#include "output/print_shipment.h"

#include "output/frm_print_preview.h"
#include "output/save_shipment_line.h"
#include "platform/dates.h"
#include "platform/files.h"
#include "platform/gui/guarded_printer.h"
#include "platform/gui/printer.h"
#include "platform/interaction.h"
#include "platform/text1252.h"

#include <QDir>
#include <QFileInfo>

using platform::PrinterPort;
using platform::PrintStatus;

namespace {

// The page as a text file; the user is told the whole path written, which a name typed without
// a folder does not show, and which a Windows path or a name in another letter case is not: the
// file is found as the programs find every file, and that file is the one written and named.
bool writeQuoteFile(const QString& typed, const QStringList& lines) {
  const QString path = platform::resolveFile(typed);
  QString error;
  if (path.isEmpty() || !platform::writeFileAtomically(path, quoteFileBytes(lines), &error)) return TellInvalidPath(typed);
  platform::MsgBox(QStringLiteral("The quote was written to %1").arg(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath())),
                   platform::MsgButtons::OK, platform::MsgIcon::Information, QStringLiteral("Print to File"));
  return true;
}

}  // namespace

QByteArray quoteFileBytes(const QStringList& lines) {
  QByteArray bytes;
  for (const QString& line : lines) bytes += platform::toWindows1252(line) + "\r\n";
  return bytes;
}

QuotePrintOutcome printQuoteLines(PrinterPort& printer, const QStringList& lines) {
  GuardedPrinter guarded(printer);
  PrintStatus last = PrintStatus::Done;
  // Each step through the Retry/Cancel box; the last status tells a cancelled file box (no
  // message, nothing printed) from a failure the user gave up on.
  auto step = [&](const std::function<PrintStatus(PrinterPort&)>& operation) {
    return guarded.run([&](PrinterPort& p) { return last = operation(p); });
  };
  printer.setDocumentName(QStringLiteral("Quote"));
  bool going = true;
  for (const QString& line : lines) {
    going = step([](PrinterPort& p) { return p.setFontName(QStringLiteral("Courier New")); }) &&
            step([](PrinterPort& p) { return p.setFontSize(12); }) &&
            step([&line](PrinterPort& p) { return p.printLine(line); });
    if (!going) break;
  }
  const QString printed = QStringLiteral("Printed ") + platform::formatGeneralDate(platform::now());
  going = going && step([](PrinterPort& p) { return p.printLine(); }) &&
          step([](PrinterPort& p) { return p.printLine(); }) &&
          step([&printed](PrinterPort& p) { return p.printLine(printed); }) &&
          step([](PrinterPort& p) { return p.endDoc(); });
  if (going) return QuotePrintOutcome::Printed;
  // The next quote starts a document of its own.
  printer.abortDoc();
  return last == PrintStatus::Cancelled ? QuotePrintOutcome::Cancelled : QuotePrintOutcome::Stopped;
}

bool PrintShipment(const QString& target, const QuoteOptions& options) {
  const QStringList lines = BuildQuotePage(options);
  if (target == QLatin1String("SCREEN")) {
    ShowPrintPreview(lines);
    return false;
  }
  if (target == QLatin1String("PRINTER")) return printQuoteLines(platform::Printer(), lines) != QuotePrintOutcome::Cancelled;
  return writeQuoteFile(target, lines);
}

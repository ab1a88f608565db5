/*
 * Sends text and line ends through one retry loop whose stop flag is never cleared here, so calls
 * made after a stop return false without reaching the printer.
 */
#include "platform/gui/guarded_printer.h"

#include "platform/interaction.h"

using platform::PrintStatus;

const char* const kPrinterProblemMessage =
    "There is a problem with the printer. Fix the problem and retry or cancel printing";

bool GuardedPrinter::run(const std::function<PrintStatus(platform::PrinterPort&)>& operation) {
  while (!stopped_) {
    const PrintStatus status = operation(printer_);
    if (status == PrintStatus::Done) return true;
    // Cancelled skips this message and goes straight to the stop below; only Failed asks the user.
    if (status == PrintStatus::Failed &&
        platform::MsgBox(QString::fromLatin1(kPrinterProblemMessage), platform::MsgButtons::RetryCancel,
                         platform::MsgIcon::Exclamation, QStringLiteral("Printer Error")) == platform::MsgResult::Retry) {
      // Retry calls the whole operation again, so one with several steps repeats those already
      // done.
      continue;
    }
    stopped_ = true;
  }
  return false;
}

bool GuardedPrinter::text(const QString& text) {
  return run([&](platform::PrinterPort& p) { return p.printText(text); });
}

bool GuardedPrinter::lineEnd() {
  return run([](platform::PrinterPort& p) { return p.printLine(); });
}

/*
 * Turns the current profile into text lines and sends them to the program printer. Each print step
 * runs through one GuardedPrinter, and the first step that returns false skips the remaining ones.
 */
#include "ratingui/profile_report_printing.h"

#include "platform/gui/guarded_printer.h"
#include "platform/gui/printer.h"
#include "platform/text1252.h"
#include "profiles/profile_handler.h"
#include "profiles/profile_report.h"

bool PrintProfileReport() {
  ProfileRecord profile;
  ProfileHandler(kProfileGetCurrent, profile);
  const QStringList lines = profileReportLines(profile);

  platform::PrinterPort& port = platform::Printer();
  port.setDocumentName(QStringLiteral("Profile Report - ") + platform::fromWindows1252(platform::trimText(profile.Name)));
  GuardedPrinter printer(port);
  bool printed = printer.run([](platform::PrinterPort& p) { return p.setFontName(QStringLiteral("Courier New")); }) &&
                 printer.run([](platform::PrinterPort& p) { return p.setFontSize(12); });
  for (const QString& line : lines) {
    if (!printed) break;
    printed = printer.run([&line](platform::PrinterPort& p) { return p.printLine(line); });
  }
  if (printed) printed = printer.run([](platform::PrinterPort& p) { return p.endDoc(); });
  // Called on the port itself, not through the guard: this path is reached only after a guarded
  // step has given up.
  if (!printed) port.abortDoc();
  return printed;
}

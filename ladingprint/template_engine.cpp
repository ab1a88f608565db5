/*
 * Carries a print from the number of copies down to the single character. printBillOfLadingCopies
 * opens the print run and has PrintTemplate make one document per copy; that reads the template
 * and gives each line to PrintTemplateLine, which sends plain text to the printer and bracketed
 * text to ExecuteTemplateCommand. Failures travel back up as a LineOutcome and then a
 * TemplatePrintResult, and the document is dropped on the way. One GuardedPrinter serves all the
 * copies.
 */
#include "ladingprint/template_engine.h"

#include "ladingprint/template_commands.h"
#include "platform/files.h"
#include "platform/gui/guarded_printer.h"
#include "platform/gui/printer_port.h"
#include "platform/interaction.h"
#include "platform/text1252.h"

using platform::PrinterPort;

namespace {

enum class LineOutcome { Printed, BadInput, BadCommand, Stopped };

// Finds the "]" that closes a command starting at from; -1 when the line holds none.
qsizetype ExtractTemplateCommand(qsizetype from, const QByteArray& line, QByteArray& command) {
  const qsizetype close = line.indexOf(']', from);
  // Without a closing bracket the command is emptied, so no text of an earlier call stays in it.
  command = close < 0 ? QByteArray() : line.mid(from, close - from);
  return close;
}

// With at the "[": handles the escape "[[" or one command. Answers the position of the last
// character used, or -1 on a bad command.
qsizetype ParseTemplateBracket(qsizetype at, const QByteArray& line, const TemplateSources& sources,
                               GuardedPrinter& printer) {
  const qsizetype next = at + 1;
  // There must be a character after the "[": PrintTemplateLine refuses a bracket at the end of the
  // line before it calls this.
  if (line[next] == '[') {
    printer.text(QStringLiteral("["));
    return next;
  }
  QByteArray command;
  const qsizetype close = ExtractTemplateCommand(next, line, command);
  if (close < 0 || !ExecuteTemplateCommand(command, sources, printer)) return -1;
  return close;
}

// Prints one line without its line end. Plain text between commands goes to the printer as one
// text, so that it is drawn as a word is.
LineOutcome PrintTemplateLine(const QByteArray& line, const TemplateSources& sources, GuardedPrinter& printer) {
  QByteArray plain;
  auto flush = [&] {
    if (!plain.isEmpty()) printer.text(platform::fromWindows1252(plain));
    plain.clear();
  };
  // The printer is asked before each character, so a stop inside a command ends the line there.
  for (qsizetype i = 0; i < line.size() && !printer.stopped(); ++i) {
    if (line[i] != '[') {
      plain += line[i];
      continue;
    }
    // The collected text goes out before the command runs, so that it prints in the font and at
    // the position that held before the command.
    flush();
    if (i == line.size() - 1) return LineOutcome::BadInput;
    const qsizetype last = ParseTemplateBracket(i, line, sources, printer);
    if (last < 0) return LineOutcome::BadCommand;
    // The loop's own step then moves past the last character used: in "A[BOLD]B" the bracket is at
    // 1, last is 6 and the line goes on at 7.
    i = last;
  }
  flush();
  // The last flush can itself stop the printer, so this is asked again after it.
  return printer.stopped() ? LineOutcome::Stopped : LineOutcome::Printed;
}

// Names the template beside its line: three templates share one command language.
void ReportTemplateError(const QString& templateName, int lineNumber, const QString& message) {
  platform::MsgBox(QStringLiteral("Template error in %1 on line %2: %3").arg(templateName).arg(lineNumber).arg(message),
                   platform::MsgButtons::OK, platform::MsgIcon::Exclamation, QStringLiteral("Print"));
}

}  // namespace

QString templateFileName(const BillOfLadingPrintRecord& record, bool ratesIncluded) {
  // Without rates the surcharge is not looked at.
  if (!ratesIncluded) return QStringLiteral("BOLTEMP2.BOL");
  return record.text(BolField::DeliverySurcharge) == QByteArray(12, ' ') ? QStringLiteral("BOLTEMP.BOL")
                                                                         : QStringLiteral("BOLTEMP3.BOL");
}

TemplatePrintResult PrintTemplate(const BillOfLadingPrintRecord& record, const TemplatePrintOptions& options,
                                  GuardedPrinter& printer) {
  const QString name = templateFileName(record, options.ratesIncluded);
  QList<QByteArray> lines;
  if (!platform::readLines(name, lines)) {
    platform::MsgBox(QStringLiteral("Cannot open the template %1.").arg(name), platform::MsgButtons::OK,
                     platform::MsgIcon::Exclamation, QStringLiteral("Print"));
    return TemplatePrintResult::TemplateMissing;
  }

  const TemplateSources sources{record, options.proNumberPicture};
  for (int n = 0; n < lines.size(); ++n) {
    const LineOutcome outcome = PrintTemplateLine(lines[n], sources, printer);
    // The line end is sent only after a line that printed in full; if it does not succeed, the
    // copy ends as stopped.
    if (outcome == LineOutcome::Printed && printer.lineEnd()) continue;
    // Nothing of a faulty or cancelled document is kept: a half-printed bill is no bill.
    printer.port().abortDoc();
    if (outcome == LineOutcome::BadInput || outcome == LineOutcome::BadCommand) {
      // Lines are counted from 0 here and from 1 in the message. The document is dropped before
      // the box opens, so none is left open while the box waits.
      ReportTemplateError(name, n + 1, outcome == LineOutcome::BadInput ? QStringLiteral("Bad Input")
                                                                   : QStringLiteral("Bad Command"));
      return TemplatePrintResult::TemplateError;
    }
    return TemplatePrintResult::Stopped;
  }
  // Ending the document can fail like any other printer call; it is then dropped and the copy
  // counts as stopped.
  if (!printer.run([](PrinterPort& p) { return p.endDoc(); })) {
    printer.port().abortDoc();
    return TemplatePrintResult::Stopped;
  }
  return TemplatePrintResult::Printed;
}

TemplatePrintResult printBillOfLadingCopies(const BillOfLadingPrintRecord& record, const TemplatePrintOptions& options,
                                            int copies, PrinterPort& port) {
  GuardedPrinter printer(port);
  port.setDocumentName(QStringLiteral("Bill of Lading"));
  port.beginPrintRun();
  TemplatePrintResult result = TemplatePrintResult::Printed;
  // With a count of zero or less no copy is made and the result stays Printed.
  for (int n = 1; n <= copies && result == TemplatePrintResult::Printed; ++n) {
    result = PrintTemplate(record, options, printer);
  }
  if (result != TemplatePrintResult::Printed) {
    // The run is closed even after a failed copy. This goes straight to the port, and the copy's
    // own result is what the caller gets.
    port.endPrintRun();
    return result;
  }
  if (!printer.run([](PrinterPort& p) { return p.endPrintRun(); })) {
    port.abortDoc();
    return TemplatePrintResult::Stopped;
  }
  return TemplatePrintResult::Printed;
}

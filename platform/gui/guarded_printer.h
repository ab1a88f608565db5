#pragma once
// A printer for one print job that asks the user what to do when the printer fails: the failed
// operation is tried again on Retry; Cancel (or a cancelled Save PDF As box) stops the job, and
// every later operation is skipped.
#include "platform/gui/printer_port.h"

#include <QString>
#include <functional>

class GuardedPrinter {
public:
  explicit GuardedPrinter(platform::PrinterPort& printer) : printer_(printer) {}

  platform::PrinterPort& port() { return printer_; }
  // True once the job is to stop: the user cancelled it.
  bool stopped() const { return stopped_; }

  // Runs one printer operation until it is done or the user cancels; false when the job stops.
  bool run(const std::function<platform::PrintStatus(platform::PrinterPort&)>& operation);

  bool text(const QString& text);
  bool lineEnd();

private:
  platform::PrinterPort& printer_;
  bool stopped_ = false;
};

// "There is a problem with the printer. Fix the problem and retry or cancel printing"
extern const char* const kPrinterProblemMessage;

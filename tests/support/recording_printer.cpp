/*
 * Stands in for the real printer and keeps what was printed in three records: a log of operations,
 * the text by lines, and the pictures. The base class drives it through the overridden hooks; text
 * gathers in a pending line until a line end, a page break or the end of the document closes it.
 * Failures are scheduled against a running operation counter.
 */
#include "tests/support/recording_printer.h"

#include "platform/gui/printer.h"
#include "tests/support/scripted_interaction.h"

#include <QFileDialog>
#include <gtest/gtest.h>

using platform::PrintStatus;

RecordingPrinter::RecordingPrinter() { platform::setPrinterForTests(this); }

RecordingPrinter::~RecordingPrinter() { platform::setPrinterForTests(nullptr); }

QStringList RecordingPrinter::printedLines() const {
  QStringList lines = lines_;
  if (lineOpen_) lines << pendingLine_;
  return lines;
}

// Empties the records only: the operation counter and a scheduled failure stay as they are.
void RecordingPrinter::clearLog() {
  log_.clear();
  lines_.clear();
  pendingLine_.clear();
  lineOpen_ = false;
  pictures_.clear();
}

void RecordingPrinter::failOperation(int n) {
  // Counted from the operations already begun: after 5 of them, n = 1 gives 6, which the next
  // beforeOperation() reaches. Setting one kind of failure cancels the other.
  failAt_ = operations_ + n;
  failFrom_ = 0;
}

void RecordingPrinter::failEveryOperationFrom(int n) {
  failFrom_ = operations_ + n;
  failAt_ = 0;
}

void RecordingPrinter::stopFailing() {
  failAt_ = 0;
  failFrom_ = 0;
}

PrintStatus RecordingPrinter::output(const QString& text, bool lineEnd) {
  const PrintStatus status = PrinterBase::output(text, lineEnd);
  // Text joins the line only once the base reports it done, so a failed try followed by a retry is
  // not recorded twice.
  if (status == PrintStatus::Done) {
    pendingLine_ += text;
    lineOpen_ = true;
    if (lineEnd) endPendingLine();
  }
  return status;
}

void RecordingPrinter::endPendingLine() {
  // lineOpen_ tells an empty printed line, kept as an empty entry, from no line at all, which adds
  // nothing.
  if (lineOpen_) lines_ << pendingLine_;
  pendingLine_.clear();
  lineOpen_ = false;
}

PrintStatus RecordingPrinter::openDocument() {
  return cancelDocuments_ ? PrintStatus::Cancelled : PrintStatus::Done;
}

PrintStatus RecordingPrinter::closeDocument(bool) {
  endPendingLine();
  return PrintStatus::Done;
}

void RecordingPrinter::discardDocument() { endPendingLine(); }

PrintStatus RecordingPrinter::breakPage() {
  endPendingLine();
  return PrintStatus::Done;
}

PrintStatus RecordingPrinter::drawPicture(const QImage& picture, const QRectF&) {
  pictures_ << picture;
  return PrintStatus::Done;
}

bool RecordingPrinter::applyPageSize(const QSizeF& paper) {
  paper_ = paper;
  return true;
}

PrintStatus RecordingPrinter::beforeOperation() {
  ++operations_;
  if (operations_ == failAt_) {
    // Used up here, so the retry, which counts as a new operation, goes through. Zero means none
    // scheduled, as the counter is at least 1 by now.
    failAt_ = 0;
    return PrintStatus::Failed;
  }
  if (failFrom_ > 0 && operations_ >= failFrom_) return PrintStatus::Failed;
  return PrintStatus::Done;
}

void RecordingPrinter::afterOperation(const QString& what, PrintStatus status) {
  switch (status) {
    case PrintStatus::Done: log_ << what; break;
    case PrintStatus::Cancelled: log_ << QStringLiteral("cancelled: ") + what; break;
    case PrintStatus::Failed: log_ << QStringLiteral("failed: ") + what; break;
  }
}

void answerSavePdfBox(ScriptedInteraction& ui, const QString& path) {
  // The path is captured by value because the answer runs later, when the box opens.
  ui.answerNextModal([path](QDialog& dialog) {
    auto* box = qobject_cast<QFileDialog*>(&dialog);
    EXPECT_TRUE(box) << "expected the Save PDF As box, got " << dialog.windowTitle().toStdString();
    if (!box || path.isEmpty()) return int(QDialog::Rejected);
    EXPECT_EQ(box->windowTitle(), "Save PDF As");
    box->selectFile(path);
    return int(QDialog::Accepted);
  });
}

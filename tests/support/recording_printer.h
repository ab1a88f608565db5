#pragma once
// A printer for tests, answering platform::Printer() while it lives. It logs every operation as
// one line with exact twips, on fixed metrics: a Letter page of 12240 x 15840 twips without
// margins, 12 twips a character for each point of the font size (0.6 em) and a line of 20 twips a
// point. So Courier New 12 is 144 twips a character and 240 a line.
//
// Log lines: font name "Courier New" | font size 12 | bold on | italic off | underline on |
// strikethrough off | x 3600 | y 240 | text "AB" at (0, 0) | text "AB" at (0, 0), line end to
// (0, 240) | line end to (0, 240) | new page 2 | new page 2, text "AB" at (0, 0) (a line that did
// not fit) | picture 96x48 at (1440, 2880), 1440 x 720 | page size 5760 x 2160 | document name
// "Quote" | begin run | end run | end doc | abort doc. An operation that failed or was cancelled
// is logged with "failed: " or "cancelled: " before it.
#include "platform/gui/printer_port.h"

#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

class ScriptedInteraction;

class RecordingPrinter : public platform::PrinterBase {
public:
  RecordingPrinter();            // installs itself with platform::setPrinterForTests
  ~RecordingPrinter() override;  // and restores the program printer

  const QStringList& log() const { return log_; }
  // The printed text, one entry a printed line: the texts up to each line end (and a last text
  // no line end followed), without positions.
  QStringList printedLines() const;
  // The pictures painted, in order.
  const QList<QImage>& pictures() const { return pictures_; }
  void clearLog();

  // Failures, counted from now over the operations that report a status (all but
  // setDocumentName, beginPrintRun and abortDoc), 1 being the next one.
  void failOperation(int n);           // operation n fails once; its retry succeeds
  void failEveryOperationFrom(int n);  // operation n and every one after it fail (printer off)
  void stopFailing();
  // While on, every document is cancelled at its start, as when the user cancels the Save PDF
  // As box.
  void cancelDocuments(bool on) { cancelDocuments_ = on; }

protected:
  platform::PrintStatus output(const QString& text, bool lineEnd) override;

  platform::PrintStatus openDocument() override;
  platform::PrintStatus closeDocument(bool runGoesOn) override;
  platform::PrintStatus closeRun() override { return platform::PrintStatus::Done; }
  void discardDocument() override;
  platform::PrintStatus breakPage() override;
  platform::PrintStatus drawText(double, double, const QString&) override { return platform::PrintStatus::Done; }
  platform::PrintStatus drawPicture(const QImage& picture, const QRectF& area) override;
  double textWidth(const QString& text) const override { return 12 * font().size * text.size(); }
  double lineHeight() const override { return 20 * font().size; }
  QSizeF printableSize() const override { return paper_; }
  bool applyPageSize(const QSizeF& paper) override;
  void restorePageSize() override { paper_ = kLetter; }

  platform::PrintStatus beforeOperation() override;
  bool tracing() const override { return true; }
  void afterOperation(const QString& what, platform::PrintStatus status) override;

private:
  static constexpr QSizeF kLetter{12240, 15840};
  void endPendingLine();

  QStringList log_;
  QStringList lines_;
  QString pendingLine_;
  bool lineOpen_ = false;
  QList<QImage> pictures_;
  QSizeF paper_ = kLetter;
  int operations_ = 0;
  int failAt_ = 0;
  int failFrom_ = 0;
  bool cancelDocuments_ = false;
};

// Answers the next Save PDF As box of the program printer with a file; an empty path cancels it.
void answerSavePdfBox(ScriptedInteraction& ui, const QString& path);

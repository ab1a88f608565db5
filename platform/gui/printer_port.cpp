/*
 * Keeps the font, position and document state that every device shares, and decides when the
 * device's own functions are called. An operation that reports a status asks beforeOperation
 * first, acts only on Done, and ends in finishOperation with a text for the trace. Text, new pages
 * and pictures also pass beginOutput, which opens the document on first use. State is cleared in
 * two layers: resetDocumentState for one document, afterRun for what lasts a whole print run.
 */
#include "platform/gui/printer_port.h"

#include <cmath>

namespace platform {

// Rounding noise under a millionth counts as whole: 1440.0000001 gives "1440", while 12.5 goes
// through "12.500" to "12.5".
QString twipsText(double twips) {
  const double whole = std::round(twips);
  if (std::abs(twips - whole) < 1e-6) return QString::number(qint64(whole));
  QString text = QString::number(twips, 'f', 3);
  while (text.endsWith(u'0')) text.chop(1);
  return text;
}

namespace {

QString point(double x, double y) { return QStringLiteral("(%1, %2)").arg(twipsText(x), twipsText(y)); }
QString onOff(bool on) { return on ? QStringLiteral("on") : QStringLiteral("off"); }

}  // namespace

// A refused change leaves font and position untouched. No document is opened here, so a job can
// set its font before the first output.
template <typename Change>
PrintStatus PrinterBase::changeState(const QString& what, Change change) {
  const PrintStatus status = beforeOperation();
  if (status == PrintStatus::Done) change();
  return finishOperation(status, what);
}

PrintStatus PrinterBase::finishOperation(PrintStatus status, const QString& what) {
  if (tracing()) afterOperation(what, status);
  return status;
}

PrintStatus PrinterBase::setFontName(const QString& name) {
  return changeState(QStringLiteral("font name \"%1\"").arg(name), [&] {
    font_.name = name;
    fontChanged();
  });
}

PrintStatus PrinterBase::setFontSize(double points) {
  return changeState(QStringLiteral("font size %1").arg(points), [&] {
    // The size is kept and the device hears of no change, yet the call still reports Done.
    if (points <= 0) return;
    font_.size = points;
    fontChanged();
  });
}

PrintStatus PrinterBase::setFontSwitch(const char* name, bool PrinterFont::*field, bool on) {
  return changeState(QLatin1String(name) + u' ' + onOff(on), [&] {
    font_.*field = on;
    fontChanged();
  });
}

PrintStatus PrinterBase::setFontBold(bool on) { return setFontSwitch("bold", &PrinterFont::bold, on); }
PrintStatus PrinterBase::setFontItalic(bool on) { return setFontSwitch("italic", &PrinterFont::italic, on); }
PrintStatus PrinterBase::setFontUnderline(bool on) { return setFontSwitch("underline", &PrinterFont::underline, on); }
PrintStatus PrinterBase::setFontStrikethrough(bool on) {
  return setFontSwitch("strikethrough", &PrinterFont::strikethrough, on);
}

PrintStatus PrinterBase::setCurrentX(double twips) {
  return changeState(QStringLiteral("x ") + twipsText(twips), [&] { x_ = twips; });
}

PrintStatus PrinterBase::setCurrentY(double twips) {
  return changeState(QStringLiteral("y ") + twipsText(twips), [&] { y_ = twips; });
}

// A remembered cancel is tested first, so openDocument is not called again. Failed sets neither
// flag, so a retry tries to open the document again.
PrintStatus PrinterBase::beginOutput(bool& pageBroken) {
  pageBroken = false;
  if (cancelled_) return PrintStatus::Cancelled;
  if (documentOpen_) return PrintStatus::Done;
  const PrintStatus status = openDocument();
  if (status == PrintStatus::Cancelled) cancelled_ = true;
  if (status == PrintStatus::Done) {
    documentOpen_ = true;
    page_ = 1;
  }
  return status;
}

PrintStatus PrinterBase::output(const QString& text, bool lineEnd) {
  const double fromX = x_;
  const double fromY = y_;
  bool pageBroken = false;
  PrintStatus status = beforeOperation();
  if (status == PrintStatus::Done) status = beginOutput(pageBroken);
  double drawnAtY = y_;
  if (status == PrintStatus::Done && !text.isEmpty()) {
    // Text whose line would pass the bottom of the page goes to the top of the next one.
    if (y_ > 0 && y_ + lineHeight() > pageHeight()) {
      // With a page of 15840 and lines of 240, text at y 15600 still fits and at 15601 it breaks.
      // At y 0 there is no break, so a line taller than the page is drawn anyway.
      status = breakPage();
      if (status == PrintStatus::Done) {
        // X is kept, so text continuing a line stays in its column on the new page.
        ++page_;
        y_ = 0;
        pageBroken = true;
      }
    }
    drawnAtY = y_;
    // The position moves only after a successful draw, so a retry draws at the same place; after a
    // page break that is y 0 of the new page, without a second break.
    if (status == PrintStatus::Done) status = drawText(x_, y_, text);
    if (status == PrintStatus::Done) x_ += textWidth(text);
  }
  // No overflow check here: the next non-empty text finds Y too low and breaks the page.
  if (status == PrintStatus::Done && lineEnd) {
    x_ = 0;
    y_ += lineHeight();
  }
  if (!tracing()) return status;

  QString what;
  if (pageBroken) what = QStringLiteral("new page %1, ").arg(page_);
  const bool done = status == PrintStatus::Done;
  if (!text.isEmpty() || !lineEnd) {
    what += QStringLiteral("text \"%1\" at ").arg(text) + (done ? point(fromX, drawnAtY) : point(fromX, fromY));
    if (lineEnd) what += QStringLiteral(", ");
  }
  if (lineEnd) what += done ? QStringLiteral("line end to ") + point(x_, y_) : QStringLiteral("line end");
  return finishOperation(status, what);
}

PrintStatus PrinterBase::newPage() {
  bool pageBroken = false;
  PrintStatus status = beforeOperation();
  if (status == PrintStatus::Done) status = beginOutput(pageBroken);
  if (status == PrintStatus::Done) status = breakPage();
  if (status == PrintStatus::Done) {
    // As the first output this opens page 1 and leaves it at once, so the counter shows 2.
    ++page_;
    x_ = 0;
    y_ = 0;
  }
  return finishOperation(status, status == PrintStatus::Done ? QStringLiteral("new page %1").arg(page_)
                                                             : QStringLiteral("new page"));
}

PrintStatus PrinterBase::paintPicture(const QImage& picture, double x, double y, double width, double height) {
  // Each side defaults on its own: 96 pixels become 1440 twips, and giving only the width does not
  // scale the height.
  if (width <= 0) width = picture.width() * kTwipsPerPicturePixel;
  if (height <= 0) height = picture.height() * kTwipsPerPicturePixel;
  bool pageBroken = false;
  PrintStatus status = beforeOperation();
  if (status == PrintStatus::Done) status = beginOutput(pageBroken);
  // A null picture draws nothing but has already opened the document. The current position does
  // not move.
  if (status == PrintStatus::Done && !picture.isNull()) status = drawPicture(picture, QRectF(x, y, width, height));
  return finishOperation(status, QStringLiteral("picture %1x%2 at %3, %4 x %5")
                                     .arg(picture.width())
                                     .arg(picture.height())
                                     .arg(point(x, y), twipsText(width), twipsText(height)));
}

PrintStatus PrinterBase::setPageSize(double width, double height) {
  PrintStatus status = beforeOperation();
  if (status == PrintStatus::Done) {
    if (width <= 0 || height <= 0 || !applyPageSize(QSizeF(width, height))) {
      status = PrintStatus::Failed;
    } else {
      // Tells afterRun that there is a paper size to undo.
      pageSizeSet_ = true;
    }
  }
  return finishOperation(status, QStringLiteral("page size %1 x %2").arg(twipsText(width), twipsText(height)));
}

void PrinterBase::setDocumentName(const QString& name) {
  documentName_ = name;
  finishOperation(PrintStatus::Done, QStringLiteral("document name \"%1\"").arg(name));
}

void PrinterBase::beginPrintRun() {
  ++runDepth_;
  finishOperation(PrintStatus::Done, QStringLiteral("begin run"));
}

PrintStatus PrinterBase::endPrintRun() {
  PrintStatus status = beforeOperation();
  // Runs nest, and only the outermost end closes anything: from depth 2 the first end just counts
  // down to 1.
  if (status == PrintStatus::Done && runDepth_ > 0 && --runDepth_ == 0) {
    if (documentOpen_ && !cancelled_) {
      status = closeDocument(false);
      // At depth 0 this already calls afterRun; the call further down then finds no page size left
      // to restore.
      resetDocumentState();
    }
    if (cancelled_) {
      status = PrintStatus::Cancelled;
    } else {
      // The run is closed even when its last document failed to close, and that earlier status is
      // the one reported.
      const PrintStatus closed = closeRun();
      if (status == PrintStatus::Done) status = closed;
    }
    afterRun();
  }
  return finishOperation(status, QStringLiteral("end run"));
}

PrintStatus PrinterBase::endDoc() {
  PrintStatus status = beforeOperation();
  if (status == PrintStatus::Done) {
    if (cancelled_) {
      status = PrintStatus::Cancelled;
    } else if (documentOpen_) {
      status = closeDocument(runDepth_ > 0);
    }
    // Ended or not, this document is over: the next output starts a new one.
    resetDocumentState();
  }
  return finishOperation(status, QStringLiteral("end doc"));
}

// Does not ask beforeOperation, so a device that refuses operations cannot stop the cleanup.
void PrinterBase::abortDoc() {
  discardDocument();
  resetDocumentState();
  finishOperation(PrintStatus::Done, QStringLiteral("abort doc"));
}

void PrinterBase::resetDocumentState() {
  documentOpen_ = false;
  page_ = 0;
  x_ = 0;
  y_ = 0;
  // Every document starts from the same font, so that copies print alike.
  font_ = PrinterFont();
  fontChanged();
  // Inside a run the cancel, document name and paper size survive for the documents that follow.
  if (runDepth_ == 0) afterRun();
}

void PrinterBase::afterRun() {
  cancelled_ = false;
  documentName_.clear();
  if (pageSizeSet_) {
    restorePageSize();
    pageSizeSet_ = false;
  }
}

}  // namespace platform

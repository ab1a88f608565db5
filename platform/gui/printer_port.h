#pragma once
// What a print job draws on. Positions are twips (1440 to the inch) from the top-left corner of
// the printable area, font sizes points. The quote, the profile report, the bill of lading and the
// labels are functions that draw on a PrinterPort, so the same job goes to a printer, to a PDF
// file or, in tests, to a recording printer.
//
// A document begins with its first output (text, line end, new page or picture) and ends with
// endDoc. Every operation reports how it went; after Cancelled (the user cancelled the Save PDF As
// box) the rest of the document, or of the print run, is Cancelled too without asking again.
// After Failed the same operation may be tried again (Retry); a job that gives up calls abortDoc,
// which always leaves the printer ready for a new document.
#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <QString>

namespace platform {

enum class PrintStatus {
  Done,
  Cancelled,  // nothing printed because the user said so: no failure, no message
  Failed,     // the printer or the file refused
};

inline constexpr double kTwipsPerInch = 1440;
// Pictures are sized as the screen shows them: 96 pixels to the inch, 15 twips a pixel.
inline constexpr double kTwipsPerPicturePixel = kTwipsPerInch / 96;

struct PrinterFont {
  QString name = QStringLiteral("Arial");
  double size = 10;  // points
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strikethrough = false;
  friend bool operator==(const PrinterFont&, const PrinterFont&) = default;
};

class PrinterPort {
public:
  virtual ~PrinterPort() = default;

  virtual PrintStatus setFontName(const QString& name) = 0;
  virtual PrintStatus setFontSize(double points) = 0;  // 0 (or less) keeps the current size
  virtual PrintStatus setFontBold(bool on) = 0;
  virtual PrintStatus setFontItalic(bool on) = 0;
  virtual PrintStatus setFontUnderline(bool on) = 0;
  virtual PrintStatus setFontStrikethrough(bool on) = 0;
  virtual const PrinterFont& font() const = 0;

  virtual double currentX() const = 0;
  virtual double currentY() const = 0;
  virtual PrintStatus setCurrentX(double twips) = 0;
  virtual PrintStatus setCurrentY(double twips) = 0;

  // Text at the current position, its top at CurrentY; the position moves on past it.
  PrintStatus printText(const QString& text) { return output(text, false); }
  // The same followed by a line end: X goes back to 0 and Y down one line of the current font.
  // Text whose line does not fit on the page goes to the top of a new page.
  PrintStatus printLine(const QString& text = QString()) { return output(text, true); }
  virtual PrintStatus newPage() = 0;
  // A picture with its top-left corner at (x, y), at its own size (kTwipsPerPicturePixel) or at
  // the size given in twips.
  virtual PrintStatus paintPicture(const QImage& picture, double x, double y, double width = 0, double height = 0) = 0;

  // The printable area of the page, in twips.
  virtual double pageWidth() const = 0;
  virtual double pageHeight() const = 0;
  // The paper of this document (of the print run when one is open), in twips; afterwards the
  // paper chosen in setup holds again.
  virtual PrintStatus setPageSize(double width, double height) = 0;

  // What the next documents are: "Quote" proposes "Quote.pdf" in the Save PDF As box and names the
  // printer's job. Holds until the end of the document (or of the print run).
  virtual void setDocumentName(const QString& name) = 0;
  // Documents between these two (the copies of one print, the labels of one request) are one
  // print: written to a PDF file they are the pages of that one file, asked for once.
  virtual void beginPrintRun() = 0;
  virtual PrintStatus endPrintRun() = 0;

  // Ends the document: the pages go to the printer or the file.
  virtual PrintStatus endDoc() = 0;
  // Drops the document (and the file of a print run) and leaves the printer ready for a new one.
  virtual void abortDoc() = 0;

protected:
  virtual PrintStatus output(const QString& text, bool lineEnd) = 0;
};

// The rules every printer shares: the font and position state, line ends, page overflow, when a
// document begins and ends, print runs, page sizes for one document. A device supplies its metrics
// and the drawing.
class PrinterBase : public PrinterPort {
public:
  PrintStatus setFontName(const QString& name) override;
  PrintStatus setFontSize(double points) override;
  PrintStatus setFontBold(bool on) override;
  PrintStatus setFontItalic(bool on) override;
  PrintStatus setFontUnderline(bool on) override;
  PrintStatus setFontStrikethrough(bool on) override;
  const PrinterFont& font() const override { return font_; }

  double currentX() const override { return x_; }
  double currentY() const override { return y_; }
  PrintStatus setCurrentX(double twips) override;
  PrintStatus setCurrentY(double twips) override;

  PrintStatus newPage() override;
  PrintStatus paintPicture(const QImage& picture, double x, double y, double width = 0, double height = 0) override;

  double pageWidth() const override { return printableSize().width(); }
  double pageHeight() const override { return printableSize().height(); }
  PrintStatus setPageSize(double width, double height) override;

  void setDocumentName(const QString& name) override;
  void beginPrintRun() override;
  PrintStatus endPrintRun() override;
  PrintStatus endDoc() override;
  void abortDoc() override;

  const QString& documentName() const { return documentName_; }
  bool documentOpen() const { return documentOpen_; }
  int pageNumber() const { return page_; }

protected:
  PrintStatus output(const QString& text, bool lineEnd) override;

  // The device. Sizes and positions are twips.
  virtual PrintStatus openDocument() = 0;  // the first output of a document
  // The end of a document; runGoesOn when more documents of the open print run follow.
  virtual PrintStatus closeDocument(bool runGoesOn) = 0;
  virtual PrintStatus closeRun() = 0;  // the end of a print run: what its documents kept open
  virtual void discardDocument() = 0;  // abort: nothing of the document (or run) is kept
  virtual PrintStatus breakPage() = 0;
  virtual PrintStatus drawText(double x, double y, const QString& text) = 0;
  virtual PrintStatus drawPicture(const QImage& picture, const QRectF& area) = 0;
  virtual double textWidth(const QString& text) const = 0;  // in the current font
  virtual double lineHeight() const = 0;                     // of the current font
  virtual QSizeF printableSize() const = 0;
  virtual bool applyPageSize(const QSizeF& paper) = 0;
  virtual void restorePageSize() = 0;

  // Every operation that reports a status passes here first; anything but Done stops it.
  virtual PrintStatus beforeOperation() { return PrintStatus::Done; }
  // Every operation ends here with what it did (only when tracing() says it is wanted).
  virtual bool tracing() const { return false; }
  virtual void afterOperation(const QString& what, PrintStatus status) {
    Q_UNUSED(what);
    Q_UNUSED(status);
  }
  virtual void fontChanged() {}

private:
  template <typename Change>
  PrintStatus changeState(const QString& what, Change change);
  PrintStatus setFontSwitch(const char* name, bool PrinterFont::*field, bool on);
  PrintStatus beginOutput(bool& pageBroken);
  PrintStatus finishOperation(PrintStatus status, const QString& what);
  void resetDocumentState();
  void afterRun();

  PrinterFont font_;
  double x_ = 0;
  double y_ = 0;
  int page_ = 0;
  QString documentName_;
  bool documentOpen_ = false;
  bool cancelled_ = false;
  bool pageSizeSet_ = false;
  int runDepth_ = 0;
};

// Twips as the logs and messages show them: whole numbers without decimals.
QString twipsText(double twips);

}  // namespace platform

#include "platform/gui/printer.h"

#include "platform/interaction.h"
#include "platform/program_state.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPixmap>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>
#include <QWidget>
#include <memory>

namespace platform {
namespace {

void restoreProgramPrinter();

std::optional<bool>& printersInstalledOverride() {
  static ProgramState<std::optional<bool>> installed(restoreProgramPrinter);
  return installed.value();
}

bool printersInstalled() {
  if (printersInstalledOverride()) return *printersInstalledOverride();
  return !QPrinterInfo::availablePrinters().isEmpty();
}

// The name the Save PDF As box proposes: the document's name with the characters a file name
// cannot hold replaced, so that a profile named "A/B" does not become a folder.
QString pdfFileNameFor(const QString& documentName) {
  QString name = documentName.trimmed();
  if (name.isEmpty()) name = QStringLiteral("Document");
  for (QChar& c : name) {
    if (c < QChar(u' ') || QStringView(u"/\\:*?\"<>|").contains(c)) c = u'_';
  }
  return name + QStringLiteral(".pdf");
}

class ProgramPrinter final : public PrinterBase {
public:
  ProgramPrinter() { createPrinter(); }

  QPrinter& qprinter() { return *printer_; }

  void reset() {
    abortDoc();
    createPrinter();
    lastFolder_.clear();
  }

protected:
  PrintStatus openDocument() override {
    // A later document of a print run written to one file goes on in that file, on a new page.
    if (painter_.isActive()) return checked(printer_->newPage());
    if (writesPdf()) {
      QString file = setupFile();
      if (file.isEmpty()) {
        file = askForPdfFile();
        if (file.isEmpty()) return PrintStatus::Cancelled;
        savedOutput_ = SavedOutput{printer_->outputFormat(), printer_->outputFileName(), printer_->printerName()};
        printer_->setOutputFormat(QPrinter::PdfFormat);
        printer_->setOutputFileName(file);
      }
      pdfFile_ = file;
    }
    printer_->setDocName(documentName().isEmpty() ? QStringLiteral("Document") : documentName());
    if (!painter_.begin(printer_.get())) {
      restoreOutput();
      return PrintStatus::Failed;
    }
    return PrintStatus::Done;
  }

  PrintStatus closeDocument(bool runGoesOn) override {
    if (runGoesOn && !pdfFile_.isEmpty()) return PrintStatus::Done;
    return finishPainting();
  }

  PrintStatus closeRun() override { return painter_.isActive() ? finishPainting() : PrintStatus::Done; }

  void discardDocument() override {
    if (!painter_.isActive()) return;
    // A printer that cannot abort (the PDF writer cannot) still ends its output; a PDF file of
    // the dropped document is removed so that nothing of it remains.
    printer_->abort();
    painter_.end();
    if (!pdfFile_.isEmpty()) QFile::remove(pdfFile_);
    restoreOutput();
  }

  PrintStatus breakPage() override { return checked(printer_->newPage()); }

  PrintStatus drawText(double x, double y, const QString& text) override {
    painter_.setFont(qfont_);
    const QFontMetricsF metrics(qfont_, printer_.get());
    painter_.drawText(QPointF(x * pixelsPerTwip(), y * pixelsPerTwip() + metrics.ascent()), text);
    return checked(true);
  }

  PrintStatus drawPicture(const QImage& picture, const QRectF& area) override {
    const double k = pixelsPerTwip();
    painter_.drawImage(QRectF(area.x() * k, area.y() * k, area.width() * k, area.height() * k), picture);
    return checked(true);
  }

  double textWidth(const QString& text) const override {
    return QFontMetricsF(qfont_, printer_.get()).horizontalAdvance(text) / pixelsPerTwip();
  }

  double lineHeight() const override { return QFontMetricsF(qfont_, printer_.get()).height() / pixelsPerTwip(); }

  QSizeF printableSize() const override { return printer_->pageRect(QPrinter::Inch).size() * kTwipsPerInch; }

  bool applyPageSize(const QSizeF& paper) override {
    if (!setupLayout_) setupLayout_ = printer_->pageLayout();
    const QPageSize size(paper / kTwipsPerInch, QPageSize::Inch, QString(), QPageSize::ExactMatch);
    if (!printer_->setPageSize(size)) return false;
    // Label stock is laid out from the edge of the paper; a printer that cannot print there keeps
    // its own margins.
    printer_->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Inch);
    return true;
  }

  void restorePageSize() override {
    if (setupLayout_) printer_->setPageLayout(*setupLayout_);
    setupLayout_.reset();
  }

  void fontChanged() override {
    const PrinterFont& f = font();
    qfont_ = QFont(printerFontFamily(f.name));
    qfont_.setPointSizeF(f.size);
    qfont_.setBold(f.bold);
    qfont_.setItalic(f.italic);
    qfont_.setUnderline(f.underline);
    qfont_.setStrikeOut(f.strikethrough);
  }

private:
  struct SavedOutput {
    QPrinter::OutputFormat format;
    QString file;
    QString printerName;
  };

  void createPrinter() {
    printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    // Without a printer the pages are PDF on US Letter, with the quarter-inch margins of an
    // office printer, whatever the locale's paper.
    if (!printersInstalled() || printer_->outputFormat() == QPrinter::PdfFormat) {
      printer_->setPageSize(QPageSize(QPageSize::Letter));
      printer_->setPageMargins(QMarginsF(0.25, 0.25, 0.25, 0.25), QPageLayout::Inch);
    }
    setupLayout_.reset();
    savedOutput_.reset();
    pdfFile_.clear();
    fontChanged();
  }

  double pixelsPerTwip() const { return printer_->resolution() / kTwipsPerInch; }

  PrintStatus checked(bool ok) const {
    return ok && printer_->printerState() != QPrinter::Error ? PrintStatus::Done : PrintStatus::Failed;
  }

  bool writesPdf() const { return !printersInstalled() || printer_->outputFormat() == QPrinter::PdfFormat; }

  // The file chosen with "Print to File (PDF)" in the setup box; empty when none (the box
  // proposes a folder until a file is named).
  QString setupFile() const {
    const QString file = printer_->outputFileName();
    if (file.isEmpty() || file.endsWith(u'/') || QFileInfo(file).isDir()) return QString();
    return file;
  }

  QString askForPdfFile() {
    QFileDialog box(QApplication::activeWindow(), QStringLiteral("Save PDF As"));
    box.setOption(QFileDialog::DontUseNativeDialog);
    box.setAcceptMode(QFileDialog::AcceptSave);
    box.setFileMode(QFileDialog::AnyFile);
    box.setNameFilter(QStringLiteral("PDF files (*.pdf)"));
    box.setDefaultSuffix(QStringLiteral("pdf"));
    box.setDirectory(startFolder());
    box.selectFile(pdfFileNameFor(documentName()));
    if (showModal(box) != QDialog::Accepted) return QString();
    const QString file = box.selectedFiles().value(0);
    if (file.isEmpty()) return QString();
    lastFolder_ = QFileInfo(file).absolutePath();
    return file;
  }

  // The folder used last in this run, else the Documents folder, else home when there is none.
  QString startFolder() const {
    for (const QString& folder :
         {lastFolder_, QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)}) {
      if (!folder.isEmpty() && QFileInfo(folder).isDir()) return folder;
    }
    return QDir::homePath();
  }

  PrintStatus finishPainting() {
    const bool ended = painter_.end();
    const PrintStatus status = checked(ended);
    restoreOutput();
    return status;
  }

  // The printer goes back to what setup chose once a file asked for is written.
  void restoreOutput() {
    pdfFile_.clear();
    if (!savedOutput_) return;
    printer_->setOutputFileName(savedOutput_->file);
    printer_->setOutputFormat(savedOutput_->format);
    if (!savedOutput_->printerName.isEmpty()) printer_->setPrinterName(savedOutput_->printerName);
    savedOutput_.reset();
  }

  std::unique_ptr<QPrinter> printer_;
  QPainter painter_;
  QFont qfont_;
  QString pdfFile_;  // the PDF the open document (or run) writes
  std::optional<SavedOutput> savedOutput_;
  std::optional<QPageLayout> setupLayout_;  // the paper of setup while a document has its own
  QString lastFolder_;
};

PrinterPort*& testPrinter() {
  static ProgramState<PrinterPort*> printer(restoreProgramPrinter);
  return printer.value();
}

ProgramPrinter*& programPrinterSlot() {
  static ProgramState<ProgramPrinter*> printer(restoreProgramPrinter);
  return printer.value();
}

// The program printer as a new run finds it: no document open, no setup choice, no folder used
// last, the system asked for its printers; and no printer of a test in its place.
void restoreProgramPrinter() {
  testPrinter() = nullptr;
  printersInstalledOverride().reset();
  if (programPrinterSlot()) programPrinterSlot()->reset();
}

void deleteProgramPrinter() {
  delete programPrinterSlot();
  programPrinterSlot() = nullptr;
}

// Made on first use, after the application, and deleted with it: the printer needs the
// platform's print support on both ends of its life.
ProgramPrinter& programPrinter() {
  if (!programPrinterSlot()) {
    programPrinterSlot() = new ProgramPrinter;
    qAddPostRoutine(deleteProgramPrinter);
  }
  return *programPrinterSlot();
}

}  // namespace

PrinterPort& Printer() {
  if (testPrinter()) return *testPrinter();
  return programPrinter();
}

bool ShowPrinterSetup(QWidget* parent) {
  QPrintDialog dialog(&programPrinter().qprinter(), parent);
  dialog.setWindowTitle(QStringLiteral("Print Setup"));
  dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
  return showModal(dialog) == QDialog::Accepted;
}

PrintStatus printWindowImage(QWidget& window) {
  PrinterPort& printer = Printer();
  const QPixmap image = window.grab();
  // The image is as many pixels as the window on the screen; its physical size is those pixels
  // at the screen's logical resolution.
  const QSizeF pixels = image.deviceIndependentSize();
  const double width = pixels.width() * kTwipsPerInch / window.logicalDpiX();
  const double height = pixels.height() * kTwipsPerInch / window.logicalDpiY();
  printer.setDocumentName(QStringLiteral("Screen Print"));
  PrintStatus status = printer.paintPicture(image.toImage(), 0, 0, width, height);
  if (status == PrintStatus::Done) return printer.endDoc();
  printer.abortDoc();
  return status;
}

QString printerFontFamily(const QString& name) {
  struct Face {
    const char* name;
    const char* family;
  };
  static const Face faces[] = {
      {"Courier New", "Liberation Mono"},     {"Courier", "Liberation Mono"},
      {"Arial", "Liberation Sans"},           {"MS Sans Serif", "Liberation Sans"},
      {"Helvetica", "Liberation Sans"},       {"Times New Roman", "Liberation Serif"},
      {"Times", "Liberation Serif"},
  };
  for (const Face& face : faces) {
    if (name.compare(QLatin1String(face.name), Qt::CaseInsensitive) == 0) return QString::fromLatin1(face.family);
  }
  return name;
}

void setPrinterForTests(PrinterPort* printer) { testPrinter() = printer; }

void setPrintersInstalledForTests(std::optional<bool> installed) { printersInstalledOverride() = installed; }

}  // namespace platform

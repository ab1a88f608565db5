// The program printer on a real QPrinter: PDF when no printer is installed (the Save PDF As box,
// its cancel, failures and aborts), print runs in one file, the setup box's PDF choice, the
// printer fonts, and the print of a window's image.
#include "platform/gui/printer.h"

#include "tests/support/recording_printer.h"
#include "tests/support/scripted_interaction.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPrintDialog>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>
#include <unistd.h>

using platform::PrintStatus;

// gtest finds PrintTo by argument-dependent lookup, which does not look into an unnamed namespace.
// So the two overloads stand in the global namespace, where Qt declares QString. They make a
// failed comparison show the text itself.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
inline void PrintTo(const QStringList& texts, std::ostream* out) {
  *out << '[' << texts.join(" | ").toStdString() << ']';
}

namespace {

// Runs one of the PDF tools of poppler-utils; the test is skipped when it is not installed.
#define PDF_TOOL_OR_SKIP(name)                                                              \
  if (QStandardPaths::findExecutable(name).isEmpty())                                       \
    GTEST_SKIP() << name << " is missing: install the Debian package poppler-utils";

// Only standard output is returned. A tool that cannot start, or that writes nothing within 30
// seconds, gives an empty string, so trouble with it shows up as a failed expectation on the text.
QString runTool(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  process.waitForFinished(30000);
  return QString::fromUtf8(process.readAllStandardOutput());
}

// The lone "-" sends the text to standard output, where runTool reads it. pdftotext ends a page
// with a form feed, which is why the callers trim the result or take only its first lines.
QString pdfText(const QString& file) { return runTool("pdftotext", {"-raw", file, "-"}); }
QString pdfInfo(const QString& file) { return runTool("pdfinfo", {file}); }

// A box is answered by a callback that must be queued before the print call that opens it, since
// the callback runs inside that call. The variables it captures by reference hold their values
// only afterwards. A document left open by one step would swallow the text of the next, so the
// tests end each one with endDoc or abortDoc, unless its start failed.
class PrinterTest : public ::testing::Test {
protected:
  void SetUp() override {
    // A home of the test's own, so that the folder the Save PDF As box opens in is known.
    savedHome = qgetenv("HOME");
    qputenv("HOME", home.path().toUtf8());
    // Sends printing down the PDF path whatever printers the machine running the tests has.
    platform::setPrintersInstalledForTests(false);
    // path() builds on this folder. A fatal failure here skips the test body, but TearDown still
    // runs and puts HOME back.
    ASSERT_TRUE(dir.isValid());
  }
  void TearDown() override { qputenv("HOME", savedHome); }
  QString path(const QString& name) const { return dir.filePath(name); }

  ScriptedInteraction ui;
  // Kept apart from dir, so that a test can make a Documents folder here and still expect dir to
  // be empty after a cancel.
  QTemporaryDir home;
  QByteArray savedHome;
  QTemporaryDir dir;
  platform::PrinterPort& printer = platform::Printer();
};

}  // namespace

TEST_F(PrinterTest, WithoutAPrinterADocumentIsWrittenAsAPdfFileTheUserNames) {
  PDF_TOOL_OR_SKIP("pdftotext");
  PDF_TOOL_OR_SKIP("pdfinfo");
  PDF_TOOL_OR_SKIP("pdffonts");
  QString proposed;
  QString folder;
  // Runs inside the first printLine below, not here. proposed and folder stay empty until then and
  // are checked after endDoc.
  ui.answerNextModal([&](QDialog& dialog) {
    auto& box = dynamic_cast<QFileDialog&>(dialog);
    EXPECT_EQ(box.windowTitle(), "Save PDF As");
    proposed = QFileInfo(box.selectedFiles().value(0)).fileName();
    folder = box.directory().absolutePath();
    box.selectFile(path("quote.pdf"));
    return int(QDialog::Accepted);
  });

  printer.setDocumentName("Quote");
  printer.setFontName("Courier New");
  printer.setFontSize(12);
  EXPECT_EQ(ui.modalCount(), 0);  // setting the font starts no document
  EXPECT_EQ(printer.printLine("FIRST LINE"), PrintStatus::Done);
  EXPECT_EQ(ui.modalCount(), 1);
  EXPECT_EQ(printer.printLine("SECOND LINE"), PrintStatus::Done);
  EXPECT_EQ(printer.printLine("THIRD LINE"), PrintStatus::Done);
  // Positions are in twips, 1440 to the inch, so this is 3600.
  printer.setCurrentX(2.5 * platform::kTwipsPerInch);
  // printText leaves the line open, so " BOLD" goes on behind the "C" and the two are read back as
  // the one line "C BOLD". Changing the weight between them puts two faces into the file.
  EXPECT_EQ(printer.printText("C"), PrintStatus::Done);
  printer.setFontBold(true);
  EXPECT_EQ(printer.printText(" BOLD"), PrintStatus::Done);
  EXPECT_EQ(printer.endDoc(), PrintStatus::Done);
  EXPECT_EQ(ui.modalCount(), 1);

  EXPECT_EQ(proposed, "Quote.pdf");
  EXPECT_EQ(folder, home.path());  // there is no Documents folder

  ASSERT_TRUE(QFile::exists(path("quote.pdf")));
  const QString info = pdfInfo(path("quote.pdf"));
  EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+1\\n"))) << info.toStdString();
  EXPECT_TRUE(info.contains("612 x 792 pts")) << info.toStdString();  // US Letter
  const QString fonts = runTool("pdffonts", {path("quote.pdf")});
  // The white space after the name matters: without it LiberationMono-Bold would match too, and a
  // missing regular face would go unnoticed.
  EXPECT_TRUE(fonts.contains(QRegularExpression("LiberationMono\\s"))) << fonts.toStdString();
  EXPECT_TRUE(fonts.contains("LiberationMono-Bold")) << fonts.toStdString();
  EXPECT_EQ(pdfText(path("quote.pdf")).split('\n').mid(0, 4),
            QStringList({"FIRST LINE", "SECOND LINE", "THIRD LINE", "C BOLD"}));

  // "C" stands 2.5 inches from the left of the printable area, whose edge is a quarter inch in:
  // 198 points from the paper's edge.
  const QString boxes = runTool("pdftotext", {"-bbox", path("quote.pdf"), "-"});
  // Takes the left edge of the word that is exactly "C". [^>]* keeps the match within one tag, so
  // the number cannot come from an earlier word.
  const QRegularExpressionMatch c = QRegularExpression(R"re(xMin="([\d.]+)"[^>]*>C<)re").match(boxes);
  ASSERT_TRUE(c.hasMatch()) << boxes.toStdString();
  EXPECT_NEAR(c.captured(1).toDouble(), 198, 1);
}

TEST_F(PrinterTest, CancellingTheSaveBoxPrintsNothingAndAsksOnlyOnce) {
  ASSERT_TRUE(QDir(home.path()).mkdir("Documents"));
  ui.answerNextModal([&](QDialog& dialog) {
    EXPECT_EQ(dynamic_cast<QFileDialog&>(dialog).directory().absolutePath(), home.filePath("Documents"));
    return int(QDialog::Rejected);
  });
  printer.setDocumentName("Profile Report - A/B");
  EXPECT_EQ(printer.printLine("Profile Report"), PrintStatus::Cancelled);
  // The refusal holds for the whole document: later calls return Cancelled without a box, which
  // the count of 1 below proves. endDoc closes the refused document, and only then does a print
  // call ask again.
  EXPECT_EQ(printer.printLine("more"), PrintStatus::Cancelled);
  EXPECT_EQ(printer.newPage(), PrintStatus::Cancelled);
  EXPECT_EQ(printer.endDoc(), PrintStatus::Cancelled);
  EXPECT_EQ(ui.modalCount(), 1);
  EXPECT_TRUE(QDir(dir.path()).isEmpty());

  // The next document asks again, in the folder used last, proposing a name a file can have.
  QString proposed;
  ui.answerNextModal([&](QDialog& dialog) {
    auto& box = dynamic_cast<QFileDialog&>(dialog);
    proposed = QFileInfo(box.selectedFiles().value(0)).fileName();
    box.selectFile(path("report.pdf"));
    return int(QDialog::Accepted);
  });
  printer.setDocumentName("Profile Report - A/B");
  EXPECT_EQ(printer.printLine("Profile Report"), PrintStatus::Done);
  EXPECT_EQ(printer.endDoc(), PrintStatus::Done);
  // The slash would split the name into a folder and a file, so it becomes an underscore. The
  // spaces and the hyphen stay.
  EXPECT_EQ(proposed, "Profile Report - A_B.pdf");
  EXPECT_TRUE(QFile::exists(path("report.pdf")));

  ui.answerNextModal([&](QDialog& dialog) {
    EXPECT_EQ(QDir(dynamic_cast<QFileDialog&>(dialog).directory()), QDir(dir.path()));
    return int(QDialog::Rejected);
  });
  EXPECT_EQ(printer.printLine("x"), PrintStatus::Cancelled);
  printer.abortDoc();
}

// A path below a plain file fails for every user, the superuser included; a folder without write
// permission fails only for the others. No endDoc follows a failure: a document that failed to
// start is not open, so the next printLine asks for a file again.
TEST_F(PrinterTest, AFileThatCannotBeWrittenFailsAtTheStartAndTheRetryAsksAgain) {
  QFile plain(path("plain.txt"));
  ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
  plain.close();
  QString readOnly;
  if (geteuid() != 0) {  // the superuser writes anywhere
    QDir(dir.path()).mkdir("locked");
    QFile::setPermissions(path("locked"), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    readOnly = path("locked/quote.pdf");
  }
  for (const QString& bad : {path("plain.txt/quote.pdf"), readOnly}) {
    if (bad.isEmpty()) continue;
    SCOPED_TRACE(bad.toStdString());
    answerSavePdfBox(ui, bad);
    EXPECT_EQ(printer.printLine("Quote"), PrintStatus::Failed);
    EXPECT_FALSE(QFile::exists(bad));
  }
  answerSavePdfBox(ui, path("quote.pdf"));
  EXPECT_EQ(printer.printLine("Quote"), PrintStatus::Done);
  EXPECT_EQ(printer.endDoc(), PrintStatus::Done);
  EXPECT_TRUE(QFile::exists(path("quote.pdf")));
  // For the superuser the folder was never made, and this call merely returns false.
  QFile::setPermissions(path("locked"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// Both jobs name the same file, so any page surviving the abort would show up in the text of the
// second. The abort comes after newPage, to cover a page already finished as well as the one
// begun.
TEST_F(PrinterTest, AnAbortedDocumentLeavesNothingAndTheNextJobStandsAlone) {
  PDF_TOOL_OR_SKIP("pdftotext");
  answerSavePdfBox(ui, path("bill.pdf"));
  printer.printLine("ABORTED JOB");
  printer.newPage();
  printer.abortDoc();
  EXPECT_FALSE(QFile::exists(path("bill.pdf")));

  answerSavePdfBox(ui, path("bill.pdf"));
  printer.printLine("NEW JOB");
  EXPECT_EQ(printer.endDoc(), PrintStatus::Done);
  EXPECT_EQ(pdfText(path("bill.pdf")).trimmed(), "NEW JOB");
}

TEST_F(PrinterTest, TheDocumentsOfAPrintRunAreThePagesOfOneFile) {
  PDF_TOOL_OR_SKIP("pdftotext");
  PDF_TOOL_OR_SKIP("pdfinfo");
  answerSavePdfBox(ui, path("labels.pdf"));
  printer.beginPrintRun();
  printer.setDocumentName("Mailing Labels");
  // A label stock 4 inches wide and 1.5 high: the paper of the run, printable to its edges.
  EXPECT_EQ(printer.setPageSize(5760, 2160), PrintStatus::Done);
  EXPECT_NEAR(printer.pageWidth(), 5760, 1);
  EXPECT_NEAR(printer.pageHeight(), 2160, 1);
  for (const char* name : {"ACME FREIGHT", "BLUE RIVER SUPPLY"}) {
    printer.setFontName("Courier");
    printer.setFontSize(10);
    printer.printLine(name);
    // Within a run endDoc ends the page but not the file: two documents give two pages, and the
    // box is shown once. endPrintRun completes the file, so it is read only after that.
    EXPECT_EQ(printer.endDoc(), PrintStatus::Done);
  }
  EXPECT_EQ(printer.endPrintRun(), PrintStatus::Done);
  EXPECT_EQ(ui.modalCount(), 1);
  const QString info = pdfInfo(path("labels.pdf"));
  EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+2\\n"))) << info.toStdString();
  // A point is 20 twips: 5760 / 20 = 288 and 2160 / 20 = 108.
  EXPECT_TRUE(info.contains("288 x 108 pts")) << info.toStdString();
  EXPECT_EQ(pdfText(path("labels.pdf")).split(QRegularExpression("\\s*\\n\\f?")).mid(0, 2),
            QStringList({"ACME FREIGHT", "BLUE RIVER SUPPLY"}));
  // The paper of setup holds again: Letter less its quarter-inch margins.
  EXPECT_NEAR(printer.pageWidth(), 8 * platform::kTwipsPerInch, 1);
  // 11 inches less two margins of a quarter inch is 10.5, or 15120 twips; the width is 8.5 less
  // 0.5, or 11520.
  EXPECT_NEAR(printer.pageHeight(), 10.5 * platform::kTwipsPerInch, 1);
}

TEST_F(PrinterTest, PrintSetupWithoutAPrinterOffersAPdfFileAndKeepsIt) {
  PDF_TOOL_OR_SKIP("pdftotext");
  PDF_TOOL_OR_SKIP("pdfinfo");
  // Cancelled, the box changes nothing.
  ui.answerNextModal([](QDialog&) { return int(QDialog::Rejected); });
  EXPECT_FALSE(platform::ShowPrinterSetup());

  QStringList offered;
  ui.answerNextModal([&](QDialog& dialog) {
    EXPECT_EQ(dialog.windowTitle(), "Print Setup");
    EXPECT_TRUE(qobject_cast<QPrintDialog*>(&dialog));
    dialog.show();
    // "printers" and "filename" are object names Qt gives the widgets inside its own dialog.
    // Should they differ, the check below reports it instead of using a null pointer.
    auto* printers = dialog.findChild<QComboBox*>("printers");
    auto* file = dialog.findChild<QLineEdit*>("filename");
    if (!printers || !file) {
      ADD_FAILURE() << "the setup box has no printer list or file box";
      return int(QDialog::Rejected);
    }
    for (int i = 0; i < printers->count(); ++i) offered << printers->itemText(i);
    printers->setCurrentIndex(printers->findText("Print to File (PDF)"));
    file->setText(path("setup.pdf"));
    // Goes through the dialog's own accept and returns what came of it, so a choice the dialog
    // refuses is not passed off as accepted.
    dialog.accept();
    return dialog.result();
  });
  EXPECT_TRUE(platform::ShowPrinterSetup());
  EXPECT_TRUE(offered.contains("Print to File (PDF)")) << offered.join(", ").toStdString();

  // Written without asking; each document replaces the one before.
  for (const char* job : {"FIRST JOB", "SECOND JOB"}) {
    EXPECT_EQ(printer.printLine(job), PrintStatus::Done);
    EXPECT_EQ(printer.endDoc(), PrintStatus::Done);
  }
  // Both boxes counted are setup boxes, the cancelled one and the accepted one; the two jobs
  // opened none.
  EXPECT_EQ(ui.modalCount(), 2);
  EXPECT_EQ(pdfText(path("setup.pdf")).trimmed(), "SECOND JOB");
  EXPECT_TRUE(pdfInfo(path("setup.pdf")).contains(QRegularExpression("Pages:\\s+1\\n")));
}

// The table covers names in another letter case ("courier"), several names for one face, a font
// without a substitute, which keeps its name, and the empty name, which stays empty.
TEST_F(PrinterTest, WindowsFontsAreDrawnInTheLiberationFacesOfTheirMetrics) {
  const struct {
    const char* name;
    const char* family;
  } cases[] = {
      {"Courier New", "Liberation Mono"}, {"courier", "Liberation Mono"},      {"Arial", "Liberation Sans"},
      {"MS Sans Serif", "Liberation Sans"}, {"Helvetica", "Liberation Sans"}, {"Times New Roman", "Liberation Serif"},
      {"Times", "Liberation Serif"},      {"DejaVu Sans", "DejaVu Sans"},     {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(platform::printerFontFamily(c.name), c.family) << c.name;
}

TEST_F(PrinterTest, AWindowImageIsPrintedAtItsSizeOnTheScreenAsOneDocument) {
  // While it exists, it receives what printWindowImage prints, so the calls can be read from its
  // log and no file is written.
  RecordingPrinter recording;
  QWidget window;
  window.resize(200, 100);
  window.setStyleSheet("background: rgb(0, 128, 255)");
  window.show();
  EXPECT_EQ(platform::printWindowImage(window), PrintStatus::Done);
  // 96 pixels to the inch on the screen: 15 twips a pixel.
  EXPECT_EQ(recording.log(), QStringList({R"(document name "Screen Print")",
                                          "picture 200x100 at (0, 0), 3000 x 1500", "end doc"}));
  // Fatal, because the next line indexes the first picture.
  ASSERT_EQ(recording.pictures().size(), 1);
  EXPECT_EQ(recording.pictures()[0].pixelColor(100, 50), QColor(0, 128, 255));

  // A printer that fails drops the document.
  recording.clearLog();
  // The failure must reach the caller as Failed, and the document already begun must be dropped
  // with abort doc, so that none stays open for a later job to print into.
  recording.failOperation(1);
  EXPECT_EQ(platform::printWindowImage(window), PrintStatus::Failed);
  EXPECT_EQ(recording.log().last(), "abort doc");
  EXPECT_FALSE(recording.documentOpen());
}

// Mailing labels through the recording printer and, for the page size and the pages of one
// print, a real PDF.
#include "ladingprint/mailing_labels.h"

#include "platform/gui/guarded_printer.h"
#include "platform/gui/printer.h"
#include "tests/ladingprint/pdf_printer.h"
#include "tests/support/program_folder.h"
#include "tests/support/recording_printer.h"
#include "tests/support/scripted_interaction.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

// Both overloads stay outside the unnamed namespace so that GoogleTest can find them; the list
// overload puts bars between lines, which makes a wrong line easy to spot.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
inline void PrintTo(const QStringList& texts, std::ostream* out) {
  *out << '[' << texts.join(" | ").toStdString() << ']';
}

namespace {

// These fields carry trailing blanks to widths of 35 and 38, and the blanks are printed. The 11
// characters of the street leave 24 blanks and the 21 of the city line leave 17, the counts
// expected below.
const LabelAddress kAcme{"ACME SUPPLY", QByteArray("100 MAIN ST").leftJustified(35, ' '),
                         QByteArray("DALLAS,TX  75201-1234").leftJustified(38, ' ')};
const LabelAddress kBayou{"BAYOU FOODS", "9 LEVEE RD", "NEW ORLEANS,LA  70112"};

}  // namespace

TEST(MailingLabels, ThePageIsTheLabelAndTheGapBelowIt) {
  const struct {
    LabelStockTexts stock;
    bool ok;
    double width;
    double height;
  } cases[] = {
      {{"1", "4", "0.5", "0", "0"}, true, 5760, 2160},
      {{"1", "3.5", "0.0625", "2", "1"}, true, 5040, 1530},
      {{"0", "4", "0", "0", "0"}, false, 0, 0},
      {{"1", "abc", "0", "0", "0"}, false, 0, 0},
      {{"1", "4", "-1", "0", "0"}, false, 0, 0},
      {{"1e9", "4", "0", "0", "0"}, false, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stock.height.toStdString() + " " + c.stock.width.toStdString() + " " + c.stock.margin.toStdString());
    double width = 0;
    double height = 0;
    ASSERT_EQ(labelPageSize(c.stock, width, height), c.ok);
    if (c.ok) {
      EXPECT_EQ(width, c.width);
      EXPECT_EQ(height, c.height);
    }
  }
}

TEST(MailingLabels, TheAddressStartsAfterTheEmptyRowsAndTheIndent) {
  ScriptedInteraction ui;
  RecordingPrinter printer;
  // Rows and columns round half to even, so 0.5 gives no empty row and 1.5 gives two. A negative
  // or unreadable column means no indent, and the empty rows carry the indent as well.
  const struct {
    const char* row;
    const char* column;
    QStringList lines;
  } cases[] = {
      {"2", "3",
       {"   ", "   ", "   ACME SUPPLY", "   100 MAIN ST" + QString(24, ' '),
        "   DALLAS,TX  75201-1234" + QString(17, ' ')}},
      {"0.5", "-2", {"ACME SUPPLY", "100 MAIN ST" + QString(24, ' '), "DALLAS,TX  75201-1234" + QString(17, ' ')}},
      {"1.5", "x", {"", "", "ACME SUPPLY", "100 MAIN ST" + QString(24, ' '), "DALLAS,TX  75201-1234" + QString(17, ' ')}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.row) + "/" + c.column);
    printer.clearLog();
    GuardedPrinter guarded(printer);
    ASSERT_TRUE(PrintLabel(guarded, kAcme, c.row, c.column));
    EXPECT_EQ(printer.printedLines(), c.lines);
    // The font must be set before the first line is printed.
    EXPECT_EQ(printer.log().mid(0, 2), QStringList({"font name \"Courier\"", "font size 10"}));
    // The document begun by this case is dropped, so that the next starts on a fresh one.
    printer.abortDoc();
  }
}

// Two labels in three copies make two documents of three pages. Pages 2 and 3 are therefore begun
// twice each, and a page 4 would mean a blank label fed after the last copy.
TEST(MailingLabels, EachLabelIsOneDocumentOfItsCopies) {
  ScriptedInteraction ui;
  RecordingPrinter printer;
  const LabelStockTexts stock{"1", "4", "0.5", "0", "0"};
  ASSERT_EQ(printMailingLabels({kAcme, kBayou}, stock, 3, printer), LabelPrintResult::Printed);
  const QStringList log = printer.log();
  EXPECT_EQ(log.count("page size 5760 x 2160"), 1);
  EXPECT_EQ(log.count("end doc"), 2);
  EXPECT_EQ(log.count("new page 2"), 2);
  EXPECT_EQ(log.count("new page 3"), 2);
  EXPECT_FALSE(log.contains("new page 4"));
  EXPECT_EQ(printer.printedLines().count("ACME SUPPLY"), 3);
  EXPECT_EQ(printer.printedLines().count("BAYOU FOODS"), 3);
  // The label paper was for these documents only.
  EXPECT_EQ(printer.pageWidth(), 12240);
  EXPECT_EQ(printer.pageHeight(), 15840);

  // No copies counts as printed, while a stock without height is refused. In both cases the log
  // stays empty, so the printer is not even given a page size.
  printer.clearLog();
  EXPECT_EQ(printMailingLabels({kAcme}, stock, 0, printer), LabelPrintResult::Printed);
  EXPECT_EQ(printMailingLabels({kAcme}, {"0", "4", "0", "0", "0"}, 1, printer), LabelPrintResult::BadStock);
  EXPECT_TRUE(printer.log().isEmpty());
}

TEST(MailingLabels, CancelAtThePrinterDropsTheLabels) {
  ScriptedInteraction ui;
  RecordingPrinter printer;
  // The failure begins at the fourth operation, while the first label is under way.
  printer.failEveryOperationFrom(4);
  // The answer is queued before printing starts, because the question comes up inside the call.
  ui.answerNext(platform::MsgResult::Cancel);
  EXPECT_EQ(printMailingLabels({kAcme, kBayou}, {"1", "4", "0", "0", "0"}, 2, printer), LabelPrintResult::Stopped);
  printer.stopFailing();
  // One message is expected in all: after Cancel the user is not asked again for the second label,
  // which must not reach the printer.
  EXPECT_EQ(ui.messageTexts(),
            QStringList({"There is a problem with the printer. Fix the problem and retry or cancel printing"}));
  EXPECT_EQ(printer.log().count("abort doc"), 1);
  EXPECT_FALSE(printer.log().join('\n').contains("BAYOU"));
}

TEST(MailingLabels, ToPdfTheLabelsArePagesOfTheirSize) {
  PDF_TOOL_OR_SKIP("pdfinfo");
  ProgramFolder folder;
  ScriptedInteraction ui;
  // This comes before the printer is used, so that printing goes to a PDF and the save box opens
  // in a temporary home.
  PdfPrinterScope pdfPrinter;

  const QString pdf = folder.filePath("labels.pdf");
  answerSavePdfBox(ui, pdf);
  // Both labels end up in the one file named in the box: 2 labels by 3 copies make 6 pages. At 72
  // points to the inch, 4 by 1.5 inches is 288 by 108.
  EXPECT_EQ(printMailingLabels({kAcme, kBayou}, {"1", "4", "0.5", "0", "0"}, 3, platform::Printer()),
            LabelPrintResult::Printed);
  const QString text = runPdfTool("pdfinfo", {pdf});
  EXPECT_TRUE(text.contains(QRegularExpression("Pages:\\s+6\\n"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QRegularExpression("Page size:\\s+288 x 108 pts"))) << text.toStdString();
}

// The rules every printer shares, seen through the recording printer: positions in twips, line
// ends and page overflow, documents, print runs, page sizes for one document, failures and
// cancels.
#include "platform/gui/printer_port.h"

#include "platform/gui/printer.h"
#include "tests/support/recording_printer.h"

#include <gtest/gtest.h>

using platform::PrintStatus;

TEST(PrinterPortTest, ASmallJobIsLoggedWithItsPositionsInTwips) {
  RecordingPrinter printer;
  platform::PrinterPort& port = platform::Printer();
  // Constructing the recording printer is enough to make it the one Printer() returns, so it has
  // to exist before code that prints through the port runs.
  ASSERT_EQ(&port, &printer);

  EXPECT_EQ(port.setFontName("Courier New"), PrintStatus::Done);
  EXPECT_EQ(port.setFontSize(12), PrintStatus::Done);
  EXPECT_EQ(port.printText("AB"), PrintStatus::Done);
  EXPECT_EQ(port.currentX(), 288);  // two characters of 144 twips
  EXPECT_EQ(port.printLine(), PrintStatus::Done);
  // At 1440 twips to the inch this is 3600. The move changes x alone, so "C" lands on the second
  // line, at y 240.
  EXPECT_EQ(port.setCurrentX(2.5 * platform::kTwipsPerInch), PrintStatus::Done);
  EXPECT_EQ(port.printText("C"), PrintStatus::Done);
  EXPECT_EQ(port.newPage(), PrintStatus::Done);
  // No size is passed, so the picture takes its own at 15 twips a pixel: 96 x 48 pixels become
  // 1440 x 720 twips.
  EXPECT_EQ(port.paintPicture(QImage(96, 48, QImage::Format_RGB32), 1440, 2880), PrintStatus::Done);
  EXPECT_EQ(port.currentX(), 0);  // a picture leaves the position where the new page put it
  EXPECT_EQ(port.endDoc(), PrintStatus::Done);

  // The log gets one entry for each operation, in call order, while reading a position adds none.
  // A change to the wording of an entry breaks these comparisons.
  EXPECT_EQ(printer.log(), QStringList({
                               R"(font name "Courier New")",
                               "font size 12",
                               R"(text "AB" at (0, 0))",
                               "line end to (0, 240)",
                               "x 3600",
                               R"(text "C" at (3600, 240))",
                               "new page 2",
                               "picture 96x48 at (1440, 2880), 1440 x 720",
                               "end doc",
                           }));
  // "C" was never closed by printLine; the new page ended its line, and it still counts as a
  // printed line.
  EXPECT_EQ(printer.printedLines(), QStringList({"AB", "C"}));
  ASSERT_EQ(printer.pictures().size(), 1);
  EXPECT_EQ(printer.pictures()[0].size(), QSize(96, 48));
}

TEST(PrinterPortTest, ALineThatDoesNotFitStartsANewPageAndBlankLinesOnlyMoveDown) {
  RecordingPrinter printer;
  printer.setFontName("Courier New");
  printer.setFontSize(12);
  printer.setFontSize(0);  // 0 keeps the size
  EXPECT_EQ(printer.font().size, 12);
  // 66 lines of 240 twips fill the 15840 of the page exactly.
  for (int line = 1; line <= 66; ++line) ASSERT_EQ(printer.printLine("x"), PrintStatus::Done);
  // Text whose lower edge meets the page end exactly still fits, so the position may rest at 15840
  // with page 1 current. The page changes when the next text is printed.
  EXPECT_EQ(printer.currentY(), 15840);
  EXPECT_EQ(printer.pageNumber(), 1);
  printer.printLine();  // a blank line prints nothing, so it needs no page
  EXPECT_EQ(printer.currentY(), 16080);
  printer.setCurrentX(720);
  printer.printLine("y");
  // The overflow check belongs to the text: the new page resets y to 0 but keeps the x of 720 set
  // before it, and the line end then returns x to 0. All three steps share one log entry because
  // they are one operation.
  EXPECT_EQ(printer.log().last(), R"(new page 2, text "y" at (720, 0), line end to (0, 240))");
  EXPECT_EQ(printer.pageNumber(), 2);
}

TEST(PrinterPortTest, EveryDocumentStartsFromTheSameStateAndItsOwnPaperEndsWithIt) {
  RecordingPrinter printer;
  // Nothing printed: there is no document to end.
  EXPECT_EQ(printer.endDoc(), PrintStatus::Done);
  EXPECT_FALSE(printer.documentOpen());

  printer.setDocumentName("Mailing Label");
  EXPECT_EQ(printer.setPageSize(5760, 2160), PrintStatus::Done);
  EXPECT_EQ(printer.pageWidth(), 5760);
  EXPECT_EQ(printer.pageHeight(), 2160);
  printer.setFontName("Courier");
  printer.setFontBold(true);
  printer.setCurrentY(100);
  printer.printText("ACME");
  EXPECT_TRUE(printer.documentOpen());
  EXPECT_EQ(printer.endDoc(), PrintStatus::Done);

  // Ending the document resets font, position, name and paper together, so a following job must
  // set its own again. The paper returns to 12240 x 15840 twips, which is 8.5 x 11 inches.
  EXPECT_EQ(printer.font(), platform::PrinterFont());
  EXPECT_EQ(printer.currentX(), 0);
  EXPECT_EQ(printer.currentY(), 0);
  EXPECT_EQ(printer.documentName(), "");
  EXPECT_EQ(printer.pageWidth(), 12240);
  EXPECT_EQ(printer.pageHeight(), 15840);

  // A size that is no page is refused and leaves the paper alone.
  EXPECT_EQ(printer.setPageSize(5760, 0), PrintStatus::Failed);
  EXPECT_EQ(printer.pageHeight(), 15840);
}

TEST(PrinterPortTest, EachFontSwitchTurnsItsOwnStyle) {
  RecordingPrinter printer;
  printer.setFontBold(true);
  printer.setFontItalic(true);
  printer.setFontUnderline(true);
  printer.setFontStrikethrough(true);
  printer.setFontItalic(false);
  // Starts from the default font, so the comparison also proves that the switches left name and
  // size alone.
  platform::PrinterFont expected;
  expected.bold = true;
  expected.underline = true;
  expected.strikethrough = true;
  EXPECT_EQ(printer.font(), expected);
  EXPECT_EQ(printer.log(), QStringList({"bold on", "italic on", "underline on", "strikethrough on", "italic off"}));
}

TEST(PrinterPortTest, APrintRunKeepsItsPaperAndNameOverAllItsDocuments) {
  RecordingPrinter printer;
  printer.beginPrintRun();
  printer.setDocumentName("Bill of Lading");
  printer.setPageSize(5760, 2160);
  for (int copy = 1; copy <= 2; ++copy) {
    printer.printLine("copy");
    EXPECT_EQ(printer.endDoc(), PrintStatus::Done);
    // Inside a run endDoc keeps paper and name, unlike a document printed outside one; endPrintRun
    // below is what restores them.
    EXPECT_EQ(printer.pageHeight(), 2160);
    EXPECT_EQ(printer.documentName(), "Bill of Lading");
  }
  EXPECT_EQ(printer.endPrintRun(), PrintStatus::Done);
  EXPECT_EQ(printer.pageHeight(), 15840);
  EXPECT_EQ(printer.documentName(), "");
  // Skips the three entries of the setup. Both copies start at (0, 0), so the position is still
  // reset between the documents of a run.
  EXPECT_EQ(printer.log().mid(3), QStringList({R"(text "copy" at (0, 0), line end to (0, 200))", "end doc",
                                               R"(text "copy" at (0, 0), line end to (0, 200))", "end doc",
                                               "end run"}));
}

TEST(PrinterPortTest, AFailedOperationChangesNothingAndCanBeTriedAgain) {
  RecordingPrinter printer;
  printer.setFontSize(12);
  printer.printText("AB");

  // Counts from the next operation: setFontBold is the first and succeeds, printLine is the second
  // and fails.
  printer.failOperation(2);
  EXPECT_EQ(printer.setFontBold(true), PrintStatus::Done);
  EXPECT_EQ(printer.printLine("C"), PrintStatus::Failed);
  // Still 288, the end of "AB", so the same call can simply be repeated without restoring the
  // position.
  EXPECT_EQ(printer.currentX(), 288);
  EXPECT_EQ(printer.printLine("C"), PrintStatus::Done);  // Retry
  EXPECT_EQ(printer.log().mid(2), QStringList({"bold on", R"(failed: text "C" at (288, 0), line end)",
                                               R"(text "C" at (288, 0), line end to (0, 240))"}));

  // A printer that is off fails everything until it is back.
  printer.failEveryOperationFrom(1);
  EXPECT_EQ(printer.setCurrentX(1440), PrintStatus::Failed);
  EXPECT_EQ(printer.currentX(), 0);
  EXPECT_EQ(printer.newPage(), PrintStatus::Failed);
  EXPECT_EQ(printer.endDoc(), PrintStatus::Failed);
  // A failed endDoc leaves the document open, so a caller that gives up must call abortDoc to get
  // rid of it.
  EXPECT_TRUE(printer.documentOpen());
  printer.abortDoc();  // never fails, and the next job starts a new document
  EXPECT_FALSE(printer.documentOpen());
  printer.stopFailing();
  EXPECT_EQ(printer.printLine("next job"), PrintStatus::Done);
  EXPECT_EQ(printer.pageNumber(), 1);
  // "C" began at 288 on the same line as "AB", so the two join into one line. The failed attempt
  // adds no second "C", and lines printed before the abort stay recorded.
  EXPECT_EQ(printer.printedLines(), QStringList({"ABC", "next job"}));
}

TEST(PrinterPortTest, ACancelledDocumentPrintsNothingUntilItEnds) {
  RecordingPrinter printer;
  printer.cancelDocuments(true);
  EXPECT_EQ(printer.printLine("Quote"), PrintStatus::Cancelled);
  EXPECT_EQ(printer.printLine("more"), PrintStatus::Cancelled);
  // Ending reports the cancel once more rather than Done, so a caller that looks at the last
  // status alone still learns of it.
  EXPECT_EQ(printer.endDoc(), PrintStatus::Cancelled);
  EXPECT_TRUE(printer.printedLines().isEmpty());
  EXPECT_EQ(printer.log().first(), R"(cancelled: text "Quote" at (0, 0), line end)");

  // Comes after endDoc, so the next print opens a fresh document that is not cancelled.
  printer.cancelDocuments(false);
  EXPECT_EQ(printer.printLine("Quote"), PrintStatus::Done);
  EXPECT_EQ(printer.endDoc(), PrintStatus::Done);
}

TEST(PrinterPortTest, TwipsAreShownWholeWhenWholeAndExactOtherwise) {
  EXPECT_EQ(platform::twipsText(3600), "3600");
  // Negative zero equals zero but carries a sign, which must not reach the text as "-0".
  EXPECT_EQ(platform::twipsText(-0.0), "0");
  EXPECT_EQ(platform::twipsText(1234.5), "1234.5");
  EXPECT_EQ(platform::twipsText(0.125), "0.125");
}

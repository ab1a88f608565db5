// Printing a quote from the print dialog's OK: to the printer line by line with its failure
// box, to a PDF through the real printer when none is installed, and to a text file.
#include "output/print_shipment.h"
#include "ratingui/rating_results.h"

#include "tests/ladingprint/pdf_printer.h"
#include "tests/output/print_dialog_fixture.h"

#include <QRegularExpression>

namespace {

using platform::MsgResult;

const char kPrinterProblem[] = "There is a problem with the printer. Fix the problem and retry or cancel printing";

class PrintShipmentTest : public PrintDialogTest {
protected:
  void SetUp() override {
    PrintDialogTest::SetUp();
    loadWith({});
  }
  // OK with Rate Quote and Printer, as the dialog opens, without the heading lines; before runs
  // just before OK.
  int printQuote(bool expectUnloaded = true, const std::function<void()>& before = {}) {
    return openPrint([expectUnloaded, before](frmPrintShipment& w) {
      uncheckHeading(w);
      if (before) before();
      click(w.cmdPrintShipOk);
      EXPECT_EQ(unloaded(w), expectUnloaded);
      EXPECT_EQ(w.isVisible(), !expectUnloaded);
    });
  }
  // The log of one quote document: its name, each line after its font, the printed line, the end.
  static QStringList quoteLog(const QStringList& lines, bool ended = true) {
    QStringList log{"document name \"Quote\""};
    double y = 0;
    auto line = [&](const QString& text) {
      y += 240;
      QString entry = text.isEmpty() ? QString() : QStringLiteral("text \"%1\" at (0, %2), ").arg(text).arg(y - 240);
      return entry + QStringLiteral("line end to (0, %1)").arg(y);
    };
    for (const QString& text : lines) log << "font name \"Courier New\"" << "font size 12" << line(text);
    if (ended) log << line({}) << line({}) << line("Printed 12/12/2026 8:20:00 PM") << "end doc";
    return log;
  }
};

TEST_F(PrintShipmentTest, TheQuoteGoesToThePrinterLineByLineInCourierNew) {
  RecordingPrinter printer;
  EXPECT_EQ(printQuote(), QDialog::Accepted);
  EXPECT_EQ(printer.log(), quoteLog(harborPage()));
  EXPECT_EQ(printer.printedLines(), withPrintedLine(harborPage()));
  EXPECT_TRUE(ui.messages().isEmpty());
  EXPECT_EQ(frmPrintShipment::loaded(), nullptr);
  EXPECT_EQ(form().focusWidget(), RatingFormControls().txtRatingFormOriginZip);
}

TEST_F(PrintShipmentTest, RetryAfterAFailedLinePrintsOnFromThatLine) {
  RecordingPrinter printer;
  printer.failOperation(9);  // the third line itself, after its font name and size
  ui.answerNext(MsgResult::Retry);
  printQuote();
  ASSERT_EQ(ui.messages().size(), 1);
  EXPECT_EQ(ui.messages()[0].text, kPrinterProblem);
  EXPECT_EQ(ui.messages()[0].title, "Printer Error");
  EXPECT_EQ(ui.messages()[0].buttons, platform::MsgButtons::RetryCancel);
  EXPECT_EQ(printer.printedLines(), withPrintedLine(harborPage()));
  EXPECT_TRUE(printer.log().contains("end doc"));
}

TEST_F(PrintShipmentTest, CancelAfterAFailureDropsTheDocumentAndTheNextQuoteStartsAfresh) {
  RecordingPrinter printer;
  printer.failOperation(9);
  ui.answerNext(MsgResult::Cancel);
  printQuote();
  QStringList cancelled = quoteLog(harborPage().mid(0, 2), false);
  cancelled << "font name \"Courier New\"" << "font size 12"
            << "failed: text \"" + harborPage()[2] + "\" at (0, 480), line end" << "abort doc";
  EXPECT_EQ(printer.log(), cancelled);

  printer.clearLog();
  printQuote();
  EXPECT_EQ(printer.log(), quoteLog(harborPage()));
}

// The end of the document is guarded like the lines: a printer that refuses it is told of, and
// Retry ends the document instead of leaving the page unprinted without a word.
TEST_F(PrintShipmentTest, AFailedEndOfTheDocumentAsksToo) {
  RecordingPrinter printer;
  printer.failOperation(23 * 3 + 3 + 1);
  ui.answerNext(MsgResult::Retry);
  printQuote();
  EXPECT_EQ(ui.messageTexts(), QStringList{kPrinterProblem});
  EXPECT_EQ(printer.log().mid(printer.log().size() - 2), (QStringList{"failed: end doc", "end doc"}));
}

TEST_F(PrintShipmentTest, ACancelledPdfBoxPrintsNothingAndKeepsTheDialog) {
  RecordingPrinter printer;
  printer.cancelDocuments(true);
  openPrint([](frmPrintShipment& w) {
    uncheckHeading(w);
    click(w.cmdPrintShipOk);
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(w.fraPrinting->isHidden());
  });
  EXPECT_TRUE(ui.messages().isEmpty());
  EXPECT_TRUE(printer.printedLines().isEmpty());
  EXPECT_FALSE(printer.log().contains("end doc"));
}

TEST_F(PrintShipmentTest, WithNoPrinterInstalledTheQuoteIsAOnePagePdf) {
  PDF_TOOL_OR_SKIP("pdfinfo");
  PDF_TOOL_OR_SKIP("pdffonts");
  PDF_TOOL_OR_SKIP("pdftotext");
  PdfPrinterScope pdfPrinter;
  const QString pdf = folder.filePath("quote.pdf");
  printQuote(true, [&] { answerSavePdfBox(ui, pdf); });
  EXPECT_TRUE(runPdfTool("pdfinfo", {pdf}).contains(QRegularExpression("Pages:\\s+1\\n")));
  EXPECT_TRUE(runPdfTool("pdffonts", {pdf}).contains("LiberationMono"));

  auto collapsed = [](const QStringList& lines) {
    QStringList kept;
    for (QString line : lines) {
      line = line.simplified();
      if (!line.isEmpty()) kept << line;
    }
    return kept;
  };
  const QStringList text = runPdfTool("pdftotext", {"-raw", pdf, "-"}).split('\n');
  EXPECT_EQ(collapsed(text), collapsed(withPrintedLine(harborPage())));
}

TEST_F(PrintShipmentTest, AFileTargetIsTheWholePageInWindowsText) {
  folder.write("quote.txt", QByteArray(5000, 'x'));  // replaced, not appended to
  ui.answerNextInput("quote.txt");
  QPoint dialogCorner;
  openPrint([&dialogCorner](frmPrintShipment& w) {
    dialogCorner = w.frameGeometry().topLeft();
    uncheckHeading(w);
    click(w.optPrintShipFile);
    click(w.cmdPrintShipOk);
    EXPECT_TRUE(unloaded(w));
  });
  ASSERT_EQ(ui.inputs().size(), 1);
  EXPECT_EQ(ui.inputs()[0].prompt, "Enter the file to print to:");
  EXPECT_EQ(ui.inputs()[0].title, "Print to File");
  EXPECT_EQ(ui.inputs()[0].defaultText, "");
  // 1000 twips right of and 100 below the dialog's corner.
  EXPECT_EQ(ui.inputs()[0].position, dialogCorner + QPoint(1000 / 15, 100 / 15));
  // The user is told the whole path of the file written.
  EXPECT_EQ(ui.messageTexts(),
            QStringList{"The quote was written to " + QDir::toNativeSeparators(folder.filePath("quote.txt"))});
  const QByteArray bytes = folder.read("quote.txt");
  EXPECT_EQ(bytes.size(), 1564);
  EXPECT_EQ(bytes, (harborPage().join("\r\n") + "\r\n").toLatin1());
}

TEST_F(PrintShipmentTest, AFileThatCannotBeWrittenOrNoFileKeepsTheDialog) {
  ui.answerNextInput("nosuchdir/q.txt");
  ui.answerNextInput("");
  openPrint([](frmPrintShipment& w) {
    click(w.optPrintShipFile);
    click(w.cmdPrintShipOk);
    EXPECT_TRUE(w.isVisible());
    click(w.cmdPrintShipOk);  // the input box cancelled
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(w.fraPrinting->isHidden());
  });
  EXPECT_EQ(ui.messageTexts(), QStringList{"Invalid path or file name: nosuchdir/q.txt"});
  EXPECT_FALSE(folder.exists("nosuchdir"));
}

// With charges after the freight the page's last US total is more than the freight, and its
// Canadian total is that total converted, the figure the window shows beside its own total.
// Harbor: $262.36 with fuel, at 1.37 Canadian per US dollar.
class CanadianQuoteTest : public PrintDialogTest {
protected:
  void SetUp() override {
    PrintDialogTest::SetUp();
    loadWith("Conversion Value=1.37\r\n");
  }
  // The amount of the page's "Total Canadian" line.
  static QString printedCanadianTotal(const QStringList& lines) {
    for (const QString& line : lines) {
      if (line.contains("Total Canadian")) return line.section(' ', -1, -1, QString::SectionSkipEmpty);
    }
    return {};
  }
  // The Canadian amount inside the window's total description ("Total    CAN $393.68     US").
  static QString shownCanadianTotal() {
    for (QLabel* description : RatingFormControls().lblRatingDescription) {
      const QRegularExpressionMatch m = QRegularExpression("^Total +CAN +(\\S+) +US$").match(description->text());
      if (m.hasMatch() && description->isVisible()) return m.captured(1);
    }
    return {};
  }
};

TEST_F(CanadianQuoteTest, TheCanadianTotalConvertsTheTotalPrintedAboveIt) {
  struct Case {
    const char* name;
    const char* accessorials;       // slot 62
    const char* deliveryCents;      // slot 69
    const char* usTotal;            // the last total line of the page
    const char* canadian;           // worked by hand: 1.37 x the US total
    bool windowShowsCanadian;       // the window's total after a delivery surcharge has no Canadian form
  };
  const Case cases[] = {
      {"fuel only", "0.00", "0", "$262.36", "$359.43", true},
      {"accessorials", "25.00", "0", "$287.36", "$393.68", true},       // 393.6832
      {"delivery surcharge", "0.00", "1500", "$277.36", "$379.98", false},  // 379.9832
      {"both", "25.00", "1500", "$302.36", "$414.23", false},           // 414.2332
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    putShipmentField(62, c.accessorials);
    putShipmentField(69, c.deliveryCents);
    ShowRatingResults(RatingForm());
    RecordingPrinter printer;
    openPrint([](frmPrintShipment& w) {
      uncheckHeading(w);
      click(w.cmdPrintShipOk);
    });
    const QStringList lines = printer.printedLines();
    const qsizetype canadianLine = lines.indexOf(QRegularExpression(".*Total Canadian.*"));
    ASSERT_GT(canadianLine, 0);
    EXPECT_TRUE(lines[canadianLine - 1].contains(QRegularExpression("Total US +\\" + QString(c.usTotal) + " $")))
        << lines[canadianLine - 1].toStdString();
    EXPECT_EQ(printedCanadianTotal(lines), c.canadian);
    if (c.windowShowsCanadian) EXPECT_EQ(shownCanadianTotal(), c.canadian);
  }
  // The shipment's converted slot stays the freight's.
  EXPECT_EQ(shipmentFieldText(67), "359.43");
}

// The message names the file written: a Windows path is written under the program folder, and a
// name in another letter case replaces the file that has it.
TEST_F(PrintShipmentTest, TheFileMessageNamesTheFileWritten) {
  struct Case {
    const char* typed;
    const char* existing;  // made before the quote is written, or nullptr
    const char* written;
  };
  const Case cases[] = {
      {"C:\\QUOTES\\q1.txt", nullptr, "QUOTES/q1.txt"},
      {"quote.txt", "QUOTE.TXT", "QUOTE.TXT"},
  };
  ASSERT_TRUE(QDir().mkpath(folder.filePath("QUOTES")));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    ui.clear();
    if (c.existing) folder.write(c.existing, "old");
    ui.answerNextInput(c.typed);
    openPrint([](frmPrintShipment& w) {
      uncheckHeading(w);
      click(w.optPrintShipFile);
      click(w.cmdPrintShipOk);
    });
    EXPECT_EQ(ui.messageTexts(),
              QStringList{"The quote was written to " + QDir::toNativeSeparators(folder.filePath(c.written))});
    EXPECT_EQ(folder.read(c.written), (harborPage().join("\r\n") + "\r\n").toLatin1());
  }
  EXPECT_FALSE(folder.exists("quote.txt"));
}

TEST(QuoteFileBytes, WindowsTextWithCrLf) {
  EXPECT_EQ(quoteFileBytes({QString("Caf\u00e9"), QString()}), QByteArray("Caf\xe9\r\n\r\n"));
}

}  // namespace

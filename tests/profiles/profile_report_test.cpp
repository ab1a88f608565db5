// The profile report of the demo profiles, printed through the recording printer with the clock
// pinned: the page line by line, the description broken at blanks, class exceptions, the
// discount application texts, a failing printer, and once through the real printer to a PDF.
#include "profiles/profile_report.h"
#include "ratingui/profile_report_printing.h"

#include "platform/dates.h"
#include "profiles/profile_handler.h"
#include "profiles/profile_store.h"
#include "tests/ladingprint/pdf_printer.h"
#include "tests/support/program_folder.h"
#include "tests/support/recording_printer.h"
#include "tests/support/scripted_interaction.h"

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// Checks the printed profile report by its exact text. Each test first loads a demo profile
// through the profile handler, which keeps it as the current profile, so PrintProfileReport takes
// no argument and finds its data there. Output goes to a recording printer whose log and lines are
// compared, or to a real PDF read back with command line tools; profileReportLines gives the same
// page without printing. Replies for message boxes are queued in the scripted interaction before
// the call that opens them.
class ProfileReportTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The last line of the page shows this date, as "Printed 12/12/2026".
    platform::setNowForTests(QDateTime(QDate(2026, 12, 12), QTime(9, 30)));
    QFile desc(QStringLiteral(KOLT_SOURCE_DIR "/sample/profiles.desc"));
    // A fatal failure here keeps the test body from running. The description file comes from the
    // source tree, so a change to the sample profiles can change the texts expected below.
    ASSERT_TRUE(desc.open(QIODevice::ReadOnly));
    folder.build(desc.readAll());
  }
  static void use(const QByteArray& name) {
    ProfileRecord record = newProfileRecord(name);
    ProfileHandler(kProfileLoad, record);
  }
  // Reads the whole current record before changing it, so fields the change does not touch keep
  // their values, and changes from successive calls in one test add up.
  static void setCurrent(const std::function<void(ProfileRecord&)>& change) {
    ProfileRecord record;
    ProfileHandler(kProfileGetCurrent, record);
    change(record);
    ProfileHandler(kProfileSetCurrent, record);
  }

  ProgramFolder folder;
  ScriptedInteraction ui;
};

TEST_F(ProfileReportTest, HarborSupplyOnOnePage) {
  use("Harbor Supply Co");
  RecordingPrinter printer;
  ASSERT_TRUE(PrintProfileReport());
  // The description breaks after "LTL", its 49th character, because "to" would pass the limit of
  // 50. The 18 classes fill two columns of nine, so the last two of the eleven weight groups have
  // nothing to their right.
  const QStringList expected{
      "             Profile Report",
      "",
      "    Profile:  Harbor Supply Co              ",
      "Description:  Harbor Supply Co - Brooklyn warehouse, weekly LTL",
      "              to the Southeast",
      "",
      "--------------------------------------------------",
      "",
      "      Discounts       |   Class Exceptions",
      "                      |",
      "Weight  Single  Joint |        Rated         Rated",
      "Group    Line   Line  | Class   As    Class   As",
      "                      |",
      "  MC     2000    2000 |  500   500    100    100",
      "  L5C    6250    6250 |  400   400    92.5   92.5",
      "  5C     6250    6250 |  300   300    85     85",
      "  1M     6250    6250 |  250   250    77.5   77.5",
      "  2M     6250    6250 |  200   200    70     70",
      "  5M     6250    6250 |  175   175    65     65",
      "  10M    6250    6250 |  150   150    60     60",
      "  20M    4000    4000 |  125   125    55     55",
      "  30M    4000    4000 |  110   110    50     50",
      "  40M    4000    4000 |",
      "  AMC    8500    8500 |",
      "                      |",
      "                      |",
      "Discounts are         |",
      "subtracted from       |",
      "linehaul charges      |",
      "",
      "--------------------------------------------------",
      "",
      "Default Origin ZIP Code:  10001 ",
      "",
      "Default Class:  70  ",
      "",
      "",
      "Printed 12/12/2026",
  };
  EXPECT_EQ(printer.printedLines(), expected);
  const QStringList log = printer.log();
  // The joined text also fails if a font setting is repeated or the two change order.
  EXPECT_EQ(log.filter("font ").join('|'), "font name \"Courier New\"|font size 12");
  EXPECT_EQ(log.last(), "end doc");
  EXPECT_EQ(log.filter("new page").size(), 0);
}

TEST_F(ProfileReportTest, ExceptionsApplicationAndDestinationPoint) {
  use("Prairie Feed & Grain");
  RecordingPrinter printer;
  ASSERT_TRUE(PrintProfileReport());
  const QStringList lines = printer.printedLines();
  // The list must hold the whole line, so column blanks count too. Here class 92.5 is rated as 85.
  EXPECT_TRUE(lines.contains("  L5C    5500    5000 |  400   400    92.5   85"));
  EXPECT_TRUE(lines.contains("  1M     5500    5000 |  250   250    77.5   70"));
  EXPECT_TRUE(lines.contains("Discounts are built   |"));
  EXPECT_TRUE(lines.contains("into rates per 100    |"));
  EXPECT_TRUE(lines.contains("weight                |"));
  EXPECT_TRUE(lines.contains("Default Destination ZIP Code:  60601 "));
}

TEST_F(ProfileReportTest, DescriptionLinesAndOddValues) {
  use("Lone Star Fixtures");
  struct Case {
    QByteArray description;
    QStringList lines;  // the description lines as printed
  };
  const QString x50(50, 'x');
  // In the last case the text has 60 characters and its last blank within reach is the tenth,
  // which leaves 51 for the next pieces: 50, then 1.
  const Case cases[] = {
      {"", {"Description:  "}},
      {QByteArray(50, 'a'), {"Description:  " + QString(50, 'a')}},
      // No blank within reach: 50 characters a line.
      {QByteArray(120, 'x'), {"Description:  " + x50, "              " + x50, "              " + QString(20, 'x')}},
      // The blank at a break starts the next piece: here the piece holds no other blank, so it is
      // cut at 50 characters, the blank and 49 letters.
      {"aaaa bbbb " + QByteArray(50, 'c'),
       {"Description:  aaaa bbbb", "              " + QString(49, 'c'), "              c"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.description.toStdString());
    // Padded to 255 characters, so the empty description is a field of blanks and must still print
    // one line with the bare label.
    setCurrent([&](ProfileRecord& r) { r.Description = c.description.leftJustified(255, ' '); });
    const QStringList lines = profileReportLines([] {
      ProfileRecord r;
      ProfileHandler(kProfileGetCurrent, r);
      return r;
    }());
    // The title, an empty line and the profile name come first, so the description starts at index
    // 3.
    EXPECT_EQ(lines.mid(3, c.lines.size()), c.lines);
    EXPECT_EQ(lines.value(3 + c.lines.size()), "");
    // The page has 36 lines besides the description; with two description lines it has 38.
    EXPECT_EQ(lines.size(), 36 + c.lines.size());
  }

  // A negative value, a class position outside 1 to 18 (no "As"), and an apply code that is not "C".
  setCurrent([](ProfileRecord& r) {
    // Index 1 is the first table row: group MC on the left, class 500 on the right.
    r.SingleLine[1] = -5;
    r.ClassException[1] = 0;
    r.DiscountsApply = " ";
    r.DefaultZipEnd = " ";
  });
  ProfileRecord r;
  ProfileHandler(kProfileGetCurrent, r);
  const QStringList lines = profileReportLines(r);
  EXPECT_TRUE(lines.contains("  MC    -5       0    |  500          100    100")) << lines.join('\n').toStdString();
  EXPECT_TRUE(lines.contains("Discounts are built   |"));
  EXPECT_TRUE(lines.contains("Default Origin ZIP Code:        "));
}

TEST_F(ProfileReportTest, AFailingPrinterAsksAndCancelDropsTheDocument) {
  use("Harbor Supply Co");
  RecordingPrinter printer;
  printer.failOperation(5);
  ui.answerNext(platform::MsgResult::Retry);
  EXPECT_TRUE(PrintProfileReport());
  // 36 fixed lines and two of description: the retry neither loses nor repeats a line.
  EXPECT_EQ(printer.printedLines().size(), 38);

  printer.clearLog();
  // The failure lasts this time, so the report can end only by the Cancel queued below.
  printer.failEveryOperationFrom(4);
  // Drops the box of the first run, so that message 0 below belongs to this one.
  ui.clear();
  ui.answerNext(platform::MsgResult::Cancel);
  EXPECT_FALSE(PrintProfileReport());
  EXPECT_EQ(ui.messages().value(0).text,
            "There is a problem with the printer. Fix the problem and retry or cancel printing");
  EXPECT_EQ(ui.messages().value(0).title, "Printer Error");
  EXPECT_EQ(printer.log().last(), "abort doc");
}

TEST_F(ProfileReportTest, WithoutAPrinterTheReportIsAOnePagePdf) {
  PDF_TOOL_OR_SKIP("pdftotext");
  PDF_TOOL_OR_SKIP("pdfinfo");
  use("Harbor Supply Co");
  PdfPrinterScope pdfPrinter;
  const QString pdf = folder.filePath("report.pdf");
  answerSavePdfBox(ui, pdf);
  ASSERT_TRUE(PrintProfileReport());
  // The line end after the 1 keeps a count such as 10 from matching.
  EXPECT_TRUE(runPdfTool("pdfinfo", {pdf}).contains(QRegularExpression("Pages:\\s+1\\n")));
  // With -raw the text keeps its order in the page content, so a table row reads as one line with
  // single blanks; the final "-" sends it to standard output.
  EXPECT_TRUE(runPdfTool("pdftotext", {"-raw", pdf, "-"}).contains("MC 2000 2000 | 500 500 100 100"));
}

}  // namespace

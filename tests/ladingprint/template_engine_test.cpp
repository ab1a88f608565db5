// The bill of lading template engine and its commands, through the recording printer (Arial 10
// by default: 120 twips a character, 200 a line) and, for the copies, a real PDF.
#include "ladingprint/template_engine.h"

#include "platform/dates.h"
#include "platform/gui/guarded_printer.h"
#include "platform/gui/printer.h"
#include "tests/ladingprint/pdf_printer.h"
#include "tests/support/program_folder.h"
#include "tests/support/recording_printer.h"
#include "tests/support/scripted_interaction.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

// Prints small templates through the engine and compares what reaches the recording printer, entry
// by entry, with positions in twips. A test fills a record, the fixture writes the template text
// into the program folder and prints it, and the test then reads either the printed lines or the
// log of text, font, position and document entries. Replies to message boxes are queued before the
// print that raises them. The last test sends the same record through the real printer class to a
// PDF and reads the file back with command line tools.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
// GoogleTest finds PrintTo by argument-dependent lookup, and the Qt string types belong to the
// global namespace, so both overloads stay outside the unnamed namespace below. The bar between
// entries keeps a failed log comparison readable on one line.
inline void PrintTo(const QStringList& texts, std::ostream* out) {
  *out << '[' << texts.join(" | ").toStdString() << ']';
}

namespace {

// A rated third-party bill with a COD-less check box ticked, as the commands read it.
BillOfLadingPrintRecord sampleRecord() {
  // Several values here are chosen for the rule they trigger when printed, so changing one alters
  // the expected text in more than one test. Fields left out, such as the rates and the PO number,
  // are left out on purpose: tests print them as never assigned.
  BillOfLadingPrintRecord r;
  r.setText(BolField::CompanyName, "Varnel Express Service, LLC");
  r.setText(BolField::Date, "01/05/26");
  r.setText(BolField::ShipperName, "ACME SUPPLY");
  r.setText(BolField::ConsigneeName, "BAYOU FOODS");
  r.setFlag(BolField::FreightChargePrepaidFlag, false);
  r.setFlag(BolField::FreightChargeCollectFlag, false);
  r.setFlag(BolField::FreightChargeThirdPartyFlag, true);
  // With no COD amount the consignee check mark prints as a blank although its flag is set two
  // lines down. The record with a COD of 100.00 prints the same flag as X.
  r.setText(BolField::CODAmount, "");
  r.setFlag(BolField::ConsigneeCheckOkYesFlag, true);
  r.setFlag(BolField::ConsigneeCheckOkNoFlag, false);
  r.setText(BolField::HazardousMaterial, "X", 0);
  r.setText(BolField::Description, "  MACHINE PARTS", 0);
  // Line indexes count from 0 here and from 1 in the template: index 20 is what [WEIGHT_LINE_21]
  // prints.
  r.setText(BolField::Weight, "500", 20);
  // The field is twelve characters wide, so the seven of "$100.00" print after five blanks.
  r.setRightAligned(BolField::Subtotal, "$100.00");
  // An empty declared value and one holding a single blank are both covered: each prints as eight
  // underscores, a space to fill in by hand.
  r.setText(BolField::DeclaredValue1, "");
  r.setText(BolField::DeclaredValue2, " ");
  r.setText(BolField::RatedAs, "B");
  r.setText(BolField::BOLNumber, "B-1001");
  return r;
}

// GoogleTest builds a new fixture for each test, so options changed in one test are back at their
// defaults in the next. Within a test they stay changed until set again.
class TemplateEngineTest : public ::testing::Test {
protected:
  // Prints the bill without rates (BOLTEMP2.BOL) in the given copies.
  TemplatePrintResult print(const QByteArray& templateText, int copies = 1,
                            const BillOfLadingPrintRecord& record = sampleRecord()) {
    // BOLTEMP2.BOL is the template read only while options.ratesIncluded is false. Each call
    // replaces the file and clears the log, so the log afterwards holds this print alone.
    folder.write("BOLTEMP2.BOL", templateText);
    printer.clearLog();
    return printBillOfLadingCopies(record, options, copies, printer);
  }
  // The printed text of a one-line template.
  QString printedLine(const QByteArray& templateText, const BillOfLadingPrintRecord& record = sampleRecord()) {
    EXPECT_EQ(print(templateText, 1, record), TemplatePrintResult::Printed) << templateText.constData();
    const QStringList lines = printer.printedLines();
    // A count other than one comes back as text such as "<2 lines>", which makes the caller's
    // comparison fail and shows the count, where indexing an empty list would crash.
    return lines.size() == 1 ? lines[0] : QStringLiteral("<%1 lines>").arg(lines.size());
  }
  // The log without the lines every print begins and ends with.
  QStringList body() const {
    // Works on a copy, so the printer's own log stays complete. The "end doc" and "abort doc"
    // entries are kept, because they tell a finished document from a dropped one.
    QStringList log = printer.log();
    log.removeAll(QStringLiteral("document name \"Bill of Lading\""));
    log.removeAll(QStringLiteral("begin run"));
    log.removeAll(QStringLiteral("end run"));
    return log;
  }

  ProgramFolder folder;
  ScriptedInteraction ui;
  RecordingPrinter printer;
  TemplatePrintOptions options;
};

}  // namespace

TEST_F(TemplateEngineTest, TextAndCommandsPrintWhereTheyStand) {
  // The nine characters of "Shipper: " take 9 x 120 = 1080 twips, where the name starts. A bare
  // number is a distance in inches from the left edge: 4.5 x 1440 = 6480, wherever the name ended.
  // The carriage return before the line feed is not printed.
  ASSERT_EQ(print("Shipper: [SHIPPER_NAME][4.5][BOL_NUMBER]\r\n"), TemplatePrintResult::Printed);
  EXPECT_EQ(body(), QStringList({
                        "text \"Shipper: \" at (0, 0)",
                        "text \"ACME SUPPLY\" at (1080, 0)",
                        "x 6480",
                        "text \"B-1001\" at (6480, 0)",
                        "line end to (0, 200)",
                        "end doc",
                    }));
  EXPECT_TRUE(ui.messages().isEmpty());
}

TEST_F(TemplateEngineTest, EscapesBracketsAndEmptyLines) {
  // A doubled opening bracket prints one bracket and starts no command, so the keyword after it is
  // plain text. A closing bracket outside a command needs no doubling.
  const std::pair<const char*, const char*> cases[] = {
      {"[[1]", "[1]"},
      {"ab[[", "ab["},
      {"a]b", "a]b"},
      {"[[SHIPPER_NAME]", "[SHIPPER_NAME]"},
      {"", ""},
  };
  for (const auto& [line, printed] : cases) {
    SCOPED_TRACE(line);
    EXPECT_EQ(printedLine(QByteArray(line) + "\n"), printed);
  }
  // Read from the left: the first two brackets print one, [BOLD] is then a command, and the last
  // bracket is text. The pending text goes out before the command takes effect, so the first
  // bracket is not bold.
  print("[[[BOLD]]\n");
  EXPECT_EQ(body(), QStringList({"text \"[\" at (0, 0)", "bold on", "text \"]\" at (120, 0)", "line end to (0, 200)",
                                 "end doc"}));
  // Every template line ends its printed line, also an empty one.
  print("A\n\nB\n");
  EXPECT_EQ(printer.printedLines(), QStringList({"A", "", "B"}));
}

TEST_F(TemplateEngineTest, FieldsMarksAndTheirOwnRules) {
  BillOfLadingPrintRecord withCod = sampleRecord();
  withCod.setText(BolField::CODAmount, "100.00");
  withCod.setText(BolField::RatedAs, "Q");
  // The text is 9 + 46 = 55 characters, then 55 more, then 10. The second and third commands print
  // 55 characters each and the last ten are not printed; the first command prints the heading, and
  // only when there are instructions.
  withCod.setText(BolField::SpecialInstructions,
                  QByteArray("KEEP DRY ") + QByteArray(46, 'a') + QByteArray(55, 'b') + QByteArray(10, 'c'));
  // Sets the clock, so that [TIME] has one known answer.
  platform::setNowForTests(QDateTime(QDate(2026, 1, 5), QTime(14, 5, 9)));

  const struct {
    const char* line;
    const BillOfLadingPrintRecord record;
    const char* printed;
  } cases[] = {
      {"[shipper_name]", sampleRecord(), "ACME SUPPLY"},
      {"[Shipper_Name]!", sampleRecord(), "ACME SUPPLY!"},
      {"[DESCRIPTION_LINE_1]|", sampleRecord(), "MACHINE PARTS|"},
      {"[WEIGHT_LINE_21]", sampleRecord(), "500"},
      {"[HAZARDOUS_MATERIAL_LINE_1][HAZARDOUS_MATERIAL_LINE_2]|", sampleRecord(), "X |"},
      {"[SUBTOTAL_FIELD]|", sampleRecord(), "     $100.00|"},
      {"[RATE_LINE_1]|", sampleRecord(), "         |"},  // never assigned: NULs print as blanks
      {"[FUEL_FIELD]|", sampleRecord(), "            |"},
      {"[PO_NUMBER]|", sampleRecord(), "|"},
      {"[DECLARED_VALUE_1] [DECLARED_VALUE_2]", sampleRecord(), "________ ________"},
      {"[FREIGHT_CHARGE_PREPAID_FLAG][FREIGHT_CHARGE_COLLECT_FLAG][FREIGHT_CHARGE_THIRD_PARTY_FLAG]|", sampleRecord(),
       "X X|"},
      {"[CONSIGNEE_CHECK_OK_YES_FLAG]|", sampleRecord(), " |"},
      {"[CONSIGNEE_CHECK_OK_YES_FLAG][CONSIGNEE_CHECK_OK_NO_FLAG]|", withCod, "X |"},
      {"[SECTION_7_YES_FLAG]|", sampleRecord(), " |"},
      {"[RATED_AS]|", sampleRecord(), " ABSOLUTE MC|"},
      {"[RATED_AS]|", withCod, "|"},
      {"[COMPANY_LOGO][COMPANY_NAME]", sampleRecord(), "Varnel Express Service, LLC"},
      {"[TIME]", sampleRecord(), "14:05:09"},
      {"[SPECIAL_INSTRUCTIONS_1]|[SPECIAL_INSTRUCTIONS_3]|", sampleRecord(), "||"},
  };
  // The two records differ in the COD amount, the rating code and the instructions. Code B prints
  // a phrase with a leading blank, while the unknown code Q prints nothing and raises no error.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(printedLine(c.line, c.record), c.printed);
  }

  print("[SPECIAL_INSTRUCTIONS_1]\n[SPECIAL_INSTRUCTIONS_2]\n[SPECIAL_INSTRUCTIONS_3]\n", 1, withCod);
  EXPECT_EQ(printer.printedLines(),
            QStringList({"Special Instructions:  ", "KEEP DRY " + QString(46, 'a'), QString(55, 'b')}));
}

TEST_F(TemplateEngineTest, DateAndProNumberLeaveThePositionWhereItWas) {
  // Five empty lines bring the position to 1000 twips down.
  ASSERT_EQ(print("\n\n\n\n\nOn [DATE] at\n"), TemplatePrintResult::Printed);
  // Each of the five empty lines leaves one "line end" entry in the log; these are dropped before
  // comparing. The date then prints 150 twips lower, and the height returns to 1000 for the text
  // after it. Only the height is restored: the six characters of "Date  " and eight of the date
  // move the text on from 360 to 360 + 14 x 120 = 2040.
  QStringList log = body();
  log.erase(log.begin(), log.begin() + 5);
  EXPECT_EQ(log, QStringList({
                     "text \"On \" at (0, 1000)",
                     "y 1150",
                     "text \"Date  \" at (360, 1150)",
                     "text \"01/05/26\" at (1080, 1150)",
                     "y 1000",
                     "text \" at\" at (2040, 1000)",
                     "line end to (0, 1200)",
                     "end doc",
                 }));

  // The 96 x 48 pixels are painted at 15 twips each, 1440 x 720. The picture does not advance the
  // position, so the C after it starts at 240, the picture's own left edge.
  options.proNumberPicture = QImage(96, 48, QImage::Format_RGB32);
  options.proNumberPicture.fill(Qt::black);
  ASSERT_EQ(print("AB[PRO_NUMBER]C\n"), TemplatePrintResult::Printed);
  EXPECT_EQ(body(), QStringList({"text \"AB\" at (0, 0)", "picture 96x48 at (240, 0), 1440 x 720",
                                 "text \"C\" at (240, 0)", "line end to (0, 200)", "end doc"}));

  // Without pronum.bmp the command paints nothing.
  options.proNumberPicture = QImage();
  EXPECT_EQ(printedLine("AB[PRO_NUMBER]C\n"), "ABC");
  EXPECT_FALSE(printer.log().join('\n').contains("picture"));
}

// The line end shows the height in use, 20 twips a point: size 12 gives 240 and 9.5 gives 190. A
// size is read up to the first character that is no part of a number, so "9.5pt" is 9.5 and "x" is
// 0. An empty font name is accepted and does nothing. Positions may have blanks around them, a
// sign or an exponent.
TEST_F(TemplateEngineTest, FontAndPositionCommands) {
  const struct {
    const char* line;
    QStringList log;
    const char* lineEnd;
  } cases[] = {
      {"[FONTNAME=Courier New]", {"font name \"Courier New\""}, "(0, 200)"},
      {"[fontname=Times New Roman]", {"font name \"Times New Roman\""}, "(0, 200)"},
      {"[FONTNAME=]", {}, "(0, 200)"},
      {"[P=12]", {"font size 12"}, "(0, 240)"},
      {"[p=9.5pt]", {"font size 9.5"}, "(0, 190)"},
      {"[P=x][UNDER][NOUNDER][ITAL][STRIKE][NOSTRIKE][NOITAL][NOBOLD]",
       {"font size 0", "underline on", "underline off", "italic on", "strikethrough on", "strikethrough off",
        "italic off", "bold off"},
       "(0, 200)"},
      {"[0]", {"x 0"}, "(0, 200)"},
      {"[2.5]", {"x 3600"}, "(0, 200)"},
      {"[ 4.25 ]", {"x 6120"}, "(0, 200)"},
      {"[.5]", {"x 720"}, "(0, 200)"},
      {"[+1e0]", {"x 1440"}, "(0, 200)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    ASSERT_EQ(print(QByteArray(c.line) + "\n"), TemplatePrintResult::Printed);
    QStringList expected = c.log;
    expected << QStringLiteral("line end to ") + c.lineEnd << "end doc";
    EXPECT_EQ(body(), expected);
  }
  // A size of 0 keeps the size in use.
  print("[P=0]AB\n");
  EXPECT_EQ(body(), QStringList({"font size 0", "text \"AB\" at (0, 0)", "line end to (0, 200)", "end doc"}));

  // Both commands start a page and return to the top left: A prints at (0, 0), and the line end
  // after the second break is again at 200, not 400.
  ASSERT_EQ(print("[PAGEBREAK]A\n[EJECTPAGE]\n"), TemplatePrintResult::Printed);
  EXPECT_EQ(body(), QStringList({"new page 2", "text \"A\" at (0, 0)", "line end to (0, 200)", "new page 3",
                                 "line end to (0, 200)", "end doc"}));
}

TEST_F(TemplateEngineTest, ATemplateErrorIsReportedAndDropsThePrint) {
  const struct {
    QByteArray text;
    const char* message;
  } cases[] = {
      {"one\ntwo\nAB[\nfour\n", "Template error in BOLTEMP2.BOL on line 3: Bad Input"},
      {"[ SHIPPER_NAME]\n", "Template error in BOLTEMP2.BOL on line 1: Bad Command"},
      {"[SHIPPER_NAME ]\n", "Template error in BOLTEMP2.BOL on line 1: Bad Command"},
      {"x\n[]\n", "Template error in BOLTEMP2.BOL on line 2: Bad Command"},
      {"[RATE_LINE_21]\n", "Template error in BOLTEMP2.BOL on line 1: Bad Command"},
      {"[CHARGE_LINE_21]\n", "Template error in BOLTEMP2.BOL on line 1: Bad Command"},
      {"[THIRD_NUMBER]\n", "Template error in BOLTEMP2.BOL on line 1: Bad Command"},
      {"[SHIPPER_NAME\n", "Template error in BOLTEMP2.BOL on line 1: Bad Command"},
      {"[2.5in]\n", "Template error in BOLTEMP2.BOL on line 1: Bad Command"},
      {"[1e999]\n", "Template error in BOLTEMP2.BOL on line 1: Bad Command"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.constData());
    // Clears the messages of the case before, so that exactly one message is counted even though
    // three copies were asked for.
    ui.clear();
    ui.answerNext(platform::MsgResult::OK);
    EXPECT_EQ(print(c.text, 3), TemplatePrintResult::TemplateError);
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages()[0].text, c.message);
    EXPECT_EQ(ui.messages()[0].title, "Print");
    // The document is dropped and the other copies are never begun.
    EXPECT_EQ(printer.log().count("abort doc"), 1);
    EXPECT_FALSE(printer.log().contains("end doc"));
    EXPECT_FALSE(printer.log().join('\n').contains("four"));
  }

  // The rated bill's template is named as the unrated one is.
  ui.clear();
  ui.answerNext(platform::MsgResult::OK);
  folder.write("BOLTEMP.BOL", QByteArray("line\n").repeated(11) + "[NO_SUCH_FIELD]\n");
  BillOfLadingPrintRecord rated = sampleRecord();
  // Twelve blanks mean no delivery surcharge and select BOLTEMP.BOL. Left unassigned, the field
  // would count as a surcharge and select BOLTEMP3.BOL, which this test does not write.
  rated.setText(BolField::DeliverySurcharge, QByteArray(12, ' '));
  options.ratesIncluded = true;
  EXPECT_EQ(printBillOfLadingCopies(rated, options, 1, printer), TemplatePrintResult::TemplateError);
  EXPECT_EQ(ui.messageTexts(), QStringList{"Template error in BOLTEMP.BOL on line 12: Bad Command"});
}

TEST_F(TemplateEngineTest, TheTemplateFollowsTheRatesAndTheDeliverySurcharge) {
  // All three templates exist while the cases run, and each prints its own words, so the printed
  // line tells which file was chosen.
  folder.write("BOLTEMP.BOL", "rated\n");
  folder.write("BOLTEMP3.BOL", "rated with surcharge\n");
  BillOfLadingPrintRecord record = sampleRecord();
  // The surcharge is ignored when rates are left out. With rates, only a field of twelve blanks
  // counts as none: a printed $0.00 and an unassigned field of NULs both take the surcharge
  // template.
  const std::tuple<bool, QByteArray, const char*> cases[] = {
      {false, QByteArray(12, ' '), "unrated"},
      {true, QByteArray(12, ' '), "rated"},
      {true, "       $0.00", "rated with surcharge"},
      {true, QByteArray(12, '\0'), "rated with surcharge"},
  };
  for (const auto& [rates, surcharge, printed] : cases) {
    SCOPED_TRACE(printed);
    record.setText(BolField::DeliverySurcharge, surcharge);
    options.ratesIncluded = rates;
    EXPECT_EQ(printedLine("unrated\n", record), printed);
  }
}

TEST_F(TemplateEngineTest, AMissingTemplateIsReportedAndNothingPrints) {
  ui.answerNext(platform::MsgResult::OK);
  printer.clearLog();
  // Calls the engine directly, because print() would create the missing file. One message covers
  // both copies, and the empty log body shows that no document was ended or aborted.
  EXPECT_EQ(printBillOfLadingCopies(sampleRecord(), options, 2, printer), TemplatePrintResult::TemplateMissing);
  ASSERT_EQ(ui.messages().size(), 1);
  EXPECT_EQ(ui.messages()[0].text, "Cannot open the template BOLTEMP2.BOL.");
  EXPECT_EQ(ui.messages()[0].title, "Print");
  EXPECT_EQ(body(), QStringList());
}

TEST_F(TemplateEngineTest, EachCopyIsOneDocument) {
  ASSERT_EQ(print("[BOL_NUMBER]\n", 3), TemplatePrintResult::Printed);
  EXPECT_EQ(printer.log().count("end doc"), 3);
  EXPECT_EQ(printer.printedLines(), QStringList({"B-1001", "B-1001", "B-1001"}));

  // A font set in one copy does not carry over into the next: each starts at the top left in the
  // default font.
  ASSERT_EQ(print("AB[P=14]C\n", 2), TemplatePrintResult::Printed);
  // C stands at 240, two characters of 120 twips, in both copies.
  EXPECT_EQ(printer.log().count("text \"C\" at (240, 0)"), 2);
  EXPECT_EQ(printer.log().count("text \"AB\" at (0, 0)"), 2);

  // An empty template prints nothing but still ends its document.
  ASSERT_EQ(print("", 1), TemplatePrintResult::Printed);
  // Without a line feed there is no template line and so no line end. A template of one empty line
  // does print one.
  EXPECT_EQ(body(), QStringList({"end doc"}));
}

TEST_F(TemplateEngineTest, APrinterFailureAsksRetryOrCancel) {
  folder.write("BOLTEMP2.BOL", "A\nB\n");
  printer.clearLog();
  // Operation 1 is the text "A". The failure happens once, so the retry succeeds, and the lines
  // read back show that the print went on from the failed operation: nothing is missing or printed
  // twice in either copy.
  printer.failOperation(2);  // the line end after "A"
  ui.answerNext(platform::MsgResult::Retry);
  EXPECT_EQ(printBillOfLadingCopies(sampleRecord(), options, 2, printer), TemplatePrintResult::Printed);
  ASSERT_EQ(ui.messages().size(), 1);
  EXPECT_EQ(ui.messages()[0].text,
            "There is a problem with the printer. Fix the problem and retry or cancel printing");
  EXPECT_EQ(ui.messages()[0].title, "Printer Error");
  EXPECT_EQ(ui.messages()[0].buttons, platform::MsgButtons::RetryCancel);
  EXPECT_EQ(printer.printedLines(), QStringList({"A", "B", "A", "B"}));

  ui.clear();
  printer.clearLog();
  // The failure now lasts, so only Cancel ends it. The copy in progress is aborted, the second is
  // not begun, and the user is asked once.
  printer.failEveryOperationFrom(3);
  ui.answerNext(platform::MsgResult::Cancel);
  EXPECT_EQ(printBillOfLadingCopies(sampleRecord(), options, 2, printer), TemplatePrintResult::Stopped);
  printer.stopFailing();
  EXPECT_EQ(ui.messages().size(), 1);
  EXPECT_EQ(printer.log().count("abort doc"), 1);
  EXPECT_FALSE(printer.log().contains("end doc"));
}

// Every keyword of the language, written out here from the language's tables, prints.
TEST_F(TemplateEngineTest, EveryKeywordPrintsWithoutAnError) {
  // The font name and size commands are absent because they take a value; another test covers
  // them.
  QList<QByteArray> keywords = {
      "BOLD", "NOBOLD", "ITAL", "NOITAL", "UNDER", "NOUNDER", "STRIKE", "NOSTRIKE", "PAGEBREAK", "EJECTPAGE",
      "TIME", "DATE", "PRO_NUMBER", "COMPANY_LOGO", "COMPANY_NAME", "BOL_NUMBER", "PO_NUMBER", "SHIPPER_NAME",
      "SHIPPER_ADDRESS", "SHIPPER_CITY_STATE_ZIP", "SHIPPER_PHONE", "SHIPPER_NUMBER", "CONSIGNEE_NAME",
      "CONSIGNEE_ADDRESS", "CONSIGNEE_CITY_STATE_ZIP", "CONSIGNEE_PHONE", "CONSIGNEE_NUMBER", "THIRD_NAME",
      "THIRD_ADDRESS", "THIRD_CITY_STATE_ZIP", "THIRD_PHONE", "COD_AMOUNT", "TOTAL_PACKAGES", "TOTAL_WEIGHT",
      "AMOUNT_TO_COLLECT", "DISCOUNT_PERCENT", "SUBTOTAL_FIELD", "DISCOUNT_FIELD", "FUEL_FIELD",
      "DELIVERY_SURCHARGE_FIELD", "TOTAL_CHARGE_FIELD", "DECLARED_VALUE_CHARGE", "COD_CHARGE",
      "HAZARDOUS_MATERIALS_CHARGE", "FREIGHT_CHARGE_PREPAID_FLAG", "FREIGHT_CHARGE_COLLECT_FLAG",
      "FREIGHT_CHARGE_THIRD_PARTY_FLAG", "SINGLE_SHIPMENT_YES_FLAG", "SINGLE_SHIPMENT_NO_FLAG",
      "SECTION_7_YES_FLAG", "SECTION_7_NO_FLAG", "CONSIGNEE_CHECK_OK_YES_FLAG", "CONSIGNEE_CHECK_OK_NO_FLAG",
      "COD_FEE_PREPAID_FLAG", "COD_FEE_COLLECT_FLAG", "RATED_AS", "DECLARED_VALUE_1", "DECLARED_VALUE_2",
      "SPECIAL_INSTRUCTIONS_1", "SPECIAL_INSTRUCTIONS_2", "SPECIAL_INSTRUCTIONS_3",
  };
  for (const char* prefix : {"NUMBER_OF_PACKAGES_LINE_", "HAZARDOUS_MATERIAL_LINE_", "DESCRIPTION_LINE_",
                             "WEIGHT_LINE_", "CLASS_LINE_"}) {
    for (int n = 1; n <= 21; ++n) keywords << QByteArray(prefix) + QByteArray::number(n);
  }
  // These two stop at 20, since number 21 is a template error for them.
  for (const char* prefix : {"RATE_LINE_", "CHARGE_LINE_"}) {
    for (int n = 1; n <= 20; ++n) keywords << QByteArray(prefix) + QByteArray::number(n);
  }
  // 61 single keywords, 5 x 21 = 105 numbered to 21 and 2 x 20 = 40 numbered to 20. The count
  // guards against a keyword lost while editing the list.
  ASSERT_EQ(keywords.size(), 206);

  QByteArray text;
  // With one keyword a line, the line number in an error message is the keyword's place in the
  // list.
  for (const QByteArray& keyword : keywords) text += "[" + keyword + "]\r\n";
  EXPECT_EQ(print(text), TemplatePrintResult::Printed);
  EXPECT_TRUE(ui.messages().isEmpty());
  EXPECT_EQ(printer.log().count("end doc"), 1);
}

// Printed to PDF, the copies of one print are the pages of one file.
TEST(TemplateEngineToPdf, CopiesArePagesOfOneFile) {
  // Skips the test where the PDF tools are not installed.
  PDF_TOOL_OR_SKIP("pdfinfo");
  PDF_TOOL_OR_SKIP("pdftotext");
  ProgramFolder folder;
  ScriptedInteraction ui;
  PdfPrinterScope pdfPrinter;

  folder.write("BOLTEMP2.BOL", "[FONTNAME=Arial][P=12]Shipper: [SHIPPER_NAME]\r\nBOL [BOL_NUMBER]\r\n");
  const QString pdf = folder.filePath("bill.pdf");
  // The box asking for the file name is answered once for all three copies.
  answerSavePdfBox(ui, pdf);
  EXPECT_EQ(printBillOfLadingCopies(sampleRecord(), TemplatePrintOptions{}, 3, platform::Printer()),
            TemplatePrintResult::Printed);
  EXPECT_TRUE(runPdfTool("pdfinfo", {pdf}).contains(QRegularExpression("Pages:\\s+3\\n")));
  const QString text = runPdfTool("pdftotext", {"-raw", pdf, "-"});
  EXPECT_EQ(text.count("Shipper: ACME SUPPLY"), 3) << text.toStdString();
  EXPECT_EQ(text.count("BOL B-1001"), 3);

  // A template error in a later copy leaves no file of the print.
  folder.write("BOLTEMP2.BOL", "[BOL_NUMBER]\r\n[NO_SUCH]\r\n");
  const QString bad = folder.filePath("bad.pdf");
  answerSavePdfBox(ui, bad);
  // This print raises two boxes, so a second reply is queued for the template error after the one
  // for the file name.
  ui.answerNext(platform::MsgResult::OK);
  EXPECT_EQ(printBillOfLadingCopies(sampleRecord(), TemplatePrintOptions{}, 2, platform::Printer()),
            TemplatePrintResult::TemplateError);
  EXPECT_FALSE(QFile::exists(bad));
}

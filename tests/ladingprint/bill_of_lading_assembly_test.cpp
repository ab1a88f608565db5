// Printing a bill of lading from the bill of lading window: the print record filled from what the
// user typed, the stores and the address books; the Print button, the print dialog and the copies
// on the recording printer and in a PDF; and the demo bill read back from its PDF.
#include "ladingprint/bill_of_lading_assembly.h"

#include "engine/main_module.h"
#include "engine/startup_tables.h"
#include "engine/tariff_spec.h"
#include "lading/bol_stores.h"
#include "tests/lading/frm_bol_test_access.h"
#include "ladingprint/bill_rating.h"
#include "ladingprint/frm_print.h"
#include "ladingprint/template_engine.h"
#include "platform/program_state.h"
#include "tests/ladingprint/demo_folder.h"
#include "tests/ladingprint/pdf_printer.h"
#include "tests/support/program_folder.h"
#include "tests/support/recording_printer.h"
#include "tests/support/file_cuts.h"
#include "tests/support/scripted_interaction.h"

#include <QApplication>
#include <QCheckBox>
#include <QDirIterator>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <gtest/gtest.h>

inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace {

const QByteArray kBooks =
    "@shippers SHIPPER.DAT\n"
    "record \"ACME SUPPLY\"\naddress = \"100 Main Street\"\ncity = \"DALLAS\"\nstate = TX\nzip = 75201-1234\n"
    "phone = 214-555-0100\n"
    "@consignees CONSIGNE.DAT\n"
    "record \"BAYOU FOODS\"\naddress = \"9 Levee Road\"\ncity = \"NEW ORLEANS\"\nstate = LA\nzip = 70112\n"
    "phone = 504-555-0199\n";

// A one-page bill without rates, the fields a reader looks for on it.
const QByteArray kTemplate =
    "BILL OF LADING [BOL_NUMBER]\r\n"
    "Shipper: [SHIPPER_NAME], [SHIPPER_CITY_STATE_ZIP]\r\n"
    "Consignee: [CONSIGNEE_NAME]\r\n"
    "[NUMBER_OF_PACKAGES_LINE_1] [DESCRIPTION_LINE_1] [WEIGHT_LINE_1] [CLASS_LINE_1]\r\n";

bool allNul(const QByteArray& text) { return !text.isEmpty() && text.count('\0') == text.size(); }

class BillOfLadingAssemblyTest : public ::testing::Test {
protected:
  void SetUp() override { startLadvex(); }
  // What Ladvex's start sets before its window loads (the splash not waited for in tests), printing
  // on the recording printer.
  void startLadvex() {
    frmBOL::setSplashMinimumForTests(0);
    ProgramSection("BOL", "SET");
    installBillOfLadingPrinting();
    platform::setPrinterForTests(&printer);
  }

  // The window loaded on the books, with the two parties chosen as the address dialogs choose them.
  frmBOLTestAccess loadWindow() {
    folder.writeIni("[BOL]\r\n");
    folder.build(kBooks);
    return loadWindowWith({"ACME SUPPLY", "DALLAS"}, {"BAYOU FOODS", "NEW ORLEANS"});
  }
  static frmBOLTestAccess loadWindowWith(QStringList shipperKey, QStringList consigneeKey) {
    frmBOLTestAccess form = BolControls();
    form.window.Form_Load();
    QApplication::setActiveWindow(&form.window);
    EXPECT_TRUE(QTest::qWaitForWindowActive(&form.window));
    CurrentShipperKey("PUT", shipperKey[0], shipperKey[1]);
    CurrentConsigneeKey("PUT", consigneeKey[0], consigneeKey[1]);
    form.txtShipperName->setText(shipperKey[0]);
    form.txtConsigneeName->setText(consigneeKey[0]);
    form.cmdPrint->setEnabled(true);
    return form;
  }
  static void type(QLineEdit* box, const QString& text) {
    box->setFocus(Qt::MouseFocusReason);
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, text);
  }
  static void putLine(int line, QString packages, QString hm, QString description, QString weight, QString cls) {
    ArticleLineStore("PUT", line, packages, hm, description, weight, cls);
  }
  AssembledBill assemble() {
    AssembledBill bill;
    EXPECT_TRUE(AssembleBillOfLading(BolControls().window.billAsTyped(), bill));
    return bill;
  }
  int documents() const { return int(printer.log().count(QStringLiteral("end doc"))); }

  ProgramFolder folder;
  ScriptedInteraction ui;
  RecordingPrinter printer;
};

}  // namespace

TEST_F(BillOfLadingAssemblyTest, TheRecordHoldsTheWindowTheBooksAndTheArticleLines) {
  frmBOLTestAccess form = loadWindow();
  type(form.txtBOL, "B-1001");
  type(form.txtPO, "PO-77");
  type(form.txtDate, "01/05/26");
  type(form.txtShipperNo, "Harbor Supply Co");
  type(form.txtConsigneeNo, "C-9");
  form.optPrepaid->click();
  type(form.txtAmount, "0.00");
  form.optCODPrepaid->click();
  type(form.txtDeclared1, "2500 dollars");
  putLine(0, "2.5", "XY", "MACHINE PARTS", "500", "85");
  putLine(1, "1", "", "BOLTS", "250.5", "70");
  // Lines past the ten a bill prints are never counted.
  putLine(12, "40", "X", "NOT PRINTED", "9000", "50");

  const AssembledBill bill = assemble();
  const QByteArray& all = bill.record.bytes();
  ASSERT_EQ(all.size(), 4036);
  EXPECT_EQ(all.mid(0, 40), QByteArray("Varnel Express Service, LLC") + QByteArray(13, ' '));
  EXPECT_EQ(all.mid(40, 10), "01/05/26  ");
  EXPECT_EQ(all.mid(50, 30), QByteArray("ACME SUPPLY").leftJustified(30, ' '));
  EXPECT_EQ(all.mid(80, 35), QByteArray("100 Main Street").leftJustified(35, ' '));
  EXPECT_EQ(all.mid(115, 38), QByteArray("DALLAS,TX  75201-1234") + QByteArray(17, ' '));
  EXPECT_EQ(all.mid(173, 10), "Harbor Sup");
  EXPECT_EQ(all.mid(183, 30), QByteArray("BAYOU FOODS").leftJustified(30, ' '));
  EXPECT_EQ(all.mid(248, 38), QByteArray("NEW ORLEANS,LA  70112").leftJustified(38, ' '));
  EXPECT_EQ(all.mid(306, 10), QByteArray("C-9").leftJustified(10, ' '));
  EXPECT_EQ(all.mid(439, 7), "TFFFFFF");
  EXPECT_EQ(all.mid(460, 2), "FF");  // a COD of 0 has no COD fee
  EXPECT_EQ(all.mid(462, 12), "2.5   1     ");
  EXPECT_EQ(all.mid(588, 2), "X ");
  EXPECT_EQ(all.mid(2709 + 10, 10), "250.5     ");
  EXPECT_EQ(all.mid(3654, 7), "3      ");  // 2.5 rounds to 2 (halves to even), then 3
  EXPECT_EQ(all.mid(3661, 7), "750    ");  // 500, then 750.5 rounds to 750
  EXPECT_EQ(all.mid(3668, 12), "2500 dollars");
  EXPECT_EQ(all.mid(3680, 201), QByteArray(201, ' '));
  EXPECT_EQ(all.mid(3996, 20), QByteArray("B-1001").leftJustified(20, ' '));
  EXPECT_EQ(all.mid(4016, 20), QByteArray("PO-77").leftJustified(20, ' '));
  EXPECT_EQ(bill.shipperZip, "75201");
  EXPECT_EQ(bill.consigneeZip, "70112");
  EXPECT_TRUE(bill.hazardousMaterials);

  // Entries 10 to 20 of the article fields, the line rates and charges and every charge field
  // are left to the rating.
  for (BolField f : {BolField::NumberOfPackages, BolField::HazardousMaterial, BolField::Description, BolField::Weight,
                     BolField::Class}) {
    for (int entry = 10; entry < 21; ++entry) EXPECT_TRUE(allNul(bill.record.text(f, entry))) << int(f) << " " << entry;
  }
  EXPECT_TRUE(allNul(all.mid(3234, 3654 - 3234)));
  EXPECT_TRUE(allNul(all.mid(3881, 3996 - 3881)));
}

TEST_F(BillOfLadingAssemblyTest, FreightTermsAndCodFlags) {
  frmBOLTestAccess form = loadWindow();
  const struct {
    QRadioButton* freight;  // nullptr: no option chosen
    const char* cod;
    QRadioButton* codFee;
    bool checkOk;
    const char* flags;  // 439-441 freight, 458-461 check ok yes/no, COD fee prepaid/collect
  } cases[] = {
      {form.optPrepaid, "", form.optCODPrepaid, false, "TFF FTFF"},
      {form.optCollect, "100.00", form.optCODPrepaid, true, "FTF TFTF"},
      {form.optThird, "100.00", form.optCODCollect, false, "FFT FTFT"},
      {nullptr, "abc", form.optCODCollect, true, "FFT TFFF"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.flags);
    for (QRadioButton* o : {form.optPrepaid, form.optCollect, form.optThird}) {
      o->setAutoExclusive(false);
      o->setChecked(false);
      o->setAutoExclusive(true);
    }
    // Chosen without a click: clicking "Third Party..." opens its dialog.
    if (c.freight) c.freight->setChecked(true);
    type(form.txtAmount, c.cod);
    c.codFee->click();
    form.chkCODCheck->setChecked(c.checkOk);
    const QByteArray all = assemble().record.bytes();
    EXPECT_EQ(all.mid(439, 3) + " " + all.mid(458, 4), c.flags);
  }
}

TEST_F(BillOfLadingAssemblyTest, APartyNoLongerInItsBookStopsThePrint) {
  frmBOLTestAccess form = loadWindow();
  ui.setAutoAcknowledge(true);
  QString name = "BAYOU FOODS", city = "BATON ROUGE";
  CurrentConsigneeKey("PUT", name, city);
  folder.write("BOLTEMP2.BOL", kTemplate);
  EXPECT_FALSE(PrintBillOfLading(form.window, {}));
  EXPECT_EQ(ui.messageTexts(), QStringList({"BAYOU FOODS : BATON ROUGE is not in CONSIGNE.DAT."}));
  EXPECT_TRUE(printer.log().isEmpty());
}

TEST_F(BillOfLadingAssemblyTest, ABillThatCannotBeRatedPrintsNothing) {
  frmBOLTestAccess form = loadWindow();
  ui.setAutoAcknowledge(true);
  folder.write("BOLTEMP.BOL", kTemplate);
  BillPrintRequest request;
  request.ratesIncluded = true;
  EXPECT_FALSE(PrintBillOfLading(form.window, request));  // no tariff in the folder
  EXPECT_EQ(ui.messageTexts(), QStringList({"Rates not found for these ZIP Codes.  Aborting print."}));
  EXPECT_TRUE(printer.log().isEmpty());
}

// The demo bill with rates, printed from the window on a copy of the demo folder with one data
// file cut short: the print stops with the file named, as the rating program names it, and nothing
// reaches the printer. Whole files print the bill.
TEST_F(BillOfLadingAssemblyTest, ADataFileCutShortIsNamedAndNothingPrints) {
  const QString notFound = "Rates not found for these ZIP Codes.  Aborting print.";
  const QString cannotRate = "Cannot obtain rates.  Aborting print.";
  const struct {
    const char* file;  // nullptr: the demo folder as built
    FileCut cut;
    const char* weight;
    const char* cls;
    QString lead;
  } cases[] = {
      {nullptr, {}, "1000", "85", {}},
      {"KST001.SPC", firstBytes(183), "1000", "85", notFound},
      {"KST001BR.261", firstBytes(299), "1000", "85", notFound},
      {"KST001MX.261", allButLastBytes(1), "1000", "85", notFound},
      {"AFSFILE.DAT", firstBytes(0), "1000", "85", notFound},  // no factor line
      {"KST001LA.261", allButLastBytes(1), "1000", "85", notFound},
      // A package shipment without a class.
      {"VNLPKGRT.261", allButLastBytes(1), "3", "", notFound},
      {"DIRECTPT.DAT", firstBytes(74999), "1000", "85", cannotRate},
      {"DIRECTPT.DAT", firstBytes(0), "1000", "85", cannotRate},
      {"Profiles.dat", allButLastBytes(100), "1000", "85", cannotRate},
      {"Harbor Supply Co.lan", allButLastBytes(10), "1000", "85", cannotRate},
      {"DREKSAMC.DAT", allButLastBytes(3), "1000", "85", cannotRate},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file ? c.file : "whole files");
    platform::resetProgramState();
    startLadvex();
    copyDemoFolder(folder);
    if (c.file) cutFile(folder, c.file, c.cut);
    // As Ladvex starts on the folder.
    QString error;
    ASSERT_TRUE(LoadStartupTables(error)) << error.toStdString();
    frmBOLTestAccess form = loadWindowWith({"Harbor Supply Co", "HARBOR CITY"}, {"Magnolia Garden Center", "MAGNOLIA CITY"});
    type(form.txtShipperNo, "Harbor Supply Co");
    type(form.txtWeight[0], c.weight);
    type(form.txtClass[0], c.cls);

    ui.clear();
    printer.clearLog();
    ui.setAutoAcknowledge(true);
    ui.answerNextModal([](QDialog& dialog) {
      auto& print = static_cast<frmPrint&>(dialog);
      EXPECT_TRUE(print.chkRates->isChecked());
      QTest::mouseClick(print.cmdOK, Qt::LeftButton);
      return print.result();
    });
    QTest::mouseClick(form.cmdPrint, Qt::LeftButton);
    if (!c.file) {
      EXPECT_TRUE(ui.messages().isEmpty()) << ui.messageTexts().join('\n').toStdString();
      EXPECT_EQ(documents(), 1);
      continue;
    }
    EXPECT_EQ(ui.messageTexts(), QStringList{c.lead + "\n" + c.file + " is missing or damaged."});
    EXPECT_TRUE(printer.log().isEmpty());
  }
}

TEST_F(BillOfLadingAssemblyTest, PrintOpensTheDialogWhoseOkPrintsTheCopiesAskedFor) {
  frmBOLTestAccess form = loadWindow();
  folder.write("BOLTEMP2.BOL", kTemplate);
  type(form.txtBOL, "B-1001");
  // The row being typed reaches the store when Print is pressed.
  type(form.txtNumberPackages[0], "4");
  type(form.txtDescription[0], "MACHINE PARTS");
  type(form.txtWeight[0], "500");
  type(form.txtClass[0], "85");

  bool accepted = false;
  ui.answerNextModal([&](QDialog& dialog) {
    auto& print = static_cast<frmPrint&>(dialog);
    QTest::mouseClick(print.chkRates, Qt::LeftButton, {}, QPoint(6, print.chkRates->height() / 2));
    EXPECT_FALSE(print.chkRates->isChecked());
    type(print.txtCopies, "3");
    QTest::mouseClick(print.cmdOK, Qt::LeftButton);
    accepted = print.result() == QDialog::Accepted;
    return print.result();
  });
  QTest::mouseClick(form.cmdPrint, Qt::LeftButton);
  EXPECT_TRUE(accepted);
  EXPECT_EQ(documents(), 3);
  const QStringList copy = {"BILL OF LADING B-1001", "Shipper: ACME SUPPLY, DALLAS,TX  75201-1234",
                            "Consignee: BAYOU FOODS", "4 MACHINE PARTS 500 85"};
  EXPECT_EQ(printer.printedLines(), copy + copy + copy);
  EXPECT_TRUE(ui.messages().isEmpty());
}

TEST_F(BillOfLadingAssemblyTest, CopiesOutsideOneTo999AreRefusedAndTheDialogStays) {
  frmBOLTestAccess form = loadWindow();
  folder.write("BOLTEMP2.BOL", kTemplate);
  ui.setAutoAcknowledge(true);
  for (const char* copies : {"0", "", "abc", "1000", "-2"}) {
    SCOPED_TRACE(copies);
    ui.clear();
    ui.answerNextModal([&](QDialog& dialog) {
      auto& print = static_cast<frmPrint&>(dialog);
      type(print.txtCopies, copies);
      QTest::mouseClick(print.cmdOK, Qt::LeftButton);
      EXPECT_EQ(print.result(), QDialog::Rejected);  // still open: nothing closed it
      EXPECT_TRUE(print.cmdOK->isEnabled());
      EXPECT_EQ(print.focusWidget(), print.txtCopies);
      return int(QDialog::Rejected);
    });
    form.window.cmdPrint_Click();
    EXPECT_EQ(ui.messageTexts(), QStringList({"Enter a number of copies from 1 to 999."}));
    EXPECT_EQ(ui.messages().value(0).title, "Print");
  }
  EXPECT_TRUE(printer.log().isEmpty());
}

// The copies of one print are the pages of one PDF file.
TEST_F(BillOfLadingAssemblyTest, ThreeCopiesToPdfAreOneFileOfThreePages) {
  PDF_TOOL_OR_SKIP("pdfinfo");
  frmBOLTestAccess form = loadWindow();
  folder.write("BOLTEMP2.BOL", kTemplate);
  platform::setPrinterForTests(nullptr);  // the program printer, writing PDF
  PdfPrinterScope pdf;
  const QString file = folder.filePath("bill.pdf");
  answerSavePdfBox(ui, file);
  BillPrintRequest request;
  request.copies = 3;
  EXPECT_TRUE(PrintBillOfLading(form.window, request));
  EXPECT_TRUE(runPdfTool("pdfinfo", {file}).contains(QRegularExpression("Pages:\\s+3\\b")));
}

// Each demo template, with and without a delivery surcharge, prints its bill without an error.
TEST_F(BillOfLadingAssemblyTest, TheDemoTemplatesPrintWithoutErrors) {
  copyDemoFolder(folder);
  BillOfLadingPrintRecord record;
  record.setText(BolField::ShipperName, "ACME SUPPLY");
  record.setText(BolField::DeliverySurcharge, "");
  const struct {
    bool rates;
    const char* surcharge;
    const char* file;
  } cases[] = {{false, "", "BOLTEMP2.BOL"}, {true, "", "BOLTEMP.BOL"}, {true, "$25.00", "BOLTEMP3.BOL"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    printer.clearLog();
    record.setRightAligned(BolField::DeliverySurcharge, c.surcharge);
    ASSERT_EQ(templateFileName(record, c.rates), c.file);
    TemplatePrintOptions options;
    options.ratesIncluded = c.rates;
    options.proNumberPicture = QImage(folder.filePath("pronum.bmp"));
    EXPECT_EQ(printBillOfLadingCopies(record, options, 1, printer), TemplatePrintResult::Printed);
    EXPECT_EQ(printer.pictures().size(), 1);
    EXPECT_EQ(printer.printedLines().filter("ACME SUPPLY").size(), 2);  // the party and the signature
    EXPECT_EQ(printer.log().filter("new page").size(), 0);  // one page
  }
  EXPECT_TRUE(ui.messages().isEmpty());
}

// The demo program folder's bill, printed as a user prints it, read back from its PDF.
TEST_F(BillOfLadingAssemblyTest, TheDemoBillPrintsToPdfWithItsPartiesAndArticles) {
  PDF_TOOL_OR_SKIP("pdftotext");
  copyDemoFolder(folder);
  for (const char* name : {"BOLTEMP.BOL", "BOLTEMP2.BOL", "BOLTEMP3.BOL", "pronum.bmp"}) ASSERT_TRUE(folder.exists(name));

  frmBOLTestAccess form = loadWindowWith({"Harbor Supply Co", "HARBOR CITY"}, {"Magnolia Garden Center", "MAGNOLIA CITY"});
  type(form.txtBOL, "KFL-204518");
  type(form.txtShipperNo, "Harbor Supply Co");
  type(form.txtNumberPackages[0], "12");
  type(form.txtDescription[0], "Hardware, boxed");
  type(form.txtWeight[0], "1000");
  type(form.txtClass[0], "85");

  platform::setPrinterForTests(nullptr);
  PdfPrinterScope pdf;
  const QString file = folder.filePath("demo bill.pdf");
  ui.answerNextModal([&](QDialog& dialog) {
    QTest::mouseClick(static_cast<frmPrint&>(dialog).cmdOK, Qt::LeftButton);
    return dialog.result();
  });
  answerSavePdfBox(ui, file);
  QTest::mouseClick(form.cmdPrint, Qt::LeftButton);
  EXPECT_TRUE(ui.messages().isEmpty()) << ui.messageTexts().join('\n').toStdString();

  const QString text = runPdfTool("pdftotext", {"-layout", file, "-"});
  for (const char* expected : {"Harbor Supply Co", "12 Pier Road", "HARBOR CITY,NY", "Magnolia Garden Center",
                               "MAGNOLIA CITY,GA", "KFL-204518", "Hardware, boxed", "1000",
                               "$163.81"}) {
    EXPECT_TRUE(text.contains(expected)) << expected << "\n" << text.toStdString();
  }
  // No freight option was chosen: the bill is billed to the third party.
  EXPECT_TRUE(text.contains(QRegularExpression("\\[X\\]\\s*Bill to third party"))) << text.toStdString();
  EXPECT_TRUE(runPdfTool("pdfinfo", {file}).contains(QRegularExpression("Pages:\\s+1\\b")));
}

// The demo bill with books of ten thousand addresses, the demo's own parties last in them: the same
// parties, lines and total as with the demo's books.
TEST_F(BillOfLadingAssemblyTest, TheDemoBillFromBooksOfTenThousandAddresses) {
  copyDemoFolder(folder);
  QByteArray books = "@shippers SHIPPER.DAT\n";
  QByteArray consignees = "@consignees CONSIGNE.DAT\n";
  for (int n = 0; n < 9999; ++n) {
    const QByteArray number = QByteArray::number(n);
    books += "record \"Shipper " + number + "\"\ncity = \"HARBOR CITY\"\nzip = 10001\n";
    consignees += "record \"Magnolia Garden Center\"\ncity = \"CITY " + number + "\"\nzip = 30601\n";
  }
  books += "record \"Harbor Supply Co\"\naddress = \"12 Pier Road\"\ncity = \"HARBOR CITY\"\nstate = NY\nzip = 10001\n";
  consignees += "record \"Magnolia Garden Center\"\naddress = \"1550 Peachtree Way\"\ncity = \"MAGNOLIA CITY\"\n"
                "state = GA\nzip = 30303\n";
  folder.build(books + consignees);
  ASSERT_EQ(folder.read("CONSIGNE.DAT").size(), 10000 * 2800);

  frmBOLTestAccess form = loadWindowWith({"Harbor Supply Co", "HARBOR CITY"}, {"Magnolia Garden Center", "MAGNOLIA CITY"});
  type(form.txtShipperNo, "Harbor Supply Co");
  putLine(0, "12", "", "Hardware, boxed", "1000", "85");
  AssembledBill bill = assemble();
  EXPECT_EQ(bill.record.text(BolField::ShipperAddress), QByteArray("12 Pier Road").leftJustified(35, ' '));
  EXPECT_EQ(bill.record.text(BolField::ConsigneeCityStateZip), QByteArray("MAGNOLIA CITY,GA  30303").leftJustified(38, ' '));
  EXPECT_EQ(bill.consigneeZip, "30303");
  BillRating rating;
  ASSERT_TRUE(RateBillOfLading(bill, rating, form.window)) << ui.messageTexts().join('\n').toStdString();
  FillRatedCharges(bill, rating, form.window);
  EXPECT_EQ(bill.record.text(BolField::TotalCharge).trimmed(), "$163.81");
  EXPECT_TRUE(ui.messages().isEmpty());
}

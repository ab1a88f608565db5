// The figures of a printed bill of lading, read back from the template engine's output on the
// recording printer: the charge lines add up to the total whatever the shipment is rated as, a
// COD amount or declared value that is not a plain amount prints nothing, and the bill's date is
// the programs' one short date in every locale.
#include "engine/main_module.h"
#include "engine/startup_tables.h"
#include "engine/tariff_spec.h"
#include "lading/bol_stores.h"
#include "tests/lading/frm_bol_test_access.h"
#include "ladingprint/frm_print.h"
#include "platform/dates.h"
#include "tests/lading/bol_window_fixture.h"
#include "tests/ladingprint/demo_folder.h"
#include "tests/support/program_folder.h"
#include "tests/support/recording_printer.h"
#include "tests/support/scripted_interaction.h"

#include <QApplication>
#include <QDateTime>
#include <QLineEdit>
#include <QLocale>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <gtest/gtest.h>
#include <iostream>

namespace {

// The demo tariff's points as shippers and consignees; 30305 carries a delivery surcharge.
const QByteArray kBooks =
    "@shippers SHIPPER.DAT\n"
    "record \"NEW YORK\"\ncity = \"HARBOR CITY\"\nstate = NY\nzip = 10001\n"
    "record \"ATLANTA\"\ncity = \"MAGNOLIA CITY\"\nstate = GA\nzip = 30303\n"
    "record \"CHICAGO\"\ncity = \"LAKESHORE CITY\"\nstate = IL\nzip = 60601\n"
    "record \"DALLAS\"\ncity = \"TRINITY CROSSING\"\nstate = TX\nzip = 75201\n"
    "@consignees CONSIGNE.DAT\n"
    "record \"NEW YORK\"\ncity = \"HARBOR CITY\"\nstate = NY\nzip = 10001\n"
    "record \"ATLANTA\"\ncity = \"MAGNOLIA CITY\"\nstate = GA\nzip = 30303\n"
    "record \"ATLANTA EAST\"\ncity = \"MAGNOLIA CITY\"\nstate = GA\nzip = 30305\n"
    "record \"CHICAGO\"\ncity = \"LAKESHORE CITY\"\nstate = IL\nzip = 60601\n"
    "record \"DALLAS\"\ncity = \"TRINITY CROSSING\"\nstate = TX\nzip = 75201\n";

// An amount as the bill prints it: "$1,234.50", "$50.00-" for a discount, blanks for none.
int64_t printedCents(const QString& text) {
  static const QRegularExpression amount(QStringLiteral("\\$([0-9,]+)\\.([0-9]{2})"));
  const QRegularExpressionMatch m = amount.match(text);
  if (!m.hasMatch()) return 0;
  return QString(m.captured(1)).remove(',').toLongLong() * 100 + m.captured(2).toLongLong();
}

class PrintedBillTest : public BolWindowTest {
protected:
  void SetUp() override {
    BolWindowTest::SetUp();
    installBillOfLadingPrinting();
    copyDemoFolder(folder);
    folder.build(kBooks);
    QString error;
    ASSERT_TRUE(LoadStartupTables(error)) << error.toStdString();
  }

  // The window loaded, with the parties chosen as the Load dialogs leave them.
  frmBOLTestAccess loadWindow(const QString& shipper, const QString& consignee) {
    frmBOLTestAccess form = frmBOL::isLoaded() && frmBOL::instance().isVisible() ? BolControls() : load();
    QString name = shipper, city = cityOf(shipper);
    CurrentShipperKey("PUT", name, city);
    name = consignee, city = cityOf(consignee);
    CurrentConsigneeKey("PUT", name, city);
    form.txtShipperName->setText(shipper);
    form.txtConsigneeName->setText(consignee);
    form.cmdPrint->setEnabled(true);
    return form;
  }
  static QString cityOf(const QString& party) {
    if (party.startsWith("NEW YORK")) return "HARBOR CITY";
    if (party.startsWith("ATLANTA")) return "MAGNOLIA CITY";
    if (party.startsWith("CHICAGO")) return "LAKESHORE CITY";
    return "TRINITY CROSSING";
  }
  // Print, and OK in the print dialog with rates included; the lines printed.
  QStringList print(frmBOLTestAccess form) {
    printer.clearLog();
    ui.answerNextModal([](QDialog& dialog) {
      QTest::mouseClick(static_cast<frmPrint&>(dialog).cmdOK, Qt::LeftButton);
      return dialog.result();
    });
    QTest::mouseClick(form.cmdPrint, Qt::LeftButton);
    return printer.printedLines();
  }
  // The amount printed on the line that starts with label; 0 when the line has none.
  static int64_t amountOn(const QStringList& lines, const QString& label) {
    const QStringList found = lines.filter(QRegularExpression("^" + QRegularExpression::escape(label)));
    EXPECT_EQ(found.size(), 1) << label.toStdString() << "\n" << lines.join('\n').toStdString();
    return found.isEmpty() ? 0 : printedCents(found[0].mid(label.size()));
  }

  ScriptedInteraction& ui = boxes;
  RecordingPrinter printer;
};

// On every bill, whatever it is rated as: the printed subtotal, less the printed discount, plus the
// printed fuel surcharge and the printed charges after it, is the printed total to the cent. A
// minimum that replaced the charge is the subtotal itself, as the quote shows it.
TEST_F(PrintedBillTest, TheChargeLinesAddUpToTheTotal) {
  const struct {
    const char* what;
    const char* shipper;
    const char* consignee;
    const char* shipperNumber;  // the profile
    const char* weight;
    const char* cls;
    const char* ratedAs;  // as the bill prints it
    const char* subtotal;
  } cases[] = {
      {"class rated with a discount", "NEW YORK", "ATLANTA", "Harbor Supply Co", "1000", "85", "ACTUAL", "$432.00"},
      {"class rated without one", "ATLANTA", "NEW YORK", "", "1000", "85", "ACTUAL", "$432.00"},
      {"deficit weight with a discount", "NEW YORK", "ATLANTA", "Harbor Supply Co", "480", "150", "DEFICIT",
       "$343.75"},
      {"deficit weight without one", "NEW YORK", "ATLANTA", "", "480", "85", "DEFICIT", "$247.50"},
      {"minimum charge with a discount", "NEW YORK", "CHICAGO", "Harbor Supply Co", "250", "50", "MINIMUM",
       "$125.00"},
      {"minimum charge without one", "NEW YORK", "ATLANTA", "Lone Star Fixtures", "250", "85", "MINIMUM", "$78.00"},
      {"absolute minimum of the profile's lane", "NEW YORK", "ATLANTA", "Harbor Supply Co", "250", "85",
       "ABSOLUTE MC", "$80.00"},
      {"package rate", "NEW YORK", "ATLANTA", "", "50", "", "PACKAGE", "$35.00"},
      {"package minimum", "NEW YORK", "ATLANTA", "", "10", "", "PACKAGE", "$25.00"},
      {"lane minimum", "CHICAGO", "DALLAS", "", "10", "50", "ABSOLUTE MC", "$125.00"},
      {"lane minimum over a discounted charge", "CHICAGO", "DALLAS", "Harbor Supply Co", "10", "50", "ABSOLUTE MC",
       "$125.00"},
      {"lane minimum over rates with the discount built in", "DALLAS", "CHICAGO", "Prairie Feed & Grain", "10", "50",
       "ABSOLUTE MC", "$125.00"},
      {"class rated to a delivery surcharge", "NEW YORK", "ATLANTA EAST", "Harbor Supply Co", "1000", "85", "ACTUAL",
       nullptr},
      {"package minimum to a delivery surcharge", "NEW YORK", "ATLANTA EAST", "", "10", "", "PACKAGE", "$25.00"},
  };
  for (const auto& c : cases) {
    // With accessorials: a declared value, a COD with its fee collect and a hazardous material.
    for (bool accessorials : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (accessorials ? ", with accessorials" : ""));
      frmBOLTestAccess form = loadWindow(c.shipper, c.consignee);
      QString packages = "1", mark = accessorials ? "X" : "", description = "FREIGHT", weight = c.weight,
              cls = c.cls;
      ArticleLineStore("PUT", 0, packages, mark, description, weight, cls);
      type(form.txtShipperNo, c.shipperNumber);
      type(form.txtAmount, accessorials ? "500" : "");
      form.optCODCollect->click();
      type(form.txtDeclared1, accessorials ? "20000" : "");
      form.optCollect->click();
      const QStringList lines = print(form);
      ASSERT_TRUE(ui.messages().isEmpty()) << ui.messageTexts().join('\n').toStdString();

      EXPECT_EQ(lines.filter(QRegularExpression("Rated as *" + QString(c.ratedAs) + "$")).size(), 1)
          << lines.join('\n').toStdString();
      const int64_t subtotal = amountOn(lines, "Line-haul charges");
      if (c.subtotal) { EXPECT_EQ(subtotal, printedCents(c.subtotal)); }
      const int64_t discount = amountOn(lines, "Discount ");
      const int64_t fuel = amountOn(lines, "Fuel surcharge");
      const int64_t declared = amountOn(lines, "Declared value charge");
      const int64_t cod = amountOn(lines, "C.O.D. fee");
      const int64_t hazardous = amountOn(lines, "Hazardous materials");
      const bool surcharged = QByteArray(c.consignee) == "ATLANTA EAST";
      const int64_t delivery = surcharged ? amountOn(lines, "Delivery surcharge") : 0;
      const int64_t total = amountOn(lines, "TOTAL CHARGES");
      EXPECT_GT(fuel, 0);
      EXPECT_EQ(accessorials, declared > 0 && cod > 0 && hazardous > 0);
      EXPECT_EQ(surcharged, delivery > 0);
      EXPECT_EQ(subtotal - discount + fuel + declared + cod + hazardous + delivery, total);
    }
  }
}

// A COD amount of "1,500" would print "Amount to collect $36.00" (1 + the $35 fee) and a declared
// value of $1.00: it is refused and nothing prints; "1500" prints as typed.
TEST_F(PrintedBillTest, TheCodAmountPrintsAsTypedOrNotAtAll) {
  frmBOLTestAccess form = loadWindow("NEW YORK", "ATLANTA");
  QString packages = "1", mark, description = "FREIGHT", weight = "1000", cls = "85";
  ArticleLineStore("PUT", 0, packages, mark, description, weight, cls);
  form.optPrepaid->click();
  form.optCODCollect->click();
  ui.setAutoAcknowledge(true);
  type(form.txtAmount, "1,500");
  QTest::keyClick(form.txtAmount, Qt::Key_Tab);
  QTest::mouseClick(form.cmdPrint, Qt::LeftButton);
  EXPECT_EQ(ui.messages().size(), 2);
  for (const platform::MessageRequest& m : ui.messages()) EXPECT_TRUE(m.text.startsWith("Invalid C.O.D. Amount: 1,500\n"));
  EXPECT_TRUE(printer.log().isEmpty());
  EXPECT_EQ(form.txtDeclared1->text(), "");

  ui.clear();
  type(form.txtAmount, "1500");
  QTest::keyClick(form.txtAmount, Qt::Key_Tab);
  EXPECT_EQ(form.txtDeclared1->text(), "1500");
  const QStringList lines = print(form);
  EXPECT_TRUE(ui.messages().isEmpty()) << ui.messageTexts().join('\n').toStdString();
  // The fee is 3 % of $1,500, above its $35 floor; the freight is prepaid.
  EXPECT_EQ(amountOn(lines, "C.O.D. fee"), 4500);
  EXPECT_EQ(amountOn(lines, "Amount to collect"), 154500);
  EXPECT_EQ(lines.filter("C.O.D.  Amount: 1500Fee:").size(), 1) << lines.join('\n').toStdString();
  EXPECT_EQ(lines.filter("is not more than $1,500.00 per").size(), 1) << lines.join('\n').toStdString();
}

// The largest C.O.D. amount the box takes prints whole everywhere it prints: with its 3 % fee
// collected the amount to collect is $999,999.99, the most the bill's twelve characters hold; so
// does the largest declared value. A cent more is refused in the box, naming it and the largest
// amount, and nothing prints.
TEST_F(PrintedBillTest, TheLargestAmountsEachBoxTakesPrintWhole) {
  frmBOLTestAccess form = loadWindow("NEW YORK", "ATLANTA");
  QString packages = "1", mark, description = "FREIGHT", weight = "1000", cls = "85";
  ArticleLineStore("PUT", 0, packages, mark, description, weight, cls);
  form.optPrepaid->click();
  form.optCODCollect->click();
  ui.setAutoAcknowledge(true);
  const struct {
    QLineEdit* box;
    const char* name;
    const char* tooLarge;
    const char* largest;
  } boxes[] = {{form.txtAmount, "C.O.D. Amount", "970873.79", "$970,873.78"},
               {form.txtDeclared1, "Declared Value", "1000000", "$999,999.99"}};
  for (const auto& b : boxes) {
    SCOPED_TRACE(b.name);
    ui.clear();
    printer.clearLog();
    type(form.txtAmount, "");
    type(form.txtDeclared1, "");
    type(b.box, b.tooLarge);
    QTest::keyClick(b.box, Qt::Key_Tab);
    QTest::mouseClick(form.cmdPrint, Qt::LeftButton);
    EXPECT_TRUE(ui.messageTexts().contains(QString("%1 can be at most %2, the largest amount the bill of lading prints whole.")
                                               .arg(b.name, b.largest)))
        << ui.messageTexts().join('\n').toStdString();
    EXPECT_TRUE(printer.log().isEmpty());
  }

  ui.clear();
  type(form.txtDeclared1, "");
  type(form.txtAmount, "970873.78");
  QTest::keyClick(form.txtAmount, Qt::Key_Tab);
  QStringList lines = print(form);
  // Only the high-value warning of the declared value the amount raised.
  EXPECT_EQ(ui.messages().size(), 1) << ui.messageTexts().join('\n').toStdString();
  EXPECT_EQ(amountOn(lines, "C.O.D. fee"), 2912621);
  EXPECT_EQ(lines.filter("Amount to collect").join('\n').count("$999,999.99"), 1) << lines.join('\n').toStdString();

  type(form.txtAmount, "");
  type(form.txtDeclared1, "999999.99");
  QTest::keyClick(form.txtDeclared1, Qt::Key_Tab);
  ui.clear();
  lines = print(form);
  // The value the bill states is the one the declared value charge takes: a freight shipment's is
  // cut back to $100,000.00, told, and put into the box, so that the bill states what the box shows.
  EXPECT_TRUE(ui.messageTexts().contains("Maximum Declared Value is $100,000.00 Per Shipment"))
      << ui.messageTexts().join('\n').toStdString();
  EXPECT_EQ(form.txtDeclared1->text(), "100000.00");
  EXPECT_EQ(lines.filter("is not more than $100,000.00 per").size(), 1) << lines.join('\n').toStdString();
  type(form.txtDeclared1, "99999.99");
  QTest::keyClick(form.txtDeclared1, Qt::Key_Tab);
  lines = print(form);
  EXPECT_EQ(lines.filter("is not more than $99,999.99 per").size(), 1) << lines.join('\n').toStdString();

  // Collected with the freight, the largest C.O.D. is more than the amount to collect prints whole:
  // refused when printing, naming what to change, and nothing prints.
  ui.clear();
  printer.clearLog();
  type(form.txtDeclared1, "");
  type(form.txtAmount, "970873.78");
  QTest::keyClick(form.txtAmount, Qt::Key_Tab);
  form.optCollect->click();
  EXPECT_TRUE(print(form).isEmpty());
  EXPECT_EQ(ui.messageTexts().filter(QRegularExpression(
                "^The amount to collect, \\$1,0[0-9]{2},[0-9]{3}\\.[0-9]{2}, is more than \\$999,999\\.99, the largest amount "
                "the bill of lading prints whole: lower the C\\.O\\.D\\. Amount or make the COD fee Prepaid or make the "
                "freight charges Prepaid\\.  Aborting print\\.$")).size(), 1)
      << ui.messageTexts().join('\n').toStdString();
  EXPECT_TRUE(printer.log().isEmpty());
}

// One article of 2,800,000 lb of class 500 would print a charge of $1,624,000.00 in a field of
// eleven characters and a total in twelve: the print is refused, and the line's weight box gets the
// focus with the largest weight this lane and class take. At $58.00 a hundredweight and a fuel
// surcharge of 15.2 %, 1,496,647 lb comes to $868,055.26 + $131,944.40 = $999,999.66 (a pound more
// to $1,000,000.33). The largest prints with every figure whole and adding up.
TEST_F(PrintedBillTest, AWeightWhoseChargesDoNotPrintWholeIsRefusedNamingTheLargestItTakes) {
  frmBOLTestAccess form = loadWindow("NEW YORK", "ATLANTA");
  form.optCollect->click();
  ui.setAutoAcknowledge(true);
  const QString refusal = "Weight can be at most 1,496,647 lb on this lane, the largest weight whose charges the bill "
                          "of lading prints whole (at most $999,999.99).";
  const auto printWeight = [&](const char* pounds) {
    ui.clear();
    type(form.txtWeight[0], pounds);
    type(form.txtClass[0], "500");
    return print(form);
  };
  for (const char* pounds : {"2800000", "1496648"}) {
    SCOPED_TRACE(pounds);
    EXPECT_TRUE(printWeight(pounds).isEmpty());
    EXPECT_EQ(ui.messageTexts(), QStringList{refusal});
    EXPECT_EQ(QApplication::focusWidget(), form.txtWeight[0]);
    EXPECT_EQ(form.txtWeight[0]->selectedText(), pounds);
  }

  const QStringList lines = printWeight("1496647");
  EXPECT_TRUE(ui.messages().isEmpty()) << ui.messageTexts().join('\n').toStdString();
  EXPECT_EQ(amountOn(lines, "Line-haul charges"), 86805526);
  EXPECT_EQ(amountOn(lines, "Discount "), 0);
  EXPECT_EQ(amountOn(lines, "Fuel surcharge"), 13194440);
  EXPECT_EQ(amountOn(lines, "TOTAL CHARGES"), 99999966);
  EXPECT_EQ(amountOn(lines, "Amount to collect"), 99999966);

  // A hazardous material's charge on top is more than the total prints whole: refused, and nothing
  // prints.
  ui.clear();
  printer.clearLog();
  type(form.txtHM[0], "X");
  EXPECT_TRUE(print(form).isEmpty());
  EXPECT_EQ(ui.messageTexts().filter(QRegularExpression(
                "^The total charges, \\$1,000,0[0-9]{2}\\.[0-9]{2}, are more than \\$999,999\\.99, the largest amount the "
                "bill of lading prints whole\\.  Aborting print\\.$")).size(), 1)
      << ui.messageTexts().join('\n').toStdString();
  EXPECT_TRUE(printer.log().isEmpty());
}

// Run by the next test in a process of its own, under the locale it was started with: the window's
// date and the printed bill show the programs' one short date whatever that locale writes.
TEST_F(PrintedBillTest, DISABLED_TheDateInTheLocaleOfThisProcess) {
  const QDate day(2026, 12, 13);
  platform::setNowForTests(QDateTime(day, QTime(9, 30)));
  // What the locale itself writes, for the test that started this one.
  std::cout << "Locale short date: " << QLocale::system().toString(day, QLocale::ShortFormat).toStdString() << "\n";
  frmBOLTestAccess form = loadWindow("NEW YORK", "ATLANTA");
  EXPECT_EQ(form.txtDate->text(), "12/13/2026");
  QString packages = "1", mark, description = "FREIGHT", weight = "1000", cls = "85";
  ArticleLineStore("PUT", 0, packages, mark, description, weight, cls);
  const QStringList lines = print(form);
  EXPECT_EQ(lines.filter(QRegularExpression("^B/L No\\..*Date  12/13/2026$")).size(), 1) << lines.join('\n').toStdString();
  form.txtDate->setText("01/05/26");
  QTest::mouseClick(form.cmdClear, Qt::LeftButton);
  EXPECT_EQ(form.txtDate->text(), "12/13/2026");
}

}  // namespace

// The C locale writes "13 Dec 2026" and Hungarian "2026. 12. 13.": both longer than the 10
// characters the bill keeps of its date. The bill is printed under each in a process of its own.
TEST(PrintedBillDate, IsTheShortUsDateUnderTheCLocaleAndALongDateOne) {
  for (const char* locale : {"C", "hu_HU.UTF-8"}) {
    SCOPED_TRACE(locale);
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"LC_ALL", "LC_TIME", "LANG", "LANGUAGE"}) env.insert(name, locale);
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {"--gtest_also_run_disabled_tests", "--gtest_filter=PrintedBillTest.DISABLED_TheDateInTheLocaleOfThisProcess"});
    ASSERT_TRUE(child.waitForFinished(120000));
    const QString output = QString::fromLocal8Bit(child.readAll());
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
    const QRegularExpressionMatch own = QRegularExpression("Locale short date: (.*)\n").match(output);
    ASSERT_TRUE(own.hasMatch()) << output.toStdString();
    EXPECT_GT(own.captured(1).size(), 10) << own.captured(1).toStdString();
  }
}

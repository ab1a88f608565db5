/*
 * Reads label addresses from the address books and prints them one to a page. printMailingLabels
 * checks the stock, opens a print run, sets the page size and calls PrintLabel for each copy.
 * Printer steps that can fail go through one GuardedPrinter, and a false result from it travels up
 * through PrintLabel and ends the run.
 */
#include "ladingprint/mailing_labels.h"

#include "lading/address_book.h"
#include "platform/gui/guarded_printer.h"
#include "platform/numbers.h"
#include "platform/text1252.h"

#include <optional>

using platform::PrinterPort;

const char* const kLabelStockSizeMessage = "The label stock needs a height and a width above 0.";

namespace {

// Tests the converted whole number, so a size too small to make one twip is refused just like
// zero.
std::optional<int32_t> positiveTwips(double inches) {
  const std::optional<int32_t> twips = platform::toInt32(inches * platform::kTwipsPerInch);
  if (!twips || *twips <= 0) return std::nullopt;
  return twips;
}

// A row count or indent as the stock gives it; a stock file written elsewhere may hold any
// 16-bit value, and a negative indent is no indent.
int labelStartCount(const QString& text) {
  const double value = platform::roundHalfEven(platform::numericValue(text));
  // Written as a negation so that a value that is not a number also gives 0. The upper limit is
  // applied before the cast, which keeps the cast within int.
  if (!(value > 0)) return 0;
  return value > kLabelStartMax ? kLabelStartMax : int(value);
}

QString labelText(QByteArray bytes) {
  // Zero bytes become blanks, so the characters after them keep their column.
  bytes.replace('\0', ' ');
  return platform::fromWindows1252(bytes);
}

}  // namespace

// Shippers and consignees need name and city, and the label takes its name from the key passed in.
// Third parties are found by name alone and the city is ignored. On failure out stays unchanged.
bool readLabelAddress(LabelBook book, const QString& name, const QString& city, LabelAddress& out) {
  if (book != LabelBook::ThirdParty) {
    QByteArray address, cityStateZip, phone, ratingZip;
    const QString& file = book == LabelBook::Shipper ? kShipperFile : kConsigneeFile;
    if (!ReadAddressRecord(file, name, city, address, cityStateZip, phone, ratingZip)) return false;
    out = {platform::toWindows1252(name), address, cityStateZip};
    return true;
  }
  ThirdPartyRecord record;
  if (!readThirdPartyRecord(name, record)) return false;
  out = {record.Name, record.Address, record.CityStateZip};
  return true;
}

bool labelPageSize(const LabelStockTexts& stock, double& widthTwips, double& heightTwips) {
  const double margin = platform::numericValue(stock.margin);
  // A height of 1 with a gap of 0.0625 gives 1.0625 x 1440 = 1530 twips.
  const std::optional<int32_t> height = positiveTwips(platform::numericValue(stock.height) + margin);
  const std::optional<int32_t> width = positiveTwips(platform::numericValue(stock.width));
  if (!height || !width) return false;
  widthTwips = *width;
  heightTwips = *height;
  return true;
}

bool PrintLabel(GuardedPrinter& printer, const LabelAddress& label, const QString& startRow,
                const QString& startColumn) {
  const int rows = labelStartCount(startRow);
  const QString indent(labelStartCount(startColumn), u' ');
  if (!printer.run([](PrinterPort& p) { return p.setFontName(QStringLiteral("Courier")); })) return false;
  if (!printer.run([](PrinterPort& p) { return p.setFontSize(10); })) return false;
  for (int k = 0; k < rows; ++k) {
    if (!printer.run([&](PrinterPort& p) { return p.printLine(indent); })) return false;
  }
  for (const QByteArray* line : {&label.name, &label.address, &label.cityStateZip}) {
    const QString text = indent + labelText(*line);
    if (!printer.run([&](PrinterPort& p) { return p.printLine(text); })) return false;
  }
  return true;
}

LabelPrintResult printMailingLabels(const QList<LabelAddress>& labels, const LabelStockTexts& stock, int copies,
                                    PrinterPort& port) {
  double width = 0;
  double height = 0;
  // The stock is checked before the empty list, so a bad stock is reported even when there is
  // nothing to print.
  if (!labelPageSize(stock, width, height)) return LabelPrintResult::BadStock;
  if (labels.isEmpty() || copies <= 0) return LabelPrintResult::Printed;

  GuardedPrinter printer(port);
  port.setDocumentName(QStringLiteral("Labels"));
  port.beginPrintRun();
  bool printed = printer.run([&](PrinterPort& p) { return p.setPageSize(width, height); });
  for (const LabelAddress& label : labels) {
    for (int copy = 1; printed && copy <= copies; ++copy) {
      // With 3 copies the pages end in newPage, newPage, endDoc, which makes each label its own
      // document. When PrintLabel fails, the page is not ended here.
      printed = PrintLabel(printer, label, stock.startRow, stock.startColumn) &&
                printer.run([&](PrinterPort& p) { return copy == copies ? p.endDoc() : p.newPage(); });
    }
    if (!printed) break;
  }
  if (printed) printed = printer.run([](PrinterPort& p) { return p.endPrintRun(); });
  if (!printed) {
    // The cleanup calls the port directly, not through the guard, and closes the run that
    // beginPrintRun opened.
    port.abortDoc();
    port.endPrintRun();
    return LabelPrintResult::Stopped;
  }
  return LabelPrintResult::Printed;
}

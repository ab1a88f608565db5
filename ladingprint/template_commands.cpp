/*
 * Turns the text of one template command into printer calls. A table built on first use maps each
 * fixed keyword to a handler, and a handler gets the record, the picture and the guarded printer
 * through the CommandRun it is called with. ExecuteTemplateCommand looks the upper-cased text up
 * in that table first and passes what it does not find to the open forms for font name, point size
 * and horizontal position. The table itself holds no record and no printer, so the same handlers
 * serve one print after another.
 */
#include "ladingprint/template_commands.h"

#include "platform/dates.h"
#include "platform/gui/guarded_printer.h"
#include "platform/numbers.h"
#include "platform/text1252.h"

#include <QHash>
#include <charconv>
#include <cmath>
#include <functional>

using platform::PrinterPort;
using platform::PrintStatus;

namespace {

// What a handler may use while it runs. It holds references only, so it must not be kept beyond
// the call it was made for.
struct CommandRun {
  const TemplateSources& sources;
  GuardedPrinter& printer;

  QByteArray field(BolField f, int entry = 0) const { return sources.record.text(f, entry); }
  QByteArray trimmed(BolField f, int entry = 0) const { return platform::trimText(field(f, entry)); }

  // Field text reaches the printer as it stands; a character no step assigned (NUL) prints as a
  // blank.
  void print(QByteArray text) const {
    // An empty field makes no printer call at all.
    if (text.isEmpty()) return;
    text.replace('\0', ' ');
    printer.text(platform::fromWindows1252(text));
  }
  bool flag(BolField f) const { return sources.record.flag(f); }
  // An unset mark still prints one blank, so a box takes one character whether it is marked or
  // not.
  void mark(bool on) const { print(on ? "X" : " "); }
};

using Handler = std::function<void(const CommandRun&)>;

// Adds the commands that change the printer's state or print something other than a plain record
// field. Each row of switches makes two keywords from one setter, called with true for the first
// and false for the second.
void addFormatting(QHash<QByteArray, Handler>& table) {
  using Switch = PrintStatus (PrinterPort::*)(bool);
  const struct {
    const char* on;
    const char* off;
    Switch change;
  } switches[] = {
      {"BOLD", "NOBOLD", &PrinterPort::setFontBold},
      {"ITAL", "NOITAL", &PrinterPort::setFontItalic},
      {"UNDER", "NOUNDER", &PrinterPort::setFontUnderline},
      {"STRIKE", "NOSTRIKE", &PrinterPort::setFontStrikethrough},
  };
  for (const auto& s : switches) {
    // The setter is copied out of the row because the handlers live on in the table after this
    // local array is gone.
    const Switch change = s.change;
    table.insert(s.on, [change](const CommandRun& run) {
      run.printer.run([change](PrinterPort& p) { return (p.*change)(true); });
    });
    table.insert(s.off, [change](const CommandRun& run) {
      run.printer.run([change](PrinterPort& p) { return (p.*change)(false); });
    });
  }
  const Handler newPage = [](const CommandRun& run) { run.printer.run([](PrinterPort& p) { return p.newPage(); }); };
  // Two keywords share one handler: both start a new page.
  table.insert("PAGEBREAK", newPage);
  table.insert("EJECTPAGE", newPage);

  table.insert("TIME", [](const CommandRun& run) { run.print(platform::now().time().toString("HH:mm:ss").toLatin1()); });
  // The date is printed a little below the line it stands on, and the line goes on where it was.
  table.insert("DATE", [](const CommandRun& run) {
    // The position is read before the move, because setCurrentY changes it. The way back goes to
    // the rounded value: from 1440.4 the date prints at 1590.4 and the line goes on at 1440.
    const double y = run.printer.port().currentY();
    const double back = std::round(y);
    // When the move does not succeed, the date is left out too, since it would land on the line
    // itself.
    if (!run.printer.run([y](PrinterPort& p) { return p.setCurrentY(y + 150); })) return;
    run.print("Date  ");
    run.print(run.trimmed(BolField::Date));
    run.printer.run([back](PrinterPort& p) { return p.setCurrentY(back); });
  });
  table.insert("PRO_NUMBER", [](const CommandRun& run) {
    const QImage& picture = run.sources.proNumberPicture;
    if (picture.isNull()) return;
    if (!run.printer.run([&picture](PrinterPort& p) { return p.paintPicture(picture, p.currentX(), p.currentY()); })) {
      return;
    }
    const double y = run.printer.port().currentY();
    // Brings the vertical position back to a whole number after the picture; a position that is
    // whole already costs no printer call.
    if (std::round(y) != y) run.printer.run([y](PrinterPort& p) { return p.setCurrentY(std::round(y)); });
  });
  // The keyword is known but prints nothing. Without this entry a template that holds it would end
  // with a bad command.
  table.insert("COMPANY_LOGO", [](const CommandRun&) {});
}

// Adds the keywords that print one record field. A handler captures which field to read, not its
// text, so the text comes from the record of the print in progress.
void addFields(QHash<QByteArray, Handler>& table) {
  const std::pair<const char*, BolField> trimmedFields[] = {
      {"COMPANY_NAME", BolField::CompanyName},
      {"BOL_NUMBER", BolField::BOLNumber},
      {"PO_NUMBER", BolField::PONumber},
      {"SHIPPER_NAME", BolField::ShipperName},
      {"SHIPPER_ADDRESS", BolField::ShipperAddress},
      {"SHIPPER_CITY_STATE_ZIP", BolField::ShipperCityStateZip},
      {"SHIPPER_PHONE", BolField::ShipperPhone},
      {"SHIPPER_NUMBER", BolField::ShipperNumber},
      {"CONSIGNEE_NAME", BolField::ConsigneeName},
      {"CONSIGNEE_ADDRESS", BolField::ConsigneeAddress},
      {"CONSIGNEE_CITY_STATE_ZIP", BolField::ConsigneeCityStateZip},
      {"CONSIGNEE_PHONE", BolField::ConsigneePhone},
      {"CONSIGNEE_NUMBER", BolField::ConsigneeNumber},
      {"THIRD_NAME", BolField::ThirdName},
      {"THIRD_ADDRESS", BolField::ThirdAddress},
      {"THIRD_CITY_STATE_ZIP", BolField::ThirdCityStateZip},
      {"THIRD_PHONE", BolField::ThirdPhone},
      {"COD_AMOUNT", BolField::CODAmount},
      {"TOTAL_PACKAGES", BolField::TotalPackages},
      {"TOTAL_WEIGHT", BolField::TotalWeight},
      {"AMOUNT_TO_COLLECT", BolField::AmountToCollect},
      {"DISCOUNT_PERCENT", BolField::DiscountPercent},
  };
  for (const auto& [keyword, field] : trimmedFields) {
    table.insert(keyword, [field](const CommandRun& run) { run.print(run.trimmed(field)); });
  }
  // Amounts keep their blanks, so that right-aligned figures stay in their columns.
  const std::pair<const char*, BolField> fullWidthFields[] = {
      {"SUBTOTAL_FIELD", BolField::Subtotal},
      {"DISCOUNT_FIELD", BolField::Discount},
      {"FUEL_FIELD", BolField::Fuel},
      {"DELIVERY_SURCHARGE_FIELD", BolField::DeliverySurcharge},
      {"TOTAL_CHARGE_FIELD", BolField::TotalCharge},
      {"DECLARED_VALUE_CHARGE", BolField::DeclaredValueCharge},
      {"COD_CHARGE", BolField::CODCharge},
      {"HAZARDOUS_MATERIALS_CHARGE", BolField::HazardousMaterialsCharge},
  };
  for (const auto& [keyword, field] : fullWidthFields) {
    table.insert(keyword, [field](const CommandRun& run) { run.print(run.field(field)); });
  }
}

// Builds a numbered keyword for each article line and column. The rows give 5 x 21 + 2 x 20 = 145
// keywords.
void addArticleLines(QHash<QByteArray, Handler>& table) {
  const struct {
    const char* prefix;
    BolField field;
    bool fullWidth;
    int lines;  // rate and charge have no keyword for the last entry
  } lineFields[] = {
      {"NUMBER_OF_PACKAGES_LINE_", BolField::NumberOfPackages, false, 21},
      {"HAZARDOUS_MATERIAL_LINE_", BolField::HazardousMaterial, true, 21},
      {"DESCRIPTION_LINE_", BolField::Description, false, 21},
      {"WEIGHT_LINE_", BolField::Weight, false, 21},
      {"CLASS_LINE_", BolField::Class, false, 21},
      {"RATE_LINE_", BolField::Rate, true, 20},
      {"CHARGE_LINE_", BolField::Charge, true, 20},
  };
  for (const auto& f : lineFields) {
    for (int n = 1; n <= f.lines; ++n) {
      const BolField field = f.field;
      // Keywords count from 1 and the record's entries from 0: DESCRIPTION_LINE_3 prints entry 2.
      const int entry = n - 1;
      const bool fullWidth = f.fullWidth;
      table.insert(QByteArray(f.prefix) + QByteArray::number(n), [=](const CommandRun& run) {
        run.print(fullWidth ? run.field(field, entry) : run.trimmed(field, entry));
      });
    }
  }
}

// Adds the check boxes, which print as "X" or a blank.
void addMarks(QHash<QByteArray, Handler>& table) {
  // Freight billed to a third party is prepaid as far as the consignee is concerned.
  table.insert("FREIGHT_CHARGE_PREPAID_FLAG", [](const CommandRun& run) {
    // A bill with the third-party flag set gets an "X" here and another one from
    // FREIGHT_CHARGE_THIRD_PARTY_FLAG.
    run.mark(run.flag(BolField::FreightChargePrepaidFlag) || run.flag(BolField::FreightChargeThirdPartyFlag));
  });
  const std::pair<const char*, BolField> plainMarks[] = {
      {"FREIGHT_CHARGE_COLLECT_FLAG", BolField::FreightChargeCollectFlag},
      {"FREIGHT_CHARGE_THIRD_PARTY_FLAG", BolField::FreightChargeThirdPartyFlag},
      {"SINGLE_SHIPMENT_YES_FLAG", BolField::SingleShipmentYesFlag},
      {"SINGLE_SHIPMENT_NO_FLAG", BolField::SingleShipmentNoFlag},
      {"SECTION_7_YES_FLAG", BolField::Section7YesFlag},
      {"SECTION_7_NO_FLAG", BolField::Section7NoFlag},
  };
  for (const auto& [keyword, field] : plainMarks) {
    table.insert(keyword, [field](const CommandRun& run) { run.mark(run.flag(field)); });
  }
  // The COD boxes are marked only on a bill that has a COD amount.
  const std::pair<const char*, BolField> codMarks[] = {
      {"CONSIGNEE_CHECK_OK_YES_FLAG", BolField::ConsigneeCheckOkYesFlag},
      {"CONSIGNEE_CHECK_OK_NO_FLAG", BolField::ConsigneeCheckOkNoFlag},
      {"COD_FEE_PREPAID_FLAG", BolField::CODFeePrepaidFlag},
      {"COD_FEE_COLLECT_FLAG", BolField::CODFeeCollectFlag},
  };
  for (const auto& [keyword, field] : codMarks) {
    table.insert(keyword, [field](const CommandRun& run) {
      // The amount is trimmed first, so a field of blanks counts as no amount and the box stays
      // blank.
      run.mark(run.flag(field) && !run.trimmed(BolField::CODAmount).isEmpty());
    });
  }
}

// Adds the keywords whose output depends on what the field holds: a code shown as a word, a line
// in place of an empty value, and a long text cut in two.
void addOwnRules(QHash<QByteArray, Handler>& table) {
  table.insert("RATED_AS", [](const CommandRun& run) {
    // Each word is padded on the left to 12 characters, so the words end in the same column. The
    // field is looked up untrimmed and in its own case; a value that is not a key here gives an
    // empty text, which prints nothing.
    static const QHash<QByteArray, QByteArray> shown = {
        {"A", "      ACTUAL"}, {"D", "     DEFICIT"},     {"M", "     MINIMUM"},
        {"B", " ABSOLUTE MC"}, {"P", "     PACKAGE"},
    };
    run.print(shown.value(run.field(BolField::RatedAs)));
  });
  // An empty declared value leaves a line to write it on.
  const std::pair<const char*, BolField> declared[] = {
      {"DECLARED_VALUE_1", BolField::DeclaredValue1},
      {"DECLARED_VALUE_2", BolField::DeclaredValue2},
  };
  for (const auto& [keyword, field] : declared) {
    table.insert(keyword, [field](const CommandRun& run) {
      const QByteArray value = run.trimmed(field);
      run.print(value.isEmpty() ? QByteArray("________") : value);
    });
  }
  // The instructions print on two lines of 55 characters under their label.
  table.insert("SPECIAL_INSTRUCTIONS_1", [](const CommandRun& run) {
    // The label depends on the same trimmed text as the two lines below it, so a bill without
    // instructions shows no lone label.
    if (!run.trimmed(BolField::SpecialInstructions).isEmpty()) run.print("Special Instructions:  ");
  });
  table.insert("SPECIAL_INSTRUCTIONS_2", [](const CommandRun& run) {
    // The cut is made by character count, not between words. Of a 130-character text, characters 1
    // to 55 print here, 56 to 110 on the next line, and the last 20 do not print.
    run.print(run.trimmed(BolField::SpecialInstructions).left(55));
  });
  table.insert("SPECIAL_INSTRUCTIONS_3", [](const CommandRun& run) {
    // A text of 55 characters or fewer leaves nothing from position 55 on, so this line stays
    // empty.
    run.print(run.trimmed(BolField::SpecialInstructions).mid(55, 55));
  });
}

// Builds the table once, on the first call, and hands out the same read-only table afterwards. A
// second insert under the same keyword would replace the first handler without a word, so a new
// keyword must differ from those in all five groups.
const QHash<QByteArray, Handler>& keywordTable() {
  static const QHash<QByteArray, Handler> table = [] {
    QHash<QByteArray, Handler> t;
    addFormatting(t);
    addFields(t);
    addArticleLines(t);
    addMarks(t);
    addOwnRules(t);
    return t;
  }();
  return table;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// A whole command that is one decimal number, blanks around it allowed ("2", " 4.25 ", "-1",
// ".5", "1e1"); a number too large for a double is none.
bool wholeNumber(QByteArrayView text, double& value) {
  qsizetype i = 0;
  qsizetype end = text.size();
  while (i < end && text[i] == ' ') ++i;
  while (end > i && text[end - 1] == ' ') --end;
  // The start of the number is kept, because the sign has to be looked at again before the
  // conversion.
  const qsizetype start = i;
  if (i < end && (text[i] == '+' || text[i] == '-')) ++i;
  qsizetype digits = 0;
  while (i < end && isDigit(text[i])) ++i, ++digits;
  if (i < end && text[i] == '.') {
    ++i;
    while (i < end && isDigit(text[i])) ++i, ++digits;
  }
  // One digit before or after the point is enough, so "5." and ".5" pass while "." and "-" do not.
  if (digits == 0) return false;
  if (i < end && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < end && (text[i] == '+' || text[i] == '-')) ++i;
    qsizetype exponentDigits = 0;
    while (i < end && isDigit(text[i])) ++i, ++exponentDigits;
    // An exponent mark needs at least one digit after it: "1e" is no number.
    if (exponentDigits == 0) return false;
  }
  // Anything left over, such as the "x" in "2x" or a blank inside "1 2", makes the whole text no
  // number.
  if (i != end) return false;
  // std::from_chars accepts a leading minus but no plus, so "+2" is converted from its "2" on. A
  // digit has been found by now, so text[start] lies within the text.
  const qsizetype from = text[start] == '+' ? start + 1 : start;
  const auto [last, error] = std::from_chars(text.data() + from, text.data() + end, value);
  return error == std::errc() && last == text.data() + end;
}

// Tries the forms that carry a value of their own. The upper-cased copy serves to recognise the
// prefix only; the value is cut from the command as written, so [FontName=Courier New] asks for
// "Courier New". The answer tells whether the form was recognised, not whether the printer carried
// it out.
bool executeOpenForm(QByteArrayView command, const QByteArray& upper, GuardedPrinter& printer) {
  if (upper.startsWith("FONTNAME=")) {
    const QString name = platform::fromWindows1252(command.sliced(9));
    // No name keeps the font in use.
    if (!name.isEmpty()) printer.run([&name](PrinterPort& p) { return p.setFontName(name); });
    return true;
  }
  if (upper.startsWith("P=")) {
    // The prefix alone decides that this is a font size command; whatever follows it, the answer
    // is true.
    const double points = platform::numericValue(command.sliced(2).toByteArray());
    printer.run([points](PrinterPort& p) { return p.setFontSize(points); });
    return true;
  }
  double inches = 0;
  if (wholeNumber(command, inches)) {
    // Moves to an absolute position, not by a distance: at 1440 twips to the inch, "4.25" goes to
    // 6120.
    printer.run([inches](PrinterPort& p) { return p.setCurrentX(inches * platform::kTwipsPerInch); });
    return true;
  }
  return false;
}

}  // namespace

bool ExecuteTemplateCommand(QByteArrayView command, const TemplateSources& sources, GuardedPrinter& printer) {
  const QByteArray upper = command.toByteArray().toUpper();
  const auto& table = keywordTable();
  const auto keyword = table.constFind(upper);
  if (keyword != table.cend()) {
    // The handler's own outcome is not passed on: true means the command was known. A caller
    // learns from the printer's stopped() whether printing may go on.
    keyword.value()(CommandRun{sources, printer});
    return true;
  }
  return executeOpenForm(command, upper, printer);
}

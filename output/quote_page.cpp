/*
 * Lays out the current shipment as a printable quote, one padded string a line. BuildQuotePage
 * takes the three extra charges from the shipment record, then passes one Page through heading,
 * locations, articles and charges, in the order they appear on paper. The helpers at the top read
 * the record by slot number and turn values into fixed-width fields, so each printed line is a sum
 * of widths that has to agree with the lines above and below it. Amounts are taken as the rating
 * left them, except for the totals after accessorials and delivery and the Canadian total, which
 * are worked out here.
 */
#include "output/quote_page.h"

#include "common/text_fields.h"
#include "engine/settings_getters.h"
#include "engine/shipment_fields.h"
#include "engine/tariff_spec.h"
#include "platform/numbers.h"
#include "platform/text1252.h"

namespace {

namespace slot = ShipmentSlot;
// Article slots are numbered from 1 to this count.
constexpr int kArticles = 10;

QString text(int16_t index) { return shipmentFieldText(index); }
double value(int16_t index) { return shipmentFieldValue(index); }

// A count below zero gives an empty string.
QString blanks(int count) { return QString(qMax(count, 0), QLatin1Char(' ')); }
QString rule(int count) { return QString(count, QLatin1Char('-')); }

// Field rules: text fields left-aligned, number and money fields right-aligned; nothing is cut.
QString textField(const QString& content, int width) { return content.leftJustified(width, QLatin1Char(' ')); }
QString rightField(const QString& content, int width) { return content.rightJustified(width, QLatin1Char(' ')); }
QString numberField(double number, int width) { return rightField(platform::shortNumberText(number), width); }
QString moneyField(double dollars, int width) { return rightField(platform::formatCurrency(dollars), width); }
// Cities are the one value cut to their field.
QString cityField(const QString& city) { return city.left(21).leftJustified(21, QLatin1Char(' ')); }

// A sum of amounts brought back through its shortest decimal text, so that 214.99 + 25 formats
// as the 239.99 the user added up and not as the binary neighbour below it.
double sum(double a, double b, double c = 0) { return platform::numericValue(platform::shortNumberText(a + b + c)); }

// Any code other than D and E, an empty one included, reads "Not Direct". The longest text,
// "Direct - LTL Only", has 17 characters, the field width addLocations gives it.
QString directPointText(const QString& code) {
  if (code == QLatin1String("D")) return QStringLiteral("Direct - LTL Only");
  if (code == QLatin1String("E")) return QStringLiteral("Express & LTL");
  return QStringLiteral("Not Direct");
}

// A terminal wider than its 3 columns is left out (the slot may hold a terminal's full name).
QString terminalField(const QString& terminal) { return textField(terminal.size() > 3 ? QStringLiteral(" ") : terminal, 3); }

// YYYYMMDD as MM/DD/YY.
QString effectiveDateText(int32_t date) {
  // 20240315 gives "03", "15" and "24", so 03/15/24. The positions assume eight digits; a date of
  // 0 comes out as "//".
  const QString digits = QString::number(date);
  return digits.mid(4, 2) + u'/' + digits.mid(6, 2) + u'/' + digits.mid(2, 2);
}

// The tariff name as stored, 15 characters.
QString tariffNameField(const TariffSpec& spec) {
  QString name = platform::fromWindows1252(spec.TariffName);
  // Zero characters turn into blanks one for one, so the characters after them keep their columns.
  name.replace(QChar(0), QLatin1Char(' '));
  return textField(name.left(15), 15);
}

// The comparison is by exact letter case, but ignores blanks around the word. An empty name still
// gets its heading line, so the tariff name beside it stays in place.
QString carrierName() {
  const QString name = GetCarrierName();
  // Not configured: no carrier name, never the word.
  if (name.trimmed() == QLatin1String("NONE")) return QString();
  return StripAmpersands(name);
}

// Collects the page in print order. Short lines are filled to the page width and longer ones kept
// whole; a blank line is therefore 66 spaces, not an empty string.
class Page {
public:
  void add(const QString& line) { lines_.append(line.leftJustified(kQuoteLineWidth, QLatin1Char(' '))); }
  void blank() { add(QString()); }
  QStringList lines() const { return lines_; }

private:
  QStringList lines_;
};

// The amounts that may follow the freight charge. extras() decides whether a freight amount is
// labelled "Subtotal" or is already the total.
struct Charges {
  double fuel = 0;
  double accessorials = 0;
  double delivery = 0;  // dollars
  bool fuelCharged() const { return fuel > 0; }
  bool accessorialsCharged() const { return accessorials > 0; }
  bool bothCharged() const { return fuelCharged() && accessorialsCharged(); }
  bool extras() const { return fuelCharged() || accessorialsCharged() || delivery != 0; }
};

// A converted total in the record means a Canadian amount follows, so this one is marked as US.
// Both labels end at column 54 (44 + 10 and 47 + 7), which puts the amount in columns 55 to 65,
// right below the dashes of totalRule.
QString totalLine(double amount) {
  const bool canadian = value(slot::ConvertedTotal) != 0;
  const QString label = canadian ? blanks(44) + QStringLiteral("Total US  ") : blanks(47) + QStringLiteral("Total  ");
  return label + moneyField(amount, 11);
}

QString totalRule() { return blanks(54) + rule(11); }

void addHeading(Page& page, const QuoteOptions& options) {
  TariffSpec spec;
  GetTariffSpec(spec);
  const QString effective = QStringLiteral("Effective: ") + effectiveDateText(spec.EffectiveDate);
  // With both choices set, the tariff name and the effective date each start after 47 columns, one
  // above the other. With the tariff alone they share one line.
  if (options.carrier) {
    QString line = textField(carrierName(), 47);
    if (options.tariff) line += tariffNameField(spec);
    page.add(line);
    if (options.tariff) {
      page.add(blanks(47) + effective);
      page.blank();
    }
  } else if (options.tariff) {
    page.add(tariffNameField(spec) + blanks(4) + effective);
    page.blank();
  }
  // Remembers whether either heading text was printed, so that one blank line follows the pair and
  // none follows two empty texts.
  bool headed = false;
  for (const QString& heading : {options.line1, options.line2}) {
    QString trimmed = heading.trimmed();
    if (trimmed.isEmpty()) continue;
    int16_t width = kQuoteLineWidth;
    CenterText(trimmed, width);
    page.add(trimmed);
    headed = true;
  }
  if (headed) page.blank();
}

void addLocations(Page& page, const QuoteOptions& options) {
  page.add(blanks(11) + QStringLiteral("Origin") + blanks(28) + QStringLiteral("Destination"));
  page.blank();
  // Origin values start in column 10 and destination values in column 45, here (9 + 6 + 20 + 9
  // before it) as in the city line (9 + 21 + 14). A ZIP longer than 6 characters pushes the rest
  // of its own line to the right.
  page.add(QStringLiteral("ZIP Code:") + textField(text(slot::OriginZip), 6) + blanks(20) + QStringLiteral("ZIP Code:") +
           textField(text(slot::DestZip), 6));
  page.add(blanks(9) + cityField(text(slot::OriginCity)) + blanks(14) + cityField(text(slot::DestCity)));
  page.blank();
  if (options.service) {
    // The destination texts of both service lines start in column 47: 10 + 17 + 8 + 11 here, 10 +
    // 3 + 23 + 10 for the terminals.
    page.add(QStringLiteral(" Service: ") + textField(directPointText(text(slot::OriginDirect)), 17) + blanks(8) +
             QStringLiteral("  Service: ") + textField(directPointText(text(slot::DestDirect)), 17));
    page.add(QStringLiteral("Terminal: ") + terminalField(text(slot::OriginTerminal)) + blanks(23) +
             QStringLiteral("Terminal: ") + terminalField(text(slot::DestTerminal)));
  }
  page.add(rule(kQuoteLineWidth));
  if (options.service) {
    page.add(QStringLiteral("Service time: ") + text(slot::ServiceTime) + QStringLiteral(" days"));
    page.add(rule(kQuoteLineWidth));
  }
  page.blank();
}

// Weight, class, rate and charge in the columns of the article heading.
QString articleColumns(int16_t weight, int16_t cls, int16_t rate, int16_t charge) {
  // Takes 42 columns. Callers put 23 columns before it, so charges end in column 65, under the
  // heading "Charge".
  return numberField(value(weight), 6) + blanks(4) + textField(text(cls), 4) + blanks(4) + moneyField(value(rate), 9) +
         blanks(4) + moneyField(value(charge), 11);
}

void addArticles(Page& page) {
  page.add(blanks(23) + QStringLiteral("Weight") + blanks(3) + QStringLiteral("Class") + blanks(7) +
           QStringLiteral("Rate") + blanks(11) + QStringLiteral("Charge"));
  page.blank();
  for (int n = 1; n <= kArticles; ++n) {
    // The rate decides whether an article is printed, not its weight. Skipping instead of stopping
    // keeps articles that come after an unused slot.
    if (value(slot::articleRate(n)) == 0) continue;
    page.add(blanks(23) + articleColumns(slot::articleWeight(n), slot::articleClass(n), slot::articleRate(n),
                                         slot::articleCharge(n)));
  }
  page.add(blanks(23) + rule(43));
  QString actual = blanks(15) + QStringLiteral("Actual  ") + numberField(value(slot::TotalWeight), 6);
  // The 25 blanks span the class and rate columns with their gaps (4 + 4 + 4 + 9 + 4), so the
  // subtotal lands in the charge column.
  if (value(slot::ChargeSubtotal) > 0) actual += blanks(25) + moneyField(value(slot::ChargeSubtotal), 11);
  page.add(actual);
  // Without a deficit the label is still printed, with no figures beside it.
  if (value(slot::DeficitWeight) == 0) {
    page.add(blanks(14) + QStringLiteral("Deficit"));
  } else {
    page.add(blanks(14) + QStringLiteral("Deficit  ") +
             articleColumns(slot::DeficitWeight, slot::DeficitClass, slot::DeficitRate, slot::DeficitCharge));
  }
  page.add(blanks(23) + rule(43));
}

// Prints the freight charge, then the discount, fuel, accessorials, delivery and Canadian lines
// that apply. Each step checks whether another amount follows, so that the rule and the final
// total come after the last one. With 214.00 including fuel, accessorials of 25.00 and delivery of
// 10.00, the three "plus" amounts are listed and a single total of 249.00 closes them.
void addCharges(Page& page, const Charges& charges) {
  const QString ratedAs = text(slot::RatedAs);
  const double rated = value(slot::RatedAsCharge);
  QString line = blanks(13) + QStringLiteral("Rated as  ");
  if (ratedAs == QLatin1String("P")) {
    line += blanks(18) + QStringLiteral("Package Rate  ") + moneyField(rated, 11);
  } else if (ratedAs == QLatin1String("B")) {
    line += blanks(18) + QStringLiteral("Absolute MC  ") + moneyField(rated, 11);
  } else if (ratedAs == QLatin1String("M")) {
    line += blanks(15) + QStringLiteral("Minimum charge  ") + moneyField(rated, 11);
  } else {
    line += numberField(value(slot::BilledWeight), 6);
    // "Total" fits here when neither a discount nor an extra charge follows.
    line += value(slot::DiscountPercent) == 0 && !charges.extras() ? blanks(18) + QStringLiteral("Total  ")
                                                                    : blanks(15) + QStringLiteral("Subtotal  ");
    line += moneyField(rated, 11);
  }
  page.add(line);

  // A charge rated as "B" shows no discount lines, even when the record holds a percentage.
  if (value(slot::DiscountPercent) != 0 && ratedAs != QLatin1String("B")) {
    const QString less = QStringLiteral("Less ") + text(slot::DiscountPercent).trimmed() + QStringLiteral("% discount");
    // Subtracting from 0 gives a plain zero for a zero discount, where a minus sign would give a
    // negative zero.
    page.add(blanks(32) + rightField(less, 20) + blanks(1) + moneyField(0 - value(slot::DiscountAmount), 13));
    page.add(totalRule());
    const double afterDiscount = value(slot::Charge);
    page.add(charges.extras() ? blanks(44) + QStringLiteral("Subtotal  ") + moneyField(afterDiscount, 11)
                              : totalLine(afterDiscount));
  }

  // The last total printed, in US dollars: the amount the Canadian total converts.
  double total = value(slot::RatedCharge);
  const double withFuel = value(slot::ChargeWithFuel);
  const double beforeFuel = value(slot::RatedCharge);
  // Later charges are added to the amount that already includes fuel, if fuel was charged, and
  // otherwise to the rated charge.
  const double base = charges.fuelCharged() ? withFuel : beforeFuel;
  if (charges.fuelCharged()) {
    const QString plus = QStringLiteral("Plus ") + text(slot::FuelPercent).trimmed() + QStringLiteral("% fuel surcharge");
    page.add(blanks(25) + rightField(plus, 27) + blanks(1) + moneyField(charges.fuel, 12));
    total = withFuel;
    // Inside this branch, bothCharged() comes down to whether accessorials follow.
    if (charges.delivery == 0 && !charges.bothCharged()) {
      page.add(totalRule());
      page.add(totalLine(withFuel));
    }
  }
  if (charges.accessorialsCharged()) {
    // Both labels end at column 52, like "Delivery Surcharge" below, so the amounts line up.
    const QString label = GetAccessorialLabel() == QLatin1String("Special Services")
                              ? blanks(31) + QStringLiteral("Plus special services")
                              : blanks(35) + QStringLiteral("Plus accessorials");
    page.add(label + blanks(1) + moneyField(charges.accessorials, 12));
    total = sum(base, charges.accessorials);
    if (charges.delivery == 0) {
      page.add(totalRule());
      page.add(totalLine(total));
    }
  }
  if (charges.delivery > 0) {
    page.add(blanks(34) + QStringLiteral("Delivery Surcharge") + blanks(1) + moneyField(charges.delivery, 12));
    page.add(totalRule());
    // Added up again from base rather than from the running total, which already contains the
    // accessorials.
    total = sum(base, charges.accessorials, charges.delivery);
    page.add(totalLine(total));
  }
  // The converted slot serves as a switch here, as it does in totalLine; its amount is not
  // printed.
  if (value(slot::ConvertedTotal) != 0) {
    // The Canadian amount of the total printed above it, as the rating window converts a total:
    // the exchange rate of the rating, in single precision, times the US amount. The shipment's
    // converted slot holds the freight alone and would not add up with the charges above it.
    const double canadian = double(float(value(slot::ConversionValue))) * total;
    page.add(blanks(38) + QStringLiteral("Total Canadian ") + moneyField(canadian, 12));
    page.add(blanks(30) + QStringLiteral("Currency Exchange Rate ") + rightField(text(slot::ConversionValue), 12));
  }
}

}  // namespace

// The search resumes after each "&" that was kept, so a reduced pair is not reduced again: "&&&"
// loses its second character, and the remaining last one ends the loop. Stopping at a final "&"
// also keeps at + 1 inside the text.
QString StripAmpersands(const QString& text) {
  QString s = text.trimmed();
  qsizetype from = 0;
  for (;;) {
    const qsizetype at = s.indexOf(QLatin1Char('&'), from);
    if (at < 0 || at == s.size() - 1) return s;
    if (s.at(at + 1) == QLatin1Char('&')) s.remove(at + 1, 1);
    from = at + 1;
  }
}

QStringList BuildQuotePage(const QuoteOptions& options) {
  Charges charges;
  charges.fuel = value(slot::FuelSurcharge);
  charges.accessorials = value(slot::AccessorialTotal);
  // The slot holds hundredths of a dollar: 1250 becomes 12.50.
  charges.delivery = value(slot::DeliverySurcharge) / 100;

  Page page;
  addHeading(page, options);
  addLocations(page, options);
  addArticles(page);
  addCharges(page, charges);
  return page.lines();
}

#include "ratingui/rating_display.h"

#include "platform/numbers.h"

namespace {

QString money(double dollars) { return platform::formatCurrency(dollars); }

// "##.##" with the point dropped when no decimals follow it: 62 shows as 62, 12.5 as 12.5.
QString percentText(double percent) {
  QString text = platform::formatMask(percent, u"##.##");
  if (text.endsWith('.')) text.chop(1);
  return text;
}

// A charge line's description with its percent: lead + "12.5" + tail.
QString percentLine(const QString& lead, double percent, const QString& tail) { return lead + percentText(percent) + tail; }

// The exchange rate as plain decimal text: up to seven significant digits, never exponent form.
QString conversionText(float value) {
  QString text = QString::number(static_cast<double>(value), 'g', 7);
  if (text.contains('e', Qt::CaseInsensitive)) {
    text = platform::decimalText15(QString::number(static_cast<double>(value), 'g', 7).toDouble());
  }
  return text;
}

// The Canadian figure of a total line sits between a lead and a tail; the total after accessorial
// charges has the narrower form.
struct CanadianTotalForm {
  QString lead;
  QString tail;
};
const CanadianTotalForm kWideTotal{QStringLiteral("Total    CAN  "), QStringLiteral("       US")};
const CanadianTotalForm kNarrowTotal{QStringLiteral("Total    CAN "), QStringLiteral("     US")};

bool isOneOf(ChargeLayoutCase layout, std::initializer_list<ChargeLayoutCase> cases) {
  for (ChargeLayoutCase c : cases)
    if (layout == c) return true;
  return false;
}

// One display worked out from the rated shipment, step by step.
struct Builder {
  const RatedShipment& s;
  RatingDisplay d;
  bool canadian = s.conversion > 0;
  // The layout counts a discount or a fuel surcharge only when its line is written below, so the
  // lines shown always match the lines filled (an absolute minimum carries no discount line).
  bool discountLine = s.ratedAs != QLatin1String("B") && s.discountPercent != 0;
  bool fuelLine = s.fuelPercent != 0;
  bool alone = true;
  int nextLine = 0;

  void write(int line, const QString& description, const QString& amount) { d.lines[line] = ChargeLine{description, amount}; }
  // Writes the next free line and moves on.
  void add(const QString& description, const QString& amount) {
    if (nextLine >= kRatingDescriptionLines) return;
    write(nextLine, description, amount);
    ++nextLine;
  }
  void addBold(const QString& description, const QString& amount) {
    if (nextLine >= kRatingDescriptionLines) return;
    d.bold[nextLine] = true;
    add(description, amount);
  }

  // The note line: the exchange rate when one is set, else the discount note in italics.
  void note() {
    if (s.conversion != 0) {
      d.noteLeft = 348;
      d.noteAlignedLeft = true;
      d.note = QStringLiteral("Currency Exchange Rate  ") + conversionText(s.conversion);
    } else {
      d.noteLeft = 327;
      d.note = QStringLiteral("Rates per CWT are discounted");
    }
    d.noteItalic = s.conversion == 0;
  }

  void layout() {
    d.layout = chargeLayoutCaseOf(discountLine ? 1.0 : 0.0, fuelLine ? 1.0 : 0.0, s.accessorialTotal, s.deliverySurcharge);
    d.plan = chargeLinesPlanOf(d.layout);
    alone = d.layout == 1;
    if (s.discountsInRates) d.noteShown = true;
  }

  void articleLines() {
    for (int row = 0; row < kRatingArticleRows; ++row) {
      if (s.articleRates[row] == 0) continue;
      d.articleRates[row] = money(s.articleRates[row]);
      d.articleCharges[row] = money(s.articleCharges[row]);
    }
  }

  // Weights and sums. Lines a rating does not fill are empty, so that no figure of an earlier
  // shipment stays beside this one.
  void weightsAndSums() {
    d.totalWeight = s.totalWeight;
    const bool minimumRated = s.ratedAs == QLatin1String("B") || s.ratedAs == QLatin1String("M") ||
                              s.ratedAs == QLatin1String("P");
    if (!minimumRated) d.chargeSum = money(s.chargeSubtotal);
    if (s.ratedAs == QLatin1String("D")) {
      d.deficitWeight = s.deficitWeight.trimmed();
      d.deficitClass = s.deficitClass;
      d.deficitRate = money(s.deficitRate);
      d.deficitCharge = money(s.deficitCharge);
    }
  }

  void ratedAs() {
    const QString& as = s.ratedAs;
    if (as == QLatin1String("B")) {
      d.ratedAsCaption = QStringLiteral("Absolute MC");
      d.ratedAsBold = true;
    } else if (as == QLatin1String("M")) {
      d.ratedAsCaption = QStringLiteral("Minimum");
      d.ratedAsBold = alone;
    } else if (as == QLatin1String("P")) {
      d.ratedAsCaption = QStringLiteral("Package Rate");
      d.ratedAsLeft = 380;
      d.ratedAsWidth = 100;
      d.ratedAsBold = alone;
    } else if (alone) {
      d.ratedAsCaption = QStringLiteral("Total");
      d.ratedAsWeight = s.billedWeight.trimmed();
      d.ratedAsBold = true;
    } else {
      d.ratedAsCaption = QStringLiteral("Subtotal");
      d.ratedAsWeight = s.billedWeight.trimmed();
    }
    if (canadian) {
      QString lineText;
      if (as == QLatin1String("B")) {
        d.ratedAsCaption = QStringLiteral("US Absolute MC");
        d.ratedAsLeft = 383;
        d.ratedAsWidth = 94;
        lineText = QStringLiteral("Canadian Absolute MC");
      } else if (alone && (as == QLatin1String("M") || as == QLatin1String("P"))) {
        d.ratedAsCaption = QStringLiteral("Minimum US");
        lineText = QStringLiteral("Minimum Canadian");
      } else if (alone) {
        d.ratedAsCaption = QStringLiteral("Total US");
        lineText = QStringLiteral("Total Canadian");
        d.accessorialsOff = true;
      }
      if (!lineText.isEmpty()) {
        d.firstLineShown = true;
        d.bold[0] = true;
        write(0, lineText, money(static_cast<double>(s.conversion) * s.ratedAsCharge));
        d.noteShown = true;
      }
    }
    d.ratedAsAmount = money(s.ratedAsCharge);
  }

  // A total in the amount column, with the Canadian figure inside its description.
  void totalLine(double total, const CanadianTotalForm& form, bool showsNote) {
    QString description = QStringLiteral("Total");
    if (canadian) {
      description = form.lead + money(static_cast<double>(s.conversion) * total) + form.tail;
      if (showsNote) d.noteShown = true;
    }
    addBold(description, money(total));
  }

  void discount() {
    if (!discountLine) return;
    write(0, percentLine(QStringLiteral("Less "), s.discountPercent, QStringLiteral("% discount")),
          QStringLiteral("(") + money(s.discountAmount) + QStringLiteral(")"));
    nextLine = 1;
    const bool discountIsLast = !(isOneOf(d.layout, {6, 7, 8}) || d.layout > 9);
    if (discountIsLast) {
      totalLine(s.ratedCharge, kWideTotal, true);
    } else {
      write(1, QStringLiteral("Subtotal"), money(s.charge));
      d.bold[1] = false;
    }
    nextLine = 2;
  }

  void fuelSurcharge() {
    if (!fuelLine) return;
    add(percentLine(QStringLiteral("Plus "), s.fuelPercent, QStringLiteral("% fuel surcharge")), money(s.fuelSurcharge));
    if (isOneOf(d.layout, {3, 6})) totalLine(s.chargeWithFuel, kWideTotal, true);
  }

  // Accessorial or special-service charges.
  void accessorials() {
    if (s.accessorialTotal == 0) return;
    const QString description =
        s.specialServices ? QStringLiteral("Plus special service charge") : QStringLiteral("Accessorial Charge");
    if (nextLine < kRatingDescriptionLines) d.bold[nextLine] = false;
    add(description, money(s.accessorialTotal));
    if (s.deliverySurcharge == 0) {
      const bool withFuel = isOneOf(d.layout, {5, 8});
      totalLine((withFuel ? s.chargeWithFuel : s.ratedCharge) + s.accessorialTotal, kNarrowTotal, false);
    }
  }

  // Delivery surcharge; its total has no Canadian form.
  void deliverySurcharge() {
    if (s.deliverySurcharge == 0) return;
    const double delivery = s.deliverySurcharge / 100.0;
    if (nextLine < kRatingDescriptionLines) d.bold[nextLine] = false;
    add(QStringLiteral("Delivery Surcharge"), money(delivery));
    const bool fuelCase = isOneOf(d.layout, {11, 13, 14, 16});
    addBold(QStringLiteral("Total"), money(s.accessorialTotal + delivery + (fuelCase ? s.chargeWithFuel : s.ratedCharge)));
  }
};

}  // namespace

ChargeLayoutCase chargeLayoutCaseOf(double discount, double fuel, double accessorial, double delivery) {
  const bool d = discount != 0.0;
  const bool f = fuel != 0.0;
  const bool a = accessorial != 0.0;
  // The eight cases without a delivery surcharge; the same charges with one are eight further on.
  ChargeLayoutCase base = 1;
  if (d && f && a) base = 8;
  else if (d && a) base = 7;
  else if (d && f) base = 6;
  else if (f && a) base = 5;
  else if (a) base = 4;
  else if (f) base = 3;
  else if (d) base = 2;
  return delivery != 0.0 ? static_cast<ChargeLayoutCase>(base + 8) : base;
}

ChargeLinesPlan chargeLinesPlanOf(ChargeLayoutCase layoutCase) {
  ChargeLinesPlan p;
  switch (layoutCase) {
    case 2: case 3: case 4: case 9:
      p.shownLines = 2;
      p.rule1 = true;
      break;
    case 5: case 11: case 12:
      p.tops[1] = 320;
      p.shownLines = 3;
      p.rule2Y = 340;
      p.rule2 = true;
      break;
    case 6: case 7: case 10:
      p.shownLines = 4;
      p.rule1 = true;
      p.rule2 = true;
      break;
    case 8: case 14: case 15:
      p.tops[3] = 367;
      p.shownLines = 5;
      p.rule1 = true;
      p.rule2Y = 384;
      p.rule2 = true;
      break;
    case 13:
      p.tops[1] = 320;
      p.tops[2] = 337;
      p.tops[3] = 363;
      p.shownLines = 4;
      p.rule2Y = 356;
      p.rule2 = true;
      break;
    case 16:
      p.tops[3] = 367;
      p.tops[4] = 386;
      p.shownLines = 6;
      p.rule1 = true;
      p.rule2Y = 406;
      p.rule2 = true;
      break;
    default:
      break;
  }
  return p;
}

RatingDisplay ratingDisplayOf(const RatedShipment& shipment) {
  Builder b{shipment, {}};
  b.note();
  b.layout();
  b.articleLines();
  b.weightsAndSums();
  b.ratedAs();
  b.discount();
  b.fuelSurcharge();
  b.accessorials();
  b.deliverySurcharge();
  return b.d;
}

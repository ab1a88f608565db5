#include "ratingui/rating_results.h"

#include "engine/settings_getters.h"
#include "engine/shipment_fields.h"
#include "platform/numbers.h"
#include "profiles/profile_handler.h"
#include "ratingui/charge_breakdown.h"
#include "ratingui/rating_window.h"

#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

namespace {

double fieldValue(int16_t slot) { return shipmentFieldValue(slot); }

// The texts last made for some values, found again by value: the same shipment shows the same
// amounts, percents and exchange rate rating after rating, and finding a text costs far less than
// making it. The value's bits are compared, so that 0 and -0 keep texts of their own.
class KeptTexts {
public:
  template <typename Make>
  QString of(double value, Make make) {
    uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    for (int i = 0; i < used_; ++i)
      if (entries_[i].bits == bits) return entries_[i].text;
    Entry& entry = entries_[next_];
    entry = Entry{bits, make(value)};
    next_ = (next_ + 1) % kSize;
    used_ = std::max(used_, next_ == 0 ? kSize : next_);
    return entry.text;
  }

private:
  static constexpr int kSize = 16;
  struct Entry {
    uint64_t bits = 0;
    QString text;
  };
  std::array<Entry, kSize> entries_;
  int next_ = 0;
  int used_ = 0;
};

QString money(double dollars) {
  thread_local KeptTexts kept;
  return kept.of(dollars, [](double value) { return platform::formatCurrency(value); });
}

// A label set to an amount; one already showing it is left alone without the text being made,
// as the same shipment shows the same amounts again. The text each label was last found or set
// showing, with its amount, is kept: a label whose text is still that very string (shared, so it
// cannot have changed) shows that amount without its text being read as money again.
void showMoney(QLabel* label, double dollars) {
  struct Shown {
    const QLabel* label;
    uint64_t bits;
    QString text;
  };
  thread_local std::vector<Shown> shown;
  uint64_t bits = 0;
  std::memcpy(&bits, &dollars, sizeof bits);
  const QString current = label->text();
  auto it = std::find_if(shown.begin(), shown.end(), [label](const Shown& s) { return s.label == label; });
  if (it != shown.end() && it->bits == bits && it->text.constData() == current.constData() &&
      it->text.size() == current.size())
    return;
  if (it == shown.end()) {
    // Labels of windows made again since are never asked for again; start afresh now and then.
    if (shown.size() >= 64) shown.clear();
    it = shown.insert(shown.end(), Shown{label, bits, QString()});
  }
  it->bits = bits;
  if (platform::isCurrencyText(current, dollars)) {
    it->text = current;
    return;
  }
  it->text = money(dollars);
  label->setText(it->text);
}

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

// The note line switches italics: on for the discount note, off for the exchange rate. A note
// already so is left alone, as setLabelBold does.
void setEmphasis(QLabel* label, bool on) {
  const QFont& current = label->font();
  if (label->testAttribute(Qt::WA_SetFont) && (current.resolveMask() & QFont::StyleResolved) &&
      current.style() == (on ? QFont::StyleItalic : QFont::StyleNormal))
    return;
  QFont font = current;
  font.setItalic(on);
  label->setFont(font);
}

// A label emptied; one already empty is left alone, as clear() would lay it out and repaint it
// again on every rating.
void clearLabel(QLabel* label) {
  if (!label->text().isEmpty()) label->clear();
}

void setDesignLeft(QLabel* label, int left, int width) {
  label->setGeometry(QRect(QPoint(resultAreaPoint(left, 0).x(), label->y()), QSize(width, label->height())));
}

struct Breakdown {
  ResultAreaControls& form;
  int nextLine = 0;
  // The weight of each line, regular unless the rating makes it bold; set on the labels once all
  // lines are written (applyWeights).
  std::array<bool, kRatingDescriptionLines> bolded{};

  void write(int line, const QString& description, const QString& amount) {
    form.lblRatingDescription[line]->setText(description);
    form.lblRatingAmount[line]->setText(amount);
  }
  void bold(int line, bool on) { bolded[line] = on; }
  void applyWeights() {
    for (int line = 0; line < kRatingDescriptionLines; ++line) {
      setLabelBold(form.lblRatingDescription[line], bolded[line]);
      setLabelBold(form.lblRatingAmount[line], bolded[line]);
    }
  }
  // Writes the next free line and moves on.
  void add(const QString& description, const QString& amount) {
    if (nextLine >= kRatingDescriptionLines) return;
    write(nextLine, description, amount);
    ++nextLine;
  }
  void addBold(const QString& description, const QString& amount) {
    if (nextLine >= kRatingDescriptionLines) return;
    bold(nextLine, true);
    add(description, amount);
  }
};

// The Canadian figure of a total line sits between these.
const QString kCanadianTotalLead = QStringLiteral("Total    CAN  ");
const QString kCanadianTotalTail = QStringLiteral("       US");
// The narrower form, on the total after accessorial charges.
const QString kCanadianNarrowLead = QStringLiteral("Total    CAN ");
const QString kCanadianNarrowTail = QStringLiteral("     US");

// One display of the rated shipment, from ShipmentFields into the window's result area.
struct ResultDisplay {
  RatingWindow& window;
  ResultAreaControls& form = window.resultArea();
  float conversion = GetConversionValue();
  bool canadian = conversion > 0;
  QLabel* note = form.lblRatesAreDiscounted;
  bool noteShown = false;  // set on the note once the display is written
  Breakdown lines{form};
  QString ratedAs = shipmentFieldText(ShipmentSlot::RatedAs);
  double discountPercent = fieldValue(ShipmentSlot::DiscountPercent);
  double fuelPercent = fieldValue(ShipmentSlot::FuelPercent);
  double accessorial = fieldValue(ShipmentSlot::AccessorialTotal);
  double deliveryCents = fieldValue(ShipmentSlot::DeliverySurcharge);
  // The layout counts a discount or a fuel surcharge only when its line is written below, so the
  // lines shown always match the lines filled (an absolute minimum carries no discount line).
  bool discountLine = ratedAs != QLatin1String("B") && discountPercent != 0;
  bool fuelLine = fuelPercent != 0;
  ChargeLayoutCase layout = 1;
  bool alone = true;

  QString canadianMoney(double usDollars) const { return money(static_cast<double>(conversion) * usDollars); }

  // The note line: the discount note in italics unless an exchange rate is set, each written once.
  void showNote() {
    if (conversion != 0) {
      setDesignLeft(note, 348, note->width());
      note->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
      thread_local KeptTexts kept;
      note->setText(kept.of(conversion, [](double value) {
        return QStringLiteral("Currency Exchange Rate  ") + conversionText(static_cast<float>(value));
      }));
    } else {
      setDesignLeft(note, 327, note->width());
      note->setText(QStringLiteral("Rates per CWT are discounted"));
    }
    setEmphasis(note, conversion == 0);
    noteShown = false;
  }

  void arrangeChargeLines() {
    LayOutChargeLines(window, layout, discountLine ? 1.0 : 0.0, fuelLine ? 1.0 : 0.0, accessorial, deliveryCents);
    alone = layout == 1;
    ProfileRecord profile;
    ProfileHandler(kProfileGetCurrent, profile);
    if (profile.DiscountsApply == "R") noteShown = true;
  }

  void showArticleLines() {
    for (int row = 0; row < kRatingArticleRows; ++row) {
      const double rate = fieldValue(ShipmentSlot::articleRate(row + 1));
      if (rate == 0) {
        clearLabel(form.lblRatingFormRate[row]);
        clearLabel(form.lblRatingFormCharge[row]);
      } else {
        showMoney(form.lblRatingFormRate[row], rate);
        showMoney(form.lblRatingFormCharge[row], fieldValue(ShipmentSlot::articleCharge(row + 1)));
      }
    }
  }

  // Weights and sums. Lines a rating does not write are emptied, so that no figure of an earlier
  // shipment stays beside this one.
  void showWeightsAndSums() {
    form.lblRatingTotalWeight->setText(shipmentFieldText(ShipmentSlot::TotalWeight));
    const bool minimumRated = ratedAs == QLatin1String("B") || ratedAs == QLatin1String("M") ||
                              ratedAs == QLatin1String("P");
    if (minimumRated) clearLabel(form.lblRatingChargeSum);
    else showMoney(form.lblRatingChargeSum, fieldValue(ShipmentSlot::ChargeSubtotal));
    if (ratedAs == QLatin1String("D")) {
      form.lblRatingDeficitWeight->setText(shipmentFieldText(ShipmentSlot::DeficitWeight).trimmed());
      form.lblRatingDeficitClass->setText(shipmentFieldText(ShipmentSlot::DeficitClass));
      showMoney(form.lblRatingDeficitRate, fieldValue(ShipmentSlot::DeficitRate));
      showMoney(form.lblRatingDeficitCharge, fieldValue(ShipmentSlot::DeficitCharge));
    } else {
      clearLabel(form.lblRatingDeficitWeight);
      clearLabel(form.lblRatingDeficitClass);
      clearLabel(form.lblRatingDeficitRate);
      clearLabel(form.lblRatingDeficitCharge);
    }
  }

  void showRatedAs() {
    const double rated = fieldValue(ShipmentSlot::RatedAsCharge);
    QLabel* literal = form.lblRatingRatedAsLit;
    setDesignLeft(literal, 400, 74);
    QString literalText;
    QString weightText;
    bool ratedBold = false;
    if (ratedAs == QLatin1String("B")) {
      literalText = QStringLiteral("Absolute MC");
      ratedBold = true;
    } else if (ratedAs == QLatin1String("M")) {
      literalText = QStringLiteral("Minimum");
      ratedBold = alone;
    } else if (ratedAs == QLatin1String("P")) {
      literalText = QStringLiteral("Package Rate");
      setDesignLeft(literal, 380, 100);
      ratedBold = alone;
    } else if (alone) {
      literalText = QStringLiteral("Total");
      weightText = shipmentFieldText(ShipmentSlot::BilledWeight).trimmed();
      ratedBold = true;
    } else {
      literalText = QStringLiteral("Subtotal");
      weightText = shipmentFieldText(ShipmentSlot::BilledWeight).trimmed();
    }
    if (canadian) {
      QString lineText;
      if (ratedAs == QLatin1String("B")) {
        literalText = QStringLiteral("US Absolute MC");
        setDesignLeft(literal, 383, 94);
        lineText = QStringLiteral("Canadian Absolute MC");
      } else if (alone && (ratedAs == QLatin1String("M") || ratedAs == QLatin1String("P"))) {
        literalText = QStringLiteral("Minimum US");
        lineText = QStringLiteral("Minimum Canadian");
      } else if (alone) {
        literalText = QStringLiteral("Total US");
        lineText = QStringLiteral("Total Canadian");
        window.setAccessorialsEnabled(false);
      }
      if (!lineText.isEmpty()) {
        for (QLabel* label : {form.lblRatingDescription[0], form.lblRatingAmount[0]}) {
          label->setEnabled(true);
          label->show();
        }
        lines.bold(0, true);
        lines.write(0, lineText, canadianMoney(rated));
        noteShown = true;
      }
    }
    literal->setText(literalText);
    form.lblRatingRatedAsWeight->setText(weightText);
    showMoney(form.lblRatingRatedAsAmt, rated);
    setLabelBold(literal, ratedBold);
    setLabelBold(form.lblRatingRatedAsAmt, ratedBold);
  }

  // A total in the amount column, with the Canadian figure inside its description.
  void totalLine(double total, const QString& canadianLead, const QString& canadianTail, bool showsNote) {
    QString description = QStringLiteral("Total");
    if (canadian) {
      // Each of the line's two forms keeps the descriptions it made, by the Canadian amount.
      thread_local KeptTexts wide;
      thread_local KeptTexts narrow;
      const bool isWide = canadianLead == kCanadianTotalLead && canadianTail == kCanadianTotalTail;
      const bool isNarrow = canadianLead == kCanadianNarrowLead && canadianTail == kCanadianNarrowTail;
      const auto make = [&](double canadianAmount) { return canadianLead + money(canadianAmount) + canadianTail; };
      const double canadianAmount = static_cast<double>(conversion) * total;
      description = isWide ? wide.of(canadianAmount, make) : isNarrow ? narrow.of(canadianAmount, make) : make(canadianAmount);
      if (showsNote) noteShown = true;
    }
    lines.addBold(description, money(total));
  }

  void showDiscount() {
    if (discountLine) {
      thread_local KeptTexts descriptions;
      thread_local KeptTexts amounts;
      lines.write(0,
                  descriptions.of(discountPercent,
                                  [](double percent) {
                                    return percentLine(QStringLiteral("Less "), percent, QStringLiteral("% discount"));
                                  }),
                  amounts.of(fieldValue(ShipmentSlot::DiscountAmount),
                             [](double amount) { return QStringLiteral("(") + money(amount) + QStringLiteral(")"); }));
      lines.nextLine = 1;
      const bool discountIsLast = !(layout == 6 || layout == 7 || layout == 8 || layout > 9);
      if (discountIsLast) {
        totalLine(fieldValue(ShipmentSlot::RatedCharge), kCanadianTotalLead, kCanadianTotalTail, true);
      } else {
        lines.write(1, QStringLiteral("Subtotal"), money(fieldValue(ShipmentSlot::Charge)));
        lines.bold(1, false);
      }
      lines.nextLine = 2;
    }
  }

  void showFuelSurcharge() {
    if (fuelLine) {
      thread_local KeptTexts descriptions;
      lines.add(descriptions.of(fuelPercent,
                                [](double percent) {
                                  return percentLine(QStringLiteral("Plus "), percent, QStringLiteral("% fuel surcharge"));
                                }),
                money(fieldValue(ShipmentSlot::FuelSurcharge)));
      if (layout == 3 || layout == 6) totalLine(fieldValue(ShipmentSlot::ChargeWithFuel), kCanadianTotalLead, kCanadianTotalTail, true);
    }
  }

  // Accessorial or special-service charges.
  void showAccessorials() {
    const bool withFuel = layout == 5 || layout == 8;
    if (accessorial != 0) {
      const QString description = GetAccessorialLabel() == QLatin1String("Special Services")
                                      ? QStringLiteral("Plus special service charge")
                                      : QStringLiteral("Accessorial Charge");
      if (lines.nextLine < kRatingDescriptionLines) lines.bold(lines.nextLine, false);
      lines.add(description, money(accessorial));
      if (deliveryCents == 0) {
        const double total = (withFuel ? fieldValue(ShipmentSlot::ChargeWithFuel) : fieldValue(ShipmentSlot::RatedCharge)) + accessorial;
        totalLine(total, kCanadianNarrowLead, kCanadianNarrowTail, false);
      }
    }
  }

  // Delivery surcharge; its total has no Canadian form.
  void showDeliverySurcharge() {
    if (deliveryCents != 0) {
      const double delivery = deliveryCents / 100.0;
      if (lines.nextLine < kRatingDescriptionLines) lines.bold(lines.nextLine, false);
      lines.add(QStringLiteral("Delivery Surcharge"), money(delivery));
      const bool fuelCase = layout == 11 || layout == 13 || layout == 14 || layout == 16;
      const double total = accessorial + delivery + (fuelCase ? fieldValue(ShipmentSlot::ChargeWithFuel) : fieldValue(ShipmentSlot::RatedCharge));
      lines.addBold(QStringLiteral("Total"), money(total));
    }
  }
};

}  // namespace

int16_t ShowRatingResults(RatingWindow& window, const QString& text) {
  (void)text;
  ResultDisplay display{window};
  display.showNote();
  display.arrangeChargeLines();
  display.showArticleLines();
  display.showWeightsAndSums();
  display.showRatedAs();
  display.showDiscount();
  display.showFuelSurcharge();
  display.showAccessorials();
  display.showDeliverySurcharge();
  setShown(display.note, display.noteShown);
  display.lines.applyWeights();

  ClearRatingResults(window, QStringLiteral("NOT CLEARED"));
  // The rating run selects the origin just before.
  display.window.keepOriginSelectedForNextShipment();
  return -1;
}

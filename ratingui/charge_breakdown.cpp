#include "ratingui/charge_breakdown.h"

#include "ratingui/rating_window.h"

#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QWidget>
#include <array>

namespace {

constexpr int kLabelHeight = 17;
constexpr int kDescriptionWidth = 202;
constexpr int kAmountWidth = 63;
constexpr int kDefaultLineTops[kRatingDescriptionLines] = {303, 329, 348, 372, 391, 408};
constexpr int kRule1DefaultY = 320;
constexpr int kRule2DefaultY = 365;
// The rules stand over the amount column, from x 488 to x 543.
constexpr int kRuleLeft = 488;
constexpr int kRuleWidth = 543 - 488 + 1;

// Columns of the area (design x and width).
constexpr int kWeightLeft = 290, kWeightWidth = 70;
constexpr int kClassLeft = 365, kClassWidth = 30;
constexpr int kRateLeft = 400, kRateWidth = 74;
constexpr int kAmountLeft = 481;
constexpr int kTotalsTop = 240;
constexpr int kDeficitTop = 261;
constexpr int kRatedAsTop = 283;
constexpr int kNoteLeft = 327, kNoteTop = 391, kNoteWidth = 218;
constexpr int kOptionsTop = 432, kOptionsPitch = 17;

const Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;
const Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignVCenter;

// Design lefts of the breakdown lines: the descriptions of lines 2 and 4 and the amounts of
// lines 2 and 3 stand a pixel or three to the left of the others.
int descriptionLeft(int line) { return (line == 2 || line == 4) ? 272 : 275; }
int amountLeft(int line) { return (line == 2 || line == 3) ? 480 : kAmountLeft; }

QLabel* makeLabel(QWidget* area, const char* name, int left, int top, int width, Qt::Alignment align,
                  const QString& text = QString()) {
  auto* label = new QLabel(text, area);
  if (name) label->setObjectName(QString::fromLatin1(name));
  label->setGeometry(QRect(resultAreaPoint(left, top), QSize(width, kLabelHeight)));
  label->setAlignment(align);
  return label;
}

// A label of the amount column: it shows only currency texts, which hold no markup, so it takes
// them as plain text and a changed amount is not searched for markup first.
QLabel* makeAmountLabel(QWidget* area, const char* name, int left, int top, int width) {
  QLabel* label = makeLabel(area, name, left, top, width, kRight);
  label->setTextFormat(Qt::PlainText);
  return label;
}

QFrame* makeRule(QWidget* area, const char* name, int y) {
  auto* rule = new QFrame(area);
  rule->setObjectName(QString::fromLatin1(name));
  rule->setFrameShape(QFrame::HLine);
  rule->setFrameShadow(QFrame::Plain);
  rule->setLineWidth(1);
  rule->setGeometry(QRect(resultAreaPoint(kRuleLeft, y), QSize(kRuleWidth, 1)));
  rule->hide();
  return rule;
}

// Moves a line or rule to design height y and shows or hides it, touching neither when it already
// stands so: the display runs on every rating, and a line shown by the last one is not hidden and
// shown again (nor moved to where it is) only to end as it was.
void place(QWidget* widget, int y, bool shown) {
  const int top = resultAreaPoint(0, y).y();
  if (widget->y() != top) widget->move(widget->x(), top);
  setShown(widget, shown);
}

// Where the charge lines and rules of a layout case stand: the first shownLines lines shown, each
// line at its top, each rule at its height and shown or not.
struct ChargeLinesPlan {
  int shownLines = 0;
  std::array<int, kRatingDescriptionLines> tops = std::to_array(kDefaultLineTops);
  bool rule1 = false;
  bool rule2 = false;
  int rule1Y = kRule1DefaultY;
  int rule2Y = kRule2DefaultY;
};

// The plan of a case; case 1 (nothing to show) and anything outside the sixteen cases leave
// everything hidden where it stands by default.
ChargeLinesPlan planFor(ChargeLayoutCase layoutCase) {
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

// Every line and rule where the plan puts it, shown or hidden.
void applyPlan(ResultAreaControls& form, const ChargeLinesPlan& p) {
  for (int line = 0; line < kRatingDescriptionLines; ++line) {
    for (QLabel* label : {form.lblRatingDescription[line], form.lblRatingAmount[line]})
      place(label, p.tops[line], line < p.shownLines);
  }
  place(form.linRatingLine1, p.rule1Y, p.rule1);
  place(form.linRatingLine2, p.rule2Y, p.rule2);
}

}  // namespace

void buildResultArea(ResultAreaControls& form, QWidget* area) {
  area->setMinimumSize(kResultAreaSize);

  const int headerTop = resultRowTop(0) - 22;
  auto* rateHeader = makeLabel(area, nullptr, kRateLeft, headerTop, kRateWidth, kRight, QObject::tr("Rate"));
  auto* chargeHeader = makeLabel(area, nullptr, kAmountLeft, headerTop, kAmountWidth, kRight, QObject::tr("Charge"));
  setLabelBold(rateHeader, true);
  setLabelBold(chargeHeader, true);

  for (int row = 0; row < kRatingArticleRows; ++row) {
    const int top = resultRowTop(row);
    form.lblExcClass[row] = makeLabel(area, "lblExcClass", kClassLeft + 14, top, 16, Qt::AlignCenter);
    form.lblRatingFormRate[row] = makeAmountLabel(area, "lblRatingFormRate", kRateLeft, top, kRateWidth);
    form.lblRatingFormCharge[row] = makeAmountLabel(area, "lblRatingFormCharge", kAmountLeft, top, kAmountWidth);
    for (QLabel* label : {form.lblExcClass[row], form.lblRatingFormRate[row], form.lblRatingFormCharge[row]}) {
      label->setProperty("index", row);
    }
  }

  form.lblRatingTotalWeight = makeLabel(area, "lblRatingTotalWeight", kWeightLeft, kTotalsTop, kWeightWidth, kRight);
  form.lblRatingChargeSum = makeAmountLabel(area, "lblRatingChargeSum", kAmountLeft, kTotalsTop, kAmountWidth);

  form.lblRatingDeficitWeight =
      makeLabel(area, "lblRatingDeficitWeight", kWeightLeft, kDeficitTop, kWeightWidth, kRight);
  form.lblRatingDeficitClass = makeLabel(area, "lblRatingDeficitClass", kClassLeft, kDeficitTop, kClassWidth, kRight);
  form.lblRatingDeficitRate = makeAmountLabel(area, "lblRatingDeficitRate", kRateLeft, kDeficitTop, kRateWidth);
  form.lblRatingDeficitCharge = makeAmountLabel(area, "lblRatingDeficitCharge", kAmountLeft, kDeficitTop, kAmountWidth);

  form.lblRatingRatedAsWeight =
      makeLabel(area, "lblRatingRatedAsWeight", kWeightLeft, kRatedAsTop, kWeightWidth, kRight);
  form.lblRatingRatedAsLit = makeLabel(area, "lblRatingRatedAsLit", kRateLeft, kRatedAsTop, kRateWidth, kRight);
  form.lblRatingRatedAsAmt = makeAmountLabel(area, "lblRatingRatedAsAmt", kAmountLeft, kRatedAsTop, kAmountWidth);

  for (int line = 0; line < kRatingDescriptionLines; ++line) {
    const int top = kDefaultLineTops[line];
    form.lblRatingDescription[line] =
        makeLabel(area, "lblRatingDescription", descriptionLeft(line), top, kDescriptionWidth, kRight);
    form.lblRatingAmount[line] = makeAmountLabel(area, "lblRatingAmount", amountLeft(line), top, kAmountWidth);
    for (QLabel* label : {form.lblRatingDescription[line], form.lblRatingAmount[line]}) {
      label->setProperty("index", line);
      label->hide();
    }
  }
  form.linRatingLine1 = makeRule(area, "linRatingLine1", kRule1DefaultY);
  form.linRatingLine2 = makeRule(area, "linRatingLine2", kRule2DefaultY);

  form.lblRatesAreDiscounted = makeLabel(area, "lblRatesAreDiscounted", kNoteLeft, kNoteTop, kNoteWidth, kRight);
  setLabelBold(form.lblRatesAreDiscounted, true);
  form.lblRatesAreDiscounted->hide();

  // The charges of the options, each under a caption of its own.
  const char* optionNames[] = {"lblDeclared", "lblCOD", "lblHazMat"};
  const QString optionCaptions[] = {QObject::tr("Declared value charge"), QObject::tr("COD charge"),
                                    QObject::tr("Hazardous materials charge")};
  QLabel** optionLabels[] = {&form.lblDeclared, &form.lblCOD, &form.lblHazMat};
  for (int i = 0; i < 3; ++i) {
    const int top = kOptionsTop + i * kOptionsPitch;
    auto* caption = makeLabel(area, nullptr, 275, top, kDescriptionWidth, kRight, optionCaptions[i]);
    caption->setEnabled(false);  // drawn in the muted colour: a caption, not a value
    *optionLabels[i] = makeLabel(area, optionNames[i], kAmountLeft, top, kAmountWidth, kRight);
  }

  form.lblRatingSave = makeLabel(area, "lblRatingSave", 275, kOptionsTop + 3 * kOptionsPitch + 4,
                                 kDescriptionWidth + kAmountWidth + 4, kLeft);
  form.lblRatingSave->hide();
}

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

void setShown(QWidget* widget, bool shown) {
  // Qt keeps a widget shown or hidden by its parent apart from one shown or hidden explicitly.
  if (widget->isHidden() == shown || !widget->testAttribute(Qt::WA_WState_ExplicitShowHide)) widget->setVisible(shown);
}

void setLabelBold(QLabel* label, bool bold) {
  const QFont& current = label->font();
  // What setBold would leave: the weight set, and resolved as the label's own.
  const QFont::Weight weight = bold ? QFont::Bold : QFont::Normal;
  if (label->testAttribute(Qt::WA_SetFont) && (current.resolveMask() & QFont::WeightResolved) &&
      current.weight() == weight)
    return;
  QFont font = current;
  font.setBold(bold);
  label->setFont(font);
}

void ResetChargeLines(RatingWindow& window, ChargeLayoutCase& layoutCase, const double& discount, const double& fuel,
                      const double& accessorial, const double& delivery) {
  ResultAreaControls& form = window.resultArea();
  for (int line = 0; line < kRatingDescriptionLines; ++line) {
    for (QLabel* label : {form.lblRatingDescription[line], form.lblRatingAmount[line]}) setLabelBold(label, false);
  }
  PlaceChargeLines(window, layoutCase, discount, fuel, accessorial, delivery);
}

void PlaceChargeLines(RatingWindow& window, ChargeLayoutCase& layoutCase, double discount, double fuel, double accessorial,
                      double delivery) {
  applyPlan(window.resultArea(), ChargeLinesPlan{});
  layoutCase = chargeLayoutCaseOf(discount, fuel, accessorial, delivery);
}

void ArrangeChargeLines(RatingWindow& window, const ChargeLayoutCase& layoutCase) {
  // Only what the case shows and moves; the lines and rules it leaves out stay as they stand.
  const ChargeLinesPlan p = planFor(layoutCase);
  const ChargeLinesPlan defaults;
  ResultAreaControls& form = window.resultArea();
  for (int line = 0; line < p.shownLines; ++line) {
    for (QLabel* label : {form.lblRatingDescription[line], form.lblRatingAmount[line]}) {
      if (p.tops[line] != defaults.tops[line]) label->move(label->x(), resultAreaPoint(0, p.tops[line]).y());
      label->show();
    }
  }
  if (p.rule2Y != defaults.rule2Y) form.linRatingLine2->move(form.linRatingLine2->x(), resultAreaPoint(0, p.rule2Y).y());
  if (p.rule1) form.linRatingLine1->show();
  if (p.rule2) form.linRatingLine2->show();
}

void LayOutChargeLines(RatingWindow& window, ChargeLayoutCase& layoutCase, double discount, double fuel, double accessorial,
                       double delivery) {
  layoutCase = chargeLayoutCaseOf(discount, fuel, accessorial, delivery);
  applyPlan(window.resultArea(), planFor(layoutCase));
}

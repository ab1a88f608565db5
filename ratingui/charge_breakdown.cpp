#include "ratingui/charge_breakdown.h"

#include "ratingui/frm_rating_form.h"

#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QWidget>

namespace {

constexpr int kLabelHeight = 17;
constexpr int kDescriptionWidth = 202;
constexpr int kAmountWidth = 63;
constexpr int kDefaultLineTops[frmRatingForm::kDescriptionLines] = {303, 329, 348, 372, 391, 408};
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

void setLineTop(frmRatingForm& form, int line, int top) {
  for (QLabel* label : {form.lblRatingDescription[line], form.lblRatingAmount[line]}) {
    label->move(label->x(), resultAreaPoint(0, top).y());
  }
}

void setRuleY(QFrame* rule, int y) { rule->move(rule->x(), resultAreaPoint(0, y).y()); }

void showLines(frmRatingForm& form, int count) {
  for (int line = 0; line < count; ++line) {
    form.lblRatingDescription[line]->show();
    form.lblRatingAmount[line]->show();
  }
}

}  // namespace

void buildResultArea(frmRatingForm& form, QWidget* area) {
  area->setMinimumSize(kResultAreaSize);

  const int headerTop = resultRowTop(0) - 22;
  auto* rateHeader = makeLabel(area, nullptr, kRateLeft, headerTop, kRateWidth, kRight, QObject::tr("Rate"));
  auto* chargeHeader = makeLabel(area, nullptr, kAmountLeft, headerTop, kAmountWidth, kRight, QObject::tr("Charge"));
  setLabelBold(rateHeader, true);
  setLabelBold(chargeHeader, true);

  for (int row = 0; row < frmRatingForm::kArticleRows; ++row) {
    const int top = resultRowTop(row);
    form.lblExcClass[row] = makeLabel(area, "lblExcClass", kClassLeft + 14, top, 16, Qt::AlignCenter);
    form.lblRatingFormRate[row] = makeLabel(area, "lblRatingFormRate", kRateLeft, top, kRateWidth, kRight);
    form.lblRatingFormCharge[row] =
        makeLabel(area, "lblRatingFormCharge", kAmountLeft, top, kAmountWidth, kRight);
    for (QLabel* label : {form.lblExcClass[row], form.lblRatingFormRate[row], form.lblRatingFormCharge[row]}) {
      label->setProperty("index", row);
    }
  }

  form.lblRatingTotalWeight = makeLabel(area, "lblRatingTotalWeight", kWeightLeft, kTotalsTop, kWeightWidth, kRight);
  form.lblRatingChargeSum = makeLabel(area, "lblRatingChargeSum", kAmountLeft, kTotalsTop, kAmountWidth, kRight);

  form.lblRatingDeficitWeight =
      makeLabel(area, "lblRatingDeficitWeight", kWeightLeft, kDeficitTop, kWeightWidth, kRight);
  form.lblRatingDeficitClass = makeLabel(area, "lblRatingDeficitClass", kClassLeft, kDeficitTop, kClassWidth, kRight);
  form.lblRatingDeficitRate = makeLabel(area, "lblRatingDeficitRate", kRateLeft, kDeficitTop, kRateWidth, kRight);
  form.lblRatingDeficitCharge =
      makeLabel(area, "lblRatingDeficitCharge", kAmountLeft, kDeficitTop, kAmountWidth, kRight);

  form.lblRatingRatedAsWeight =
      makeLabel(area, "lblRatingRatedAsWeight", kWeightLeft, kRatedAsTop, kWeightWidth, kRight);
  form.lblRatingRatedAsLit = makeLabel(area, "lblRatingRatedAsLit", kRateLeft, kRatedAsTop, kRateWidth, kRight);
  form.lblRatingRatedAsAmt = makeLabel(area, "lblRatingRatedAsAmt", kAmountLeft, kRatedAsTop, kAmountWidth, kRight);

  for (int line = 0; line < frmRatingForm::kDescriptionLines; ++line) {
    const int top = kDefaultLineTops[line];
    form.lblRatingDescription[line] =
        makeLabel(area, "lblRatingDescription", descriptionLeft(line), top, kDescriptionWidth, kRight);
    form.lblRatingAmount[line] = makeLabel(area, "lblRatingAmount", amountLeft(line), top, kAmountWidth, kRight);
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

void ResetChargeLines(ChargeLayoutCase& layoutCase, const double& discount, const double& fuel,
                      const double& accessorial, const double& delivery) {
  frmRatingForm& form = RatingForm();
  for (int line = 0; line < frmRatingForm::kDescriptionLines; ++line) {
    for (QLabel* label : {form.lblRatingDescription[line], form.lblRatingAmount[line]}) setLabelBold(label, false);
  }
  PlaceChargeLines(layoutCase, discount, fuel, accessorial, delivery);
}

void PlaceChargeLines(ChargeLayoutCase& layoutCase, double discount, double fuel, double accessorial,
                      double delivery) {
  frmRatingForm& form = RatingForm();
  for (int line = 0; line < frmRatingForm::kDescriptionLines; ++line) {
    for (QLabel* label : {form.lblRatingDescription[line], form.lblRatingAmount[line]}) label->hide();
  }
  form.linRatingLine1->hide();
  form.linRatingLine2->hide();
  for (int line = 0; line < frmRatingForm::kDescriptionLines; ++line) setLineTop(form, line, kDefaultLineTops[line]);
  setRuleY(form.linRatingLine1, kRule1DefaultY);
  setRuleY(form.linRatingLine2, kRule2DefaultY);
  layoutCase = chargeLayoutCaseOf(discount, fuel, accessorial, delivery);
}

void ArrangeChargeLines(const ChargeLayoutCase& layoutCase) {
  frmRatingForm& form = RatingForm();
  switch (layoutCase) {
    case 2: case 3: case 4: case 9:
      showLines(form, 2);
      form.linRatingLine1->show();
      break;
    case 5: case 11: case 12:
      setLineTop(form, 1, 320);
      showLines(form, 3);
      setRuleY(form.linRatingLine2, 340);
      form.linRatingLine2->show();
      break;
    case 6: case 7: case 10:
      showLines(form, 4);
      form.linRatingLine1->show();
      form.linRatingLine2->show();
      break;
    case 8: case 14: case 15:
      setLineTop(form, 3, 367);
      showLines(form, 5);
      form.linRatingLine1->show();
      setRuleY(form.linRatingLine2, 384);
      form.linRatingLine2->show();
      break;
    case 13:
      setLineTop(form, 1, 320);
      setLineTop(form, 2, 337);
      setLineTop(form, 3, 363);
      showLines(form, 4);
      setRuleY(form.linRatingLine2, 356);
      form.linRatingLine2->show();
      break;
    case 16:
      setLineTop(form, 3, 367);
      setLineTop(form, 4, 386);
      showLines(form, 6);
      form.linRatingLine1->show();
      setRuleY(form.linRatingLine2, 406);
      form.linRatingLine2->show();
      break;
    default:
      break;  // case 1 (nothing to show) and anything outside the sixteen cases
  }
}

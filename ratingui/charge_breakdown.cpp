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
const ChargeLinesPlan kDefaultPlan;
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
    const int top = kDefaultPlan.tops[line];
    form.lblRatingDescription[line] =
        makeLabel(area, "lblRatingDescription", descriptionLeft(line), top, kDescriptionWidth, kRight);
    form.lblRatingAmount[line] = makeAmountLabel(area, "lblRatingAmount", amountLeft(line), top, kAmountWidth);
    for (QLabel* label : {form.lblRatingDescription[line], form.lblRatingAmount[line]}) {
      label->setProperty("index", line);
      label->hide();
    }
  }
  form.linRatingLine1 = makeRule(area, "linRatingLine1", kDefaultPlan.rule1Y);
  form.linRatingLine2 = makeRule(area, "linRatingLine2", kDefaultPlan.rule2Y);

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


namespace {

// A label set to a text; one already showing it is left alone, as setting it again lays it out and
// repaints it on every rating.
void setText(QLabel* label, const QString& text) {
  if (label->text() != text) label->setText(text);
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

void setDesignLeft(QLabel* label, int left, int width) {
  label->setGeometry(QRect(QPoint(resultAreaPoint(left, 0).x(), label->y()), QSize(width, label->height())));
}

}  // namespace

void drawRatingDisplay(ResultAreaControls& form, const RatingDisplay& d) {
  QLabel* note = form.lblRatesAreDiscounted;
  setDesignLeft(note, d.noteLeft, note->width());
  if (d.noteAlignedLeft) note->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  setText(note, d.note);
  setEmphasis(note, d.noteItalic);

  applyPlan(form, d.plan);

  for (int row = 0; row < kRatingArticleRows; ++row) {
    setText(form.lblRatingFormRate[row], d.articleRates[row]);
    setText(form.lblRatingFormCharge[row], d.articleCharges[row]);
  }
  setText(form.lblRatingTotalWeight, d.totalWeight);
  setText(form.lblRatingChargeSum, d.chargeSum);
  setText(form.lblRatingDeficitWeight, d.deficitWeight);
  setText(form.lblRatingDeficitClass, d.deficitClass);
  setText(form.lblRatingDeficitRate, d.deficitRate);
  setText(form.lblRatingDeficitCharge, d.deficitCharge);

  setDesignLeft(form.lblRatingRatedAsLit, d.ratedAsLeft, d.ratedAsWidth);
  setText(form.lblRatingRatedAsLit, d.ratedAsCaption);
  setText(form.lblRatingRatedAsWeight, d.ratedAsWeight);
  setText(form.lblRatingRatedAsAmt, d.ratedAsAmount);
  setLabelBold(form.lblRatingRatedAsLit, d.ratedAsBold);
  setLabelBold(form.lblRatingRatedAsAmt, d.ratedAsBold);

  if (d.firstLineShown) {
    for (QLabel* label : {form.lblRatingDescription[0], form.lblRatingAmount[0]}) {
      label->setEnabled(true);
      label->show();
    }
  }
  for (int line = 0; line < kRatingDescriptionLines; ++line) {
    if (d.lines[line]) {
      setText(form.lblRatingDescription[line], d.lines[line]->description);
      setText(form.lblRatingAmount[line], d.lines[line]->amount);
    }
  }
  setShown(note, d.noteShown);
  for (int line = 0; line < kRatingDescriptionLines; ++line) {
    setLabelBold(form.lblRatingDescription[line], d.bold[line]);
    setLabelBold(form.lblRatingAmount[line], d.bold[line]);
  }
}

void emptyResultArea(ResultAreaControls& form) {
  for (QLabel* label : {form.lblCOD, form.lblDeclared, form.lblHazMat}) setText(label, QString());
  for (int row = 0; row < kRatingArticleRows; ++row) {
    setText(form.lblRatingFormRate[row], QString());
    setText(form.lblRatingFormCharge[row], QString());
    setText(form.lblExcClass[row], QString());
  }
  for (QLabel* label : {form.lblRatingTotalWeight, form.lblRatingChargeSum, form.lblRatingDeficitWeight,
                        form.lblRatingDeficitClass, form.lblRatingDeficitRate, form.lblRatingDeficitCharge,
                        form.lblRatingRatedAsWeight, form.lblRatingRatedAsLit, form.lblRatingRatedAsAmt}) {
    setText(label, QString());
  }
  for (int line = 0; line < kRatingDescriptionLines; ++line) {
    setText(form.lblRatingDescription[line], QString());
    setText(form.lblRatingAmount[line], QString());
  }
  form.linRatingLine1->hide();
  form.linRatingLine2->hide();
  form.lblRatingSave->hide();
  QLabel* note = form.lblRatesAreDiscounted;
  note->move(resultAreaPoint(327, 0).x(), note->y());
  note->hide();
}

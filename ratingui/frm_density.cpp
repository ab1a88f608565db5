/*
 * Works out the volume and density of one article and keeps the two result labels in step with the
 * four input boxes. The event filter turns Qt key and focus events into the KeyPress and LostFocus
 * methods: typing clears the results, Enter moves on or calculates, and leaving a box checks its
 * text. A key method swallows a key by setting keyAscii to 0. While the window closes, closing_
 * holds back the checks.
 */
#include "ratingui/frm_density.h"

#include "platform/interaction.h"
#include "platform/numbers.h"
#include "ratingui/dialog_placement.h"
#include "ratingui/rating_window.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

double boxValue(const QLineEdit* box) { return platform::numericValue(QStringView(box->text())); }

void message(const QString& text) { platform::MsgBox(text, platform::MsgButtons::OK); }

}  // namespace

QString densityRoundedText(double value) {
  const QString text = platform::shortNumberText(value);
  const qsizetype point = text.indexOf('.');
  // Fewer than two decimals need no rounding, so 2.5 and 1728 come back as they are.
  if (point < 0 || text.size() - point - 1 < 2) return text;
  // Cuts the text after the first decimal and lets the second digit decide: 3.14159 gives 3.1 and
  // the 4 leaves it, while 9.96 gives 9.9 and the 6 lifts it to 10. Working on the text keeps
  // binary fractions out of it: .35 is rounded up although its double lies slightly below.
  double rounded = platform::numericValue(QStringView(text).left(point + 2));
  if (text[point + 2] > '4') rounded += 0.1;
  return platform::shortNumberText(rounded);
}

frmDensity::frmDensity(RatingWindow& window) : QDialog(&window.dialogOwner()), window_(window) {
  setObjectName("frmDensity");
  setWindowTitle("Density Calculator");
  Label1 = new QLabel("Enter the article's dimensions in inches and weight in pounds:", this);
  Label2 = new QLabel("&Length", this);
  txtLength = new QLineEdit(this);
  Label3 = new QLabel("&Width", this);
  txtWidth = new QLineEdit(this);
  Label4 = new QLabel("&Height", this);
  txtHeight = new QLineEdit(this);
  Label5 = new QLabel("W&eight", this);
  txtWeight = new QLineEdit(this);
  lblCubic = new QLabel(this);
  lblDensity = new QLabel(this);
  cmdCalc = new QPushButton("&Calculate", this);
  cmdExit = new QPushButton("E&xit", this);
  Label2->setBuddy(txtLength);
  Label3->setBuddy(txtWidth);
  Label4->setBuddy(txtHeight);
  Label5->setBuddy(txtWeight);
  // With no auto-default button, Enter in a box presses nothing by itself. The weight box relies
  // on this: it calculates on Enter and lets the key pass on, which would otherwise press
  // Calculate a second time.
  cmdCalc->setAutoDefault(false);
  cmdExit->setAutoDefault(false);

  auto* boxes = new QGridLayout;
  const QList<QPair<QLabel*, QLineEdit*>> rows{{Label2, txtLength}, {Label3, txtWidth}, {Label4, txtHeight}, {Label5, txtWeight}};
  for (int i = 0; i < rows.size(); ++i) {
    boxes->addWidget(rows[i].first, 0, i);
    boxes->addWidget(rows[i].second, 1, i);
    rows[i].second->installEventFilter(this);
  }
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(cmdCalc);
  buttons->addWidget(cmdExit);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Label1);
  layout->addLayout(boxes);
  layout->addWidget(lblCubic);
  layout->addWidget(lblDensity);
  layout->addLayout(buttons);

  connect(cmdCalc, &QPushButton::clicked, this, &frmDensity::cmdCalc_Click);
  connect(cmdExit, &QPushButton::clicked, this, &frmDensity::cmdExit_Click);
  adjustSize();
}

void frmDensity::Form_Load() { CentreOverRatingForm(window_, *this); }

void frmDensity::cmdCalc_Click() {
  const struct {
    QLineEdit* box;
    const char* missing;
  } inputs[] = {
      {txtLength, "Enter the article length."},
      {txtWidth, "Enter the article width."},
      {txtHeight, "Enter the article height."},
      {txtWeight, "Enter the article weight."},
  };
  for (const auto& input : inputs) {
    // Blank, zero and negative inputs are all refused, and the first one found gets the focus.
    // Past this loop the volume is above zero, so the division below has a valid divisor.
    if (boxValue(input.box) <= 0) {
      message(input.missing);
      input.box->setFocus();
      return;
    }
  }
  const double length = boxValue(txtLength);
  const double width = boxValue(txtWidth);
  const double height = boxValue(txtHeight);
  const double weight = boxValue(txtWeight);

  // Each side is turned from inches into feet first: 24 x 18 x 12 inches is 2 x 1.5 x 1 = 3 cubic
  // feet, and 40 pounds in it give a density of 13.3.
  const double volume = (width / 12) * (length / 12) * (height / 12);
  lblCubic->setText(volume == 1 ? QStringLiteral("1 cubic foot") : densityRoundedText(volume) + " cubic feet");
  // The same test as weight / volume < .1: 1 pound in 27 cubic feet compares 10 with 27 and gets
  // the fixed text.
  if (weight * 10 < volume) {
    lblDensity->setText("Density is less than .1 pound per cubic foot");
  } else {
    lblDensity->setText("Density is " + densityRoundedText(weight / volume) + " pounds per cubic foot");
  }
}

void frmDensity::cmdExit_Click() { done(QDialog::Rejected); }

void frmDensity::done(int result) {
  // Hiding the window can take the focus from a box; the flag keeps that FocusOut from raising a
  // message during closing. It is reset afterwards so that the checks work if the dialog is shown
  // again.
  closing_ = true;
  QDialog::done(result);
  closing_ = false;
}

void frmDensity::dimensionKeyPress(QLineEdit* box, int& keyAscii) {
  if (keyAscii == 13) {
    keyAscii = 0;
    // The tab order runs length, width, height, weight, Calculate.
    QWidget* next = box == txtLength ? static_cast<QWidget*>(txtWidth)
                    : box == txtWidth ? static_cast<QWidget*>(txtHeight)
                                      : static_cast<QWidget*>(txtWeight);
    next->setFocus(Qt::TabFocusReason);
    return;
  }
  // The shown results no longer belong to the inputs once a box is being edited.
  lblDensity->clear();
  lblCubic->clear();
}

void frmDensity::txtLength_KeyPress(int& keyAscii) { dimensionKeyPress(txtLength, keyAscii); }
void frmDensity::txtWidth_KeyPress(int& keyAscii) { dimensionKeyPress(txtWidth, keyAscii); }
void frmDensity::txtHeight_KeyPress(int& keyAscii) { dimensionKeyPress(txtHeight, keyAscii); }

void frmDensity::txtWeight_KeyPress(int& keyAscii) {
  if (keyAscii == 13) {
    // Only the other three boxes are tested here; a missing weight is reported by cmdCalc_Click.
    // If one of the three is missing, Enter just moves the focus to Calculate.
    if (boxValue(txtLength) > 0 && boxValue(txtWidth) > 0 && boxValue(txtHeight) > 0) {
      cmdCalc_Click();
      return;
    }
    keyAscii = 0;
    cmdCalc->setFocus(Qt::TabFocusReason);
    return;
  }
  lblDensity->clear();
  lblCubic->clear();
}

void frmDensity::checkBox(QLineEdit* box, const char* text) {
  // An empty box may be left freely, so the boxes can be filled in any order. A negative number
  // passes too and is refused only by Calculate.
  if (box->text().isEmpty() || boxValue(box) != 0) return;
  message(text);
  box->setFocus();
}

void frmDensity::txtLength_LostFocus() { checkBox(txtLength, "Invalid length."); }
void frmDensity::txtWidth_LostFocus() { checkBox(txtWidth, "Invalid width."); }
void frmDensity::txtHeight_LostFocus() { checkBox(txtHeight, "Invalid height."); }
void frmDensity::txtWeight_LostFocus() { checkBox(txtWeight, "Invalid weight."); }

bool frmDensity::eventFilter(QObject* watched, QEvent* event) {
  auto* box = qobject_cast<QLineEdit*>(watched);
  if (!box) return QDialog::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::KeyPress: {
      const auto* key = static_cast<QKeyEvent*>(event);
      const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
      // Only keys that type or edit clear the results; moving the cursor does not.
      // Tab and Escape carry a control character as their text: they move or close, not edit.
      if (!enter && (key->text().isEmpty() || key->text().at(0).unicode() < 32)) break;
      // Both Enter keys are passed as 13; for other keys the first character of the text is used.
      int keyAscii = enter ? 13 : key->text().at(0).unicode();
      if (box == txtLength) txtLength_KeyPress(keyAscii);
      else if (box == txtWidth) txtWidth_KeyPress(keyAscii);
      else if (box == txtHeight) txtHeight_KeyPress(keyAscii);
      else if (box == txtWeight) txtWeight_KeyPress(keyAscii);
      // Returning true stops the event before the line edit or the dialog sees it.
      if (keyAscii == 0) return true;
      break;
    }
    case QEvent::FocusIn:
      QMetaObject::invokeMethod(box, &QLineEdit::selectAll, Qt::QueuedConnection);
      break;
    case QEvent::FocusOut:
      // A popup such as the box's context menu takes the focus only for a while, so it does not
      // count as leaving the box.
      if (static_cast<QFocusEvent*>(event)->reason() == Qt::PopupFocusReason || !isVisible()) break;
      // Exit always closes, whatever the box being left holds.
      if (closing_ || QApplication::focusWidget() == cmdExit) break;
      if (box == txtLength) txtLength_LostFocus();
      else if (box == txtWidth) txtWidth_LostFocus();
      else if (box == txtHeight) txtHeight_LostFocus();
      else if (box == txtWeight) txtWeight_LostFocus();
      break;
    default:
      break;
  }
  return QDialog::eventFilter(watched, event);
}

int ShowDensity(RatingWindow& window) {
  frmDensity density(window);
  density.Form_Load();
  return platform::showModal(density);
}

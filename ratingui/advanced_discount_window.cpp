/*
 * Builds a dialog with two columns of discount boxes and runs everything the user does in them,
 * leaving the reading and storing of values to the derived window. The constructor makes the
 * controls and ties each box to its handlers; Form_Load must follow, as it sets the headings and
 * calls the derived fill. Leaving a discount box checks it, reformats it and records its code, and
 * Fill later copies downwards from the recorded box. OK and Fill first commit the box being edited
 * and stop if that is refused.
 */
#include "ratingui/advanced_discount_window.h"

#include "common/input_events.h"
#include "common/text_fields.h"
#include "engine/freight_classes.h"
#include "platform/interaction.h"
#include "platform/numbers.h"
#include "platform/settings.h"
#include "profiles/advanced_discounts.h"
#include "ratingui/refusal_texts.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

// One name per row, so the list must have kBreakRows + 1 entries. A weight row for which Form_Load
// gets no label keeps its name from here.
const char* const kPresetRowLabels[] = {"MC", "L5C", "5C", "1M", "2M", "5M", "10M", "20M", "30M", "40M", "AMC"};

double val(const QString& text) { return platform::numericValue(QStringView(text)); }

// isHidden() tells of the widget's own state, so unlike isVisible() it does not answer no merely
// because the window is not on screen yet.
bool canTakeFocus(const QWidget* widget) { return widget->isEnabled() && !widget->isHidden(); }

// Selects the whole text again from its first character, after the shared select-on-focus.
void selectWholeText(QLineEdit* box) {
  SelectAllText();
  box->setSelection(0, int(box->text().size()));
}

// A refused entry: its characters selected and the focus back in the box.
void refuse(QLineEdit* box, const QString& message, qsizetype typedLength) {
  platform::MsgBox(message);
  box->setSelection(0, int(typedLength));
  ReturnFocusTo(box);
}

}  // namespace

// Only makes and connects the controls. The filling waits for Form_Load because fillBoxes is pure
// virtual here, and a call from this constructor could not reach the derived window. The controls
// must all exist before layOutControls and installBoxEvents, which use them without a test.
AdvancedDiscountWindow::AdvancedDiscountWindow(const QString& caption, QWidget* owner) : QDialog(owner) {
  setWindowTitle(caption);
  Frame1 = new QGroupBox(this);
  Label1 = new QLabel(QStringLiteral("Discounts"), Frame1);
  Label2 = new QLabel(QStringLiteral("Single Line"), Frame1);
  lblAdvancedJoint = new QLabel(QStringLiteral("Joint Line"), Frame1);
  for (int row = 0; row <= kBreakRows; ++row) {
    lblAdvancedDiscountWeight[row] = new QLabel(QString::fromLatin1(kPresetRowLabels[row]), Frame1);
  }
  for (int i = 0; i < kBreakRows; ++i) {
    txtSingleLine[i] = new QLineEdit(Frame1);
    txtSingleLine[i]->setObjectName(QStringLiteral("txtSingleLine(%1)").arg(i));
    txtJointLine[i] = new QLineEdit(Frame1);
    txtJointLine[i]->setObjectName(QStringLiteral("txtJointLine(%1)").arg(i));
  }
  txtSingleLineAMC = new QLineEdit(Frame1);
  txtSingleLineAMC->setObjectName(QStringLiteral("txtSingleLineAMC"));
  txtJointLineAMC = new QLineEdit(Frame1);
  txtJointLineAMC->setObjectName(QStringLiteral("txtJointLineAMC"));
  cmdAdvancedDiscountOK = new QPushButton(QStringLiteral("&OK"), this);
  cmdAdvancedDiscountCancel = new QPushButton(QStringLiteral("&Cancel"), this);
  cmdAdvancedDiscountFill = new QPushButton(QStringLiteral("&Fill"), Frame1);
  // No button answers Enter; Esc is Cancel's (keyPressEvent).
  for (QPushButton* button : {cmdAdvancedDiscountOK, cmdAdvancedDiscountCancel, cmdAdvancedDiscountFill}) {
    // A push button inside a QDialog is auto-default unless told otherwise, so without this Enter
    // could press a button when it should move to the next box.
    button->setAutoDefault(false);
    button->setDefault(false);
  }
  layOutControls();
  installBoxEvents();
  connect(cmdAdvancedDiscountOK, &QPushButton::clicked, this, &AdvancedDiscountWindow::cmdAdvancedDiscountOK_Click);
  connect(cmdAdvancedDiscountCancel, &QPushButton::clicked, this,
          &AdvancedDiscountWindow::cmdAdvancedDiscountCancel_Click);
  connect(cmdAdvancedDiscountFill, &QPushButton::clicked, this, &AdvancedDiscountWindow::cmdAdvancedDiscountFill_Click);
}

// Grid row 0 holds the headings, so break i stands in row i + 1 and the AMC boxes in row 11, level
// with their label.
void AdvancedDiscountWindow::layOutControls() {
  auto* grid = new QGridLayout(Frame1);
  grid->addWidget(Label1, 0, 0);
  grid->addWidget(Label2, 0, 1);
  grid->addWidget(lblAdvancedJoint, 0, 2);
  for (int row = 0; row <= kBreakRows; ++row) grid->addWidget(lblAdvancedDiscountWeight[row], row + 1, 0);
  for (int i = 0; i < kBreakRows; ++i) {
    grid->addWidget(txtSingleLine[i], i + 1, 1);
    grid->addWidget(txtJointLine[i], i + 1, 2);
  }
  grid->addWidget(txtSingleLineAMC, kBreakRows + 1, 1);
  grid->addWidget(txtJointLineAMC, kBreakRows + 1, 2);
  grid->addWidget(cmdAdvancedDiscountFill, 1, 3);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(cmdAdvancedDiscountOK);
  buttons->addWidget(cmdAdvancedDiscountCancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Frame1);
  layout->addLayout(buttons);

  // Down the single line column with its AMC, then the joint line column, Fill beside the grid,
  // then OK and Cancel. Tabbing from a box to Fill leaves the box, which records it for Fill.
  QList<QWidget*> order;
  for (QLineEdit* box : txtSingleLine) order << box;
  order << txtSingleLineAMC;
  for (QLineEdit* box : txtJointLine) order << box;
  order << txtJointLineAMC << cmdAdvancedDiscountFill << cmdAdvancedDiscountOK << cmdAdvancedDiscountCancel;
  // setTabOrder links just two widgets, so the chain is made pair by pair from first to last; a
  // control added to the window needs its place in order, or it falls outside this sequence.
  for (qsizetype k = 0; k + 1 < order.size(); ++k) setTabOrder(order[k], order[k + 1]);
}

// Each handler captures i by value, since it runs long after the loop has ended. The lostFocus
// handlers pass on the check's answer, where false means that the entry was refused.
void AdvancedDiscountWindow::installBoxEvents() {
  for (int i = 0; i < kBreakRows; ++i) {
    InputBoxEvents single;
    single.gotFocus = [this, i] { txtSingleLine_GotFocus(i); };
    single.keyPress = [this, i](int& key) { txtSingleLine_KeyPress(i, key); };
    single.lostFocus = [this, i] { return txtSingleLine_LostFocus(i); };
    installInputBoxEvents(txtSingleLine[i], std::move(single));
    InputBoxEvents joint;
    joint.gotFocus = [this, i] { txtJointLine_GotFocus(i); };
    joint.keyPress = [this, i](int& key) { txtJointLine_KeyPress(i, key); };
    joint.lostFocus = [this, i] { return txtJointLine_LostFocus(i); };
    installInputBoxEvents(txtJointLine[i], std::move(joint));
  }
  InputBoxEvents singleAmc;
  singleAmc.gotFocus = [this] { txtSingleLineAMC_GotFocus(); };
  singleAmc.keyPress = [this](int& key) { txtSingleLineAMC_KeyPress(key); };
  singleAmc.lostFocus = [this] { return txtSingleLineAMC_LostFocus(); };
  installInputBoxEvents(txtSingleLineAMC, std::move(singleAmc));
  InputBoxEvents jointAmc;
  jointAmc.gotFocus = [this] { txtJointLineAMC_GotFocus(); };
  jointAmc.keyPress = [this](int& key) { txtJointLineAMC_KeyPress(key); };
  jointAmc.lostFocus = [this] { return txtJointLineAMC_LostFocus(); };
  installInputBoxEvents(txtJointLineAMC, std::move(jointAmc));
}

void AdvancedDiscountWindow::Form_Load() {
  adjustSize();
  if (const QScreen* screen = this->screen()) {
    const QRect area = screen->geometry();
    // The size comes from adjustSize above, so that call must stay first. Adding the screen's own
    // left and top keeps the window on its screen: 500 wide on a 1920 wide screen that starts at x
    // 1920, it goes to 1920 + 710 = 2630.
    move(area.left() + (area.width() - width()) / 2, area.top() + (area.height() - height()) / 2);
  }
  Label2->setText(platform::readSettingTrimmed("Rating", "Advanced Discounts SL Label", "Single Line"));
  lblAdvancedJoint->setText(platform::readSetting("Rating", "Advanced Discounts JL Label", "Joint Line"));
  lblAdvancedDiscountWeight[0]->setText(QStringLiteral("MC"));
  QList<WeightBreakLabel> labels;
  int16_t count = 0;
  GetWeightBreakLabels(labels, count, platform::iniFilePath());
  // The grid has nine weight-group rows; labels beyond them have no row.
  for (int k = 0; k < count && k < labels.size() && k + 1 < kBreakRows; ++k) {
    // Row 0 is MC, so label k belongs to row k + 1. The last k is 8, which fills row 9 and leaves
    // row 10 to AMC.
    lblAdvancedDiscountWeight[k + 1]->setText(labels[k].Label.trimmed());
  }
  lblAdvancedDiscountWeight[kBreakRows]->setText(QStringLiteral("AMC"));
  fillBoxes();
  afterFill();
}

// Checks a discount box as it is left; code is 1 to 10 for the single line rows and 11 to 20 for
// the joint line rows. There is no test for a change, so merely passing through a filled box makes
// it the one Fill copies from. An empty box passes without being recorded, and a refused one is
// not recorded either, so the earlier code stays.
bool AdvancedDiscountWindow::checkDiscountBox(QLineEdit* box, int16_t code) {
  const QString t = box->text().trimmed();
  if (t.isEmpty()) return true;
  if (!IsValidDiscountPercent(t)) {
    refuse(box, invalidDiscountMessage(), t.size());
    return false;
  }
  const double v = val(t);  // "VAR" reads as 0
  // A zero empties the box but is still recorded below, so a following Fill empties the rows
  // beneath it too.
  box->setText(v == 0 ? QString() : platform::formatMask(v, u"#0.00"));
  LastDiscountBox(code);
  return true;
}

// Setting a text from code clears a QLineEdit's modified mark, so an amount formatted here is not
// converted again when the box is next left untouched.
bool AdvancedDiscountWindow::checkAmcBox(QLineEdit* box) {
  // A cell left as it was filled keeps the stored amount, also one above what may be typed.
  if (!box->isModified()) return true;
  const QString t = box->text().trimmed();
  if (t.isEmpty()) return true;
  if (!IsValidAmcAmount(t)) {
    refuse(box, kInvalidAmcText, t.size());
    return false;
  }
  // For entries that pass the check, 750 becomes 750.00, 1500 becomes 15.00 and 1500.00 stays
  // 1500.00.
  const double v = val(t);
  // A text with a point is dollars: the box itself shows "1500.00" for $1,500, which must not
  // turn into cents when the box is left. Without a point, 1000 and more is cents.
  if (v == 0) box->clear();
  else if (t.contains(QLatin1Char('.')) || v < 1000) box->setText(platform::formatMask(v, u"#00.00"));
  else box->setText(platform::formatMask(v / 100, u"#00.00"));
  return true;
}

// setFocus does nothing on a disabled widget, so without the other branch the focus would stay in
// the box just finished.
void AdvancedDiscountWindow::focusAmcBox(QLineEdit* box) {
  if (canTakeFocus(box)) box->setFocus();
  else cmdAdvancedDiscountOK->setFocus();
}

void AdvancedDiscountWindow::txtSingleLine_GotFocus(int index) { selectWholeText(txtSingleLine[index]); }
void AdvancedDiscountWindow::txtJointLine_GotFocus(int index) { selectWholeText(txtJointLine[index]); }
void AdvancedDiscountWindow::txtSingleLineAMC_GotFocus() { selectWholeText(txtSingleLineAMC); }
void AdvancedDiscountWindow::txtJointLineAMC_GotFocus() { selectWholeText(txtJointLineAMC); }

// Enter (13) walks down the column: rows 0 to 8 go to the next row and row 9 goes to the AMC box.
// The key is set to 0 so that the caller no longer sees an Enter. Moving the focus leaves this
// box, which brings on its check.
void AdvancedDiscountWindow::txtSingleLine_KeyPress(int index, int& keyAscii) {
  if (keyAscii != 13) return;
  keyAscii = 0;
  if (index < kBreakRows - 1) txtSingleLine[index + 1]->setFocus();
  else focusAmcBox(txtSingleLineAMC);
}

void AdvancedDiscountWindow::txtJointLine_KeyPress(int index, int& keyAscii) {
  if (keyAscii != 13) return;
  keyAscii = 0;
  if (index < kBreakRows - 1) txtJointLine[index + 1]->setFocus();
  else focusAmcBox(txtJointLineAMC);
}

void AdvancedDiscountWindow::txtSingleLineAMC_KeyPress(int& keyAscii) {
  if (keyAscii != 13) return;
  keyAscii = 0;
  // The joint column may be hidden or disabled as a whole, so its first box stands for all of it
  // in this test.
  if (canTakeFocus(txtJointLine[0])) txtJointLine[0]->setFocus();
  else cmdAdvancedDiscountOK->setFocus();
}

void AdvancedDiscountWindow::txtJointLineAMC_KeyPress(int& keyAscii) {
  if (keyAscii != 13) return;
  keyAscii = 0;
  cmdAdvancedDiscountOK->setFocus();
}

bool AdvancedDiscountWindow::txtSingleLine_LostFocus(int index) {
  return checkDiscountBox(txtSingleLine[index], int16_t(index + 1));
}
bool AdvancedDiscountWindow::txtJointLine_LostFocus(int index) {
  // The offset of 11 keeps the joint codes clear of the single line's 1 to 10;
  // cmdAdvancedDiscountFill_Click relies on both ranges.
  return checkDiscountBox(txtJointLine[index], int16_t(index + 11));
}
bool AdvancedDiscountWindow::txtSingleLineAMC_LostFocus() { return checkAmcBox(txtSingleLineAMC); }
bool AdvancedDiscountWindow::txtJointLineAMC_LostFocus() { return checkAmcBox(txtJointLineAMC); }

void AdvancedDiscountWindow::cmdAdvancedDiscountFill_Click() {
  // The box just typed in counts as left: its value is checked and recorded first.
  if (!CommitEditedBox()) return;
  // Asked only after the commit, which may have just recorded a newer box. Codes 10 and 20 are the
  // last rows, with nothing below them to fill, so they fall through both branches, as does 0.
  const int k = LastDiscountBox(0);
  if (k >= 1 && k <= 9) {
    // Code 3 is row 2, whose text goes into rows 2 to 9, the source row simply getting its own
    // text back. The joint branch does the same with code 13, as 13 - 11 is also 2. The AMC boxes
    // are not touched.
    for (int j = k - 1; j < kBreakRows; ++j) txtSingleLine[j]->setText(txtSingleLine[k - 1]->text());
    focusAmcBox(txtSingleLineAMC);
  } else if (k >= 11 && k <= 19) {
    for (int j = k - 11; j < kBreakRows; ++j) txtJointLine[j]->setText(txtJointLine[k - 11]->text());
    focusAmcBox(txtJointLineAMC);
  }
}

// A refused entry keeps the window open with nothing stored. storeBoxes gives no answer, so the
// window closes as accepted whatever the derived store did.
void AdvancedDiscountWindow::cmdAdvancedDiscountOK_Click() {
  if (!CommitEditedBox()) return;
  storeBoxes();
  done(QDialog::Accepted);
}

// Closes without committing the edited box or calling storeBoxes.
void AdvancedDiscountWindow::cmdAdvancedDiscountCancel_Click() { done(QDialog::Rejected); }

// QDialog itself rejects on Esc, which would close the window even where Cancel is hidden or
// disabled, so the key is caught here and not passed on.
void AdvancedDiscountWindow::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    // Esc is the Cancel button's; a locked profile has none, and Esc then does nothing.
    if (canTakeFocus(cmdAdvancedDiscountCancel)) cmdAdvancedDiscountCancel->click();
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

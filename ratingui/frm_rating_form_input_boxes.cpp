/*
 * Decides what typing, Enter and leaving do in the input boxes of the rating window.
 * installRatingInputBoxes ties each box to its handlers: key handlers move the focus on Enter, and
 * lost-focus handlers check the whole text and return false when they refuse it. An edit clears
 * the shown rating, which lets Compute rate again. The discount boxes share one KeyPressFlag,
 * cleared on entry and set by an edit, so that their checks can tell typed values from those the
 * profile supplied. Enter in an article row can also start Compute by itself.
 */
#include "ratingui/frm_rating_form_input_boxes.h"

#include "common/input_events.h"
#include "common/text_fields.h"
#include "engine/freight_classes.h"
#include "platform/interaction.h"
#include "platform/kept_files.h"
#include "platform/numbers.h"
#include "platform/settings.h"
#include "profiles/advanced_discounts.h"
#include "profiles/profile_field.h"
#include "profiles/profile_handler.h"
#include "ratingui/field_helpers.h"
#include "ratingui/frm_rating_form.h"
#include "ratingui/lane_labels.h"
#include "ratingui/point_boxes.h"
#include "ratingui/profile_application.h"
#include "ratingui/rating_results.h"
#include "ratingui/refusal_texts.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>

namespace {

// One word with two uses: the argument that clears the shown rating, and the command that resets
// KeyPressFlag. A change for one use changes the other.
const QString kClear = QStringLiteral("CLEAR");

// Judges single keys only, so "1.2.3" gets through; the check on leaving the box has to judge the
// whole text. Enter is not among the keys, so callers handle 13 first.
bool isNumericKey(int keyAscii) { return (keyAscii >= '0' && keyAscii <= '9') || keyAscii == '.' || keyAscii == 8; }

double val(const QString& text) { return platform::numericValue(text); }


// Enter in a discount box: the next box of the tab order, as a Tab key would.
void sendTab(QLineEdit* box) {
  // sendEvent delivers at once and does not take ownership, so the event can live on the stack. A
  // posted event would have to be allocated.
  QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
  QCoreApplication::sendEvent(box, &tab);
}

bool isTabStop(const QWidget* widget) {
  // isVisibleTo asks whether the box would show if its window did, so the answer also holds before
  // the window is on screen.
  return (widget->focusPolicy() & Qt::TabFocus) && widget->isEnabled() && widget->isVisibleTo(widget->window());
}

// What an edit of each kind of box does (the point and discount boxes: pointEdited, discountEdited).
void valueEdited() { ClearRatingResults(RatingForm(), kClear); }

// The discount check of the MC, LTL and TL boxes; false when the text was refused.
bool checkDiscount(QLineEdit* box, const QString& field) {
  const QString t = box->text().trimmed();
  // An empty box means no discount. The "0" is stored without asking the flag, so leaving an empty
  // box writes it even if nothing was typed.
  if (t.isEmpty()) {
    SetProfileField(field, QStringLiteral("0"));
    return true;
  }
  // A refusal leaves the profile field as it was and the text selected in the box, so that the
  // next key replaces it.
  if (!IsValidDiscountPercent(t)) {
    platform::MsgBox(invalidDiscountMessage());
    ReturnFocusTo(box);
    box->selectAll();
    return false;
  }
  // Only a typed value goes to the profile, and as it was typed: "7.5" is stored as "7.5" although
  // the box then shows "7.50".
  if (KeyPressFlag(QStringLiteral("STATUS"))) SetProfileField(field, t);
  // "VAR" stays as it is, and a zero is shown as an empty box, so a typed "0" disappears from
  // view.
  if (t != QLatin1String("VAR")) box->setText(val(t) != 0 ? platform::formatMask(val(t), u"#0.00") : QString());
  return true;
}

// Returns false only for a refused amount. An untouched box is accepted before its text is even
// looked at.
bool checkAmc(QLineEdit* box) {
  // Tabbing through changes nothing: the box shows the profile's amount (or "VAR"), and a check of
  // what nobody typed could only refuse or rewrite it. A refused text stays modified.
  if (!box->isModified() && !KeyPressFlag(QStringLiteral("STATUS"))) return true;
  const QString t = box->text().trimmed();
  if (t.isEmpty()) {
    SetProfileField(QStringLiteral("AMC"), QStringLiteral("0"));
    return true;
  }
  if (!IsValidAmcAmount(t)) {
    platform::MsgBox(kInvalidAmcText);
    ReturnFocusTo(box);
    box->selectAll();
    return false;
  }
  // "VAR" is accepted before the formatting and the profile write, neither of which is meant for
  // it.
  if (t == QLatin1String("VAR")) return true;
  // setText also resets the box's modified mark, so a later pass through without typing is skipped
  // by the first test.
  box->setText(AmcBoxText(t));
  if (KeyPressFlag(QStringLiteral("GETSTATUS"))) SetProfileField(QStringLiteral("AMC"), box->text());
  return true;
}

// These names appear in the refusal messages and also select the limit in CheckAmountBox, which
// compares the text. Callers should pass these constants and not a wording of their own.
const QString kDeclaredValueBox = QStringLiteral("Declared Value");
const QString kCodAmountBox = QStringLiteral("COD Amount");



}  // namespace

// Goes through the button and not straight to the handler: click() does nothing while the button
// is disabled, so Enter obeys the same state as the mouse.
void frmRatingForm::pressCompute(frmRatingForm& form) { form.cmdRatingCompute->click(); }

// What an edit of a point box and of a discount box does.
void frmRatingForm::pointEdited(frmRatingForm& form, PointEnd end) {
  // The pictures and their settings looked at once for the edit; the keys of a destination belong
  // to the lane its origin's check began.
  const platform::KeptFileCheck check(platform::KeptFileCheck::ContinueHeld);
  ZipKeyPressClearLabels(form, end);
  ClearRatingResults(form, kClear);
  ClearServiceTime(form);
}
void frmRatingForm::discountEdited(frmRatingForm& form) {
  ClearRatingResults(form, kClear);
  // Records that something was typed, for checkDiscount and checkAmc to ask when the box is left.
  // Reload is enabled because the boxes may now differ from the profile.
  KeyPressFlag(QStringLiteral("KEYPRESS"));
  form.cmdReload->setEnabled(true);
}

// A COD amount leaves the declared value at least as high; a refused one raises nothing.
void frmRatingForm::declaredAtLeastCod(frmRatingForm& form) {
  // Leaving the declared value also comes here, when the COD text may not have been checked yet.
  if (!IsAmountText(form.txtCOD->text())) return;
  const double cod = val(form.txtCOD->text().trimmed());
  // Raises only, never lowers: with a COD of 500, a declared value of 300 becomes 500 and one of
  // 800 stays. Lowering the COD later does not bring the old declared value back. The text is
  // copied, so both boxes read alike.
  if (cod > 0 && val(form.txtDeclared->text().trimmed()) < cod) form.txtDeclared->setText(form.txtCOD->text());
}

// The class check of an article row; false when the class is not in the class list.
bool frmRatingForm::checkClass(frmRatingForm& form, int index) {
  QLineEdit* box = form.txtRatingClass[index];
  // A class without a weight has no meaning, so it is removed. The box is then empty and the row
  // is accepted without a lookup.
  if (val(form.txtRatingFormWeight[index]->text()) == 0) box->clear();
  const QString text = box->text();
  // Short forms are completed before the lookup, which would not find them in a list that holds
  // only "77.5" and "92.5".
  if (text == QLatin1String("77") || text == QLatin1String("77.")) box->setText(QStringLiteral("77.5"));
  if (text == QLatin1String("92") || text == QLatin1String("92.")) box->setText(QStringLiteral("92.5"));

  int position = -1;
  bool accepted = true;
  const QString typed = box->text().trimmed();
  if (!box->text().isEmpty()) {
    QStringList classes;
    int16_t count = 0;
    LoadFreightClasses(classes, count, platform::iniFilePath());
    // The match is by text, not by value: with "70" in the list, "70.0" is not found. The loop is
    // bounded by both the reported count and the list's real size.
    for (int k = 0; k < count && k < classes.size(); ++k) {
      if (QStringView(classes[k]).trimmed() == typed) {
        position = k;
        break;
      }
    }
    if (position < 0) {
      platform::MsgBox(refusalWithWhatIsTaken(QStringLiteral("          Invalid Class          "), classesTakenLine()));
      ReturnFocusTo(box);
      accepted = false;
    }
  }
  ProfileRecord profile;
  ProfileHandler(kProfileGetCurrent, profile);
  // Classes beyond the 18 of the exception table have no exception.
  const bool exception = position >= 0 && position + 1 <= 18 && profile.ClassException[position + 1] != position + 1;
  form.lblExcClass[index]->setText(exception ? QStringLiteral("E") : QString());
  return accepted;
}

// Points.
void frmRatingForm::txtRatingFormOriginZip_GotFocus() { SelectAllText(); }

void frmRatingForm::txtRatingFormOriginZip_KeyPress(int& keyAscii) {
  Label3->clear();
  if (keyAscii == 13) {
    keyAscii = 0;
    if (ValidateOriginZip(*this)) {
      // The destination typed next finishes the lane: its check sees the files as this one did.
      platform::holdKeptFileCheck();
      // The origin was checked just above, so the move skips the lost-focus check that would
      // otherwise repeat it. On a refusal the focus is not moved on.
      MoveFocusWithoutCheck(txtRatingFormDestZip);
    }
    return;
  }
  pointEdited(*this, PointEnd::Origin);
}

// The check reports and selects by itself. An empty origin box is no refusal: a command may still
// act (Compute asks for the origin itself).
bool frmRatingForm::txtRatingFormOriginZip_LostFocus() {
  // The validation has to stand first: it must run even for an empty box, whose failure the second
  // part then turns into acceptance.
  return ValidateOriginZip(*this) || txtRatingFormOriginZip->text().isEmpty();
}

void frmRatingForm::txtRatingFormOriginZip_MouseMove() { Text1->setVisible(false); }

void frmRatingForm::txtRatingFormDestZip_GotFocus() { SelectAllText(); }

void frmRatingForm::txtRatingFormDestZip_KeyPress(int& keyAscii) {
  Label3->clear();
  if (keyAscii == 13) {
    keyAscii = 0;
    // Leaving the box runs its check.
    if (isTabStop(txtRatingMCDiscount)) txtRatingMCDiscount->setFocus();
    else txtDeclared->setFocus();
    return;
  }
  pointEdited(*this, PointEnd::Dest);
}

bool frmRatingForm::txtRatingFormDestZip_LostFocus() {
  const bool accepted = ValidateDestZip(*this);
  // There is no exception for an empty box as there is for the origin: whatever ValidateDestZip
  // refuses brings the focus back.
  if (!accepted) ReturnFocusTo(txtRatingFormDestZip);
  return accepted;
}

// Discounts.
void frmRatingForm::discountBox_GotFocus() {
  // One flag serves all four boxes. Without this reset, typing in the MC box would make the check
  // of the LTL box write its untouched value to the profile. The check of the box being left must
  // therefore read the flag before the next box gets here.
  KeyPressFlag(kClear);
  SelectAllText();
}

void frmRatingForm::discountBox_KeyDown(int keyCode) {
  // In a key-down handler 46 is the Delete key; in a key-press handler the same number is the
  // period. Backspace arrives as a key press.
  if (keyCode == 46) discountEdited(*this);
}

void frmRatingForm::discountBox_KeyPress(QLineEdit* box, int& keyAscii) {
  if (keyAscii == 13) {
    keyAscii = 0;
    // The TL and AMC boxes name their successor. MC and LTL follow the tab order, so a box that
    // cannot take the focus is passed over.
    if (box == txtRatingTLDiscount) txtRatingAMC->setFocus();
    else if (box == txtRatingAMC) txtDeclared->setFocus();
    else sendTab(box);
    return;
  }
  // Letters are dropped, so "VAR" cannot be typed key by key, and a dropped key leaves the shown
  // rating and the flag alone.
  if (!isNumericKey(keyAscii)) {
    keyAscii = 0;
    return;
  }
  discountEdited(*this);
}

// The discount boxes differ only in the box and the profile field they pass on. They have separate
// methods so that installRatingInputBoxes can bind each box by member pointer; AMC alone has its
// own check.
void frmRatingForm::txtRatingMCDiscount_GotFocus() { discountBox_GotFocus(); }
void frmRatingForm::txtRatingMCDiscount_KeyDown(int keyCode) { discountBox_KeyDown(keyCode); }
void frmRatingForm::txtRatingMCDiscount_KeyPress(int& keyAscii) { discountBox_KeyPress(txtRatingMCDiscount, keyAscii); }
bool frmRatingForm::txtRatingMCDiscount_LostFocus() { return checkDiscount(txtRatingMCDiscount, QStringLiteral("MC")); }
void frmRatingForm::txtRatingLTLDiscount_GotFocus() { discountBox_GotFocus(); }
void frmRatingForm::txtRatingLTLDiscount_KeyDown(int keyCode) { discountBox_KeyDown(keyCode); }
void frmRatingForm::txtRatingLTLDiscount_KeyPress(int& keyAscii) { discountBox_KeyPress(txtRatingLTLDiscount, keyAscii); }
bool frmRatingForm::txtRatingLTLDiscount_LostFocus() { return checkDiscount(txtRatingLTLDiscount, QStringLiteral("LTL")); }
void frmRatingForm::txtRatingTLDiscount_GotFocus() { discountBox_GotFocus(); }
void frmRatingForm::txtRatingTLDiscount_KeyDown(int keyCode) { discountBox_KeyDown(keyCode); }
void frmRatingForm::txtRatingTLDiscount_KeyPress(int& keyAscii) { discountBox_KeyPress(txtRatingTLDiscount, keyAscii); }
bool frmRatingForm::txtRatingTLDiscount_LostFocus() { return checkDiscount(txtRatingTLDiscount, QStringLiteral("TL")); }
void frmRatingForm::txtRatingAMC_GotFocus() { discountBox_GotFocus(); }
void frmRatingForm::txtRatingAMC_KeyDown(int keyCode) { discountBox_KeyDown(keyCode); }
void frmRatingForm::txtRatingAMC_KeyPress(int& keyAscii) { discountBox_KeyPress(txtRatingAMC, keyAscii); }
bool frmRatingForm::txtRatingAMC_LostFocus() { return checkAmc(txtRatingAMC); }

// Declared value and COD.
void frmRatingForm::txtDeclared_GotFocus() { SelectAllText(); }

void frmRatingForm::txtDeclared_KeyPress(int& keyAscii) {
  if (keyAscii == 13) {
    keyAscii = 0;
    // Moving the focus leaves this box, so its check still runs and may bring the focus back.
    txtCOD->setFocus();
  } else if (!isNumericKey(keyAscii)) {
    keyAscii = 0;
  } else {
    valueEdited();
  }
}

// A text that is not a plain amount is refused; above $20,000 a warning only: the value stands.
bool frmRatingForm::txtDeclared_LostFocus() {
  // The refusal comes first, so that only a plain amount within its limit is compared below.
  if (!CheckAmountBox(txtDeclared, kDeclaredValueBox)) return false;
  // Exactly 20000 passes without a word; 20000.01 brings the message each time the box is left.
  if (val(txtDeclared->text()) > 20000) {
    platform::MsgBox(QStringLiteral("Call Corporate Office For High Value Items In Excess of $20,000"),
                     platform::MsgButtons::OK, platform::MsgIcon::None, QStringLiteral("Declared Value"));
  }
  declaredAtLeastCod(*this);
  return true;
}

void frmRatingForm::txtCOD_GotFocus() { SelectAllText(); }

void frmRatingForm::txtCOD_KeyPress(int& keyAscii) {
  if (keyAscii == 13) {
    keyAscii = 0;
    chkHazMat->setFocus();
  } else if (!isNumericKey(keyAscii)) {
    keyAscii = 0;
  } else {
    valueEdited();
  }
}

bool frmRatingForm::txtCOD_LostFocus() {
  if (!CheckAmountBox(txtCOD, kCodAmountBox)) return false;
  // Raises the declared value at once, so it is right even if that box is not visited again.
  declaredAtLeastCod(*this);
  return true;
}

// Article rows.
void frmRatingForm::txtRatingFormWeight_GotFocus(int index) {
  (void)index;
  SelectAllText();
}

void frmRatingForm::txtRatingFormWeight_KeyDown(int index, int keyCode) {
  (void)index;
  if (keyCode == 46) valueEdited();
}

void frmRatingForm::txtRatingFormWeight_KeyPress(int index, int& keyAscii) {
  if (index < 0 || index >= kArticleRows) return;
  if (keyAscii != 13) {
    // Keys are not filtered here as they are in the amount boxes; checkWeight judges the finished
    // text on Enter or on leaving.
    valueEdited();
    return;
  }
  keyAscii = 0;
  if (!checkWeight(*this, index, txtRatingFormWeight[index]->text())) return;
  const QString weight = txtRatingFormWeight[index]->text();
  if (weight.isEmpty()) {
    // An empty weight means that there are no further articles, so Enter asks for the rating.
    pressCompute(*this);
  } else if (weight == QLatin1String("0")) {
    // A weight of 0 ends the shipment at this row.
    for (int i = index; i < kArticleRows; ++i) {
      txtRatingFormWeight[i]->clear();
      txtRatingClass[i]->clear();
    }
    pressCompute(*this);
  } else {
    txtRatingClass[index]->setFocus();
  }
}

bool frmRatingForm::txtRatingFormWeight_LostFocus(int index) {
  if (index < 0 || index >= kArticleRows) return true;
  return checkWeight(*this, index, txtRatingFormWeight[index]->text());
}

void frmRatingForm::txtRatingClass_GotFocus(int index) {
  // The default goes only into an empty box, so a typed class is kept. It comes before the
  // selection, so that the default is selected too and the first key replaces it.
  if (index >= 0 && index < kArticleRows && txtRatingClass[index]->text().isEmpty()) ApplyProfileDefaultClass(*this, index);
  SelectAllText();
}

void frmRatingForm::txtRatingClass_KeyDown(int index, int keyCode) {
  (void)index;
  if (keyCode == 46) valueEdited();
}

void frmRatingForm::txtRatingClass_KeyPress(int index, int& keyAscii) {
  if (index < 0 || index >= kArticleRows) return;
  if (keyAscii != 13) {
    valueEdited();
    return;
  }
  if (txtRatingClass[index]->text().isEmpty()) {
    pressCompute(*this);
    return;
  }
  keyAscii = 0;
  // Moving to the next row leaves this box and so runs its check. The last row has no next box, so
  // the check is called directly. It may empty the box when the row has no weight, hence the
  // second look at the text before Compute.
  if (index < kArticleRows - 1) {
    txtRatingFormWeight[index + 1]->setFocus();
  } else if (checkClass(*this, index) && !txtRatingClass[index]->text().isEmpty()) {
    pressCompute(*this);
  }
}

bool frmRatingForm::txtRatingClass_LostFocus(int index) {
  // A row that does not exist has nothing to refuse, so it must not hold the focus.
  if (index < 0 || index >= kArticleRows) return true;
  return checkClass(*this, index);
}

bool frmRatingForm::checkWeight(frmRatingForm& form, int index, const QString& text) {
  // Adds up the other rows, because the limit applies to the total as well as to each row.
  int64_t others = 0;
  for (int i = 0; i < kArticleRows; ++i) {
    // A row too heavy on its own is refused in its own box, not counted against this one.
    const int64_t pounds = TypedPounds(form.txtRatingFormWeight[i]->text());
    if (i != index && pounds <= kLargestQuoteWeight) others += pounds;
  }
  return CheckWeightBox(form.txtRatingFormWeight[index], text, others);
}

// A weight that is not a plain number would be misread ("1,500" as 1): refused, never guessed. The
// quote prints each weight and the total weight in six columns: a heavier shipment is refused here,
// not pushed out of its line there.
bool CheckWeightBox(QLineEdit* box, const QString& text, int64_t otherRowsPounds) {
  // What the other rows leave over for this one: if the limit were 1000 and the others held 300
  // and 200, this row could take 500. Rows that are each within the limit can still exceed it
  // together, so the remainder is held at 0 and does not turn negative.
  const int64_t largest = qMax<int64_t>(0, kLargestQuoteWeight - otherRowsPounds);
  // The form of the text is tested before its size, so the message about the limit is given only
  // for something that reads as a weight.
  if (!IsWeightText(text)) TellInvalidWeight();
  else if (!IsWeightWithin(text, largest)) TellWeightTooLarge(largest, QStringLiteral("the quote"));
  else return true;
  ReturnFocusTo(box);
  box->selectAll();
  return false;
}

bool CheckAmountBox(QLineEdit* box, const QString& name) {
  // Each amount prints on the bill of lading in a field of its own: one too large for it is
  // refused here, not cut there.
  const int64_t largest = name == kCodAmountBox ? LargestCodCents() : kLargestPrintedCents;
  if (!IsAmountText(box->text())) TellInvalidAmount(name, box->text());
  else if (!IsAmountWithin(box->text(), largest)) TellAmountTooLarge(name, largest);
  else return true;
  ReturnFocusTo(box);
  box->selectAll();
  return false;
}

bool frmRatingForm::checkAmountBoxes() {
  // Stops at the first refusal, so one message appears and the focus goes to one box only. Neither
  // the high-value message nor the raising of the declared value happens here.
  return CheckAmountBox(txtDeclared, kDeclaredValueBox) && CheckAmountBox(txtCOD, kCodAmountBox);
}

void installRatingInputBoxes(frmRatingForm& form) {
  // The handlers keep this pointer, so the form has to outlive them. The boxes must exist before
  // this function is called.
  frmRatingForm* f = &form;
  {
    InputBoxEvents e;
    e.gotFocus = [f] { f->txtRatingFormOriginZip_GotFocus(); };
    e.keyPress = [f](int& k) { f->txtRatingFormOriginZip_KeyPress(k); };
    e.lostFocus = [f] { return f->txtRatingFormOriginZip_LostFocus(); };
    // Does the same as an ordinary key in the key-press handler, so a change to one of the two
    // belongs in the other as well.
    e.edited = [f] {
      f->Label3->clear();
      frmRatingForm::pointEdited(*f, PointEnd::Origin);
    };
    e.mouseMove = [f] { f->txtRatingFormOriginZip_MouseMove(); };
    installInputBoxEvents(f->txtRatingFormOriginZip, std::move(e));
  }
  {
    InputBoxEvents e;
    e.gotFocus = [f] { f->txtRatingFormDestZip_GotFocus(); };
    e.keyPress = [f](int& k) { f->txtRatingFormDestZip_KeyPress(k); };
    e.lostFocus = [f] { return f->txtRatingFormDestZip_LostFocus(); };
    e.edited = [f] {
      f->Label3->clear();
      frmRatingForm::pointEdited(*f, PointEnd::Dest);
    };
    installInputBoxEvents(f->txtRatingFormDestZip, std::move(e));
  }
  // One row per discount box, so that the four are wired by the same loop. The members are called
  // on the form through f->*.
  struct Discount {
    QLineEdit* box;
    void (frmRatingForm::*gotFocus)();
    void (frmRatingForm::*keyDown)(int);
    void (frmRatingForm::*keyPress)(int&);
    bool (frmRatingForm::*lostFocus)();
  };
  const Discount discounts[] = {
      {f->txtRatingMCDiscount, &frmRatingForm::txtRatingMCDiscount_GotFocus, &frmRatingForm::txtRatingMCDiscount_KeyDown,
       &frmRatingForm::txtRatingMCDiscount_KeyPress, &frmRatingForm::txtRatingMCDiscount_LostFocus},
      {f->txtRatingLTLDiscount, &frmRatingForm::txtRatingLTLDiscount_GotFocus,
       &frmRatingForm::txtRatingLTLDiscount_KeyDown, &frmRatingForm::txtRatingLTLDiscount_KeyPress,
       &frmRatingForm::txtRatingLTLDiscount_LostFocus},
      {f->txtRatingTLDiscount, &frmRatingForm::txtRatingTLDiscount_GotFocus, &frmRatingForm::txtRatingTLDiscount_KeyDown,
       &frmRatingForm::txtRatingTLDiscount_KeyPress, &frmRatingForm::txtRatingTLDiscount_LostFocus},
      {f->txtRatingAMC, &frmRatingForm::txtRatingAMC_GotFocus, &frmRatingForm::txtRatingAMC_KeyDown,
       &frmRatingForm::txtRatingAMC_KeyPress, &frmRatingForm::txtRatingAMC_LostFocus},
  };
  for (const Discount& d : discounts) {
    InputBoxEvents e;
    // d is captured by copy: it refers to an array that is gone when this function returns, while
    // the handlers live on.
    e.gotFocus = [f, d] { (f->*d.gotFocus)(); };
    e.keyDown = [f, d](int code) { (f->*d.keyDown)(code); };
    e.keyPress = [f, d](int& k) { (f->*d.keyPress)(k); };
    e.lostFocus = [f, d] { return (f->*d.lostFocus)(); };
    e.edited = [f] { frmRatingForm::discountEdited(*f); };
    installInputBoxEvents(d.box, std::move(e));
  }
  {
    InputBoxEvents e;
    e.gotFocus = [f] { f->txtDeclared_GotFocus(); };
    e.keyPress = [f](int& k) { f->txtDeclared_KeyPress(k); };
    e.lostFocus = [f] { return f->txtDeclared_LostFocus(); };
    // Captures nothing, because valueEdited asks RatingForm() for the window. That has to be the
    // same window as the form being wired.
    e.edited = [] { valueEdited(); };
    installInputBoxEvents(f->txtDeclared, std::move(e));
  }
  {
    InputBoxEvents e;
    e.gotFocus = [f] { f->txtCOD_GotFocus(); };
    e.keyPress = [f](int& k) { f->txtCOD_KeyPress(k); };
    e.lostFocus = [f] { return f->txtCOD_LostFocus(); };
    e.edited = [] { valueEdited(); };
    installInputBoxEvents(f->txtCOD, std::move(e));
  }
  // The row number is copied into each handler, so every box keeps its own index after the loop
  // has ended.
  for (int i = 0; i < frmRatingForm::kArticleRows; ++i) {
    InputBoxEvents w;
    w.gotFocus = [f, i] { f->txtRatingFormWeight_GotFocus(i); };
    w.keyDown = [f, i](int code) { f->txtRatingFormWeight_KeyDown(i, code); };
    w.keyPress = [f, i](int& k) { f->txtRatingFormWeight_KeyPress(i, k); };
    w.lostFocus = [f, i] { return f->txtRatingFormWeight_LostFocus(i); };
    w.edited = [] { valueEdited(); };
    installInputBoxEvents(f->txtRatingFormWeight[i], std::move(w));
    InputBoxEvents c;
    c.gotFocus = [f, i] { f->txtRatingClass_GotFocus(i); };
    c.keyDown = [f, i](int code) { f->txtRatingClass_KeyDown(i, code); };
    c.keyPress = [f, i](int& k) { f->txtRatingClass_KeyPress(i, k); };
    c.lostFocus = [f, i] { return f->txtRatingClass_LostFocus(i); };
    c.edited = [] { valueEdited(); };
    installInputBoxEvents(f->txtRatingClass[i], std::move(c));
  }
}

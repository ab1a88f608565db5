// The rating window's answers to what the rest of the program asks of it (ratingui/rating_window.h).
#include "common/picture_file.h"
#include "platform/gui/twips.h"
#include "platform/numbers.h"
#include "ratingui/charge_breakdown.h"
#include "ratingui/discount_display.h"
#include "ratingui/frm_rating_form.h"
#include "ratingui/frm_rating_form_commands.h"
#include "ratingui/frm_rating_form_input_boxes.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>

// The rest of the program gets the form only as a RatingWindow, so it can use the operations below
// but not the controls behind them.
RatingWindow& ratingWindow() { return frmRatingForm::instance(); }

QWidget& frmRatingForm::dialogOwner() { return *this; }

// Copies the texts exactly as they stand in the boxes, with no trimming, checking or conversion,
// so an empty box gives an empty string and the reader of the result must parse it.
ShipmentAsTyped frmRatingForm::shipmentAsTyped() const {
  ShipmentAsTyped typed;
  typed.originZip = txtRatingFormOriginZip->text();
  typed.destZip = txtRatingFormDestZip->text();
  for (int row = 0; row < kArticleRows; ++row) {
    typed.weights[row] = txtRatingFormWeight[row]->text();
    typed.classes[row] = txtRatingClass[row]->text();
  }
  typed.declaredValue = txtDeclared->text();
  typed.codAmount = txtCOD->text();
  typed.hazMat = hazMatChecked();
  // The list is filled by position: MC, LTL, TL, AMC. Swapping two entries would still compile but
  // hand one discount over as another.
  typed.discounts = {txtRatingMCDiscount->text(), txtRatingLTLDiscount->text(), txtRatingTLDiscount->text(),
                     txtRatingAMC->text()};
  typed.profileName = profileName();
  return typed;
}

// In this group of point functions, whatever is not Origin is taken as the destination box.
QString frmRatingForm::pointText(PointEnd end) const {
  return (end == PointEnd::Origin ? txtRatingFormOriginZip : txtRatingFormDestZip)->text();
}
void frmRatingForm::setPointText(PointEnd end, const QString& text) {
  (end == PointEnd::Origin ? txtRatingFormOriginZip : txtRatingFormDestZip)->setText(text);
}
void frmRatingForm::clearPointText(PointEnd end) {
  (end == PointEnd::Origin ? txtRatingFormOriginZip : txtRatingFormDestZip)->clear();
}
void frmRatingForm::selectPointText(PointEnd end, int length) {
  (end == PointEnd::Origin ? txtRatingFormOriginZip : txtRatingFormDestZip)->setSelection(0, length);
}
void frmRatingForm::focusPoint(PointEnd end) {
  (end == PointEnd::Origin ? txtRatingFormOriginZip : txtRatingFormDestZip)->setFocus();
}

// Selects first and focuses second. A plain setFocus gives no tab reason, so QLineEdit does not
// change the selection itself and the next key typed replaces the whole old text.
void frmRatingForm::selectOriginForNextShipment() {
  QLineEdit* box = txtRatingFormOriginZip;
  box->setSelection(0, int(box->text().size()));
  box->setFocus();
}

void frmRatingForm::keepOriginSelectedForNextShipment() {
  QLineEdit* origin = txtRatingFormOriginZip;
  const int length = static_cast<int>(origin->text().size());
  // The cursor must be at the end as well: a five-character text selected backwards also runs from
  // 0 to 5 but leaves the cursor at 0, and is selected again. An empty box has nothing selected,
  // so it takes the harmless setSelection(0, 0). A box already selected as wanted is left
  // untouched and only gets the focus.
  const bool selectedWhole = length > 0 && origin->selectionStart() == 0 && origin->selectionEnd() == length &&
                             origin->cursorPosition() == length;
  if (!selectedWhole) origin->setSelection(0, length);
  origin->setFocus();
}

// The row counts from 0 to kArticleRows - 1 in this and the other article functions. It indexes
// the control arrays directly, without a range check, so the caller must keep to that range.
QString frmRatingForm::articleWeightText(int row) const { return txtRatingFormWeight[row]->text(); }
QString frmRatingForm::articleClassText(int row) const { return txtRatingClass[row]->text(); }
void frmRatingForm::setArticleClassText(int row, const QString& text) { txtRatingClass[row]->setText(text); }
void frmRatingForm::clearArticleRow(int row) {
  txtRatingFormWeight[row]->clear();
  txtRatingClass[row]->clear();
}
void frmRatingForm::focusArticleWeight(int row) { txtRatingFormWeight[row]->setFocus(); }
void frmRatingForm::focusArticleClass(int row) { txtRatingClass[row]->setFocus(); }
// The text to check is passed in, not read from the row's box, so the caller decides which text is
// judged.
bool frmRatingForm::checkArticleWeight(int row, const QString& text) {
  return checkWeight(*this, row, text);
}

QString frmRatingForm::declaredValueText() const { return txtDeclared->text(); }
void frmRatingForm::setDeclaredValueText(const QString& text) { txtDeclared->setText(text); }
QString frmRatingForm::codAmountText() const { return txtCOD->text(); }
// Only a full check mark counts; a partially checked state would read as false.
bool frmRatingForm::hazMatChecked() const { return chkHazMat->checkState() == Qt::Checked; }

void frmRatingForm::setDiscountText(DiscountBox box, const QString& text) {
  switch (box) {
  case DiscountBox::MC:
    txtRatingMCDiscount->setText(text);
    break;
  case DiscountBox::LTL:
    txtRatingLTLDiscount->setText(text);
    break;
  case DiscountBox::TL:
    txtRatingTLDiscount->setText(text);
    break;
  case DiscountBox::AMC:
    txtRatingAMC->setText(text);
    break;
  }
}
// Disabling stops typing and focus only; setDiscountText and showDiscounts can still write into a
// disabled box.
void frmRatingForm::enableDiscountBoxes(bool enabled) {
  for (QLineEdit* box : {txtRatingMCDiscount, txtRatingLTLDiscount, txtRatingTLDiscount, txtRatingAMC}) {
    box->setEnabled(enabled);
  }
}

namespace {

// One caption or box as the display sets it: shown or hidden before it is enabled or disabled,
// then placed.
void layOutDiscountControl(QWidget* control, const DiscountControlDisplay& shown) {
  // Each part of the display is optional: a missing value leaves that property of the control as
  // it is, which differs from a value of false.
  if (shown.visible) control->setVisible(*shown.visible);
  if (shown.enabled) control->setEnabled(*shown.enabled);
  // Only the horizontal place comes from the display, in twips, so it is converted to pixels; the
  // control keeps its own y.
  if (shown.leftTwips) control->move(platform::twipsToPixels(*shown.leftTwips), control->y());
}
// A template because QLabel and QLineEdit have no common base class with setText. A present but
// empty text clears the control, while a missing one leaves the old text.
template <typename Control>
void writeDiscountText(Control* control, const DiscountControlDisplay& shown) {
  if (shown.text) control->setText(*shown.text);
}

}  // namespace

// The captions first, then the boxes laid out, and their texts once the layout stands.
void frmRatingForm::showDiscounts(const DiscountDisplay& display) {
  // The pairs hold references into display, not copies, so they are good only during this call.
  // AMC has a box but no caption here.
  const std::pair<QLabel*, const DiscountControlDisplay&> captions[] = {
      {lblRatingMCDiscount, display.mcCaption},
      {lblRatingLTLDiscount, display.ltlCaption},
      {lblRatingTLDiscount, display.tlCaption}};
  const std::pair<QLineEdit*, const DiscountControlDisplay&> boxes[] = {{txtRatingMCDiscount, display.mcBox},
                                                                        {txtRatingLTLDiscount, display.ltlBox},
                                                                        {txtRatingTLDiscount, display.tlBox},
                                                                        {txtRatingAMC, display.amcBox}};
  for (const auto& [label, shown] : captions) {
    writeDiscountText(label, shown);
    layOutDiscountControl(label, shown);
  }
  for (const auto& [box, shown] : boxes) layOutDiscountControl(box, shown);
  for (const auto& [box, shown] : boxes) writeDiscountText(box, shown);
}

// Takes the boxes out of the Tab order or puts them back, sets read-only where asked, and can hide
// the TL controls. It does not touch the texts or the enabled state.
void frmRatingForm::lockDiscounts(const DiscountLocks& locks) {
  QLineEdit* const boxes[] = {txtRatingMCDiscount, txtRatingLTLDiscount, txtRatingTLDiscount, txtRatingAMC};
  // ClickFocus drops the box from the Tab chain but still lets the user click into it, for
  // instance to select and copy the value.
  for (QLineEdit* box : boxes) box->setFocusPolicy(locks.inTabOrder ? Qt::StrongFocus : Qt::ClickFocus);
  for (size_t i = 0; i < std::size(boxes); ++i) {
    // locks.readOnly follows the order of boxes above: 0 MC, 1 LTL, 2 TL, 3 AMC. An entry without
    // a value leaves that box's read-only state alone.
    if (locks.readOnly[i]) boxes[i]->setReadOnly(*locks.readOnly[i]);
  }
  // This works one way: a false hideTl does not show the controls again. showDiscounts can bring
  // back the TL box and caption through their visible values, but it does not handle the Advanced
  // button.
  if (locks.hideTl) {
    txtRatingTLDiscount->setVisible(false);
    lblRatingTLDiscount->setVisible(false);
    cmdRatingAdvanced->setVisible(false);
  }
}

QString frmRatingForm::profileName() const { return cboRatingProfile->currentText(); }
void frmRatingForm::clearProfileLists() {
  cboRatingProfile->clear();
  cboRatingProfileSortCombo->clear();
}
void frmRatingForm::addSortedProfiles(const QStringList& sorted) { cboRatingProfileSortCombo->addItems(sorted); }
void frmRatingForm::addProfile(const QString& name) { cboRatingProfile->addItem(name); }
// Returns the previous blocking state, as blockSignals does, so that the caller can hand it back
// afterwards instead of assuming false.
bool frmRatingForm::holdProfileListSignals(bool hold) { return cboRatingProfile->blockSignals(hold); }
int frmRatingForm::profileCount() const { return cboRatingProfile->count(); }
QString frmRatingForm::profileAt(int position) const { return cboRatingProfile->itemText(position); }
// A change of index emits the combo's signals, so whatever is connected to them runs;
// selectProfileQuietly makes the same choice without that.
void frmRatingForm::selectProfile(int position) { cboRatingProfile->setCurrentIndex(position); }
void frmRatingForm::selectProfileQuietly(int position) {
  const bool blocked = cboRatingProfile->blockSignals(true);
  cboRatingProfile->setCurrentIndex(position);
  // Restores the state found on entry, not false, so a hold begun earlier with
  // holdProfileListSignals stays in force.
  cboRatingProfile->blockSignals(blocked);
}
// Gives the position of the first entry equal to the whole name, or -1 when there is none. Case
// matters, so "Acme" does not find "ACME".
int frmRatingForm::findProfile(const QString& name) const {
  return cboRatingProfile->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
}

void frmRatingForm::showLogo(const QString& pictureFile) {
  Picture1->setEnabled(true);
  Picture1->show();
  loadPictureFile(Picture1, pictureFile);
}
// Writes all three labels of the point at once, so the caller must pass the full set; a text left
// empty blanks its label.
void frmRatingForm::showPointLabels(PointEnd end, const PointLabels& labels) {
  const bool origin = end == PointEnd::Origin;
  (origin ? lblRatingOriginDirect : lblRatingDestDirect)->setText(labels.direct);
  (origin ? lblRatingOriginTerm : lblRatingDestTerm)->setText(labels.terminal);
  (origin ? lblRatingOriginCityState : lblRatingDestCityState)->setText(labels.city);
}

namespace {
// The look last given to the service time label. A font and a style sheet set again cost the
// label its whole style and layout, so each is set only when the look changes.
constexpr char kServiceTimeLook[] = "serviceTimeLook";
}  // namespace

void frmRatingForm::showServiceTime(const ServiceTimeDisplay& time) {
  QLabel* label = lblRatingServiceTime;
  label->setText(time.text);
  // Kept is 0, Days 1 and NextDay 2, and a property never set reads as 0, so the first real look
  // is applied. Going from NextDay to Kept returns here and leaves the label bold red; a later
  // Days differs from the stored 2 and makes it plain again.
  if (time.look == ServiceTimeLook::Kept || label->property(kServiceTimeLook).toInt() == int(time.look)) return;
  const bool nextDay = time.look == ServiceTimeLook::NextDay;
  QFont font = label->font();
  font.setBold(nextDay);
  label->setFont(font);
  label->setStyleSheet(nextDay ? QStringLiteral("QLabel { color: #c00000; }") : QStringLiteral("QLabel { color: #120800; }"));
  label->setProperty(kServiceTimeLook, int(time.look));
}

void frmRatingForm::showRating(const RatingDisplay& display) {
  drawRatingDisplay(resultArea_, display);
  // The first character, the place of a currency sign, is skipped before the number is read:
  // "$125.50" gives 125.50 and sets the flag, "$0.00" gives 0 and does not.
  showsRatedCharge_ = platform::numericValue(QStringView(display.ratedAsAmount).mid(1)) > 0;
}

// Empties the area and drops the flag together, so the flag does not claim a charge that is no
// longer on screen.
void frmRatingForm::clearResult() {
  emptyResultArea(resultArea_);
  showsRatedCharge_ = false;
}

void frmRatingForm::closeAccessorialCharges() { unloadAccessorialDialog(); }

void frmRatingForm::showSaveStatus(const QString& text) {
  lblRatingSave->setVisible(true);
  lblRatingSave->setText(text);
}

void frmRatingForm::showOptionCharge(OptionCharge option, const QString& text) {
  // An option that is neither DeclaredValue nor COD falls through to the HazMat label, so a new
  // enum value would be written there unless a case is added.
  QLabel* label = option == OptionCharge::DeclaredValue ? lblDeclared : option == OptionCharge::COD ? lblCOD : lblHazMat;
  label->setText(text);
}

void frmRatingForm::hideLogo() {
  Picture1->setEnabled(false);
  Picture1->hide();
}

void frmRatingForm::showNextDayPicture(const QPixmap& picture) {
  picHJQ->setVisible(true);
  picHJQ->setEnabled(true);
  picHJQ->setPixmap(picture);
}
// The pixmap stays in the hidden label; showNextDayPicture replaces it at the next showing.
void frmRatingForm::hideNextDayPicture() {
  picHJQ->hide();
  picHJQ->setEnabled(false);
}

void frmRatingForm::showStatusLine(const QString& text) {
  Label3->setVisible(true);
  Label3->setEnabled(true);
  Label3->setText(text);
}
// Changes the text only: unlike showStatusLine, it does not make a hidden line visible.
// clearStatusLine likewise leaves the empty line showing.
void frmRatingForm::setStatusText(const QString& text) { Label3->setText(text); }
void frmRatingForm::clearStatusLine() { Label3->clear(); }

void frmRatingForm::setAccessorialsEnabled(bool enabled) { cmdRatingAccessorials->setEnabled(enabled); }

void frmRatingForm::disableResultCommands() {
  // The Save button goes too, so that one result is saved at most once whichever way Save is
  // reached.
  mnuRatingFileSave->setEnabled(false);
  cmdRatingSave->setEnabled(false);
  // The grey bitmap matches the disabled action: the toolbar handlers for Picture2 test
  // mnuRatingFileSave, so picture and action must change together.
  loadPictureFile(Picture2, QStringLiteral("SaveSSGy.bmp"));
  // This action also guards Picture3: the toolbar ignores its mouse presses and releases while
  // printing is disabled.
  mnuRatingFilePrint->setEnabled(false);
  loadPictureFile(Picture3, QStringLiteral("PrntSSGy.bmp"));
  cmdRatingAccessorials->setEnabled(false);
}

// Makes the Save button visible but does not enable it, so a button disabled by
// disableResultCommands stays disabled.
void frmRatingForm::offerSaving() {
  cmdRatingSave->setVisible(true);
  mnuRatingOptionsSaveAll->setEnabled(true);
}
bool frmRatingForm::savingAllShipments() const {
  // A null action counts as not checked, so the question can be asked even when the menu entry
  // does not exist.
  return mnuRatingOptionsSaveAll && mnuRatingOptionsSaveAll->isChecked();
}

void frmRatingForm::setReloadEnabled(bool enabled) { cmdReload->setEnabled(enabled); }
void frmRatingForm::setTitle(const QString& title) { setWindowTitle(title); }

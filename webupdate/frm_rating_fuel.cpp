/*
 * Runs the modal window in which the LTL and TL fuel surcharge percentages are typed or fetched
 * from the web. ShowRatingFuel builds it, and Form_Load picks the layout from the settings and
 * fills the boxes. Typed text is checked when a box is left, and OK stores the values that differ
 * and clears a rating result computed with the old ones. While a web update runs, updating_ blocks
 * OK, Cancel, Escape, the close box and a second update, because the reply is written into the
 * boxes of this window.
 */
#include "webupdate/frm_rating_fuel.h"

#include "common/input_events.h"
#include "common/text_fields.h"
#include "engine/settings_getters.h"
#include "platform/gui/twips.h"
#include "platform/gui/window_placement.h"
#include "platform/interaction.h"
#include "platform/numbers.h"
#include "platform/settings.h"
#include "webupdate/fuel_surcharge_update.h"
#include "webupdate/update_windows_link.h"
#include "webupdate/web_updates.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

const QString kSection = QStringLiteral("Rating");

constexpr int kWindowWidth = 4320;
constexpr int kWebHeight = 4770;
// The short layout ends a margin below OK and Cancel.
constexpr int kShortHeight = 2190;

// The stored percentage is replaced when the box's value differs at the precision the rating
// reads it with, so "12.50" for a stored "12.5" is no change. An empty box counts as "0".
bool storeIfChanged(const QString& key, const QLineEdit* box) {
  const float stored = float(platform::numericValue(QStringView(GetFuelSurcharge(key))));
  const QString typed = box->text();
  // Any text worth zero is stored as plain "0": "0.00" over a stored "0" compares equal and
  // nothing is written, while over a stored "12.5" it writes "0".
  const QString value = platform::numericValue(QStringView(typed)) == 0 ? QStringLiteral("0") : typed;
  if (float(platform::numericValue(QStringView(value))) == stored) return false;
  platform::writeSetting(kSection, key, value);
  return true;
}

void message(const QString& text) {
  platform::MsgBox(text, platform::MsgButtons::OK, platform::MsgIcon::None, "Update Fuel Surcharge");
}

}  // namespace

frmRatingFuel::frmRatingFuel(QWidget* owner) : QDialog(owner) {
  setObjectName("frmRatingFuel");
  setWindowTitle("Fuel Surcharge");
  lblFuelLabel = new QLabel("Enter the applicable percentages:", this);
  lblFuelLTL = new QLabel("&LTL:", this);
  txtFuelLTL = new QLineEdit(this);
  lblFuelTL = new QLabel("&TL:", this);
  txtFuelTL = new QLineEdit(this);
  cmdFuelOK = new QPushButton("&OK", this);
  cmdFuelCancel = new QPushButton("&Cancel", this);
  lblOr = new QLabel("OR", this);
  cmdUpdate = new QPushButton("&Update From Web", this);
  chkAutoFuel = new QCheckBox("Enable &Automatic Update", this);
  lblFuelLTL->setBuddy(txtFuelLTL);
  lblFuelTL->setBuddy(txtFuelTL);
  lblOr->setAlignment(Qt::AlignCenter);
  // Push buttons in a dialog are auto-default, so Enter could otherwise start a web update.
  cmdUpdate->setAutoDefault(false);
  setTabOrder(txtFuelLTL, txtFuelTL);
  setTabOrder(txtFuelTL, cmdUpdate);
  setTabOrder(cmdUpdate, chkAutoFuel);
  setTabOrder(chkAutoFuel, cmdFuelOK);
  setTabOrder(cmdFuelOK, cmdFuelCancel);

  for (QLineEdit* box : {txtFuelLTL, txtFuelTL}) {
    // Both boxes share this wiring. The lambdas outlive the loop, so they keep ltl by value.
    const bool ltl = box == txtFuelLTL;
    InputBoxEvents events;
    events.gotFocus = [this, ltl] { ltl ? txtFuelLTL_GotFocus() : txtFuelTL_GotFocus(); };
    events.keyPress = [this, ltl](int& key) { ltl ? txtFuelLTL_KeyPress(key) : txtFuelTL_KeyPress(key); };
    events.lostFocus = [this, ltl] { return ltl ? txtFuelLTL_LostFocus() : txtFuelTL_LostFocus(); };
    installInputBoxEvents(box, std::move(events));
  }
  connect(cmdFuelOK, &QPushButton::clicked, this, &frmRatingFuel::cmdFuelOK_Click);
  connect(cmdFuelCancel, &QPushButton::clicked, this, &frmRatingFuel::cmdFuelCancel_Click);
  connect(cmdUpdate, &QPushButton::clicked, this, &frmRatingFuel::cmdUpdate_Click);
  useWebLayout(true);
}

// Positions are in twips and the rows hang on top. Each row label is 255 high and starts 45 below
// its 345 high box, which centres it: (345 - 255) / 2 = 45.
void frmRatingFuel::useWebLayout(bool web) {
  // The short layout moves the label and the rows up and puts OK and Cancel right below them.
  const int top = web ? 240 : 120;
  platform::placeInTwips(lblFuelLabel, 240, top, 3840, 255);
  platform::placeInTwips(lblFuelLTL, 600, top + 420, 600, 255);
  platform::placeInTwips(txtFuelLTL, 1320, top + 375, 1440, 345);
  platform::placeInTwips(lblFuelTL, 600, top + 840, 600, 255);
  platform::placeInTwips(txtFuelTL, 1320, top + 795, 1440, 345);
  platform::placeInTwips(lblOr, 1680, 1560, 960, 255);
  platform::placeInTwips(cmdUpdate, 960, 1920, 2400, 405);
  platform::placeInTwips(chkAutoFuel, 960, 2520, 2880, 345);
  // In the short layout the buttons start at 120 + 1425 = 1545 and end at 1950, which leaves a
  // margin of 240 to kShortHeight, 2190. A change to the rows or to the button height has to keep
  // these in step.
  const int buttonsTop = web ? 3480 : top + 1425;
  platform::placeInTwips(cmdFuelOK, 720, buttonsTop, 1320, 405);
  platform::placeInTwips(cmdFuelCancel, 2280, buttonsTop, 1320, 405);
  for (QWidget* control : {static_cast<QWidget*>(cmdUpdate), static_cast<QWidget*>(lblOr),
                           static_cast<QWidget*>(chkAutoFuel)}) {
    control->setVisible(web);
    control->setEnabled(web);
  }
  setFixedSize(platform::twipsToPixels(kWindowWidth), platform::twipsToPixels(web ? kWebHeight : kShortHeight));
}

void frmRatingFuel::Form_Load() {
  if (QWidget* over = updateWindowsOwner()) platform::placeAtOffset(*this, *over, 2130, 1140);
  // The web layout needs exactly "YES"; a missing setting or another spelling gives the short
  // layout.
  const bool web = platform::readSetting(kSection, "Using Fuel Auto Update", "NO") == QLatin1String("YES");
  useWebLayout(web);
  // In the short layout the hidden box keeps its designed state, unchecked.
  chkAutoFuel->setChecked(web && platform::readSetting(kSection, "Fuel Surcharge Auto Update", "NO") == QLatin1String("YES"));
  txtFuelLTL->setText(fuelPercentBoxText(GetFuelSurcharge(kLtlFuelSurchargeKey)));
  txtFuelTL->setText(fuelPercentBoxText(GetFuelSurcharge(kTlFuelSurchargeKey)));
}

void frmRatingFuel::cmdFuelOK_Click() {
  // When CommitEditedBox answers false the window stays open and no setting has been written yet.
  if (updating_ || !CommitEditedBox()) return;
  bool changed = storeIfChanged(kLtlFuelSurchargeKey, txtFuelLTL);
  // The call stands left of the ||, so the TL value is stored even when the LTL value has already
  // changed.
  changed = storeIfChanged(kTlFuelSurchargeKey, txtFuelTL) || changed;
  // Written on each OK. In the short layout the box is unchecked, so "NO" is stored.
  platform::writeSetting(kSection, "Fuel Surcharge Auto Update", chkAutoFuel->isChecked() ? "YES" : "NO");
  // A result computed with the old surcharge must not stay on the screen.
  if (changed) clearStaleRatingResult();
  done(QDialog::Accepted);
}

void frmRatingFuel::cmdFuelCancel_Click() {
  if (!updating_) done(QDialog::Rejected);
}

void frmRatingFuel::cmdUpdate_Click() {
  if (updating_) return;
  // Checked before setUpdating, so this early return leaves no button disabled.
  const QString missing = missingFuelUpdateSetting();
  if (!missing.isEmpty()) {
    message("Fuel surcharge web update failed.\r\n\r\n" + missing);
    return;
  }
  setUpdating(true);
  const int16_t result =
      UpdateFuelSurchargeFromWeb("FUEL", [this](const QString& ltl, const QString& tl) { showReceivedPercentages(ltl, tl); });
  setUpdating(false);
  // Results other than 0 and 99 bring no message from here.
  if (result == 0) message("Fuel surcharge web update successful.\r\n\r\nNo changes were required.");
  else if (result == 99) message("Fuel surcharge web update failed.\r\n\r\nFuel surcharge is not available at this time.");
}

// Fills the boxes and writes no setting; cmdFuelOK_Click compares and stores what they hold.
void frmRatingFuel::showReceivedPercentages(const QString& ltl, const QString& tl) {
  txtFuelLTL->setText(fuelPercentBoxText(ltl));
  txtFuelTL->setText(fuelPercentBoxText(tl));
}

void frmRatingFuel::setUpdating(bool on) {
  // While the request runs the window's events run too: nothing may close the window or start a
  // second update, or the reply would be written into a window that is gone.
  updating_ = on;
  // Disabling the buttons does not stop Escape or the close box, so reject and closeEvent test
  // updating_ themselves.
  for (QPushButton* button : {cmdFuelOK, cmdFuelCancel, cmdUpdate}) button->setEnabled(!on);
}

void frmRatingFuel::txtFuelLTL_GotFocus() { SelectAllText(); }
void frmRatingFuel::txtFuelTL_GotFocus() { SelectAllText(); }

// Enter (13) moves on to the TL box, and from there to OK. The key is a reference, and setting it
// to 0 tells the caller that it has been used up.
void frmRatingFuel::txtFuelLTL_KeyPress(int& keyAscii) {
  if (keyAscii != 13) return;
  keyAscii = 0;
  txtFuelTL->setFocus(Qt::TabFocusReason);
}

void frmRatingFuel::txtFuelTL_KeyPress(int& keyAscii) {
  if (keyAscii != 13) return;
  keyAscii = 0;
  cmdFuelOK->setFocus(Qt::TabFocusReason);
}

// Answers whether the box may be left. Empty text passes and is later stored as "0"; valid text is
// rewritten in the form fuelPercentBoxText gives it.
bool frmRatingFuel::checkPercentBox(QLineEdit* box) {
  const QString text = box->text();
  if (text.isEmpty()) return true;
  if (IsValidSurchargeText(text)) {
    box->setText(fuelPercentBoxText(text));
    return true;
  }
  platform::MsgBox("          Invalid Percentage          \n\n"
                   "Type a percentage from 0 to 99, in digits with at most one decimal point.",
                   platform::MsgButtons::OK);
  // The text is selected after the message has closed, so that typing replaces the wrong entry.
  box->setSelection(0, int(box->text().size()));
  ReturnFocusTo(box);
  return false;
}

bool frmRatingFuel::txtFuelLTL_LostFocus() { return checkPercentBox(txtFuelLTL); }
bool frmRatingFuel::txtFuelTL_LostFocus() { return checkPercentBox(txtFuelTL); }

void frmRatingFuel::reject() {
  if (!updating_) QDialog::reject();
}

void frmRatingFuel::closeEvent(QCloseEvent* event) {
  // Ignoring the event keeps the window open until the request has ended.
  if (updating_) event->ignore();
  else QDialog::closeEvent(event);
}

void ShowRatingFuel() {
  frmRatingFuel window(updateWindowsOwner());
  // The boxes are filled before the window is shown. It lives on the stack and is gone when this
  // function returns.
  window.Form_Load();
  platform::showModal(window);
}

/*
 * Lets the user tick services of the accessorial file, prices the ticked ones and adds them to the
 * shipment's accessorial total. One dialog is kept between showings: instance creates and loads it
 * on first use, and its ticks, quantities and base charge then last until unload drops it. Row i
 * of each control array belongs to records_[i], so one index serves ticking, checking and pricing.
 * OK checks and prices the rows, closes the dialog, stores the total and refreshes the results, in
 * that order; Cancel stores nothing.
 */
#include "ratingui/frm_accessorials.h"

#include "engine/shipment_fields.h"
#include "engine/tariff_files.h"
#include "platform/interaction.h"
#include "platform/numbers.h"
#include "platform/program_state.h"
#include "platform/settings.h"
#include "platform/text1252.h"
#include "ratingui/dialog_placement.h"
#include "ratingui/frm_accessorial_details.h"
#include "ratingui/rating_window.h"
#include "common/help_viewer.h"
#include "ratingui/rating_results.h"
#include "engine/settings_getters.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <limits>

namespace {

// The QPointer turns null by itself if the dialog is destroyed elsewhere, for instance along with
// its owner, so no stale pointer is handed out.
QPointer<frmAccessorials>& loadedDialog() {
  static platform::ProgramState<QPointer<frmAccessorials>> dialog(&frmAccessorials::unload);
  return dialog.value();
}

// The single-shipment charge (method 6) applies below this billed weight.
constexpr double kSingleShipmentWeight = 500;
constexpr int kSingleShipmentMethod = 6;

int64_t slotCents(int16_t slot) {
  // Rounds because a decimal amount times 100 can fall just short of a whole cent: 1.15 * 100 is
  // slightly below 115 as a double, and cutting it off would lose a cent.
  return int64_t(platform::roundHalfEven(shipmentFieldValue(slot) * 100));
}

// Stops at the 32-bit limits instead of wrapping: 3000000000 cents become 2147483647.
int32_t clampCents(int64_t cents) {
  if (cents > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (cents < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return int32_t(cents);
}

}  // namespace

QString SingleShipmentAdviceText() {
  return QStringLiteral(
      "This shipment is rated at less than 500 Lbs\r\n"
      "and is subject to a single shipment charge.\r\n"
      "It may be cheaper  to rate this shipment at\r\n"
      "500 pounds with no single shipment charge.\r\n"
      "\r\n"
      "Rerate this shipment at 500 pounds and\r\n"
      "compare that shipment  charge to this\r\n"
      "shipment and use the lowest charge for\r\n"
      "rating purposes.\r\n");
}

// Null while no dialog exists; unlike instance, it never creates one.
frmAccessorials* frmAccessorials::loaded() { return loadedDialog().data(); }

// Form_Load runs only on creation, so a changed accessorial file, label or base charge is picked
// up only after unload.
frmAccessorials& frmAccessorials::instance(RatingWindow& window) {
  if (!loadedDialog()) {
    loadedDialog() = new frmAccessorials(window);
    loadedDialog()->Form_Load();
  }
  return *loadedDialog();
}

void frmAccessorials::unload() {
  frmAccessorials* dialog = loadedDialog().data();
  if (!dialog) return;
  // The shared pointer is cleared before the dialog goes, so a later call to instance builds a new
  // one even while the old one still waits for its deferred deletion.
  loadedDialog() = nullptr;
  // A dialog on screen goes once its own event handling is over.
  if (dialog->isVisible()) {
    dialog->hide();
    dialog->deleteLater();
  } else {
    delete dialog;
  }
}

frmAccessorials::frmAccessorials(RatingWindow& window) : QDialog(&window.dialogOwner()), window_(window) {
  setObjectName("frmAccessorials");
  setWindowTitle("Accessorial Charges");
  Label1 = new QLabel("Select the charges you wish to add:", this);

  auto* rows = new QGridLayout;
  rows->setColumnMinimumWidth(1, 220);
  rows->setColumnMinimumWidth(2, 150);
  // All rows are built once here; Form_Load later decides which of them are shown.
  for (int i = 0; i < kRows; ++i) {
    lblAccessNum[i] = new QLabel(this);
    lblAccessNum[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    chkAccessorialCharge[i] = new QCheckBox(this);
    lblAccessorialCharge[i] = new QLabel(this);
    lblAccessorialCharge[i]->setVisible(false);
    txtAccessorialCharge[i] = new QLineEdit(this);
    txtAccessorialCharge[i]->setVisible(false);
    txtAccessorialCharge[i]->setEnabled(false);
    txtAccessorialCharge[i]->setFixedWidth(90);
    // A row keeps its place for the prompt and box while they are hidden.
    for (QWidget* w : {static_cast<QWidget*>(lblAccessorialCharge[i]), static_cast<QWidget*>(txtAccessorialCharge[i])}) {
      QSizePolicy policy = w->sizePolicy();
      policy.setRetainSizeWhenHidden(true);
      w->setSizePolicy(policy);
    }
    // The filter sees Enter before the line edit does, which lets eventFilter turn it into a move
    // to OK.
    txtAccessorialCharge[i]->installEventFilter(this);
    lblAccessorialCharge[i]->setBuddy(txtAccessorialCharge[i]);
    rows->addWidget(lblAccessNum[i], i, 0);
    rows->addWidget(chkAccessorialCharge[i], i, 1);
    rows->addWidget(lblAccessorialCharge[i], i, 2);
    rows->addWidget(txtAccessorialCharge[i], i, 3);
    // Toggled also fires when code changes the tick, so the prompt and box follow in that case
    // too.
    connect(chkAccessorialCharge[i], &QCheckBox::toggled, this, [this, i] { chkAccessorialCharge_Click(i); });
  }

  cmdAccessorialOk = new QPushButton("&OK", this);
  cmdAccessorialCancel = new QPushButton("&Cancel", this);
  cmdAccessorialDetails = new QPushButton("&Details ...", this);
  cmdAccessorialHelp = new QPushButton("&Help", this);
  // Enter in a quantity box only moves to OK; OK is pressed by the user.
  for (QPushButton* button : {cmdAccessorialOk, cmdAccessorialCancel, cmdAccessorialDetails, cmdAccessorialHelp}) {
    button->setAutoDefault(false);
  }

  auto* buttons = new QVBoxLayout;
  buttons->addWidget(cmdAccessorialOk);
  buttons->addWidget(cmdAccessorialCancel);
  buttons->addSpacing(12);
  buttons->addWidget(cmdAccessorialDetails);
  buttons->addWidget(cmdAccessorialHelp);
  buttons->addStretch();
  auto* body = new QHBoxLayout;
  body->addLayout(rows, 1);
  body->addLayout(buttons);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Label1);
  layout->addLayout(body);

  connect(cmdAccessorialOk, &QPushButton::clicked, this, &frmAccessorials::cmdAccessorialOk_Click);
  connect(cmdAccessorialCancel, &QPushButton::clicked, this, &frmAccessorials::cmdAccessorialCancel_Click);
  connect(cmdAccessorialDetails, &QPushButton::clicked, this, &frmAccessorials::cmdAccessorialDetails_Click);
  connect(cmdAccessorialHelp, &QPushButton::clicked, this, &frmAccessorials::cmdAccessorialHelp_Click);
  adjustSize();
}

void frmAccessorials::Form_Load() {
  if (GetAccessorialLabel() == QLatin1String("Special Services")) setWindowTitle("Special Service Charges");
  // Taken once per load as the base that each OK adds to. A second OK therefore replaces the
  // earlier services instead of piling up: with a base of 25.00, services of 10.00 and later 15.00
  // give 35.00 and then 40.00.
  runCharges_ = slotCents(ShipmentSlot::AccessorialTotal);

  // No file, or one that cannot be read, gives an empty list; only the first rows' worth of
  // records can be shown and priced.
  records_.clear();
  const QString file = GetAccessorialFileName();
  if (file != QLatin1String("NONE")) {
    // Capped at kRows because the record index is also used on the control arrays.
    const int32_t count = qMin<int32_t>(AccessorialRecordCount(file), kRows);
    for (int32_t n = 1; n <= count; ++n) {
      AccessorialRecord record;
      // A failed read keeps the records before it, which remain usable.
      if (!ReadAccessorialRecord(file, n, record)) break;
      records_.append(record);
    }
  }
  for (int i = 0; i < kRows; ++i) {
    const bool filled = i < records_.size();
    chkAccessorialCharge[i]->setVisible(filled);
    chkAccessorialCharge[i]->setEnabled(filled);
    // A row without a charge takes no room: the dialog is as tall as its charges.
    lblAccessNum[i]->setVisible(filled);
    for (QWidget* w : {static_cast<QWidget*>(lblAccessorialCharge[i]), static_cast<QWidget*>(txtAccessorialCharge[i])}) {
      QSizePolicy policy = w->sizePolicy();
      // The constructor reserved this space for every row; rows without a record give it up here,
      // while filled rows keep it so that ticking does not move the layout.
      policy.setRetainSizeWhenHidden(filled);
      w->setSizePolicy(policy);
    }
    if (!filled) continue;
    const AccessorialRecord& record = records_[i];
    lblAccessNum[i]->setText(QString::number(i + 1) + '.');
    chkAccessorialCharge[i]->setText(platform::fromWindows1252(platform::trimText(record.ChargeName)));
    lblAccessorialCharge[i]->setText(platform::fromWindows1252(platform::trimText(record.Prompt)));
    txtAccessorialCharge[i]->clear();
  }
  // Applies the changed visibility and size policies to the layout before the dialog is measured.
  layout()->activate();
  adjustSize();
  PlaceAtRatingFormOffset(window_, *this, 840, 840);
}

// Unticking hides and disables the box but keeps its text, so ticking the row again brings the old
// quantity back.
void frmAccessorials::chkAccessorialCharge_Click(int index) {
  if (index < 0 || index >= kRows) return;
  QLabel* prompt = lblAccessorialCharge[index];
  QLineEdit* quantity = txtAccessorialCharge[index];
  if (chkAccessorialCharge[index]->isChecked()) {
    // A service without a prompt asks for no quantity. Its box stays disabled, and
    // cmdAccessorialOk_Click takes that as nothing to check.
    if (prompt->text().isEmpty()) return;
    prompt->setVisible(true);
    quantity->setVisible(true);
    quantity->setEnabled(true);
    quantity->setFocus();
  } else {
    prompt->setVisible(false);
    quantity->setVisible(false);
    quantity->setEnabled(false);
  }
}

// Code 13 is Enter. Setting keyAscii to 0 tells eventFilter that the key was used up; other codes
// are left unchanged.
void frmAccessorials::txtAccessorialCharge_KeyPress(int index, int& keyAscii) {
  Q_UNUSED(index);
  if (keyAscii != 13) return;
  keyAscii = 0;
  cmdAccessorialOk->setFocus();
}

void frmAccessorials::cmdAccessorialOk_Click() {
  AccessorialInputs inputs;
  // These four texts are the same for each service; only the quantity changes inside the loop.
  inputs.totalWeight = shipmentFieldText(ShipmentSlot::TotalWeight);
  inputs.billedWeight = shipmentFieldText(ShipmentSlot::BilledWeight);
  inputs.chargeAfterDiscount = shipmentFieldText(ShipmentSlot::RatedCharge);
  inputs.chargeBefore = shipmentFieldText(ShipmentSlot::Charge);

  int64_t total = 0;
  int lastTickedMethod = 0;
  // A missing quantity returns from inside the loop. Nothing has been stored by then, since total
  // is local, and the dialog stays open on the box to be filled in.
  for (int i = 0; i < records_.size(); ++i) {
    if (!chkAccessorialCharge[i]->isChecked()) continue;
    QLineEdit* quantity = txtAccessorialCharge[i];
    // The box is usable exactly when the row is ticked and its service asks for a quantity.
    if (quantity->isEnabled() && platform::numericValue(QStringView(quantity->text())) == 0) {
      platform::MsgBox("You must enter the " + lblAccessorialCharge[i]->text(), platform::MsgButtons::OK,
                       platform::MsgIcon::None, "Error");
      quantity->setFocus();
      return;
    }
    const int method = accessorialMethodCode(records_[i]);
    // Overwritten by each ticked row, so the advice at the end looks only at the last ticked row
    // in list order.
    lastTickedMethod = method;
    inputs.quantity = quantity->text();
    // Methods outside 1 to 18 price nothing.
    total += AccessorialCharge(records_[i], inputs);
  }
  // Only closes the dialog; the object lives on, so its members can still be used below.
  done(QDialog::Accepted);

  // The ticked services come on top of the declared value, COD and hazardous-materials charges
  // of the rating, which the result still lists one by one.
  const int32_t charges = clampCents(runCharges_ + clampCents(total));
  // The sum is kept in whole cents until here: a base of 2500 plus services of 1234 gives 3734,
  // which is written as 37.34.
  putShipmentField(ShipmentSlot::AccessorialTotal, platform::formatMask(double(charges) / 100, u"####.##"));
  // Comes after the store so that the results can pick up the new total.
  ShowRatingResults(window_);

  // The weight is rounded before the comparison: 499.4 counts as 499 and brings the advice, while
  // 499.5 rounds to the even 500 and does not.
  if (platform::readSetting("Accessorial Service", "Single Shipment Flag", "NONE") == QLatin1String("TRUE") &&
      lastTickedMethod == kSingleShipmentMethod &&
      platform::roundHalfEven(shipmentFieldValue(ShipmentSlot::BilledWeight)) < kSingleShipmentWeight) {
    platform::MsgBox(SingleShipmentAdviceText(), platform::MsgButtons::OK, platform::MsgIcon::None,
                     "Single Shipment Charge Options");
  }
}

// Ticks and quantities are not undone; they are still there at the next showing unless the dialog
// is unloaded.
void frmAccessorials::cmdAccessorialCancel_Click() { done(QDialog::Rejected); }

void frmAccessorials::cmdAccessorialDetails_Click() { ShowAccessorialDetails(this); }

void frmAccessorials::cmdAccessorialHelp_Click() { ShowHelpTopic(GetHelpFileName(), "html\\rate7cdj.htm"); }

bool frmAccessorials::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    // Return on the main keys and Enter on the keypad are separate Qt keys, and both count.
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      for (int i = 0; i < kRows; ++i) {
        if (watched != txtAccessorialCharge[i]) continue;
        int keyAscii = 13;
        txtAccessorialCharge_KeyPress(i, keyAscii);
        // Answering true ends the event here, so neither the line edit nor the dialog acts on
        // Enter.
        if (keyAscii == 0) return true;
      }
    }
  }
  return QDialog::eventFilter(watched, event);
}

int ShowAccessorials(RatingWindow& window) {
  // The dialog prices what it lists: a file cut inside a record is not listed at all.
  const QString damaged = damagedAccessorialFile();
  if (!damaged.isEmpty()) {
    platform::MsgBox(withDamagedFileLine(QStringLiteral("Cannot price the accessorial services"), damaged),
                     platform::MsgButtons::OK, platform::MsgIcon::None, QStringLiteral("Error"));
    return QDialog::Rejected;
  }
  return platform::showModal(frmAccessorials::instance(window));
}

/*
 * Lets the user edit one setting, the Canadian dollars per US dollar, in a small modal dialog.
 * Form_Load shows the stored value, and OK checks the typed text, compares it with the stored
 * value and writes it only when the two differ. A changed value also clears the shown rating
 * result, which was worked out with the old one.
 */
#include "ratingui/frm_curr_conv.h"

#include "engine/shipment_fields.h"
#include "platform/interaction.h"
#include "platform/numbers.h"
#include "platform/settings.h"
#include "ratingui/dialog_placement.h"
#include "ratingui/rating_window.h"
#include "ratingui/rating_results.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmCurrConv::frmCurrConv(RatingWindow& window) : QDialog(&window.dialogOwner()), window_(window) {
  setObjectName("frmCurrConv");
  setWindowTitle("Currency Conversion");
  Label1 = new QLabel("Enter the number of Canadian dollars per US Dollar", this);
  Label2 = new QLabel("1 US dollar =", this);
  txtCurrConv = new QLineEdit(this);
  Label3 = new QLabel("Canadian dollars", this);
  Command1 = new QPushButton("OK", this);
  Command2 = new QPushButton("Cancel", this);
  Command1->setDefault(true);
  txtCurrConv->installEventFilter(this);

  auto* value = new QHBoxLayout;
  value->addWidget(Label2);
  value->addWidget(txtCurrConv);
  value->addWidget(Label3);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(Command1);
  buttons->addWidget(Command2);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Label1);
  layout->addLayout(value);
  layout->addLayout(buttons);

  connect(Command1, &QPushButton::clicked, this, &frmCurrConv::Command1_Click);
  connect(Command2, &QPushButton::clicked, this, &frmCurrConv::Command2_Click);
  adjustSize();
}

void frmCurrConv::Form_Load() {
  PlaceAtRatingFormOffset(window_, *this, 2130, 1140);
  const float value = GetConversionValue();
  // A stored 0 means no conversion and is shown as an empty box; OK on that empty box turns it
  // back into 0, so nothing changes.
  txtCurrConv->setText(value != 0 ? platform::formatMask(value, u"#.####") : QString());
}

void frmCurrConv::Command1_Click() {
  // Held as a float, which is why the typed number is cast to float before the comparison: 1.36 as
  // a double differs from 1.36 as a float and would pass for a change.
  const float old = GetConversionValue();
  const QString typed = txtCurrConv->text();
  // A text that is not a number would be stored as 0 and switch the Canadian totals off unseen.
  if (!typed.trimmed().isEmpty() && !platform::isPlainDecimal(typed)) {
    platform::MsgBox(QStringLiteral("          Invalid Conversion Value          "), platform::MsgButtons::OK,
                     platform::MsgIcon::None, QStringLiteral("Error"));
    txtCurrConv->setFocus();
    txtCurrConv->selectAll();
    // The dialog stays open with the text selected, and the setting is untouched.
    return;
  }
  // An empty box and any spelling of zero, such as "0.00", are stored as a plain 0; other numbers
  // are stored as typed.
  const QString value = platform::numericValue(QStringView(typed)) != 0 ? typed : QStringLiteral("0");
  // Compared at the precision the value is read with, so "1.50" for a stored 1.5 is no change.
  if (static_cast<float>(platform::numericValue(QStringView(value))) != old) {
    platform::writeSetting("Rating", "Conversion Value", value);
    ClearRatingResults(window_, "CLEAR");
  }
  done(QDialog::Accepted);
}

void frmCurrConv::Command2_Click() { done(QDialog::Rejected); }

bool frmCurrConv::eventFilter(QObject* watched, QEvent* event) {
  if (watched == txtCurrConv && event->type() == QEvent::FocusIn) {
    // Queued, because the mouse press that brings the focus places the cursor after FocusIn and
    // would undo a selection made right here.
    QMetaObject::invokeMethod(txtCurrConv, &QLineEdit::selectAll, Qt::QueuedConnection);
  }
  return QDialog::eventFilter(watched, event);
}

int ShowCurrConv(RatingWindow& window) {
  frmCurrConv conversion(window);
  conversion.Form_Load();
  return platform::showModal(conversion);
}

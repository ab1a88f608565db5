/*
 * Asks for a number of copies and prints mailing labels for the entries selected in the labels
 * window. The dialog keeps no selection or stock itself: on OK it fetches both from
 * MailLabelsWindow, turns the entries into addresses with readLabelAddress and passes them to
 * printMailingLabels. The outcome decides whether the dialog closes or stays open for another try.
 */
#include "ladingprint/frm_print_label.h"

#include "lading/address_lists.h"
#include "ladingprint/copy_counts.h"
#include "ladingprint/mail_labels_window.h"
#include "ladingprint/mailing_labels.h"
#include "ladingprint/spin_button.h"
#include "platform/gui/printer.h"
#include "platform/interaction.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

const char* const kPrintLabelTitle = "Print Label";

namespace {

void tell(const QString& text) {
  platform::MsgBox(text, platform::MsgButtons::OK, platform::MsgIcon::Exclamation,
                   QString::fromLatin1(kPrintLabelTitle));
}

}  // namespace

// The labels window is held by reference, so it has to outlive the dialog.
frmPrintLabel::frmPrintLabel(MailLabelsWindow& labels) : QDialog(&labels.dialogOwner()), labels_(labels) {
  setObjectName("frmPrintLabel");
  setWindowTitle(QString::fromLatin1(kPrintLabelTitle));
  setFixedSize(250, 92);

  Label1 = new QLabel(QStringLiteral("&Copies:"), this);
  Label1->setGeometry(12, 14, 50, 21);
  txtCopies = new QLineEdit(this);
  txtCopies->setObjectName("txtCopies");
  txtCopies->setGeometry(64, 14, 48, 21);
  Label1->setBuddy(txtCopies);
  spnCopies = new SpinButton(this);
  spnCopies->setObjectName("spnCopies");
  spnCopies->setGeometry(112, 14, 16, 21);
  cmdOK = new QPushButton(QStringLiteral("OK"), this);
  cmdOK->setObjectName("cmdOK");
  cmdOK->setGeometry(162, 12, 80, 25);
  cmdOK->setDefault(true);
  cmdSetup = new QPushButton(QStringLiteral("&Setup..."), this);
  cmdSetup->setObjectName("cmdSetup");
  cmdSetup->setGeometry(12, 56, 80, 25);
  cmdSetup->setAutoDefault(false);
  cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
  cmdCancel->setObjectName("cmdCancel");
  cmdCancel->setGeometry(162, 56, 80, 25);
  cmdCancel->setAutoDefault(false);

  connect(cmdOK, &QPushButton::clicked, this, &frmPrintLabel::cmdOK_Click);
  connect(cmdSetup, &QPushButton::clicked, this, &frmPrintLabel::cmdSetup_Click);
  connect(cmdCancel, &QPushButton::clicked, this, &frmPrintLabel::cmdCancel_Click);
  connect(spnCopies, &SpinButton::spinUp, this, &frmPrintLabel::spnCopies_SpinUp);
  connect(spnCopies, &SpinButton::spinDown, this, &frmPrintLabel::spnCopies_SpinDown);
}

void frmPrintLabel::Form_Load() {
  // The centring uses the dialog's size, which the constructor has already fixed.
  centreOverOwner(*this, labels_.dialogOwner());
  txtCopies->setText(QStringLiteral("1"));
}

void frmPrintLabel::spnCopies_SpinUp() { txtCopies->setText(spinLabelCopies(txtCopies->text(), +1)); }

void frmPrintLabel::spnCopies_SpinDown() { txtCopies->setText(spinLabelCopies(txtCopies->text(), -1)); }

void frmPrintLabel::cmdSetup_Click() { platform::ShowPrinterSetup(this); }

void frmPrintLabel::cmdCancel_Click() { reject(); }

// accept() closes the dialog; a plain return leaves it open. Bad copies, a bad stock and a stopped
// print take the plain return, so the user can correct something and press OK again.
void frmPrintLabel::cmdOK_Click() {
  const std::optional<int> copies = labelCopies(txtCopies->text());
  if (!copies) {
    tell(QString::fromLatin1(kLabelCopiesMessage));
    txtCopies->setFocus(Qt::OtherFocusReason);
    // Selects the refused text so that the next typing replaces it.
    txtCopies->selectAll();
    return;
  }
  // Zero is a valid answer, unlike unusable text, and closes before the book or the stock is
  // looked at, so neither can raise a message.
  if (*copies == 0) {
    accept();
    return;
  }

  // The selected entries in list order, each read by its key; the ones gone from the book are
  // told afterwards, so that one stale entry does not hold back the others.
  const LabelBook book = LabelBook(labels_.addressType());
  QList<LabelAddress> labels;
  QStringList missing;
  // With three entries selected and the second gone from the book, labels gets the first and third
  // in order and missing gets the second's list text.
  for (const AddressListEntry& entry : labels_.selectedEntries()) {
    LabelAddress label;
    if (readLabelAddress(book, entry.name, entry.city, label)) labels.append(label);
    else missing.append(entry.text);
  }

  // If every entry is gone, labels is empty and a usable stock still gives Printed, so the message
  // about the missing ones appears. The two early returns skip that message; the next OK reads the
  // entries afresh.
  switch (printMailingLabels(labels, labels_.stockTexts(), *copies, platform::Printer())) {
    case LabelPrintResult::BadStock: tell(QString::fromLatin1(kLabelStockSizeMessage)); return;
    case LabelPrintResult::Stopped: return;
    case LabelPrintResult::Printed: break;
  }
  if (!missing.isEmpty()) {
    tell(QStringLiteral("These entries are no longer in the address book and were not printed:\n") +
         missing.join(u'\n'));
  }
  accept();
}

/*
 * Runs the modal dialog that prints the bill on the bill of lading window. The installed callback
 * builds a fresh dialog per call, runs Form_Load to fill it, then shows it. Form_Load leaves its
 * state in the controls and in proNumber_; cmdOK_Click gathers that state into a BillPrintRequest
 * and hands it to PrintBillOfLading together with the owning window. The copies box is the sole
 * store of the copy count: the arrows rewrite its text and OK parses it.
 */
#include "ladingprint/frm_print.h"

#include "common/text_fields.h"
#include "engine/tariff_spec.h"
#include "lading/bol_window.h"
#include "ladingprint/bill_of_lading_assembly.h"
#include "ladingprint/copy_counts.h"
#include "platform/files.h"
#include "platform/gui/printer.h"
#include "platform/gui/twips.h"
#include "platform/interaction.h"
#include "platform/text1252.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace {

// The dialog opens this far right of and below the bill of lading window's corner.
constexpr int kOffsetLeftTwips = 1490;
// A twip is 1/1440 inch, so the offsets come to about 1.03 inches across and 1.28 inches down.
constexpr int kOffsetTopTwips = 1845;

// The name is cut to 15 bytes before it is trimmed, so padding inside those bytes goes too. The
// four-argument arg() fills all places in one pass, so a percent sign in the tariff name is not
// taken for a place marker.
QString ratesCaption() {
  TariffSpec spec;
  GetTariffSpec(spec);
  const QString date = QString::number(spec.EffectiveDate);
  // Month, day and two-digit year: 20260105 reads 01-05-26.
  return QStringLiteral("Includes rates from %1 effective %2-%3-%4")
      .arg(platform::fromWindows1252(platform::trimText(spec.TariffName.left(15))), date.mid(4, 2), date.mid(6, 2),
           date.mid(2, 2));
}

}  // namespace

frmPrint::frmPrint(BolWindow& owner) : QDialog(&owner.dialogOwner()), owner_(owner) {
  setObjectName("frmPrint");
  setWindowTitle("Print");
  setFixedSize(360, 150);

  chkRates = new QCheckBox(this);
  chkRates->setObjectName("chkRates");
  chkRates->setGeometry(12, 12, 336, 22);
  Label1 = new QLabel("Co&pies:", this);
  Label1->setGeometry(12, 48, 50, 22);
  txtCopies = new QLineEdit(this);
  txtCopies->setObjectName("txtCopies");
  txtCopies->setGeometry(64, 48, 48, 22);
  Label1->setBuddy(txtCopies);
  SpinButton1Up = new QToolButton(this);
  SpinButton1Up->setObjectName("SpinButton1Up");
  SpinButton1Up->setArrowType(Qt::UpArrow);
  SpinButton1Up->setGeometry(114, 48, 16, 11);
  SpinButton1Down = new QToolButton(this);
  SpinButton1Down->setObjectName("SpinButton1Down");
  SpinButton1Down->setArrowType(Qt::DownArrow);
  SpinButton1Down->setGeometry(114, 59, 16, 11);
  // Without focus of their own, the arrows leave the caret in the copies box when clicked.
  // Auto-repeat sends clicked again and again while an arrow is held, and each one runs the spin
  // slot.
  for (QToolButton* arrow : {SpinButton1Up, SpinButton1Down}) {
    arrow->setFocusPolicy(Qt::NoFocus);
    arrow->setAutoRepeat(true);
  }

  cmdOK = new QPushButton("&OK", this);
  cmdOK->setObjectName("cmdOK");
  cmdOK->setGeometry(264, 44, 84, 26);
  cmdOK->setDefault(true);
  cmdSetup = new QPushButton("&Setup...", this);
  cmdSetup->setObjectName("cmdSetup");
  cmdSetup->setGeometry(264, 76, 84, 26);
  // With auto-default off here and on Cancel, Enter still means OK when one of these buttons has
  // the focus.
  cmdSetup->setAutoDefault(false);
  cmdCancel = new QPushButton("&Cancel", this);
  cmdCancel->setObjectName("cmdCancel");
  cmdCancel->setGeometry(264, 108, 84, 26);
  cmdCancel->setAutoDefault(false);

  fraPrinting = new QGroupBox(this);
  fraPrinting->setObjectName("fraPrinting");
  fraPrinting->setGeometry(12, 84, 200, 50);
  lblPrinting = new QLabel("Printing...", fraPrinting);
  lblPrinting->setGeometry(12, 12, 176, 26);
  QFont bold = lblPrinting->font();
  bold.setBold(true);
  lblPrinting->setFont(bold);
  Picture1 = new QLabel(this);
  Picture1->setObjectName("Picture1");

  setTabOrder(chkRates, txtCopies);
  setTabOrder(txtCopies, cmdOK);
  setTabOrder(cmdOK, cmdSetup);
  setTabOrder(cmdSetup, cmdCancel);

  connect(cmdOK, &QPushButton::clicked, this, &frmPrint::cmdOK_Click);
  connect(cmdCancel, &QPushButton::clicked, this, &frmPrint::cmdCancel_Click);
  connect(cmdSetup, &QPushButton::clicked, this, &frmPrint::cmdSetup_Click);
  connect(SpinButton1Up, &QToolButton::clicked, this, &frmPrint::SpinButton1_SpinUp);
  connect(SpinButton1Down, &QToolButton::clicked, this, &frmPrint::SpinButton1_SpinDown);
  // Sends the box's events through eventFilter, which is how txtCopies_GotFocus gets called.
  txtCopies->installEventFilter(this);
}

void frmPrint::Form_Load() {
  if (auto* owner = parentWidget()) {
    move(owner->x() + platform::twipsToPixels(kOffsetLeftTwips), owner->y() + platform::twipsToPixels(kOffsetTopTwips));
  }
  txtCopies->setText("1");
  fraPrinting->hide();
  Picture1->hide();
  proNumber_ = QImage(platform::resolveFile("pronum.bmp"));
  if (!proNumber_.isNull()) Picture1->setPixmap(QPixmap::fromImage(proNumber_));
  chkRates->setText(ratesCaption());
  chkRates->setChecked(true);
}

void frmPrint::cmdOK_Click() {
  const std::optional<int> copies = billCopies(txtCopies->text());
  if (!copies) {
    platform::MsgBox(QString::fromLatin1(kBillCopiesMessage), platform::MsgButtons::OK,
                     platform::MsgIcon::Exclamation, QStringLiteral("Print"));
    // This focus reason passes the test in eventFilter, so moving the focus back to the box also
    // runs txtCopies_GotFocus.
    txtCopies->setFocus(Qt::OtherFocusReason);
    return;
  }
  // From here to accept() the steps come in pairs: OK is disabled and enabled again, and the wait
  // cursor pushed on Qt's cursor stack must be popped once. A return added in between has to undo
  // both.
  cmdOK->setEnabled(false);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  fraPrinting->show();
  // Paints at once instead of queueing, so the "Printing..." frame is visible before the print
  // call takes over this thread.
  repaint();
  BillPrintRequest request;
  request.ratesIncluded = chkRates->isChecked();
  request.copies = *copies;
  request.proNumberPicture = proNumber_;
  PrintBillOfLading(owner_, request);
  QApplication::restoreOverrideCursor();
  cmdOK->setEnabled(true);
  accept();
}

void frmPrint::cmdCancel_Click() { reject(); }

void frmPrint::cmdSetup_Click() { platform::ShowPrinterSetup(this); }

// Steps from whatever the box holds now, so a number typed by hand is the starting point.
void frmPrint::SpinButton1_SpinUp() { txtCopies->setText(spinBillCopies(txtCopies->text(), 1)); }

void frmPrint::SpinButton1_SpinDown() { txtCopies->setText(spinBillCopies(txtCopies->text(), -1)); }

void frmPrint::txtCopies_GotFocus() { SelectAllText(); }

// Returning true keeps Qt from delivering the focus event a second time, since the box has already
// handled it here. The call goes through QObject because event() is public there; virtual dispatch
// still reaches the line edit.
bool frmPrint::eventFilter(QObject* watched, QEvent* event) {
  if (watched == txtCopies && event->type() == QEvent::FocusIn) {
    // The box's own handling first, so that the selection made here stays.
    static_cast<QObject*>(txtCopies)->event(event);
    // When the focus returns only because the window became active again, the user's caret and
    // selection are left as they were.
    if (static_cast<QFocusEvent*>(event)->reason() != Qt::ActiveWindowFocusReason) txtCopies_GotFocus();
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

void installBillOfLadingPrinting() {
  setBolPrintDialog([](BolWindow& owner) {
    // The dialog lives on the stack for one modal run. Form_Load must come before showModal, as
    // the constructor leaves the copies box and the rates caption empty.
    frmPrint dialog(owner);
    dialog.Form_Load();
    platform::showModal(dialog);
  });
}

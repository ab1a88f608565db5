/*
 * Runs the dialog that prints a rated shipment. quoteOptions() reads the choices from the
 * controls, and printQuote() hands them to PrintShipment with a target, which is "PRINTER",
 * "SCREEN" or a file name; a screen print goes through printScreen() instead. The constructor
 * records the dialog in one shared pointer and the destructor clears it, which is how the static
 * loaded() and unload() reach it. Form_Load() sets the starting state and has to run before the
 * dialog is shown.
 */
#include "output/frm_print_shipment.h"

#include "common/help_viewer.h"
#include "engine/settings_getters.h"
#include "output/print_shipment.h"
#include "output/save_shipment_line.h"
#include "platform/gui/guarded_printer.h"
#include "platform/gui/printer.h"
#include "platform/gui/twips.h"
#include "platform/gui/window_placement.h"
#include "platform/interaction.h"
#include "platform/program_state.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Answers a reference, so the constructor and destructor can set the pointer through it. The
// pointer does not own the dialog.
frmPrintShipment*& openDialog() {
  static platform::ProgramState<frmPrintShipment*> dialog(&frmPrintShipment::unload);
  return dialog.value();
}

// The settings give "NONE", in exactly these capitals, when there is no direct points file. The
// service choice depends on this answer.
bool directPointsInUse() { return GetDirectPointsFileName() != QLatin1String("NONE"); }

}  // namespace

frmPrintShipment::frmPrintShipment(QWidget* owner) : QDialog(owner) {
  setObjectName("frmPrintShipment");
  setWindowTitle("Print");
  openDialog() = this;

  Frame1 = new QGroupBox("Print &what", this);
  // Qt makes radio buttons with the same parent exclude each other. These two belong to Frame1 and
  // the printer and file buttons to their own box, so the two choices do not disturb each other.
  optPrintShipQuote = new QRadioButton("Rate &Quote", Frame1);
  optPrintShipScreen = new QRadioButton("Scr&een Print", Frame1);
  auto* what = new QVBoxLayout(Frame1);
  what->addWidget(optPrintShipQuote);
  what->addWidget(optPrintShipScreen);

  fraPrintShipInclude = new QGroupBox("&Include", this);
  chkPrintShipCarrier = new QCheckBox("C&arrier name", fraPrintShipInclude);
  chkPrintShipTariff = new QCheckBox("&Tariff and Effective date", fraPrintShipInclude);
  chkPrintShipService = new QCheckBox("Service I&nfo", fraPrintShipInclude);
  chkPrintShipCarrier->setChecked(true);
  chkPrintShipTariff->setChecked(true);
  auto* include = new QVBoxLayout(fraPrintShipInclude);
  include->addWidget(chkPrintShipCarrier);
  include->addWidget(chkPrintShipTariff);
  include->addWidget(chkPrintShipService);

  fraPrintShipPrintTo = new QGroupBox("P&rint to", this);
  optPrintShipPrinter = new QRadioButton("&Printer", fraPrintShipPrintTo);
  optPrintShipFile = new QRadioButton("&File", fraPrintShipPrintTo);
  optPrintShipPrinter->setChecked(true);
  auto* printTo = new QVBoxLayout(fraPrintShipPrintTo);
  printTo->addWidget(optPrintShipPrinter);
  printTo->addWidget(optPrintShipFile);

  fraPrintShipHeadings = new QGroupBox("Hea&dings", this);
  lblPrintShipLine1 = new QLabel("Line &1", fraPrintShipHeadings);
  txtPrintShipLine1 = new QLineEdit(fraPrintShipHeadings);
  lblPrintShipLine2 = new QLabel("Line &2", fraPrintShipHeadings);
  txtPrintShipLine2 = new QLineEdit(fraPrintShipHeadings);
  lblPrintShipLine1->setBuddy(txtPrintShipLine1);
  lblPrintShipLine2->setBuddy(txtPrintShipLine2);
  // A heading is centred on the page's 66 columns.
  txtPrintShipLine1->setMaxLength(kQuoteLineWidth);
  txtPrintShipLine2->setMaxLength(kQuoteLineWidth);
  auto* headings = new QGridLayout(fraPrintShipHeadings);
  headings->addWidget(lblPrintShipLine1, 0, 0);
  headings->addWidget(txtPrintShipLine1, 0, 1);
  headings->addWidget(lblPrintShipLine2, 1, 0);
  headings->addWidget(txtPrintShipLine2, 1, 1);

  cmdPrintShipOk = new QPushButton("&OK", this);
  cmdPrintShipPreview = new QPushButton("Pre&view", this);
  cmdPrintShipSetup = new QPushButton("&Setup...", this);
  cmdPrintShipHelp = new QPushButton("&Help", this);
  cmdPrintShipCancel = new QPushButton("&Cancel", this);
  // Enter in a heading box moves on instead of pressing a button.
  for (QPushButton* button : {cmdPrintShipOk, cmdPrintShipPreview, cmdPrintShipSetup, cmdPrintShipHelp, cmdPrintShipCancel}) {
    button->setAutoDefault(false);
  }

  fraPrinting = new QGroupBox(this);
  lblPrinting = new QLabel("Printing...", fraPrinting);
  auto* printing = new QHBoxLayout(fraPrinting);
  printing->addWidget(lblPrinting);

  auto* left = new QVBoxLayout;
  left->addWidget(Frame1);
  left->addWidget(fraPrintShipInclude);
  left->addWidget(fraPrintShipPrintTo);
  auto* buttons = new QVBoxLayout;
  for (QPushButton* button : {cmdPrintShipOk, cmdPrintShipPreview, cmdPrintShipSetup, cmdPrintShipHelp, cmdPrintShipCancel}) {
    buttons->addWidget(button);
  }
  buttons->addStretch();
  auto* top = new QHBoxLayout;
  top->addLayout(left, 1);
  top->addLayout(buttons);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(fraPrintShipHeadings);
  layout->addWidget(fraPrinting);

  connect(optPrintShipQuote, &QRadioButton::clicked, this, &frmPrintShipment::optPrintShipQuote_Click);
  connect(optPrintShipScreen, &QRadioButton::clicked, this, &frmPrintShipment::optPrintShipScreen_Click);
  connect(cmdPrintShipOk, &QPushButton::clicked, this, &frmPrintShipment::cmdPrintShipOk_Click);
  connect(cmdPrintShipPreview, &QPushButton::clicked, this, &frmPrintShipment::cmdPrintShipPreview_Click);
  connect(cmdPrintShipSetup, &QPushButton::clicked, this, &frmPrintShipment::cmdPrintShipSetup_Click);
  connect(cmdPrintShipHelp, &QPushButton::clicked, this, &frmPrintShipment::cmdPrintShipHelp_Click);
  connect(cmdPrintShipCancel, &QPushButton::clicked, this, &frmPrintShipment::cmdPrintShipCancel_Click);
  // The filter lets the dialog see the keys of both heading boxes before the boxes do.
  txtPrintShipLine1->installEventFilter(this);
  txtPrintShipLine2->installEventFilter(this);
  resize(420, 360);
}

frmPrintShipment::~frmPrintShipment() {
  // Cleared only while it still points here, so a dialog that goes late does not wipe out the
  // entry of a newer one.
  if (openDialog() == this) openDialog() = nullptr;
}

frmPrintShipment* frmPrintShipment::loaded() { return openDialog(); }

void frmPrintShipment::unload() {
  // This only closes the dialog. The object lives on until its owner destroys it, and the pointer
  // is cleared then; with no dialog open nothing happens.
  if (frmPrintShipment* dialog = loaded()) dialog->done(QDialog::Accepted);
}

QuoteOptions frmPrintShipment::quoteOptions() const {
  QuoteOptions options;
  options.carrier = chkPrintShipCarrier->isChecked();
  options.tariff = chkPrintShipTariff->isChecked();
  // A hidden service box counts as not chosen, even if it is checked.
  options.service = !chkPrintShipService->isHidden() && chkPrintShipService->isChecked();
  options.line1 = txtPrintShipLine1->text();
  options.line2 = txtPrintShipLine2->text();
  return options;
}

// Puts the dialog over its owner, if it has one, and starts it on the rate quote with the printing
// notice hidden.
void frmPrintShipment::Form_Load() {
  if (const QWidget* over = parentWidget()) platform::placeAtOffset(*this, *over, 1470, 1455);
  fraPrinting->setVisible(false);
  optPrintShipQuote_Click();
  // Without direct points there is no service information to include, so the box is taken away
  // rather than greyed.
  if (!directPointsInUse()) chkPrintShipService->setVisible(false);
}

// Enables or greys what only a quote uses. The service box is not in the list: it goes grey along
// with the group box around it, because Qt disables the children of a disabled widget. OK, Setup,
// Help and Cancel are left out as well and stay usable for a screen print.
void frmPrintShipment::setQuoteChoicesEnabled(bool on) {
  QWidget* const choices[] = {fraPrintShipInclude, fraPrintShipPrintTo, fraPrintShipHeadings, cmdPrintShipPreview,
                              chkPrintShipCarrier, chkPrintShipTariff,  optPrintShipPrinter,  optPrintShipFile,
                              lblPrintShipLine1,   lblPrintShipLine2,   txtPrintShipLine1,    txtPrintShipLine2};
  for (QWidget* control : choices) control->setEnabled(on);
}

void frmPrintShipment::optPrintShipQuote_Click() {
  // Form_Load calls this directly, so the button has to be checked here. setChecked does not emit
  // clicked, so the handler does not call itself.
  optPrintShipQuote->setChecked(true);
  setQuoteChoicesEnabled(true);
  if (directPointsInUse()) chkPrintShipService->setEnabled(true);
}

void frmPrintShipment::optPrintShipScreen_Click() {
  optPrintShipScreen->setChecked(true);
  setQuoteChoicesEnabled(false);
}

void frmPrintShipment::showPrintingNotice(bool on) {
  fraPrinting->setVisible(on);
  // Painted before the work starts.
  if (on) QCoreApplication::processEvents();
}

// The quote to its target with the choices as they are; the printing notice shows while the
// printer or the file is written, and a finished run unloads the dialog.
void frmPrintShipment::printQuote(const QString& target) {
  const bool screen = target == QLatin1String("SCREEN");
  if (!screen) showPrintingNotice(true);
  // The options are read at this moment, after the notice is up. When PrintShipment answers false
  // the dialog stays open with its choices, and only the notice is taken down.
  if (PrintShipment(target, quoteOptions())) unload();
  else if (!screen) showPrintingNotice(false);
}

void frmPrintShipment::cmdPrintShipOk_Click() {
  // This is asked first because the printer and file buttons keep their checked state while a
  // screen print greys them.
  if (optPrintShipScreen->isChecked()) {
    // A cancelled Save PDF As box printed nothing: the dialog stays for another try.
    if (printScreen()) unload();
    return;
  }
  if (optPrintShipPrinter->isChecked()) {
    printQuote(QStringLiteral("PRINTER"));
    return;
  }
  // Placed 1000 twips right of and 100 below the dialog's corner.
  const QPoint at = frameGeometry().topLeft() + QPoint(platform::twipsToPixels(1000), platform::twipsToPixels(100));
  const QString file = platform::InputBox("Enter the file to print to:", "Print to File", QString(), at);
  // An empty answer or a file that cannot be appended to goes back to the open dialog. The check
  // comes before printQuote, so the printing notice does not flash up for a file that is refused.
  if (file.isEmpty() || !CanAppendToFile(file)) return;
  printQuote(file);
}

// The window the dialog belongs to (the rating window) as it is on the screen; a failure asks Retry
// or Cancel like a quote. False when the Save PDF As box was cancelled.
bool frmPrintShipment::printScreen() {
  QWidget* const over = parentWidget();
  // Without an owner there is no window to picture; true lets the OK button close the dialog all
  // the same.
  if (!over) return true;
  GuardedPrinter guarded(platform::Printer());
  platform::PrintStatus last = platform::PrintStatus::Done;
  // The status of each try is copied out, so last holds that of the latest one. Only Cancelled
  // keeps the dialog open; after any other status the caller unloads it.
  guarded.run([&last, over](platform::PrinterPort&) { return last = platform::printWindowImage(*over); });
  return last != platform::PrintStatus::Cancelled;
}

void frmPrintShipment::cmdPrintShipPreview_Click() { printQuote(QStringLiteral("SCREEN")); }

void frmPrintShipment::cmdPrintShipSetup_Click() { platform::ShowPrinterSetup(this); }

void frmPrintShipment::cmdPrintShipHelp_Click() { ShowHelpTopic(GetHelpFileName(), "html\\rate616c.htm"); }

void frmPrintShipment::cmdPrintShipCancel_Click() { done(QDialog::Rejected); }

// Works on a character code passed by reference: 13 is the carriage return, and setting it to 0
// tells eventFilter that the key is used up. Other codes are left as they are.
void frmPrintShipment::txtPrintShipLine1_KeyPress(int& keyAscii) {
  if (keyAscii != 13) return;
  txtPrintShipLine2->setFocus();
  keyAscii = 0;
}

void frmPrintShipment::txtPrintShipLine2_KeyPress(int& keyAscii) {
  if (keyAscii != 13) return;
  // Enter only moves the focus to OK; it takes a further key press to print.
  cmdPrintShipOk->setFocus();
  keyAscii = 0;
}

bool frmPrintShipment::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress && (watched == txtPrintShipLine1 || watched == txtPrintShipLine2)) {
    const auto* key = static_cast<QKeyEvent*>(event);
    // The main Return key and the keypad's Enter are treated alike, both as code 13.
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      int keyAscii = 13;
      if (watched == txtPrintShipLine1) txtPrintShipLine1_KeyPress(keyAscii);
      else txtPrintShipLine2_KeyPress(keyAscii);
      // True keeps the key from going any further, so neither the heading box nor the dialog acts
      // on the same Enter again. Other keys fall through to QDialog's own filter.
      if (keyAscii == 0) return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

// The dialog lives for this one call, and its destructor clears the shared pointer on return. The
// answer is QDialog::Rejected after Cancel and QDialog::Accepted after unload(), as far as
// showModal passes on the dialog's result.
int ShowPrintShipmentForm(QWidget* owner) {
  frmPrintShipment window(owner);
  window.Form_Load();
  return platform::showModal(window);
}

/*
 * Runs the labels window: it lists an address book, holds the stock in use as text, and opens the
 * stock and copies dialogs. Both dialogs are given the window itself; the stock dialog reads the
 * file name and writes back a saved stock through the MailLabelsWindow methods. The Print button
 * follows from the selection and the file name, so applyPrintRule has to run after a change to
 * either. ShowMailLabels creates the window, calls Form_Load to fill it and then shows it modally.
 */
#include "ladingprint/frm_mail_labels.h"

#include "lading/address_lists.h"
#include "lading/labels_opener.h"
#include "ladingprint/frm_label_stock_define.h"
#include "ladingprint/frm_print_label.h"
#include "platform/interaction.h"

#include <QFileInfo>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace {

QLineEdit* stockBox(QWidget* parent, const char* name, const QString& caption, int y) {
  auto* label = new QLabel(caption, parent);
  label->setGeometry(266, y, 90, 21);
  // Starts at 0, so the boxes hold a number even when no stock has been loaded.
  auto* box = new QLineEdit(QStringLiteral("0"), parent);
  box->setObjectName(name);
  box->setGeometry(358, y, 72, 21);
  label->setBuddy(box);
  return box;
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption, int x, int y) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(name);
  b->setGeometry(x, y, 80, 25);
  // Keeps Enter for Print, the default button, even while another button has the focus.
  b->setAutoDefault(false);
  return b;
}

}  // namespace

frmMailLabels::frmMailLabels(QWidget* owner) : QDialog(owner) {
  setObjectName("frmMailLabels");
  setWindowTitle(QStringLiteral("Print Label"));
  setFixedSize(442, 318);
  buildControls();

  for (int i = 0; i < 3; ++i) {
    // Uses clicked, which setChecked does not emit, so checking the first button in code does not
    // fill the list. The index is captured by value because i is gone when the button is pressed.
    connect(optAddressType[i], &QRadioButton::clicked, this, [this, i] { optAddressType_Click(i); });
  }
  connect(lstViewableList->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          &frmMailLabels::lstViewableList_Click);
  connect(cmdLoadLabel, &QPushButton::clicked, this, &frmMailLabels::cmdLoadLabel_Click);
  connect(cmdLabelNew, &QPushButton::clicked, this, &frmMailLabels::cmdLabelNew_Click);
  connect(cmdDefine, &QPushButton::clicked, this, &frmMailLabels::cmdDefine_Click);
  connect(cmdPrintLabels, &QPushButton::clicked, this, &frmMailLabels::cmdPrintLabels_Click);
  connect(cmdCancel, &QPushButton::clicked, this, &frmMailLabels::cmdCancel_Click);
}

void frmMailLabels::buildControls() {
  frmAddressType = new QGroupBox(QStringLiteral("Address Type"), this);
  frmAddressType->setObjectName("frmAddressType");
  frmAddressType->setGeometry(8, 8, 250, 48);
  const char* captions[] = {"Shipper", "Consignee", "3rd Party"};
  for (int i = 0; i < 3; ++i) {
    optAddressType[i] = new QRadioButton(QString::fromLatin1(captions[i]), frmAddressType);
    optAddressType[i]->setObjectName("optAddressType");
    const int left[] = {8, 84, 172};
    // The middle button is wider for its caption and still fits: 84 + 86 ends at 170, just before
    // the third at 172.
    optAddressType[i]->setGeometry(left[i], 20, i == 1 ? 86 : 74, 20);
  }
  // Must agree with the fillList(0) in Form_Load: addressType reads the buttons, while the entries
  // come from the list.
  optAddressType[0]->setChecked(true);

  lstSortingList = new QListWidget(this);
  lstSortingList->setObjectName("lstSortingList");
  lstSortingList->setVisible(false);
  lstViewableList = new AddressListBox(this);
  lstViewableList->setAccessibleName(QStringLiteral("Addresses to print"));  // no label stands beside it
  lstViewableList->setObjectName("lstViewableList");
  lstViewableList->setGeometry(8, 64, 250, 246);
  // In this mode a plain click turns one row on or off and leaves the others selected.
  lstViewableList->setSelectionMode(QAbstractItemView::MultiSelection);

  lblLabelStock = new QLabel(QStringLiteral("Label Stock:"), this);
  lblLabelStock->setGeometry(266, 12, 80, 21);
  lblLabelFilename = new QLabel(this);
  lblLabelFilename->setObjectName("lblLabelFilename");
  lblLabelFilename->setGeometry(266, 34, 168, 21);
  lblLabelFilename->setFrameStyle(QFrame::Panel | QFrame::Sunken);

  txtHeight = stockBox(this, "txtHeight", QStringLiteral("Height (in):"), 64);
  txtWidth = stockBox(this, "txtWidth", QStringLiteral("Width (in):"), 90);
  txtMargin = stockBox(this, "txtMargin", QStringLiteral("Margin (in):"), 116);
  txtStartCol = stockBox(this, "txtStartCol", QStringLiteral("Start column:"), 142);
  txtStartRow = stockBox(this, "txtStartRow", QStringLiteral("Start row:"), 168);

  cmdLoadLabel = button(this, "cmdLoadLabel", QStringLiteral("Load Label"), 266, 202);
  cmdLabelNew = button(this, "cmdLabelNew", QStringLiteral("New Label"), 352, 202);
  cmdDefine = button(this, "cmdDefine", QStringLiteral("Edit Label"), 266, 234);
  cmdPrintLabels = button(this, "cmdPrintLabels", QStringLiteral("Print"), 266, 285);
  cmdCancel = button(this, "cmdCancel", QStringLiteral("Cancel"), 352, 285);
  cmdPrintLabels->setDefault(true);
}

void frmMailLabels::Form_Load() {
  if (parentWidget()) centreOverOwner(*this, *parentWidget());
  // Edit Label stays disabled until cmdLoadLabel_Click has read a stock file.
  cmdDefine->setEnabled(false);
  fillList(0);

  // The user's default label; a value of one character is no path.
  const QString value = readDefaultLabel();
  if (value.size() > 1) {
    LabelStockRecord record;
    // When the default label cannot be read, the boxes keep their 0 and the file name stays empty,
    // which keeps Print disabled.
    if (LoadLabelFile(value, record)) {
      showStock(labelStockTexts(record));
      setLabelFilename(FileNameFromPath(value));
    } else {
      platform::MsgBox(defaultLabelNotLoadedMessage(value), platform::MsgButtons::OK, platform::MsgIcon::Exclamation,
                       QStringLiteral("Error Loading Label Template"));
    }
  }
  // Needed even though setLabelFilename applies the rule: without a default label that method is
  // not reached, and Print would stay enabled as it was created.
  applyPrintRule();
}

// Any index other than 0 or 1 lists the third parties, which have a fill function of their own.
void frmMailLabels::fillList(int index) {
  lstSortingList->clear();
  lstViewableList->clear();
  if (index == 0) FillAddressList(*lstViewableList, kShipperFile);
  else if (index == 1) FillAddressList(*lstViewableList, kConsigneeFile);
  else FillThirdPartyList(*lstViewableList, kThirdPartyFile);
}

void frmMailLabels::optAddressType_Click(int index) {
  fillList(index);
  // Clearing a list resets its selection without a selectionChanged signal, so the rule is applied
  // by hand; otherwise Print could stay enabled with nothing selected.
  applyPrintRule();
}

int frmMailLabels::addressType() const {
  for (int i = 0; i < 3; ++i) {
    if (optAddressType[i]->isChecked()) return i;
  }
  return 0;
}

void frmMailLabels::lstViewableList_Click() { applyPrintRule(); }

void frmMailLabels::lblLabelFilename_Change() { applyPrintRule(); }

void frmMailLabels::setLabelFilename(const QString& name) {
  // Loading a file of the same name from another folder stops here. That is enough, because the
  // rule asks only whether the name is empty.
  if (lblLabelFilename->text() == name) return;
  lblLabelFilename->setText(name);
  lblLabelFilename_Change();
}

void frmMailLabels::applyPrintRule() {
  cmdPrintLabels->setEnabled(!lstViewableList->selectedRows().isEmpty() && !lblLabelFilename->text().isEmpty());
}

LabelStockTexts frmMailLabels::stockTexts() const {
  return {txtHeight->text(), txtWidth->text(), txtMargin->text(), txtStartCol->text(), txtStartRow->text()};
}

QWidget& frmMailLabels::dialogOwner() { return *this; }

QString frmMailLabels::labelFilename() const { return lblLabelFilename->text(); }

// Read from the list at each call, in the order selectedRows gives; the result is empty when
// nothing is selected.
QList<AddressListEntry> frmMailLabels::selectedEntries() const {
  QList<AddressListEntry> entries;
  for (const int row : lstViewableList->selectedRows()) entries.append(lstViewableList->entry(row));
  return entries;
}

// Sets the boxes only, without checking the texts or changing the file name, so code that loads a
// file calls setLabelFilename as well.
void frmMailLabels::showStock(const LabelStockTexts& texts) {
  txtHeight->setText(texts.height);
  txtWidth->setText(texts.width);
  txtMargin->setText(texts.margin);
  txtStartCol->setText(texts.startColumn);
  txtStartRow->setText(texts.startRow);
}

void frmMailLabels::cmdLoadLabel_Click() {
  const QString path = askLabelFile(this, LabelFileBox::Load);
  if (path.isEmpty()) return;

  LabelStockRecord record;
  // The file is read only if it passes IsLabelFile. The record is local, so a failed read cannot
  // disturb the boxes.
  if (!IsLabelFile(path) || !LoadLabelFile(path, record)) {
    platform::MsgBox(labelNotValidMessage(path), platform::MsgButtons::OK, platform::MsgIcon::Exclamation,
                     QStringLiteral("Error loading Label Template"));
    return;
  }
  showStock(labelStockTexts(record));
  // Only the name is kept, without its folders.
  setLabelFilename(QFileInfo(path).fileName());
  cmdDefine->setEnabled(true);
}

void frmMailLabels::cmdDefine_Click() {
  // The dialog holds a reference to this window and returns its result through showStock, so the
  // boxes change only after a successful save and the modal result is not needed.
  frmLabelStockDefine dialog(*this);
  dialog.txtLabelHeight->setText(txtHeight->text());
  dialog.txtLabelWidth->setText(txtWidth->text());
  dialog.txtMarginHeight->setText(txtMargin->text());
  dialog.txtStartInColumn->setText(txtStartCol->text());
  dialog.txtStartRow->setText(txtStartRow->text());
  dialog.Form_Load();
  platform::showModal(dialog);
}

void frmMailLabels::cmdLabelNew_Click() {
  // The dialog's boxes start empty, while this window keeps its own stock unless a new one is
  // saved.
  frmLabelStockDefine dialog(*this);
  dialog.Form_Load();
  platform::showModal(dialog);
}

void frmMailLabels::cmdPrintLabels_Click() {
  frmPrintLabel dialog(*this);
  dialog.Form_Load();
  platform::showModal(dialog);
}

void frmMailLabels::cmdCancel_Click() { reject(); }

int ShowMailLabels(QWidget* owner) {
  // Lives on the stack although it has a parent: it is destroyed on return, before the owner, so
  // the owner does not delete it again.
  frmMailLabels window(owner);
  window.Form_Load();
  return platform::showModal(window);
}

void registerMailLabelsWindow() {
  // The opener passes a reference, so a window opened this way has an owner to be centred over;
  // the modal result is dropped.
  registerMailLabelsOpener([](QWidget& owner) { ShowMailLabels(&owner); });
}

/*
 * Lets the user choose which shipment fields are saved, in what order, to which file and with
 * which delimiter and separator. Form_Load reads the settings into the controls, and
 * FillSaveSetupFields splits the fields between an available list and a saved list. The buttons
 * then only move lines between or within these lists; the settings stay untouched until OK, when
 * storeLayout turns each line's row into its field's stored position. Each line carries its field
 * number and stored name as item data, so that the shown text is never needed to find the field
 * again.
 */
#include "output/frm_save_setup.h"

#include "common/help_viewer.h"
#include "engine/settings_getters.h"
#include "geo/service_guide.h"
#include "geo/us_city.h"
#include "output/save_shipment_line.h"
#include "platform/gui/window_placement.h"
#include "platform/interaction.h"
#include "platform/settings.h"

#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kFieldRole = Qt::UserRole;         // the field number a list line stands for
constexpr int kStoredNameRole = Qt::UserRole + 1;  // its name as the settings hold it

// Shown in the file box when the settings name no file; Browse takes this text to mean that no
// file is chosen yet.
constexpr char kDefaultPathText[] = "*.shp";
constexpr char kAccessorialName[] = "Accessorial Charge";
constexpr char kSpecialServiceName[] = "Special Service Charge";

// Not a value a settings file can give back: tells a missing key from any stored value.
const QString& missingValue() {
  static const QString missing(QChar(0xFFFF));
  return missing;
}

// Gives the raw text, a name and a position parted by a comma. Callers compare it with
// missingValue() before using it, since an absent key comes back as that marker and not as an
// empty text.
QString storedValue(int field) {
  return platform::readSetting(kSaveShipmentsSection, savedFieldKey(field), missingValue());
}

// The accessorial field is listed under the program's own label for those charges.
QString displayValue(const QString& value) {
  // sizeof counts the closing null of the literal, so 1 is taken off, which leaves 18 characters.
  const qsizetype length = qsizetype(sizeof(kAccessorialName) - 1);
  if (GetAccessorialLabel() == QLatin1String("Special Services") && value.size() > length &&
      value.startsWith(QLatin1String(kAccessorialName))) {
    // Only the leading words are swapped and the rest is kept, position included: "Accessorial
    // Charge 1,05" becomes "Special Service Charge 1,05". A value that is nothing but the name
    // stays as it is, because of the size test above.
    return QLatin1String(kSpecialServiceName) + value.mid(length);
  }
  return value;
}

// Whether the installation gives the field at all: city names only with a city file; the
// direct-point labels, terminals and service time only when they are not looked up from files.
bool fieldOffered(int field, const QString& value) {
  // Field numbers are part of the settings keys, so these cases must stay in step with
  // savedFieldKey. A number without a case is offered in every installation.
  switch (field) {
    case 2:
    case 6: return GetCityStateFileName() != QLatin1String("NONE");
    case 3:
    case 4:
    case 7:
    case 8: return GetZipTerminalFilePath() == QLatin1String("NONE");
    case 9: return GetServiceTimeMatrixPath() == QLatin1String("NONE");
    case 66:
    case 67:
    case 68:
      // These three fields are judged by their own stored text and not by a file setting. The test
      // looks at the start of the text, so "NONE,0" is left out as well as "NONE".
      return !value.startsWith(QLatin1String("NONE")) &&
             !(value.size() >= 7 && value.startsWith(QLatin1String("NOTUSED")));
    default: return true;
  }
}

// The shown name may be the relabelled one, so the stored name travels beside it for storeLayout.
// The item has no owner until a list takes it.
QListWidgetItem* fieldItem(const QString& displayName, int field, const QString& storedName) {
  auto* item = new QListWidgetItem(displayName);
  item->setData(kFieldRole, field);
  item->setData(kStoredNameRole, storedName);
  return item;
}

// Moves lines to the end of the other list in their present order. takeItem hands the item over to
// the caller and addItem gives it to the new list, so its field number and stored name go along.
void moveLines(QListWidget* from, QListWidget* to, bool selectedOnly) {
  for (int row = 0; row < from->count();) {
    if (selectedOnly && !from->item(row)->isSelected()) {
      ++row;
      continue;
    }
    // The row is not advanced after a take, because the next line slides into its place. With A, B
    // and C in the available list and A and C selected, A leaves row 0, B is passed over at row 0,
    // and C is taken from row 1.
    QListWidgetItem* item = from->takeItem(row);
    item->setSelected(false);
    to->addItem(item);
  }
}

// A missing key reads as the marker, which differs from any value given here, so it is written
// even when the value is empty.
void writeWhenChanged(const QString& key, const QString& value) {
  if (platform::readSetting(kSaveShipmentsSection, key, missingValue()) != value) {
    platform::writeSetting(kSaveShipmentsSection, key, value);
  }
}

// Pads to two digits: 3 gives "03" and 12 gives "12". The width is a minimum, so 100 would keep
// its three digits.
QString positionText(int position) { return QStringLiteral("%1").arg(position, 2, 10, QLatin1Char('0')); }

}  // namespace

frmSaveSetup::frmSaveSetup(QWidget* owner) : QDialog(owner) {
  setObjectName("frmSaveSetup");
  setWindowTitle("Save Shipments");

  txtSaveSetupFile = new QLineEdit(this);
  cmdSaveSetupBrowse = new QPushButton("&Browse...", this);
  cboSaveSetupDelimiter = new QComboBox(this);
  cboSaveSetupSeparator = new QComboBox(this);
  // Other delimiters and separators stored in the settings are shown and kept as they are.
  cboSaveSetupDelimiter->setEditable(true);
  cboSaveSetupSeparator->setEditable(true);
  lstSaveSetupFromList = new QListWidget(this);
  lstSaveSetupToList = new QListWidget(this);
  // Several available lines can be added at once, while the saved list selects one line, the one
  // that Up and Down move.
  lstSaveSetupFromList->setSelectionMode(QAbstractItemView::ExtendedSelection);
  lstSaveSetupToList->setSelectionMode(QAbstractItemView::SingleSelection);
  cmdSaveSetupAdd = new QPushButton("&Add >", this);
  cmdSaveSetupAddAll = new QPushButton("Add A&ll >>", this);
  cmdSaveSetupRemove = new QPushButton("< &Remove", this);
  cmdSaveSetupRemoveAll = new QPushButton("<< Remo&ve All", this);
  cmdSaveSetupUp = new QPushButton("&Up", this);
  cmdSaveSetupDown = new QPushButton("&Down", this);
  cmdSaveSetupOK = new QPushButton("OK", this);
  cmdSaveSetupCancel = new QPushButton("Cancel", this);
  cmdSaveSetupHelp = new QPushButton("&Help", this);
  cmdSaveSetupOK->setDefault(true);
  guageSaveSetup = new QProgressBar(this);
  lblSaveSetupGuage = new QLabel("Saving the layout...", this);

  auto* fileLabel = new QLabel("&Save Shipments In:", this);
  fileLabel->setBuddy(txtSaveSetupFile);
  auto* delimiterLabel = new QLabel("&Text Delimiter:", this);
  delimiterLabel->setBuddy(cboSaveSetupDelimiter);
  auto* separatorLabel = new QLabel("Field Se&parator:", this);
  separatorLabel->setBuddy(cboSaveSetupSeparator);

  auto* fileRow = new QHBoxLayout;
  fileRow->addWidget(txtSaveSetupFile, 1);
  fileRow->addWidget(cmdSaveSetupBrowse);
  auto* choices = new QHBoxLayout;
  choices->addWidget(delimiterLabel);
  choices->addWidget(cboSaveSetupDelimiter);
  choices->addSpacing(12);
  choices->addWidget(separatorLabel);
  choices->addWidget(cboSaveSetupSeparator);
  choices->addStretch();

  auto* moves = new QVBoxLayout;
  moves->addStretch();
  for (QPushButton* button : {cmdSaveSetupAdd, cmdSaveSetupAddAll, cmdSaveSetupRemove, cmdSaveSetupRemoveAll}) {
    moves->addWidget(button);
  }
  moves->addStretch();
  auto* order = new QVBoxLayout;
  order->addStretch();
  order->addWidget(cmdSaveSetupUp);
  order->addWidget(cmdSaveSetupDown);
  order->addStretch();
  auto* lists = new QGridLayout;
  lists->addWidget(new QLabel("Fields available:", this), 0, 0);
  lists->addWidget(new QLabel("Fields saved, in order:", this), 0, 2);
  lists->addWidget(lstSaveSetupFromList, 1, 0);
  lists->addLayout(moves, 1, 1);
  lists->addWidget(lstSaveSetupToList, 1, 2);
  lists->addLayout(order, 1, 3);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(lblSaveSetupGuage);
  buttons->addWidget(guageSaveSetup, 1);
  buttons->addStretch();
  buttons->addWidget(cmdSaveSetupOK);
  buttons->addWidget(cmdSaveSetupCancel);
  buttons->addWidget(cmdSaveSetupHelp);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(fileLabel);
  layout->addLayout(fileRow);
  layout->addLayout(choices);
  layout->addLayout(lists, 1);
  layout->addLayout(buttons);

  connect(cmdSaveSetupAdd, &QPushButton::clicked, this, &frmSaveSetup::cmdSaveSetupAdd_Click);
  connect(cmdSaveSetupAddAll, &QPushButton::clicked, this, &frmSaveSetup::cmdSaveSetupAddAll_Click);
  connect(cmdSaveSetupRemove, &QPushButton::clicked, this, &frmSaveSetup::cmdSaveSetupRemove_Click);
  connect(cmdSaveSetupRemoveAll, &QPushButton::clicked, this, &frmSaveSetup::cmdSaveSetupRemoveAll_Click);
  connect(cmdSaveSetupUp, &QPushButton::clicked, this, &frmSaveSetup::cmdSaveSetupUp_Click);
  connect(cmdSaveSetupDown, &QPushButton::clicked, this, &frmSaveSetup::cmdSaveSetupDown_Click);
  connect(cmdSaveSetupBrowse, &QPushButton::clicked, this, &frmSaveSetup::cmdSaveSetupBrowse_Click);
  connect(cmdSaveSetupOK, &QPushButton::clicked, this, &frmSaveSetup::cmdSaveSetupOK_Click);
  connect(cmdSaveSetupCancel, &QPushButton::clicked, this, &frmSaveSetup::cmdSaveSetupCancel_Click);
  connect(cmdSaveSetupHelp, &QPushButton::clicked, this, &frmSaveSetup::cmdSaveSetupHelp_Click);
  // The filter sees Enter before the box does; otherwise the key would go on to the dialog and
  // press its default button, OK.
  txtSaveSetupFile->installEventFilter(this);
  resize(560, 380);
}

// Must run before the dialog is shown, as the constructor leaves the boxes and lists empty and the
// progress bar visible.
void frmSaveSetup::Form_Load() {
  if (const QWidget* over = parentWidget()) platform::placeAtOffset(*this, *over, 915, 1200);
  const QString path = GetSaveShipmentsIn();
  txtSaveSetupFile->setText(path == QLatin1String("NONE") ? QString(kDefaultPathText) : path);
  cboSaveSetupDelimiter->clear();
  cboSaveSetupDelimiter->addItems({"\"", "'", "(none)"});
  // Set after the items are added, because the first items put into an empty box make its first
  // entry current. As the box is editable, a text outside the list is shown too.
  cboSaveSetupDelimiter->setCurrentText(GetSaveShipmentsDelimiter());
  cboSaveSetupSeparator->clear();
  cboSaveSetupSeparator->addItems({",", "(tab)", "(space)", "(none)"});
  cboSaveSetupSeparator->setCurrentText(GetSaveShipmentsSeparator());
  lblSaveSetupGuage->setVisible(false);
  guageSaveSetup->setVisible(false);
  FillSaveSetupFields();
}

// Rebuilds both lists from the settings. Fields missing there, marked as not used or not offered
// by this installation get no line; position 0 puts a field in the available list and any other
// position in the saved one.
void frmSaveSetup::FillSaveSetupFields() {
  struct Saved {
    double position;
    QListWidgetItem* item;
  };
  QList<Saved> saved;
  lstSaveSetupFromList->clear();
  lstSaveSetupToList->clear();
  for (int field = 1; field <= kSavedFieldCount; ++field) {
    const QString stored = storedValue(field);
    if (stored == missingValue()) continue;
    const QString value = displayValue(stored);
    const SavedFieldLayout layout = parseSavedFieldLayout(value);
    // "NOTUSED,0" is what older versions stored for a field they did not have.
    if (value == QLatin1String("NOTUSED") || layout.name == QLatin1String("NOTUSED")) continue;
    if (!fieldOffered(field, value)) continue;
    // The name shown comes from the relabelled value, the one kept with the item from the stored
    // value, so that the program's label does not reach the settings.
    QListWidgetItem* item = fieldItem(layout.name, field, parseSavedFieldLayout(stored).name);
    if (layout.position == 0) {
      lstSaveSetupFromList->addItem(item);
    } else {
      // Held back until all fields are read, since field order need not be saved order.
      saved.append({layout.position, item});
    }
  }
  // Position order keeps a stored layout as it is when OK is pressed without a change.
  std::stable_sort(saved.begin(), saved.end(), [](const Saved& a, const Saved& b) { return a.position < b.position; });
  // The sort is stable, so fields with equal positions stay in field order: field 5 at 2, field 9
  // at 1 and field 12 at 2 are listed as 9, 5, 12.
  for (const Saved& entry : saved) lstSaveSetupToList->addItem(entry.item);
  updateMoveButtons();
}

// Called after each fill and move, because the buttons depend on whether their source list holds
// any line, not on what is selected.
void frmSaveSetup::updateMoveButtons() {
  const bool offered = lstSaveSetupFromList->count() > 0;
  const bool chosen = lstSaveSetupToList->count() > 0;
  cmdSaveSetupAdd->setEnabled(offered);
  cmdSaveSetupAddAll->setEnabled(offered);
  cmdSaveSetupRemove->setEnabled(chosen);
  cmdSaveSetupRemoveAll->setEnabled(chosen);
}

void frmSaveSetup::cmdSaveSetupAdd_Click() {
  moveLines(lstSaveSetupFromList, lstSaveSetupToList, true);
  updateMoveButtons();
}

void frmSaveSetup::cmdSaveSetupAddAll_Click() {
  moveLines(lstSaveSetupFromList, lstSaveSetupToList, false);
  updateMoveButtons();
}

void frmSaveSetup::cmdSaveSetupRemove_Click() {
  moveLines(lstSaveSetupToList, lstSaveSetupFromList, true);
  updateMoveButtons();
}

void frmSaveSetup::cmdSaveSetupRemoveAll_Click() {
  moveLines(lstSaveSetupToList, lstSaveSetupFromList, false);
  updateMoveButtons();
}

void frmSaveSetup::cmdSaveSetupUp_Click() {
  const int row = lstSaveSetupToList->currentRow();
  // Row 0 has nowhere to go and -1 means no current line. A line can be current without being
  // selected, and then it is not moved either.
  if (row <= 0 || !lstSaveSetupToList->currentItem()->isSelected()) return;
  QListWidgetItem* item = lstSaveSetupToList->takeItem(row);
  lstSaveSetupToList->insertItem(row - 1, item);
  // Taking the line out loses its selection; making it current again lets repeated presses carry
  // the same line further.
  lstSaveSetupToList->setCurrentItem(item);
}

void frmSaveSetup::cmdSaveSetupDown_Click() {
  const int row = lstSaveSetupToList->currentRow();
  // The last line stays where it is. In a list of three, rows 0 and 1 can move down and row 2
  // cannot.
  if (row < 0 || row >= lstSaveSetupToList->count() - 1 || !lstSaveSetupToList->currentItem()->isSelected()) return;
  QListWidgetItem* item = lstSaveSetupToList->takeItem(row);
  lstSaveSetupToList->insertItem(row + 1, item);
  lstSaveSetupToList->setCurrentItem(item);
}

void frmSaveSetup::cmdSaveSetupBrowse_Click() {
  QFileDialog box(this, "Save Shipments In");
  // The program's own dialog, drawn like its other windows; the file is appended to, so an
  // existing one is no reason to ask.
  box.setOption(QFileDialog::DontUseNativeDialog);
  box.setOption(QFileDialog::DontConfirmOverwrite);
  box.setAcceptMode(QFileDialog::AcceptSave);
  box.setFileMode(QFileDialog::AnyFile);
  box.setNameFilters({"*.shp", "*.*"});
  box.setDefaultSuffix("shp");
  const QString current = txtSaveSetupFile->text();
  // The pattern text is no file name, so the box opens without a selection in that case.
  if (!current.isEmpty() && current != QLatin1String(kDefaultPathText)) box.selectFile(current);
  // Cancelling leaves the text in the file box as it was.
  if (platform::showModal(box) != QDialog::Accepted) return;
  const QStringList chosen = box.selectedFiles();
  if (!chosen.isEmpty() && !chosen.front().isEmpty()) txtSaveSetupFile->setText(chosen.front());
}

// Both checks come before anything is written, and a failed one leaves the dialog open with its
// lists unchanged. Only after storeLayout does the dialog close as accepted.
void frmSaveSetup::cmdSaveSetupOK_Click() {
  if (!CanAppendToFile(txtSaveSetupFile->text())) return;
  if (lstSaveSetupToList->count() == 0) {
    platform::MsgBox("You must specify the fields to save", platform::MsgButtons::OK, platform::MsgIcon::None, "Error");
    cmdSaveSetupAddAll->setFocus();
    return;
  }
  storeLayout();
  done(QDialog::Accepted);
}

void frmSaveSetup::storeLayout() {
  const int lines = lstSaveSetupToList->count();
  lblSaveSetupGuage->setVisible(true);
  guageSaveSetup->setVisible(true);
  // One step for the first key, one for each saved line, and the rest at the end: four lines give
  // a range of 7, the bar stands at 5 after the loop and is then filled.
  guageSaveSetup->setRange(0, lines + 3);
  guageSaveSetup->setValue(0);

  // Unchanged keys are not rewritten, so that OK without a change leaves the settings file alone.
  writeWhenChanged("Saving Shipments", "YES");
  guageSaveSetup->setValue(1);
  writeWhenChanged("Save Shipments In", txtSaveSetupFile->text());
  writeWhenChanged("Save Shipments Delimiter", cboSaveSetupDelimiter->currentText());
  writeWhenChanged("Save Shipments Separator", cboSaveSetupSeparator->currentText());

  // Each field ends at its position in the To list, or at 0; a field the settings do not hold
  // stays out of them.
  QList<int> positions(kSavedFieldCount + 1, 0);
  QList<QString> listedNames(kSavedFieldCount + 1);
  for (int row = 0; row < lines; ++row) {
    const QListWidgetItem* item = lstSaveSetupToList->item(row);
    const int field = item->data(kFieldRole).toInt();
    if (field < 1 || field > kSavedFieldCount) continue;
    // Rows count from 0 but positions from 1, because 0 means that the field is not saved.
    positions[field] = row + 1;
    listedNames[field] = item->data(kStoredNameRole).toString();
  }
  for (int field = 1; field <= kSavedFieldCount; ++field) {
    // Read again from the settings, so the name written back is the stored one; the name kept with
    // the line serves only if the key is gone by now. A field the settings hold but neither list
    // shows also ends at 0.
    const QString stored = storedValue(field);
    const bool listed = positions[field] > 0;
    if (stored == missingValue() && !listed) continue;
    const QString name = stored == missingValue() ? listedNames[field] : parseSavedFieldLayout(stored).name;
    // A field stored as "X,05" and now on the third row is written as "X,03"; taken off the list,
    // it becomes "X,0".
    writeWhenChanged(savedFieldKey(field), name + ',' + (listed ? positionText(positions[field]) : QStringLiteral("0")));
    if (listed) {
      guageSaveSetup->setValue(guageSaveSetup->value() + 1);
      // Painted at once, since no events are handled while this loop runs.
      guageSaveSetup->repaint();
    }
  }
  // The full bar, seen once before the window goes.
  guageSaveSetup->setValue(guageSaveSetup->maximum());
  guageSaveSetup->repaint();
}

void frmSaveSetup::cmdSaveSetupCancel_Click() { done(QDialog::Rejected); }

void frmSaveSetup::cmdSaveSetupHelp_Click() { ShowHelpTopic(GetHelpFileName(), "html\\rate5jsj.htm"); }

// Setting the code to 0 tells eventFilter to swallow the key.
void frmSaveSetup::txtSaveSetupFile_KeyPress(int& keyAscii) {
  if (keyAscii == 13) keyAscii = 0;
}

// Return and the keypad's Enter are both passed on as code 13. Other keys, and events of other
// widgets, go to the base class.
bool frmSaveSetup::eventFilter(QObject* watched, QEvent* event) {
  if (watched == txtSaveSetupFile && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      int keyAscii = 13;
      txtSaveSetupFile_KeyPress(keyAscii);
      if (keyAscii == 0) return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

// The dialog lives on the stack and is gone when this returns, so a caller has only the result and
// the settings to go by.
int ShowSaveSetupForm(QWidget* owner) {
  frmSaveSetup window(owner);
  window.Form_Load();
  return platform::showModal(window);
}

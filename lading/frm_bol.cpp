#include "lading/frm_bol.h"

#include "common/frm_splash.h"
#include "common/text_fields.h"
#include "lading/bol_dialog_support.h"
#include "lading/bol_stores.h"
#include "lading/bol_title.h"
#include "lading/labels_opener.h"
#include "platform/dates.h"
#include "platform/files.h"
#include "platform/gui/window_placement.h"
#include "platform/interaction.h"
#include "platform/numbers.h"
#include "platform/program_state.h"
#include "platform/settings.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QFocusEvent>
#include <QGroupBox>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <functional>

namespace {

// The window, once made; unloading it is its part of the program-state reset.
frmBOL*& storedInstance() {
  static platform::ProgramState<frmBOL*> form(&frmBOL::unload);
  return form.value();
}

void unlinkPrintDialog();

std::function<void(BolWindow&)>& printDialog() {
  static platform::ProgramState<std::function<void(BolWindow&)>> show(unlinkPrintDialog);
  return show.value();
}
void unlinkPrintDialog() { printDialog() = nullptr; }

// The window is 9000 twips wide.
constexpr int kWindowWidth = 600;
constexpr int kWindowHeight = 486;
constexpr int kBoxHeight = 21;
constexpr int kRowTop = 52;
constexpr int kRowStep = 23;

// The events a field's handlers take; empty ones are not handled.
struct FieldEvents {
  std::function<void()> gotFocus;
  std::function<void(int&)> keyPress;
  std::function<void()> lostFocus;
};

QHash<QObject*, FieldEvents>& fieldEvents() {
  static QHash<QObject*, FieldEvents> events;
  return events;
}

QLineEdit* box(QWidget* parent, const char* name, int x, int y, int width) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(name);
  edit->setGeometry(x, y, width, kBoxHeight);
  return edit;
}

QLabel* label(QWidget* parent, const QString& text, int x, int y, int width, int height = kBoxHeight) {
  auto* l = new QLabel(text, parent);
  l->setGeometry(x, y, width, height);
  return l;
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption, int x, int y, int width) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(name);
  b->setGeometry(x, y, width, 23);
  return b;
}

QRadioButton* option(QWidget* parent, const char* name, const QString& caption, int x, int y, int width) {
  auto* o = new QRadioButton(caption, parent);
  o->setObjectName(name);
  o->setGeometry(x, y, width, 20);
  return o;
}

// A moved focus, not the window losing or regaining activation or a popup coming and going.
bool focusMoved(QEvent* event) {
  const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
  return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

}  // namespace

void frmBOL::setSplashMinimumForTests(int ms) { frmmainmenu::setMinimumTimeForTests(ms); }

void frmBOL::setPrintDialog(std::function<void(BolWindow&)> show) { printDialog() = std::move(show); }

void frmBOL::cmdPrint_Click() {
  storeRowBeingTyped();
  if (!printedWeightsAccepted() || !amountsAccepted()) return;
  if (printDialog()) printDialog()(*this);
}

frmBOL& frmBOL::instance() {
  if (!storedInstance()) storedInstance() = new frmBOL;
  return *storedInstance();
}

bool frmBOL::isLoaded() { return storedInstance() != nullptr; }

void frmBOL::unload() {
  frmBOL* form = storedInstance();
  storedInstance() = nullptr;
  delete form;
}

frmBOL::frmBOL() {
  setObjectName("frmBOL");
  setFixedSize(kWindowWidth, kWindowHeight);
  buildControls();
  installEvents();
  registerAddressBookEvents({[this](AddressSide side, const QString& name) { showSavedParty(side, name); },
                             [this](AddressSide side) { clearRemovedParty(side); },
                             [this](AddressSide side) { disableEmptiedBook(side); }});
}

frmBOL::~frmBOL() {
  registerAddressBookEvents({});
  if (storedInstance() == this) storedInstance() = nullptr;
}

// ---- Controls --------------------------------------------------------------------------------

void frmBOL::buildControls() {
  label(this, "BOL #", 8, 8, 40);
  txtBOL = box(this, "txtBOL", 48, 8, 120);
  label(this, "PO #", 184, 8, 34);
  txtPO = box(this, "txtPO", 218, 8, 120);
  auto* dateLabel = label(this, "&Date:", 436, 8, 36);
  txtDate = box(this, "txtDate", 474, 8, 116);
  dateLabel->setBuddy(txtDate);

  fraShipper = new QGroupBox("&Shipper", this);
  fraShipper->setObjectName("fraShipper");
  fraShipper->setGeometry(8, 36, 288, 128);
  buildPartyFrame(fraShipper, txtShipperNo, txtShipperName, cmdShipperNew, cmdShipperLoad, cmdShipperDetails,
                  cmdShipperLoadArt, cmdShipperSaveArt);
  fraConsignee = new QGroupBox("&Consignee", this);
  fraConsignee->setObjectName("fraConsignee");
  fraConsignee->setGeometry(304, 36, 288, 128);
  buildPartyFrame(fraConsignee, txtConsigneeNo, txtConsigneeName, cmdConsigneeNew, cmdConsigneeLoad,
                  cmdConsigneeDetails, cmdConsigneeLoadArt, cmdConsigneeSaveArt);

  buildArticleRows();
  buildLowerFrames();
  buildCommandButtons();

  // The tab order that Enter follows: heading, parties, rows, payment, declared value, commands.
  QList<QWidget*> order = {txtBOL, txtPO, txtDate, txtShipperNo, txtShipperName, cmdShipperNew, cmdShipperLoad,
                           cmdShipperDetails, cmdShipperLoadArt, cmdShipperSaveArt, txtConsigneeNo, txtConsigneeName,
                           cmdConsigneeNew, cmdConsigneeLoad, cmdConsigneeDetails, cmdConsigneeLoadArt,
                           cmdConsigneeSaveArt};
  for (int r = 0; r < kRows; ++r) order << txtNumberPackages[r] << txtHM[r] << txtDescription[r] << txtWeight[r] << txtClass[r];
  order << optPrepaid << optCollect << optThird << txtAmount << optCODPrepaid << optCODCollect << chkCODCheck
        << txtDeclared1 << cmdClear << cmdCleanup << cmdExceptions << cmdLabels << cmdPrint << cmdRating << cmdHelp
        << cmdExit;
  for (qsizetype i = 0; i + 1 < order.size(); ++i) setTabOrder(order[i], order[i + 1]);
}

void frmBOL::buildPartyFrame(QGroupBox* frame, QLineEdit*& number, QLineEdit*& name, QPushButton*& newButton,
                             QPushButton*& load, QPushButton*& details, QPushButton*& loadArt,
                             QPushButton*& saveArt) {
  const bool shipper = frame == fraShipper;
  label(frame, "Number:", 8, 20, 50);
  number = box(frame, shipper ? "txtShipperNo" : "txtConsigneeNo", 60, 20, 120);
  label(frame, "Name:", 8, 46, 50);
  name = box(frame, shipper ? "txtShipperName" : "txtConsigneeName", 60, 46, 218);
  // Both parties have a Number and a Name box: each is read with its party.
  number->setAccessibleName(shipper ? QStringLiteral("Shipper Number") : QStringLiteral("Consignee Number"));
  name->setAccessibleName(shipper ? QStringLiteral("Shipper Name") : QStringLiteral("Consignee Name"));
  newButton = button(frame, shipper ? "cmdShipperNew" : "cmdConsigneeNew", "New...", 8, 72, 86);
  load = button(frame, shipper ? "cmdShipperLoad" : "cmdConsigneeLoad", "Load...", 100, 72, 86);
  details = button(frame, shipper ? "cmdShipperDetails" : "cmdConsigneeDetails", "Details...", 192, 72, 86);
  loadArt = button(frame, shipper ? "cmdShipperLoadArt" : "cmdConsigneeLoadArt", "Load article template", 8, 98, 132);
  saveArt = button(frame, shipper ? "cmdShipperSaveArt" : "cmdConsigneeSaveArt", "Save article template", 146, 98, 132);
}

void frmBOL::buildArticleRows() {
  fraArticles = new QGroupBox("&Articles", this);
  fraArticles->setObjectName("fraArticles");
  fraArticles->setGeometry(8, 170, 584, 174);
  label(fraArticles, "Number of\nPackages", 8, 16, 58, 32);
  label(fraArticles, "HM", 70, 16, 22, 32);
  label(fraArticles, "Description of Articles, Special Marks, and Exceptions\nList Hazardous Materials First", 96, 16,
        320, 32);
  label(fraArticles, "Weight", 420, 16, 64, 32);
  label(fraArticles, "Class or\nRate", 488, 16, 60, 32);
  for (int r = 0; r < kRows; ++r) {
    const int y = kRowTop + r * kRowStep;
    txtNumberPackages[r] = box(fraArticles, "txtNumberPackages", 8, y, 58);
    txtHM[r] = box(fraArticles, "txtHM", 70, y, 22);
    txtHM[r]->setAlignment(Qt::AlignCenter);
    txtDescription[r] = box(fraArticles, "txtDescription", 96, y, 320);
    txtWeight[r] = box(fraArticles, "txtWeight", 420, y, 64);
    txtClass[r] = box(fraArticles, "txtClass", 488, y, 60);
    for (QLineEdit* cell : {txtNumberPackages[r], txtHM[r], txtDescription[r], txtWeight[r], txtClass[r]})
      cell->setProperty("row", r);
  }
  VScroll1 = new QScrollBar(Qt::Vertical, fraArticles);
  VScroll1->setObjectName("VScroll1");
  VScroll1->setGeometry(556, kRowTop, 18, kRows * kRowStep - 2);
  VScroll1->setRange(0, kScrollMaximum);
  VScroll1->setPageStep(1);
}

void frmBOL::buildLowerFrames() {
  auto* freight = new QGroupBox("&Freight Charges Are", this);
  freight->setObjectName("fraFreight");
  freight->setGeometry(8, 350, 150, 96);
  optPrepaid = option(freight, "optPrepaid", "Prepaid", 10, 20, 130);
  optCollect = option(freight, "optCollect", "Collect", 10, 44, 130);
  optThird = option(freight, "optThird", "Third Party...", 10, 68, 130);

  auto* cod = new QGroupBox("C.&O.D.", this);
  cod->setObjectName("fraCOD");
  cod->setGeometry(166, 350, 258, 96);
  label(cod, "Amount:", 8, 20, 50);
  txtAmount = box(cod, "txtAmount", 60, 20, 100);
  label(cod, "COD Fee is:", 8, 46, 70);
  optCODPrepaid = option(cod, "optCODPrepaid", "Prepaid", 80, 46, 80);
  optCODCollect = option(cod, "optCODCollect", "Collect", 164, 46, 80);
  chkCODCheck = new QCheckBox("Consignee Check OK", cod);
  chkCODCheck->setObjectName("chkCODCheck");
  chkCODCheck->setGeometry(8, 70, 200, 20);

  auto* declared = label(this, "* Declared &Value:", 436, 360, 150);
  txtDeclared1 = box(this, "txtDeclared1", 436, 382, 156);
  declared->setBuddy(txtDeclared1);
}

void frmBOL::buildCommandButtons() {
  const struct {
    QPushButton*& target;
    const char* name;
    const char* caption;
  } buttons[] = {{cmdClear, "cmdClear", "C&lear"},        {cmdCleanup, "cmdCleanup", "Clean-&up"},
                 {cmdExceptions, "cmdExceptions", "*Conditio&ns"}, {cmdLabels, "cmdLabels", "La&bels"},
                 {cmdPrint, "cmdPrint", "&Print"},        {cmdRating, "cmdRating", "&Rater"},
                 {cmdHelp, "cmdHelp", "&Help"},           {cmdExit, "cmdExit", "E&xit"}};
  int x = 8;
  for (const auto& b : buttons) {
    b.target = button(this, b.name, b.caption, x, 454, 68);
    x += 73;
  }
}

void frmBOL::installEvents() {
  QHash<QObject*, FieldEvents>& events = fieldEvents();
  for (int r = 0; r < kRows; ++r) {
    events.insert(txtNumberPackages[r], {[this, r] { txtNumberPackages_GotFocus(r); },
                                         [this, r](int& k) { txtNumberPackages_KeyPress(r, k); },
                                         [this, r] { txtNumberPackages_LostFocus(r); }});
    events.insert(txtHM[r], {[this, r] { txtHM_GotFocus(r); }, [this, r](int& k) { txtHM_KeyPress(r, k); },
                             [this, r] { txtHM_LostFocus(r); }});
    events.insert(txtDescription[r], {[this, r] { txtDescription_GotFocus(r); },
                                      [this, r](int& k) { txtDescription_KeyPress(r, k); },
                                      [this, r] { txtDescription_LostFocus(r); }});
    events.insert(txtWeight[r], {[this, r] { txtWeight_GotFocus(r); }, [this, r](int& k) { txtWeight_KeyPress(r, k); },
                                 [this, r] { txtWeight_LostFocus(r); }});
    events.insert(txtClass[r], {[this, r] { txtClass_GotFocus(r); }, [this, r](int& k) { txtClass_KeyPress(r, k); },
                                [this, r] { txtClass_LostFocus(r); }});
  }
  events.insert(txtDate, {[this] { txtDate_GotFocus(); }, [this](int& k) { txtDate_KeyPress(k); }, {}});
  events.insert(txtShipperNo, {[this] { txtShipperNo_GotFocus(); }, [this](int& k) { txtShipperNo_KeyPress(k); }, {}});
  events.insert(txtConsigneeNo,
                {[this] { txtConsigneeNo_GotFocus(); }, [this](int& k) { txtConsigneeNo_KeyPress(k); }, {}});
  events.insert(txtShipperName, {[this] { txtShipperName_GotFocus(); }, {}, {}});
  events.insert(txtConsigneeName, {[this] { txtConsigneeName_GotFocus(); }, {}, {}});
  events.insert(txtAmount, {[this] { txtAmount_GotFocus(); }, {}, [this] { txtAmount_LostFocus(); }});
  events.insert(txtDeclared1, {[this] { txtDeclared1_GotFocus(); }, [this](int& k) { txtDeclared1_KeyPress(k); },
                               [this] { txtDeclared1_LostFocus(); }});
  for (auto it = events.cbegin(); it != events.cend(); ++it) {
    it.key()->installEventFilter(this);
    connect(it.key(), &QObject::destroyed, this, [key = it.key()] { fieldEvents().remove(key); });
  }
  connect(VScroll1, &QScrollBar::valueChanged, this, &frmBOL::VScroll1_Change);
  connect(cmdLabels, &QPushButton::clicked, this, &frmBOL::cmdLabels_Click);
  connect(cmdPrint, &QPushButton::clicked, this, &frmBOL::cmdPrint_Click);
  fraArticles->installEventFilter(this);
  installCommandEvents();
}

bool frmBOL::eventFilter(QObject* watched, QEvent* event) {
  // The wheel over the rows (a cell or the frame between them) scrolls them.
  if (event->type() == QEvent::Wheel && (watched == fraArticles || watched->property("row").isValid())) {
    QCoreApplication::sendEvent(VScroll1, event);
    return true;
  }
  if (watched == fraArticles) return QWidget::eventFilter(watched, event);
  const auto found = fieldEvents().constFind(watched);
  if (found == fieldEvents().cend()) return QWidget::eventFilter(watched, event);
  const FieldEvents& handlers = *found;
  switch (event->type()) {
  case QEvent::FocusIn:
    // The box's own handling first, so that the selection made here stays.
    static_cast<QObject*>(static_cast<QLineEdit*>(watched))->event(event);
    if (focusMoved(event) && handlers.gotFocus) handlers.gotFocus();
    return true;
  case QEvent::FocusOut:
    static_cast<QObject*>(static_cast<QLineEdit*>(watched))->event(event);
    focusOutReason_ = static_cast<QFocusEvent*>(event)->reason();
    if (focusMoved(event) && !unloaded_ && handlers.lostFocus) handlers.lostFocus();
    return true;
  case QEvent::KeyPress: {
    if (!handlers.keyPress) return false;
    int keyAscii = keyAsciiOf(*static_cast<QKeyEvent*>(event));
    if (keyAscii == 0) return false;  // Tab, arrows, Delete and the like: no character
    handlers.keyPress(keyAscii);
    return keyAscii == 0;
  }
  default:
    return QWidget::eventFilter(watched, event);
  }
}

// ---- Load and unload -------------------------------------------------------------------------

void frmBOL::Form_Load() {
  unloaded_ = false;
  // 1. The splash window and the start of its minimum time, on a monotonic clock so that a start
  //    around midnight waits no longer than any other.
  frmmainmenu::showSplash();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  QCoreApplication::processEvents();
  QElapsedTimer splashClock;
  splashClock.start();

  // 2, 3. Position.
  placeWindow();
  // 4. Caption.
  SetBOLCaption(*this);
  // 5. Nothing to print yet; today's date.
  cmdPrint->setEnabled(false);
  txtDate->setText(todayText());
  // 6, 7. The store, the last shipper and maybe its templates.
  QString none;
  ArticleLineStore("INIT", 0, none, none, none, none, none);
  restoreLastShipper();
  // 8. The first five lines on the rows, packages and weights empty.
  showRows(0);
  for (int r = 0; r < kRows; ++r) {
    txtNumberPackages[r]->clear();
    txtWeight[r]->clear();
  }
  // 9. No consignee is current after start.
  disableMissingConsigneeBook();
  // 10. The rows start at line 0.
  {
    const QSignalBlocker blocker(VScroll1);
    VScroll1->setRange(0, kScrollMaximum);
    VScroll1->setValue(0);
    shownFirstLine_ = 0;
  }
  // 11. No third party and default options.
  QString name, address, cityStateZip, phone;
  ThirdPartyState("INIT", name, address, cityStateZip, phone);
  QString text;
  int16_t first = 0, second = 0;
  BOLOptions("INIT", text, first, second);
  // 12. The splash window's minimum time; it is painted meanwhile, and no input is taken.
  frmmainmenu::waitMinimumTime(splashClock);
  // 13. The window itself, then away with the splash window.
  QApplication::restoreOverrideCursor();
  show();
  frmmainmenu::unloadSplash();
}

// The programs' one short date, "12/13/2026" in every locale: the print record keeps 10 characters
// of it, and the quote and the profile report print their dates the same way.
QString frmBOL::todayText() { return platform::formatShortDate(platform::now().date()); }

void frmBOL::placeWindow() { platform::placeMainWindow(*this, "BOL"); }

void frmBOL::restoreLastShipper() {
  QString empty1, empty2;
  if (!platform::fileExists(kShipperFile)) {
    CurrentShipperKey("PUT", empty1, empty2);
    for (QPushButton* b : {cmdShipperDetails, cmdShipperLoad, cmdShipperLoadArt, cmdShipperSaveArt}) b->setEnabled(false);
    return;
  }
  QString name = platform::readSetting("BOL", "Last Shipper Name", "NONE");
  if (name != QLatin1String("NONE")) {
    txtShipperName->setText(name);
    QString city = platform::readSetting("BOL", "Last Shipper City", "NONE");
    CurrentShipperKey("PUT", name, city);
  } else {
    CurrentShipperKey("PUT", empty1, empty2);
    cmdShipperDetails->setEnabled(false);
  }
  // The article templates belong to a shipper on the window: without one they would be looked for
  // under an empty name.
  const bool shipperShown = !txtShipperName->text().isEmpty();
  for (QPushButton* b : {cmdShipperLoadArt, cmdShipperSaveArt}) b->setEnabled(shipperShown);
  // A last shipper no longer in the book leaves the store empty.
  if (platform::readSetting("BOL", "Using Shipper Template", "NO") == QLatin1String("YES")) LoadShipperArticles();
}

void frmBOL::disableMissingConsigneeBook() {
  if (!platform::fileExists(kConsigneeFile)) {
    for (QPushButton* b : {cmdConsigneeLoad, cmdConsigneeLoadArt, cmdConsigneeSaveArt}) b->setEnabled(false);
  }
  for (QPushButton* b : {cmdConsigneeDetails, cmdConsigneeLoadArt, cmdConsigneeSaveArt}) b->setEnabled(false);
}

void frmBOL::Form_Unload() {
  if (unloaded_) return;
  unloaded_ = true;
  platform::saveWindowPlace(*this, "BOL");
  QString name, city;
  CurrentShipperKey("GET", name, city);
  // One write for the pair: a name saved without its city would find another shipper's record.
  platform::writeSettings("BOL", {{"Last Shipper Name", name}, {"Last Shipper City", city}});
  // The whole program ends with its main window, whatever other windows are open.
  QCoreApplication::exit(0);
}

void frmBOL::closeEvent(QCloseEvent* event) {
  Form_Unload();
  event->accept();
}

// ---- Article rows ----------------------------------------------------------------------------

void frmBOL::showRows(int firstLine) {
  for (int r = 0; r < kRows; ++r) {
    QString packages, hm, description, weight, freightClass;
    ArticleLineStore("GET", firstLine + r, packages, hm, description, weight, freightClass);
    txtNumberPackages[r]->setText(packages);
    txtHM[r]->setText(hm);
    txtDescription[r]->setText(description);
    txtWeight[r]->setText(weight);
    txtClass[r]->setText(freightClass);
  }
}

void frmBOL::storeRow(int row, int firstLine) {
  QString packages = txtNumberPackages[row]->text(), hm = txtHM[row]->text(), description = txtDescription[row]->text(),
          weight = txtWeight[row]->text(), freightClass = txtClass[row]->text();
  ArticleLineStore("PUT", firstLine + row, packages, hm, description, weight, freightClass);
}

void frmBOL::storeFocusedRow(int firstLine) {
  QWidget* focus = QApplication::focusWidget();
  if (!focus || focus->parentWidget() != fraArticles) return;
  const QVariant row = focus->property("row");
  if (row.isValid()) storeRow(row.toInt(), firstLine);
}

void frmBOL::storeRowBeingTyped() { storeFocusedRow(VScroll1->value()); }

void frmBOL::VScroll1_Change() {
  // The scroll bar and the wheel take no focus, so the row being typed in would never lose it:
  // its cells go to the lines they were showing before the rows move.
  storeFocusedRow(shownFirstLine_);
  shownFirstLine_ = VScroll1->value();
  showRows(shownFirstLine_);
}

void frmBOL::moveToNextField() { focusNextChild(); }

void frmBOL::txtNumberPackages_GotFocus(int) { SelectAllText(); }
void frmBOL::txtHM_GotFocus(int) { SelectAllText(); }
void frmBOL::txtDescription_GotFocus(int) { SelectAllText(); }
void frmBOL::txtWeight_GotFocus(int) { SelectAllText(); }
void frmBOL::txtClass_GotFocus(int) { SelectAllText(); }

void frmBOL::txtNumberPackages_KeyPress(int, int& keyAscii) {
  if (keyAscii != 13) return;
  keyAscii = 0;
  moveToNextField();
}
void frmBOL::txtDescription_KeyPress(int index, int& keyAscii) { txtNumberPackages_KeyPress(index, keyAscii); }
void frmBOL::txtWeight_KeyPress(int index, int& keyAscii) { txtNumberPackages_KeyPress(index, keyAscii); }
void frmBOL::txtClass_KeyPress(int index, int& keyAscii) { txtNumberPackages_KeyPress(index, keyAscii); }

void frmBOL::txtHM_KeyPress(int index, int& keyAscii) {
  if (keyAscii == 8) return;  // Backspace erases the mark
  // The cell holds "X" or nothing: any other key marks the line.
  if (keyAscii != 13) txtHM[index]->setText("X");
  keyAscii = 0;
  moveToNextField();
}

void frmBOL::txtNumberPackages_LostFocus(int index) { storeRow(index, VScroll1->value()); }
void frmBOL::txtHM_LostFocus(int index) { storeRow(index, VScroll1->value()); }
void frmBOL::txtDescription_LostFocus(int index) { storeRow(index, VScroll1->value()); }
void frmBOL::txtWeight_LostFocus(int index) {
  storeRow(index, VScroll1->value());
  // A button pressed from the box acts without the check: Exit and Clear must never be held up by
  // a line being typed, and Print checks every line itself.
  if (qobject_cast<QAbstractButton*>(QApplication::focusWidget())) return;
  if (!weightAccepted(VScroll1->value() + index, txtWeight[index]->text())) refuseWeight(index);
}

void frmBOL::refuseBox(QLineEdit* box, const std::function<void()>& tell) {
  // The box the focus went to loses it again on the way back: it is not checked meanwhile, so
  // two refused boxes cannot hand the focus to one another for ever.
  if (refusingBox_) return;
  refusingBox_ = true;
  tell();
  box->setFocus();
  box->selectAll();
  refusingBox_ = false;
}

// The bill prints the total weight of its lines in seven columns: a line that would make it longer
// is refused, naming what the line can weigh beside the others.
int64_t frmBOL::largestWeightOfLine(int line) const {
  int64_t others = 0;
  for (int l = 0; l < kScrollMaximum + kRows; ++l) {
    if (l == line) continue;
    QString packages, hm, description, weight, freightClass;
    ArticleLineStore("GET", l, packages, hm, description, weight, freightClass);
    // A line too heavy on its own is refused in its own box, not counted against this one.
    const int64_t pounds = TypedPounds(weight);
    if (pounds <= kLargestBillWeight) others += pounds;
  }
  return qMax<int64_t>(0, kLargestBillWeight - others);
}

bool frmBOL::weightAccepted(int line, const QString& text) const {
  return IsWeightText(text) && IsWeightWithin(text, largestWeightOfLine(line));
}

void frmBOL::refuseWeight(int row) {
  const QString text = txtWeight[row]->text();
  if (!IsWeightText(text)) {
    refuseBox(txtWeight[row], TellInvalidWeight);
    return;
  }
  const int64_t largest = largestWeightOfLine(VScroll1->value() + row);
  refuseBox(txtWeight[row], [largest] { TellWeightTooLarge(largest, QStringLiteral("the bill of lading")); });
}

bool frmBOL::printedWeightsAccepted() {
  for (int line = 0; line < kScrollMaximum + kRows; ++line) {
    QString packages, hm, description, weight, freightClass;
    ArticleLineStore("GET", line, packages, hm, description, weight, freightClass);
    if (weightAccepted(line, weight)) continue;
    // The line is brought into the rows, and its weight box gets the refusal.
    if (line < VScroll1->value() || line >= VScroll1->value() + kRows) VScroll1->setValue(qMin(line, kScrollMaximum));
    refuseWeight(line - VScroll1->value());
    return false;
  }
  return true;
}
void frmBOL::txtClass_LostFocus(int index) { storeRow(index, VScroll1->value()); }

// ---- Amounts ---------------------------------------------------------------------------------

namespace {
const QString kCodAmountBox = QStringLiteral("C.O.D. Amount");
const QString kDeclaredValueBox = QStringLiteral("Declared Value");

// The largest amount each box takes: what the bill prints whole (the C.O.D. amount with its fee).
int64_t largestAmount(const QString& name) { return name == kCodAmountBox ? LargestCodCents() : kLargestPrintedCents; }

bool amountAccepted(QLineEdit* box, const QString& name) {
  return IsAmountText(box->text()) && IsAmountWithin(box->text(), largestAmount(name));
}
}  // namespace

void frmBOL::refuseAmount(QLineEdit* box, const QString& name) {
  const QString text = box->text();
  if (!IsAmountText(text)) refuseBox(box, [&] { TellInvalidAmount(name, text); });
  else refuseBox(box, [&] { TellAmountTooLarge(name, largestAmount(name)); });
}

bool frmBOL::commandPressed() const {
  // Exit and Clear act whatever the box holds, and Print checks the amounts itself; a Tab that
  // lands on a button is no command.
  return focusOutReason_ == Qt::MouseFocusReason && qobject_cast<QPushButton*>(QApplication::focusWidget());
}

bool frmBOL::amountsAccepted() {
  for (const auto& [box, name] : {std::pair{txtAmount, kCodAmountBox}, std::pair{txtDeclared1, kDeclaredValueBox}}) {
    if (amountAccepted(box, name)) continue;
    refuseAmount(box, name);
    return false;
  }
  return true;
}

// ---- Other fields ----------------------------------------------------------------------------

void frmBOL::txtDate_GotFocus() { SelectAllText(); }
void frmBOL::txtDate_KeyPress(int& keyAscii) { txtNumberPackages_KeyPress(0, keyAscii); }
void frmBOL::txtShipperNo_GotFocus() { SelectAllText(); }
void frmBOL::txtShipperNo_KeyPress(int& keyAscii) { txtNumberPackages_KeyPress(0, keyAscii); }
void frmBOL::txtConsigneeNo_GotFocus() { SelectAllText(); }
void frmBOL::txtConsigneeNo_KeyPress(int& keyAscii) { txtNumberPackages_KeyPress(0, keyAscii); }
void frmBOL::txtShipperName_GotFocus() { SelectAllText(); }
void frmBOL::txtConsigneeName_GotFocus() { SelectAllText(); }
void frmBOL::txtAmount_GotFocus() { SelectAllText(); }
void frmBOL::txtDeclared1_GotFocus() { SelectAllText(); }
void frmBOL::txtDeclared1_KeyPress(int& keyAscii) { txtNumberPackages_KeyPress(0, keyAscii); }

void frmBOL::raiseDeclaredToAmount() {
  // A refused COD amount raises nothing: "1,500" would make the declared value "1,500".
  if (!IsAmountText(txtAmount->text())) return;
  const double amount = platform::numericValue(txtAmount->text().trimmed());
  if (amount > 0 && amount > platform::numericValue(txtDeclared1->text().trimmed())) txtDeclared1->setText(txtAmount->text());
}

void frmBOL::txtAmount_LostFocus() {
  if (!amountAccepted(txtAmount, kCodAmountBox)) {
    if (!commandPressed()) refuseAmount(txtAmount, kCodAmountBox);
    return;
  }
  raiseDeclaredToAmount();
}

void frmBOL::txtDeclared1_LostFocus() {
  raiseDeclaredToAmount();
  if (!amountAccepted(txtDeclared1, kDeclaredValueBox)) {
    if (!commandPressed()) refuseAmount(txtDeclared1, kDeclaredValueBox);
    return;
  }
  const double declared = platform::numericValue(txtDeclared1->text());
  if (declared > 0 && declared > 20000) {
    platform::MsgBox("Call Corporate Office For High Value Items In Excess Of $20,000", platform::MsgButtons::OK,
                     platform::MsgIcon::Exclamation, "Declared Value");
  }
}

// ---- What the address books change -----------------------------------------------------------

void frmBOL::showSavedParty(AddressSide side, const QString& name) {
  if (side == AddressSide::Shipper) {
    txtShipperName->setText(name);
    for (QPushButton* b : {cmdShipperSaveArt, cmdShipperLoadArt, cmdShipperDetails, cmdShipperLoad}) b->setEnabled(true);
  } else {
    txtConsigneeName->setText(name);
    for (QPushButton* b : {cmdConsigneeSaveArt, cmdConsigneeLoadArt, cmdConsigneeDetails, cmdConsigneeLoad})
      b->setEnabled(true);
  }
}

void frmBOL::clearRemovedParty(AddressSide side) {
  if (side == AddressSide::Shipper) {
    txtShipperName->clear();
    for (QPushButton* b : {cmdShipperDetails, cmdShipperLoadArt, cmdShipperSaveArt}) b->setEnabled(false);
  } else {
    txtConsigneeName->clear();
    for (QPushButton* b : {cmdConsigneeDetails, cmdConsigneeLoadArt, cmdConsigneeSaveArt}) b->setEnabled(false);
  }
  // Print needs both a shipper and a consignee on the window.
  cmdPrint->setEnabled(false);
}

void frmBOL::disableEmptiedBook(AddressSide side) {
  cmdPrint->setEnabled(false);
  (side == AddressSide::Shipper ? cmdShipperLoad : cmdConsigneeLoad)->setEnabled(false);
}

// ---- Commands --------------------------------------------------------------------------------

void frmBOL::cmdLabels_Click() { openMailLabels(*this); }

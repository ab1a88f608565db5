/*
 * Finds ZIP codes by city name, or cities by ZIP or postal code, and hands a picked code to the
 * linked paste targets. The ticked option decides the mode: applySearchMode arranges the fields,
 * cmdFind_Click fills lstData, lstData_Click remembers the row in SelectedZipListIndex, and the
 * insert buttons read the code from that row. Form_Load must follow construction, as it opens the
 * city files and fills the state list; Form_Unload closes them once per load. The state list and
 * the abbreviation box follow each other through their change signals, so the order of assignments
 * matters in many places.
 */
#include "geo/frm_zip_vu.h"

#include "common/help_viewer.h"
#include "engine/settings_getters.h"
#include "geo/cda_city.h"
#include "geo/city_text.h"
#include "geo/state_city_search.h"
#include "geo/us_city.h"
#include "platform/gui/twips.h"
#include "platform/gui/window_placement.h"
#include "platform/interaction.h"
#include "platform/program_state.h"
#include "platform/settings.h"
#include "platform/text1252.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

// Set from Form_Load to Form_Unload and not owned. It is null at other times, and
// EnableZipVuInsert2 and DisableZipVuInsert2 then do nothing.
frmZipVu* loadedWindow = nullptr;

// Declared ahead because it and pasteTargets() refer to each other.
void unlinkPasteTargets();

// A target can be empty, so the insert buttons test it before the call.
ZipPasteTargets& pasteTargets() {
  static platform::ProgramState<ZipPasteTargets> targets(unlinkPasteTargets);
  return targets.value();
}
void unlinkPasteTargets() { pasteTargets() = ZipPasteTargets(); }

const char* const kInvalidZipTitle = "Invalid ZIP Code";

struct StateItem {
  const char* name;
  const char* abbreviation;
};

// Alabama has to stay first, since Form_Load and txtState_LostFocus select item 0 as the start
// state. DC stands here twice; a search by abbreviation runs from the top and takes "Dist. of
// Columbia".
const StateItem kUsStates[] = {
    {"Alabama", "AL"},        {"Alaska", "AK"},         {"Arizona", "AZ"},
    {"Arkansas", "AR"},       {"California", "CA"},     {"Colorado", "CO"},
    {"Connecticut", "CT"},    {"Delaware", "DE"},       {"Dist. of Columbia", "DC"},
    {"Florida", "FL"},        {"Georgia", "GA"},        {"Hawaii", "HI"},
    {"Idaho", "ID"},          {"Illinois", "IL"},       {"Indiana", "IN"},
    {"Iowa", "IA"},           {"Kansas", "KS"},         {"Kentucky", "KY"},
    {"Louisiana", "LA"},      {"Maine", "ME"},          {"Maryland", "MD"},
    {"Massachusetts", "MA"},  {"Michigan", "MI"},       {"Minnesota", "MN"},
    {"Mississippi", "MS"},    {"Missouri", "MO"},       {"Montana", "MT"},
    {"Nebraska", "NE"},       {"Nevada", "NV"},         {"New Hampshire", "NH"},
    {"New Jersey", "NJ"},     {"New Mexico", "NM"},     {"New York", "NY"},
    {"North Carolina", "NC"}, {"North Dakota", "ND"},   {"Ohio", "OH"},
    {"Oklahoma", "OK"},       {"Oregon", "OR"},         {"Pennsylvania", "PA"},
    {"Rhode Island", "RI"},   {"South Carolina", "SC"}, {"South Dakota", "SD"},
    {"Tennessee", "TN"},      {"Texas", "TX"},          {"Utah", "UT"},
    {"Vermont", "VT"},        {"Virginia", "VA"},       {"Washington", "WA"},
    {"Washington D. C.", "DC"}, {"West Virginia", "WV"}, {"Wisconsin", "WI"},
    {"Wyoming", "WY"},
};

const StateItem kCanadianProvinces[] = {
    {"Alberta", "AB"},      {"British Columbia", "BC"},      {"Manitoba", "MB"},
    {"New Brunswick", "NB"}, {"Newfoundland", "NF"},         {"Northwest Territories", "NT"},
    {"Nova Scotia", "NS"},  {"Ontario", "ON"},               {"Prince Edward Island", "PE"},
    {"Quebec", "PQ"},       {"Saskatchewan", "SK"},          {"Yukon", "YT"},
};

// "Alabama                       - AL -": the name in 30 characters; the one name as long as
// "Northwest Territories" is set in 29, as the list has always shown it.
QString stateItemText(const StateItem& item) {
  const int width = QLatin1String(item.abbreviation) == QLatin1String("NT") ? 29 : 30;
  return QString::fromLatin1(item.name).leftJustified(width, ' ') + QStringLiteral("- ") +
         QLatin1String(item.abbreviation) + QStringLiteral(" -");
}

// The two characters that begin two positions after the item's first "-".
QString itemAbbreviation(const QString& item) {
  // Counted from the dash and not from a fixed column: Alabama has its dash at index 30 and AL at
  // 32, the Northwest Territories have theirs at 29 and NT at 31. This works only while no name in
  // the two tables contains a dash itself. An empty list gives an empty text.
  const qsizetype dash = item.indexOf('-');
  return dash < 0 ? QString() : item.mid(dash + 2, 2);
}

bool allDigits(const QByteArray& text) {
  if (text.isEmpty()) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

bool isLetter(char c) { return c >= 'A' && c <= 'Z'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Only shortens: a count beyond the size changes nothing, and a negative count empties the list.
void keepLinesAtMost(QList<QByteArray>& lines, int count) {
  if (count < lines.size()) lines.resize(qMax(count, 0));
}

}  // namespace

QString GetOriginCaption() { return QStringLiteral("&Origin"); }
QString GetDestinationCaption() { return QStringLiteral("&Destination"); }

void EnableZipVuInsert2() {
  if (loadedWindow) loadedWindow->cmdInsert2->setEnabled(true);
}

void DisableZipVuInsert2() {
  if (loadedWindow) loadedWindow->cmdInsert2->setEnabled(false);
}

void setZipPasteTargets(ZipPasteTargets targets) { pasteTargets() = std::move(targets); }

frmZipVu* frmZipVu::loaded() { return loadedWindow; }

frmZipVu::frmZipVu(QWidget* owner) : QDialog(owner) {
  setObjectName("frmZipVu");
  setWindowTitle("Search for City or ZIP Code");

  Option1 = new QRadioButton("&ZIP Code for City Name", this);
  Option2 = new QRadioButton("&City Name for ZIP Code", this);
  Option1->setChecked(true);
  lblTextCriteria = new QLabel(this);
  txtCriteria = new QLineEdit(this);
  lblTextCriteria->setBuddy(txtCriteria);
  lblStateName = new QLabel("&State Name", this);
  cboStates = new QComboBox(this);
  // Wide enough for a whole item, the abbreviation at its end included.
  cboStates->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  lblStateName->setBuddy(cboStates);
  lblState = new QLabel("State &Abr.", this);
  txtState = new QLineEdit(this);
  txtState->setMaxLength(2);
  lblState->setBuddy(txtState);
  lstData = new QListWidget(this);
  // The label above it names the search box, not what was found.
  lstData->setAccessibleName(QStringLiteral("Search results"));
  lstData->setMinimumSize(420, 220);
  QFont fixed("Monospace");
  fixed.setStyleHint(QFont::TypeWriter);
  lstData->setFont(fixed);
  cmdFind = new QPushButton("&Find", this);
  fraInsert = new QGroupBox("Paste into ...", this);
  cmdInsert1 = new QPushButton(fraInsert);
  cmdInsert2 = new QPushButton(fraInsert);
  cmdExit = new QPushButton("E&xit", this);
  cndHelp = new QPushButton("&Help", this);

  auto* modes = new QVBoxLayout;
  modes->addWidget(Option1);
  modes->addWidget(Option2);
  auto* criteria = new QGridLayout;
  criteria->addWidget(lblTextCriteria, 0, 0);
  criteria->addWidget(txtCriteria, 1, 0);
  criteria->addWidget(lblStateName, 0, 1);
  criteria->addWidget(cboStates, 1, 1);
  criteria->addWidget(lblState, 0, 2);
  criteria->addWidget(txtState, 1, 2);
  criteria->addWidget(cmdFind, 1, 3);
  auto* paste = new QHBoxLayout(fraInsert);
  paste->addWidget(cmdInsert1);
  paste->addWidget(cmdInsert2);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(fraInsert);
  buttons->addStretch();
  buttons->addWidget(cndHelp);
  buttons->addWidget(cmdExit);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(modes);
  layout->addLayout(criteria);
  layout->addWidget(lstData);
  layout->addLayout(buttons);

  // The tab order follows the eye: the criteria left to right, Find, the results, then the
  // buttons under them left to right.
  const QList<QWidget*> order{Option1, Option2, txtCriteria, cboStates, txtState, cmdFind,
                              lstData, cmdInsert1, cmdInsert2, cndHelp,  cmdExit};
  for (qsizetype i = 0; i + 1 < order.size(); ++i) setTabOrder(order[i], order[i + 1]);

  // An option's Click runs when it becomes the set one, whether by the mouse, the arrow keys or
  // its access key; the one that goes off has no Click.
  connect(Option1, &QRadioButton::toggled, this, [this](bool on) {
    if (on) Option1_Click();
  });
  connect(Option2, &QRadioButton::toggled, this, [this](bool on) {
    if (on) Option2_Click();
  });
  connect(cmdFind, &QPushButton::clicked, this, &frmZipVu::cmdFind_Click);
  // Moving through the list with the arrow keys picks a row just as the mouse does. Row -1 means
  // that no row is current, as after a clear, and is not a pick.
  connect(lstData, &QListWidget::currentRowChanged, this, [this](int row) {
    if (row >= 0) lstData_Click(row);
  });
  connect(cmdInsert1, &QPushButton::clicked, this, &frmZipVu::cmdInsert1_Click);
  connect(cmdInsert2, &QPushButton::clicked, this, &frmZipVu::cmdInsert2_Click);
  connect(cmdExit, &QPushButton::clicked, this, &frmZipVu::cmdExit_Click);
  connect(cndHelp, &QPushButton::clicked, this, &frmZipVu::cndHelp_Click);
  connect(cboStates, &QComboBox::currentIndexChanged, this, &frmZipVu::cboStates_Click);
  connect(txtCriteria, &QLineEdit::textChanged, this, &frmZipVu::txtCriteria_Change);
  connect(txtState, &QLineEdit::textChanged, this, &frmZipVu::txtState_Change);
  // Enter and the focus moves of these five controls pass through eventFilter first; the list and
  // the buttons keep the plain Qt handling.
  for (QWidget* w : {static_cast<QWidget*>(txtCriteria), static_cast<QWidget*>(txtState),
                     static_cast<QWidget*>(cboStates), static_cast<QWidget*>(Option1), static_cast<QWidget*>(Option2)}) {
    w->installEventFilter(this);
  }
  // Option1 was ticked before its signal was connected, so its Click has not run and the mode is
  // applied by hand.
  applySearchMode();
  adjustSize();
}

// Catches a window destroyed without being closed; after done() the flag in Form_Unload makes this
// call do nothing.
frmZipVu::~frmZipVu() { Form_Unload(); }

void frmZipVu::Form_Load() {
  unloaded_ = false;
  loadedWindow = this;

  cmdInsert1->setText(GetOriginCaption());
  cmdInsert2->setText(GetDestinationCaption());

  // Both files are opened read-only; a name that is not set or does not exist opens nothing.
  const bool canadian = OpenStateCityFiles();
  {
    // Without the blocker the first item added would become current and run cboStates_Click, which
    // overwrites the abbreviation box.
    const QSignalBlocker block(cboStates);
    cboStates->clear();
    for (const StateItem& item : kUsStates) cboStates->addItem(stateItemText(item));
    // Without the Canadian file the provinces are missing from the list, and txtState_LostFocus
    // then refuses an abbreviation such as ON.
    if (canadian) {
      for (const StateItem& item : kCanadianProvinces) cboStates->addItem(stateItemText(item));
    }
  }
  // Sized for the filled state list, then placed (centred by default) at that size.
  cboStates->setMinimumWidth(cboStates->sizeHint().width());
  layout()->activate();
  adjustSize();
  int left = 0;
  int top = 0;
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    left = (screen->geometry().width() - width()) / 2;
    top = (screen->geometry().height() - height()) / 2;
  }
  // The settings hold twips while Qt works in pixels, so the centred default is converted on the
  // way in and the result on the way out.
  left = platform::readSettingTwips("Zip Viewer", "Left", platform::pixelsToTwips(left));
  top = platform::readSettingTwips("Zip Viewer", "Top", platform::pixelsToTwips(top));
  move(platform::twipsToPixels(left), platform::twipsToPixels(top));
  txtCriteria->setText("a");
  txtState->setText("AL");
  // Agrees with the AL set above, because item 0 is Alabama.
  cboStates->setCurrentIndex(0);
  lstData->clear();
}

// Reached from done(), closeEvent() and the destructor; the flag lets only the first of them do
// the work.
void frmZipVu::Form_Unload() {
  if (unloaded_) return;
  unloaded_ = true;
  CloseStateCityFiles();
  // Another window may have registered itself since; its entry is left alone.
  if (loadedWindow == this) loadedWindow = nullptr;
  platform::saveWindowPlace(*this, "Zip Viewer");
}

void frmZipVu::done(int result) {
  // Has to come before QDialog::done() hides the window: hiding moves the focus, and with
  // unloaded_ already set eventFilter does not check the abbreviation or show its message.
  Form_Unload();
  QDialog::done(result);
}

void frmZipVu::closeEvent(QCloseEvent* event) {
  QDialog::closeEvent(event);
  // A dialog that is not on screen is not rejected by Qt; the files are closed all the same.
  if (event->isAccepted()) Form_Unload();
}

// Whatever was typed as criteria is replaced by the start text of the mode. That also happens when
// an option merely gains or loses the focus, since the four focus handlers come here too.
void frmZipVu::applySearchMode() {
  const bool cityMode = Option1->isChecked();
  if (cityMode) {
    lblTextCriteria->setText("City &Name beginning with...");
    txtCriteria->setText("a");
  } else {
    lblTextCriteria->setText("&3, 5 or 6 Digit ZIP Code");
    txtCriteria->setText("  ");
  }
  txtCriteria->setMinimumWidth(platform::twipsToPixels(cityMode ? 2175 : 2880));
  for (QWidget* w : {static_cast<QWidget*>(lblStateName), static_cast<QWidget*>(cboStates),
                     static_cast<QWidget*>(lblState), static_cast<QWidget*>(txtState)}) {
    w->setVisible(cityMode);
    w->setEnabled(cityMode);
  }
  // Results of a ZIP search are shown only; they cannot be pasted.
  fraInsert->setVisible(cityMode);
  cmdInsert1->setVisible(cityMode);
  cmdInsert2->setVisible(cityMode);
  // Pasting stays off until lstData_Click accepts a row.
  cmdInsert1->setEnabled(false);
  cmdInsert2->setEnabled(false);
}

void frmZipVu::Option1_Click() {
  // Coming from the toggled signal the option is already set and the mode is applied here. On a
  // direct call setChecked fires that signal, which enters this method a second time and takes the
  // first branch.
  if (Option1->isChecked()) applySearchMode();
  else Option1->setChecked(true);  // the toggle applies the mode
  txtCriteria->setFocus();
}

void frmZipVu::Option2_Click() {
  if (Option2->isChecked()) applySearchMode();
  else Option2->setChecked(true);
  txtCriteria->setFocus();
}

void frmZipVu::Option1_GotFocus() { applySearchMode(); }
void frmZipVu::Option1_LostFocus() { applySearchMode(); }
void frmZipVu::Option2_GotFocus() { applySearchMode(); }
void frmZipVu::Option2_LostFocus() { applySearchMode(); }

void frmZipVu::showLines(const QList<QByteArray>& lines) {
  lstData->clear();
  // The index belongs to the old lines; kept, it would let an insert button take the code of an
  // unrelated new line.
  SelectedZipListIndex = -1;
  for (const QByteArray& line : lines) lstData->addItem(platform::fromWindows1252(line));
}

void frmZipVu::refuse(const QString& text, const QString& title, QWidget* focus) {
  platform::MsgBox(text, platform::MsgButtons::OK, platform::MsgIcon::None, title);
  // Comes after the message, which takes the focus while it is open. When the criteria box gets it
  // back, its text is selected and the next typing replaces it.
  focus->setFocus();
}

void frmZipVu::cmdFind_Click() {
  if (Option1->isChecked()) {
    QByteArray state = platform::toWindows1252(txtState->text());
    QList<QByteArray> lines;
    SearchFocus focus = SearchFocus::None;
    const QByteArray criteria = platform::toWindows1252(txtCriteria->text());
    FindCityZips(criteria, state, lines, &focus);
    // A focus other than None ends the search without a result: the cursor goes to the named field
    // and the list is not refilled.
    if (focus == SearchFocus::State) txtState->setFocus();
    if (focus == SearchFocus::Criteria) txtCriteria->setFocus();
    if (focus != SearchFocus::None) return;
    // The search may have changed the state. It is written back before the lines are shown,
    // because a changed text runs txtState_Change, which clears the list and would wipe out the
    // new results.
    txtState->setText(platform::fromWindows1252(state));
    showLines(lines);
    return;
  }

  // Cleared explicitly, as the setText below signals a change only when trimming or upper-casing
  // altered the text.
  lstData->clear();
  QByteArray criteria = platform::trimText(platform::toWindows1252(txtCriteria->text())).toUpper();
  txtCriteria->setText(platform::fromWindows1252(criteria));

  // The bound is on the number, leading zeros included: 00400 is looked up, while 00399 falls
  // through to the postal-code test, has the wrong length there and is refused.
  if (criteria.size() == 5 && allDigits(criteria) && criteria.toInt() >= 400) {
    QByteArray code = criteria;
    showLines({GetCityForZip(code)});
    return;
  }
  // Smaller areas fall through as well: 003 has a valid length for a Canadian area but fails on
  // its first character, which is no letter.
  if (criteria.size() == 3 && allDigits(criteria) && criteria.toInt() >= 4) {
    QList<QByteArray> lines;
    int count = FindUsZip3Cities(criteria, lines);
    keepLinesAtMost(lines, count);
    showLines(count > 0 ? lines : QList<QByteArray>{kNoAssociatedCity});
    return;
  }

  // A Canadian postal code or area: letters at odd places, digits at even ones; the letters O
  // and I typed where a digit belongs are taken as 0 and 1.
  if (criteria.size() == 7 && criteria[3] == ' ') criteria.remove(3, 1);
  bool valid = criteria.size() == 6 || criteria.size() == 3;
  // The index counts from 0, so even indexes want letters. "KIA OBI" arrives here as KIAOBI;
  // indexes 1, 3 and 5 are repaired to 1, 0 and 1, which gives K1A0B1. The loop stops at the first
  // character that does not fit.
  for (qsizetype i = 0; valid && i < criteria.size(); ++i) {
    if (i % 2 == 0) {
      valid = isLetter(criteria[i]);
      continue;
    }
    if (criteria[i] == 'O' || criteria[i] == 'I') {
      criteria[i] = criteria[i] == 'O' ? '0' : '1';
      // The repaired text is shown at once, even if a later character is then refused.
      txtCriteria->setText(platform::fromWindows1252(criteria));
    }
    valid = isDigit(criteria[i]);
  }
  if (!valid) {
    refuse("ZIP Code must be a 3 or 5 digit US ZIP or 6 character Canadian Postal Code.", kInvalidZipTitle,
           txtCriteria);
    return;
  }
  QList<QByteArray> lines;
  const int count = FindCdaPostalCodeCities(criteria, lines);
  // A negative count means there is no data to search and is refused with a message; 0 means
  // nothing was found and is shown as a line in the list.
  if (count < 0) {
    refuse("Canadian Postal Code Data Unavailable", kInvalidZipTitle, txtCriteria);
    return;
  }
  keepLinesAtMost(lines, count);
  showLines(count > 0 ? lines : QList<QByteArray>{kNoAssociatedCity});
}

void frmZipVu::lstData_Click(int index) {
  if (index < 0 || index >= lstData->count()) return;
  // On a direct call this fires currentRowChanged and enters the method again with the row now
  // current, so it goes no deeper than one level.
  if (lstData->currentRow() != index) lstData->setCurrentRow(index);
  // The line that reports no match holds no code, so it neither enables the buttons nor becomes
  // the picked row.
  if (lstData->item(index)->text() == QLatin1String(kNoMatchFound)) return;
  cmdInsert1->setEnabled(true);
  cmdInsert2->setEnabled(true);
  SelectedZipListIndex = index;
}

void frmZipVu::cmdInsert1_Click() {
  // The list may have been cleared since the pick, for example by typing in a field, so the index
  // is checked against the present count.
  if (SelectedZipListIndex < 0 || SelectedZipListIndex >= lstData->count()) return;
  QByteArray code = InsertPickedZip(platform::toWindows1252(lstData->item(SelectedZipListIndex)->text()));
  if (code.isEmpty()) return;
  // A false answer ends the paste with the button still enabled, so the user can try the same line
  // again.
  if (!ResolveZipRangePick(code)) return;
  if (pasteTargets().origin) pasteTargets().origin(code);
  cmdInsert1->setEnabled(false);
}

void frmZipVu::cmdInsert2_Click() {
  if (SelectedZipListIndex < 0 || SelectedZipListIndex >= lstData->count()) return;
  const QByteArray code = InsertPickedZip(platform::toWindows1252(lstData->item(SelectedZipListIndex)->text()));
  if (code.isEmpty()) return;
  if (pasteTargets().destination) pasteTargets().destination(code);
}

// Goes through done() so that the files are closed and the place is saved before the window
// disappears.
void frmZipVu::cmdExit_Click() { done(QDialog::Rejected); }

void frmZipVu::cndHelp_Click() {
  ShowHelpTopic(GetHelpFileName(), "html\\rate7k4s.htm");
}

// The new text runs txtState_Change, which finds the list already on this abbreviation and
// returns, so the two fields do not chase each other.
void frmZipVu::cboStates_LostFocus() { txtState->setText(itemAbbreviation(cboStates->currentText())); }

void frmZipVu::cboStates_Change() {
  // The lines found belong to the state chosen before.
  lstData->clear();
  cboStates_LostFocus();
}

void frmZipVu::cboStates_Click() { cboStates_Change(); }

void frmZipVu::txtCriteria_Change() { lstData->clear(); }

void frmZipVu::txtState_Change() {
  lstData->clear();
  // The state name follows a whole abbreviation as it is typed; a wrong one is told when the box
  // is left.
  const QString abbreviation = txtState->text().trimmed().toUpper();
  // One letter is not enough to search with, and a match with the current item needs no move.
  if (abbreviation.size() != 2 || itemAbbreviation(cboStates->currentText()) == abbreviation) return;
  for (int i = 0; i < cboStates->count(); ++i) {
    if (itemAbbreviation(cboStates->itemText(i)) != abbreviation) continue;
    // With signals on, cboStates_Click would write the abbreviation back while the user is typing:
    // "ny" would turn into "NY" and the caret would jump to the end.
    const QSignalBlocker quiet(cboStates);
    cboStates->setCurrentIndex(i);
    return;
  }
}

// Queued, so that the click that gave the focus does not put a caret over the selection.
void frmZipVu::txtCriteria_GotFocus() {
  QMetaObject::invokeMethod(txtCriteria, &QLineEdit::selectAll, Qt::QueuedConnection);
}

void frmZipVu::txtState_GotFocus() { QMetaObject::invokeMethod(txtState, &QLineEdit::selectAll, Qt::QueuedConnection); }

// Answers whether a search may go on. An empty box counts as valid and stands for the first state,
// not for all states.
bool frmZipVu::txtState_LostFocus() {
  const QString abbreviation = txtState->text().trimmed().toUpper();
  auto selectFirst = [this] {
    cboStates->setCurrentIndex(0);
    cboStates_LostFocus();
  };
  if (abbreviation.isEmpty()) {
    selectFirst();
    return true;
  }
  if (abbreviation.size() == 2) {
    for (int i = 0; i < cboStates->count(); ++i) {
      if (itemAbbreviation(cboStates->itemText(i)) == abbreviation) {
        cboStates->setCurrentIndex(i);
        // Called besides setCurrentIndex, which signals nothing when the item is already current;
        // a typed "al" would otherwise stay in small letters.
        cboStates_LostFocus();
        return true;
      }
    }
  }
  platform::MsgBox("Invalid state abbreviation. Try again or use State Name box to make selection",
                   platform::MsgButtons::OK, platform::MsgIcon::None, "Invalid State");
  // The box holds AL again before it gets the focus, so leaving it once more does not repeat the
  // message.
  selectFirst();
  txtState->setFocus();
  return false;
}

void frmZipVu::txtCriteria_KeyPress(int& keyAscii) {
  if (keyAscii != 13) return;
  // Zero tells eventFilter that the key is used up. Passed on, Enter could also press a button of
  // the dialog.
  keyAscii = 0;
  cmdFind_Click();
}

void frmZipVu::cboStates_KeyPress(int& keyAscii) {
  if (keyAscii != 13) return;
  keyAscii = 0;
  // The search reads the state from the abbreviation box, not from the list, so the box is brought
  // up to date first.
  cboStates_LostFocus();
  cmdFind_Click();
}

void frmZipVu::txtState_KeyPress(int& keyAscii) {
  if (keyAscii != 13) return;
  keyAscii = 0;
  // No search runs after a refused abbreviation, yet the key counts as used.
  if (txtState_LostFocus()) cmdFind_Click();
}

bool frmZipVu::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      // Both Enter keys become 13. On an option button no handler below applies, the value stays
      // 13, and the event goes on to Qt.
      int keyAscii = 13;
      if (watched == txtCriteria) txtCriteria_KeyPress(keyAscii);
      else if (watched == cboStates) cboStates_KeyPress(keyAscii);
      else if (watched == txtState) txtState_KeyPress(keyAscii);
      return keyAscii == 0;
    }
  } else if (event->type() == QEvent::FocusIn) {
    // Coming back from another window is no move of the focus inside this one.
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    const bool moved = reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
    if (moved && watched == Option1) Option1_GotFocus();
    if (moved && watched == Option2) Option2_GotFocus();
    // The selection is not tied to moved: coming back from another window selects the text again.
    if (watched == txtCriteria) txtCriteria_GotFocus();
    if (watched == txtState) txtState_GotFocus();
    if (watched == cboStates) cboStates_GotFocus();
  } else if (event->type() == QEvent::FocusOut) {
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    // Once the window is unloaded, the focus changes of its closing no longer reset the mode.
    const bool moved = !unloaded_ && reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
    if (moved && watched == Option1) Option1_LostFocus();
    if (moved && watched == Option2) Option2_LostFocus();
    // A refused abbreviation puts the focus back; the close of the window does not check it.
    if (watched == txtState && !unloaded_ && isVisible()) txtState_LostFocus();
    if (watched == cboStates) cboStates_LostFocus();
  }
  // Focus events are only observed here and still reach their control.
  return QDialog::eventFilter(watched, event);
}

int ShowZipVu(QWidget* owner) {
  frmZipVu window(owner);
  // Runs before the window is shown, so that it appears filled and in its saved place. The window
  // lives on the stack, and its destructor unloads it if closing has not done so.
  window.Form_Load();
  return platform::showModal(window);
}

/*
 * Builds the profile editor window and carries each value from its boxes into the profile in use.
 * A key press is filtered or turned into a move to the next box, leaving a box checks its text,
 * and an accepted text goes on through SetProfileField; a refused one brings a message and the
 * focus back. Most commands call CommitEditedBox first and stop when it refuses, so the box still
 * being edited passes the same check. The constructor must have built the controls before
 * Form_Load fills them, and ShowProfileEditor keeps that order before it enters the modal loop.
 * The profile in use is shared with the load, advanced and lane windows, while the editor keeps
 * its own copy of the one in use at load.
 */
#include "ratingui/frm_profile_edit_form.h"

#include "common/help_viewer.h"
#include "common/input_events.h"
#include "common/text_fields.h"
#include "engine/settings_getters.h"
#include "platform/interaction.h"
#include "platform/numbers.h"
#include "profiles/advanced_discounts.h"
#include "profiles/profile_field.h"
#include "profiles/profile_handler.h"
#include "ratingui/dialog_placement.h"
#include "ratingui/frm_advanced_discount.h"
#include "ratingui/frm_lane_discounts.h"
#include "ratingui/frm_load_profile.h"
#include "ratingui/rating_window.h"
#include "ratingui/point_checks.h"
#include "ratingui/profile_report_printing.h"
#include "ratingui/refusal_texts.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QFont>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// A QPointer turns null by itself when the window is destroyed, so the destructor has nothing to
// clear and loaded() gives no dangling pointer.
QPointer<frmProfileEditForm>& loadedEditor() {
  static QPointer<frmProfileEditForm> window;
  return window;
}

// The editor's discount boxes spread a value over the slots as MC, LTL and TL are captioned,
// whatever the rating window's display mode: otherwise, in mode "2", tabbing from MC to LTL
// would write the MC value over the LTL weight groups.
const QString kEditorDiscountMode = QStringLiteral("3");

double val(const QString& text) { return platform::numericValue(QStringView(text)); }

// Digits, the point and 8, the backspace, pass. Letters do not, so a "VAR" that the checks accept
// cannot be typed through this filter.
bool isNumericKey(int keyAscii) { return (keyAscii >= '0' && keyAscii <= '9') || keyAscii == '.' || keyAscii == 8; }

// sendEvent runs the key press before it returns and does not take ownership of the event, so an
// event on the stack is enough. The box then moves the focus along the tab order set in the
// constructor.
void sendTab(QWidget* from) {
  QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
  QCoreApplication::sendEvent(from, &tab);
}

void centredMessage(const QString& text, const QString& title = QString()) {
  platform::MsgBox(text, platform::MsgButtons::OK, platform::MsgIcon::None, title);
}

const QString kInvalidClass = QStringLiteral("          Invalid Class               ");

// A box as wide as the longest value it holds, in characters of its font, with its frame.
void fitBoxTo(QLineEdit* box, int characters) {
  // The zero stands for a digit of average use: 6 characters give the width of "000000" plus 12
  // pixels for frame and margins. The width is fixed, so a later change of font would need a new
  // call.
  box->setFixedWidth(box->fontMetrics().horizontalAdvance(QString(characters, QLatin1Char('0'))) + 12);
}

// The class position of a text (0 when it is none of the 18 classes).
int16_t classPosition(const QString& text) {
  // With "NUMBER" the text goes in and the position comes back; buildClassExceptionsTab uses
  // "NAME" for the opposite direction. Both arguments are variables the lookup can write to, hence
  // the copy of the caller's text.
  QString copy = text;
  int16_t position = 0;
  ClassNameIndex(QStringLiteral("NUMBER"), copy, position);
  return position;
}

}  // namespace

// The order matters: the tabs and command buttons come first, since the tab order, the box events
// and the connections below all use their pointers. No profile is read here; Form_Load does that.
frmProfileEditForm::frmProfileEditForm(RatingWindow& window) : QDialog(&window.dialogOwner()), window_(window) {
  setObjectName(QStringLiteral("frmProfileEditForm"));
  setWindowTitle(kProfileEditorCaption);
  sstabProfileEditTabs = new QTabWidget(this);
  Picture1 = new QWidget;
  Picture2 = new QWidget;
  Picture3 = new QWidget;
  sstabProfileEditTabs->addTab(Picture1, QStringLiteral("D&iscounts"));
  sstabProfileEditTabs->addTab(Picture2, QStringLiteral("&Class Exceptions"));
  sstabProfileEditTabs->addTab(Picture3, QStringLiteral("&Other"));
  buildDiscountsTab();
  buildClassExceptionsTab();
  buildOtherTab();

  cmdProfileNew = new QPushButton(QStringLiteral("Ne&w..."), this);
  cmdProfileOpen = new QPushButton(QStringLiteral("Loa&d..."), this);
  cmdProfileSave = new QPushButton(QStringLiteral("&Save"), this);
  cmdProfileSaveAs = new QPushButton(QStringLiteral("Save &As..."), this);
  cmdProfileClear = new QPushButton(QStringLiteral("Clea&r"), this);
  cmdProfileDelete = new QPushButton(QStringLiteral("D&elete..."), this);
  cmdProfileFormPrint = new QPushButton(QStringLiteral("&Print"), this);
  cmdProfileHelp = new QPushButton(QStringLiteral("&Help"), this);
  cmdProfileEditCancel = new QPushButton(QStringLiteral("E&xit"), this);
  // The notice stands over the window, outside its layout, so that showing it leaves the window's
  // size as it is.
  fraPrinting = new QFrame(this);
  fraPrinting->setFrameShape(QFrame::Box);
  fraPrinting->setAutoFillBackground(true);
  lblPrinting = new QLabel(QStringLiteral("Printing..."), fraPrinting);
  (new QHBoxLayout(fraPrinting))->addWidget(lblPrinting);
  // No outer layout sizes the notice, so it takes its size from its own label here. showPrinting
  // later centres it by this size.
  fraPrinting->adjustSize();
  fraPrinting->setVisible(false);

  auto* buttons = new QHBoxLayout;
  const QList<QPushButton*> commands{cmdProfileNew,   cmdProfileOpen,   cmdProfileSave,
                                     cmdProfileSaveAs, cmdProfileClear, cmdProfileDelete,
                                     cmdProfileFormPrint, cmdProfileHelp, cmdProfileEditCancel};
  for (QPushButton* button : commands) buttons->addWidget(button);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(sstabProfileEditTabs);
  layout->addLayout(buttons);
  // Push buttons in a QDialog are auto-default, so Enter in a box would press one of them. Turning
  // this off leaves Enter to the key handlers, which move to the next box. The search goes down
  // into the tab pages and so reaches Advanced and Lane Discounts too, but only buttons that exist
  // by now.
  for (QPushButton* button : findChildren<QPushButton*>()) {
    button->setAutoDefault(false);
    button->setDefault(false);
  }

  // Tab order: the tab's own controls, then the commands.
  QList<QWidget*> order{txtMCDiscount, txtLTLDiscount, txtTLDiscount, txtAMC, optProfileSubtractFromLineHaul,
                        optProfileDiscountBuiltIn, cmdAdvanced, cmdLane};
  for (QLineEdit* box : txtException) order << box;
  // The default ZIP box stands left of its Origin and Destination options.
  order << txtProfileZIPcode << optProfileOriginZIP << optProfileDestinationZIP << txtDefaultClass
        << txtProfileEditDescription;
  for (QPushButton* button : commands) order << button;
  // Each call links one neighbouring pair, so the calls have to run from front to back to form a
  // single chain. The bound k + 1 keeps the last pair inside the list.
  for (qsizetype k = 0; k + 1 < order.size(); ++k) setTabOrder(order[k], order[k + 1]);

  installBoxEvents();
  connect(cmdProfileNew, &QPushButton::clicked, this, &frmProfileEditForm::cmdProfileNew_Click);
  connect(cmdProfileOpen, &QPushButton::clicked, this, &frmProfileEditForm::cmdProfileOpen_Click);
  connect(cmdProfileSave, &QPushButton::clicked, this, &frmProfileEditForm::cmdProfileSave_Click);
  connect(cmdProfileSaveAs, &QPushButton::clicked, this, &frmProfileEditForm::cmdProfileSaveAs_Click);
  connect(cmdProfileClear, &QPushButton::clicked, this, &frmProfileEditForm::cmdProfileClear_Click);
  connect(cmdProfileDelete, &QPushButton::clicked, this, &frmProfileEditForm::cmdProfileDelete_Click);
  connect(cmdProfileFormPrint, &QPushButton::clicked, this, &frmProfileEditForm::cmdProfileFormPrint_Click);
  connect(cmdProfileHelp, &QPushButton::clicked, this, &frmProfileEditForm::cmdProfileHelp_Click);
  connect(cmdProfileEditCancel, &QPushButton::clicked, this, &frmProfileEditForm::cmdProfileEditCancel_Click);
  connect(cmdAdvanced, &QPushButton::clicked, this, &frmProfileEditForm::cmdAdvanced_Click);
  connect(cmdLane, &QPushButton::clicked, this, &frmProfileEditForm::cmdLane_Click);
  // The options are connected by clicked, not toggled: setChecked from code does not emit clicked,
  // so setting an option to show a profile writes nothing back into it.
  connect(optProfileSubtractFromLineHaul, &QRadioButton::clicked, this,
          &frmProfileEditForm::optProfileSubtractFromLineHaul_Click);
  connect(optProfileDiscountBuiltIn, &QRadioButton::clicked, this, &frmProfileEditForm::optProfileDiscountBuiltIn_Click);
  connect(optProfileOriginZIP, &QRadioButton::clicked, this, &frmProfileEditForm::optProfileOriginZIP_Click);
  connect(optProfileDestinationZIP, &QRadioButton::clicked, this, &frmProfileEditForm::optProfileDestinationZIP_Click);
  // From here loaded() finds this window. There is one pointer, so a second editor built meanwhile
  // would take the place of the first.
  loadedEditor() = this;
}

frmProfileEditForm::~frmProfileEditForm() = default;

frmProfileEditForm* frmProfileEditForm::loaded() { return loadedEditor().data(); }

void frmProfileEditForm::buildDiscountsTab() {
  auto box = [this](const char* name) {
    auto* edit = new QLineEdit(Picture1);
    edit->setObjectName(QString::fromLatin1(name));
    return edit;
  };
  lblMCDiscount = new QLabel(QStringLiteral("&MC %"), Picture1);
  txtMCDiscount = box("txtMCDiscount");
  lblLTLDiscount = new QLabel(QStringLiteral("&LTL %"), Picture1);
  txtLTLDiscount = box("txtLTLDiscount");
  lblTLDiscount = new QLabel(QStringLiteral("&TL %"), Picture1);
  txtTLDiscount = box("txtTLDiscount");
  lblAMC = new QLabel(QStringLiteral("A&bsolute MC  $"), Picture1);
  txtAMC = box("txtAMC");
  // With a buddy set, the letter after the ampersand in a label moves the focus to its box, for
  // example Alt+M to the MC box.
  for (auto [label, edit] : {std::pair{lblMCDiscount, txtMCDiscount}, std::pair{lblLTLDiscount, txtLTLDiscount},
                             std::pair{lblTLDiscount, txtTLDiscount}, std::pair{lblAMC, txtAMC}}) {
    label->setBuddy(edit);
  }
  // "99.00" or "VAR"; an absolute minimum up to "9999.99".
  for (QLineEdit* discount : {txtMCDiscount, txtLTLDiscount, txtTLDiscount}) fitBoxTo(discount, 6);
  fitBoxTo(txtAMC, 8);
  fraProfileEditDiscountApplication = new QGroupBox(QStringLiteral("Disco&unts are:"), Picture1);
  optProfileSubtractFromLineHaul =
      new QRadioButton(QStringLiteral("Subtracted from line haul charges"), fraProfileEditDiscountApplication);
  optProfileDiscountBuiltIn =
      new QRadioButton(QStringLiteral("Built into rates per 100 weight"), fraProfileEditDiscountApplication);
  optProfileSubtractFromLineHaul->setChecked(true);
  auto* options = new QVBoxLayout(fraProfileEditDiscountApplication);
  options->addWidget(optProfileSubtractFromLineHaul);
  options->addWidget(optProfileDiscountBuiltIn);
  cmdAdvanced = new QPushButton(QStringLiteral("Ad&vanced..."), Picture1);
  cmdLane = new QPushButton(QStringLiteral("Lane Discounts..."), Picture1);
  auto* grid = new QGridLayout(Picture1);
  grid->addWidget(lblMCDiscount, 0, 0);
  grid->addWidget(txtMCDiscount, 0, 1);
  grid->addWidget(lblLTLDiscount, 1, 0);
  grid->addWidget(txtLTLDiscount, 1, 1);
  grid->addWidget(lblTLDiscount, 2, 0);
  grid->addWidget(txtTLDiscount, 2, 1);
  grid->addWidget(lblAMC, 3, 0);
  grid->addWidget(txtAMC, 3, 1);
  // Column 2 is empty and takes the spare width, which keeps the options and buttons of column 3
  // at the right. The empty row 5 takes the spare height in the same way.
  grid->setColumnStretch(2, 1);
  grid->addWidget(fraProfileEditDiscountApplication, 0, 3, 3, 1);
  grid->addWidget(cmdAdvanced, 3, 3);
  grid->addWidget(cmdLane, 4, 3);
  grid->setRowStretch(5, 1);
}

void frmProfileEditForm::buildClassExceptionsTab() {
  auto* grid = new QGridLayout(Picture2);
  QFont bold = font();
  bold.setBold(true);
  // Each of the three columns of classes: the class, its box, its flag and a gap before the next
  // column, so that a flag does not stand against the next column's class.
  const int flagWidth = QFontMetrics(bold).horizontalAdvance(QStringLiteral("E")) + 4;
  for (int column = 0; column < 3; ++column) {
    lblProfileClassExceptionLabel[column] = new QLabel(QStringLiteral("Class"), Picture2);
    lblProfileClassRatedAsLabel[column] = new QLabel(QStringLiteral("Rated As"), Picture2);
    grid->addWidget(lblProfileClassExceptionLabel[column], 0, column * 4);
    grid->addWidget(lblProfileClassRatedAsLabel[column], 0, column * 4 + 1);
    grid->setColumnMinimumWidth(column * 4 + 2, flagWidth);
    grid->setColumnMinimumWidth(column * 4 + 3, 24);
  }
  // Column 11 is the gap after the third group (2 * 4 + 3); stretching it keeps the three groups
  // together at the left.
  grid->setColumnStretch(11, 1);
  for (int k = 0; k < kClassRows; ++k) {
    QString classText;
    // Positions run against the rows: k = 0 asks for position 18, class 50, and k = 17 for
    // position 1, class 500. txtException_LostFocus depends on this order when it joins the
    // positions.
    int16_t position = int16_t(18 - k);
    ClassNameIndex(QStringLiteral("NAME"), classText, position);
    lblClassExceptions[k] = new QLabel(classText, Picture2);
    txtException[k] = new QLineEdit(Picture2);
    txtException[k]->setObjectName(QStringLiteral("txtException(%1)").arg(k));
    fitBoxTo(txtException[k], 5);  // "92.5", "500"
    lblFlag[k] = new QLabel(QStringLiteral("E"), Picture2);
    lblFlag[k]->setFont(bold);
    // The flag stays hidden until a row's class differs from its own label; txtException_LostFocus
    // then shows it.
    lblFlag[k]->setVisible(false);
    // Six rows to a column, with row 0 kept for the headings. For example k = 7 lands in column 1,
    // row 2, so its label, box and flag take grid columns 4, 5 and 6.
    const int column = k / 6;
    const int row = k % 6 + 1;
    grid->addWidget(lblClassExceptions[k], row, column * 4);
    grid->addWidget(txtException[k], row, column * 4 + 1);
    grid->addWidget(lblFlag[k], row, column * 4 + 2);
  }
}

void frmProfileEditForm::buildOtherTab() {
  fraProfileEditDefaultZIP = new QGroupBox(QStringLiteral("Default &ZIP Code:"), Picture3);
  txtProfileZIPcode = new QLineEdit(fraProfileEditDefaultZIP);
  txtProfileZIPcode->setObjectName(QStringLiteral("txtProfileZIPcode"));
  optProfileOriginZIP = new QRadioButton(QStringLiteral("Origin"), fraProfileEditDefaultZIP);
  optProfileDestinationZIP = new QRadioButton(QStringLiteral("Destination"), fraProfileEditDefaultZIP);
  // Both buttons share the group box as parent, which makes them exclusive: checking one clears
  // the other.
  optProfileOriginZIP->setChecked(true);
  fitBoxTo(txtProfileZIPcode, 8);  // "K7L 1A1"
  auto* zip = new QHBoxLayout(fraProfileEditDefaultZIP);
  zip->addWidget(txtProfileZIPcode);
  zip->addWidget(optProfileOriginZIP);
  zip->addWidget(optProfileDestinationZIP);
  zip->addStretch();
  lblDefaultClass = new QLabel(QStringLiteral("Defa&ult Class:"), Picture3);
  txtDefaultClass = new QLineEdit(Picture3);
  txtDefaultClass->setObjectName(QStringLiteral("txtDefaultClass"));
  fitBoxTo(txtDefaultClass, 5);
  lblDefaultClass->setBuddy(txtDefaultClass);
  lblDescription = new QLabel(QStringLiteral("Descriptio&n:"), Picture3);
  // A few lines that wrap the description's words; Tab moves on, as from every other box.
  txtProfileEditDescription = new QPlainTextEdit(Picture3);
  txtProfileEditDescription->setObjectName(QStringLiteral("txtProfileEditDescription"));
  txtProfileEditDescription->setTabChangesFocus(true);
  txtProfileEditDescription->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  // Four text lines, the frame at top and bottom and 8 pixels to spare. The fixed height leaves
  // extra room in the window to the empty row 3 below.
  txtProfileEditDescription->setFixedHeight(4 * txtProfileEditDescription->fontMetrics().lineSpacing() +
                                            2 * txtProfileEditDescription->frameWidth() + 8);
  lblDescription->setBuddy(txtProfileEditDescription);
  auto* grid = new QGridLayout(Picture3);
  grid->addWidget(fraProfileEditDefaultZIP, 0, 0, 1, 2);
  grid->addWidget(lblDefaultClass, 1, 0);
  grid->addWidget(txtDefaultClass, 1, 1, Qt::AlignLeft);
  grid->addWidget(lblDescription, 2, 0, Qt::AlignTop);
  grid->addWidget(txtProfileEditDescription, 2, 1);
  grid->setRowStretch(3, 1);
}

void frmProfileEditForm::installBoxEvents() {
  // The box parameter is generic because line edits and the description box are different widget
  // types. All get the same focus behaviour, selecting their text on entry; the lostFocus result
  // tells whether the entry was accepted.
  auto install = [](auto* box, std::function<void(int&)> keyPress, std::function<bool()> lostFocus) {
    InputBoxEvents events;
    events.gotFocus = [] { SelectAllText(); };
    events.keyPress = std::move(keyPress);
    events.lostFocus = std::move(lostFocus);
    installInputBoxEvents(box, std::move(events));
  };
  const struct {
    QLineEdit* box;
    bool (frmProfileEditForm::*lostFocus)();
  } numericBoxes[] = {
      {txtMCDiscount, &frmProfileEditForm::txtMCDiscount_LostFocus},
      {txtLTLDiscount, &frmProfileEditForm::txtLTLDiscount_LostFocus},
      {txtTLDiscount, &frmProfileEditForm::txtTLDiscount_LostFocus},
      {txtAMC, &frmProfileEditForm::txtAMC_LostFocus},
      {txtDefaultClass, &frmProfileEditForm::txtDefaultClass_LostFocus},
  };
  // The table is local and gone when this method returns, while the handlers live on with the
  // boxes. That is why the box and the member pointer are captured by value and not through n.
  for (const auto& n : numericBoxes) {
    install(n.box, [this, box = n.box](int& k) { numericBox_KeyPress(box, k); },
            [this, check = n.lostFocus] { return (this->*check)(); });
  }
  // The index is captured by value, so each handler keeps its own row; by reference, they would
  // all refer to a loop variable that no longer exists.
  for (int k = 0; k < kClassRows; ++k) {
    install(txtException[k], [this, k](int& key) { numericBox_KeyPress(txtException[k], key); },
            [this, k] { return txtException_LostFocus(k); });
  }
  install(txtProfileZIPcode, [this](int& k) { txtProfileZIPcode_KeyPress(k); },
          [this] { return txtProfileZIPcode_LostFocus(); });
  install(txtProfileEditDescription, [this](int& k) { txtProfileEditDescription_KeyPress(k); },
          [this] { return txtProfileEditDescription_LostFocus(); });
  connect(txtProfileZIPcode, &QLineEdit::textChanged, this, &frmProfileEditForm::txtProfileZIPcode_Change);
}

void frmProfileEditForm::Form_Load() {
  // The copy in profileAtLoad has to be taken before ShowProfileInEditor loads the named profile
  // over the one in use, or Exit would have nothing to give back. The change flag is initialised
  // last, once the profile is in the boxes.
  PlaceAtRatingFormOffset(window_, *this, 810, 480);
  showPrinting(false);
  ProfileHandler(kProfileGetCurrent, profileAtLoad);
  ShowProfileInEditor(window_.profileName());
  ProfileChangedFlag(QStringLiteral("INIT"));
}

// Keys.
void frmProfileEditForm::numericBox_KeyPress(QLineEdit* box, int& keyAscii) {
  // Enter walks MC, LTL, TL, AMC and then the first discount option, passing over AMC while it is
  // disabled. The exception boxes and the default class take the ordinary tab step instead. The
  // key is set to 0 first so that the box does not handle it as well. Moving the focus makes the
  // left box run its check, which can pull the focus back.
  if (keyAscii == 13) {
    keyAscii = 0;
    if (box == txtMCDiscount) txtLTLDiscount->setFocus();
    else if (box == txtLTLDiscount) txtTLDiscount->setFocus();
    else if (box == txtTLDiscount && txtAMC->isEnabled()) txtAMC->setFocus();
    else if (box == txtTLDiscount || box == txtAMC) optProfileSubtractFromLineHaul->setFocus();
    else sendTab(box);
    return;
  }
  if (!isNumericKey(keyAscii)) keyAscii = 0;
}

void frmProfileEditForm::txtProfileZIPcode_KeyPress(int& keyAscii) {
  // Other keys pass unchanged, because postal codes such as "K7L 1A1" hold letters and a blank.
  if (keyAscii != 13) return;
  keyAscii = 0;
  sendTab(txtProfileZIPcode);
}

void frmProfileEditForm::txtProfileEditDescription_KeyPress(int& keyAscii) {
  // Enter is swallowed and the focus stays, so typing cannot start a new line in the description.
  if (keyAscii == 13) {
    keyAscii = 0;
    return;
  }
  // The description holds 255 characters: a character more is swallowed, unless it replaces a
  // selection.
  const bool adds = keyAscii >= 32 && !txtProfileEditDescription->textCursor().hasSelection();
  // With 254 characters in the box one more is let in, with 255 it is dropped. Control keys such
  // as backspace lie below 32 and still work in a full box.
  if (adds && txtProfileEditDescription->toPlainText().size() >= ProfileRecord::kDescriptionLength) keyAscii = 0;
}

void frmProfileEditForm::txtProfileZIPcode_Change() {
  // Text of nothing but blanks is emptied at once. clear() raises textChanged again, and the test
  // for an empty text ends that second call.
  if (!txtProfileZIPcode->text().isEmpty() && txtProfileZIPcode->text().trimmed().isEmpty()) txtProfileZIPcode->clear();
}

// Checks when a box is left.
bool frmProfileEditForm::discountBox_LostFocus(QLineEdit* box, const QString& field) {
  // Returns true when the focus may move on. An emptied box stores "0" and stays blank, the same
  // look an entered zero gets below.
  const QString t = box->text().trimmed();
  if (t.isEmpty()) {
    SetProfileField(field, QStringLiteral("0"), kEditorDiscountMode);
    return true;
  }
  if (!IsValidDiscountPercent(t)) {
    centredMessage(invalidDiscountMessage());
    ReturnFocusTo(box);
    return false;
  }
  // "VAR" is no number to store: returning here leaves the profile's values for this field as they
  // are instead of writing one figure over them.
  if (t == QLatin1String("VAR")) return true;
  SetProfileField(field, t, kEditorDiscountMode);
  // The profile has already received the text as typed; the mask changes only what is shown.
  // "45.5" becomes "45.50", and "0" becomes an empty box.
  box->setText(val(t) == 0 ? QString() : platform::formatMask(val(t), u"#0.00"));
  return true;
}

bool frmProfileEditForm::txtMCDiscount_LostFocus() { return discountBox_LostFocus(txtMCDiscount, QStringLiteral("MC")); }
bool frmProfileEditForm::txtLTLDiscount_LostFocus() { return discountBox_LostFocus(txtLTLDiscount, QStringLiteral("LTL")); }
bool frmProfileEditForm::txtTLDiscount_LostFocus() { return discountBox_LostFocus(txtTLDiscount, QStringLiteral("TL")); }

bool frmProfileEditForm::txtAMC_LostFocus() {
  // Tabbing through changes nothing: the box shows the stored amount (or "VAR"), and a check of
  // what nobody typed could only refuse or rewrite it.
  if (!txtAMC->isModified()) return true;
  const QString t = txtAMC->text().trimmed();
  if (t.isEmpty()) {
    SetProfileField(QStringLiteral("AMC"), QStringLiteral("0"));
    return true;
  }
  // A refusal leaves the modified mark set, so leaving the box again repeats the check rather than
  // slipping through the early return above.
  if (!IsValidAmcAmount(t)) {
    centredMessage(kInvalidAmcText);
    txtAMC->selectAll();
    ReturnFocusTo(txtAMC);
    return false;
  }
  if (t == QLatin1String("VAR")) return true;
  // setText clears the modified mark, so tabbing through the box later does nothing. The amount
  // stored next is read back from the box, so profile and display agree; a blank display is stored
  // as "0".
  txtAMC->setText(AmcBoxText(t));
  SetProfileField(QStringLiteral("AMC"), txtAMC->text().isEmpty() ? QStringLiteral("0") : txtAMC->text());
  return true;
}

bool frmProfileEditForm::txtException_LostFocus(int index) {
  // A text that is no class would be stored as position 0, which the rating reads as no class.
  if (classPosition(txtException[index]->text()) == 0) {
    // An empty box is refused too, since it names no class. To take an exception away, the row's
    // own class is entered again.
    centredMessage(refusalWithWhatIsTaken(kInvalidClass, classesTakenLine()));
    txtException[index]->selectAll();
    ReturnFocusTo(txtException[index]);
    return false;
  }
  QString exceptions;
  // All 18 rows are joined again, not just the one left. Counting k down puts position 1, class
  // 500, first, two digits to a row, 36 in all. Without exceptions the text runs "0102" up to
  // "18"; with class 500 rated as 50 it begins "1802" instead.
  for (int k = kClassRows - 1; k >= 0; --k) {
    const QString text = txtException[k]->text().trimmed();
    exceptions += QStringLiteral("%1").arg(classPosition(text), 2, 10, QLatin1Char('0'));
    // The flag compares texts, not positions, and is set for every row, so it also goes out when a
    // row returns to its own class.
    lblFlag[k]->setVisible(text != lblClassExceptions[k]->text().trimmed());
  }
  SetProfileField(QStringLiteral("EXC_CLASS"), exceptions);
  return true;
}

bool frmProfileEditForm::txtDefaultClass_LostFocus() {
  const QString text = txtDefaultClass->text();
  // Unlike an exception, the default class may be blank: an empty text passes and is stored as
  // empty, leaving no default.
  if (!text.trimmed().isEmpty() && classPosition(text) == 0) {
    centredMessage(refusalWithWhatIsTaken(kInvalidClass, classesTakenLine()));
    txtDefaultClass->selectAll();
    ReturnFocusTo(txtDefaultClass);
    return false;
  }
  SetProfileField(QStringLiteral("DEFAULT_CLASS"), text.trimmed());
  return true;
}

bool frmProfileEditForm::txtProfileZIPcode_LostFocus() {
  // Blanks are dropped and letters raised before any check, so "k7l 1a1" is shown and tested as
  // "K7L1A1".
  QString code = txtProfileZIPcode->text().remove(QLatin1Char(' ')).toUpper();
  txtProfileZIPcode->setText(code);
  if (code.isEmpty()) {
    // An emptied box takes the default point away.
    SetProfileField(QStringLiteral("DEFAULT_ZIP"), QString(6, QLatin1Char(' ')));
    return true;
  }
  // The kind follows from the code's form: "60601" starts with a digit and gives "2", "K7L" has
  // fewer than four characters and gives "3", "K7L1A1" gives "4". isDigit also accepts digits of
  // other scripts, which the test below 128 keeps out. Reading code[0] relies on the return for an
  // empty code above.
  const QString kind = code[0].isDigit() && code[0].unicode() < 128 ? QStringLiteral("2")
                       : code.size() < 4                             ? QStringLiteral("3")
                                                                     : QStringLiteral("4");
  // The format check gets a copy it can write to. The served check and the stored value use that
  // copy, while the box keeps showing the code.
  QString checked = code;
  if (!IsValidZipFormat(checked, kind)) {
    centredMessage(invalidZipCodeMessage(), QStringLiteral("Error"));
    ReturnFocusTo(txtProfileZIPcode);
    return false;
  }
  if (!IsZipServed(window_, checked)) {
    centredMessage(QStringLiteral("          ZIP Code Not Served        "), QStringLiteral("Error"));
    ReturnFocusTo(txtProfileZIPcode);
    return false;
  }
  SetProfileField(QStringLiteral("DEFAULT_ZIP"), checked);
  return true;
}

bool frmProfileEditForm::txtProfileEditDescription_LostFocus() {
  // A pasted text longer than the description is cut where the record cuts it, so that the box
  // shows what is stored.
  const QString text = txtProfileEditDescription->toPlainText();
  if (text.size() > ProfileRecord::kDescriptionLength) txtProfileEditDescription->setPlainText(text.left(ProfileRecord::kDescriptionLength));
  SetProfileField(QStringLiteral("DESCRIPTION"), txtProfileEditDescription->toPlainText());
  return true;
}

// Options.
void frmProfileEditForm::optProfileSubtractFromLineHaul_Click() {
  // The option is stored on the click itself, with no check on leaving: "C" for discounts off the
  // line haul charges, "R" for discounts built into the rates.
  SetProfileField(QStringLiteral("DISCOUNTS_APPLY"), QStringLiteral("C"));
}
void frmProfileEditForm::optProfileDiscountBuiltIn_Click() {
  SetProfileField(QStringLiteral("DISCOUNTS_APPLY"), QStringLiteral("R"));
}
void frmProfileEditForm::optProfileOriginZIP_Click() { SetProfileField(QStringLiteral("DEFAULT_ZIP_TYPE"), QStringLiteral("O")); }
void frmProfileEditForm::optProfileDestinationZIP_Click() {
  SetProfileField(QStringLiteral("DEFAULT_ZIP_TYPE"), QStringLiteral("D"));
}

// Commands. Each first commits the box being edited, so that the last typed value counts.
void frmProfileEditForm::cmdProfileNew_Click() {
  // The order counts: the commit comes before the question, so that a Yes saves the last typed
  // value too. A refused box or a Cancel ends the command with the profile untouched by
  // NewProfile.
  if (!CommitEditedBox() || !AskToSaveEditedProfile()) return;
  NewProfile();
}

void frmProfileEditForm::cmdProfileOpen_Click() {
  if (!CommitEditedBox()) return;
  // ShowProfileInEditor goes along as the callback, so the chosen profile is already in the boxes
  // when the list closes.
  ShowLoadProfile(this, ShowProfileInEditor);
}

void frmProfileEditForm::cmdProfileSave_Click() {
  if (!CommitEditedBox()) return;
  SaveCurrentProfile();
}

void frmProfileEditForm::cmdProfileSaveAs_Click() {
  if (!CommitEditedBox()) return;
  SaveProfileAs(window_);
}

void frmProfileEditForm::cmdProfileClear_Click() {
  // There is no commit here: the typed text is about to be thrown away, and an invalid entry would
  // otherwise block the clearing. The boxes and the record are reset separately, so both calls are
  // needed to keep them in step.
  ResetProfileEditor();
  ResetProfileRecord();
}

void frmProfileEditForm::cmdProfileDelete_Click() {
  if (!CommitEditedBox() || !AskToSaveEditedProfile()) return;
  DeleteProfile();
}

void frmProfileEditForm::cmdProfileFormPrint_Click() {
  if (!CommitEditedBox()) return;
  showPrinting(true);
  PrintProfileReport();
  showPrinting(false);
}

void frmProfileEditForm::showPrinting(bool shown) {
  if (shown) {
    // The place is worked out at each showing because the window may have been resized since.
    // raise() puts the notice above the tabs, which are its siblings.
    QRect place(QPoint(), fraPrinting->size());
    place.moveCenter(rect().center());
    fraPrinting->move(place.topLeft());
    fraPrinting->raise();
  }
  fraPrinting->setVisible(shown);
  lblPrinting->setVisible(shown);
  // Paints the notice at once; a plain update would wait for the event loop, which the print call
  // that follows may hold up.
  if (shown) fraPrinting->repaint();
}

void frmProfileEditForm::cmdProfileHelp_Click() { ShowHelpTopic(GetHelpFileName(), QStringLiteral("html\\rate7x9v.htm")); }

void frmProfileEditForm::cmdProfileEditCancel_Click() {
  if (!CommitEditedBox()) return;
  CancelProfileEdit(window_);
}

void frmProfileEditForm::cmdAdvanced_Click() {
  if (!CommitEditedBox()) return;
  // The profile's discounts are handed over before the window opens. It is lent the four boxes
  // only while it is shown, and they are taken back afterwards so that no pointer outlives this
  // editor.
  AdvancedDiscountCaller(QStringLiteral("PUT"), QStringLiteral("PROFILE"));
  setAdvancedDiscountSummaryBoxes(txtMCDiscount, txtLTLDiscount, txtTLDiscount, txtAMC);
  ShowAdvancedDiscountWindow(window_, this);
  setAdvancedDiscountSummaryBoxes(nullptr, nullptr, nullptr, nullptr);
}

void frmProfileEditForm::cmdLane_Click() {
  if (!CommitEditedBox()) return;
  ShowLaneDiscounts(this);
}

void frmProfileEditForm::keyPressEvent(QKeyEvent* event) {
  // QDialog would answer Escape by rejecting the dialog, past the question about unsaved edits.
  // Clicking Exit sends the key down the same path as the button.
  if (event->key() == Qt::Key_Escape) {
    cmdProfileEditCancel->click();
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

// The close box runs Exit: the profile in use must not stay the edited one.
void frmProfileEditForm::closeEvent(QCloseEvent* event) {
  // The event is refused first, so closing is left to CancelProfileEdit. A refused box or a Cancel
  // thus keeps the window open with its entries.
  event->ignore();
  if (CommitEditedBox()) CancelProfileEdit(window_);
}

void ShowProfileEditor(RatingWindow& window) {
  // The editor lives on the stack for the length of the modal loop, and loaded() returns nullptr
  // again once this function ends. Form_Load runs before the window is shown, so it appears in
  // place and filled.
  frmProfileEditForm editor(window);
  editor.Form_Load();
  platform::showModal(editor);
}

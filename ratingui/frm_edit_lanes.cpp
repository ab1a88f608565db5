/*
 * Edits one lane whose state lives in two places: the zip ranges stay in the text boxes until
 * Save, while the discounts go group by group into the edited lane as their boxes are left. The
 * lost-focus handlers tidy or refuse what was typed and return false on a refusal. Save and
 * Advanced go on only when CommitEditedBox returns true. ShowEditLanes sets the caption and fills
 * the boxes, and Save reads that caption to choose between appending and replacing. For a new lane
 * the caller has to prepare the edited lane first.
 */
#include "ratingui/frm_edit_lanes.h"

#include "common/input_events.h"
#include "common/text_fields.h"
#include "platform/gui/twips.h"
#include "platform/interaction.h"
#include "platform/numbers.h"
#include "profiles/advanced_discounts.h"
#include "profiles/lane_files.h"
#include "ratingui/frm_advanced_lane_discounts.h"
#include "ratingui/refusal_texts.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Doubles as the mode flag: ShowEditLanes sets it as the window title and cmdSave_Click compares
// the title with it. A title changed anywhere else would make Save replace a lane instead of
// adding one.
const QString kAddCaption = QStringLiteral("Add Lane Discount");

void discountError(const QString& text) {
  platform::MsgBox(text, platform::MsgButtons::OK, platform::MsgIcon::None, QStringLiteral("Discount Error"));
}

// The lane keeps whole numbers: an exact half goes to the even one (45.5 -> 46, 44.5 -> 44).
int32_t wholeValue(const QString& text) {
  // When toInt32 yields no number the result is 0, which the callers store as 0 and show as an
  // empty box.
  return platform::toInt32(platform::roundHalfEven(platform::numericValue(QStringView(text)))).value_or(0);
}

// Each pair becomes one grid row, label in column 0 and widget in column 1. A null label leaves
// column 0 empty, as in the row of the Advanced button. The widgets were created as children of
// the dialog; adding them to the grid makes the frame their parent.
QGroupBox* frameWith(QWidget* parent, const QString& caption, const QList<QPair<QLabel*, QWidget*>>& rows) {
  auto* frame = new QGroupBox(caption, parent);
  auto* grid = new QGridLayout(frame);
  for (int r = 0; r < rows.size(); ++r) {
    if (rows[r].first) grid->addWidget(rows[r].first, r, 0);
    grid->addWidget(rows[r].second, r, 1);
  }
  return frame;
}

}  // namespace

frmEditLanes::frmEditLanes(QWidget* list, std::function<void()> saved)
    : QDialog(list), list_(list), saved_(std::move(saved)) {
  setObjectName(QStringLiteral("frmEditLanes"));
  setWindowTitle(QStringLiteral("Edit Lane Discount"));
  auto box = [this](const char* name) {
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QString::fromLatin1(name));
    return edit;
  };
  lblFLowZip = new QLabel(QStringLiteral("Low Zip"), this);
  txtFLowZip = box("txtFLowZip");
  lblFHighZip = new QLabel(QStringLiteral("High Zip"), this);
  txtFHighZip = box("txtFHighZip");
  lblTLowZip = new QLabel(QStringLiteral("Low Zip"), this);
  txtTLowZip = box("txtTLowZip");
  lblTHighZip = new QLabel(QStringLiteral("High Zip"), this);
  txtTHighZip = box("txtTHighZip");
  lblMC = new QLabel(QStringLiteral("&MC%"), this);
  txtMC = box("txtMC");
  lblLTL = new QLabel(QStringLiteral("&LTL%"), this);
  txtLTL = box("txtLTL");
  lblTL = new QLabel(QStringLiteral("&TL%"), this);
  txtTL = box("txtTL");
  lblAMC = new QLabel(QStringLiteral("&AMC$"), this);
  txtAMC = box("txtAMC");
  cmdAdvanced = new QPushButton(QStringLiteral("Ad&vanced..."), this);
  cmdSave = new QPushButton(QStringLiteral("&Save"), this);
  cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
  // Each discount box takes its label's access key; the boxes are as wide as their largest
  // value (99.00, or 99999.00 for the AMC), not the frame.
  for (const auto& [label, edit] : {std::pair{lblMC, txtMC}, {lblLTL, txtLTL}, {lblTL, txtTL}, {lblAMC, txtAMC}}) {
    label->setBuddy(edit);
    edit->setMaximumWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("99999.00")) + 14);
  }
  // QDialog presses its default button on Enter. With no default here, Enter in a box is left to
  // box_KeyPress, which moves on to the next control instead of saving.
  for (QPushButton* button : {cmdAdvanced, cmdSave, cmdCancel}) {
    button->setAutoDefault(false);
    button->setDefault(false);
  }
  // Both ranges have a low and a high box: each is read with its range.
  txtFLowZip->setAccessibleName(QStringLiteral("From Low Zip"));
  txtFHighZip->setAccessibleName(QStringLiteral("From High Zip"));
  txtTLowZip->setAccessibleName(QStringLiteral("To Low Zip"));
  txtTHighZip->setAccessibleName(QStringLiteral("To High Zip"));
  // The zip labels carry no access key of their own; the key in the frame's caption brings the
  // focus into the group.
  Frame1 = frameWith(this, QStringLiteral("&From"), {{lblFLowZip, txtFLowZip}, {lblFHighZip, txtFHighZip}});
  Frame2 = frameWith(this, QStringLiteral("T&o"), {{lblTLowZip, txtTLowZip}, {lblTHighZip, txtTHighZip}});
  Frame3 = frameWith(this, QStringLiteral("&Discounts"),
                     {{lblMC, txtMC}, {lblLTL, txtLTL}, {lblTL, txtTL}, {lblAMC, txtAMC}, {nullptr, cmdAdvanced}});
  auto* ranges = new QHBoxLayout;
  ranges->addWidget(Frame1);
  ranges->addWidget(Frame2);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(cmdSave);
  buttons->addWidget(cmdCancel);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(ranges);
  layout->addWidget(Frame3);
  layout->addLayout(buttons);

  const QList<QWidget*> order{txtFLowZip, txtFHighZip, txtTLowZip, txtTHighZip, txtMC, txtLTL,
                              txtTL,      txtAMC,      cmdAdvanced, cmdSave,    cmdCancel};
  // Links neighbours in pairs, so the loop stops one short of the end: eleven controls take ten
  // links. Enter in a box follows this same order, because it is turned into Tab.
  for (qsizetype k = 0; k + 1 < order.size(); ++k) setTabOrder(order[k], order[k + 1]);

  // Pairs each box with its own check. The array ends with the constructor, but the checks are
  // copied into the events below and capture only the dialog, so they stay valid.
  struct Box {
    QLineEdit* box;
    std::function<bool()> lostFocus;
  };
  const Box boxes[] = {
      {txtFLowZip, [this] { return zipBox_LostFocus(txtFLowZip, QStringLiteral("L")); }},
      {txtFHighZip, [this] { return zipBox_LostFocus(txtFHighZip, QStringLiteral("H")); }},
      {txtTLowZip, [this] { return zipBox_LostFocus(txtTLowZip, QStringLiteral("L")); }},
      {txtTHighZip, [this] { return zipBox_LostFocus(txtTHighZip, QStringLiteral("H")); }},
      {txtMC, [this] { return txtMC_LostFocus(); }},
      {txtLTL, [this] { return txtLTL_LostFocus(); }},
      {txtTL, [this] { return txtTL_LostFocus(); }},
      {txtAMC, [this] { return txtAMC_LostFocus(); }},
  };
  for (const Box& b : boxes) {
    InputBoxEvents events;
    events.gotFocus = [this] { box_GotFocus(); };
    // The box pointer is captured by value, since b is gone after its turn of the loop while the
    // handler lives on.
    events.keyPress = [this, edit = b.box](int& key) { box_KeyPress(edit, key); };
    events.lostFocus = b.lostFocus;
    installInputBoxEvents(b.box, std::move(events));
  }
  connect(cmdAdvanced, &QPushButton::clicked, this, &frmEditLanes::cmdAdvanced_Click);
  connect(cmdSave, &QPushButton::clicked, this, &frmEditLanes::cmdSave_Click);
  connect(cmdCancel, &QPushButton::clicked, this, &frmEditLanes::cmdCancel_Click);
  adjustSize();
}

void frmEditLanes::Form_Load() {
  // Without a list the window keeps the position Qt gives it.
  if (list_) {
    const QPoint corner = list_->frameGeometry().topLeft();
    move(corner.x() + platform::twipsToPixels(400), corner.y() + platform::twipsToPixels(500));
  }
}

void frmEditLanes::box_GotFocus() { SelectAllText(); }

void frmEditLanes::box_KeyPress(QLineEdit* box, int& keyAscii) {
  if (keyAscii != 13) return;
  // Clearing the key through the reference tells the caller that the Enter was used up; the Tab
  // sent next does the moving.
  keyAscii = 0;
  QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
  // sendEvent delivers at once and takes no ownership, so an event on the stack is enough.
  QCoreApplication::sendEvent(box, &tab);
}

// Returns true when the box may be left: it is empty, or its code was accepted and written back in
// the form NormalizeLaneZip gave it. On a refusal the message comes first, then the focus goes
// back, and the typed text stays for correction.
bool frmEditLanes::zipBox_LostFocus(QLineEdit* box, const QString& end) {
  QString code = box->text().trimmed();
  if (code.isEmpty()) return true;  // the range check at Save decides
  if (!NormalizeLaneZip(code, end)) {
    TellInvalidLaneZip();
    ReturnFocusTo(box);
    return false;
  }
  box->setText(code);
  return true;
}

// Shared by the MC, LTL and TL boxes, which differ only in the group name they pass. The order is
// check, store, show: refused text leaves the lane's group as it was, and accepted text is
// replaced by the rounded value, so that box and lane agree.
bool frmEditLanes::discountBox_LostFocus(QLineEdit* box, const QString& group) {
  const QString t = box->text().trimmed();
  if (!IsValidDiscountPercent(t)) {
    discountError(refusalWithWhatIsTaken(QStringLiteral("Invalid discount"), discountTakesLine()));
    ReturnFocusTo(box);
    return false;
  }
  // "VAR" is no number to store. Leaving here keeps the lane's group as it is, where going on
  // would overwrite it with one value.
  if (t == QLatin1String("VAR")) return true;
  const int32_t value = wholeValue(t);
  // A value that rounds to 0 is stored as 0 and empties the box: 0.4 gives 0, and so does 0.5,
  // whose exact half goes to the even number.
  SetLaneDiscountGroup(group, value);
  // The box shows what the lane holds: 45.5 is stored and shown as 46.
  box->setText(value == 0 ? QString() : platform::formatMask(value, u"#0.00"));
  return true;
}

bool frmEditLanes::txtMC_LostFocus() { return discountBox_LostFocus(txtMC, QStringLiteral("MC")); }
bool frmEditLanes::txtLTL_LostFocus() { return discountBox_LostFocus(txtLTL, QStringLiteral("LTL")); }
bool frmEditLanes::txtTL_LostFocus() { return discountBox_LostFocus(txtTL, QStringLiteral("TL")); }

bool frmEditLanes::txtAMC_LostFocus() {
  const QString t = txtAMC->text().trimmed();
  // Handled before the validity check, so that clearing the box counts as taking the amount away:
  // the group is set to 0 without a message.
  if (t.isEmpty()) {
    SetLaneDiscountGroup(QStringLiteral("AMC"), 0);
    return true;
  }
  if (!IsValidAmcAmount(t)) {
    discountError(QStringLiteral("Invalid AMC"));
    ReturnFocusTo(txtAMC);
    return false;
  }
  if (t == QLatin1String("VAR")) return true;
  // Rounding follows wholeValue here too: 150.5 is stored as 150, 151.5 as 152.
  const int32_t value = wholeValue(t);
  SetLaneDiscountGroup(QStringLiteral("AMC"), value);
  // Whole dollars, shown as the lane holds them (150 shows 150.00).
  txtAMC->setText(value == 0 ? QString() : platform::formatMask(value, u"#00.00"));
  return true;
}

void frmEditLanes::cmdAdvanced_Click() {
  // Settles the box being edited first, so that its value is in the lane before the advanced
  // window opens; a refused value keeps that window from opening.
  if (!CommitEditedBox()) return;
  const std::optional<LaneGroups> groups = ShowAdvancedLaneDiscounts(this);
  // No result means nothing to take over, and the boxes keep their texts.
  if (!groups) return;
  // setText does not run the lost-focus checks, so the group texts appear just as they were
  // returned.
  txtMC->setText(groups->MC);
  txtLTL->setText(groups->LTL);
  txtTL->setText(groups->TL);
  txtAMC->setText(groups->AMC);
}

void frmEditLanes::cmdSave_Click() {
  if (!CommitEditedBox()) return;
  // Read after the commit, because leaving a zip box can rewrite its text. Just the four zip codes
  // are passed on: the discounts were already put into the lane as their boxes were left.
  const LaneBounds boxes{txtFLowZip->text(), txtFHighZip->text(), txtTLowZip->text(), txtTHighZip->text()};
  bool writeFailed = false;
  // selectedListLine tells ReplaceLane which lane to replace. writeFailed separates a failed write
  // from a conflict of ranges, since both come back as false.
  const bool stored = windowTitle() == kAddCaption ? AppendLane(boxes, &writeFailed)
                                                   : ReplaceLane(boxes, selectedListLine, &writeFailed);
  if (!stored) {
    // A failed write has been told already; it is no conflict of the lanes.
    if (!writeFailed) {
      platform::MsgBox(QStringLiteral("These Zip or Postal Codes conflict with one or more lanes you already have set "
                                      "up.  Record not added."),
                       platform::MsgButtons::OK, platform::MsgIcon::None, QStringLiteral("Zip Code Error"));
    }
    // The window stays open with its entries, and the user starts again at the first zip box.
    MoveFocusWithoutCheck(txtFLowZip);
    return;
  }
  // Runs while this window is still open, so the list is already refilled when it closes. The
  // callback may be empty.
  if (saved_) saved_();
  done(QDialog::Accepted);
}

// Stores no lane and does not run the saved callback. Discount groups already set stay in the
// edited lane, but AddLane or EditLane runs before this window is next shown.
void frmEditLanes::cmdCancel_Click() { done(QDialog::Rejected); }

void ShowEditLanes(QWidget* list, EditLanesMode mode, const QString& selectedLine, std::function<void()> saved) {
  frmEditLanes window(list, std::move(saved));
  window.Form_Load();
  if (mode == EditLanesMode::Add) {
    window.setWindowTitle(kAddCaption);
    for (QLineEdit* box : {window.txtFLowZip, window.txtFHighZip, window.txtTLowZip, window.txtTHighZip, window.txtMC,
                           window.txtLTL, window.txtTL, window.txtAMC}) {
      box->clear();
    }
  } else {
    window.selectedListLine = selectedLine;
    LaneBounds bounds;
    LaneGroups groups;
    // The boxes are filled only when EditLane succeeds; otherwise the window opens with them
    // empty. The caption from the constructor stays, which makes Save replace.
    if (EditLane(selectedLine, bounds, groups)) {
      window.txtFLowZip->setText(bounds.FromLow);
      window.txtFHighZip->setText(bounds.FromHigh);
      window.txtTLowZip->setText(bounds.ToLow);
      window.txtTHighZip->setText(bounds.ToHigh);
      window.txtMC->setText(groups.MC);
      window.txtLTL->setText(groups.LTL);
      window.txtTL->setText(groups.TL);
      window.txtAMC->setText(groups.AMC);
    }
  }
  platform::showModal(window);
}

/*
 * Builds the stock dialog, swaps its picture as the focus moves, and saves what was typed. An
 * event filter on the eight controls that take the focus turns a FocusIn into the matching
 * GotFocus handler, and those handlers go through showPicture. Saving keeps a fixed order: the
 * texts are checked and turned into a record, a path is asked for, the file is written, the labels
 * window gets the texts, and the default label is stored if ticked. The opener fills the boxes if
 * they are to start with values and calls Form_Load before the dialog is shown.
 */
#include "ladingprint/frm_label_stock_define.h"

#include "common/picture_file.h"
#include "ladingprint/label_stock_file.h"
#include "ladingprint/mail_labels_window.h"
#include "platform/gui/twips.h"
#include "platform/interaction.h"

#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// The order is tied to the picture numbers below: picture n is entry n - 1, so kRowPicture, 5,
// shows entry 4, LblRow.bmp.
const char* const kLabelStockPictureFiles[6] = {"LblWidth.bmp",  "LblHeight.bmp", "LblMargin.bmp",
                                                "LblStock.bmp",  "LblRow.bmp",    "LblColumn.bmp"};

namespace {

// Where the pictures stand, in twips; the pictures not shown wait far below the dialog's edge.
constexpr int kPictureTop = 105;
constexpr int kPictureLeft = 2205;
constexpr int kPictureLeftAtSave = 2100;
// At 96 dpi this is about 666 pixels, well below a dialog 276 pixels high.
constexpr int kPictureAway = 10000;
constexpr QSize kPictureSize(200, 150);

// Image1 to Image6 by what they show.
constexpr int kWidthPicture = 1;
constexpr int kHeightPicture = 2;
constexpr int kMarginPicture = 3;
constexpr int kGeneralPicture = 4;
constexpr int kRowPicture = 5;
constexpr int kColumnPicture = 6;

constexpr char kErrorSavingTitle[] = "Error Saving Label Template";

// Puts a caption at y and its box 16 pixels lower; the parent owns both. The buddy link makes the
// caption's & letter move the focus to the box.
QLineEdit* field(QWidget* parent, const char* name, const QString& caption, int y) {
  auto* label = new QLabel(caption, parent);
  label->setGeometry(8, y, 130, 16);
  auto* box = new QLineEdit(parent);
  box->setObjectName(name);
  box->setGeometry(8, y + 16, 72, 21);
  label->setBuddy(box);
  return box;
}

}  // namespace

frmLabelStockDefine::frmLabelStockDefine(MailLabelsWindow& labels)
    : QDialog(&labels.dialogOwner()), labels_(labels) {
  setObjectName("frmLabelStockDefine");
  setWindowTitle(QStringLiteral("Label Stock"));
  setFixedSize(355, 276);
  buildControls();

  // Runs after buildControls, since the pointers are null until then. A control left out of this
  // list would not change the picture when it gets the focus.
  for (QWidget* w : std::initializer_list<QWidget*>{txtLabelHeight, txtLabelWidth, txtMarginHeight, txtStartInColumn,
                                                    txtStartRow, chkDefaultLabel, cmdCancel, cmdSave}) {
    w->installEventFilter(this);
  }
  connect(cmdSave, &QPushButton::clicked, this, &frmLabelStockDefine::cmdSave_Click);
  connect(cmdCancel, &QPushButton::clicked, this, &frmLabelStockDefine::cmdCancel_Click);
}

void frmLabelStockDefine::buildControls() {
  txtLabelHeight = field(this, "txtLabelHeight", QStringLiteral("&Height"), 8);
  txtLabelWidth = field(this, "txtLabelWidth", QStringLiteral("&Width"), 48);
  txtMarginHeight = field(this, "txtMarginHeight", QStringLiteral("&Margin"), 88);
  txtStartInColumn = field(this, "txtStartInColumn", QStringLiteral("Start in &column"), 128);
  txtStartRow = field(this, "txtStartRow", QStringLiteral("Start on &row"), 168);
  for (int i = 0; i < 3; ++i) {
    Label4[i] = new QLabel(this);
    Label4[i]->setObjectName("Label4");
    // The units line up with the first three boxes: their captions stand at 8, 48 and 88, the
    // boxes 16 lower, at 24, 64 and 104.
    Label4[i]->setGeometry(84, 24 + i * 40, 20, 21);
  }
  chkDefaultLabel = new QCheckBox(QStringLiteral("Save As &Default Label"), this);
  chkDefaultLabel->setObjectName("chkDefaultLabel");
  chkDefaultLabel->setGeometry(8, 214, 180, 20);

  cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
  cmdCancel->setObjectName("cmdCancel");
  cmdCancel->setGeometry(187, 243, 76, 25);
  // With auto-default on, Enter would press Cancel while it has the focus; now it goes to the
  // default button, Save.
  cmdCancel->setAutoDefault(false);
  cmdSave = new QPushButton(QStringLiteral("&Save"), this);
  cmdSave->setObjectName("cmdSave");
  cmdSave->setGeometry(271, 243, 76, 25);
  cmdSave->setDefault(true);

  for (int i = 0; i < 6; ++i) {
    Image[i] = new QLabel(this);
    Image[i]->setObjectName(QStringLiteral("Image%1").arg(i + 1));
    Image[i]->resize(kPictureSize);
    Image[i]->setScaledContents(true);
    loadPictureFile(Image[i], QString::fromLatin1(kLabelStockPictureFiles[i]));
  }

  const QList<QWidget*> order = {txtLabelHeight, txtLabelWidth, txtMarginHeight, txtStartInColumn,
                                 txtStartRow,    chkDefaultLabel, cmdCancel,     cmdSave};
  for (qsizetype i = 0; i + 1 < order.size(); ++i) setTabOrder(order[i], order[i + 1]);
}

void frmLabelStockDefine::Form_Load() {
  const QRect owner = labels_.dialogOwner().frameGeometry();
  // Centred across the owner; 600 twips below its top is 40 pixels at 96 dpi.
  move(owner.left() + (owner.width() - width()) / 2, owner.top() + platform::twipsToPixels(600));
  for (QLabel* unit : Label4) unit->setText(QStringLiteral("in"));
  showPicture(kGeneralPicture);
}

// Moves all six pictures on each call instead of hiding any, so the one shown before is always put
// away. A number outside 1 to 6 would leave no picture in sight.
void frmLabelStockDefine::showPicture(int n, int leftTwips) {
  for (int i = 0; i < 6; ++i) {
    const bool shown = i + 1 == n;
    Image[i]->move(platform::twipsToPixels(leftTwips), platform::twipsToPixels(shown ? kPictureTop : kPictureAway));
  }
  shownPicture_ = n;
}

bool frmLabelStockDefine::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn) {
    if (watched == txtLabelHeight) txtLabelHeight_GotFocus();
    else if (watched == txtLabelWidth) txtLabelWidth_GotFocus();
    else if (watched == txtMarginHeight) txtMarginHeight_GotFocus();
    else if (watched == txtStartInColumn) txtStartInColumn_GotFocus();
    else if (watched == txtStartRow) txtStartRow_GotFocus();
    else if (watched == chkDefaultLabel) chkDefaultLabel_GotFocus();
    else if (watched == cmdCancel) cmdCancel_GotFocus();
    else if (watched == cmdSave) cmdSave_GotFocus();
  }
  // The focus event is only observed: it is passed on, so that the control still handles it
  // itself.
  return QDialog::eventFilter(watched, event);
}

void frmLabelStockDefine::txtLabelHeight_GotFocus() { showPicture(kHeightPicture); }
void frmLabelStockDefine::txtLabelWidth_GotFocus() { showPicture(kWidthPicture); }
void frmLabelStockDefine::txtMarginHeight_GotFocus() { showPicture(kMarginPicture); }
void frmLabelStockDefine::txtStartInColumn_GotFocus() { showPicture(kColumnPicture); }
void frmLabelStockDefine::txtStartRow_GotFocus() { showPicture(kRowPicture); }
void frmLabelStockDefine::chkDefaultLabel_GotFocus() { showPicture(kGeneralPicture); }
// Only the picture: the dialog closes when Cancel is pressed, not when the focus passes by.
void frmLabelStockDefine::cmdCancel_GotFocus() { showPicture(kGeneralPicture); }
void frmLabelStockDefine::cmdSave_GotFocus() { showPicture(kGeneralPicture, kPictureLeftAtSave); }

// A failed check, an abandoned file box or a failed write returns early and leaves the dialog open
// with its texts, so the user can try again. The labels window is touched only once the file is
// written.
void frmLabelStockDefine::cmdSave_Click() {
  const LabelStockTexts texts{txtLabelHeight->text(), txtLabelWidth->text(), txtMarginHeight->text(),
                              txtStartInColumn->text(), txtStartRow->text()};
  LabelStockRecord record;
  QString error;
  if (!labelStockFromTexts(texts, record, error)) {
    platform::MsgBox(error, platform::MsgButtons::OK, platform::MsgIcon::Exclamation, QStringLiteral("Label Stock"));
    // The focus goes to the box at fault: the row when the column alone passes.
    LabelStockTexts columnOnly = texts;
    columnOnly.startRow = QStringLiteral("0");
    LabelStockRecord unused;
    // The check is run again with the row set to 0. With column 5 and row 1000 it now passes, so
    // the row was at fault; with column 1000 it fails again, and the column box gets the focus
    // even if the row is wrong too. The message is already shown, so overwriting error does no
    // harm.
    QLineEdit* wrong = labelStockFromTexts(columnOnly, unused, error) ? txtStartRow : txtStartInColumn;
    wrong->setFocus(Qt::OtherFocusReason);
    wrong->selectAll();
    return;
  }

  const QString path = askLabelFile(this, LabelFileBox::Save, labels_.labelFilename());
  if (path.isEmpty()) return;

  if (!SaveLabelFile(path, record, &error)) {
    platform::MsgBox(labelNotWrittenMessage(path, error), platform::MsgButtons::OK, platform::MsgIcon::Exclamation,
                     QString::fromLatin1(kErrorSavingTitle));
    return;
  }
  // The texts as typed, not the stored numbers.
  labels_.showStock(texts);
  // The setting is written only when the box is ticked. A failure here is reported with the
  // settings file's name, not the stock file's, and the dialog still closes because the stock
  // itself has been saved.
  if (chkDefaultLabel->isChecked() && !writeDefaultLabel(path, &error)) {
    platform::MsgBox(labelNotWrittenMessage(defaultLabelSettingsFile(), error), platform::MsgButtons::OK,
                     platform::MsgIcon::Exclamation, QString::fromLatin1(kErrorSavingTitle));
  }
  accept();
}

void frmLabelStockDefine::cmdCancel_Click() { reject(); }

/*
 * Shows the lanes as lines of fixed-pitch text and lets the user add, edit or delete one. The text
 * of the selected line is itself the key handed on for editing and deleting, so no index is kept
 * that could go stale. After a save or a delete refillList loads the whole list again, and Edit
 * and Delete stay disabled until a line is chosen. The headings are placed by hand from the list's
 * font, so the font has to be set before placeHeadings runs.
 */
#include "ratingui/frm_lane_discounts.h"

#include "common/pick_list_keys.h"

#include "platform/gui/printer.h"
#include "platform/interaction.h"
#include "profiles/lane_files.h"
#include "ratingui/frm_edit_lanes.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

frmLaneDiscounts::frmLaneDiscounts(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("frmLaneDiscounts"));
  setWindowTitle(QStringLiteral("Lane Discounts"));
  const char* const headings[] = {"From Low Zip", "From High Zip", "To   Low Zip", "To   High Zip", "MC%", "LTL%", "TL%"};
  auto* headingRow = new QWidget(this);
  for (int k = 0; k < 7; ++k) {
    // A heading wider than its column stands on two lines: its first word over the rest.
    const QString caption = QString::fromLatin1(headings[k]);
    // Splits at the first blank and trims the rest: "To   Low Zip" breaks at position 2 into "To"
    // over "Low Zip", while "MC%" has no blank and stays on one line.
    const int blank = caption.indexOf(QLatin1Char(' '));
    lblHeading[k] = new QLabel(blank < 0 ? caption : caption.left(blank) + QLatin1Char('\n') + caption.mid(blank).trimmed(),
                               headingRow);
    lblHeading[k]->setWordWrap(true);
    lblHeading[k]->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
  }
  List1 = new QListWidget(this);
  List1->setAccessibleName(QStringLiteral("Lane discounts"));  // no label stands beside it
  // Fixed pitch, so that the columns of the lines stand under the headings.
  QFont courier(platform::printerFontFamily(QStringLiteral("Courier")));
  courier.setStyleHint(QFont::TypeWriter);
  List1->setFont(courier);
  placeHeadings(headingRow);
  cmdEdit = new QPushButton(QStringLiteral("&Edit..."), this);
  cmdDelete = new QPushButton(QStringLiteral("&Delete"), this);
  cmdAdd = new QPushButton(QStringLiteral("&Add..."), this);
  cmdExit = new QPushButton(QStringLiteral("E&xit"), this);
  auto* buttons = new QHBoxLayout;
  // No button is the default, so Enter in the list is left to the key handler installed below.
  for (QPushButton* button : {cmdEdit, cmdDelete, cmdAdd, cmdExit}) {
    button->setAutoDefault(false);
    button->setDefault(false);
    buttons->addWidget(button);
  }
  auto* layout = new QVBoxLayout(this);
  layout->setSpacing(2);
  layout->addWidget(headingRow);
  layout->addWidget(List1);
  layout->addLayout(buttons);
  setTabOrder(List1, cmdEdit);
  setTabOrder(cmdEdit, cmdDelete);
  setTabOrder(cmdDelete, cmdAdd);
  setTabOrder(cmdAdd, cmdExit);
  resize(560, 300);

  connect(List1, &QListWidget::itemSelectionChanged, this, [this] {
    // The signal also comes when a selection is cleared and while the list is being refilled;
    // neither may enable the buttons.
    if (!filling_ && !List1->selectedItems().isEmpty()) List1_Click();
  });
  // The arrows choose a lane as a click does (the selection follows them); Enter edits it.
  installPickListKeys(List1, {}, [this] {
    if (cmdEdit->isEnabled()) cmdEdit->click();
  });
  connect(cmdEdit, &QPushButton::clicked, this, &frmLaneDiscounts::cmdEdit_Click);
  connect(cmdDelete, &QPushButton::clicked, this, &frmLaneDiscounts::cmdDelete_Click);
  connect(cmdAdd, &QPushButton::clicked, this, &frmLaneDiscounts::cmdAdd_Click);
  connect(cmdExit, &QPushButton::clicked, this, &frmLaneDiscounts::cmdExit_Click);
}

void frmLaneDiscounts::placeHeadings(QWidget* headingRow) {
  // The first character of each column of a list line, and the line's length.
  static constexpr int kColumnStarts[] = {0, 7, 14, 21, 28, 34, 40};
  static constexpr int kLineLength = 45;
  // The style can still change the font until the widget is polished, so this has to come before
  // the measuring.
  List1->ensurePolished();
  const qreal charWidth = QFontMetricsF(List1->font()).horizontalAdvance(QLatin1Char('0'));
  // The list draws a line's text inside its frame, after the item's text margin.
  const int textLeft = List1->frameWidth() + List1->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, List1) + 1;
  int rowHeight = 0;
  QRect places[7];
  // Each heading reaches to 2 pixels before the next column. With characters 8 pixels wide, column
  // 1 starts at 7 * 8 = 56 and ends at 14 * 8 - 2 = 110, both counted from textLeft. The last
  // column has no successor and ends at 46 * 8 - 2 = 366.
  for (int k = 0; k < 7; ++k) {
    const int left = textLeft + qRound(kColumnStarts[k] * charWidth);
    const int next = k + 1 < 7 ? kColumnStarts[k + 1] : kLineLength + 1;
    const int right = textLeft + qRound(next * charWidth) - 2;
    const int width = right - left;
    const int height = lblHeading[k]->heightForWidth(width);
    places[k] = QRect(left, 0, width, height);
    rowHeight = qMax(rowHeight, height);
  }
  // Headings of one line stand on the bottom line, next to the list.
  for (int k = 0; k < 7; ++k) {
    // A second pass is needed because rowHeight is known only after every heading has been
    // measured. In a row 32 pixels high, a heading of 16 moves down by 16.
    lblHeading[k]->setGeometry(places[k].translated(0, rowHeight - places[k].height()));
  }
  // The row has no layout of its own to report a size, so its height and least width are set here
  // for the dialog's layout to respect.
  headingRow->setFixedHeight(rowHeight);
  headingRow->setMinimumWidth(textLeft + qRound((kLineLength + 1) * charWidth));
}

void frmLaneDiscounts::Form_Load() {
  if (const QWidget* editor = parentWidget()) {
    const QRect frame = editor->frameGeometry();
    // Half the difference in size goes on each side: over an owner 800 wide at left 100, a dialog
    // 560 wide lands at 100 + 120 = 220.
    move(frame.left() + (frame.width() - width()) / 2, frame.top() + (frame.height() - height()) / 2);
  }
  refillList();
}

void frmLaneDiscounts::refillList() {
  // Selection signals raised by the refill are ignored until the flag is cleared. The buttons are
  // then disabled explicitly, because List1_Click can only enable them.
  filling_ = true;
  List1->clear();
  List1->addItems(LoadLaneList());
  List1->setCurrentRow(-1);
  List1->clearSelection();
  filling_ = false;
  cmdEdit->setEnabled(false);
  cmdDelete->setEnabled(false);
}

QString frmLaneDiscounts::selectedLine() const {
  const QList<QListWidgetItem*> selected = List1->selectedItems();
  return selected.isEmpty() ? QString() : selected.first()->text();
}

void frmLaneDiscounts::List1_Click() {
  cmdEdit->setEnabled(true);
  cmdDelete->setEnabled(true);
}

void frmLaneDiscounts::cmdAdd_Click() {
  // Prepares the new lane before the window opens. The list is refilled by the callback after a
  // save; on Cancel it keeps its lines and its selection.
  AddLane();
  ShowEditLanes(this, EditLanesMode::Add, QString(), [this] { refillList(); });
}

void frmLaneDiscounts::cmdEdit_Click() {
  const QString line = selectedLine();
  if (line.isEmpty()) return;
  ShowEditLanes(this, EditLanesMode::Edit, line, [this] { refillList(); });
}

// Takes the line before asking, and goes on only when the answer is OK. The refill afterwards
// drops the deleted line and disables both buttons until another is chosen.
void frmLaneDiscounts::cmdDelete_Click() {
  const QString line = selectedLine();
  if (line.isEmpty()) return;
  if (platform::MsgBox(QStringLiteral("Delete selected lane discount?"), platform::MsgButtons::OKCancel,
                       platform::MsgIcon::None, QStringLiteral("Confirm Delete")) != platform::MsgResult::OK) {
    return;
  }
  DeleteLane(line);
  refillList();
}

void frmLaneDiscounts::cmdExit_Click() { done(QDialog::Accepted); }

void ShowLaneDiscounts(QWidget* owner) {
  frmLaneDiscounts window(owner);
  window.Form_Load();
  platform::showModal(window);
}

#include "ratingui/frm_lane_discounts.h"

#include "platform/interaction.h"
#include "platform/printer.h"
#include "profiles/lane_files.h"
#include "ratingui/frm_edit_lanes.h"

#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

frmLaneDiscounts::frmLaneDiscounts(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("frmLaneDiscounts"));
  setWindowTitle(QStringLiteral("Lane Discounts"));
  const char* const headings[] = {"From Low Zip", "From High Zip", "To   Low Zip", "To   High Zip", "MC%", "LTL%", "TL%"};
  auto* headingRow = new QHBoxLayout;
  for (int k = 0; k < 7; ++k) {
    lblHeading[k] = new QLabel(QString::fromLatin1(headings[k]), this);
    headingRow->addWidget(lblHeading[k]);
  }
  List1 = new QListWidget(this);
  // Fixed pitch, so that the columns of the lines stand under the headings.
  QFont courier(platform::printerFontFamily(QStringLiteral("Courier")));
  courier.setStyleHint(QFont::TypeWriter);
  List1->setFont(courier);
  cmdEdit = new QPushButton(QStringLiteral("&Edit..."), this);
  cmdDelete = new QPushButton(QStringLiteral("&Delete"), this);
  cmdAdd = new QPushButton(QStringLiteral("&Add..."), this);
  cmdExit = new QPushButton(QStringLiteral("E&xit"), this);
  auto* buttons = new QHBoxLayout;
  for (QPushButton* button : {cmdEdit, cmdDelete, cmdAdd, cmdExit}) {
    button->setAutoDefault(false);
    button->setDefault(false);
    buttons->addWidget(button);
  }
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(headingRow);
  layout->addWidget(List1);
  layout->addLayout(buttons);
  setTabOrder(List1, cmdEdit);
  setTabOrder(cmdEdit, cmdDelete);
  setTabOrder(cmdDelete, cmdAdd);
  setTabOrder(cmdAdd, cmdExit);
  resize(560, 300);

  connect(List1, &QListWidget::itemSelectionChanged, this, [this] {
    if (!filling_ && !List1->selectedItems().isEmpty()) List1_Click();
  });
  connect(cmdEdit, &QPushButton::clicked, this, &frmLaneDiscounts::cmdEdit_Click);
  connect(cmdDelete, &QPushButton::clicked, this, &frmLaneDiscounts::cmdDelete_Click);
  connect(cmdAdd, &QPushButton::clicked, this, &frmLaneDiscounts::cmdAdd_Click);
  connect(cmdExit, &QPushButton::clicked, this, &frmLaneDiscounts::cmdExit_Click);
}

void frmLaneDiscounts::Form_Load() {
  if (const QWidget* editor = parentWidget()) {
    const QRect frame = editor->frameGeometry();
    move(frame.left() + (frame.width() - width()) / 2, frame.top() + (frame.height() - height()) / 2);
  }
  refillList();
}

void frmLaneDiscounts::refillList() {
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
  AddLane();
  ShowEditLanes(this, EditLanesMode::Add, QString());
}

void frmLaneDiscounts::cmdEdit_Click() {
  const QString line = selectedLine();
  if (line.isEmpty()) return;
  ShowEditLanes(this, EditLanesMode::Edit, line);
}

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

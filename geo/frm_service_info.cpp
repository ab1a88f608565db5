/*
 * Lets the user switch three displays on or off in one modal pass. ShowServiceInfo builds the
 * dialog, Form_Load fills the boxes, and OK or Cancel ends it. Form_Load has to run before the
 * dialog is shown, because the constructor leaves every box unticked and enabled. The switches
 * live behind the service guide and the direct-point link, so the dialog only carries them between
 * there and its boxes.
 */
#include "geo/frm_service_info.h"

#include "geo/direct_point_link.h"
#include "geo/service_guide.h"
#include "platform/gui/twips.h"
#include "platform/interaction.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Offsets from the owner's top-left corner, in twips.
constexpr int kLeftOffsetTwips = 2445;
constexpr int kTopOffsetTwips = 2115;

// The save functions take the switch as this number; the default one for direct points stores YES
// for 1 and NO otherwise.
int checkValue(const QCheckBox* box) { return box->checkState() == Qt::Checked ? 1 : 0; }

void offer(QCheckBox* box, bool configured, bool shown) {
  box->setChecked(configured && shown);
  box->setEnabled(configured);
}

}  // namespace

frmServiceInfo::frmServiceInfo(QWidget* owner) : QDialog(owner), owner_(owner) {
  setWindowTitle("Service Info");
  chkServiceTime = new QCheckBox("Show service &time", this);
  chkServiceTerminal = new QCheckBox("Show servicing ter&minal", this);
  chkServiceDirect = new QCheckBox("Show if serviced &direct", this);
  cmdServiceOK = new QPushButton("&OK", this);
  cmdServiceCancel = new QPushButton("&Cancel", this);
  cmdServiceOK->setDefault(true);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(cmdServiceOK);
  buttons->addWidget(cmdServiceCancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(chkServiceTime);
  layout->addWidget(chkServiceTerminal);
  layout->addWidget(chkServiceDirect);
  layout->addLayout(buttons);

  connect(cmdServiceOK, &QPushButton::clicked, this, &frmServiceInfo::cmdServiceOK_Click);
  connect(cmdServiceCancel, &QPushButton::clicked, this, &frmServiceInfo::cmdServiceCancel_Click);
}

void frmServiceInfo::Form_Load() {
  if (owner_) {
    move(owner_->x() + platform::twipsToPixels(kLeftOffsetTwips), owner_->y() + platform::twipsToPixels(kTopOffsetTwips));
  }
  // The path is tested first, and the && below then keeps the stored switch from being read when
  // there is no file.
  const bool matrix = GetServiceTimeMatrixPath() != QLatin1String("NONE");
  offer(chkServiceTime, matrix, matrix && IsServiceTimeShown());
  // Only this box vanishes without its file; the other two stay visible but disabled.
  chkServiceTime->setVisible(matrix);
  // The terminal display needs the terminal data file as well; the box only needs the ZIP file.
  const bool zipTerminals = GetZipTerminalFilePath() != QLatin1String("NONE");
  offer(chkServiceTerminal, zipTerminals, zipTerminals && IsServiceTerminalShown());
  const bool directPoints = linkedDirectPointsFileName() != QLatin1String("NONE");
  offer(chkServiceDirect, directPoints, directPoints && linkedDirectPointsEnabled());
}

void frmServiceInfo::cmdServiceOK_Click() {
  linkedSaveShowDirectPoints(checkValue(chkServiceDirect));
  SetServiceTerminalShown(checkValue(chkServiceTerminal));
  SetServiceTimeShown(checkValue(chkServiceTime));
  accept();
}

void frmServiceInfo::cmdServiceCancel_Click() { reject(); }

// The OK handler has already written the switches when this returns, so a caller need not look at
// the boxes, which are gone with the dialog.
int ShowServiceInfo(QWidget* owner) {
  frmServiceInfo dialog(owner);
  dialog.Form_Load();
  return platform::showModal(dialog);
}

// The command buttons of the bill of lading window (Print and Labels have their own files).
#include "common/help_viewer.h"
#include "common/program_launcher.h"
#include "lading/address_book.h"
#include "lading/bol_stores.h"
#include "lading/frm_bol.h"
#include "lading/frm_cleanup.h"
#include "lading/frm_conditions.h"
#include "lading/frm_details.h"
#include "lading/frm_freight_charges.h"
#include "lading/frm_load.h"
#include "platform/settings.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

namespace {

// Stores the dialog's mode, then shows it over the window.
void openInMode(BolWindow& window, const QString& mode, int (*show)(BolWindow&)) {
  QString m = mode;
  PassFormMode("PUT", m);
  show(window);
}

void saveTemplates(const QString& book) {
  // A failed save has told the user already.
  if (SaveArticles(book) == SaveArticlesResult::NotInBook) ShowAddressMiss(book);
}

// An option of an exclusive group can only be unset with the group's rule off for a moment.
void unset(QRadioButton* option) {
  option->setAutoExclusive(false);
  option->setChecked(false);
  option->setAutoExclusive(true);
}

}  // namespace

void frmBOL::installCommandEvents() {
  connect(cmdShipperNew, &QPushButton::clicked, this, &frmBOL::cmdShipperNew_Click);
  connect(cmdShipperLoad, &QPushButton::clicked, this, &frmBOL::cmdShipperLoad_Click);
  connect(cmdShipperDetails, &QPushButton::clicked, this, &frmBOL::cmdShipperDetails_Click);
  connect(cmdShipperLoadArt, &QPushButton::clicked, this, &frmBOL::cmdShipperLoadArt_Click);
  connect(cmdShipperSaveArt, &QPushButton::clicked, this, &frmBOL::cmdShipperSaveArt_Click);
  connect(cmdConsigneeNew, &QPushButton::clicked, this, &frmBOL::cmdConsigneeNew_Click);
  connect(cmdConsigneeLoad, &QPushButton::clicked, this, &frmBOL::cmdConsigneeLoad_Click);
  connect(cmdConsigneeDetails, &QPushButton::clicked, this, &frmBOL::cmdConsigneeDetails_Click);
  connect(cmdConsigneeLoadArt, &QPushButton::clicked, this, &frmBOL::cmdConsigneeLoadArt_Click);
  connect(cmdConsigneeSaveArt, &QPushButton::clicked, this, &frmBOL::cmdConsigneeSaveArt_Click);
  connect(cmdClear, &QPushButton::clicked, this, &frmBOL::cmdClear_Click);
  connect(cmdCleanup, &QPushButton::clicked, this, &frmBOL::cmdCleanup_Click);
  connect(cmdExceptions, &QPushButton::clicked, this, &frmBOL::cmdExceptions_Click);
  connect(cmdRating, &QPushButton::clicked, this, &frmBOL::cmdRating_Click);
  connect(cmdHelp, &QPushButton::clicked, this, &frmBOL::cmdHelp_Click);
  connect(cmdExit, &QPushButton::clicked, this, &frmBOL::cmdExit_Click);
  // A click or Space on the option, also when it is already chosen.
  connect(optThird, &QRadioButton::clicked, this, &frmBOL::optThird_Click);
}

void frmBOL::cmdShipperNew_Click() { openInMode(*this, "SHIPPER_NEW", ShowDetails); }
void frmBOL::cmdShipperLoad_Click() { openInMode(*this, "SHIPPER", ShowLoad); }
void frmBOL::cmdShipperDetails_Click() { openInMode(*this, "SHIPPER_DETAILS", ShowDetails); }
void frmBOL::cmdConsigneeNew_Click() { openInMode(*this, "CONSIGNEE_NEW", ShowDetails); }
void frmBOL::cmdConsigneeLoad_Click() { openInMode(*this, "CONSIGNEE", ShowLoad); }
void frmBOL::cmdConsigneeDetails_Click() { openInMode(*this, "CONSIGNEE_DETAILS", ShowDetails); }

void frmBOL::showTemplateLines() {
  // The store holds the templates now: the rows show lines 0 to 4 without storing what they
  // showed before, which scrolling back would do.
  const QSignalBlocker blocker(VScroll1);
  VScroll1->setValue(0);
  shownFirstLine_ = 0;
  showRows(0);
}

void frmBOL::cmdShipperLoadArt_Click() {
  if (!LoadShipperArticles()) {
    ShowAddressMiss(kShipperFile);
    return;
  }
  showTemplateLines();
}

void frmBOL::cmdConsigneeLoadArt_Click() {
  if (!LoadConsigneeArticles()) {
    ShowAddressMiss(kConsigneeFile);
    return;
  }
  showTemplateLines();
}

void frmBOL::cmdShipperSaveArt_Click() {
  storeRowBeingTyped();
  saveTemplates(kShipperFile);
}

void frmBOL::cmdConsigneeSaveArt_Click() {
  storeRowBeingTyped();
  saveTemplates(kConsigneeFile);
}

void frmBOL::cmdClear_Click() {
  for (QLineEdit* box : {txtBOL, txtPO, txtAmount, txtDeclared1}) box->clear();
  txtDate->setText(todayText());
  chkCODCheck->setChecked(false);
  for (QRadioButton* option : {optCODPrepaid, optCODCollect, optPrepaid, optCollect, optThird}) unset(option);
  cmdPrint->setEnabled(false);
  // The current keys stay: the last shipper is still written on closing.
  for (QLineEdit* box : {txtShipperNo, txtShipperName, txtConsigneeNo, txtConsigneeName}) box->clear();
  for (QPushButton* b : {cmdShipperDetails, cmdShipperLoadArt, cmdShipperSaveArt, cmdConsigneeDetails,
                         cmdConsigneeLoadArt, cmdConsigneeSaveArt})
    b->setEnabled(false);
  for (int r = 0; r < kRows; ++r) {
    for (QLineEdit* cell : {txtNumberPackages[r], txtHM[r], txtDescription[r], txtWeight[r], txtClass[r]}) cell->clear();
  }
  QString none;
  ArticleLineStore("INIT", 0, none, none, none, none, none);
  int16_t first = 0, second = 0;
  BOLOptions("INIT", none, first, second);
  if (platform::readSetting("BOL", "Freight Charges Handling", "Normal") != QLatin1String("Twin Modal")) {
    QString name, address, cityStateZip, phone;
    ThirdPartyState("INIT", name, address, cityStateZip, phone);
  }
}

void frmBOL::cmdCleanup_Click() { ShowCleanup(*this); }
void frmBOL::cmdExceptions_Click() { ShowConditions(*this); }
void frmBOL::cmdRating_Click() { LaunchCompanionProgram("Rater"); }

void frmBOL::cmdHelp_Click() {
  const QString document = QStringLiteral("BolHelp.chm");
  const QString topic = QStringLiteral("html\\bolh0001.htm");
  // Without the help document nothing happens: no message either.
  if (!helpDocumentFound(document)) return;
  ShowHelpTopic(document, topic);
}

void frmBOL::cmdExit_Click() {
  Form_Unload();
  close();
}

void frmBOL::optThird_Click() { ShowFreightCharges(*this); }

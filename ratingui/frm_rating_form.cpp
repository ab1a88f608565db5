#include "ratingui/frm_rating_form.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QWidget>

namespace {
frmRatingForm*& storedInstance() {
  static frmRatingForm* form = nullptr;
  return form;
}
}  // namespace

frmRatingForm& frmRatingForm::instance() {
  if (!storedInstance()) storedInstance() = new frmRatingForm;
  return *storedInstance();
}

bool frmRatingForm::isLoaded() { return storedInstance() != nullptr; }

void frmRatingForm::unload() {
  delete storedInstance();
  storedInstance() = nullptr;
}

frmRatingForm::frmRatingForm() {
  setObjectName("frmRatingForm");
  buildControls();
}

frmRatingForm::~frmRatingForm() = default;

void frmRatingForm::buildControls() {
  auto* fileMenu = menuBar()->addMenu(tr("&File"));
  mnuRatingFileSave = fileMenu->addAction(tr("&Save"));
  mnuRatingFileSave->setObjectName("mnuRatingFileSave");
  mnuRatingFilePrint = fileMenu->addAction(tr("&Print"));
  mnuRatingFilePrint->setObjectName("mnuRatingFilePrint");

  auto* central = new QWidget(this);
  auto* grid = new QGridLayout(central);
  setCentralWidget(central);

  auto lineEdit = [&](const char* name) {
    auto* edit = new QLineEdit(central);
    edit->setObjectName(name);
    return edit;
  };
  auto label = [&](const char* name, const QString& text = QString()) {
    auto* l = new QLabel(text, central);
    l->setObjectName(name);
    return l;
  };

  // Toolbar pictures and the status line.
  Picture2 = label("Picture2");
  Picture3 = label("Picture3");
  picHJQ = label("picHJQ");
  Label3 = label("Label3");
  grid->addWidget(Picture2, 0, 0);
  grid->addWidget(Picture3, 0, 1);
  grid->addWidget(picHJQ, 0, 2);
  grid->addWidget(Label3, 0, 3, 1, 3);

  // Points.
  int row = 1;
  txtRatingFormOriginZip = lineEdit("txtRatingFormOriginZip");
  lblRatingOriginDirect = label("lblRatingOriginDirect");
  grid->addWidget(new QLabel(tr("Origin"), central), row, 0);
  grid->addWidget(txtRatingFormOriginZip, row, 1);
  grid->addWidget(lblRatingOriginDirect, row, 2);
  ++row;
  txtRatingFormDestZip = lineEdit("txtRatingFormDestZip");
  lblRatingDestDirect = label("lblRatingDestDirect");
  lblRatingDestCityState = label("lblRatingDestCityState");
  grid->addWidget(new QLabel(tr("Destination"), central), row, 0);
  grid->addWidget(txtRatingFormDestZip, row, 1);
  grid->addWidget(lblRatingDestDirect, row, 2);
  grid->addWidget(lblRatingDestCityState, row, 3, 1, 3);
  ++row;
  lblRatingServiceTime = label("lblRatingServiceTime");
  lblRatingTariff = label("lblRatingTariff");
  grid->addWidget(lblRatingServiceTime, row, 1, 1, 2);
  grid->addWidget(lblRatingTariff, row, 3, 1, 3);
  ++row;

  // Profile.
  cboRatingProfile = new QComboBox(central);
  cboRatingProfile->setObjectName("cboRatingProfile");
  cboRatingProfileSortCombo = new QComboBox(central);
  cboRatingProfileSortCombo->setObjectName("cboRatingProfileSortCombo");
  cboRatingProfileSortCombo->setVisible(false);
  grid->addWidget(new QLabel(tr("Profile"), central), row, 0);
  grid->addWidget(cboRatingProfile, row, 1, 1, 2);
  ++row;

  // Article rows.
  grid->addWidget(new QLabel(tr("Weight"), central), row, 1);
  grid->addWidget(new QLabel(tr("Class"), central), row, 2);
  ++row;
  for (int i = 0; i < kArticleRows; ++i) {
    txtRatingFormWeight[i] = lineEdit("txtRatingFormWeight");
    txtRatingFormWeight[i]->setProperty("index", i);
    txtRatingClass[i] = lineEdit("txtRatingClass");
    txtRatingClass[i]->setProperty("index", i);
    grid->addWidget(txtRatingFormWeight[i], row, 1);
    grid->addWidget(txtRatingClass[i], row, 2);
    ++row;
  }

  // Discounts.
  auto* discounts = new QGroupBox(tr("Discounts"), central);
  auto* discountGrid = new QGridLayout(discounts);
  txtRatingMCDiscount = new QLineEdit(discounts);
  txtRatingMCDiscount->setObjectName("txtRatingMCDiscount");
  txtRatingLTLDiscount = new QLineEdit(discounts);
  txtRatingLTLDiscount->setObjectName("txtRatingLTLDiscount");
  txtRatingTLDiscount = new QLineEdit(discounts);
  txtRatingTLDiscount->setObjectName("txtRatingTLDiscount");
  txtRatingAMC = new QLineEdit(discounts);
  txtRatingAMC->setObjectName("txtRatingAMC");
  lblRatingTLDiscount = new QLabel(tr("TL"), discounts);
  lblRatingTLDiscount->setObjectName("lblRatingTLDiscount");
  discountGrid->addWidget(new QLabel(tr("MC"), discounts), 0, 0);
  discountGrid->addWidget(new QLabel(tr("LTL"), discounts), 0, 1);
  discountGrid->addWidget(lblRatingTLDiscount, 0, 2);
  discountGrid->addWidget(new QLabel(tr("AMC"), discounts), 0, 3);
  discountGrid->addWidget(txtRatingMCDiscount, 1, 0);
  discountGrid->addWidget(txtRatingLTLDiscount, 1, 1);
  discountGrid->addWidget(txtRatingTLDiscount, 1, 2);
  discountGrid->addWidget(txtRatingAMC, 1, 3);
  grid->addWidget(discounts, row, 0, 1, 6);
  ++row;

  // Options.
  txtDeclared = lineEdit("txtDeclared");
  txtCOD = lineEdit("txtCOD");
  chkHazMat = new QCheckBox(tr("Hazardous materials"), central);
  chkHazMat->setObjectName("chkHazMat");
  grid->addWidget(new QLabel(tr("Declared value"), central), row, 0);
  grid->addWidget(txtDeclared, row, 1);
  grid->addWidget(new QLabel(tr("COD"), central), row, 2);
  grid->addWidget(txtCOD, row, 3);
  grid->addWidget(chkHazMat, row, 4);
  ++row;

  // Result.
  lblRatingRatedAsAmt = label("lblRatingRatedAsAmt");
  lblRatesAreDiscounted = label("lblRatesAreDiscounted");
  lblRatingSave = label("lblRatingSave");
  grid->addWidget(lblRatingRatedAsAmt, row, 1);
  grid->addWidget(lblRatesAreDiscounted, row, 2, 1, 2);
  grid->addWidget(lblRatingSave, row, 4);
  ++row;
  for (int i = 0; i < kDescriptionLines; ++i) {
    lblRatingDescription[i] = label("lblRatingDescription");
    lblRatingDescription[i]->setProperty("index", i);
    grid->addWidget(lblRatingDescription[i], row + i, 0, 1, 3);
  }
  lblDeclared = label("lblDeclared");
  lblCOD = label("lblCOD");
  lblHazMat = label("lblHazMat");
  grid->addWidget(lblDeclared, row, 3);
  grid->addWidget(lblCOD, row + 1, 3);
  grid->addWidget(lblHazMat, row + 2, 3);
  row += kDescriptionLines;

  cmdRatingAccessorials = new QPushButton(tr("Accessorials"), central);
  cmdRatingAccessorials->setObjectName("cmdRatingAccessorials");
  grid->addWidget(cmdRatingAccessorials, row, 0);
}

#include "ratingui/frm_rating_form.h"

#include "common/frm_splash.h"
#include "common/input_events.h"
#include "engine/accessorials.h"
#include "engine/direct_points.h"
#include "engine/main_module.h"
#include "engine/settings_getters.h"
#include "engine/shipment_fields.h"
#include "geo/service_guide.h"
#include "geo/us_city.h"
#include "platform/gui/twips.h"
#include "platform/gui/window_placement.h"
#include "platform/interaction.h"
#include "platform/program_state.h"
#include "platform/settings.h"
#include "ratingui/charge_breakdown.h"
#include "ratingui/dialog_placement.h"
#include "ratingui/discount_display.h"
#include "ratingui/lane_labels.h"
#include "ratingui/frm_help_desk.h"
#include "ratingui/frm_rating_form_commands.h"
#include "ratingui/frm_rating_form_input_boxes.h"
#include "ratingui/frm_rating_form_toolbar.h"
#include "ratingui/profile_application.h"
#include "ratingui/rate_base_display.h"
#include "ratingui/rating_results.h"
#include "ratingui/result_clearing.h"
#include "webupdate/web_updates.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QWidget>
#include <iterator>

namespace {

// The window, once made; unloading it is its part of the program-state reset.
frmRatingForm*& storedInstance() {
  static platform::ProgramState<frmRatingForm*> form(&frmRatingForm::unload);
  return form.value();
}

void forgetToolbarPress();

// A toolbar press whose box refused its value: its release does nothing either.
bool& toolbarPressRefused() {
  static platform::ProgramState<bool> refused(forgetToolbarPress);
  return refused.value();
}
void forgetToolbarPress() { toolbarPressRefused() = false; }

// Twips of the toolbar: the Save and Print buttons stand at fixed places, the others follow at a
// running position, one button width (310) apart, with gaps of 100 after Print, after the profile
// button and before Help.
constexpr int kSaveButtonLeft = 80;
constexpr int kPrintButtonLeft = 390;
constexpr int kButtonStep = 310;
constexpr int kToolbarGap = 100;
constexpr int kToolbarPictureSize = 20;
constexpr int kToolbarHeight = 24;

// Design positions of the left-hand column and the article rows (pixels of the client area).
constexpr int kLabelLeft = 6;
constexpr int kFieldLeft = 60;
constexpr int kColumnRight = 256;
constexpr int kReloadLeft = 182;
constexpr int kPointTextWidth = 256;  // up to the article rows' numbers
constexpr int kLineHeight = 16;
constexpr int kBoxHeight = 21;
constexpr int kWeightBoxLeft = 288, kWeightBoxWidth = 66;
constexpr int kClassBoxLeft = 358, kClassBoxWidth = 38;
constexpr int kDefaultLogoWidth = 130, kDefaultLogoHeight = 42;

// To hide a menu entry or button is to make it invisible and disabled.
void hideEntry(QAction* action) {
  action->setVisible(false);
  action->setEnabled(false);
}
void hideEntry(QWidget* widget) {
  widget->setVisible(false);
  widget->setEnabled(false);
}
void showEntry(QAction* action) {
  action->setVisible(true);
  action->setEnabled(true);
}

QString setting(const char* section, const char* key, const char* defaultValue) {
  return platform::readSetting(section, key, defaultValue);
}

}  // namespace

// For tests: the splash window's minimum time.
void setSplashMinimumForTests(int ms) { frmmainmenu::setMinimumTimeForTests(ms); }

frmRatingForm& frmRatingForm::instance() {
  if (!storedInstance()) storedInstance() = new frmRatingForm;
  return *storedInstance();
}

bool frmRatingForm::isLoaded() { return storedInstance() != nullptr; }

void frmRatingForm::unload() {
  frmRatingForm* form = storedInstance();
  storedInstance() = nullptr;
  delete form;
}

frmRatingForm::frmRatingForm() {
  setObjectName("frmRatingForm");
  buildControls();
  // The fixed size is known before the window is first shown, so that the load can centre it.
  adjustSize();
}

frmRatingForm::~frmRatingForm() {
  if (storedInstance() == this) storedInstance() = nullptr;
}

QLabel* frmRatingForm::toolbarPicture(int number) const {
  QLabel* const pictures[] = {Picture2,  Picture3,  Picture4,  Picture5,  Picture6,  Picture7, Picture8,
                              Picture9,  Picture10, Picture11, Picture12, Picture13, Picture14};
  if (number < kFirstToolbarPicture || number > kLastToolbarPicture) return nullptr;
  return pictures[number - kFirstToolbarPicture];
}

namespace {

// Every command but Exit checks the box being edited before it acts; Exit leaves whatever the
// box holds, so that a value the check refuses never keeps the user from closing the program.
bool commitsEditedBox(void (frmRatingForm::*handler)()) {
  return handler != &frmRatingForm::cmdRatingExit_Click && handler != &frmRatingForm::mnyRatingFileExit_Click;
}

}  // namespace

void frmRatingForm::connectAction(QAction* action, void (frmRatingForm::*handler)()) {
  connect(action, &QAction::triggered, this, [this, action, handler] {
    // The box being edited is checked first, so that the command sees its last value.
    // A check item's handler toggles the mark itself, as tests that call the handler expect; the
    // mark Qt has already moved goes back first, so that it stays put when the command is refused.
    if (action->isCheckable()) action->setChecked(!action->isChecked());
    if (!commitsEditedBox(handler) || CommitEditedBox()) (this->*handler)();
  });
}

void frmRatingForm::buildMenus() {
  auto entry = [this](QMenu* menu, const char* name, const QString& caption, void (frmRatingForm::*handler)()) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    if (handler) connectAction(action, handler);
    return action;
  };
  auto separator = [](QMenu* menu, const char* name) {
    QAction* action = menu->addSeparator();
    action->setObjectName(QString::fromLatin1(name));
    return action;
  };

  mnuRatingFile = menuBar()->addMenu(tr("&File"));
  mnuRatingFile->setObjectName("mnuRatingFile");
  mnuRatingFileSaveIn = entry(mnuRatingFile, "mnuRatingFileSaveIn", tr("Save Shipments &In..."),
                              &frmRatingForm::mnuRatingFileSaveIn_Click);
  mnuRatingFileSave = entry(mnuRatingFile, "mnuRatingFileSave", tr("&Save Shipment"), &frmRatingForm::mnuRatingFileSave_Click);
  mnuRatingFileSave->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
  mnuRatingFileSep1 = separator(mnuRatingFile, "mnuRatingFileSep1");
  mnuRatingfileSetup = entry(mnuRatingFile, "mnuRatingfileSetup", tr("Print Set&up..."), &frmRatingForm::mnuRatingfileSetup_Click);
  mnuRatingFilePrint = entry(mnuRatingFile, "mnuRatingFilePrint", tr("&Print..."), &frmRatingForm::mnuRatingFilePrint_Click);
  mnuRatingFilePrint->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
  mnuRatingFileSep2 = separator(mnuRatingFile, "mnuRatingFileSep2");
  mnyRatingFileExit = entry(mnuRatingFile, "mnyRatingFileExit", tr("E&xit"), &frmRatingForm::mnyRatingFileExit_Click);

  mnuRatingOptions = menuBar()->addMenu(tr("&Options"));
  mnuRatingOptions->setObjectName("mnuRatingOptions");
  mnuRatingFuel = entry(mnuRatingOptions, "mnuRatingFuel", tr("&Fuel Surcharge..."), &frmRatingForm::mnuRatingFuel_Click);
  mnuSep3 = separator(mnuRatingOptions, "mnuSep3");
  mnuCurrencyConversion = entry(mnuRatingOptions, "mnuCurrencyConversion", tr("&Currency Conversion..."),
                                &frmRatingForm::mnuCurrencyConversion_Click);
  mnuRatingSep6 = separator(mnuRatingOptions, "mnuRatingSep6");
  mnuRatingDiscounts = entry(mnuRatingOptions, "mnuRatingDiscounts", tr("&Discount Display..."),
                             &frmRatingForm::mnuRatingDiscounts_Click);
  mnuRatingOptionsSep4 = separator(mnuRatingOptions, "mnuRatingOptionsSep4");
  mnuRatingOptionsSaveAll = entry(mnuRatingOptions, "mnuRatingOptionsSaveAll", tr("Save &All Shipments"),
                                  &frmRatingForm::mnuRatingOptionsSaveAll_Click);
  mnuRatingOptionsSaveAll->setCheckable(true);
  mnuRatingOptionsSep1 = separator(mnuRatingOptions, "mnuRatingOptionsSep1");
  mnuShowCityState = entry(mnuRatingOptions, "mnuShowCityState", tr("Sho&w City And State"),
                           &frmRatingForm::mnuShowCityState_Click);
  mnuShowCityState->setCheckable(true);
  mnuRatingOptionsSep2 = separator(mnuRatingOptions, "mnuRatingOptionsSep2");
  mnuRatingOptionsService = entry(mnuRatingOptions, "mnuRatingOptionsService", tr("&Service Info..."),
                                  &frmRatingForm::mnuRatingOptionsService_Click);

  mnuRatingTools = menuBar()->addMenu(tr("Tool&s"));
  mnuRatingTools->setObjectName("mnuRatingTools");
  mnuCityZipLookup = entry(mnuRatingTools, "mnuCityZipLookup", tr("Search for &City or ZIP Code"),
                           &frmRatingForm::mnuCityZipLookup_Click);
  mnuRatingToolsSep = separator(mnuRatingTools, "mnuRatingToolsSep");
  mnuAccessEditor = entry(mnuRatingTools, "mnuAccessEditor", tr("&Accessorial Charge Editor"),
                          &frmRatingForm::mnuAccessEditor_Click);
  mnuRatingToolsSep1 = separator(mnuRatingTools, "mnuRatingToolsSep1");
  mnuRatingProfile = entry(mnuRatingTools, "mnuRatingProfile", tr("&Profile Editor"), &frmRatingForm::mnuRatingProfile_Click);
  mnuRatingToolsSep2 = separator(mnuRatingTools, "mnuRatingToolsSep2");
  mnuRatingDensity = entry(mnuRatingTools, "mnuRatingDensity", tr("&Density Calculator"), &frmRatingForm::mnuRatingDensity_Click);
  mnuRatingToolsSep3 = separator(mnuRatingTools, "mnuRatingToolsSep3");
  mnuRatingUpdate = entry(mnuRatingTools, "mnuRatingUpdate", tr("&Rater Update"), &frmRatingForm::mnuRatingUpdate_Click);
  mnuRatingAutoUpdate = entry(mnuRatingTools, "mnuRatingAutoUpdate", tr("Auto Rater &Update"),
                              &frmRatingForm::mnuRatingAutoUpdate_Click);
  mnuRatingAutoUpdate->setCheckable(true);

  mnuRatingWindow = menuBar()->addMenu(tr("&Window"));
  mnuRatingWindow->setObjectName("mnuRatingWindow");
  mnuBOL = entry(mnuRatingWindow, "mnuBOL", tr("&Bill Of Lading"), &frmRatingForm::mnuBOL_Click);
  MNUBorderPass = entry(mnuRatingWindow, "MNUBorderPass", tr("Border &Pass"), &frmRatingForm::MNUBorderPass_Click);
  mnuRatingService = entry(mnuRatingWindow, "mnuRatingService", tr("Service &Guide"), &frmRatingForm::mnuRatingService_Click);
  mnuServiceTime = entry(mnuRatingWindow, "mnuServiceTime", tr("Service &Time"), &frmRatingForm::mnuServiceTime_Click);
  mnuRatingSpeedSheet1 = entry(mnuRatingWindow, "mnuRatingSpeedSheet1", tr("&Speed Sheet"),
                               &frmRatingForm::mnuRatingSpeedSheet1_Click);
  mnuRatingSpeedSheet2 = entry(mnuRatingWindow, "mnuRatingSpeedSheet2", tr("Speed Sheet &2"),
                               &frmRatingForm::mnuRatingSpeedSheet2_Click);
  mnuRatingRules = entry(mnuRatingWindow, "mnuRatingRules", tr("&Rules"), &frmRatingForm::mnuRatingRules_Click);

  mnuRatingHelpSep2 = menuBar()->addMenu(tr("&Help"));
  mnuRatingHelpSep2->setObjectName("mnuRatingHelpSep2");
  mnuRatingContents = entry(mnuRatingHelpSep2, "mnuRatingContents", tr("&Contents..."), &frmRatingForm::mnuRatingContents_Click);
  mnrRatingHelpSep2 = separator(mnuRatingHelpSep2, "mnrRatingHelpSep2");
  mnuHelpAbout = entry(mnuRatingHelpSep2, "mnuHelpAbout", tr("&About"), &frmRatingForm::mnuHelpAbout_Click);
  mnuAboutCompany = entry(mnuRatingHelpSep2, "mnuAboutCompany", tr("A&bout"), &frmRatingForm::mnuAboutCompany_Click);
  mnuRatingHelpSep3 = separator(mnuRatingHelpSep2, "mnuRatingHelpSep3");
  mnuHelpDesk = entry(mnuRatingHelpSep2, "mnuHelpDesk", QString(), &frmRatingForm::mnuHelpDesk_Click);
  mnuRatingWebSite = entry(mnuRatingHelpSep2, "mnuRatingWebSite", tr("Web Site"), &frmRatingForm::mnuRatingWebSite_Click);
}

void frmRatingForm::buildToolbar(QWidget* client) {
  Frame1 = new QFrame(client);
  Frame1->setObjectName("Frame1");
  Frame1->setGeometry(0, 0, kClientWidth, kToolbarHeight);
  Frame1->setMouseTracking(true);
  Frame1->installEventFilter(this);

  for (int number = kFirstToolbarPicture; number <= kLastToolbarPicture; ++number) {
    auto* picture = new QLabel(Frame1);
    picture->setObjectName(QStringLiteral("Picture%1").arg(number));
    picture->setProperty("pictureNumber", number);
    picture->setFixedSize(kToolbarPictureSize, kToolbarPictureSize);
    picture->move(0, (kToolbarHeight - kToolbarPictureSize) / 2);
    picture->setMouseTracking(true);
    picture->setCursor(Qt::PointingHandCursor);
    picture->installEventFilter(this);
    QLabel** member[] = {&Picture2,  &Picture3,  &Picture4,  &Picture5,  &Picture6,  &Picture7, &Picture8,
                         &Picture9,  &Picture10, &Picture11, &Picture12, &Picture13, &Picture14};
    *member[number - kFirstToolbarPicture] = picture;
  }
  // The design pictures: the buttons whose pictures the load does not name keep these.
  for (int number = kFirstToolbarPicture; number <= kLastToolbarPicture; ++number) {
    loadPictureFile(toolbarPicture(number), toolbarPictureSpec(number)->upFile);
  }
  // The profile button is shown by the load.
  Picture8->hide();

  Text1 = new QLabel(client);
  Text1->setObjectName("Text1");
  Text1->setStyleSheet("QLabel { background: #ffffe1; color: black; border: 1px solid #767676; }");
  Text1->hide();
}

void frmRatingForm::buildControls() {
  buildMenus();

  auto* client = new QWidget(this);
  client->setObjectName("frmRatingFormClient");
  client->setFixedSize(kClientWidth, kClientHeight);
  client->setMouseTracking(true);
  client->installEventFilter(this);
  setCentralWidget(client);
  layout()->setSizeConstraint(QLayout::SetFixedSize);

  auto label = [&](QWidget* parent, const char* name, const QString& text, int left, int top, int width,
                   int height = kLineHeight) {
    auto* l = new QLabel(text, parent);
    if (name) l->setObjectName(QString::fromLatin1(name));
    l->setGeometry(left, top, width, height);
    return l;
  };
  auto lineEdit = [&](QWidget* parent, const char* name, int left, int top, int width) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setGeometry(left, top, width, kBoxHeight);
    return edit;
  };
  auto button = [&](const char* name, const QString& caption, int left, int top, int width,
                    void (frmRatingForm::*handler)()) {
    auto* b = new QPushButton(caption, client);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(left, top, width, 26);
    connect(b, &QPushButton::clicked, this, [this, handler] {
      if (!commitsEditedBox(handler) || CommitEditedBox()) (this->*handler)();
    });
    return b;
  };
  auto bold = [](QLabel* l) {
    QFont font = l->font();
    font.setBold(true);
    l->setFont(font);
    return l;
  };

  // The result panel on the right: its controls are the result area's.
  auto* resultPanel = new QWidget(client);
  resultPanel->setObjectName("resultPanel");
  resultPanel->setGeometry(QRect(QPoint(kResultPanelLeft, 0), kResultAreaSize));
  buildResultArea(resultArea_, resultPanel);

  buildToolbar(client);

  // Points: code box, direct-point mark, city and servicing terminal.
  const int originTop = 30, destTop = 92;
  lblRatingFormOrigin = bold(label(client, "lblRatingFormOrigin", tr("Origin"), kLabelLeft, originTop + 2, 52));
  txtRatingFormOriginZip = lineEdit(client, "txtRatingFormOriginZip", kFieldLeft, originTop, 64);
  lblRatingOriginDirect = label(client, "lblRatingOriginDirect", QString(), 130, originTop + 2, kColumnRight - 130);
  // City and terminal lines start under the caption: a 20-character terminal city with its state
  // and telephone number needs nearly the column's whole width.
  lblRatingOriginCityState = label(client, "lblRatingOriginCityState", QString(), kLabelLeft, originTop + 23, kPointTextWidth);
  lblRatingOriginTerm = label(client, "lblRatingOriginTerm", QString(), kLabelLeft, originTop + 39, kPointTextWidth);
  lblRatingFormDest = bold(label(client, "lblRatingFormDest", tr("Destination"), kLabelLeft, destTop + 2, 54));
  lblRatingFormDest->setText(tr("Dest."));
  lblRatingFormDest->setToolTip(tr("Destination"));
  txtRatingFormDestZip = lineEdit(client, "txtRatingFormDestZip", kFieldLeft, destTop, 64);
  lblRatingDestDirect = label(client, "lblRatingDestDirect", QString(), 130, destTop + 2, kColumnRight - 130);
  lblRatingDestCityState = label(client, "lblRatingDestCityState", QString(), kLabelLeft, destTop + 23, kPointTextWidth);
  lblRatingDestTerm = label(client, "lblRatingDestTerm", QString(), kLabelLeft, destTop + 39, kPointTextWidth);
  for (QLabel* l : {lblRatingFormOrigin, lblRatingOriginCityState, lblRatingOriginDirect, lblRatingOriginTerm}) {
    l->setMouseTracking(true);
    l->installEventFilter(this);
  }
  // The service time shares its line with Reload, so that the profile list below has the column's width.
  lblRatingServiceTime = label(client, "lblRatingServiceTime", QString(), kLabelLeft, 152, kReloadLeft - kLabelLeft - 4);

  // Profile.
  label(client, nullptr, tr("Profile"), kLabelLeft, 180, 52);
  cboRatingProfile = new QComboBox(client);
  cboRatingProfile->setObjectName("cboRatingProfile");
  // Wide enough for a whole profile name (30 characters), in the box and in the open list.
  cboRatingProfile->setGeometry(kFieldLeft, 176, kColumnRight - kFieldLeft, 24);
  cboRatingProfile->view()->setMinimumWidth(240);
  connect(cboRatingProfile, &QComboBox::activated, this, [this] { cboRatingProfile_Click(); });
  cboRatingProfileSortCombo = new QComboBox(client);
  cboRatingProfileSortCombo->setObjectName("cboRatingProfileSortCombo");
  cboRatingProfileSortCombo->setEditable(true);
  cboRatingProfileSortCombo->setVisible(false);
  // Only an edit of its text enables Reload; filling the sorting list does not.
  connect(cboRatingProfileSortCombo->lineEdit(), &QLineEdit::textEdited, this, [this] { cboRatingProfileSortCombo_Change(); });
  cmdReload = button("cmdReload", tr("<-- &Reload"), kReloadLeft, 149, kColumnRight - kReloadLeft, &frmRatingForm::cmdReload_Click);
  cmdReload->setEnabled(false);

  // Discounts: the boxes and captions stand at twip positions inside the frame, which the discount
  // display moves by its mode.
  fmeRatingDiscounts = new QGroupBox(tr("Discounts"), client);
  fmeRatingDiscounts->setObjectName("fmeRatingDiscounts");
  fmeRatingDiscounts->setGeometry(2, 206, kColumnRight + 2, 82);
  auto twips = [](int t) { return platform::twipsToPixels(t); };
  lblRatingMCDiscount = label(fmeRatingDiscounts, "lblRatingMCDiscount", tr("MC %"), twips(150), 25, 34);
  txtRatingMCDiscount = lineEdit(fmeRatingDiscounts, "txtRatingMCDiscount", twips(700), 22, 42);
  lblRatingLTLDiscount = label(fmeRatingDiscounts, "lblRatingLTLDiscount", tr("LTL %"), twips(1430), 25, 34);
  txtRatingLTLDiscount = lineEdit(fmeRatingDiscounts, "txtRatingLTLDiscount", twips(1950), 22, 42);
  lblRatingTLDiscount = label(fmeRatingDiscounts, "lblRatingTLDiscount", tr("TL %"), twips(2640), 25, 30);
  txtRatingTLDiscount = lineEdit(fmeRatingDiscounts, "txtRatingTLDiscount", twips(3090), 22, 42);
  lblRatingAMC = label(fmeRatingDiscounts, "lblRatingAMC", tr("AMC $"), twips(150), 53, 36);
  txtRatingAMC = lineEdit(fmeRatingDiscounts, "txtRatingAMC", twips(700), 50, 56);
  // Its own label only: "LTL %" heads the column above it but names another box.
  txtRatingAMC->setAccessibleName(QStringLiteral("AMC $"));
  cmdRatingAdvanced = new QPushButton(tr("Adva&nced ..."), fmeRatingDiscounts);
  cmdRatingAdvanced->setObjectName("cmdRatingAdvanced");
  cmdRatingAdvanced->setGeometry(148, 48, 104, 26);
  connect(cmdRatingAdvanced, &QPushButton::clicked, this, [this] {
    if (CommitEditedBox()) cmdRatingAdvanced_Click();
  });

  // Options of the shipment.
  label(client, nullptr, tr("Declared value $"), kLabelLeft, 298, 100);
  txtDeclared = lineEdit(client, "txtDeclared", 110, 295, 80);
  label(client, nullptr, tr("COD amount $"), kLabelLeft, 324, 100);
  txtCOD = lineEdit(client, "txtCOD", 110, 321, 80);
  chkHazMat = new QCheckBox(tr("Hazardous Materials"), client);
  chkHazMat->setObjectName("chkHazMat");
  chkHazMat->setGeometry(kLabelLeft, 347, 200, 20);
  chkHazMat->installEventFilter(this);
  connect(chkHazMat, &QCheckBox::clicked, this, [this] { chkHazMat_Click(); });

  // Commands.
  const int half = (kColumnRight - kLabelLeft - 4) / 2;
  const int right = kLabelLeft + half + 4;
  cmdRatingCompute = button("cmdRatingCompute", tr("Comp&ute"), kLabelLeft, 378, half, &frmRatingForm::cmdRatingCompute_Click);
  cmdRatingAccessorials = button("cmdRatingAccessorials", tr("&Accessorials..."), right, 378, half,
                                 &frmRatingForm::cmdRatingAccessorials_Click);
  cmdRatingViewRates = button("cmdRatingViewRates", tr("&View Rates"), kLabelLeft, 408, half,
                              &frmRatingForm::cmdRatingViewRates_Click);
  cmdRatingSave = button("cmdRatingSave", tr("Sav&e"), right, 408, half, &frmRatingForm::cmdRatingSave_Click);
  cmdRatingExit = button("cmdRatingExit", tr("E&xit"), right, 438, half, &frmRatingForm::cmdRatingExit_Click);

  // Article rows, lined up with their rate and charge in the result panel.
  label(client, nullptr, tr("Weight"), kWeightBoxLeft, resultRowTop(0) - 22, kWeightBoxWidth, kLineHeight)
      ->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  label(client, nullptr, tr("Class"), kClassBoxLeft, resultRowTop(0) - 22, kClassBoxWidth, kLineHeight)
      ->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  for (int i = 0; i < kArticleRows; ++i) {
    const int top = resultRowTop(i) - 2;
    label(client, nullptr, QString::number(i + 1), 264, top + 2, 18)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    txtRatingFormWeight[i] = lineEdit(client, "txtRatingFormWeight", kWeightBoxLeft, top, kWeightBoxWidth);
    txtRatingFormWeight[i]->setProperty("index", i);
    txtRatingFormWeight[i]->setAlignment(Qt::AlignRight);
    txtRatingClass[i] = lineEdit(client, "txtRatingClass", kClassBoxLeft, top, kClassBoxWidth);
    txtRatingClass[i]->setProperty("index", i);
    // The class box is wider than the design column, so its exception mark stands just right of it.
    if (lblExcClass[i]) lblExcClass[i]->setGeometry(kClassBoxLeft + kClassBoxWidth + 1 - kResultPanelLeft, top + 2, 10, kLineHeight);
  }

  // Logo, next-day mark, status line and tariff label.
  Picture1 = new QLabel(client);
  Picture1->setObjectName("Picture1");
  Picture1->setAlignment(Qt::AlignCenter);
  Picture1->setGeometry(kClientWidth - kDefaultLogoWidth - 6, 2, kDefaultLogoWidth, kDefaultLogoHeight);
  picHJQ = new QLabel(client);
  picHJQ->setObjectName("picHJQ");
  picHJQ->setGeometry(kLabelLeft, 472, 32, 24);
  picHJQ->hide();
  // The notice line runs on under the result panel: the next-day offer is a long sentence.
  Label3 = label(client, "Label3", QString(), 42, 476, 400);
  lblRatingTariff = label(client, "lblRatingTariff", QString(), kLabelLeft, 500, kColumnRight - kLabelLeft);

  // The result panel is drawn over the design area; the toolbar, the hint, the logo and the
  // article boxes stand in front of it.
  for (QWidget* w : {static_cast<QWidget*>(Frame1), static_cast<QWidget*>(Picture1)}) w->raise();
  for (int i = 0; i < kArticleRows; ++i) {
    txtRatingFormWeight[i]->raise();
    txtRatingClass[i]->raise();
  }
  Text1->raise();

  // The tab order follows the window down: points, the profile, discounts with Advanced, options,
  // then the article rows and Compute.
  QWidget* order[] = {txtRatingFormOriginZip, txtRatingFormDestZip, cboRatingProfile,  txtRatingMCDiscount,
                      txtRatingLTLDiscount,   txtRatingTLDiscount,  txtRatingAMC,      cmdRatingAdvanced,
                      txtDeclared,            txtCOD,               chkHazMat};
  for (size_t i = 0; i + 1 < std::size(order); ++i) setTabOrder(order[i], order[i + 1]);
  QWidget* previous = chkHazMat;
  for (int i = 0; i < kArticleRows; ++i) {
    setTabOrder(previous, txtRatingFormWeight[i]);
    setTabOrder(txtRatingFormWeight[i], txtRatingClass[i]);
    previous = txtRatingClass[i];
  }
  setTabOrder(previous, cmdRatingCompute);
}

void frmRatingForm::Form_Load() {
  unloaded_ = false;
  // The input boxes' key, focus and edit events from here on.
  installRatingInputBoxes(*this);
  QElapsedTimer splashClock = showSplashWindow();
  placeWindow();
  SetRatingFormCaption(*this);
  hideUnusedMenus();
  layOutToolbar();
  showStatusAndAboutCaptions();
  selectLastProfile();
  showLogoAndTariff();
  setUpResultCommands();
  lockDiscounts(discountLocksOfSettings());
  // The tariff specification for the run.
  InitTariffFiles();
  showAfterSplash(splashClock);
  if (setting("Rating", "Help Desk On Startup", "YES") == QLatin1String("YES")) ShowHelpDesk(*this, false);
  showLadingEntry();
  ShowPointLabel(*this, PointEnd::Dest, PointLabel::City, QString());
  runStartupUpdates();
  sizeLogo();
}

// The splash window, and the start of its minimum time (a monotonic clock, so that a start around
// midnight waits no longer than any other).
QElapsedTimer frmRatingForm::showSplashWindow() {
  frmmainmenu::showSplash();
  QCoreApplication::processEvents();
  QElapsedTimer splashClock;
  splashClock.start();
  return splashClock;
}

// Position, in twips, corrected when the saved place would leave the window off the screen.
void frmRatingForm::placeWindow() { platform::placeMainWindow(*this, "Rating"); }

// The service options and the accessorial editor, when there is nothing for them to work on.
void frmRatingForm::hideUnusedMenus() {
  if (GetZipTerminalFilePath() == QLatin1String("NONE") && GetServiceTimeMatrixPath() == QLatin1String("NONE") &&
      GetDirectPointsFileName() == QLatin1String("NONE")) {
    hideEntry(mnuRatingOptionsService);
    mnuRatingOptionsSep2->setVisible(false);
  }
  hideEntry(mnuServiceTime);

  if (setting("Accessorial Service", "Accessorial 1", "NONE") == QLatin1String("NONE")) {
    hideEntry(mnuAccessEditor);
    mnuRatingToolsSep->setVisible(false);
  }
}

// The picture toolbar, placed from left to right; hidden buttons take no place.
void frmRatingForm::layOutToolbar() {
  auto place = [](QLabel* picture, int twipsLeft) { picture->move(platform::twipsToPixels(twipsLeft), picture->y()); };
  loadPictureFile(Picture2, "SaveSSGy.bmp");
  place(Picture2, kSaveButtonLeft);
  loadPictureFile(Picture3, "PrntSSGy.bmp");
  place(Picture3, kPrintButtonLeft);
  int x = kPrintButtonLeft + kButtonStep + kToolbarGap;
  auto placeNext = [&](QLabel* picture, const char* file) {
    if (file) loadPictureFile(picture, file);
    place(picture, x);
    x += kButtonStep;
  };
  placeNext(Picture4, "ZipUp.bmp");
  placeNext(Picture9, nullptr);
  if (GetCurrencyConversionSetting() == QLatin1String("NO")) {
    hideEntry(Picture12);
    hideEntry(mnuCurrencyConversion);
    mnuSep3->setVisible(false);
  } else {
    placeNext(Picture12, nullptr);
  }
  if (setting("Rating", "Density Calculator", "NO") == QLatin1String("NO")) {
    hideEntry(mnuRatingDensity);
    hideEntry(Picture13);
  } else {
    placeNext(Picture13, "DenstyUp.bmp");
  }
  loadPictureFile(Picture8, "profUp.bmp");
  Picture8->setVisible(true);
  placeNext(Picture8, nullptr);
  x += kToolbarGap;

  auto program = [](CompanionProgram companion) { return GetCompanionProgram(companion).toUpper(); };
  if (program(CompanionProgram::BillOfLading) == QLatin1String("NONE")) {
    hideEntry(Picture11);
    hideEntry(mnuBOL);
  } else {
    placeNext(Picture11, nullptr);
  }
  if (program(CompanionProgram::SpeedSheet) != QLatin1String("NONE")) {
    hideEntry(mnuRatingSpeedSheet2);
    placeNext(Picture10, nullptr);
  } else if (program(CompanionProgram::SpeedSheet1) == QLatin1String("NONE")) {
    hideEntry(Picture10);
    hideEntry(mnuRatingSpeedSheet1);
    hideEntry(mnuRatingSpeedSheet2);
  } else {
    mnuRatingSpeedSheet1->setText(platform::readSettingTrimmed("Main Menu", "Speed Sheet 1 Menu Name", "NONE"));
    if (program(CompanionProgram::SpeedSheet2) == QLatin1String("NONE")) {
      hideEntry(mnuRatingSpeedSheet2);
      placeNext(Picture10, nullptr);
    } else {
      hideEntry(Picture10);
      mnuRatingSpeedSheet2->setText(platform::readSettingTrimmed("Main Menu", "Speed Sheet 2 Menu Name", "NONE"));
    }
  }

  if (GetServiceGuideFile() == QLatin1String("NONE")) {
    hideEntry(Picture5);
    mnuRatingService->setVisible(false);
  } else {
    placeNext(Picture5, "USASSUp.bmp");
  }
  if (GetRulesTariffFile() == QLatin1String("NONE")) {
    hideEntry(Picture6);
    hideEntry(mnuRatingRules);
  } else {
    placeNext(Picture6, "BookSSUp.bmp");
  }

  const QString launchUrl = GetLaunchUrl();
  if (launchUrl == QLatin1String("NONE")) {
    hideEntry(Picture14);
    hideEntry(mnuRatingWebSite);
  } else {
    LaunchUrl = launchUrl;
    placeNext(Picture14, "WebUp.bmp");
    mnuRatingWebSite->setText(setting("Rating", "Launch URL Menu", "NONE"));
  }
  x += kToolbarGap;
  placeNext(Picture7, "HelpSSUp.bmp");
}

// Status line, rate base display and About captions.
void frmRatingForm::showStatusAndAboutCaptions() {
  Label3->setText(QString());
  const bool rbDisplay = setting("Main Menu", "RB Display", "NONE") == QLatin1String("YES");
  if (rbDisplay) {
    EnableRbDisplay();
    Label3->setText("RB Display On");
  }
  const QString product = GetProductName();
  if (product != QLatin1String("NONE")) mnuHelpAbout->setText("&About " + product);
  const QString carrier = GetCarrierName();
  if (carrier != QLatin1String("NONE")) mnuAboutCompany->setText("A&bout " + carrier);

  // An empty result area and empty point labels.
  ClearRatingResults(*this, QStringLiteral("CLEAR"));
  ClearPointLabels(*this);
  // The reset empties the status line; the rate base display notice stays visible until a rate
  // base number takes its place.
  if (rbDisplay) Label3->setText("RB Display On");
}

// Profiles: the last one used when it is still in the list, else the first.
void frmRatingForm::selectLastProfile() {
  FillRatingProfileCombo(*this);
  const bool blocked = cboRatingProfile->blockSignals(true);
  cboRatingProfile->setCurrentIndex(cboRatingProfile->count() > 0 ? 0 : -1);
  const QString last = GetLastProfileUsed();
  for (int i = 0; i < cboRatingProfile->count(); ++i) {
    if (cboRatingProfile->itemText(i) == last) {
      cboRatingProfile->setCurrentIndex(i);
      break;
    }
  }
  cboRatingProfile->blockSignals(blocked);
  SelectRatingProfile(*this, cboRatingProfile->currentText());
}

void frmRatingForm::showLogoAndTariff() {
  const QString logo = GetPictureFileName().trimmed();
  if (logo == QLatin1String("NONE")) {
    Picture1->hide();
  } else {
    loadPictureFile(Picture1, logo);
  }
  lblRatingTariff->setText(GetTariffLabel());
}

// The commands around a rated shipment: accessorials, the city display, saving, the help desk
// entry, and nothing rated yet.
void frmRatingForm::setUpResultCommands() {
  // Accessorials: available only after a rating, hidden when not in use.
  if (GetAccessorialLabel() == QLatin1String("Special Services")) {
    cmdRatingAccessorials->setText("Speci&al Services");
    lblRatingDescription[2]->setText("Special service charges");
    lblRatingDescription[2]->setVisible(false);
  }
  cmdRatingAccessorials->setEnabled(false);
  if (!UseAccessorialsEnabled()) cmdRatingAccessorials->setVisible(false);

  // City display.
  if (GetCityStateFileName() == QLatin1String("NONE")) {
    mnuShowCityState->setEnabled(false);
  } else {
    mnuShowCityState->setEnabled(true);
    mnuShowCityState->setChecked(GetShowCityName(1));
  }

  // Saving shipments.
  if (setting("Save Shipments", "Saving Shipments", "NO") == QLatin1String("YES")) {
    cmdRatingSave->setVisible(true);
    mnuRatingOptionsSaveAll->setEnabled(true);
    mnuRatingOptionsSaveAll->setChecked(setting("Save Shipments", "Save All Shipments", "NO") == QLatin1String("YES"));
  } else {
    cmdRatingSave->setVisible(false);
    mnuRatingOptionsSaveAll->setEnabled(false);
  }

  // Help desk menu entry.
  const QString helpDesk = GetHelpDeskCaption();
  if (helpDesk == QLatin1String("NONE")) {
    hideEntry(mnuHelpDesk);
    mnuRatingHelpSep3->setVisible(false);
  } else {
    mnuHelpDesk->setText(helpDesk);
  }

  // Nothing is rated yet.
  cmdRatingSave->setEnabled(false);
  lblRatingSave->setVisible(false);
  mnuRatingFileSave->setEnabled(false);
  mnuRatingFilePrint->setEnabled(false);
  loadPictureFile(Picture2, "SaveSSGy.bmp");
  loadPictureFile(Picture3, "PrntSSGy.bmp");
}

// The splash window's minimum time, painted meanwhile but taking no input; then the window itself,
// and away with the splash window.
void frmRatingForm::showAfterSplash(const QElapsedTimer& splashClock) {
  frmmainmenu::waitMinimumTime(splashClock);
  show();
  frmmainmenu::unloadSplash();
}

// Bill of lading or border pass entry, by the kept "BOL File Name".
void frmRatingForm::showLadingEntry() {
  BolFileName = setting("Rating", "BOL File Name", "Bill Of Lading");
  if (BolFileName == QLatin1String("Bill Of Lading")) {
    showEntry(mnuBOL);
    MNUBorderPass->setVisible(false);
  } else {
    mnuBOL->setVisible(false);
    showEntry(MNUBorderPass);
  }
}

// The fuel surcharge update and the data update check of start-up.
void frmRatingForm::runStartupUpdates() {
  if (setting("Rating", "Using Fuel Auto Update", "NO") == QLatin1String("YES") &&
      setting("Rating", "Fuel Surcharge Auto Update", "NO") == QLatin1String("YES")) {
    if (UpdateFuelSurchargeFromWeb("RATING") == 99) {
      platform::MsgBox("Automatic fuel surcharge update failed.\nInternet connection not available.",
                       platform::MsgButtons::OK, platform::MsgIcon::None, "Fuel Surcharge Update");
    }
  }

  if (setting("Rating", "Using Rater Update", "NO") == QLatin1String("YES")) {
    if (setting("Rating", "Rater Update Enabled", "NO") == QLatin1String("YES")) {
      mnuRatingAutoUpdate->setChecked(true);
      if (CheckForRaterUpdates() > 0) ShowUpdatesAvailable();
    } else {
      mnuRatingAutoUpdate->setChecked(false);
    }
  } else {
    hideEntry(mnuRatingUpdate);
    hideEntry(mnuRatingAutoUpdate);
    mnuRatingToolsSep3->setVisible(false);
  }
}

// Logo size (twips), keeping the logo's centre where it was.
void frmRatingForm::sizeLogo() {
  // No larger than the screen: the picture is scaled to this size whenever it is painted.
  const QSize screen = platform::screenTwips();
  const int logoWidth =
      platform::twipsToPixels(platform::readSettingTwips("Rating", "Small Logo Width", 0, 0, screen.width()));
  const int logoHeight =
      platform::twipsToPixels(platform::readSettingTwips("Rating", "Small Logo Height", 0, 0, screen.height()));
  if (logoWidth > 0 && logoHeight > 0) {
    QRect r = Picture1->geometry();
    r.moveTop(r.top() + (r.height() - logoHeight) / 2);
    r.moveLeft(r.left() + (r.width() - logoWidth) / 2);
    r.setSize(QSize(logoWidth, logoHeight));
    Picture1->setGeometry(r);
    Picture1->setScaledContents(true);
  }
}

void frmRatingForm::Form_Unload() {
  if (unloaded_) return;
  unloaded_ = true;
  const QString notClear = QStringLiteral("NOT CLEAR");
  ClearPointLabels(*this, PointEnd::Origin, notClear);
  ClearPointLabels(*this, PointEnd::Dest, notClear);
  ClearRatingResults(*this, QStringLiteral("NOT CLEARED"));
  ResetLanePictures(*this, QStringLiteral("NOT CLEARED"));

  platform::writeSetting("Rating", "Last Profile Used", cboRatingProfile->currentText());
  platform::saveWindowPlace(*this, "Rating");
  CloseTariffFiles();
  unloadAccessorialDialog();
  // The whole program ends with its main window, whatever other windows are open.
  QCoreApplication::exit(0);
}

void frmRatingForm::Form_MouseMove() { Text1->setVisible(false); }
void frmRatingForm::Frame1_MouseMove() { Text1->setVisible(false); }

void frmRatingForm::closeEvent(QCloseEvent* event) {
  Form_Unload();
  event->accept();
}

bool frmRatingForm::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  const int number = watched->property("pictureNumber").toInt();
  if (number >= kFirstToolbarPicture && number <= kLastToolbarPicture) {
    // A toolbar command commits the box being edited first; a refused value cancels the click.
    bool& pressRefused = toolbarPressRefused();
    if (type == QEvent::MouseButtonPress) {
      pressRefused = !CommitEditedBox();
      if (!pressRefused) Picture_MouseDown(number);
    } else if (type == QEvent::MouseButtonRelease) {
      if (!pressRefused) Picture_MouseUp(number);
      pressRefused = false;
    } else if (type == QEvent::MouseMove) {
      Picture_MouseMove(number);
      // The picture ignores the move, which would pass it on to the frame, whose move hides the name.
      return true;
    } else if (type == QEvent::Leave) {
      Text1->setVisible(false);
    }
    return false;
  }
  if (type == QEvent::MouseMove) {
    if (watched == Frame1) Frame1_MouseMove();
    else if (watched == centralWidget()) Form_MouseMove();
    else if (watched == lblRatingFormOrigin) lblRatingFormOrigin_MouseMove();
    else if (watched == lblRatingOriginCityState) lblRatingOriginCityState_MouseMove();
    else if (watched == lblRatingOriginDirect) lblRatingOriginDirect_MouseMove();
    else if (watched == lblRatingOriginTerm) lblRatingOriginTerm_MouseMove();
    return false;
  }
  if (watched == chkHazMat && type == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    // The space bar ticks a check box by itself, whatever the box does with the typed character.
    if (key->key() == Qt::Key_Space) return false;
    int keyAscii = 0;
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) keyAscii = 13;
    else if (key->key() == Qt::Key_Backspace) keyAscii = 8;
    // Tab, Shift+Tab and Escape carry a control character as their text: like the keys without a
    // character (arrows) they pass as they are, so that the focus moves on.
    else if (!key->text().isEmpty() && key->text().at(0).unicode() >= 32) keyAscii = key->text().at(0).unicode();
    else return false;
    chkHazMat_KeyPress(keyAscii);
    return keyAscii == 0;
  }
  return QMainWindow::eventFilter(watched, event);
}

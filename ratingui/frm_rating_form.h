#pragma once
// The rating window: the program's main window, one program-wide instance created on first use.
// Its controls are its own, named as the system names them; the rest of the program asks it
// through the operations of RatingWindow (ratingui/rating_window.h), and tests reach the controls
// through frmRatingFormTestAccess (tests/ratingui/frm_rating_form_test_access.h). Its event
// handlers are public methods named <control>_<Event> that tests call after typing into the
// controls.
//
// The window has a fixed size and places its controls at design positions in pixels of its client
// area (below the menu bar): the picture toolbar along the top, the points, profile, discounts and
// options on the left, the article rows in the middle, and the result panel on the right.
#include <QElapsedTimer>
#include <QMainWindow>
#include <QString>

#include "ratingui/charge_breakdown.h"
#include "ratingui/rating_window.h"

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

class frmRatingForm : public QMainWindow, public RatingWindow {
  Q_OBJECT
public:
  static constexpr int kArticleRows = kRatingArticleRows;
  static constexpr int kDescriptionLines = kRatingDescriptionLines;
  // Toolbar picture buttons Picture2 to Picture14 (Picture1 is the logo).
  static constexpr int kFirstToolbarPicture = 2;
  static constexpr int kLastToolbarPicture = 14;

  // The program-wide window, created (not shown) on first use.
  static frmRatingForm& instance();
  // Whether the window has been created.
  static bool isLoaded();
  // Destroys the window; the next instance() creates a fresh one.
  static void unload();

  // The controls are the window's own: other code asks the window through its named operations,
  // tests through frmRatingFormTestAccess.
private:
  friend struct frmRatingFormTestAccess;
  // Routes the input boxes' events to their handlers (ratingui/frm_rating_form_input_boxes.h).
  friend void installRatingInputBoxes(frmRatingForm& form);
  // Points of the shipment, with their labels.
  QLabel* lblRatingFormOrigin = nullptr;
  QLabel* lblRatingFormDest = nullptr;
  QLineEdit* txtRatingFormOriginZip = nullptr;
  QLineEdit* txtRatingFormDestZip = nullptr;
  // Article rows 0 to 6: weight and freight class.
  QLineEdit* txtRatingFormWeight[kArticleRows] = {};
  QLineEdit* txtRatingClass[kArticleRows] = {};
  // Discounts typed on the window: minimum charge, LTL and TL percentages, absolute minimum charge.
  // The boxes and their captions stand in the frame fmeRatingDiscounts.
  QGroupBox* fmeRatingDiscounts = nullptr;
  QLabel* lblRatingMCDiscount = nullptr;
  QLabel* lblRatingLTLDiscount = nullptr;
  QLabel* lblRatingAMC = nullptr;
  QLineEdit* txtRatingMCDiscount = nullptr;
  QLineEdit* txtRatingLTLDiscount = nullptr;
  QLineEdit* txtRatingTLDiscount = nullptr;
  QLineEdit* txtRatingAMC = nullptr;
  QLineEdit* txtDeclared = nullptr;
  QLineEdit* txtCOD = nullptr;
  QCheckBox* chkHazMat = nullptr;

  // The profile list, and the hidden list used to sort profile names.
  QComboBox* cboRatingProfile = nullptr;
  QComboBox* cboRatingProfileSortCombo = nullptr;

  // Labels of the points and the lane.
  QLabel* lblRatingOriginDirect = nullptr;
  QLabel* lblRatingDestDirect = nullptr;
  QLabel* lblRatingOriginTerm = nullptr;
  QLabel* lblRatingDestTerm = nullptr;
  QLabel* lblRatingOriginCityState = nullptr;
  QLabel* lblRatingDestCityState = nullptr;
  QLabel* lblRatingServiceTime = nullptr;
  QLabel* lblRatingTariff = nullptr;
  QLabel* lblRatingTLDiscount = nullptr;
  // Result area: made by buildResultArea (ratingui/charge_breakdown.h) inside the result panel,
  // written by ShowRatingResults and emptied by ClearRatingResults.
  // Article rows 0 to 6: rate, charge and the class-exception mark "E".
  QLabel* lblRatingFormRate[kArticleRows] = {};
  QLabel* lblRatingFormCharge[kArticleRows] = {};
  QLabel* lblExcClass[kArticleRows] = {};
  QLabel* lblRatingTotalWeight = nullptr;
  QLabel* lblRatingChargeSum = nullptr;
  // Deficit-weight line.
  QLabel* lblRatingDeficitWeight = nullptr;
  QLabel* lblRatingDeficitClass = nullptr;
  QLabel* lblRatingDeficitRate = nullptr;
  QLabel* lblRatingDeficitCharge = nullptr;
  // Rated-as line; the amount's text tells whether a result is shown.
  QLabel* lblRatingRatedAsLit = nullptr;
  QLabel* lblRatingRatedAsWeight = nullptr;
  QLabel* lblRatingRatedAsAmt = nullptr;
  // The six breakdown lines and the two rules drawn above a total.
  QLabel* lblRatingDescription[kDescriptionLines] = {};
  QLabel* lblRatingAmount[kDescriptionLines] = {};
  QFrame* linRatingLine1 = nullptr;
  QFrame* linRatingLine2 = nullptr;
  // Note line (discounted rates or exchange rate), save status, option charge texts.
  QLabel* lblRatesAreDiscounted = nullptr;
  QLabel* lblRatingSave = nullptr;
  QLabel* lblCOD = nullptr;
  QLabel* lblDeclared = nullptr;
  QLabel* lblHazMat = nullptr;
  // End of result area.
  // Status line: next-day offer and rate base display.
  QLabel* Label3 = nullptr;

  // Pictures: the logo, the next-day lane mark, and the toolbar buttons Picture2 to Picture14 in
  // their strip Frame1, with the hint box Text1.
  QLabel* Picture1 = nullptr;
  QLabel* picHJQ = nullptr;
  QFrame* Frame1 = nullptr;
  QLabel* Picture2 = nullptr;
  QLabel* Picture3 = nullptr;
  QLabel* Picture4 = nullptr;
  QLabel* Picture5 = nullptr;
  QLabel* Picture6 = nullptr;
  QLabel* Picture7 = nullptr;
  QLabel* Picture8 = nullptr;
  QLabel* Picture9 = nullptr;
  QLabel* Picture10 = nullptr;
  QLabel* Picture11 = nullptr;
  QLabel* Picture12 = nullptr;
  QLabel* Picture13 = nullptr;
  QLabel* Picture14 = nullptr;
  QLabel* Text1 = nullptr;
  // Picture2 to Picture14 by number (nullptr outside that range).
  QLabel* toolbarPicture(int number) const;

  // Buttons.
  QPushButton* cmdRatingCompute = nullptr;
  QPushButton* cmdRatingSave = nullptr;
  QPushButton* cmdRatingExit = nullptr;
  QPushButton* cmdRatingAccessorials = nullptr;
  QPushButton* cmdRatingAdvanced = nullptr;
  QPushButton* cmdRatingViewRates = nullptr;
  QPushButton* cmdReload = nullptr;

  // Menus and their entries (separators are entries too, so that the load can hide them).
  QMenu* mnuRatingFile = nullptr;
  QAction* mnuRatingFileSaveIn = nullptr;
  QAction* mnuRatingFileSave = nullptr;
  QAction* mnuRatingFileSep1 = nullptr;
  QAction* mnuRatingfileSetup = nullptr;
  QAction* mnuRatingFilePrint = nullptr;
  QAction* mnuRatingFileSep2 = nullptr;
  QAction* mnyRatingFileExit = nullptr;
  QMenu* mnuRatingOptions = nullptr;
  QAction* mnuRatingFuel = nullptr;
  QAction* mnuSep3 = nullptr;
  QAction* mnuCurrencyConversion = nullptr;
  QAction* mnuRatingSep6 = nullptr;
  QAction* mnuRatingDiscounts = nullptr;
  QAction* mnuRatingOptionsSep4 = nullptr;
  QAction* mnuRatingOptionsSaveAll = nullptr;
  QAction* mnuRatingOptionsSep1 = nullptr;
  QAction* mnuShowCityState = nullptr;
  QAction* mnuRatingOptionsSep2 = nullptr;
  QAction* mnuRatingOptionsService = nullptr;
  QMenu* mnuRatingTools = nullptr;
  QAction* mnuCityZipLookup = nullptr;
  QAction* mnuRatingToolsSep = nullptr;
  QAction* mnuAccessEditor = nullptr;
  QAction* mnuRatingToolsSep1 = nullptr;
  QAction* mnuRatingProfile = nullptr;
  QAction* mnuRatingToolsSep2 = nullptr;
  QAction* mnuRatingDensity = nullptr;
  QAction* mnuRatingToolsSep3 = nullptr;
  QAction* mnuRatingUpdate = nullptr;
  QAction* mnuRatingAutoUpdate = nullptr;
  QMenu* mnuRatingWindow = nullptr;
  QAction* mnuBOL = nullptr;
  QAction* MNUBorderPass = nullptr;
  QAction* mnuRatingService = nullptr;
  QAction* mnuServiceTime = nullptr;
  QAction* mnuRatingSpeedSheet1 = nullptr;
  QAction* mnuRatingSpeedSheet2 = nullptr;
  QAction* mnuRatingRules = nullptr;
  QMenu* mnuRatingHelpSep2 = nullptr;  // the Help menu
  QAction* mnuRatingContents = nullptr;
  QAction* mnrRatingHelpSep2 = nullptr;
  QAction* mnuHelpAbout = nullptr;
  QAction* mnuAboutCompany = nullptr;
  QAction* mnuRatingHelpSep3 = nullptr;
  QAction* mnuHelpDesk = nullptr;
  QAction* mnuRatingWebSite = nullptr;

  // Values the load keeps for the toolbar hints: [Rating] "BOL File Name" and "Launch URL".
  QString BolFileName;
  QString LaunchUrl;

  // The group of controls that the result display draws
  // (ratingui/rating_window.h).
  bool showsRatedCharge_ = false;
  ResultAreaControls resultArea_{lblRatingFormRate,      lblRatingFormCharge,    lblExcClass,
                                 lblRatingTotalWeight,   lblRatingChargeSum,     lblRatingDeficitWeight,
                                 lblRatingDeficitClass,  lblRatingDeficitRate,   lblRatingDeficitCharge,
                                 lblRatingRatedAsLit,    lblRatingRatedAsWeight, lblRatingRatedAsAmt,
                                 lblRatingDescription,   lblRatingAmount,        linRatingLine1,
                                 linRatingLine2,         lblRatesAreDiscounted,  lblRatingSave,
                                 lblCOD,                 lblDeclared,            lblHazMat};

public:
  // What the rest of the program asks of the window (ratingui/rating_window.h), answered in
  // ratingui/frm_rating_form_operations.cpp.
  QWidget& dialogOwner() override;
  ShipmentAsTyped shipmentAsTyped() const override;
  QString pointText(PointEnd end) const override;
  void setPointText(PointEnd end, const QString& text) override;
  void clearPointText(PointEnd end) override;
  void selectPointText(PointEnd end, int length) override;
  void focusPoint(PointEnd end) override;
  void selectOriginForNextShipment() override;
  void keepOriginSelectedForNextShipment() override;
  QString articleWeightText(int row) const override;
  QString articleClassText(int row) const override;
  void setArticleClassText(int row, const QString& text) override;
  void clearArticleRow(int row) override;
  void focusArticleWeight(int row) override;
  void focusArticleClass(int row) override;
  bool checkArticleWeight(int row, const QString& text) override;
  bool checkAmountBoxes() override;
  QString declaredValueText() const override;
  void setDeclaredValueText(const QString& text) override;
  QString codAmountText() const override;
  bool hazMatChecked() const override;
  void setDiscountText(DiscountBox box, const QString& text) override;
  void enableDiscountBoxes(bool enabled) override;
  void showDiscounts(const DiscountDisplay& display) override;
  void lockDiscounts(const DiscountLocks& locks) override;
  QString profileName() const override;
  void clearProfileLists() override;
  void addSortedProfiles(const QStringList& sorted) override;
  void addProfile(const QString& name) override;
  bool holdProfileListSignals(bool hold) override;
  int profileCount() const override;
  QString profileAt(int position) const override;
  void selectProfile(int position) override;
  void selectProfileQuietly(int position) override;
  int findProfile(const QString& name) const override;
  void showPointLabels(PointEnd end, const PointLabels& labels) override;
  void showServiceTime(const ServiceTimeDisplay& time) override;
  // The result panel's controls, for the window's own result-area code.
  ResultAreaControls& resultArea() { return resultArea_; }
  void showRating(const RatingDisplay& display) override;
  void clearResult() override;
  void closeAccessorialCharges() override;
  bool showsRatedCharge() const override { return showsRatedCharge_; }
  void showSaveStatus(const QString& text) override;
  void showOptionCharge(OptionCharge option, const QString& text) override;
  void showLogo(const QString& pictureFile) override;
  void hideLogo() override;
  void showNextDayPicture(const QPixmap& picture) override;
  void hideNextDayPicture() override;
  void showStatusLine(const QString& text) override;
  void setStatusText(const QString& text) override;
  void clearStatusLine() override;
  void setAccessorialsEnabled(bool enabled) override;
  void disableResultCommands() override;
  void offerSaving() override;
  bool savingAllShipments() const override;
  void setReloadEnabled(bool enabled) override;
  void setTitle(const QString& title) override;

  // Start-up and shut-down.
  void Form_Load();
  void Form_Unload();
  void Form_MouseMove();
  void Frame1_MouseMove();

  // Buttons, check box and combo boxes.
  void cmdRatingCompute_Click();
  void cmdRatingSave_Click();
  void cmdRatingExit_Click();
  void cmdRatingAccessorials_Click();
  void cmdRatingAdvanced_Click();
  void cmdRatingViewRates_Click();
  void cmdReload_Click();
  void cboRatingProfile_Click();
  void cboRatingProfileSortCombo_Change();
  void chkHazMat_Click();
  // keyAscii is set to 0 when the key is swallowed.
  void chkHazMat_KeyPress(int& keyAscii);
  // The class check of article row index (Compute runs it for every filled class box).
  bool txtRatingClass_LostFocus(int index);

  // The input boxes (ratingui/frm_rating_form_input_boxes.cpp). KeyPress handlers receive the character (13
  // Enter, 8 Backspace) and set it to 0 to swallow it; KeyDown handlers receive the key code (46
  // Delete); the article row handlers receive the row 0 to 6. LostFocus handlers answer false when
  // the box refused its value: a command waiting for the box then does not act.
  void txtRatingFormOriginZip_GotFocus();
  void txtRatingFormOriginZip_KeyPress(int& keyAscii);
  bool txtRatingFormOriginZip_LostFocus();
  void txtRatingFormOriginZip_MouseMove();
  void txtRatingFormDestZip_GotFocus();
  void txtRatingFormDestZip_KeyPress(int& keyAscii);
  bool txtRatingFormDestZip_LostFocus();
  void txtRatingMCDiscount_GotFocus();
  void txtRatingMCDiscount_KeyDown(int keyCode);
  void txtRatingMCDiscount_KeyPress(int& keyAscii);
  bool txtRatingMCDiscount_LostFocus();
  void txtRatingLTLDiscount_GotFocus();
  void txtRatingLTLDiscount_KeyDown(int keyCode);
  void txtRatingLTLDiscount_KeyPress(int& keyAscii);
  bool txtRatingLTLDiscount_LostFocus();
  void txtRatingTLDiscount_GotFocus();
  void txtRatingTLDiscount_KeyDown(int keyCode);
  void txtRatingTLDiscount_KeyPress(int& keyAscii);
  bool txtRatingTLDiscount_LostFocus();
  void txtRatingAMC_GotFocus();
  void txtRatingAMC_KeyDown(int keyCode);
  void txtRatingAMC_KeyPress(int& keyAscii);
  bool txtRatingAMC_LostFocus();
  void txtDeclared_GotFocus();
  void txtDeclared_KeyPress(int& keyAscii);
  bool txtDeclared_LostFocus();
  void txtCOD_GotFocus();
  void txtCOD_KeyPress(int& keyAscii);
  bool txtCOD_LostFocus();
  void txtRatingFormWeight_GotFocus(int index);
  void txtRatingFormWeight_KeyDown(int index, int keyCode);
  void txtRatingFormWeight_KeyPress(int index, int& keyAscii);
  bool txtRatingFormWeight_LostFocus(int index);
  void txtRatingClass_GotFocus(int index);
  void txtRatingClass_KeyDown(int index, int keyCode);
  void txtRatingClass_KeyPress(int index, int& keyAscii);
  // What the four discount boxes share.
  void discountBox_GotFocus();
  void discountBox_KeyDown(int keyCode);
  void discountBox_KeyPress(QLineEdit* box, int& keyAscii);

  // Menu entries.
  void mnuRatingFileSaveIn_Click();
  void mnuRatingFileSave_Click();
  void mnuRatingfileSetup_Click();
  void mnuRatingFilePrint_Click();
  void mnyRatingFileExit_Click();
  void mnuRatingFuel_Click();
  void mnuCurrencyConversion_Click();
  void mnuRatingDiscounts_Click();
  void mnuRatingOptionsSaveAll_Click();
  void mnuShowCityState_Click();
  void mnuRatingOptionsService_Click();
  void mnuCityZipLookup_Click();
  void mnuAccessEditor_Click();
  void mnuRatingProfile_Click();
  void mnuRatingDensity_Click();
  void mnuRatingUpdate_Click();
  void mnuRatingAutoUpdate_Click();
  void mnuBOL_Click();
  void MNUBorderPass_Click();
  void mnuRatingService_Click();
  void mnuServiceTime_Click();
  void mnuRatingSpeedSheet1_Click();
  void mnuRatingSpeedSheet2_Click();
  void mnuRatingRules_Click();
  void mnuRatingContents_Click();
  void mnuHelpAbout_Click();
  void mnuAboutCompany_Click();
  void mnuHelpDesk_Click();
  void mnuRatingWebSite_Click();

  // The picture toolbar: every mouse button acts the same, so the handlers take no arguments.
  void Picture_MouseDown(int number);
  void Picture_MouseMove(int number);
  void Picture_MouseUp(int number);
  void Picture2_MouseDown() { Picture_MouseDown(2); }
  void Picture2_MouseMove() { Picture_MouseMove(2); }
  void Picture2_MouseUp() { Picture_MouseUp(2); }
  void Picture3_MouseDown() { Picture_MouseDown(3); }
  void Picture3_MouseMove() { Picture_MouseMove(3); }
  void Picture3_MouseUp() { Picture_MouseUp(3); }
  void Picture4_MouseDown() { Picture_MouseDown(4); }
  void Picture4_MouseMove() { Picture_MouseMove(4); }
  void Picture4_MouseUp() { Picture_MouseUp(4); }
  void Picture5_MouseDown() { Picture_MouseDown(5); }
  void Picture5_MouseMove() { Picture_MouseMove(5); }
  void Picture5_MouseUp() { Picture_MouseUp(5); }
  void Picture6_MouseDown() { Picture_MouseDown(6); }
  void Picture6_MouseMove() { Picture_MouseMove(6); }
  void Picture6_MouseUp() { Picture_MouseUp(6); }
  void Picture7_MouseDown() { Picture_MouseDown(7); }
  void Picture7_MouseMove() { Picture_MouseMove(7); }
  void Picture7_MouseUp() { Picture_MouseUp(7); }
  void Picture8_MouseDown() { Picture_MouseDown(8); }
  void Picture8_MouseMove() { Picture_MouseMove(8); }
  void Picture8_MouseUp() { Picture_MouseUp(8); }
  void Picture9_MouseDown() { Picture_MouseDown(9); }
  void Picture9_MouseMove() { Picture_MouseMove(9); }
  void Picture9_MouseUp() { Picture_MouseUp(9); }
  void Picture10_MouseDown() { Picture_MouseDown(10); }
  void Picture10_MouseMove() { Picture_MouseMove(10); }
  void Picture10_MouseUp() { Picture_MouseUp(10); }
  void Picture11_MouseDown() { Picture_MouseDown(11); }
  void Picture11_MouseMove() { Picture_MouseMove(11); }
  void Picture11_MouseUp() { Picture_MouseUp(11); }
  void Picture12_MouseDown() { Picture_MouseDown(12); }
  void Picture12_MouseMove() { Picture_MouseMove(12); }
  void Picture12_MouseUp() { Picture_MouseUp(12); }
  void Picture13_MouseDown() { Picture_MouseDown(13); }
  void Picture13_MouseMove() { Picture_MouseMove(13); }
  void Picture13_MouseUp() { Picture_MouseUp(13); }
  void Picture14_MouseDown() { Picture_MouseDown(14); }
  void Picture14_MouseMove() { Picture_MouseMove(14); }
  void Picture14_MouseUp() { Picture_MouseUp(14); }
  // Labels of the origin area that hide the toolbar hint.
  void lblRatingFormOrigin_MouseMove();
  void lblRatingOriginCityState_MouseMove();
  void lblRatingOriginDirect_MouseMove();
  void lblRatingOriginTerm_MouseMove();

  // The window's client size in design pixels.
  static constexpr int kClientWidth = 748;
  static constexpr int kClientHeight = 520;
  // Where the result panel stands in the client area.
  static constexpr int kResultPanelLeft = 440;

protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  frmRatingForm();
  ~frmRatingForm() override;
  void buildControls();
  void buildMenus();
  void buildToolbar(QWidget* client);
  // The steps of Form_Load, in its order.
  QElapsedTimer showSplashWindow();
  void placeWindow();
  void hideUnusedMenus();
  void layOutToolbar();
  void showStatusAndAboutCaptions();
  void selectLastProfile();
  void showLogoAndTariff();
  void setUpResultCommands();
  void showAfterSplash(const QElapsedTimer& splashClock);
  void showLadingEntry();
  void runStartupUpdates();
  void sizeLogo();
  // Steps of the input boxes' handlers (ratingui/frm_rating_form_input_boxes.cpp).
  static void pressCompute(frmRatingForm& form);
  static void pointEdited(frmRatingForm& form, PointEnd end);
  static void discountEdited(frmRatingForm& form);
  static void declaredAtLeastCod(frmRatingForm& form);
  static bool checkClass(frmRatingForm& form, int index);
  static bool checkWeight(frmRatingForm& form, int index, const QString& text);
  // Runs a command handler from a Qt signal.
  void connectAction(QAction* action, void (frmRatingForm::*handler)());
  bool unloaded_ = false;
};

// The program-wide rating window (created on first use).
inline frmRatingForm& RatingForm() { return frmRatingForm::instance(); }

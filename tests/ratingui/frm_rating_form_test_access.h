/*
 * Binds a set of references to the members of one window object and hands the set out by value.
 * Nothing is copied from the window: reading through a reference gives the member's present value,
 * and assigning through it would change the window itself. RatingFormControls() builds a new set
 * for the current window at each call, so a caller that resets the program between two loads gets
 * the right controls by calling it again. A set kept across such a reset would refer to the window
 * that was unloaded.
 */
#pragma once
// The test access of the rating window: its controls by the names the window gives them, for
// tests and benches that type into the boxes, click the buttons and read the labels as a user
// would. Product code asks the window through its named operations instead.
#include "ratingui/frm_rating_form.h"

// The members are references, so a set can be copied but not pointed at another window afterwards.
// A new control needs two entries, the declaration and the initialiser; a reference left without
// an initialiser does not compile. The window's own spelling is kept throughout, so a name can be
// searched for in both places.
struct frmRatingFormTestAccess {
  // explicit keeps a window from turning into a set of references unnoticed. The initialisers read
  // from the parameter w and not from the member window, so none of them depends on another member
  // being ready. Where a member of the window is not public, the window has to name this struct as
  // a friend. Keep the list in the order of the declarations, because that is the order in which
  // the members are really initialised.
  explicit frmRatingFormTestAccess(frmRatingForm& w)
      : window(w),
        lblRatingFormOrigin(w.lblRatingFormOrigin),
        lblRatingFormDest(w.lblRatingFormDest),
        txtRatingFormOriginZip(w.txtRatingFormOriginZip),
        txtRatingFormDestZip(w.txtRatingFormDestZip),
        txtRatingFormWeight(w.txtRatingFormWeight),
        txtRatingClass(w.txtRatingClass),
        fmeRatingDiscounts(w.fmeRatingDiscounts),
        lblRatingMCDiscount(w.lblRatingMCDiscount),
        lblRatingLTLDiscount(w.lblRatingLTLDiscount),
        lblRatingAMC(w.lblRatingAMC),
        txtRatingMCDiscount(w.txtRatingMCDiscount),
        txtRatingLTLDiscount(w.txtRatingLTLDiscount),
        txtRatingTLDiscount(w.txtRatingTLDiscount),
        txtRatingAMC(w.txtRatingAMC),
        txtDeclared(w.txtDeclared),
        txtCOD(w.txtCOD),
        chkHazMat(w.chkHazMat),
        cboRatingProfile(w.cboRatingProfile),
        cboRatingProfileSortCombo(w.cboRatingProfileSortCombo),
        lblRatingOriginDirect(w.lblRatingOriginDirect),
        lblRatingDestDirect(w.lblRatingDestDirect),
        lblRatingOriginTerm(w.lblRatingOriginTerm),
        lblRatingDestTerm(w.lblRatingDestTerm),
        lblRatingOriginCityState(w.lblRatingOriginCityState),
        lblRatingDestCityState(w.lblRatingDestCityState),
        lblRatingServiceTime(w.lblRatingServiceTime),
        lblRatingTariff(w.lblRatingTariff),
        lblRatingTLDiscount(w.lblRatingTLDiscount),
        lblRatingFormRate(w.lblRatingFormRate),
        lblRatingFormCharge(w.lblRatingFormCharge),
        lblExcClass(w.lblExcClass),
        lblRatingTotalWeight(w.lblRatingTotalWeight),
        lblRatingChargeSum(w.lblRatingChargeSum),
        lblRatingDeficitWeight(w.lblRatingDeficitWeight),
        lblRatingDeficitClass(w.lblRatingDeficitClass),
        lblRatingDeficitRate(w.lblRatingDeficitRate),
        lblRatingDeficitCharge(w.lblRatingDeficitCharge),
        lblRatingRatedAsLit(w.lblRatingRatedAsLit),
        lblRatingRatedAsWeight(w.lblRatingRatedAsWeight),
        lblRatingRatedAsAmt(w.lblRatingRatedAsAmt),
        lblRatingDescription(w.lblRatingDescription),
        lblRatingAmount(w.lblRatingAmount),
        linRatingLine1(w.linRatingLine1),
        linRatingLine2(w.linRatingLine2),
        lblRatesAreDiscounted(w.lblRatesAreDiscounted),
        lblRatingSave(w.lblRatingSave),
        lblCOD(w.lblCOD),
        lblDeclared(w.lblDeclared),
        lblHazMat(w.lblHazMat),
        Label3(w.Label3),
        Picture1(w.Picture1),
        picHJQ(w.picHJQ),
        Frame1(w.Frame1),
        Picture2(w.Picture2),
        Picture3(w.Picture3),
        Picture4(w.Picture4),
        Picture5(w.Picture5),
        Picture6(w.Picture6),
        Picture7(w.Picture7),
        Picture8(w.Picture8),
        Picture9(w.Picture9),
        Picture10(w.Picture10),
        Picture11(w.Picture11),
        Picture12(w.Picture12),
        Picture13(w.Picture13),
        Picture14(w.Picture14),
        Text1(w.Text1),
        cmdRatingCompute(w.cmdRatingCompute),
        cmdRatingSave(w.cmdRatingSave),
        cmdRatingExit(w.cmdRatingExit),
        cmdRatingAccessorials(w.cmdRatingAccessorials),
        cmdRatingAdvanced(w.cmdRatingAdvanced),
        cmdRatingViewRates(w.cmdRatingViewRates),
        cmdReload(w.cmdReload),
        mnuRatingFile(w.mnuRatingFile),
        mnuRatingFileSaveIn(w.mnuRatingFileSaveIn),
        mnuRatingFileSave(w.mnuRatingFileSave),
        mnuRatingFileSep1(w.mnuRatingFileSep1),
        mnuRatingfileSetup(w.mnuRatingfileSetup),
        mnuRatingFilePrint(w.mnuRatingFilePrint),
        mnuRatingFileSep2(w.mnuRatingFileSep2),
        mnyRatingFileExit(w.mnyRatingFileExit),
        mnuRatingOptions(w.mnuRatingOptions),
        mnuRatingFuel(w.mnuRatingFuel),
        mnuSep3(w.mnuSep3),
        mnuCurrencyConversion(w.mnuCurrencyConversion),
        mnuRatingSep6(w.mnuRatingSep6),
        mnuRatingDiscounts(w.mnuRatingDiscounts),
        mnuRatingOptionsSep4(w.mnuRatingOptionsSep4),
        mnuRatingOptionsSaveAll(w.mnuRatingOptionsSaveAll),
        mnuRatingOptionsSep1(w.mnuRatingOptionsSep1),
        mnuShowCityState(w.mnuShowCityState),
        mnuRatingOptionsSep2(w.mnuRatingOptionsSep2),
        mnuRatingOptionsService(w.mnuRatingOptionsService),
        mnuRatingTools(w.mnuRatingTools),
        mnuCityZipLookup(w.mnuCityZipLookup),
        mnuRatingToolsSep(w.mnuRatingToolsSep),
        mnuAccessEditor(w.mnuAccessEditor),
        mnuRatingToolsSep1(w.mnuRatingToolsSep1),
        mnuRatingProfile(w.mnuRatingProfile),
        mnuRatingToolsSep2(w.mnuRatingToolsSep2),
        mnuRatingDensity(w.mnuRatingDensity),
        mnuRatingToolsSep3(w.mnuRatingToolsSep3),
        mnuRatingUpdate(w.mnuRatingUpdate),
        mnuRatingAutoUpdate(w.mnuRatingAutoUpdate),
        mnuRatingWindow(w.mnuRatingWindow),
        mnuBOL(w.mnuBOL),
        MNUBorderPass(w.MNUBorderPass),
        mnuRatingService(w.mnuRatingService),
        mnuServiceTime(w.mnuServiceTime),
        mnuRatingSpeedSheet1(w.mnuRatingSpeedSheet1),
        mnuRatingSpeedSheet2(w.mnuRatingSpeedSheet2),
        mnuRatingRules(w.mnuRatingRules),
        mnuRatingHelpSep2(w.mnuRatingHelpSep2),
        mnuRatingContents(w.mnuRatingContents),
        mnrRatingHelpSep2(w.mnrRatingHelpSep2),
        mnuHelpAbout(w.mnuHelpAbout),
        mnuAboutCompany(w.mnuAboutCompany),
        mnuRatingHelpSep3(w.mnuRatingHelpSep3),
        mnuHelpDesk(w.mnuHelpDesk),
        mnuRatingWebSite(w.mnuRatingWebSite),
        BolFileName(w.BolFileName),
        LaunchUrl(w.LaunchUrl) {}

  // Refers to the window without owning it. The window must outlive this object, and destroying
  // the object leaves the window as it was.
  frmRatingForm& window;

  // A reference to the window's pointer, not a copy of the pointer. If the window puts another
  // label into its member, the next read through this name finds the new one.
  QLabel*& lblRatingFormOrigin;
  QLabel*& lblRatingFormDest;
  QLineEdit*& txtRatingFormOriginZip;
  QLineEdit*& txtRatingFormDestZip;
  // A reference to the whole array, which keeps its length in the type. The declaration stops
  // compiling if the window's array has another size, and a range-based for works on it. Valid
  // indexes run from 0 to kArticleRows - 1; the other per-row arrays below use the same bound, so
  // one index addresses the same row in each of them.
  QLineEdit* (&txtRatingFormWeight)[frmRatingForm::kArticleRows];
  QLineEdit* (&txtRatingClass)[frmRatingForm::kArticleRows];
  QGroupBox*& fmeRatingDiscounts;
  QLabel*& lblRatingMCDiscount;
  QLabel*& lblRatingLTLDiscount;
  QLabel*& lblRatingAMC;
  QLineEdit*& txtRatingMCDiscount;
  QLineEdit*& txtRatingLTLDiscount;
  QLineEdit*& txtRatingTLDiscount;
  QLineEdit*& txtRatingAMC;
  QLineEdit*& txtDeclared;
  QLineEdit*& txtCOD;
  QCheckBox*& chkHazMat;
  QComboBox*& cboRatingProfile;
  QComboBox*& cboRatingProfileSortCombo;
  QLabel*& lblRatingOriginDirect;
  QLabel*& lblRatingDestDirect;
  QLabel*& lblRatingOriginTerm;
  QLabel*& lblRatingDestTerm;
  QLabel*& lblRatingOriginCityState;
  QLabel*& lblRatingDestCityState;
  QLabel*& lblRatingServiceTime;
  QLabel*& lblRatingTariff;
  QLabel*& lblRatingTLDiscount;
  QLabel* (&lblRatingFormRate)[frmRatingForm::kArticleRows];
  QLabel* (&lblRatingFormCharge)[frmRatingForm::kArticleRows];
  QLabel* (&lblExcClass)[frmRatingForm::kArticleRows];
  QLabel*& lblRatingTotalWeight;
  QLabel*& lblRatingChargeSum;
  QLabel*& lblRatingDeficitWeight;
  QLabel*& lblRatingDeficitClass;
  QLabel*& lblRatingDeficitRate;
  QLabel*& lblRatingDeficitCharge;
  QLabel*& lblRatingRatedAsLit;
  QLabel*& lblRatingRatedAsWeight;
  QLabel*& lblRatingRatedAsAmt;
  // These two arrays have their own length, kDescriptionLines, so an index that is valid for the
  // article rows is not necessarily valid here.
  QLabel* (&lblRatingDescription)[frmRatingForm::kDescriptionLines];
  QLabel* (&lblRatingAmount)[frmRatingForm::kDescriptionLines];
  QFrame*& linRatingLine1;
  QFrame*& linRatingLine2;
  QLabel*& lblRatesAreDiscounted;
  QLabel*& lblRatingSave;
  QLabel*& lblCOD;
  QLabel*& lblDeclared;
  QLabel*& lblHazMat;
  QLabel*& Label3;
  // Of the numbered pictures this one is the logo, whose file name comes from the settings; the
  // tests check Picture2 to Picture14 as toolbar buttons.
  QLabel*& Picture1;
  QLabel*& picHJQ;
  QFrame*& Frame1;
  QLabel*& Picture2;
  QLabel*& Picture3;
  QLabel*& Picture4;
  QLabel*& Picture5;
  QLabel*& Picture6;
  QLabel*& Picture7;
  QLabel*& Picture8;
  QLabel*& Picture9;
  QLabel*& Picture10;
  QLabel*& Picture11;
  QLabel*& Picture12;
  QLabel*& Picture13;
  QLabel*& Picture14;
  QLabel*& Text1;
  QPushButton*& cmdRatingCompute;
  QPushButton*& cmdRatingSave;
  QPushButton*& cmdRatingExit;
  QPushButton*& cmdRatingAccessorials;
  QPushButton*& cmdRatingAdvanced;
  QPushButton*& cmdRatingViewRates;
  QPushButton*& cmdReload;
  // The entries of type QMenu are whole menus, while those of type QAction are single entries. The
  // tests read visibility, enabling and captions from the actions.
  QMenu*& mnuRatingFile;
  QAction*& mnuRatingFileSaveIn;
  QAction*& mnuRatingFileSave;
  QAction*& mnuRatingFileSep1;
  QAction*& mnuRatingfileSetup;
  QAction*& mnuRatingFilePrint;
  QAction*& mnuRatingFileSep2;
  QAction*& mnyRatingFileExit;
  QMenu*& mnuRatingOptions;
  QAction*& mnuRatingFuel;
  QAction*& mnuSep3;
  QAction*& mnuCurrencyConversion;
  QAction*& mnuRatingSep6;
  QAction*& mnuRatingDiscounts;
  QAction*& mnuRatingOptionsSep4;
  QAction*& mnuRatingOptionsSaveAll;
  QAction*& mnuRatingOptionsSep1;
  QAction*& mnuShowCityState;
  QAction*& mnuRatingOptionsSep2;
  QAction*& mnuRatingOptionsService;
  QMenu*& mnuRatingTools;
  QAction*& mnuCityZipLookup;
  QAction*& mnuRatingToolsSep;
  QAction*& mnuAccessEditor;
  QAction*& mnuRatingToolsSep1;
  QAction*& mnuRatingProfile;
  QAction*& mnuRatingToolsSep2;
  QAction*& mnuRatingDensity;
  QAction*& mnuRatingToolsSep3;
  QAction*& mnuRatingUpdate;
  QAction*& mnuRatingAutoUpdate;
  QMenu*& mnuRatingWindow;
  QAction*& mnuBOL;
  QAction*& MNUBorderPass;
  QAction*& mnuRatingService;
  QAction*& mnuServiceTime;
  QAction*& mnuRatingSpeedSheet1;
  QAction*& mnuRatingSpeedSheet2;
  QAction*& mnuRatingRules;
  // Easily confused with mnrRatingHelpSep2 two lines below: the names differ in the third letter,
  // and this one is a menu while the other is an action. The type tells them apart when the wrong
  // one is used.
  QMenu*& mnuRatingHelpSep2;
  QAction*& mnuRatingContents;
  QAction*& mnrRatingHelpSep2;
  QAction*& mnuHelpAbout;
  QAction*& mnuAboutCompany;
  QAction*& mnuRatingHelpSep3;
  QAction*& mnuHelpDesk;
  QAction*& mnuRatingWebSite;
  // These last two are plain strings held by the window, not controls. A test can read in
  // LaunchUrl what the load took from the settings, without starting a browser.
  QString& BolFileName;
  QString& LaunchUrl;
  // Passes the number on unchanged, so which numbers are valid is decided by the window. The
  // method can be const because it changes nothing in this object; the window behind the reference
  // is not made const by that.
  QLabel* toolbarPicture(int number) const { return window.toolbarPicture(number); }
};

// The controls of the program-wide rating window.
inline frmRatingFormTestAccess RatingFormControls() { return frmRatingFormTestAccess(RatingForm()); }

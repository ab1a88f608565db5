#pragma once
// The rating window: the program's main window, one program-wide instance created on first use.
// Its controls are public members named as the rest of the program knows them, so that the
// support modules and tests reach them directly.
#include <QMainWindow>

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

class frmRatingForm : public QMainWindow {
  Q_OBJECT
public:
  static constexpr int kArticleRows = 7;
  static constexpr int kDescriptionLines = 6;

  // The program-wide window, created (not shown) on first use.
  static frmRatingForm& instance();
  // Whether the window has been created.
  static bool isLoaded();
  // Destroys the window; the next instance() creates a fresh one.
  static void unload();

  // Points of the shipment.
  QLineEdit* txtRatingFormOriginZip = nullptr;
  QLineEdit* txtRatingFormDestZip = nullptr;
  // Article rows 0 to 6: weight and freight class.
  QLineEdit* txtRatingFormWeight[kArticleRows] = {};
  QLineEdit* txtRatingClass[kArticleRows] = {};
  // Discounts typed on the window: minimum charge, LTL and TL percentages, absolute minimum charge.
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

  // Pictures: the next-day lane mark and the Save and Print toolbar buttons.
  QLabel* picHJQ = nullptr;
  QLabel* Picture2 = nullptr;
  QLabel* Picture3 = nullptr;

  QPushButton* cmdRatingAccessorials = nullptr;
  QAction* mnuRatingFileSave = nullptr;
  QAction* mnuRatingFilePrint = nullptr;

private:
  frmRatingForm();
  ~frmRatingForm() override;
  void buildControls();
};

// The program-wide rating window (created on first use).
inline frmRatingForm& RatingForm() { return frmRatingForm::instance(); }

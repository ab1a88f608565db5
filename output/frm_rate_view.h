#pragma once
// The rate view of a lane: a grid of its rates per hundredweight (cents) by freight class (rows,
// the heaviest class at the bottom) and weight group (columns), with row 0 and column 0 as
// headings, and its three minimum-charge lines. Not modal. The window draws the RateViewDisplay
// it is given (output/rate_view_fill.h); its controls are its own, reached by tests through
// frmRateViewTestAccess (tests/output/frm_rate_view_test_access.h).
#include <QWidget>

#include "output/rate_view_fill.h"

class QLabel;
class QPushButton;
class QTableWidget;

class frmRateView : public QWidget {
  Q_OBJECT
public:
  static constexpr int kClassRows = kRateViewClassRows;
  static constexpr int kWeightColumns = kRateViewWeightColumns;

  // The window, created and loaded on first use; nullptr from loaded() when there is none.
  static frmRateView& instance();
  static frmRateView* loaded();
  static void unload();

  // Draws the lane's rates, minimum charges and title, and brings the window up.
  void showRates(const RateViewDisplay& display);
  // Enables or disables the Package button.
  void enablePackage(bool enabled);

  // Places the window beside the rating window and writes the grid's headings: the weight-break
  // labels across, the freight classes down in reverse list order.
  void Form_Load();
  void cmdPackage_Click();
  void cmdRateViewClose_Click();

private:
  friend struct frmRateViewTestAccess;
  explicit frmRateView(QWidget* owner);

  QTableWidget* grdRateViewGrid = nullptr;
  QLabel* lblRateViewMC1 = nullptr;
  QLabel* lblRateViewMC2 = nullptr;
  QLabel* lblRateViewMC3 = nullptr;
  QLabel* lblRatesAreDiscounted = nullptr;
  QPushButton* cmdPackage = nullptr;
  QPushButton* cmdRateViewClose = nullptr;
};

// The rate view of the lane typed on the rating window, filled and shown (not modal). A lane
// without rates, or an empty ZIP box, shows "Rates not found for this pair of ZIP Codes", puts the
// focus on the origin box and opens no window.
void FillRateView();
// The package rate view of the lane, over the rate view when it is open (not modal); the rate
// view's Package button follows whether the lane has a package zone.
void FillPackageRateView();

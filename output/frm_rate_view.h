#pragma once
// The rate view of a lane: a grid of its rates per hundredweight (cents) by freight class (rows,
// the heaviest class at the bottom) and weight group (columns), with row 0 and column 0 as
// headings, and its three minimum-charge lines. Not modal; filled by FillRateView.
#include <QWidget>

class QLabel;
class QPushButton;
class QTableWidget;

class frmRateView : public QWidget {
  Q_OBJECT
public:
  static constexpr int kClassRows = 18;
  static constexpr int kWeightColumns = 9;

  // The window, created and loaded on first use; nullptr from loaded() when there is none.
  static frmRateView& instance();
  static frmRateView* loaded();
  static void unload();

  QTableWidget* grdRateViewGrid = nullptr;
  QLabel* lblRateViewMC1 = nullptr;
  QLabel* lblRateViewMC2 = nullptr;
  QLabel* lblRateViewMC3 = nullptr;
  QLabel* lblRatesAreDiscounted = nullptr;
  QPushButton* cmdPackage = nullptr;
  QPushButton* cmdRateViewClose = nullptr;

  // Places the window beside the rating window and writes the grid's headings: the weight-break
  // labels across, the freight classes down in reverse list order.
  void Form_Load();
  void cmdPackage_Click();
  void cmdRateViewClose_Click();

private:
  explicit frmRateView(QWidget* owner);
};

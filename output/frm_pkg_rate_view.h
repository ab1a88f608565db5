#pragma once
// The package rate view of a lane: the 19 package weight brackets with their rates in dollars.
// Not modal. The window draws the PackageRateViewDisplay it is given (output/rate_view_fill.h);
// its controls are its own, reached by tests through frmPkgRateViewTestAccess
// (tests/output/frm_pkg_rate_view_test_access.h).
#include <QWidget>

#include "output/rate_view_fill.h"

class QLabel;
class QPushButton;

class frmPkgRateView : public QWidget {
  Q_OBJECT
public:
  static constexpr int kBrackets = kPackageRateBrackets;

  // The window, created over `over` (the rate view, or the rating window when there is none) and
  // loaded on first use; nullptr from loaded() when there is none.
  static frmPkgRateView& instance(QWidget* over);
  static frmPkgRateView* loaded();
  static void unload();

  // Opens the window over `over` with the display drawn.
  static void open(QWidget* over, const PackageRateViewDisplay& display);

  // Draws the lane's brackets and title (a lane without a package zone leaves the window as it
  // stands), and brings the window up.
  void showRates(const PackageRateViewDisplay& display);

  // Centres the window over the window it was created over.
  void Form_Load();
  void cmdClose_Click();

private:
  friend struct frmPkgRateViewTestAccess;
  explicit frmPkgRateView(QWidget* owner);

  QLabel* lblWeight[kBrackets] = {};
  QLabel* lblRate[kBrackets] = {};
  QPushButton* cmdClose = nullptr;
};

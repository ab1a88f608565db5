#pragma once
// The test access of the rate view: its controls by the names the window gives them, for tests
// that click its buttons and read its grid and labels as a user would. Product code asks the
// window through its named operations instead.
#include "output/frm_rate_view.h"

struct frmRateViewTestAccess {
  explicit frmRateViewTestAccess(frmRateView& w)
      : window(w),
        grdRateViewGrid(w.grdRateViewGrid),
        lblRateViewMC1(w.lblRateViewMC1),
        lblRateViewMC2(w.lblRateViewMC2),
        lblRateViewMC3(w.lblRateViewMC3),
        lblRatesAreDiscounted(w.lblRatesAreDiscounted),
        cmdPackage(w.cmdPackage),
        cmdRateViewClose(w.cmdRateViewClose) {}

  frmRateView& window;
  QTableWidget*& grdRateViewGrid;
  QLabel*& lblRateViewMC1;
  QLabel*& lblRateViewMC2;
  QLabel*& lblRateViewMC3;
  QLabel*& lblRatesAreDiscounted;
  QPushButton*& cmdPackage;
  QPushButton*& cmdRateViewClose;
};

#pragma once
// The test access of the package rate view: its controls by the names the window gives them.
// Product code asks the window through its named operations instead.
#include "output/frm_pkg_rate_view.h"

struct frmPkgRateViewTestAccess {
  explicit frmPkgRateViewTestAccess(frmPkgRateView& w)
      : window(w), lblWeight(w.lblWeight), lblRate(w.lblRate), cmdClose(w.cmdClose) {}

  frmPkgRateView& window;
  QLabel* (&lblWeight)[frmPkgRateView::kBrackets];
  QLabel* (&lblRate)[frmPkgRateView::kBrackets];
  QPushButton*& cmdClose;
};

// The rate view's commands, also on the rating window's toolbar and menu: the rate view and the
// package rate view of the lane typed on the rating window.
#include "output/frm_pkg_rate_view.h"
#include "output/frm_rate_view.h"

void FillRateView() {
  RateViewLane lane;
  if (!lookUpRateViewLane(lane)) return;
  frmRateView& view = frmRateView::instance();
  view.showRates(ratedRateViewDisplay(lane));
}

void FillPackageRateView() {
  RateViewLane lane;
  if (!lookUpRateViewLane(lane)) return;
  const PackageRateViewDisplay display = packageRateViewDisplay(lane);
  frmRateView* rateView = frmRateView::loaded();
  if (rateView) rateView->enablePackage(display.hasZone);
  frmPkgRateView::open(rateView ? static_cast<QWidget*>(rateView) : rateViewOwner(), display);
}

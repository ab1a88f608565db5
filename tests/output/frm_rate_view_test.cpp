// The rate view draws the display it is given: every grid cell below the headings, the
// minimum-charge lines, the discounted note and the Package button, and comes up.
#include "output/frm_rate_view.h"

#include "tests/output/frm_rate_view_test_access.h"
#include "tests/support/program_folder.h"

#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

RateViewDisplay display(bool discounted, bool package) {
  RateViewDisplay d;
  d.title = "Rate View - From 11111 To 22222";
  for (int r = 0; r < frmRateView::kClassRows; ++r) {
    for (int c = 0; c < frmRateView::kWeightColumns; ++c) d.cells[r][c] = QString(" %1%2").arg(r + 1).arg(c + 1);
  }
  d.cells[0][0] = "";
  d.discountedShown = discounted;
  d.minimums = {"line one", "line two", "line three"};
  d.packageEnabled = package;
  return d;
}

TEST(RateViewWindow, DrawsTheDisplayItIsGiven) {
  ProgramFolder folder;  // the headings are read from an empty folder
  frmRateView& view = frmRateView::instance();
  const frmRateViewTestAccess controls(view);
  const QString heading = controls.grdRateViewGrid->item(1, 0)->text();
  for (const bool on : {true, false}) {
    SCOPED_TRACE(on);
    const RateViewDisplay given = display(on, on);
    view.showRates(given);
    EXPECT_TRUE(view.isVisible());
    EXPECT_EQ(view.windowTitle(), given.title);
    for (int r = 1; r <= frmRateView::kClassRows; ++r) {
      for (int c = 1; c <= frmRateView::kWeightColumns; ++c) {
        EXPECT_EQ(controls.grdRateViewGrid->item(r, c)->text(), given.cells[r - 1][c - 1]) << r << "," << c;
      }
    }
    // The headings are the window's own.
    EXPECT_EQ(controls.grdRateViewGrid->item(1, 0)->text(), heading);
    EXPECT_EQ(controls.lblRateViewMC1->text(), "line one");
    EXPECT_EQ(controls.lblRateViewMC2->text(), "line two");
    EXPECT_EQ(controls.lblRateViewMC3->text(), "line three");
    EXPECT_EQ(controls.lblRatesAreDiscounted->isHidden(), !on);
    EXPECT_EQ(controls.cmdPackage->isEnabled(), on);
  }
  view.enablePackage(true);
  EXPECT_TRUE(controls.cmdPackage->isEnabled());
  view.enablePackage(false);
  EXPECT_FALSE(controls.cmdPackage->isEnabled());
  QTest::mouseClick(controls.cmdRateViewClose, Qt::LeftButton);
  EXPECT_EQ(frmRateView::loaded(), nullptr);
}

}  // namespace

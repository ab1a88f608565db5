// The package rate view draws the brackets and title it is given, leaves them as they stand for a
// lane without a package zone, and comes up over the window it is opened over.
#include "output/frm_pkg_rate_view.h"

#include "tests/output/frm_pkg_rate_view_test_access.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(PackageRateViewWindow, DrawsTheBracketsItIsGiven) {
  QWidget over;
  over.setGeometry(100, 100, 800, 600);
  PackageRateViewDisplay given;
  given.hasZone = true;
  given.title = "Package Rates Zone 7 - From 11111 To 22222";
  for (int i = 0; i < frmPkgRateView::kBrackets; ++i) {
    given.weights[i] = QString::number(i + 1);
    given.rates[i] = QString("%1.50").arg(i + 10);
  }
  frmPkgRateView::open(&over, given);
  frmPkgRateView* view = frmPkgRateView::loaded();
  ASSERT_NE(view, nullptr);
  const frmPkgRateViewTestAccess controls(*view);
  EXPECT_TRUE(view->isVisible());
  EXPECT_EQ(view->parentWidget(), &over);
  EXPECT_EQ(view->windowTitle(), given.title);
  for (int i = 0; i < frmPkgRateView::kBrackets; ++i) {
    EXPECT_EQ(controls.lblWeight[i]->text(), given.weights[i]) << i;
    EXPECT_EQ(controls.lblRate[i]->text(), given.rates[i]) << i;
  }

  // A lane without a package zone brings the window up as it stands.
  view->hide();
  frmPkgRateView::open(&over, PackageRateViewDisplay{});
  EXPECT_EQ(frmPkgRateView::loaded(), view);
  EXPECT_TRUE(view->isVisible());
  EXPECT_EQ(view->windowTitle(), given.title);
  EXPECT_EQ(controls.lblWeight[18]->text(), "19");
  EXPECT_EQ(controls.lblRate[18]->text(), "28.50");

  QTest::mouseClick(controls.cmdClose, Qt::LeftButton);
  EXPECT_EQ(frmPkgRateView::loaded(), nullptr);
}

}  // namespace

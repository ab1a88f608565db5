// Every window of the rating program as a new user finds it over the demo folder: each is shown
// and read for a cut title, two controls with one access key, a caption with two, an access-key
// marker read out by a screen reader, and text cut by its control. Enter typed on a focused button
// presses that button.
#include "tests/ratingui/input_fixture.h"

#include "common/frm_splash.h"
#include "geo/frm_service_info.h"
#include "geo/frm_zip_vu.h"
#include "output/frm_pkg_rate_view.h"
#include "output/frm_print_preview.h"
#include "output/frm_print_shipment.h"
#include "output/frm_rate_view.h"
#include "output/frm_save_setup.h"
#include "profiles/lane_files.h"
#include "ratingui/frm_about_box.h"
#include "ratingui/frm_about_company.h"
#include "ratingui/frm_accessorial_details.h"
#include "ratingui/frm_accessorials.h"
#include "ratingui/frm_advanced_discount.h"
#include "ratingui/frm_advanced_lane_discounts.h"
#include "ratingui/frm_curr_conv.h"
#include "ratingui/frm_density.h"
#include "ratingui/frm_discount_options.h"
#include "ratingui/frm_edit_lanes.h"
#include "ratingui/frm_help_desk.h"
#include "ratingui/frm_lane_discounts.h"
#include "ratingui/frm_load_profile.h"
#include "ratingui/frm_profile_edit_form.h"
#include "tests/output/frm_rate_view_test_access.h"
#include "tests/support/window_checks.h"
#include "webupdate/frm_rater_update.h"
#include "webupdate/frm_rating_fuel.h"

#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QTableWidget>
#include <QPointer>
#include <QTextBrowser>

namespace {

using window_checks::expectLoadedWhole;
using window_checks::expectWhole;

class TarvexWindowsTest : public RatingInputTest {
protected:
  void SetUp() override {
    RatingInputTest::SetUp();
    useDemoFolder();
    loadActive();
  }
};

TEST_F(TarvexWindowsTest, EveryWindowShowsItsTitleKeysAndTextWhole) {
  // The rating window with a rated shipment and its breakdown shown.
  typePair("10001", "30303");
  focus(RatingFormControls().txtRatingFormWeight[0]);
  for (const char* text : {"1000", "85"}) {
    type(focused(), text);
    enter(focused());
  }
  enter(focused());
  ASSERT_FALSE(RatingFormControls().lblRatingRatedAsAmt->text().isEmpty());
  expectWhole(form());

  frmRatingForm* owner = &form();
  {
    frmProfileEditForm editor(*owner);
    editor.Form_Load();
    expectWhole(editor);
    frmLaneDiscounts lanes(&editor);
    lanes.Form_Load();
    expectWhole(lanes);
    frmEditLanes add(&lanes);
    add.Form_Load();
    add.setWindowTitle("Add Lane Discount");  // as Add names it
    add.show();
    // The discount boxes are as wide as their largest value, not as the frame.
    for (QLineEdit* box : {add.txtMC, add.txtLTL, add.txtTL, add.txtAMC})
      EXPECT_LE(box->width(), box->fontMetrics().horizontalAdvance("99999.00") + 14) << box->objectName().toStdString();
    expectWhole(add);
    expectLoadedWhole<frmEditLanes>(&lanes);
    expectLoadedWhole<frmLoadProfile>(&editor);
  }
  AdvancedDiscountCaller("PUT", "PROFILE");
  expectLoadedWhole<frmAdvancedDiscount>(*owner, owner);
  expectLoadedWhole<frmAdvancedLaneDiscounts>(owner);
  expectLoadedWhole<frmAboutBox>(*owner);
  expectLoadedWhole<frmAboutCompany>(*owner);
  expectLoadedWhole<frmHelpDesk>(*owner);
  expectLoadedWhole<frmCurrConv>(*owner);
  expectLoadedWhole<frmDensity>(*owner);
  expectLoadedWhole<frmDiscountOptions>(*owner);
  expectLoadedWhole<frmZipVu>(owner);
  expectLoadedWhole<frmServiceInfo>(owner);
  expectLoadedWhole<frmPrintShipment>(owner);
  {
    frmPrintPreview preview(owner);  // filled and placed by the print run
    expectWhole(preview);
  }
  expectLoadedWhole<frmSaveSetup>(owner);
  FillRateView();
  expectWhole(frmRateView::instance());
  FillPackageRateView();
  expectWhole(frmPkgRateView::instance(&frmRateView::instance()));
  for (const char* web : {"NO", "YES"}) {
    setting("Rating", "Using Fuel Auto Update", web);
    expectLoadedWhole<frmRatingFuel>(owner);
  }
  expectLoadedWhole<frmRaterUpdate>(owner);
  QDir(folder.path()).mkpath("Rating/html");
  folder.write("Rating/html/rate7cdj.htm", sourceFile("sample/help/Rating/html/rate7cdj.htm"));
  RatingFormControls().mnuRatingContents->trigger();
  ASSERT_NE(helpWindow(), nullptr);
  expectWhole(*helpWindow());

  // The accessorials dialog under each label, which the program reads once a run.
  for (const char* label : {"Accessorials", "Special Services"}) {
    setting("Main Menu", "Accessorial Label", label);
    resetRatingProgramState();
    loadActive();
    frmAccessorials& charges = frmAccessorials::instance(form());
    charges.Form_Load();
    expectWhole(charges);
    expectLoadedWhole<frmAccessorialDetails>(&charges);
  }
}

// Enter on a focused button presses it, in windows whose buttons take no Enter of their own: a
// Cancel, Close or Exit closes its window, Calculate calculates. Enter in a box keeps its window's
// own rule: in the density's weight box it calculates.
TEST_F(TarvexWindowsTest, EnterPressesTheFocusedButton) {
  frmRatingForm* owner = &form();
  frmProfileEditForm editor(*owner);
  editor.Form_Load();
  frmLaneDiscounts lanes(&editor);
  lanes.Form_Load();
  frmEditLanes add(&lanes);
  add.Form_Load();
  frmLoadProfile load(&editor);
  load.Form_Load();
  AdvancedDiscountCaller("PUT", "RATING");
  frmAdvancedDiscount advanced(*owner, owner);
  advanced.Form_Load();
  frmDensity density(*owner);
  density.Form_Load();
  density.txtLength->setText("12");
  density.txtWidth->setText("12");
  density.txtHeight->setText("12");
  density.txtWeight->setText("10");
  frmAccessorials& charges = frmAccessorials::instance(form());
  charges.Form_Load();
  FillRateView();
  frmRateView& view = frmRateView::instance();
  const auto closes = [](QWidget& w) { return !w.isVisible(); };
  const struct {
    const char* name;
    QWidget* window;
    QWidget* focus;
    std::function<bool(QWidget&)> done;
  } cases[] = {
      {"Accessorial Charges, Cancel", &charges, charges.cmdAccessorialCancel, closes},
      {"Advanced Discounts, Cancel", &advanced, advanced.cmdAdvancedDiscountCancel, closes},
      {"Rate View, Close", &view, frmRateViewTestAccess(view).cmdRateViewClose, closes},
      {"Density, Enter in Weight", &density, density.txtWeight,
       [&](QWidget& w) { return w.isVisible() && density.lblDensity->text() == "Density is 10 pounds per cubic foot"; }},
      {"Density, Calculate", &density, density.cmdCalc,
       [&](QWidget& w) { return w.isVisible() && density.lblDensity->text() == "Density is 10 pounds per cubic foot"; }},
      {"Density, Exit", &density, density.cmdExit, closes},
      {"Add Lane Discount, Cancel", &add, add.cmdCancel, closes},
      {"Lane Discounts, Exit", &lanes, lanes.cmdExit, closes},
      {"Load Profile, Cancel", &load, load.cmdCancel, closes},
      {"Profile Editor, Cancel", &editor, editor.cmdProfileEditCancel, closes},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.window->show();
    ASSERT_TRUE(window_checks::activate(*c.window));
    density.lblDensity->clear();
    c.focus->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(c.focus->hasFocus());
    QTest::keyClick(c.focus, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_TRUE(c.done(*c.window));
    c.window->hide();
  }
}

// What a screen reader says for the boxes whose labels alone would mislead it, read through the
// accessibility interface as a reader reads them; the rate grid is reached by Tab.
TEST_F(TarvexWindowsTest, BoxesAreReadByTheirOwnNames) {
  frmRatingForm* owner = &form();
  form().show();
  frmProfileEditForm editor(*owner);
  editor.Form_Load();
  frmLaneDiscounts lanes(&editor);
  lanes.Form_Load();
  frmEditLanes add(&lanes);
  add.Form_Load();
  add.show();
  frmZipVu search(owner);
  search.Form_Load();
  search.show();
  frmSaveSetup save(owner);
  save.Form_Load();
  save.show();
  QCoreApplication::processEvents();
  const auto read = [](QWidget* w) {
    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(w);
    return reader ? reader->text(QAccessible::Name) : QString("(nothing)");
  };
  const struct {
    QWidget* box;
    const char* name;
  } cases[] = {
      {RatingFormControls().cboRatingProfile, "Profile"},
      {RatingFormControls().txtRatingAMC, "AMC $"},
      {add.txtFLowZip, "From Low Zip"},
      {add.txtFHighZip, "From High Zip"},
      {add.txtTLowZip, "To Low Zip"},
      {add.txtTHighZip, "To High Zip"},
      {search.lstData, "Search results"},
      {save.cboSaveSetupDelimiter->lineEdit(), "Text Delimiter"},
      {save.cboSaveSetupSeparator->lineEdit(), "Field Separator"},
  };
  for (const auto& c : cases) EXPECT_EQ(read(c.box), c.name) << c.box->objectName().toStdString();

  FillRateView();
  frmRateView& view = frmRateView::instance();
  view.show();
  QTableWidget* grid = view.findChild<QTableWidget*>("grdRateViewGrid");
  ASSERT_NE(grid, nullptr);
  EXPECT_TRUE(window_checks::tabStops(view).contains(grid));
  EXPECT_EQ(QAccessible::queryAccessibleInterface(&view)->role(), QAccessible::Window);
  view.hide();
}

// Tab runs down the rating window: the profile box between the points and the discounts, and
// Advanced after the AMC box, before the options.
TEST_F(TarvexWindowsTest, TabRunsDownTheRatingWindow) {
  auto c = RatingFormControls();
  ASSERT_TRUE(window_checks::activate(form()));
  c.txtRatingFormDestZip->setFocus(Qt::TabFocusReason);
  QWidget* const expected[] = {c.cboRatingProfile, c.txtRatingMCDiscount, c.txtRatingLTLDiscount,
                               c.txtRatingTLDiscount, c.txtRatingAMC, c.cmdRatingAdvanced, c.txtDeclared};
  for (QWidget* next : expected) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), next) << next->objectName().toStdString() << " expected, "
                                                 << window_checks::nameOf(QApplication::focusWidget()).toStdString();
  }
}

}  // namespace

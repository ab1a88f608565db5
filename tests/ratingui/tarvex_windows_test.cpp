// Every window of the rating program as a new user finds it over the demo folder: each is shown
// and read for a cut title, two controls with one access key, a caption with two, an access-key
// marker read out by a screen reader, and text cut by its control.
#include "tests/ratingui/input_fixture.h"

#include "common/frm_splash.h"
#include "geo/frm_service_info.h"
#include "geo/frm_zip_vu.h"
#include "output/frm_pkg_rate_view.h"
#include "output/frm_print_preview.h"
#include "output/frm_print_shipment.h"
#include "output/frm_rate_view.h"
#include "output/frm_save_setup.h"
#include "output/rate_view_fill.h"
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
#include "tests/support/window_checks.h"
#include "webupdate/frm_rater_update.h"
#include "webupdate/frm_rating_fuel.h"

#include <QTextBrowser>

namespace {

class TarvexWindowsTest : public RatingInputTest {
protected:
  void SetUp() override {
    RatingInputTest::SetUp();
    resetLaneFilesForTests();
    useDemoFolder();
    loadActive();
  }
  void TearDown() override {
    RatingInputTest::TearDown();
    resetLaneFilesForTests();
  }
  // Shows the window as its program shows it and reads it.
  static void expectWhole(QWidget& window) {
    window.show();
    QCoreApplication::processEvents();
    const QStringList faults = window_checks::windowFaults(window);
    EXPECT_TRUE(faults.isEmpty()) << window.objectName().toStdString() << ":\n  "
                                  << faults.join("\n  ").toStdString();
    window.hide();
  }
};

TEST_F(TarvexWindowsTest, EveryWindowShowsItsTitleKeysAndTextWhole) {
  // The rating window with a rated shipment and its breakdown shown.
  typePair("10001", "30303");
  focus(form().txtRatingFormWeight[0]);
  for (const char* text : {"1000", "85"}) {
    type(focused(), text);
    enter(focused());
  }
  enter(focused());
  ASSERT_FALSE(form().lblRatingRatedAsAmt->text().isEmpty());
  expectWhole(form());
  {
    frmProfileEditForm editor(&form());
    editor.Form_Load();
    expectWhole(editor);
    frmLaneDiscounts lanes(&editor);
    lanes.Form_Load();
    expectWhole(lanes);
    for (const EditLanesMode mode : {EditLanesMode::Add, EditLanesMode::Edit}) {
      frmEditLanes edit(&lanes);
      edit.Form_Load();
      if (mode == EditLanesMode::Add) edit.setWindowTitle("Add Lane Discount");
      expectWhole(edit);
    }
    frmLoadProfile load(&editor);
    load.Form_Load();
    expectWhole(load);
  }
  AdvancedDiscountCaller("PUT", "PROFILE");
  {
    frmAdvancedDiscount advanced(&form());
    advanced.Form_Load();
    expectWhole(advanced);
    frmAdvancedLaneDiscounts lane(&form());
    lane.Form_Load();
    expectWhole(lane);
  }
  {
    frmAboutBox about(&form());
    about.Form_Load();
    expectWhole(about);
    frmAboutCompany company(&form());
    company.Form_Load();
    expectWhole(company);
    frmHelpDesk desk(&form());
    desk.Form_Load();
    expectWhole(desk);
  }
  for (const char* label : {"Accessorials", "Special Services"}) {
    setting("Main Menu", "Accessorial Label", label);
    resetSettingsGettersForTests();
    frmAccessorials& charges = frmAccessorials::instance();
    charges.Form_Load();
    expectWhole(charges);
    frmAccessorialDetails details(&charges);
    details.Form_Load();
    expectWhole(details);
  }
  {
    frmCurrConv conversion(&form());
    conversion.Form_Load();
    expectWhole(conversion);
    frmDensity density(&form());
    density.Form_Load();
    expectWhole(density);
    frmDiscountOptions options(&form());
    options.Form_Load();
    expectWhole(options);
  }
  {
    frmZipVu search(&form());
    search.Form_Load();
    expectWhole(search);
    frmServiceInfo service(&form());
    service.Form_Load();
    expectWhole(service);
  }
  {
    frmPrintShipment print(&form());
    print.Form_Load();
    expectWhole(print);
    frmPrintPreview preview(&form());
    expectWhole(preview);
    frmSaveSetup save(&form());
    save.Form_Load();
    expectWhole(save);
  }
  FillRateView();
  expectWhole(frmRateView::instance());
  FillPackageRateView();
  expectWhole(frmPkgRateView::instance());
  for (const char* web : {"NO", "YES"}) {
    setting("Rating", "Using Fuel Auto Update", web);
    frmRatingFuel fuel(&form());
    fuel.Form_Load();
    expectWhole(fuel);
  }
  {
    frmRaterUpdate update(&form());
    update.Form_Load();
    expectWhole(update);
  }
  QDir(folder.path()).mkpath("Rating/html");
  folder.write("Rating/html/rate7cdj.htm", sourceFile("sample/help/Rating/html/rate7cdj.htm"));
  form().mnuRatingContents->trigger();
  ASSERT_NE(helpViewer(), nullptr);
  expectWhole(*helpViewer());
}

}  // namespace

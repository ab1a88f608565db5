// Every window of the bill of lading program as a new user finds it over the demo folder: each is
// shown and read for a cut title, two controls with one access key, a caption with two, an
// access-key marker read out by a screen reader, and text cut by its control.
#include "lading/frm_cleanup.h"
#include "lading/frm_conditions.h"
#include "lading/frm_details.h"
#include "lading/frm_freight_charges.h"
#include "lading/frm_load.h"
#include "ladingprint/frm_label_stock_define.h"
#include "ladingprint/frm_mail_labels.h"
#include "ladingprint/frm_print.h"
#include "ladingprint/frm_print_label.h"
#include "tests/lading/bol_window_fixture.h"
#include "tests/ladingprint/demo_folder.h"
#include "tests/support/window_checks.h"

namespace {

using window_checks::expectLoadedWhole;
using window_checks::expectWhole;

class LadvexWindowsTest : public BolWindowTest {};

TEST_F(LadvexWindowsTest, EveryWindowShowsItsTitleKeysAndTextWhole) {
  copyDemoFolder(folder);
  frmBOL& form = load().window;
  expectWhole(form);
  for (const char* mode : {"SHIPPER_NEW", "CONSIGNEE_NEW", "SHIPPER", "CONSIGNEE", "THIRD"}) {
    QString m = mode;
    PassFormMode("PUT", m);
    if (m.endsWith("_NEW")) expectLoadedWhole<frmDetails>(&form);
    else expectLoadedWhole<frmLoad>(&form);
  }
  expectLoadedWhole<frmCleanup>(&form);
  expectLoadedWhole<frmConditions>(&form);
  expectLoadedWhole<frmFreightCharges>(&form);
  expectLoadedWhole<frmPrint>(&form);
  frmMailLabels labels(&form);
  labels.Form_Load();
  expectWhole(labels);
  expectLoadedWhole<frmPrintLabel>(labels);
  expectLoadedWhole<frmLabelStockDefine>(labels);
}

}  // namespace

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

class LadvexWindowsTest : public BolWindowTest {
protected:
  // Shows the window as its program shows it and reads it.
  static void expectWhole(QWidget& window) {
    window.show();
    QCoreApplication::processEvents();
    const QStringList faults = window_checks::windowFaults(window);
    EXPECT_TRUE(faults.isEmpty()) << window.objectName().toStdString() << " \"" << window.windowTitle().toStdString()
                                  << "\":\n  " << faults.join("\n  ").toStdString();
  }
};

TEST_F(LadvexWindowsTest, EveryWindowShowsItsTitleKeysAndTextWhole) {
  copyDemoFolder(folder);
  frmBOL& form = load();
  expectWhole(form);
  for (const char* mode : {"SHIPPER_NEW", "CONSIGNEE_NEW"}) {
    QString m = mode;
    PassFormMode("PUT", m);
    frmDetails details(&form);
    details.Form_Load();
    expectWhole(details);
  }
  for (const char* mode : {"SHIPPER", "CONSIGNEE", "THIRD"}) {
    QString m = mode;
    PassFormMode("PUT", m);
    frmLoad list(&form);
    list.Form_Load();
    expectWhole(list);
  }
  {
    frmCleanup cleanup(&form);
    cleanup.Form_Load();
    expectWhole(cleanup);
    frmConditions conditions(&form);
    conditions.Form_Load();
    expectWhole(conditions);
    frmFreightCharges third(&form);
    third.Form_Load();
    expectWhole(third);
    frmPrint print(&form);
    print.Form_Load();
    expectWhole(print);
  }
  frmMailLabels labels(&form);
  labels.Form_Load();
  expectWhole(labels);
  frmPrintLabel printLabel(labels);
  printLabel.Form_Load();
  expectWhole(printLabel);
  frmLabelStockDefine stock(labels);
  stock.Form_Load();
  expectWhole(stock);
}

}  // namespace

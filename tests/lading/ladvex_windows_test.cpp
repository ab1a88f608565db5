// Every window of the bill of lading program as a new user finds it over the demo folder: each is
// shown and read for a cut title, two controls with one access key, a caption with two, an
// access-key marker read out by a screen reader, and text cut by its control. Enter typed on a
// focused button presses that button, never the window's default one.
#include "lading/address_lists.h"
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

#include <QGroupBox>
#include <QPointer>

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
    if (m.endsWith("_NEW")) expectLoadedWhole<frmDetails>(form);
    else expectLoadedWhole<frmLoad>(form);
  }
  expectLoadedWhole<frmCleanup>(form);
  expectLoadedWhole<frmConditions>(form);
  expectLoadedWhole<frmFreightCharges>(form);
  expectLoadedWhole<frmPrint>(form);
  frmMailLabels labels(&form);
  labels.Form_Load();
  expectWhole(labels);
  expectLoadedWhole<frmPrintLabel>(labels);
  expectLoadedWhole<frmLabelStockDefine>(labels);
}

// Enter on a focused button presses it: Cancel closes without loading, printing or saving (an
// unanswered box or dialog would fail the test), OK does what OK does.
TEST_F(LadvexWindowsTest, EnterPressesTheFocusedButton) {
  copyDemoFolder(folder);
  frmBOLTestAccess form = load();
  frmBOL& bill = form.window;
  frmMailLabels labels(&bill);
  labels.Form_Load();
  const QStringList before = shipperKey();
  struct Case {
    const char* name;
    std::function<QDialog*()> make;
    std::function<QAbstractButton*(QDialog&)> button;
    int result;  // kClosed: only closed
  };
  constexpr int kClosed = -1;
  auto loadDialog = [&](const char* mode) {
    return [&bill, mode]() -> QDialog* {
      QString m = mode;
      PassFormMode("PUT", m);
      auto* dialog = new frmLoad(bill);
      dialog->Form_Load();
      // An entry is chosen, which OK would load.
      dialog->txtName->setText(dialog->ListForDisplay->text(0));
      return dialog;
    };
  };
  // A dialog made and loaded as its window opens it.
  auto loaded = [](auto make) {
    return [make]() -> QDialog* {
      auto* dialog = make();
      dialog->Form_Load();
      return dialog;
    };
  };
  auto cancelOf = [](auto* dialog) { return static_cast<QAbstractButton*>(dialog->cmdCancel); };
  const Case cases[] = {
      {"Load Shipper, Cancel", loadDialog("SHIPPER"), [&](QDialog& d) { return cancelOf(static_cast<frmLoad*>(&d)); },
       QDialog::Rejected},
      {"Load Consignee, Cancel", loadDialog("CONSIGNEE"),
       [&](QDialog& d) { return cancelOf(static_cast<frmLoad*>(&d)); }, QDialog::Rejected},
      {"Load Third Party, Cancel", loadDialog("THIRD"), [&](QDialog& d) { return cancelOf(static_cast<frmLoad*>(&d)); },
       QDialog::Rejected},
      {"Shipper Details, Cancel",
       [&]() -> QDialog* {
         QString m = "SHIPPER_NEW";
         PassFormMode("PUT", m);
         auto* dialog = new frmDetails(bill);
         dialog->Form_Load();
         dialog->txtName->setText("Enter Test Shipper");
         return dialog;
       },
       [&](QDialog& d) { return cancelOf(static_cast<frmDetails*>(&d)); }, QDialog::Rejected},
      {"Clean-up, Exit",
       loaded([&] { return new frmCleanup(bill); }),
       [](QDialog& d) { return static_cast<QAbstractButton*>(static_cast<frmCleanup&>(d).cmdExit); }, kClosed},
      {"Print, Cancel",
       loaded([&] { return new frmPrint(bill); }),
       [&](QDialog& d) { return cancelOf(static_cast<frmPrint*>(&d)); }, QDialog::Rejected},
      {"Print Label, Cancel",
       loaded([&] { return new frmPrintLabel(labels); }),
       [&](QDialog& d) { return cancelOf(static_cast<frmPrintLabel*>(&d)); }, QDialog::Rejected},
      {"Label Stock, Cancel",
       loaded([&] { return new frmLabelStockDefine(labels); }),
       [&](QDialog& d) { return cancelOf(static_cast<frmLabelStockDefine*>(&d)); }, QDialog::Rejected},
      {"Shipper Details, OK",
       [&]() -> QDialog* {
         QString m = "SHIPPER_NEW";
         PassFormMode("PUT", m);
         auto* dialog = new frmDetails(bill);
         dialog->Form_Load();
         dialog->txtName->setText("Enter Test Shipper");
         return dialog;
       },
       [](QDialog& d) { return static_cast<QAbstractButton*>(static_cast<frmDetails&>(d).cmdOK); }, QDialog::Accepted},
      {"Load Shipper, OK", loadDialog("SHIPPER"),
       [](QDialog& d) { return static_cast<QAbstractButton*>(static_cast<frmLoad&>(d).cmdOK); }, QDialog::Accepted},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<QDialog> dialog(c.make());
    dialog->show();
    activate(*dialog);
    QAbstractButton* button = c.button(*dialog);
    button->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(button->hasFocus());
    QTest::keyClick(button, Qt::Key_Return);
    EXPECT_FALSE(dialog->isVisible());
    if (c.result != kClosed) EXPECT_EQ(dialog->result(), c.result);
    if (c.result != QDialog::Accepted) EXPECT_EQ(shipperKey(), before);
  }
  EXPECT_NE(shipperKey(), before);  // the last case's OK loaded its entry

  // The labels window: Cancel closes it without asking for copies.
  labels.show();
  activate(labels);
  labels.cmdCancel->setFocus(Qt::TabFocusReason);
  QTest::keyClick(labels.cmdCancel, Qt::Key_Return);
  EXPECT_FALSE(labels.isVisible());
}

// A frame's access key reaches the frame after Clear disabled the button last used in it: the
// focus goes to the frame's first box that takes it.
TEST_F(LadvexWindowsTest, AccessKeysReachTheirFrameAfterClear) {
  copyDemoFolder(folder);
  frmBOLTestAccess form = load();
  const struct {
    QGroupBox* frame;
    QPushButton* lastUsed;
    Qt::Key key;
    QLineEdit* first;
  } cases[] = {
      {form.fraShipper, form.cmdShipperDetails, Qt::Key_S, form.txtShipperNo},
      {form.fraConsignee, form.cmdConsigneeDetails, Qt::Key_C, form.txtConsigneeNo},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.frame->objectName().toStdString());
    c.lastUsed->setEnabled(true);  // as a loaded party leaves it
    c.lastUsed->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(c.lastUsed->hasFocus());
    click(form.cmdClear);
    ASSERT_FALSE(c.lastUsed->isEnabled());
    QTest::keyClick(QApplication::focusWidget(), c.key, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), c.first) << window_checks::nameOf(QApplication::focusWidget()).toStdString();
  }
}

}  // namespace

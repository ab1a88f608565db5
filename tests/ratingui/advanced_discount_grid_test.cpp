// The advanced discount grid: filling its boxes from the profile in use and storing them back,
// with and without the joint line set.
#include "ratingui/advanced_discount_grid.h"

#include "engine/settings_getters.h"
#include "engine/tariff_spec.h"
#include "profiles/advanced_discounts.h"
#include "profiles/profile_handler.h"
#include "tests/support/program_folder.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

// The grid's controls, owned by the test.
class GridWindow {
public:
  GridWindow() {
    // Box i holds element i + 1 of the record's line arrays, so ten boxes cover elements 1 to 10
    // and element 0 has none.
    for (int i = 0; i < 10; ++i) {
      grid.txtSingleLine[i] = make<QLineEdit>();
      grid.txtJointLine[i] = make<QLineEdit>();
    }
    grid.txtSingleLineAMC = make<QLineEdit>();
    grid.txtJointLineAMC = make<QLineEdit>();
    grid.cmdAdvancedDiscountFill = make<QPushButton>();
    grid.cmdAdvancedDiscountCancel = make<QPushButton>();
    grid.Label2 = make<QLabel>();
    grid.lblAdvancedJoint = make<QLabel>();
    grid.txtMCDiscount = make<QLineEdit>();
    grid.txtLTLDiscount = make<QLineEdit>();
    grid.txtTLDiscount = make<QLineEdit>();
    grid.txtAMC = make<QLineEdit>();
    // The callback captures this, so a GridWindow must stay where it was built: a moved one would
    // still set the flag of the old object.
    grid.closeWindow = [this] { closed = true; };
    // A new QWidget without a parent stays hidden until shown. Without this step the isVisible()
    // checks for hidden controls would pass whatever the fill did.
    for (QWidget* w : widgets) w->show();
  }
  AdvancedDiscountGrid grid;
  bool closed = false;

private:
  // Each control is kept twice: as a plain pointer for the show loop and in a unique_ptr that
  // deletes it with the window. The grid's pointers are therefore valid only while the GridWindow
  // lives.
  template <class T> T* make() {
    widgets.push_back(new T);
    owned.emplace_back(widgets.back());
    return static_cast<T*>(widgets.back());
  }
  std::vector<QWidget*> widgets;
  std::vector<std::unique_ptr<QWidget>> owned;
};

class AdvancedDiscountGridTest : public ::testing::Test {
protected:
  // Names a points file in the ini, which makes the grid keep a separate joint line. Tests that
  // write a bare [Rating] section get the single line copied instead.
  void useDirectPoints() {
    folder.write("DIRECT.DAT", QByteArray(10, '\0'));
    folder.writeIni("[Rating]\nDirect Points File=DIRECT.DAT\n");
  }
  static void setCurrent(const ProfileRecord& record) {
    // ProfileHandler also fills its argument when reading, so it needs a record it may change; the
    // copy keeps the caller's const.
    ProfileRecord copy = record;
    ProfileHandler(kProfileSetCurrent, copy);
  }
  static ProfileRecord current() {
    ProfileRecord record;
    ProfileHandler(kProfileGetCurrent, record);
    return record;
  }
  static ProfileRecord sample() {
    ProfileRecord r = newProfileRecord("Acme");
    // Values are hundredths: 500 shows as 05.00 and 4550 as 45.50. The 77 and 88 in element 0
    // belong to no box and reveal a save that writes one element too low.
    r.SingleLine = {77, 500, 4550, 4550, 4550, 4550, 4550, 4550, 3000, 3000, 0};
    r.JointLine = {88, 600, 4000, 4000, 4000, 4000, 4000, 4000, 2500, 2500, 2500};
    r.SingleLineAMC = 12500;
    r.JointLineAMC = 9000;
    return r;
  }
  ProgramFolder folder;
};

TEST_F(AdvancedDiscountGridTest, WithoutDirectPointsTheJointLineFollowsTheSingleLine) {
  folder.writeIni("[Rating]\n");
  setCurrent(sample());
  // The caller mode is kept outside the grid, so it is set before the fill and the save that
  // depend on it.
  AdvancedDiscountCaller("PUT", "PROFILE");
  GridWindow window;
  FillAdvancedDiscountForm(window.grid);
  EXPECT_EQ(window.grid.txtSingleLine[0]->text(), "05.00");
  EXPECT_EQ(window.grid.txtSingleLine[1]->text(), "45.50");
  EXPECT_EQ(window.grid.txtSingleLine[9]->text(), "");
  EXPECT_EQ(window.grid.txtSingleLineAMC->text(), "125.00");
  EXPECT_FALSE(window.grid.txtJointLine[0]->isVisible());
  EXPECT_FALSE(window.grid.txtJointLine[0]->isEnabled());
  // Empty although the record holds 600 here.
  EXPECT_TRUE(window.grid.txtJointLine[0]->text().isEmpty());
  EXPECT_FALSE(window.grid.txtJointLineAMC->isVisible());
  EXPECT_FALSE(window.grid.lblAdvancedJoint->isVisible());
  EXPECT_TRUE(window.grid.txtSingleLineAMC->isEnabled());

  // The user edits two cells (shown as "#0.00" after leaving them) and blanks one.
  window.grid.txtSingleLine[0]->setText("5.00");
  // Blanks are stored as 0: box 2 turns SingleLine[3] from 4550 into 0.
  window.grid.txtSingleLine[2]->setText("   ");
  window.grid.txtSingleLine[9]->setText("12.25");
  SaveAdvancedDiscounts(window.grid);
  const ProfileRecord stored = current();
  EXPECT_EQ(stored.SingleLine[1], 500);
  EXPECT_EQ(stored.SingleLine[3], 0);
  EXPECT_EQ(stored.SingleLine[10], 1225);
  EXPECT_EQ(stored.SingleLineAMC, 12500);
  // The joint values are overwritten, not merged: JointLine[1] goes from 600 to 500. Element 0 is
  // left out because it keeps its own value.
  for (int k = 1; k <= 10; ++k) EXPECT_EQ(stored.JointLine[k], stored.SingleLine[k]) << k;
  EXPECT_EQ(stored.JointLineAMC, 12500);
  EXPECT_EQ(stored.SingleLine[0], 77);
  EXPECT_EQ(stored.JointLine[0], 88);
  // Opened from the profile editor, its summary boxes are refreshed.
  EXPECT_EQ(window.grid.txtMCDiscount->text(), "5.00");
  // After the edit SingleLine[2] is 4550 and SingleLine[3] is 0, so no single figure can stand for
  // these cells.
  EXPECT_EQ(window.grid.txtLTLDiscount->text(), "VAR");
  EXPECT_EQ(window.grid.txtAMC->text(), "125.00");
}

TEST_F(AdvancedDiscountGridTest, WithDirectPointsBothLineSetsAreKept) {
  useDirectPoints();
  setCurrent(sample());
  AdvancedDiscountCaller("PUT", "PROFILE");
  GridWindow window;
  FillAdvancedDiscountForm(window.grid);
  EXPECT_EQ(window.grid.txtJointLine[0]->text(), "06.00");
  EXPECT_EQ(window.grid.txtJointLineAMC->text(), "90.00");
  EXPECT_TRUE(window.grid.txtJointLine[0]->isVisible());
  // Text that is no number is stored as 0, here in JointLine[2], which held 4000.
  window.grid.txtJointLine[1]->setText("VAR");
  SaveAdvancedDiscounts(window.grid);
  EXPECT_EQ(current().JointLine[2], 0);
  EXPECT_EQ(current().JointLine[1], 600);
  EXPECT_EQ(current().JointLineAMC, 9000);
  EXPECT_EQ(current().SingleLine[2], 4550);
}

TEST_F(AdvancedDiscountGridTest, ALockedProfileIsShownReadOnlyAndNeverStored) {
  folder.writeIni("[Rating]\n");
  ProfileRecord locked = sample();
  locked.Flag = "N";
  setCurrent(locked);
  AdvancedDiscountCaller("PUT", "PROFILE");
  GridWindow window;
  FillAdvancedDiscountForm(window.grid);
  EXPECT_FALSE(window.grid.cmdAdvancedDiscountFill->isVisible());
  EXPECT_FALSE(window.grid.cmdAdvancedDiscountCancel->isEnabled());
  for (int i = 0; i < 10; ++i) EXPECT_FALSE(window.grid.txtSingleLine[i]->isEnabled());
  EXPECT_FALSE(window.grid.txtSingleLineAMC->isEnabled());
  // setText works on a disabled box too, so the save meets a changed value. Stored, it would be
  // 5000; the 500 checked below shows that the record was left alone, though the window still
  // closes.
  window.grid.txtSingleLine[0]->setText("50.00");
  SaveAdvancedDiscounts(window.grid);
  EXPECT_TRUE(window.closed);
  EXPECT_EQ(current().SingleLine[1], 500);
}

TEST_F(AdvancedDiscountGridTest, TheDefaultProfilesMinimumsAreLockedOnlyInTheEditor) {
  folder.writeIni("[Rating]\n");
  ProfileRecord record = sample();
  record.Name = profileKey("-Default-");
  setCurrent(record);
  // The same record is filled in both modes, so only the mode can account for the difference in
  // the minimum's box.
  for (const char* mode : {"PROFILE", "RATING"}) {
    AdvancedDiscountCaller("PUT", mode);
    GridWindow window;
    FillAdvancedDiscountForm(window.grid);
    EXPECT_EQ(window.grid.txtSingleLineAMC->isEnabled(), QString(mode) == "RATING") << mode;
  }
}

}  // namespace

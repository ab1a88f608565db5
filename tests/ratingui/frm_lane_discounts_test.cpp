// The lane list, lane edit and advanced lane windows over the working lanes of "Harbor Supply
// Co", typed into as a user does: what the list shows, adding, a refused overlap, editing in
// place, deleting, the boxes' checks and what they store, the per-break grid of a lane, and the
// list's headings over their columns.
#include "tests/ratingui/input_fixture.h"
#include "tests/ratingui/modal_windows.h"

#include "profiles/lane_files.h"
#include "ratingui/frm_advanced_lane_discounts.h"
#include "ratingui/frm_edit_lanes.h"
#include "ratingui/frm_lane_discounts.h"

#include <QImage>
#include <QLabel>
#include <QListWidget>

namespace {

// A bound refused, with the forms a bound takes.
const QString kInvalidBound =
    "Invalid ZIP or Postal Code\n\nType a US ZIP Code of 5 digits from 01000 to 99499 or its first 3 digits, or a "
    "Canadian postal code (K1A 0B1) or its first 3 characters (K1A).";
const QString kInvalidLaneDiscount =
    "Invalid discount\n\nType a discount from 0 to 99 percent, in digits with at most one decimal point, or VAR.";

const QStringList kHarborLanes{"10001  10099  30002  30399  25.00 68.00 45.00",
                               "10001  10099  30400  30999  20.00 65.00 42.00",
                               "10001  10999  60000  60999  15.00 60.00 40.00"};

class LaneWindowsTest : public RatingInputTest {
protected:
  void SetUp() override {
    RatingInputTest::SetUp();
    useDemoFolder();
    loadActive();
    // The working lanes, as opening the profile in the editor leaves them.
    folder.write("TEMPLANE.DAT", folder.read("Harbor Supply Co.lan"));
  }

  // Opens the lane list; act drives it.
  void openLaneList(std::function<void(frmLaneDiscounts&)> act) {
    onNextModal<frmLaneDiscounts>(ui, std::move(act));
    ShowLaneDiscounts(&form());
  }
  // Queues the edit window that the next Add or Edit opens.
  void onEditWindow(std::function<void(frmEditLanes&)> act, std::function<void(frmEditLanes&)> beforeShow = {}) {
    onNextModal<frmEditLanes>(ui, std::move(act), std::move(beforeShow));
  }

  static QStringList lines(const frmLaneDiscounts& w) {
    QStringList shown;
    for (int i = 0; i < w.List1->count(); ++i) shown << w.List1->item(i)->text();
    return shown;
  }
  static void select(frmLaneDiscounts& w, int row) {
    const QRect rect = w.List1->visualItemRect(w.List1->item(row));
    QTest::mouseClick(w.List1->viewport(), Qt::LeftButton, {}, rect.center());
  }
  static void click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
  // Types into a box and leaves it by Enter, which moves on as Tab does.
  static void enterInto(QLineEdit* box, const QString& text) {
    typeInto(box, text);
    enter(box);
  }
};

// The left edges of the ink in an area of a picture: one for each run of inked pixel columns that
// stands apart from the one before by a gap of at least minGap blank columns.
QList<int> inkStarts(const QImage& picture, const QRect& area, int minGap) {
  QList<int> starts;
  int lastInk = -minGap - 1;
  for (int x = area.left(); x <= area.right(); ++x) {
    bool inked = false;
    for (int y = area.top(); y <= area.bottom() && !inked; ++y) inked = qGray(picture.pixel(x, y)) < 128;
    if (!inked) continue;
    if (x - lastInk > minGap) starts << x;
    lastInk = x;
  }
  return starts;
}

// Each heading starts over the first character of its column, measured on the window as drawn.
TEST_F(LaneWindowsTest, TheHeadingsStandOverTheirColumns) {
  openLaneList([&](frmLaneDiscounts& w) {
    const QImage shot = w.grab().toImage();
    const int charWidth = QFontMetrics(w.List1->font()).horizontalAdvance(QLatin1Char('0'));
    const QRect line =
        w.List1->visualItemRect(w.List1->item(0)).translated(w.List1->viewport()->mapTo(&w, QPoint()));
    // Within a column's text the glyphs stand closer than the width of the blank between columns.
    const QList<int> columns = inkStarts(shot, line, charWidth * 3 / 4);
    ASSERT_EQ(columns.size(), 7) << w.List1->item(0)->text().toStdString();
    for (int k = 0; k < 7; ++k) {
      const QLabel* heading = w.lblHeading[k];
      const QRect place(heading->mapTo(&w, QPoint()), heading->size());
      const QList<int> ink = inkStarts(shot, place, place.width());
      ASSERT_EQ(ink.size(), 1) << heading->text().toStdString();
      // The glyphs' own side bearings differ by a pixel or two; a column is charWidth away.
      EXPECT_NEAR(ink[0], columns[k], 2) << heading->text().toStdString();
      EXPECT_GE(place.height(), heading->heightForWidth(place.width())) << heading->text().toStdString();
    }
  });
}

TEST_F(LaneWindowsTest, AddEditAndDeleteWorkOnTheWorkingLanes) {
  const QByteArray harbor = folder.read("TEMPLANE.DAT");
  openLaneList([&](frmLaneDiscounts& w) {
    EXPECT_EQ(w.windowTitle(), "Lane Discounts");
    EXPECT_EQ(lines(w), kHarborLanes);
    EXPECT_FALSE(w.cmdEdit->isEnabled());
    EXPECT_FALSE(w.cmdDelete->isEnabled());

    // A lane beside the first one: added at the end.
    onEditWindow([&](frmEditLanes& e) {
      EXPECT_EQ(e.windowTitle(), "Add Lane Discount");
      EXPECT_EQ(focused(), e.txtFLowZip);
      enterInto(e.txtFLowZip, "10100");
      enterInto(e.txtFHighZip, "10999");
      enterInto(e.txtTLowZip, "30002");
      enterInto(e.txtTHighZip, "30999");
      typeInto(e.txtMC, "12");
      click(e.cmdSave);
      EXPECT_EQ(e.txtMC->text(), "12.00");
      EXPECT_EQ(e.result(), QDialog::Accepted);
    });
    click(w.cmdAdd);
    EXPECT_EQ(lines(w).value(3), "10100  10999  30002  30999  12.00 00.00 00.00");
    EXPECT_EQ(folder.read("TEMPLANE.DAT").size(), 640);
    EXPECT_TRUE(ui.messages().isEmpty());

    // An overlapping lane is refused and the window stays with the entries.
    const QByteArray four = folder.read("TEMPLANE.DAT");
    onEditWindow([&](frmEditLanes& e) {
      enterInto(e.txtFLowZip, "10001");
      enterInto(e.txtFHighZip, "10099");
      enterInto(e.txtTLowZip, "30300");
      enterInto(e.txtTHighZip, "30450");
      click(e.cmdSave);
      EXPECT_EQ(ui.messages().value(0).text,
                "These Zip or Postal Codes conflict with one or more lanes you already have set up.  Record not added.");
      EXPECT_EQ(ui.messages().value(0).title, "Zip Code Error");
      EXPECT_TRUE(e.isVisible());
      EXPECT_EQ(focused(), e.txtFLowZip);
      EXPECT_EQ(e.txtTHighZip->text(), "30450");
      click(e.cmdCancel);
    });
    click(w.cmdAdd);
    EXPECT_EQ(folder.read("TEMPLANE.DAT"), four);
    EXPECT_EQ(lines(w).size(), 4);

    // Editing line 1 without leaving a ZIP box rewrites it where it stands.
    select(w, 0);
    EXPECT_TRUE(w.cmdEdit->isEnabled());
    onEditWindow([&](frmEditLanes& e) {
      EXPECT_EQ(e.windowTitle(), "Edit Lane Discount");
      EXPECT_EQ(e.txtFLowZip->text(), "10001 ");
      EXPECT_EQ(e.txtLTL->text(), "68.00");
      EXPECT_EQ(e.txtAMC->text(), "80.00");
      typeInto(e.txtLTL, "70");
      click(e.cmdSave);
    }, [](frmEditLanes& e) { e.txtLTL->setFocus(); });
    click(w.cmdEdit);
    EXPECT_EQ(lines(w).value(0), "10001  10099  30002  30399  25.00 70.00 45.00");
    EXPECT_FALSE(w.cmdEdit->isEnabled());

    // Delete asks first; Cancel keeps the lane.
    select(w, 1);
    ui.answerNext(platform::MsgResult::Cancel);
    click(w.cmdDelete);
    EXPECT_EQ(lines(w).size(), 4);
    ui.answerNext(platform::MsgResult::OK);
    click(w.cmdDelete);
    EXPECT_EQ(ui.messages().last().text, "Delete selected lane discount?");
    EXPECT_EQ(ui.messages().last().title, "Confirm Delete");
    EXPECT_EQ(lines(w), (QStringList{"10001  10099  30002  30399  25.00 70.00 45.00", kHarborLanes[2],
                                     "10100  10999  30002  30999  12.00 00.00 00.00"}));
    EXPECT_FALSE(w.cmdEdit->isEnabled());
    EXPECT_FALSE(w.cmdDelete->isEnabled());
    click(w.cmdExit);
  });
  // The profile's own lane file is untouched until the profile is saved.
  EXPECT_EQ(folder.read("Harbor Supply Co.lan"), harbor);
  EXPECT_EQ(folder.read("TEMPLANE.DAT").size(), 480);
}

TEST_F(LaneWindowsTest, EditBoxesCheckAndShowWhatTheLaneHolds) {
  openLaneList([&](frmLaneDiscounts& w) {
    select(w, 2);
    onEditWindow([&](frmEditLanes& e) {
      // Bounds are completed and packed; a bad one is refused and keeps the focus.
      enterInto(e.txtFLowZip, "100");
      EXPECT_EQ(e.txtFLowZip->text(), "10000");
      enterInto(e.txtFHighZip, "1234");
      EXPECT_EQ(ui.messages().value(0).text, kInvalidBound);
      EXPECT_EQ(ui.messages().value(0).title, "ZIP Code Error");
      EXPECT_EQ(focused(), e.txtFHighZip);
      EXPECT_EQ(e.txtFHighZip->text(), "1234");
      enterInto(e.txtFHighZip, "109");
      EXPECT_EQ(e.txtFHighZip->text(), "10999");
      ui.clear();

      struct Case {
        QLineEdit* box;
        QString typed, shown;
        QString refusal;
      };
      const Case cases[] = {
          {e.txtMC, "45.5", "46.00", ""},  // the lane keeps whole percent
          {e.txtLTL, "44.5", "44.00", ""},
          {e.txtTL, "", "", ""},
          {e.txtAMC, "150", "150.00", ""},  // whole dollars
          {e.txtMC, "100", "100",
           kInvalidLaneDiscount},
          {e.txtAMC, "100000", "100000", "Invalid AMC"},
      };
      for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        ui.clear();
        typeInto(c.box, c.typed);
        if (c.typed.isEmpty()) QTest::keyClick(c.box, Qt::Key_Backspace);
        tab(c.box);
        EXPECT_EQ(c.box->text(), c.shown);
        if (c.refusal.isEmpty()) {
          EXPECT_TRUE(ui.messages().isEmpty());
        } else {
          EXPECT_EQ(ui.messageTexts(), QStringList{c.refusal});
          EXPECT_EQ(ui.messages().value(0).title, "Discount Error");
          EXPECT_EQ(focused(), c.box);
          c.box->clear();
          tab(c.box);
        }
      }
      // Enter in the AMC box moves on to Advanced.
      focus(e.txtAMC);
      enter(e.txtAMC);
      EXPECT_EQ(focused(), e.cmdAdvanced);
      const LaneDiscountRecord& lane = EditedLane();
      EXPECT_EQ(lane.SingleLine[1], 0);  // the refused 100 was cleared: 0
      EXPECT_EQ(lane.JointLine[2], 44);
      EXPECT_EQ(lane.SingleLine[8], 0);
      EXPECT_EQ(lane.SingleLineAMC, 0);
      click(e.cmdCancel);
    });
    click(w.cmdEdit);
    click(w.cmdExit);
  });
  // Cancel wrote nothing.
  EXPECT_EQ(folder.read("TEMPLANE.DAT"), folder.read("Harbor Supply Co.lan"));
}

TEST_F(LaneWindowsTest, AdvancedLaneGridKeepsDollarAmountsAndRefreshesTheGroups) {
  openLaneList([&](frmLaneDiscounts& w) {
    select(w, 0);
    onEditWindow([&](frmEditLanes& e) {
      typeInto(e.txtAMC, "1500");
      onNextModal<frmAdvancedLaneDiscounts>(ui, [&](frmAdvancedLaneDiscounts& a) {
        EXPECT_EQ(a.windowTitle(), "Advanced Lane Discounts");
        EXPECT_EQ(a.txtSingleLineAMC->text(), "1500.00");
        EXPECT_EQ(a.txtSingleLine[0]->text(), "25.00");
        EXPECT_EQ(a.txtJointLine[1]->text(), "68.00");
        // Every box visited: "1500.00" stays dollars.
        focus(a.txtSingleLine[0]);
        for (int i = 0; i < 22; ++i) tab(focused());
        EXPECT_EQ(focused(), a.cmdAdvancedDiscountFill);  // Fill beside the grid, then OK
        tab(focused());
        EXPECT_EQ(focused(), a.cmdAdvancedDiscountOK);
        EXPECT_EQ(a.txtSingleLineAMC->text(), "1500.00");
        typeInto(a.txtSingleLine[3], "7");
        click(a.cmdAdvancedDiscountOK);
      });
      click(e.cmdAdvanced);
      EXPECT_EQ(e.txtLTL->text(), " VAR");
      EXPECT_EQ(e.txtAMC->text(), "1500.00");
      click(e.cmdSave);
    }, [](frmEditLanes& e) { e.txtAMC->setFocus(); });
    click(w.cmdEdit);
    EXPECT_EQ(lines(w).value(0), "10001  10099  30002  30399  25.00  VAR  45.00");
    click(w.cmdExit);
  });
  const LaneDiscountRecord lane = readLaneFile("TEMPLANE.DAT").value(0);
  EXPECT_EQ(lane.SingleLineAMC, 1500);
  EXPECT_EQ(lane.JointLineAMC, 1500);
  EXPECT_EQ(lane.SingleLine[4], 7);
  EXPECT_EQ(lane.JointLine[4], 68);
  EXPECT_EQ(lane.SingleLine[3], 68);
}

}  // namespace

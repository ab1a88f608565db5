// The discounts of a profile on the rating window: the MC, LTL, TL and AMC summaries with their
// "VAR" marks, the three display modes of the discount frame, and the window drawing a display.
#include "tests/ratingui/input_fixture.h"

#include "platform/gui/twips.h"
#include "ratingui/discount_display.h"

#include <array>
#include <string>

namespace {

// Discounts and AMC percentages are whole hundredths of a percent, so 3000 shows as 30.00 and
// 12500 as 125.00. An empty list for the joint line gives eleven zeros.
ProfileRecord grid(std::array<int32_t, 11> single, std::array<int32_t, 11> joint, int32_t singleAmc, int32_t jointAmc) {
  ProfileRecord r = newProfileRecord("Grid");
  r.SingleLine = single;
  r.JointLine = joint;
  r.SingleLineAMC = singleAmc;
  r.JointLineAMC = jointAmc;
  return r;
}

// Adds to the rating window fixture a choice of weight group count and direct points file, the two
// things outside the profile that the summaries depend on here.
class DiscountDisplayTest : public RatingInputTest {
protected:
  // A tariff specification with the given LTL weight group count, and optionally a direct points
  // file.
  void configure(int ltlGroups, bool directPoints, const QByteArray& more = {}) {
    // One test calls this again for each of its cases, so the program state of the case before is
    // reset before new files are written.
    resetRatingProgramState();
    QByteArray ini = "[Rating]\nTariff Spec File=TST001.SPC\nHelp Desk On Startup=NO\n" + more;
    if (directPoints) {
      // Having a direct points file is what brings the joint line into the summaries. The same
      // flat and joint pair reads 10.00 for MC without the file and VAR with it.
      folder.write("DIRECT.DAT", QByteArray(10, '\0'));
      ini += "Direct Points File=DIRECT.DAT\n";
    }
    folder.writeIni(ini);
    // The specification must carry the name given in the Tariff Spec File setting above. Its group
    // count decides where the LTL slots end and the TL slots begin.
    folder.build("@tariffspec TST001.SPC\nTariffName = TEST LTL\nEffectiveDate = 20260105\nDeficitRateBasis = N\nTariffId = TST001\n"
                 "LtlWeightGroupCount = " +
                 QByteArray::number(ltlGroups) + "\n");
  }
  // Puts the five results into one list, so a case is compared in a single check and a failure
  // shows all of them. In the cases below the marker is X exactly when at least one summary reads
  // VAR.
  static QStringList summary(const ProfileRecord& r) {
    QString mc, ltl, tl, amc, marker;
    FormatProfileDiscounts(r, mc, ltl, tl, amc, marker);
    return {mc, ltl, tl, amc, marker};
  }
};

TEST_F(DiscountDisplayTest, SummariesOfTheGrid) {
  // Slot 1 holds the MC discount. LTL starts at slot 2 and takes as many slots as the group count,
  // and TL takes the rest up to slot 10. Slot 0 enters no summary: its 0 beside the 1000 of slot 1
  // does not make MC vary.
  const std::array<int32_t, 11> flat = {0, 1000, 3000, 3000, 3000, 3000, 3000, 3000, 3000, 3000, 3000};
  // The 3100 in slot 3 shows where the LTL range ends. Six groups cover slots 2 to 7, so LTL reads
  // VAR and TL reads 20.00 from slots 8 to 10. One group covers slot 2 alone, so LTL reads 30.00
  // and the 3100, 3000 and 2000 left to TL make that VAR.
  const std::array<int32_t, 11> steps = {0, 1000, 3000, 3100, 3000, 3000, 3000, 3000, 2000, 2000, 2000};
  // MC, LTL and TL are each even within this line, so with six groups a VAR can come only from its
  // difference to the single line, such as 12.00 against 10.00 for MC.
  const std::array<int32_t, 11> joint = {0, 1200, 2500, 2500, 2500, 2500, 2500, 2500, 2000, 2000, 2000};
  struct Case {
    int ltlGroups;
    bool direct;
    ProfileRecord record;
    QStringList expected;  // MC, LTL, TL, AMC, marker
  };
  const Case cases[] = {
      {6, false, grid(flat, flat, 9500, 9500), {"10.00", "30.00", "30.00", "95.00", ""}},
      {6, false, grid(steps, steps, 0, 0), {"10.00", "VAR", "20.00", "0.00", "X"}},
      // Single and joint differ: without direct points the single line shows.
      {6, false, grid(flat, joint, 9500, 8000), {"10.00", "30.00", "30.00", "95.00", ""}},
      {6, true, grid(flat, joint, 9500, 8000), {"VAR", "VAR", "VAR", "VAR", "X"}},
      {6, true, grid(flat, flat, 12500, 12500), {"10.00", "30.00", "30.00", "125.00", ""}},
      // The LTL groups: 8 leaves only slot 10 to TL; 0 and 9 mean slots 2 to 7.
      {8, false, grid(steps, steps, 0, 0), {"10.00", "VAR", "20.00", "0.00", "X"}},
      {7, false, grid(steps, steps, 0, 0), {"10.00", "VAR", "20.00", "0.00", "X"}},
      {1, false, grid(steps, steps, 0, 0), {"10.00", "30.00", "VAR", "0.00", "X"}},
      {0, false, grid({0, 0, 1, 1, 1, 1, 1, 1, 5, 5, 5}, {}, 0, 0), {"0.00", "0.01", "0.05", "0.00", ""}},
      {9, false, grid({0, 0, 100, 100, 100, 100, 100, 100, 500, 500, 500}, {}, 0, 0),
       {"0.00", "1.00", "5.00", "0.00", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ltlGroups);
    // Must come before summary, which takes only the record and gets the group count and the
    // direct points setting from the files written here.
    configure(c.ltlGroups, c.direct);
    EXPECT_EQ(summary(c.record), c.expected);
  }
}

// Follows a record the whole way: ShowDiscountFields reads the two settings, summarises the record
// and draws the result on the window. The layout rules alone are tested further down without a
// window.
TEST_F(DiscountDisplayTest, TheThreeDisplayModes) {
  configure(6, false);
  loadActive();
  frmRatingFormTestAccess f = RatingFormControls();
  const ProfileRecord mixed = grid({0, 1000, 3000, 3000, 3000, 3000, 3000, 3000, 2000, 2000, 2000}, {}, 7500, 7500);
  const ProfileRecord flat = grid({0, 3000, 3000, 3000, 3000, 3000, 3000, 3000, 3000, 3000, 3000}, {}, 0, 0);
  struct Case {
    const char* mode;
    const char* show;
    ProfileRecord record;
    QStringList labels;   // MC, LTL captions
    QStringList texts;    // MC, LTL, TL, AMC boxes
    QList<bool> visible;  // LTL box, TL box
  };
  // The cases share one window, so their order matters. Mode 1 hides the second caption without
  // changing its text, and its "LTL %" is what the mode 3 cases before it left there. A mode 1
  // case placed after a mode 2 case would find "TL %" instead. The LTL and TL texts listed for
  // mode 1 are not compared.
  const Case cases[] = {
      {"3", "ALL", mixed, {"MC %", "LTL %"}, {"10.00", "30.00", "20.00", "75.00"}, {true, true}},
      {"3", "NOTL", mixed, {"MC %", "LTL %"}, {"10.00", "30.00", "", "75.00"}, {true, false}},
      {"1", "ALL", mixed, {"Flat %", "LTL %"}, {"VAR", "30.00", "", "75.00"}, {false, false}},
      {"1", "ALL", flat, {"Flat %", "LTL %"}, {"30.00", "30.00", "", ""}, {false, false}},
      {"1", "NOTL", mixed, {"Flat %", "LTL %"}, {"30.00", "30.00", "", "75.00"}, {false, false}},
      {"2", "ALL", mixed, {"LTL %", "TL %"}, {"VAR", "20.00", "", "75.00"}, {true, false}},
      {"2", "NOTL", mixed, {"LTL %", "TL %"}, {"30.00", "", "", "75.00"}, {false, false}},
      {"2", "ALL", grid({}, {}, 0, 0), {"LTL %", "TL %"}, {"", "", "", ""}, {true, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.mode) + " " + c.show);
    setting("Rating", "Discount Display", c.mode);
    setting("Rating", "Show Discounts", c.show);
    // Mode 2 hides the third box without touching its text, so a value left from an earlier case
    // would break the empty text expected there.
    f.txtRatingTLDiscount->clear();
    ShowDiscountFields(RatingForm(), c.record);
    EXPECT_EQ((QStringList{f.lblRatingMCDiscount->text(), f.lblRatingLTLDiscount->text()}), c.labels);
    const QStringList texts = {f.txtRatingMCDiscount->text(), f.txtRatingLTLDiscount->text(),
                               f.txtRatingTLDiscount->text(), f.txtRatingAMC->text()};
    if (QString(c.mode) == "1") {
      // The hidden boxes keep what they held.
      EXPECT_EQ(texts[0], c.texts[0]);
      EXPECT_EQ(texts[3], c.texts[3]);
    } else {
      EXPECT_EQ(texts, c.texts);
    }
    // isVisibleTo asks whether the box would show once the window does, so the check holds even if
    // the window itself is not on screen.
    EXPECT_EQ(f.txtRatingLTLDiscount->isVisibleTo(&f.window), c.visible[0]);
    EXPECT_EQ(f.txtRatingTLDiscount->isVisibleTo(&f.window), c.visible[1]);
    EXPECT_TRUE(f.txtRatingMCDiscount->isVisibleTo(&f.window));
    // Mode 3 needs room for three boxes and starts further left; modes 1 and 2 share the other
    // position.
    const int mcLeft = QString(c.mode) == "3" ? 700 : 1080;
    EXPECT_EQ(f.txtRatingMCDiscount->x(), platform::twipsToPixels(mcLeft));
  }
  // Mode 2 puts the TL discount into the second box.
  EXPECT_EQ(f.txtRatingLTLDiscount->x(), platform::twipsToPixels(2695));
}

// One caption or box of a display as the table reads it: its text quoted, "@" its left in twips,
// shown or hidden, enabled or disabled; "-" when the display leaves it as it is.
std::string describe(const DiscountControlDisplay& c) {
  // Each member is optional, and the tests below ask whether it is set, not what it holds. A box
  // to be emptied therefore gives a pair of quotes, while an untouched one gives no text part. The
  // parts come in a fixed order, which the expected strings must follow.
  QStringList parts;
  if (c.text) parts << '"' + *c.text + '"';
  if (c.leftTwips) parts << "@" + QString::number(*c.leftTwips);
  if (c.visible) parts << (*c.visible ? "shown" : "hidden");
  if (c.enabled) parts << (*c.enabled ? "enabled" : "disabled");
  return parts.isEmpty() ? "-" : parts.join(' ').toStdString();
}

// Tests discountDisplay as a plain function of the four summaries, the mode and the show setting,
// so it needs neither the window nor the program folder.
TEST(DiscountDisplayRules, EachModeLaysOutTheFrame) {
  const DiscountTexts mixed = {"10.00", "30.00", "20.00", "75.00"};
  // The differing AMC is deliberate: it does not count when mode 1 looks for a common text, so the
  // flat box still reads 30.00.
  const DiscountTexts even = {"30.00", "30.00", "30.00", "0.00"};
  const DiscountTexts none = {"0.00", "0.00", "0.00", "0.00"};
  // In mode 2 the first box compares only MC and LTL. Both are zero here, so it is left empty
  // although TL has 20.00.
  const DiscountTexts noLtl = {"0.00", "0.00", "20.00", "0.00"};
  struct Case {
    const char* mode;
    const char* show;
    DiscountTexts texts;
    // The MC, LTL and TL captions, then the MC, LTL, TL and AMC boxes.
    std::array<std::string, 7> expected;
  };
  // In mode 2 with all discounts shown, 10.00 for MC and 30.00 for LTL differ and the first box
  // reads VAR. With NOTL there is no comparison: LTL's 30.00 is taken as it is, in mode 1 too. AMC
  // is filled in every mode, a zero again becoming empty text.
  const Case cases[] = {
      // Three boxes: each summary as it is, a zero left empty; NOTL hides TL and empties it.
      {"3", "ALL", mixed,
       {R"("MC %" @150)", R"("LTL %" @1430 shown)", R"("TL %" shown)", R"("10.00" @700)",
        R"("30.00" @1950 shown enabled)", R"("20.00" shown enabled)", R"("75.00")"}},
      {"3", "NOTL", mixed,
       {R"("MC %" @150)", R"("LTL %" @1430 shown)", R"("TL %" hidden)", R"("10.00" @700)",
        R"("30.00" @1950 shown enabled)", R"("" hidden enabled)", R"("75.00")"}},
      {"3", "ALL", none,
       {R"("MC %" @150)", R"("LTL %" @1430 shown)", R"("TL %" shown)", R"("" @700)", R"("" @1950 shown enabled)",
        R"("" shown enabled)", R"("")"}},
      // One flat box: the common text, "VAR" where they differ, LTL's text without TL, empty for
      // all zero. The other boxes are hidden and keep their texts.
      {"1", "ALL", mixed,
       {R"("Flat %" @540)", "hidden", "hidden", R"("VAR" @1080)", "hidden disabled", "hidden disabled",
        R"("75.00")"}},
      {"1", "ALL", even,
       {R"("Flat %" @540)", "hidden", "hidden", R"("30.00" @1080)", "hidden disabled", "hidden disabled",
        R"("")"}},
      {"1", "NOTL", mixed,
       {R"("Flat %" @540)", "hidden", "hidden", R"("30.00" @1080)", "hidden disabled", "hidden disabled",
        R"("75.00")"}},
      {"1", "ALL", none,
       {R"("Flat %" @540)", "hidden", "hidden", R"("" @1080)", "hidden disabled", "hidden disabled", R"("")"}},
      // MC and LTL in the first box, TL in the second (under the caption "TL %").
      {"2", "ALL", mixed,
       {R"("LTL %" @540)", R"("TL %" @2175 shown)", "hidden", R"("VAR" @1080)", R"("20.00" @2695 shown enabled)",
        "hidden disabled", R"("75.00")"}},
      {"2", "NOTL", mixed,
       {R"("LTL %" @540)", R"("TL %" @2175 hidden)", "hidden", R"("30.00" @1080)", R"("" @2695 hidden enabled)",
        "hidden disabled", R"("75.00")"}},
      {"2", "ALL", even,
       {R"("LTL %" @540)", R"("TL %" @2175 shown)", "hidden", R"("30.00" @1080)", R"("30.00" @2695 shown enabled)",
        "hidden disabled", R"("")"}},
      {"2", "ALL", noLtl,
       {R"("LTL %" @540)", R"("TL %" @2175 shown)", "hidden", R"("" @1080)", R"("20.00" @2695 shown enabled)",
        "hidden disabled", R"("")"}},
      // An unknown mode fills AMC only.
      {"4", "ALL", mixed, {"-", "-", "-", "-", "-", "-", R"("75.00")"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.mode) + " " + c.show + " " + c.texts.mc.toStdString());
    const DiscountDisplay d = discountDisplay(c.texts, c.mode, c.show);
    // The order must match the expected array: three captions first, then the four boxes.
    const std::array<std::string, 7> seen = {describe(d.mcCaption), describe(d.ltlCaption), describe(d.tlCaption),
                                             describe(d.mcBox),      describe(d.ltlBox),     describe(d.tlBox),
                                             describe(d.amcBox)};
    EXPECT_EQ(seen, c.expected);
  }
}

TEST(DiscountDisplayRules, SkippedOrHiddenDiscountsAreLocked) {
  // Three states are told apart: false unlocks a box, true locks it, and no value leaves it as it
  // was. An unset optional does not equal false, so the comparison below catches a mix-up.
  const std::optional<bool> open = false, locked = true, asItIs;
  struct Case {
    bool skip;
    const char* show;
    bool inTabOrder;
    std::array<std::optional<bool>, 4> readOnly;  // MC, LTL, TL, AMC
    bool hideTl;
  };
  // The show setting is matched with its case. Lower-case "notl" counts as neither ALL nor NOTL,
  // so no box is locked or unlocked and TL is not hidden, yet the boxes stay in the tab order.
  const Case cases[] = {
      {true, "ALL", false, {locked, locked, locked, locked}, false},
      // Skipping wins over NOTL: every box locked, none hidden.
      {true, "NOTL", false, {locked, locked, locked, locked}, false},
      {false, "ALL", true, {open, open, open, open}, false},
      {false, "NOTL", true, {open, open, locked, open}, true},
      {false, "notl", true, {asItIs, asItIs, asItIs, asItIs}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.skip ? "skip " : "") + c.show);
    const DiscountLocks locks = discountLocks(c.skip, c.show);
    EXPECT_EQ(locks.inTabOrder, c.inTabOrder);
    EXPECT_EQ(locks.readOnly, c.readOnly);
    EXPECT_EQ(locks.hideTl, c.hideTl);
  }
}

// The window draws what it is given and leaves alone what the display does not set.
TEST_F(DiscountDisplayTest, TheWindowDrawsTheDisplayAndLocksAsGiven) {
  configure(6, false);
  loadActive();
  frmRatingFormTestAccess f = RatingFormControls();
  // These texts, with the position and caption saved below, are marks that show whether the window
  // changed something the display left unset.
  f.txtRatingMCDiscount->setText("12.00");
  f.txtRatingTLDiscount->setText("22.00");
  const QPoint mcAt = f.txtRatingMCDiscount->pos();
  const QString mcCaption = f.lblRatingMCDiscount->text();

  // A new display has nothing set. The MC caption and box are left that way on purpose, so all
  // their properties must survive the drawing.
  DiscountDisplay d;
  d.ltlCaption.text = "Any %";
  d.ltlCaption.leftTwips = 3000;
  d.ltlBox.text = "5.00";
  d.ltlBox.leftTwips = 3600;
  d.tlCaption.visible = false;
  d.tlBox.visible = false;
  d.tlBox.enabled = false;
  // An empty text that is set must clear the box, unlike the unset text of the MC box, which keeps
  // its 12.00.
  d.amcBox.text = "";
  RatingForm().showDiscounts(d);

  EXPECT_EQ(f.lblRatingLTLDiscount->text(), "Any %");
  EXPECT_EQ(f.lblRatingLTLDiscount->x(), platform::twipsToPixels(3000));
  EXPECT_EQ(f.txtRatingLTLDiscount->text(), "5.00");
  EXPECT_EQ(f.txtRatingLTLDiscount->x(), platform::twipsToPixels(3600));
  EXPECT_FALSE(f.lblRatingTLDiscount->isVisibleTo(&f.window));
  EXPECT_FALSE(f.txtRatingTLDiscount->isVisibleTo(&f.window));
  EXPECT_FALSE(f.txtRatingTLDiscount->isEnabled());
  // Hiding and disabling the box must not lose its text.
  EXPECT_EQ(f.txtRatingTLDiscount->text(), "22.00");
  EXPECT_EQ(f.txtRatingAMC->text(), "");
  EXPECT_EQ(f.txtRatingMCDiscount->text(), "12.00");
  EXPECT_EQ(f.txtRatingMCDiscount->pos(), mcAt);
  EXPECT_EQ(f.lblRatingMCDiscount->text(), mcCaption);
  EXPECT_TRUE(f.txtRatingMCDiscount->isVisibleTo(&f.window));

  DiscountLocks locks;
  locks.inTabOrder = false;
  // No value for LTL means its lock must stay as it is. Both boxes are locked first, so LTL
  // staying locked and TL becoming unlocked tells "leave alone" from "unlock".
  locks.readOnly = {true, std::nullopt, false, true};
  f.txtRatingLTLDiscount->setReadOnly(true);
  f.txtRatingTLDiscount->setReadOnly(true);
  RatingForm().lockDiscounts(locks);
  // Out of the tab order means click focus, not no focus: the user can still click into a box, for
  // example to copy its text.
  for (QLineEdit* box : {f.txtRatingMCDiscount, f.txtRatingLTLDiscount, f.txtRatingTLDiscount, f.txtRatingAMC})
    EXPECT_EQ(box->focusPolicy(), Qt::ClickFocus) << box->objectName().toStdString();
  EXPECT_EQ((QList<bool>{f.txtRatingMCDiscount->isReadOnly(), f.txtRatingLTLDiscount->isReadOnly(),
                         f.txtRatingTLDiscount->isReadOnly(), f.txtRatingAMC->isReadOnly()}),
            (QList<bool>{true, true, false, true}));
  EXPECT_TRUE(f.cmdRatingAdvanced->isVisibleTo(&f.window));
  locks.inTabOrder = true;
  locks.hideTl = true;
  // The display drawn above hid this box. Without showing it again, the check that hideTl hides it
  // would pass even if hideTl did nothing.
  f.txtRatingTLDiscount->setVisible(true);
  RatingForm().lockDiscounts(locks);
  EXPECT_EQ(f.txtRatingAMC->focusPolicy(), Qt::StrongFocus);
  EXPECT_FALSE(f.txtRatingTLDiscount->isVisibleTo(&f.window));
  // hideTl takes the Advanced button away together with the TL box.
  EXPECT_FALSE(f.cmdRatingAdvanced->isVisibleTo(&f.window));
}

TEST_F(DiscountDisplayTest, TheOptionsRedrawTheProfileInUseAndTheChangeMark) {
  configure(6, false);
  loadActive();
  ProfileRecord record = grid({0, 1000, 3000, 3000, 3000, 3000, 3000, 3000, 2000, 2000, 2000}, {}, 0, 0);
  // DiscountOptionsOK is given only the window, so the record has to be made the current profile
  // first for it to redraw these discounts.
  ProfileHandler(kProfileSetCurrent, record);
  setting("Rating", "Discount Display", "1");
  DiscountOptionsOK(RatingForm());
  // MC 10.00, LTL 30.00 and TL 20.00 differ, so the flat box reads VAR. Back in mode 3 each box
  // shows its own value again.
  EXPECT_EQ(RatingFormControls().txtRatingMCDiscount->text(), "VAR");
  setting("Rating", "Discount Display", "3");
  DiscountOptionsOK(RatingForm());
  EXPECT_EQ(RatingFormControls().txtRatingMCDiscount->text(), "10.00");
  EXPECT_EQ(RatingFormControls().txtRatingTLDiscount->text(), "20.00");

  // The mark is kept between calls, so the order of these lines matters. "G" only reads it, "N"
  // clears it and "Y" sets it, the last two returning the new state. Lower-case "y" does not set
  // it. The mark is already set when this sequence starts.
  EXPECT_TRUE(AdvancedDiscountsChanged("G"));
  EXPECT_FALSE(AdvancedDiscountsChanged("N"));
  EXPECT_FALSE(AdvancedDiscountsChanged("G"));
  EXPECT_FALSE(AdvancedDiscountsChanged("y"));
  EXPECT_TRUE(AdvancedDiscountsChanged("Y"));
  EXPECT_TRUE(AdvancedDiscountsChanged("G"));
}

}  // namespace

// The charge breakdown of the rating window: which lines a rated shipment shows, their texts,
// bold totals and positions, the rated-as line, the note line and the Canadian-dollar texts.
// Expected texts are worked out by hand from the shipment slots given.
#include "engine/settings_getters.h"
#include "engine/shipment_fields.h"
#include "platform/numbers.h"
#include "profiles/profile_handler.h"
#include "ratingui/charge_breakdown.h"
#include "ratingui/frm_rating_form.h"
#include "tests/ratingui/frm_rating_form_test_access.h"
#include "ratingui/rating_results.h"
#include "ratingui/result_clearing.h"
#include "tests/support/program_folder.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <gtest/gtest.h>

#include <map>
#include <vector>

// Readable failure messages for texts.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace {

using Slots = std::map<int, QString>;

struct Line {
  QString description;
  QString amount;
  bool bold;
  int top;
};

std::ostream& operator<<(std::ostream& out, const Line& line) {
  return out << '"' << line.description.toStdString() << "\" \"" << line.amount.toStdString() << '"'
             << (line.bold ? " bold" : "") << " @" << line.top;
}
bool operator==(const Line& a, const Line& b) {
  return a.description == b.description && a.amount == b.amount && a.bold == b.bold && a.top == b.top;
}

frmRatingForm& form() {
  frmRatingForm& f = RatingForm();
  // The window builds its result area itself; a bare panel stands in while it does not.
  if (!RatingFormControls().lblRatingAmount[0]) buildResultArea(f.resultArea(), new QWidget(&f));
  return f;
}

// The lines of the breakdown a user sees, top to bottom.
std::vector<Line> shownLines() {
  std::vector<Line> lines;
  for (int k = 0; k < frmRatingForm::kDescriptionLines; ++k) {
    QLabel* description = RatingFormControls().lblRatingDescription[k];
    QLabel* amount = RatingFormControls().lblRatingAmount[k];
    EXPECT_EQ(description->isHidden(), amount->isHidden()) << "line " << k;
    EXPECT_EQ(description->y(), amount->y()) << "line " << k;
    if (description->isHidden()) continue;
    EXPECT_EQ(description->font().bold(), amount->font().bold()) << "line " << k;
    lines.push_back({description->text(), amount->text(), description->font().bold(), description->y()});
  }
  return lines;
}

// Design Y of each rule shown (0 for a hidden one).
std::pair<int, int> ruleYs() {
  auto y = [](QFrame* rule) { return rule->isHidden() ? 0 : rule->y(); };
  return {y(RatingFormControls().linRatingLine1), y(RatingFormControls().linRatingLine2)};
}

class ChargeBreakdownTest : public ::testing::Test {
protected:
  void SetUp() override {
    form();
  }

  // A 1000 lb article at $25.60 per hundredweight, rated on its weight, and on top of it the
  // slots of the case.
  void rate(const Slots& extra) {
    const Slots base = {{13, "25.6"}, {14, "256"}, {51, "1000"}, {52, "256"}, {53, "A"}, {54, "0"},
                        {55, "0"},    {56, "0"},   {57, "0"},    {58, "1000"}, {59, "256"}, {60, "0"},
                        {61, "0"},    {0, "256"},  {63, "256"},  {62, "0.00"}, {64, "0"},  {65, "0"},
                        {66, "0"},    {69, "0"}};
    for (const auto& [slot, text] : base) putShipmentField(static_cast<int16_t>(slot), text);
    for (const auto& [slot, text] : extra) putShipmentField(static_cast<int16_t>(slot), text);
    ShowRatingResults(RatingForm());
  }

  ProgramFolder folder;
};

// A $551.82 shipment with a 62% discount ($342.13) leaves $209.69; 12.5% fuel on that is $26.21.
const Slots kDiscount = {{52, "551.82"}, {59, "551.82"}, {60, "62"}, {61, "342.13"}, {0, "209.69"}, {63, "209.69"}};
const Slots kFuelOnDiscount = {{64, "12.5"}, {65, "26.21"}, {66, "235.9"}};
const Slots kFuel = {{64, "12.5"}, {65, "32"}, {66, "288"}};  // on $256.00
const Slots kAccessorial = {{62, "45.50"}};
const Slots kDelivery = {{69, "1500"}};  // cents

Slots merged(std::initializer_list<Slots> parts) {
  Slots all;
  for (const Slots& part : parts) {
    for (const auto& [slot, text] : part) all[slot] = text;  // later parts win
  }
  return all;
}

struct LayoutCase {
  int layout;
  Slots fields;
  std::vector<Line> lines;
  std::pair<int, int> rules;
};

TEST_F(ChargeBreakdownTest, EachOfTheSixteenLayoutsShowsItsLinesInPlace) {
  const Line discount{"Less 62% discount", "($342.13)", false, 303};
  const Line subtotal{"Subtotal", "$209.69", false, 329};
  const std::vector<LayoutCase> cases = {
      {1, {}, {}, {0, 0}},
      {2, kDiscount, {discount, {"Total", "$209.69", true, 329}}, {320, 0}},
      {3, kFuel, {{"Plus 12.5% fuel surcharge", "$32.00", false, 303}, {"Total", "$288.00", true, 329}}, {320, 0}},
      {4, kAccessorial, {{"Accessorial Charge", "$45.50", false, 303}, {"Total", "$301.50", true, 329}}, {320, 0}},
      {5,
       merged({kFuel, kAccessorial}),
       {{"Plus 12.5% fuel surcharge", "$32.00", false, 303},
        {"Accessorial Charge", "$45.50", false, 320},
        {"Total", "$333.50", true, 348}},
       {0, 340}},
      {6,
       merged({kDiscount, kFuelOnDiscount}),
       {discount, subtotal, {"Plus 12.5% fuel surcharge", "$26.21", false, 348}, {"Total", "$235.90", true, 372}},
       {320, 365}},
      {7,
       merged({kDiscount, kAccessorial}),
       {discount, subtotal, {"Accessorial Charge", "$45.50", false, 348}, {"Total", "$255.19", true, 372}},
       {320, 365}},
      {8,
       merged({kDiscount, kFuelOnDiscount, kAccessorial}),
       {discount,
        subtotal,
        {"Plus 12.5% fuel surcharge", "$26.21", false, 348},
        {"Accessorial Charge", "$45.50", false, 367},
        {"Total", "$281.40", true, 391}},
       {320, 384}},
      {9, kDelivery, {{"Delivery Surcharge", "$15.00", false, 303}, {"Total", "$271.00", true, 329}}, {320, 0}},
      {10,
       merged({kDiscount, kDelivery}),
       {discount, subtotal, {"Delivery Surcharge", "$15.00", false, 348}, {"Total", "$224.69", true, 372}},
       {320, 365}},
      {11,
       merged({kFuel, kDelivery}),
       {{"Plus 12.5% fuel surcharge", "$32.00", false, 303},
        {"Delivery Surcharge", "$15.00", false, 320},
        {"Total", "$303.00", true, 348}},
       {0, 340}},
      {12,
       merged({kAccessorial, kDelivery}),
       {{"Accessorial Charge", "$45.50", false, 303},
        {"Delivery Surcharge", "$15.00", false, 320},
        {"Total", "$316.50", true, 348}},
       {0, 340}},
      {13,
       merged({kFuel, kAccessorial, kDelivery}),
       {{"Plus 12.5% fuel surcharge", "$32.00", false, 303},
        {"Accessorial Charge", "$45.50", false, 320},
        {"Delivery Surcharge", "$15.00", false, 337},
        {"Total", "$348.50", true, 363}},
       {0, 356}},
      {14,
       merged({kDiscount, kFuelOnDiscount, kDelivery}),
       {discount,
        subtotal,
        {"Plus 12.5% fuel surcharge", "$26.21", false, 348},
        {"Delivery Surcharge", "$15.00", false, 367},
        {"Total", "$250.90", true, 391}},
       {320, 384}},
      {15,
       merged({kDiscount, kAccessorial, kDelivery}),
       {discount,
        subtotal,
        {"Accessorial Charge", "$45.50", false, 348},
        {"Delivery Surcharge", "$15.00", false, 367},
        {"Total", "$270.19", true, 391}},
       {320, 384}},
      {16,
       merged({kDiscount, kFuelOnDiscount, kAccessorial, kDelivery}),
       {discount,
        subtotal,
        {"Plus 12.5% fuel surcharge", "$26.21", false, 348},
        {"Accessorial Charge", "$45.50", false, 367},
        {"Delivery Surcharge", "$15.00", false, 386},
        {"Total", "$296.40", true, 408}},
       {320, 406}},
  };
  // Run case 16 first and the rest after it, so that every case also shows it puts back what the
  // fullest layout moved and showed.
  rate(cases.back().fields);
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "layout " << c.layout);
    rate(c.fields);
    EXPECT_EQ(shownLines(), c.lines);
    EXPECT_EQ(ruleYs(), c.rules);
    // Alone, the rated-as line is the total; under a breakdown it is the subtotal.
    const bool alone = c.layout == 1;
    EXPECT_EQ(RatingFormControls().lblRatingRatedAsLit->text(), alone ? "Total" : "Subtotal");
    EXPECT_EQ(RatingFormControls().lblRatingRatedAsLit->font().bold(), alone);
    EXPECT_EQ(RatingFormControls().lblRatingRatedAsAmt->font().bold(), alone);
    EXPECT_EQ(RatingFormControls().lblRatingRatedAsWeight->text(), "1000");
  }
}

TEST_F(ChargeBreakdownTest, ArticleRowsSumsAndRatedAsLine) {
  rate({{17, "0"}, {18, "0"}, {21, "19.85"}, {22, "1234.5"}, {51, " 1500 "}, {52, "1490.5"}, {59, "1490.5"}});
  EXPECT_EQ(RatingFormControls().lblRatingFormRate[0]->text(), "$25.60");
  EXPECT_EQ(RatingFormControls().lblRatingFormCharge[0]->text(), "$256.00");
  EXPECT_EQ(RatingFormControls().lblRatingFormRate[1]->text(), "");  // a row with no rate shows nothing
  EXPECT_EQ(RatingFormControls().lblRatingFormCharge[1]->text(), "");
  EXPECT_EQ(RatingFormControls().lblRatingFormRate[2]->text(), "$19.85");
  EXPECT_EQ(RatingFormControls().lblRatingFormCharge[2]->text(), "$1,234.50");
  EXPECT_EQ(RatingFormControls().lblRatingTotalWeight->text(), " 1500 ");  // as the slot holds it
  EXPECT_EQ(RatingFormControls().lblRatingChargeSum->text(), "$1,490.50");
  EXPECT_EQ(RatingFormControls().lblRatingRatedAsAmt->text(), "$1,490.50");
  // Compute tells a shown result by the amount after its currency sign.
  EXPECT_GT(platform::numericValue(RatingFormControls().lblRatingRatedAsAmt->text().mid(1)), 0);
  // The origin box is ready for the next shipment, its text selected.
  RatingFormControls().txtRatingFormOriginZip->setText("75201");
  rate({});
  EXPECT_EQ(RatingFormControls().txtRatingFormOriginZip->selectedText(), "75201");
}

TEST_F(ChargeBreakdownTest, RatedAsCodesChooseTheLiteral) {
  struct Case {
    const char* code;
    Slots extra;
    const char* literal;
    const char* weight;
    bool bold;
    int left;
    int width;
  };
  const Case cases[] = {
      {"B", {{59, "95"}}, "Absolute MC", "", true, 400, 74},
      {"M", {{59, "98.5"}}, "Minimum", "", true, 400, 74},
      {"M", merged({{{59, "98.5"}}, kAccessorial}), "Minimum", "", false, 400, 74},
      {"P", {{59, "41.25"}}, "Package Rate", "", true, 380, 100},
      {"P", merged({{{59, "41.25"}}, kFuel}), "Package Rate", "", false, 380, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.code << " " << c.literal << (c.bold ? " alone" : ""));
    Slots fields = c.extra;
    fields[53] = c.code;
    fields[52] = "0";
    rate(fields);
    EXPECT_EQ(RatingFormControls().lblRatingRatedAsLit->text(), c.literal);
    EXPECT_EQ(RatingFormControls().lblRatingRatedAsWeight->text(), c.weight);
    EXPECT_EQ(RatingFormControls().lblRatingRatedAsLit->font().bold(), c.bold);
    EXPECT_EQ(RatingFormControls().lblRatingRatedAsLit->geometry(), QRect(resultAreaPoint(c.left, 283), QSize(c.width, RatingFormControls().lblRatingRatedAsLit->height())));
    EXPECT_EQ(RatingFormControls().lblRatingChargeSum->text(), "");  // no article sum beside a minimum
  }
}

TEST_F(ChargeBreakdownTest, DeficitLineShownForDeficitRatingOnly) {
  rate({{53, "D"}, {54, " 500 "}, {55, "65  "}, {56, "12"}, {57, "60"}, {58, "1500"}, {59, "316"}});
  EXPECT_EQ(RatingFormControls().lblRatingDeficitWeight->text(), "500");
  EXPECT_EQ(RatingFormControls().lblRatingDeficitClass->text(), "65  ");
  EXPECT_EQ(RatingFormControls().lblRatingDeficitRate->text(), "$12.00");
  EXPECT_EQ(RatingFormControls().lblRatingDeficitCharge->text(), "$60.00");
  EXPECT_EQ(RatingFormControls().lblRatingRatedAsWeight->text(), "1500");
  // Shown again for a shipment rated on its weight, the deficit line of the last one goes.
  rate({});
  EXPECT_EQ(RatingFormControls().lblRatingDeficitWeight->text(), "");
  EXPECT_EQ(RatingFormControls().lblRatingDeficitCharge->text(), "");
}

TEST_F(ChargeBreakdownTest, PercentsDropATrailingPoint) {
  rate(merged({kDiscount, {{60, "12.5"}}}));
  ASSERT_FALSE(shownLines().empty());
  EXPECT_EQ(shownLines()[0].description, "Less 12.5% discount");
  rate(merged({kDiscount, {{60, "62.00"}}}));
  EXPECT_EQ(shownLines()[0].description, "Less 62% discount");
}

TEST_F(ChargeBreakdownTest, AbsoluteMinimumTakesNoDiscountLine) {
  // An absolute minimum with a discount percent left in its slot: the first further charge takes
  // line 0, and no empty line is shown under the total.
  rate({{53, "B"}, {59, "95"}, {0, "95"}, {63, "95"}, {60, "10"}, {61, "9.5"}, {62, "45.50"}});
  const std::vector<Line> expected = {{"Accessorial Charge", "$45.50", false, 303}, {"Total", "$140.50", true, 329}};
  EXPECT_EQ(shownLines(), expected);
}

TEST_F(ChargeBreakdownTest, SpecialServicesLabelNamesTheAccessorialLine) {
  folder.writeIni("[Main Menu]\r\nAccessorial Label=Special Services\r\n");
  rate(kAccessorial);
  ASSERT_FALSE(shownLines().empty());
  EXPECT_EQ(shownLines()[0].description, "Plus special service charge");
}

TEST_F(ChargeBreakdownTest, NoteLineTellsDiscountedRatesOrTheExchangeRate) {
  QLabel* note = RatingFormControls().lblRatesAreDiscounted;
  rate({});
  EXPECT_TRUE(note->isHidden());

  ProfileRecord profile = newProfileRecord("RATES BUILT IN");
  profile.DiscountsApply = "R";
  ProfileHandler(kProfileSetCurrent, profile);
  rate({});
  EXPECT_FALSE(note->isHidden());
  EXPECT_EQ(note->text(), "Rates per CWT are discounted");
  EXPECT_EQ(note->x(), resultAreaPoint(327, 0).x());
  EXPECT_TRUE(note->font().italic());

  // With an exchange rate the note tells it instead, moved, left-justified and upright.
  folder.writeIni("[Rating]\r\nConversion Value=1.3\r\n");
  rate(kAccessorial);
  EXPECT_FALSE(note->isHidden());
  EXPECT_EQ(note->text(), "Currency Exchange Rate  1.3");
  EXPECT_EQ(note->x(), resultAreaPoint(348, 0).x());
  EXPECT_TRUE(note->alignment() & Qt::AlignLeft);
  EXPECT_FALSE(note->font().italic());

  // Without it again, the discount note is back in italics.
  folder.writeIni("[Rating]\r\n");
  rate({});
  EXPECT_EQ(note->text(), "Rates per CWT are discounted");
  EXPECT_EQ(note->x(), resultAreaPoint(327, 0).x());
  EXPECT_TRUE(note->font().italic());
}

TEST_F(ChargeBreakdownTest, CanadianDollarTexts) {
  folder.writeIni("[Rating]\r\nConversion Value=1.25\r\n");
  QLabel* note = RatingFormControls().lblRatesAreDiscounted;

  // Alone: the Canadian total gets a line of its own, and the accessorial button goes.
  RatingFormControls().cmdRatingAccessorials->setEnabled(true);
  rate({});
  EXPECT_EQ(RatingFormControls().lblRatingRatedAsLit->text(), "Total US");
  EXPECT_EQ(shownLines(), (std::vector<Line>{{"Total Canadian", "$320.00", true, 303}}));
  EXPECT_FALSE(note->isHidden());
  EXPECT_EQ(note->text(), "Currency Exchange Rate  1.25");
  EXPECT_FALSE(RatingFormControls().cmdRatingAccessorials->isEnabled());

  rate({{53, "M"}, {59, "98.5"}});
  EXPECT_EQ(RatingFormControls().lblRatingRatedAsLit->text(), "Minimum US");
  EXPECT_EQ(shownLines(), (std::vector<Line>{{"Minimum Canadian", "$123.13", true, 303}}));

  // Under a breakdown the Canadian figure stands inside the total's description (209.69 x 1.25
  // = 262.1125; 281.40 x 1.25 = 351.75); the amount column keeps US dollars.
  rate(kDiscount);
  EXPECT_EQ(RatingFormControls().lblRatingRatedAsLit->text(), "Subtotal");
  EXPECT_EQ(shownLines()[1], (Line{"Total    CAN  $262.11       US", "$209.69", true, 329}));
  rate(merged({kDiscount, kFuelOnDiscount}));
  EXPECT_EQ(shownLines()[3], (Line{"Total    CAN  $294.88       US", "$235.90", true, 372}));
  rate(merged({kDiscount, kFuelOnDiscount, kAccessorial}));
  EXPECT_EQ(shownLines()[4], (Line{"Total    CAN $351.75     US", "$281.40", true, 391}));
  // The delivery surcharge's total has no Canadian form.
  rate(kDelivery);
  EXPECT_EQ(shownLines()[1], (Line{"Total", "$271.00", true, 329}));

  // An absolute minimum: the Canadian figure first takes line 0, which the first further charge
  // then overwrites.
  rate({{53, "B"}, {59, "95"}});
  EXPECT_EQ(RatingFormControls().lblRatingRatedAsLit->text(), "US Absolute MC");
  EXPECT_EQ(RatingFormControls().lblRatingRatedAsLit->x(), resultAreaPoint(383, 0).x());
  EXPECT_EQ(shownLines(), (std::vector<Line>{{"Canadian Absolute MC", "$118.75", true, 303}}));
  rate({{53, "B"}, {59, "95"}, {0, "95"}, {63, "95"}, {62, "45.50"}});
  EXPECT_EQ(shownLines(), (std::vector<Line>{{"Accessorial Charge", "$45.50", false, 303},
                                             {"Total    CAN $175.63     US", "$140.50", true, 329}}));
}

TEST_F(ChargeBreakdownTest, NoOrNegativeExchangeRateShowsNoCanadianText) {
  for (const char* value : {"0", "-1.1"}) {
    SCOPED_TRACE(value);
    folder.writeIni(QByteArray("[Rating]\r\nConversion Value=") + value + "\r\n");
    rate(kDiscount);
    EXPECT_EQ(shownLines()[1], (Line{"Total", "$209.69", true, 329}));
    EXPECT_EQ(RatingFormControls().lblRatingRatedAsLit->text(), "Subtotal");
    EXPECT_TRUE(RatingFormControls().lblRatesAreDiscounted->isHidden());
  }
  EXPECT_EQ(RatingFormControls().lblRatesAreDiscounted->text(), "Currency Exchange Rate  -1.1");
}

TEST(ChargeLayoutCaseTest, OnlyAnExactZeroIsAbsent) {
  struct Case {
    double d, f, a, s;
    ChargeLayoutCase expected;
  };
  const Case cases[] = {
      {0, 0, 0, 0, 1},      {0.001, 0, 0, 0, 2}, {0, -3, 0, 0, 3},  {0, 0, 0.001, 0, 4}, {0, 1, 1, 0, 5},
      {1, 1, 0, 0, 6},      {1, 0, 1, 0, 7},     {1, 1, 1, 0, 8},   {0, 0, 0, 0.001, 9}, {1, 0, 0, 1, 10},
      {0, 1, 0, 1, 11},     {0, 0, 1, 1, 12},    {0, 1, 1, 1, 13},  {1, 1, 0, 1, 14},    {1, 0, 1, 1, 15},
      {1, 1, 1, 1, 16},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(chargeLayoutCaseOf(c.d, c.f, c.a, c.s), c.expected) << c.d << ' ' << c.f << ' ' << c.a << ' ' << c.s;
  }
}

}  // namespace

// The rules of the result panel worked out without a window: which breakdown lines a rated
// shipment shows and where, the rated-as line, the Canadian captions and the note line. Figures are
// worked out by hand from the shipment given.
#include "ratingui/rating_display.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

// googletest finds this by argument-dependent lookup. QString is in the global namespace, so the
// function has to stand outside the unnamed namespace below; with it a failed comparison prints
// readable text.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace {

// The defaulted comparison takes in all four members, so a line with the right text but the wrong
// weight of type or the wrong top still fails its case.
struct Shown {
  QString description;
  QString amount;
  bool bold;
  int top;
  bool operator==(const Shown&) const = default;
};

// Gives failures a compact form, such as "Total" "$209.69" bold @329, also for each element when
// whole vectors are compared.
std::ostream& operator<<(std::ostream& out, const Shown& line) {
  return out << '"' << line.description.toStdString() << "\" \"" << line.amount.toStdString() << '"'
             << (line.bold ? " bold" : "") << " @" << line.top;
}

// The breakdown lines a user sees, top to bottom.
std::vector<Shown> shownLines(const RatingDisplay& d) {
  std::vector<Shown> lines;
  for (int k = 0; k < kRatingDescriptionLines; ++k) {
    if (k >= d.plan.shownLines && !(k == 0 && d.firstLineShown)) continue;
    // An ASSERT cannot be used in a function that returns a value. The failure is recorded here
    // and the next line skips the empty entry, which must not be dereferenced.
    EXPECT_TRUE(d.lines[k].has_value()) << "line " << k << " shown but never written";
    if (!d.lines[k]) continue;
    lines.push_back({d.lines[k]->description, d.lines[k]->amount, d.bold[k], d.plan.tops[k]});
  }
  return lines;
}

// A 1000 lb article at $25.60 per hundredweight, rated on its weight: $256.00.
RatedShipment weightRated() {
  RatedShipment s;
  s.articleRates[0] = 25.6;
  s.articleCharges[0] = 256;
  s.totalWeight = QStringLiteral("1000");
  s.chargeSubtotal = 256;
  s.ratedAs = QStringLiteral("A");
  s.billedWeight = QStringLiteral("  1000");
  s.ratedAsCharge = 256;
  s.ratedCharge = 256;
  s.charge = 256;
  return s;
}

// $551.82 less 62% ($342.13) leaves $209.69.
RatedShipment discounted() {
  // Only the charge fields are replaced; the article figures stay at $256.00. The record therefore
  // suits tests of the charge lines, not tests that relate the articles to the subtotal.
  RatedShipment s = weightRated();
  s.chargeSubtotal = 551.82;
  s.ratedAsCharge = 551.82;
  s.discountPercent = 62;
  s.discountAmount = 342.13;
  s.ratedCharge = 209.69;
  s.charge = 209.69;
  return s;
}

// 12.5% fuel on the $209.69 left after the discount is $26.21, $235.90 in all.
RatedShipment discountedWithFuel() {
  RatedShipment s = discounted();
  s.fuelPercent = 12.5;
  s.fuelSurcharge = 26.21;
  // The total with fuel is a stored figure of its own, so a change to the percent or the surcharge
  // needs this one worked out again as well.
  s.chargeWithFuel = 235.9;
  return s;
}

// Each case checks both the layout number and the lines that come of it. A delivery surcharge
// moves the number up by 8: from 1 to 9 on the plain shipment, from 8 to 16 where discount, fuel
// and accessorial are already there.
TEST(RatingDisplay, ChargeLinesFollowTheOptionalChargesOfTheShipment) {
  // Shared by the cases with a discount, where it stands first at 303. The amount is in
  // parentheses because it is taken off.
  const Shown discount{"Less 62% discount", "($342.13)", false, 303};
  struct Case {
    const char* name;
    RatedShipment shipment;
    ChargeLayoutCase layout;
    std::vector<Shown> lines;
  };
  RatedShipment accessorial = weightRated();
  accessorial.accessorialTotal = 45.5;
  RatedShipment specialServices = accessorial;
  // The flag changes the caption only: the layout stays 4 and the total stays 256.00 + 45.50 =
  // 301.50.
  specialServices.specialServices = true;
  RatedShipment fuelAndAccessorial = discountedWithFuel();
  fuelAndAccessorial.accessorialTotal = 45.5;
  RatedShipment delivery = weightRated();
  // The other amounts of the record are dollars. 1250 shows as $12.50 and brings the total to
  // 256.00 + 12.50 = 268.50.
  delivery.deliverySurcharge = 1250;  // cents
  RatedShipment everything = fuelAndAccessorial;
  everything.deliverySurcharge = 1250;
  // An absolute minimum carries no discount line, whatever percent the record holds.
  RatedShipment absolute = discounted();
  absolute.ratedAs = QStringLiteral("B");
  // The tops follow no single step. From the subtotal on, lines are 19 apart (329, 348, 367, 386),
  // but the total comes 24 below the line before it in layouts 6 and 8 and 22 below it in layout
  // 16, so each expected top is written out.
  const std::vector<Case> cases = {
      {"nothing", weightRated(), 1, {}},
      {"discount", discounted(), 2, {discount, {"Total", "$209.69", true, 329}}},
      {"discount and fuel",
       discountedWithFuel(),
       6,
       {discount,
        {"Subtotal", "$209.69", false, 329},
        {"Plus 12.5% fuel surcharge", "$26.21", false, 348},
        {"Total", "$235.90", true, 372}}},
      {"accessorial", accessorial, 4, {{"Accessorial Charge", "$45.50", false, 303}, {"Total", "$301.50", true, 329}}},
      {"special services",
       specialServices,
       4,
       {{"Plus special service charge", "$45.50", false, 303}, {"Total", "$301.50", true, 329}}},
      // The accessorial total adds to the charge with fuel: 235.90 + 45.50.
      {"discount, fuel and accessorial",
       fuelAndAccessorial,
       8,
       {discount,
        {"Subtotal", "$209.69", false, 329},
        {"Plus 12.5% fuel surcharge", "$26.21", false, 348},
        {"Accessorial Charge", "$45.50", false, 367},
        {"Total", "$281.40", true, 391}}},
      {"delivery", delivery, 9, {{"Delivery Surcharge", "$12.50", false, 303}, {"Total", "$268.50", true, 329}}},
      // 235.90 + 45.50 + 12.50.
      {"all four",
       everything,
       16,
       {discount,
        {"Subtotal", "$209.69", false, 329},
        {"Plus 12.5% fuel surcharge", "$26.21", false, 348},
        {"Accessorial Charge", "$45.50", false, 367},
        {"Delivery Surcharge", "$12.50", false, 386},
        {"Total", "$293.90", true, 408}}},
      {"absolute minimum", absolute, 1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const RatingDisplay d = ratingDisplayOf(c.shipment);
    EXPECT_EQ(d.layout, c.layout);
    EXPECT_EQ(shownLines(d), c.lines);
  }
}

// Asks for the plan by layout number, without a shipment, which also reaches layouts that the
// shipments above do not produce.
TEST(RatingDisplay, RulesStandWhereTheLayoutPutsThem) {
  struct Case {
    ChargeLayoutCase layout;
    int shownLines;
    bool rule1, rule2;
    int rule2Y;
  };
  // Where the second rule is hidden its position is still compared and has to be 365. Layout 17
  // lies past the one with all four charges and gets the same plan as layout 1. In layout 16 the
  // rule at 406 stands 2 above the total's top at 408.
  const Case cases[] = {{1, 0, false, false, 365}, {2, 2, true, false, 365}, {5, 3, false, true, 340},
                        {7, 4, true, true, 365},   {13, 4, false, true, 356}, {15, 5, true, true, 384},
                        {16, 6, true, true, 406},  {17, 0, false, false, 365}};
  for (const Case& c : cases) {
    const ChargeLinesPlan p = chargeLinesPlanOf(c.layout);
    EXPECT_EQ(p.shownLines, c.shownLines) << c.layout;
    EXPECT_EQ(p.rule1, c.rule1) << c.layout;
    EXPECT_EQ(p.rule2, c.rule2) << c.layout;
    EXPECT_EQ(p.rule2Y, c.rule2Y) << c.layout;
  }
}

TEST(RatingDisplay, RatedAsLineNamesHowTheShipmentWasRated) {
  struct Case {
    QString ratedAs;
    bool withDiscount;
    QString caption;
    QString weight;
    bool bold;
    QString chargeSum;
  };
  // A discount turns the caption of "A" into a subtotal and takes away its bold. "M" keeps its
  // caption but loses the bold too, while "B" stays bold because no discount line follows it.
  const Case cases[] = {
      {"A", false, "Total", "1000", true, "$256.00"},
      {"A", true, "Subtotal", "1000", false, "$551.82"},
      {"M", false, "Minimum", "", true, ""},
      {"M", true, "Minimum", "", false, ""},
      {"P", false, "Package Rate", "", true, ""},
      {"B", true, "Absolute MC", "", true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ratedAs.toStdString() + (c.withDiscount ? " discounted" : ""));
    RatedShipment s = c.withDiscount ? discounted() : weightRated();
    s.ratedAs = c.ratedAs;
    const RatingDisplay d = ratingDisplayOf(s);
    EXPECT_EQ(d.ratedAsCaption, c.caption);
    EXPECT_EQ(d.ratedAsWeight, c.weight);
    EXPECT_EQ(d.ratedAsBold, c.bold);
    EXPECT_EQ(d.chargeSum, c.chargeSum);
    // The amount is shown for every code here, whereas the weight and the sum of charges appear
    // for "A" alone. The caption of "P" starts 20 further left than the others.
    EXPECT_EQ(d.ratedAsAmount, c.withDiscount ? "$551.82" : "$256.00");
    EXPECT_EQ(d.ratedAsLeft, c.ratedAs == "P" ? 380 : 400);
  }
}

TEST(RatingDisplay, ArticleAndDeficitFiguresShowOnlyWhereRated) {
  RatedShipment s = weightRated();
  s.ratedAs = QStringLiteral("D");
  // The blanks around the weight must not reach the panel. The figures agree with each other: 500
  // lb at $12.10 per hundredweight is $60.50.
  s.deficitWeight = QStringLiteral("   500 ");
  s.deficitClass = QStringLiteral("50");
  s.deficitRate = 12.1;
  s.deficitCharge = 60.5;
  const RatingDisplay d = ratingDisplayOf(s);
  EXPECT_EQ(d.articleRates[0], "$25.60");
  EXPECT_EQ(d.articleCharges[0], "$256.00");
  EXPECT_EQ(d.articleRates[1], "");
  EXPECT_EQ(d.articleCharges[1], "");
  EXPECT_EQ(d.deficitWeight, "500");
  EXPECT_EQ(d.deficitClass, "50");
  EXPECT_EQ(d.deficitRate, "$12.10");
  EXPECT_EQ(d.deficitCharge, "$60.50");

  const RatingDisplay plain = ratingDisplayOf(weightRated());
  // Joining the four texts checks them at once, since the result is empty only if each part is. A
  // zero rate or charge must show as nothing, not as "$0.00".
  EXPECT_EQ(plain.deficitWeight + plain.deficitClass + plain.deficitRate + plain.deficitCharge, "");
}

// With an exchange rate of 1.25 the figures are US dollars and the Canadian figure stands beside.
TEST(RatingDisplay, CanadianCaptionsCarryTheConvertedFigures) {
  struct Case {
    const char* name;
    RatedShipment shipment;
    QString caption;
    int captionLeft;
    std::vector<Shown> lines;
    bool noteShown;
    bool accessorialsOff;
  };
  RatedShipment absolute = weightRated();
  absolute.ratedAs = QStringLiteral("B");
  RatedShipment minimum = weightRated();
  minimum.ratedAs = QStringLiteral("M");
  RatedShipment accessorial = weightRated();
  accessorial.accessorialTotal = 45.5;
  // The converted figure goes on a line of its own if nothing else is charged, and into the
  // caption of the total once a discount or accessorial line is there. Captions are compared
  // exactly, with their runs of blanks.
  const std::vector<Case> cases = {
      // 256.00 x 1.25 = 320.00
      {"alone", weightRated(), "Total US", 400, {{"Total Canadian", "$320.00", true, 303}}, true, true},
      {"absolute minimum", absolute, "US Absolute MC", 383, {{"Canadian Absolute MC", "$320.00", true, 303}}, true, false},
      {"minimum", minimum, "Minimum US", 400, {{"Minimum Canadian", "$320.00", true, 303}}, true, false},
      // 209.69 x 1.25 = 262.1125
      {"discount",
       discounted(),
       "Subtotal",
       400,
       {{"Less 62% discount", "($342.13)", false, 303}, {"Total    CAN  $262.11       US", "$209.69", true, 329}},
       true,
       false},
      // 301.50 x 1.25 = 376.875; the narrow total shows no note.
      {"accessorial",
       accessorial,
       "Subtotal",
       400,
       {{"Accessorial Charge", "$45.50", false, 303}, {"Total    CAN $376.88     US", "$301.50", true, 329}},
       false,
       false},
  };
  // Taken by value because the loop sets the exchange rate on the shipment and the table is const.
  for (Case c : cases) {
    SCOPED_TRACE(c.name);
    // 1.25 is exact in binary, so neither the products nor the rate printed in the note pick up a
    // float remainder.
    c.shipment.conversion = 1.25f;
    const RatingDisplay d = ratingDisplayOf(c.shipment);
    EXPECT_EQ(d.ratedAsCaption, c.caption);
    EXPECT_EQ(d.ratedAsLeft, c.captionLeft);
    EXPECT_EQ(shownLines(d), c.lines);
    EXPECT_EQ(d.noteShown, c.noteShown);
    EXPECT_EQ(d.accessorialsOff, c.accessorialsOff);
    // The note is filled in even in the accessorial case, where noteShown is false, so whoever
    // draws the panel has to look at the flag and not at whether the text is empty.
    EXPECT_EQ(d.note, "Currency Exchange Rate  1.25");
    EXPECT_EQ(d.noteLeft, 348);
    EXPECT_TRUE(d.noteAlignedLeft);
    EXPECT_FALSE(d.noteItalic);
  }
}

TEST(RatingDisplay, DiscountNoteShowsWhenTheProfileRatesCarryTheDiscounts) {
  RatedShipment s = weightRated();
  // The same shipment without the flag shows no note, which ties the note below to
  // discountsInRates alone.
  EXPECT_FALSE(ratingDisplayOf(s).noteShown);
  s.discountsInRates = true;
  const RatingDisplay d = ratingDisplayOf(s);
  EXPECT_TRUE(d.noteShown);
  EXPECT_EQ(d.note, "Rates per CWT are discounted");
  EXPECT_TRUE(d.noteItalic);
  EXPECT_EQ(d.noteLeft, 327);
  EXPECT_FALSE(d.noteAlignedLeft);
}

}  // namespace

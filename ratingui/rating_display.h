#pragma once
// What the result panel of the rating window shows for a rated shipment, worked out without the
// window: the article figures, the sums, the rated-as line, the charge breakdown with its layout,
// and the note line. The window draws a RatingDisplay as it is given.
#include <QString>

#include <array>
#include <cstdint>
#include <optional>

inline constexpr int kRatingArticleRows = 7;
inline constexpr int kRatingDescriptionLines = 6;

// Which of the four optional charges a rated shipment has, 1 to 16:
//   1 none   2 D   3 F   4 A   5 F,A   6 D,F   7 D,A   8 D,F,A
//   9 S     10 D,S 11 F,S 12 A,S 13 F,A,S 14 D,F,S 15 D,A,S 16 D,F,A,S
// (D discount, F fuel surcharge, A accessorial total, S delivery surcharge). Only an exact 0 is
// absent.
using ChargeLayoutCase = int16_t;
ChargeLayoutCase chargeLayoutCaseOf(double discount, double fuel, double accessorial, double delivery);

// Where the charge lines and rules of a layout case stand (design heights): the first shownLines
// lines shown, each line at its top, each rule at its height and shown or not.
struct ChargeLinesPlan {
  int shownLines = 0;
  std::array<int, kRatingDescriptionLines> tops = {303, 329, 348, 372, 391, 408};
  bool rule1 = false;
  bool rule2 = false;
  int rule1Y = 320;
  int rule2Y = 365;
};
// The plan of a case; case 1 (nothing to show) and anything outside the sixteen cases leave
// everything hidden where it stands by default.
ChargeLinesPlan chargeLinesPlanOf(ChargeLayoutCase layoutCase);

// The rated shipment as the result panel reads it: the shipment record's figures and texts, the
// exchange rate, the accessorial caption and the profile's discount setting.
struct RatedShipment {
  std::array<double, kRatingArticleRows> articleRates{};
  std::array<double, kRatingArticleRows> articleCharges{};
  QString totalWeight;
  double chargeSubtotal = 0;
  QString ratedAs;
  QString deficitWeight;
  QString deficitClass;
  double deficitRate = 0;
  double deficitCharge = 0;
  QString billedWeight;
  double ratedAsCharge = 0;
  double discountPercent = 0;
  double discountAmount = 0;
  double ratedCharge = 0;
  double charge = 0;
  double fuelPercent = 0;
  double fuelSurcharge = 0;
  double chargeWithFuel = 0;
  double accessorialTotal = 0;
  // In cents.
  double deliverySurcharge = 0;
  float conversion = 0;
  // The accessorial caption reads "Special Services".
  bool specialServices = false;
  // The profile's rates already carry its discounts ("R").
  bool discountsInRates = false;
};

// One line of the charge breakdown.
struct ChargeLine {
  QString description;
  QString amount;
  bool operator==(const ChargeLine&) const = default;
};

struct RatingDisplay {
  // Empty texts are empty labels.
  std::array<QString, kRatingArticleRows> articleRates;
  std::array<QString, kRatingArticleRows> articleCharges;
  QString totalWeight;
  QString chargeSum;
  QString deficitWeight, deficitClass, deficitRate, deficitCharge;

  QString ratedAsCaption;
  // Design left and width of the rated-as caption.
  int ratedAsLeft = 400;
  int ratedAsWidth = 74;
  QString ratedAsWeight;
  QString ratedAsAmount;
  bool ratedAsBold = false;

  ChargeLayoutCase layout = 1;
  ChargeLinesPlan plan;
  // The lines a rating writes; a line left out keeps its text (its label is hidden by the plan).
  std::array<std::optional<ChargeLine>, kRatingDescriptionLines> lines;
  std::array<bool, kRatingDescriptionLines> bold{};
  // The Canadian figure of a lone rated-as line stands on line 0, which the plan leaves hidden.
  bool firstLineShown = false;

  QString note;
  // Design left of the note; it is aligned left when it shows the exchange rate.
  int noteLeft = 327;
  bool noteAlignedLeft = false;
  bool noteItalic = true;
  bool noteShown = false;

  // The accessorial charges are not offered on a lone Canadian total.
  bool accessorialsOff = false;
};

RatingDisplay ratingDisplayOf(const RatedShipment& shipment);

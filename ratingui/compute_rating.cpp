#include "ratingui/compute_rating.h"

#include "common/text_fields.h"
#include "engine/charges_after_rating.h"
#include "engine/freight_classes.h"
#include "engine/lane_rating.h"
#include "engine/rate_computation.h"
#include "engine/shipment_fields.h"
#include "engine/tariff_files.h"
#include "geo/service_guide.h"
#include "output/save_shipment_line.h"
#include "platform/interaction.h"
#include "platform/kept_files.h"
#include "platform/numbers.h"
#include "platform/settings.h"
#include "platform/text1252.h"
#include "profiles/damaged_profile_store.h"
#include "profiles/profile_handler.h"
#include "ratingui/profile_application.h"
#include "ratingui/rating_results.h"
#include "ratingui/rating_window.h"
#include "ratingui/rating_window_charges.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QStringList>

#include <algorithm>

namespace {

constexpr int kWindowRows = 7;
constexpr int kArticleLines = 10;

void showError(const QString& text) {
  platform::MsgBox(text, platform::MsgButtons::OK, platform::MsgIcon::None, QStringLiteral("Error"));
}

// The origin box selected whole and focused, ready for the next shipment.
void focusOrigin(RatingWindow& window) { window.selectOriginForNextShipment(); }

// A rating that damaged data stops: the user is told why and sees no figures.
void stopWithoutFigures(RatingWindow& window, const QString& message) {
  showError(message);
  ClearRatingResults(window, QStringLiteral("NOT CLEARED"));
  focusOrigin(window);
}

// A class text shorter than 4 characters padded with blanks to 4, written at once.
QString paddedClass(const QString& cls) {
  QString text(4, Qt::Uninitialized);
  char16_t* out = reinterpret_cast<char16_t*>(text.data());
  out = std::copy_n(reinterpret_cast<const char16_t*>(cls.constData()), cls.size(), out);
  std::fill_n(out, 4 - cls.size(), u' ');
  return text;
}

// A box's text without white space at its ends; most texts have none, and are kept as they are.
QString trimmedText(const QString& text) {
  if (text.isEmpty() || (!text.front().isSpace() && !text.back().isSpace())) return text;
  return text.trimmed();
}

// The typed article rows as the rate computation takes them: weight trimmed, class trimmed and
// padded to 4 characters, rate and charge empty for the computation to fill. (The rate
// computation passes over a weight below 0.)
ArticleTable typedArticles(const ShipmentAsTyped& shipment) {
  ArticleTable articles;
  for (int i = 1; i <= kWindowRows; ++i) {
    const QString weight = trimmedText(shipment.weights[i - 1]);
    const QString cls = trimmedText(shipment.classes[i - 1]);
    articles.at(i, ArticleTable::Weight) = weight;
    articles.at(i, ArticleTable::FreightClass) = cls.size() < 4 ? paddedClass(cls) : cls;
  }
  return articles;
}

// The slots of the rated shipment: profile, articles, weights, charges, discount and fuel.
void writeShipmentFields(const ShipmentAsTyped& shipment, const ArticleTable& articles, const RatedCharges& r) {
  putShipmentField(ShipmentSlot::ProfileName, shipment.profileName);
  for (int n = 1; n <= kArticleLines; ++n) {
    using namespace ShipmentSlot;
    putShipmentField(articleWeight(n), articles.at(n, ArticleTable::Weight));
    putShipmentField(articleClass(n), articles.at(n, ArticleTable::FreightClass));
    const double charge = platform::numericValue(articles.at(n, ArticleTable::Charge));
    const bool charged = charge != 0;
    putShipmentAmount(articleRate(n), charged ? int64_t(platform::numericValue(articles.at(n, ArticleTable::Rate))) : 0);
    putShipmentAmount(articleCharge(n), charged ? int64_t(charge) : 0);
  }
  const QString& as = r.RatedAs;
  const bool minimumLike = as == QLatin1String("M") || as == QLatin1String("B") || as == QLatin1String("P");
  const bool fixedCharge = as == QLatin1String("B") || as == QLatin1String("P");
  putShipmentWhole(ShipmentSlot::TotalWeight, r.TotalWeight);
  putShipmentAmount(ShipmentSlot::ChargeSubtotal, minimumLike ? 0 : r.ChargeSubtotal);
  putShipmentField(ShipmentSlot::RatedAs, as);
  if (as == QLatin1String("D")) {
    putShipmentWhole(ShipmentSlot::DeficitWeight, r.DeficitWeight);
    putShipmentField(ShipmentSlot::DeficitClass, r.DeficitClass);
    putShipmentAmount(ShipmentSlot::DeficitRate, r.DeficitRate);
    putShipmentAmount(ShipmentSlot::DeficitCharge, r.DeficitCharge);
  } else {
    for (int16_t slot : {ShipmentSlot::DeficitWeight, ShipmentSlot::DeficitClass, ShipmentSlot::DeficitRate,
                         ShipmentSlot::DeficitCharge})
      putShipmentField(slot, QStringLiteral("0"));
  }
  putShipmentAmount(ShipmentSlot::RatedAsCharge, fixedCharge ? r.RatedCharge : r.ChargeTotal);
  // Billed weight for every rated-as code, so that no earlier shipment's weight stays behind: a
  // package shipment is billed at its own weight, a minimum charge at none.
  if (as == QLatin1String("M")) putShipmentField(ShipmentSlot::BilledWeight, QStringLiteral("0"));
  else if (as == QLatin1String("P")) putShipmentWhole(ShipmentSlot::BilledWeight, r.TotalWeight);
  else putShipmentWhole(ShipmentSlot::BilledWeight, r.BilledWeight);
  if (!fixedCharge && r.DiscountPercent != 0) {
    QString percent = platform::formatMask(double(r.DiscountPercent) / 100, u"##.##");
    if (percent.endsWith(QLatin1Char('.'))) percent.chop(1);
    putShipmentField(ShipmentSlot::DiscountPercent, percent);
    putShipmentAmount(ShipmentSlot::DiscountAmount, r.DiscountAmount);
  } else {
    putShipmentField(ShipmentSlot::DiscountPercent, QStringLiteral("0"));
    putShipmentField(ShipmentSlot::DiscountAmount, QStringLiteral("0"));
  }
  putShipmentAmount(ShipmentSlot::RatedCharge, r.RatedCharge);
  putShipmentAmount(ShipmentSlot::Charge, r.RatedCharge);
  if (r.FuelSurcharge != 0) {
    putShipmentAmount(ShipmentSlot::FuelPercent, r.FuelPercent);
    putShipmentAmount(ShipmentSlot::FuelSurcharge, r.FuelSurcharge);
    putShipmentAmount(ShipmentSlot::ChargeWithFuel, r.ChargeWithFuel);
  } else {
    putShipmentField(ShipmentSlot::FuelPercent, QStringLiteral("0"));
    putShipmentField(ShipmentSlot::FuelSurcharge, QStringLiteral("0"));
    putShipmentField(ShipmentSlot::ChargeWithFuel, QStringLiteral("0"));
  }
}

void saveWhenSavingAll(RatingWindow& window) {
  if (!window.savingAllShipments()) return;
  window.showSaveStatus(QStringLiteral("Saving"));
  int16_t flag = 0;
  const bool saved = SaveShipmentLine(flag);
  window.showSaveStatus(saved ? QStringLiteral("Saved") : QStringLiteral("Not Saved"));
}

// The rated figures fit the amount fields of the quote and the window: none above $999,999.99, the
// Canadian total (the exchange rate times the charge) included.
bool figuresFitQuote(const RatedCharges& charges, const ArticleTable& articles) {
  if (LargestFreightFigure(charges, articles) > kLargestPrintedCents) return false;
  const float rate = GetConversionValue();
  if (!(rate > 0)) return true;
  const int64_t total = charges.FuelSurcharge != 0 ? charges.ChargeWithFuel : charges.RatedCharge;
  return platform::roundHalfUp(double(rate) * double(total), 0) <= double(kLargestPrintedCents);
}

// The window row (0 to 6) with the most pounds, and its pounds.
std::pair<int, int64_t> heaviestRow(const ArticleTable& articles) {
  std::pair<int, int64_t> heaviest{0, 0};
  for (int i = 1; i <= kWindowRows; ++i) {
    const int64_t pounds = TypedPounds(articles.at(i, ArticleTable::Weight));
    if (pounds > heaviest.second) heaviest = {i - 1, pounds};
  }
  return heaviest;
}

// The profile in use, as the rating takes it.
ProfileRecord currentProfile() {
  ProfileRecord profile;
  ProfileHandler(kProfileGetCurrent, profile);
  return profile;
}

}  // namespace

bool ValidateRatingInput(RatingWindow& form) {
  const platform::KeptFileCheck check;  // the settings looked at once for the whole check
  if (form.pointText(PointEnd::Origin).isEmpty()) {
    platform::MsgBox(QStringLiteral("      Origin ZIP Code Required      "), platform::MsgButtons::OK,
                     platform::MsgIcon::None, QStringLiteral("Error"));
    form.focusPoint(PointEnd::Origin);
    return false;
  }
  if (form.pointText(PointEnd::Dest).isEmpty()) {
    platform::MsgBox(QStringLiteral("   Destination ZIP Code Required    "));
    form.focusPoint(PointEnd::Dest);
    return false;
  }

  // A declared value or COD amount that is not a plain amount ("2.5.5") would rate as another.
  if (!form.checkAmountBoxes()) return false;

  // A damaged profile store filled the boxes from its garbage: it is named before any box is
  // checked against it, as the bill of lading names it.
  const QString damagedStore = damagedProfileStore(currentProfile().Name);
  if (!damagedStore.isEmpty()) {
    stopWithoutFigures(form, withDamagedFileLine(QStringLiteral("Cannot rate this shipment"), damagedStore));
    return false;
  }

  // Each weight box's text is read once, for its check and for its row below.
  QString weightTexts[kRatingArticleRows];
  for (int r = 0; r < kRatingArticleRows; ++r) {
    weightTexts[r] = form.articleWeightText(r);
    if (!form.checkArticleWeight(r, weightTexts[r])) return false;
  }

  QStringList classes;
  int16_t classCount = 0;
  LoadFreightClasses(classes, classCount, platform::iniFilePath());

  bool anyArticle = false;
  bool anyClass = false;
  double totalWeight = 0;
  int firstWithoutClass = -1;
  for (int r = 0; r < kRatingArticleRows; ++r) {
    const QStringView weightText(weightTexts[r]);
    if (weightText.isEmpty()) {
      form.clearArticleRow(r);
      continue;
    }
    // A weight below 0 cannot be rated; such a row is not an article. Blanks after the number end
    // it as the end of the text does: only blanks before it are trimmed.
    const double weight =
        platform::numericValue(weightText.front().isSpace() ? weightText.trimmed() : weightText);
    if (!(weight > 0)) continue;
    anyArticle = true;
    // Whole pounds as the rate computation adds them.
    totalWeight = platform::roundHalfEven(totalWeight + weight);
    if (isListedFreightClass(form.articleClassText(r), classes, classCount)) anyClass = true;
    else if (firstWithoutClass < 0) firstWithoutClass = r;
  }

  if (!anyArticle) {
    platform::MsgBox(QStringLiteral("  At least one article is required  "), platform::MsgButtons::OK,
                     platform::MsgIcon::None, QStringLiteral("Error"));
    form.focusArticleWeight(0);
    return false;
  }
  // An article without a class would be rated as if it weighed nothing; only a shipment with no
  // class at all and light enough for the package rates may go on without one.
  const bool packagePath = !anyClass && totalWeight <= 200;
  if (firstWithoutClass >= 0 && !packagePath) {
    platform::MsgBox(kSupplyWeightAndClassText, platform::MsgButtons::OK,
                     platform::MsgIcon::None, QStringLiteral("Error"));
    form.focusArticleClass(firstWithoutClass);
    return false;
  }
  return true;
}

bool ComputeRating(RatingWindow& window, const ShipmentAsTyped& shipment, int32_t& specialServicesTotal) {
  const platform::KeptFileCheck check;  // each file and the settings looked at once for the rating
  const QByteArray origin = platform::toWindows1252(shipment.originZip);
  const QByteArray dest = platform::toWindows1252(shipment.destZip);

  ArticleTable articles = typedArticles(shipment);
  // The input check has run before: the window's articles go to the rate computation as they are.
  const LaneRatingChoices choices{.laneCache = true,
                                  .canadianLanes = true,
                                  .amcTable = AmcTableStep::None,  // taken into the profile with the lane
                                  .profile = currentProfile,
                                  .discountSource = currentDiscountSource,
                                  .damagedProfileStore = damagedProfileStoreOfLane,
                                  // The service guide only shows text: a damaged one is told
                                  // where its labels are shown and never stops a rating.
                                  .callerDamagedFile = {},
                                  .articlesAccepted = {}};
  const LaneRating lane = RateLane(origin, dest, articles, choices);
  switch (lane.stop) {
  case LaneRatingStop::NoRates:
    showError(withDamagedFileLine(kRatesNotFoundText, lane.damagedFile));
    ClearRatingResults(window, QStringLiteral("NOT CLEARED"));
    focusOrigin(window);
    specialServicesTotal = 0;
    return true;
  case LaneRatingStop::DamagedFile:
    stopWithoutFigures(window, withDamagedFileLine(QStringLiteral("Cannot rate this shipment"), lane.damagedFile));
    specialServicesTotal = 0;
    return false;
  case LaneRatingStop::ArticlesNotRated:
    showError(kSupplyWeightAndClassText);
    window.focusArticleWeight(0);
    return false;
  case LaneRatingStop::DamagedValue:
    // A damaged value would show a wrong price: the user is told which, and sees no figures.
    stopWithoutFigures(window, lane.damagedValue);
    specialServicesTotal = 0;
    return false;
  case LaneRatingStop::SetChanged:
    stopWithoutFigures(window, lane.changedSet);
    specialServicesTotal = 0;
    return false;
  case LaneRatingStop::Rated:
    break;
  }
  const RatedCharges& charges = lane.charges;
  if (!figuresFitQuote(charges, articles)) {
    // A charge the amount fields cannot hold whole is refused in the heaviest article's box, with
    // the largest weight this lane and these classes can take there.
    const auto [row, pounds] = heaviestRow(articles);
    const ArticleTable typed = articles;
    const int64_t largest =
        LargestFittingWeight(origin, dest, typed, row + 1, pounds, choices, figuresFitQuote);
    TellWeightChargesTooLarge(largest, QStringLiteral("the quote"));
    window.focusArticleWeight(row);
    return false;
  }

  writeShipmentFields(shipment, articles, charges);
  WriteCurrencyFields(charges);
  ShowNextDayOffer(window, charges);
  ClearRatingResults(window, QStringLiteral("NOT CLEARED"));
  focusOrigin(window);

  specialServicesTotal = ApplySpecialServiceCharges(window, charges, articles);
  WriteDeliverySurcharge(dest);
  // Saved once slots 62 and 69 hold this shipment's charges.
  saveWhenSavingAll(window);

  ShowRatingResults(window, specialServicesTotal == 0 ? QStringLiteral("0") : QString::number(specialServicesTotal));
  ShowDollarsLabel(window, origin, dest);
  return true;
}

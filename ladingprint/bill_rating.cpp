#include "ladingprint/bill_rating.h"

#include "engine/accessorials.h"
#include "engine/charges_after_rating.h"
#include "engine/declared_value.h"
#include "engine/freight_classes.h"
#include "engine/lane_rating.h"
#include "engine/rating_data_checks.h"
#include "common/text_fields.h"
#include "engine/tariff_files.h"
#include "lading/bol_window.h"
#include "platform/interaction.h"
#include "platform/kept_files.h"
#include "platform/numbers.h"
#include "platform/settings.h"
#include "platform/text1252.h"
#include "profiles/damaged_profile_store.h"
#include "profiles/lane_files.h"
#include "profiles/lane_lookup.h"
#include "profiles/profile_handler.h"
#include "profiles/profile_store.h"


namespace {

constexpr int kRatedLines = 10;
const QByteArray kDefaultProfile = QByteArrayLiteral("-Default-");

void refuse(const QString& text, const QString& title = QString()) {
  platform::MsgBox(text, platform::MsgButtons::OK, platform::MsgIcon::None, title);
}

// One or more digits and nothing else: a postal code with letters, or a number like "1E5", is no
// ZIP the tariff can rate.
bool isDigitsOnly(const QByteArray& zip) {
  if (zip.isEmpty()) return false;
  for (char c : zip) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

QString currencyText(int64_t cents) { return platform::formatCurrency(double(cents) / 100); }

// The profile named by the shipper number, else "-Default-"; its lane for the pair replaces its
// discounts. source tells where the discounts were read, for a message on a damaged one.
ProfileRecord billProfile(const QString& shipperNumber, const QByteArray& origin, const QByteArray& dest,
                          DiscountSource& source) {
  ProfileRecord profile;
  profile.Name =
      profileKey(platform::trimText(platform::toWindows1252(shipperNumber)).left(ProfileRecord::kNameLength));
  if (platform::trimText(profile.Name).isEmpty() || ProfileHandler(kProfileLoad, profile) <= 0) {
    profile.Name = profileKey(kDefaultProfile);
    ProfileHandler(kProfileLoad, profile);
  }
  source = {kProfileFileName, QStringLiteral("of profile ") + platform::fromWindows1252(profile.Name).trimmed(), false};
  LaneDiscountRecord lane;
  if (FindLaneForPair(profile.Name, QString::fromLatin1(origin), QString::fromLatin1(dest), lane) == LaneMatch::Found) {
    ApplyLaneToProfile(profile, lane);
    source = {laneFileName(profile.Name),
              QStringLiteral("for ") + QString::fromLatin1(origin) + QStringLiteral(" to ") + QString::fromLatin1(dest),
              true};
  }
  return profile;
}

// The articles as the rating program accepts them: at least one weight above 0, every weight a
// plain number, and every article with a class of the class list, unless none has a class and
// they weigh 200 lb or less together (package rates).
bool articlesCanBeRated(const ArticleTable& articles) {
  QStringList classes;
  int16_t classCount = 0;
  LoadFreightClasses(classes, classCount, platform::iniFilePath());
  bool anyArticle = false;
  bool anyClass = false;
  bool articleWithoutClass = false;
  double totalWeight = 0;
  for (int row = 1; row <= kRatedLines; ++row) {
    const QString weightText = articles.at(row, ArticleTable::Weight).trimmed();
    if (weightText.isEmpty()) continue;
    // Digits with at most one decimal point: "1,500" would otherwise rate as 1 lb.
    if (!platform::isPlainDecimal(weightText)) return false;
    const double weight = platform::numericValue(QStringView(weightText));
    if (!(weight > 0)) continue;
    anyArticle = true;
    totalWeight = platform::roundHalfEven(totalWeight + weight);
    if (isListedFreightClass(articles.at(row, ArticleTable::FreightClass), classes, classCount)) anyClass = true;
    else articleWithoutClass = true;
  }
  const bool packagePath = !anyClass && totalWeight <= 200;
  return anyArticle && (!articleWithoutClass || packagePath);
}

// Every charge of the line haul fits its twelve-character field of the bill.
bool figuresFitBill(const RatedCharges& charges, const ArticleTable& articles) {
  return LargestFreightFigure(charges, articles) <= kLargestPrintedCents;
}

// The rated line (1 to 10) with the most pounds, and its pounds.
std::pair<int, int64_t> heaviestLine(const ArticleTable& articles) {
  std::pair<int, int64_t> heaviest{1, 0};
  for (int row = 1; row <= kRatedLines; ++row) {
    const int64_t pounds = TypedPounds(articles.at(row, ArticleTable::Weight));
    if (pounds > heaviest.second) heaviest = {row, pounds};
  }
  return heaviest;
}

bool ratedAsPackage(const RatedCharges& charges) { return charges.RatedAs == QLatin1String("P"); }

}  // namespace

bool RateBillOfLading(const AssembledBill& bill, BillRating& rating, BolWindow& window) {
  const platform::KeptFileCheck check;  // each file and the settings looked at once for the rating
  const QByteArray origin = bill.shipperZip;
  if (!isDigitsOnly(origin)) {
    refuse(QStringLiteral("Cannot obtain rates because shipper ZIP Code is not valid.  Aborting print."));
    return false;
  }
  const QByteArray dest = bill.consigneeZip;
  if (!isDigitsOnly(dest)) {
    refuse(QStringLiteral("Cannot obtain rates because consignee ZIP Code is not valid.  Aborting print."));
    return false;
  }

  BillRating bol;
  bol.destZip = dest;
  for (int i = 0; i < kRatedLines; ++i) {
    bol.articles.at(i + 1, ArticleTable::FreightClass) = platform::fromWindows1252(bill.record.text(BolField::Class, i));
    bol.articles.at(i + 1, ArticleTable::Weight) = platform::fromWindows1252(bill.record.text(BolField::Weight, i));
  }
  DiscountSource discountSource;
  // The bill is never rated as a Canadian lane: its ZIPs are all digits.
  const LaneRatingChoices choices{.laneCache = false,
                                  .canadianLanes = false,
                                  .amcTable = AmcTableStep::DirectWhenSingleLine,
                                  .profile = [&] { return billProfile(bill.shipperNumber, origin, dest, discountSource); },
                                  .discountSource = [&discountSource] { return discountSource; },
                                  .damagedProfileStore = damagedProfileStoreOfLane,
                                  .callerDamagedFile = {},
                                  .articlesAccepted = articlesCanBeRated};
  const ArticleTable typed = bol.articles;
  const LaneRating lane = RateLane(origin, dest, bol.articles, choices);
  switch (lane.stop) {
  case LaneRatingStop::NoRates:
    refuse(withDamagedFileLine(QStringLiteral("Rates not found for these ZIP Codes.  Aborting print."),
                               lane.damagedFile));
    return false;
  case LaneRatingStop::DamagedFile:
    refuse(withDamagedFileLine(QStringLiteral("Cannot obtain rates.  Aborting print."), lane.damagedFile));
    return false;
  case LaneRatingStop::ArticlesNotRated:
    refuse(kSupplyWeightAndClassText, QStringLiteral("Error"));
    return false;
  case LaneRatingStop::DamagedValue:
    // A damaged value would print a wrong price: the user is told which, and nothing is printed.
    refuse(lane.damagedValue, QStringLiteral("Error"));
    return false;
  case LaneRatingStop::SetChanged:
    refuse(lane.changedSet, QStringLiteral("Error"));
    return false;
  case LaneRatingStop::Rated:
    break;
  }
  if (!figuresFitBill(lane.charges, bol.articles)) {
    // Refused in the heaviest line's weight box, with the largest weight this lane and these
    // classes can take there.
    const auto [line, pounds] = heaviestLine(typed);
    const int64_t largest = LargestFittingWeight(origin, dest, typed, line, pounds, choices, figuresFitBill);
    TellWeightChargesTooLarge(largest, QStringLiteral("the bill of lading"));
    window.focusArticleWeight(line - 1);
    return false;
  }
  bol.charges = lane.charges;
  rating = std::move(bol);
  return true;
}

namespace {

// The running totals of the charges after the line haul, in cents.
struct BillTotals {
  int64_t grand = 0;
  int64_t accessorials = 0;
  int64_t collect = 0;
  bool collectBill = false;
  void addCollected(int64_t cents) {
    if (collectBill) collect += cents;
  }
};

bool isNumber(const QString& text) {
  bool ok = false;
  text.trimmed().toDouble(&ok);
  return ok;
}

void fillLines(BillOfLadingPrintRecord& record, const BillRating& rating) {
  const bool package = ratedAsPackage(rating.charges);
  for (int n = 1; n <= 20; ++n) {
    if (n <= kRatedLines && !package && isNumber(rating.articles.at(n, ArticleTable::Rate))) {
      const double rate = platform::numericValue(QStringView(rating.articles.at(n, ArticleTable::Rate)));
      const double charge = platform::numericValue(QStringView(rating.articles.at(n, ArticleTable::Charge)));
      record.setRightAligned(BolField::Rate, platform::toWindows1252(platform::formatCurrency(rate / 100)), n - 1);
      record.setRightAligned(BolField::Charge, platform::toWindows1252(platform::formatCurrency(charge / 100)), n - 1);
    } else {
      record.setText(BolField::Rate, "", n - 1);
      record.setText(BolField::Charge, "", n - 1);
    }
  }
}

void setAmount(BillOfLadingPrintRecord& record, BolField field, int64_t cents) {
  record.setRightAligned(field, platform::toWindows1252(currencyText(cents)));
}

void fillLineHaul(BillOfLadingPrintRecord& record, const RatedCharges& charges) {
  // A package rate and an absolute or lane minimum are charged as they stand, with no discount:
  // the charge itself is the subtotal, so that the printed lines add up to the total as on the
  // quote ("Absolute MC"). The subtotal before a discount belongs to a charge that was replaced.
  if (ratedAsPackage(charges) || charges.RatedAs == QLatin1String("B")) {
    setAmount(record, BolField::Subtotal, charges.RatedCharge);
    record.setText(BolField::DiscountPercent, "");
    record.setText(BolField::Discount, "");
    return;
  }
  setAmount(record, BolField::Subtotal, charges.ChargeTotal);
  if (charges.DiscountPercent > 0) {
    QString percent = platform::formatMask(charges.DiscountPercent / 100.0, u"##.##").trimmed();
    if (percent.endsWith('.')) percent.chop(1);
    record.setText(BolField::DiscountPercent, platform::toWindows1252(percent + '%'));
  } else {
    record.setText(BolField::DiscountPercent, "");
  }
  const QString discount = currencyText(charges.DiscountAmount) + (charges.DiscountAmount > 0 ? "-" : "");
  record.setRightAligned(BolField::Discount, platform::toWindows1252(discount));
}

void fillDeclaredValue(AssembledBill& bill, const BillRating& rating, BillTotals& totals, BolWindow& window) {
  BillOfLadingPrintRecord& record = bill.record;
  const QString declared = bill.declaredValue.trimmed();
  if (declared.isEmpty() || !(platform::numericValue(QStringView(declared)) > 0)) {
    record.setText(BolField::DeclaredValueCharge, "");
    return;
  }
  const int32_t charge = CalcDeclaredValueCharge(
      QString::number(rating.charges.TotalWeight), declared, rating.charges.RatedAs, rating.articles,
      [&bill, &window](const QString& text) {
        bill.declaredValue = text;
        window.setDeclaredValueText(text);
      },
      ClassMatch::Trimmed);
  totals.accessorials += charge;
  totals.addCollected(charge);
  const double value = platform::numericValue(QStringView(bill.declaredValue));
  record.setRightAligned(BolField::DeclaredValue1, platform::toWindows1252(platform::formatCurrency(value)));
  if (charge == 0) record.setText(BolField::DeclaredValueCharge, "");
  else setAmount(record, BolField::DeclaredValueCharge, charge);
}

void fillCod(AssembledBill& bill, const BillRating& rating, BillTotals& totals) {
  const double amount = platform::numericValue(QStringView(bill.codAmountText));
  if (bill.codAmountText.isEmpty() || !(amount > 0)) {
    bill.record.setText(BolField::CODCharge, "");
    return;
  }
  // The COD amount is collected whatever the freight terms.
  totals.collect += int64_t(platform::roundHalfEven(amount * 100));
  const int32_t fee = AccessorialMethod4And9(AccessorialRecord(), bill.codAmountText, rating.charges.RatedAs);
  if (bill.record.flag(BolField::CODFeeCollectFlag)) totals.collect += fee;
  totals.accessorials += fee;
  setAmount(bill.record, BolField::CODCharge, fee);
}

void fillHazardousMaterials(AssembledBill& bill, BillTotals& totals) {
  if (!bill.hazardousMaterials) {
    bill.record.setText(BolField::HazardousMaterialsCharge, "");
    return;
  }
  totals.accessorials += kHazMatCharge;
  totals.addCollected(kHazMatCharge);
  setAmount(bill.record, BolField::HazardousMaterialsCharge, kHazMatCharge);
}

void fillDeliverySurcharge(BillOfLadingPrintRecord& record, const QByteArray& destZip, BillTotals& totals) {
  QByteArray amountText;
  const int64_t amount =
      DeliverySurchargeText(destZip, amountText) ? int64_t(platform::numericValue(amountText)) : 0;
  if (amount == 0) {
    record.setText(BolField::DeliverySurcharge, "");
    return;
  }
  setAmount(record, BolField::DeliverySurcharge, amount);
  totals.addCollected(amount);
  totals.grand += amount;
  setAmount(record, BolField::TotalCharge, totals.grand);
}

// Names what makes up the amount, so that the user knows which box or choice to change.
void refuseAmountToCollect(int64_t collect, bool codCollected, bool feeCollected, bool freightCollected) {
  QStringList changes;
  if (codCollected) changes << QStringLiteral("lower the C.O.D. Amount");
  if (feeCollected) changes << QStringLiteral("make the COD fee Prepaid");
  if (freightCollected) changes << QStringLiteral("make the freight charges Prepaid");
  const QString change = changes.join(QStringLiteral(" or "));
  refuse(QStringLiteral("The amount to collect, %1, is more than %2, the largest amount the bill of lading prints whole: "
                        "%3.  Aborting print.")
             .arg(currencyText(collect), currencyText(kLargestPrintedCents), change));
}

}  // namespace

bool FillRatedCharges(AssembledBill& bill, const BillRating& rating, BolWindow& window) {
  BillOfLadingPrintRecord& record = bill.record;
  const RatedCharges& charges = rating.charges;
  record.setText(BolField::RatedAs, platform::toWindows1252(charges.RatedAs));
  fillLines(record, rating);
  fillLineHaul(record, charges);

  setAmount(record, BolField::Fuel, charges.FuelSurcharge);
  BillTotals totals;
  totals.grand = charges.FuelSurcharge > 0 ? charges.ChargeWithFuel : charges.RatedCharge;
  setAmount(record, BolField::TotalCharge, totals.grand);
  totals.collectBill = record.flag(BolField::FreightChargeCollectFlag);
  totals.collect = totals.collectBill ? totals.grand : 0;

  fillDeclaredValue(bill, rating, totals, window);
  fillCod(bill, rating, totals);
  fillHazardousMaterials(bill, totals);
  if (totals.accessorials > 0) {
    totals.grand += totals.accessorials;
    setAmount(record, BolField::TotalCharge, totals.grand);
  }
  fillDeliverySurcharge(record, rating.destZip, totals);
  // The total prints in twelve characters too; the line haul fits, so the further charges made it
  // larger.
  if (totals.grand > kLargestPrintedCents) {
    refuse(QStringLiteral("The total charges, %1, are more than %2, the largest amount the bill of lading prints whole.  "
                          "Aborting print.")
               .arg(currencyText(totals.grand), currencyText(kLargestPrintedCents)));
    return false;
  }
  // The field holds twelve characters: a larger amount would print with its last digits cut.
  if (totals.collect > kLargestPrintedCents) {
    const bool cod = !bill.codAmountText.isEmpty() && platform::numericValue(QStringView(bill.codAmountText)) > 0;
    refuseAmountToCollect(totals.collect, cod, cod && bill.record.flag(BolField::CODFeeCollectFlag), totals.collectBill);
    return false;
  }
  record.setText(BolField::AmountToCollect, platform::toWindows1252(currencyText(totals.collect)));
  return true;
}

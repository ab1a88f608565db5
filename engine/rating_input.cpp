#include "engine/rating_input.h"

#include "engine/freight_classes.h"
#include "engine/rate_computation.h"
#include "engine/tariff_query.h"
#include "engine/tariff_spec.h"
#include "platform/interaction.h"
#include "platform/numbers.h"
#include "platform/settings.h"
#include "ratingui/frm_rating_form.h"

#include <QLineEdit>
#include <QStringList>

namespace {

LaneRateCache& cache() {
  static LaneRateCache c;
  return c;
}

// The class text as the rate computation reads it ("77.50" and "77.5  " are 77.5), found in the
// class list of the settings.
bool isKnownClass(const QString& classText, const QStringList& classes, int16_t count) {
  if (classText.trimmed().isEmpty()) return false;
  const qsizetype found = classes.indexOf(freightClassKey(classText));
  return found >= 0 && found < count;
}

}  // namespace

bool ValidateRatingInput() {
  frmRatingForm& form = RatingForm();
  if (form.txtRatingFormOriginZip->text().isEmpty()) {
    platform::MsgBox(QStringLiteral("      Origin ZIP Code Required      "), platform::MsgButtons::OK,
                     platform::MsgIcon::None, QStringLiteral("Error"));
    form.txtRatingFormOriginZip->setFocus();
    return false;
  }
  if (form.txtRatingFormDestZip->text().isEmpty()) {
    platform::MsgBox(QStringLiteral("   Destination ZIP Code Required    "));
    form.txtRatingFormDestZip->setFocus();
    return false;
  }

  QStringList classes;
  int16_t classCount = 0;
  LoadFreightClasses(classes, classCount, platform::iniFilePath());

  bool anyArticle = false;
  bool anyClass = false;
  double totalWeight = 0;
  int firstWithoutClass = -1;
  for (int r = 0; r < frmRatingForm::kArticleRows; ++r) {
    if (form.txtRatingFormWeight[r]->text().isEmpty()) {
      form.txtRatingFormWeight[r]->clear();
      form.txtRatingClass[r]->clear();
      continue;
    }
    // A weight below 0 cannot be rated; such a row is not an article.
    const double weight = platform::numericValue(form.txtRatingFormWeight[r]->text().trimmed());
    if (!(weight > 0)) continue;
    anyArticle = true;
    // Whole pounds as the rate computation adds them.
    totalWeight = platform::roundHalfEven(totalWeight + weight);
    if (isKnownClass(form.txtRatingClass[r]->text(), classes, classCount)) anyClass = true;
    else if (firstWithoutClass < 0) firstWithoutClass = r;
  }

  if (!anyArticle) {
    platform::MsgBox(QStringLiteral("  At least one article is required  "), platform::MsgButtons::OK,
                     platform::MsgIcon::None, QStringLiteral("Error"));
    form.txtRatingFormWeight[0]->setFocus();
    return false;
  }
  // An article without a class would be rated as if it weighed nothing; only a shipment with no
  // class at all and light enough for the package rates may go on without one.
  const bool packagePath = !anyClass && totalWeight <= 200;
  if (firstWithoutClass >= 0 && !packagePath) {
    platform::MsgBox(QStringLiteral("You must supply the weight and class of each article"), platform::MsgButtons::OK,
                     platform::MsgIcon::None, QStringLiteral("Error"));
    form.txtRatingClass[firstWithoutClass]->setFocus();
    return false;
  }
  return true;
}

void GetLaneRates(const QByteArray& originZip, const QByteArray& destZip, int32_t& rateBase, RateTable& rateTable,
                  PackageRateTable& packageTable, QByteArray& resultCode) {
  TariffSpec spec;
  GetTariffSpec(spec);
  LaneRateCache& c = cache();
  if (originZip != c.OriginZip || destZip != c.DestZip) {
    c.OriginZip = originZip;
    c.DestZip = destZip;
    // A new pair starts from empty tables, so that no cell of the previous pair survives a query
    // that writes only part of them.
    c.RateBase = 0;
    c.Rates = RateTable();
    c.PackageRates = PackageRateTable();
    const QByteArray dateCode = tariffDateCode(spec);
    c.TariffResult = QueryTariff("R", spec.TariffId, dateCode, originZip, destZip, c.RateBase, c.Rates);
    int32_t packageRateBase = c.RateBase;
    QueryPackageTariff("R", kPackageTariffId, dateCode, originZip, destZip, packageRateBase, c.PackageRates,
                       c.PackageResult);
  }

  rateBase = c.RateBase;
  for (int row = 1; row <= 2; ++row)
    for (int column = 22; column <= 25; ++column) rateTable.at(row, column) = c.Rates.at(row, column);
  for (int row = 1; row <= 10; ++row)
    for (int column = 1; column <= 18; ++column) rateTable.at(row, column) = c.Rates.at(row, column);
  for (int row = 1; row <= 2; ++row)
    for (int column = 1; column <= PackageRateTable::kSteps; ++column)
      packageTable.at(row, column) = c.PackageRates.at(row, column);
  packageTable.at(0, 0) = c.PackageRates.at(0, 0);
  resultCode = c.TariffResult;
}

const LaneRateCache& laneRateCache() { return cache(); }

void resetLaneRateCacheForTests() { cache() = LaneRateCache(); }

/*
 * Works out and shows what a rating leaves to the window: the next-day offer, the charges for
 * declared value, COD and hazardous materials, and the currency of the figures. The option charges
 * are added up in whole cents and turned into dollars only for the labels and the shipment record.
 * The offer and the currency share the window's status line, so the one shown last replaces the
 * other.
 */
#include "ratingui/rating_window_charges.h"

#include "engine/accessorials.h"
#include "engine/charges_after_rating.h"
#include "engine/declared_value.h"
#include "engine/shipment_fields.h"
#include "platform/files.h"
#include "platform/numbers.h"
#include "platform/settings.h"
#include "ratingui/lane_labels.h"
#include "ratingui/rating_window.h"

#include <QPixmap>

void ShowNextDayOffer(RatingWindow& window, const RatedCharges& charges) {
  if (!shownLane().serviceTime.nextDayLane) return;
  // A missing picture leaves the mark empty; the offer is shown all the same.
  QPixmap picture;
  if (platform::fileExists(QStringLiteral("zep.bmp"))) picture.load(platform::resolveFile(QStringLiteral("zep.bmp")));
  window.showNextDayPicture(picture);
  window.showStatusLine(QStringLiteral("ZEP it for ") + nextDayOfferText(charges.RatedCharge) +
                        QStringLiteral(" to guarantee next day service!"));
}

int32_t ApplySpecialServiceCharges(RatingWindow& window, const RatedCharges& charges, const ArticleTable& articles) {
  int64_t total = 0;

  const QString declared = window.declaredValueText().trimmed();
  if (!declared.isEmpty() && platform::numericValue(declared) > 0) {
    total += CalcDeclaredValueCharge(shipmentFieldText(ShipmentSlot::TotalWeight), declared, charges.RatedAs, articles,
                                     [&window](const QString& text) { window.setDeclaredValueText(text); });
    // Total holds nothing but the declared value charge here, so this block has to stay ahead of
    // the COD and hazardous materials blocks. 1250 cents show as 12.50.
    window.showOptionCharge(OptionCharge::DeclaredValue, total == 0 ? QStringLiteral("N/A")
                                         : platform::formatMask(double(total) / 100, u"####.00"));
  }

  const QString cod = window.codAmountText().trimmed();
  if (!cod.isEmpty() && platform::numericValue(cod) > 0) {
    const int32_t charge = AccessorialMethod4And9(AccessorialRecord(), cod, charges.RatedAs);
    total += charge;
    window.showOptionCharge(OptionCharge::COD, platform::formatMask(double(charge) / 100, u"####.00"));
  }

  if (window.hazMatChecked()) {
    total += kHazMatCharge;
    window.showOptionCharge(OptionCharge::HazMat, QStringLiteral("17.50"));
  }

  // Summed in 64 bits, so an oversized total is clamped here instead of wrapping.
  const int32_t result = platform::clampToInt32(total);
  // Written even when no option applies, so that an earlier shipment's amount does not stay in the
  // record.
  putShipmentField(ShipmentSlot::AccessorialTotal, platform::formatMask(double(result) / 100, u"####.##"));
  return result;
}

void ShowDollarsLabel(RatingWindow& window, const QByteArray& originZip, const QByteArray& destZip) {
  const QString setting = platform::readSetting(QStringLiteral("Rating"), QStringLiteral("Show US/Canadian Dollars Label"),
                                                QStringLiteral("NO"));
  if (setting.toUpper() != QLatin1String("YES")) return;
  auto isDigit = [](const QByteArray& text) { return !text.isEmpty() && text[0] >= '0' && text[0] <= '9'; };
  // One code starting with a digit is enough for US dollars: 10001 to K1A 0B1 reads US. An empty
  // code counts as not starting with a digit.
  const bool canadian = !isDigit(originZip) && !isDigit(destZip);
  window.showStatusLine(canadian ? QStringLiteral("Rates and charges are in Canadian dollars")
                                        : QStringLiteral("Rates and charges are in US dollars"));
}

#include "ratingui/rating_window_charges.h"

#include "engine/accessorials.h"
#include "engine/charges_after_rating.h"
#include "engine/declared_value.h"
#include "engine/shipment_fields.h"
#include "platform/files.h"
#include "platform/numbers.h"
#include "platform/settings.h"
#include "ratingui/frm_rating_form.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>

void ShowNextDayOffer(const RatedCharges& charges) {
  frmRatingForm& form = RatingForm();
  if (form.lblRatingServiceTime->text() != QLatin1String("NEXT DAY LANE")) return;
  form.picHJQ->setVisible(true);
  form.picHJQ->setEnabled(true);
  // A missing picture leaves the mark empty; the offer is shown all the same.
  QPixmap picture;
  if (platform::fileExists(QStringLiteral("zep.bmp"))) picture.load(platform::resolveFile(QStringLiteral("zep.bmp")));
  form.picHJQ->setPixmap(picture);
  form.Label3->setVisible(true);
  form.Label3->setText(QStringLiteral("ZEP it for ") + nextDayOfferText(charges.RatedCharge) +
                       QStringLiteral(" to guarantee next day service!"));
}

int32_t ApplySpecialServiceCharges(const RatedCharges& charges, const ArticleTable& articles) {
  frmRatingForm& form = RatingForm();
  int64_t total = 0;

  const QString declared = form.txtDeclared->text().trimmed();
  if (!declared.isEmpty() && platform::numericValue(declared) > 0) {
    QLineEdit* box = form.txtDeclared;
    total += CalcDeclaredValueCharge(shipmentFieldText(ShipmentSlot::TotalWeight), declared, charges.RatedAs, articles,
                                     [box](const QString& text) { box->setText(text); });
    form.lblDeclared->setText(total == 0 ? QStringLiteral("N/A")
                                         : platform::formatMask(double(total) / 100, u"####.00"));
  }

  const QString cod = form.txtCOD->text().trimmed();
  if (!cod.isEmpty() && platform::numericValue(cod) > 0) {
    const int32_t charge = AccessorialMethod4And9(AccessorialRecord(), cod, charges.RatedAs);
    total += charge;
    form.lblCOD->setText(platform::formatMask(double(charge) / 100, u"####.00"));
  }

  if (form.chkHazMat->checkState() == Qt::Checked) {
    total += kHazMatCharge;
    form.lblHazMat->setText(QStringLiteral("17.50"));
  }

  const int32_t result = platform::clampToInt32(total);
  putShipmentField(ShipmentSlot::AccessorialTotal, platform::formatMask(double(result) / 100, u"####.##"));
  return result;
}

void ShowDollarsLabel(const QByteArray& originZip, const QByteArray& destZip) {
  const QString setting = platform::readSetting(QStringLiteral("Rating"), QStringLiteral("Show US/Canadian Dollars Label"),
                                                QStringLiteral("NO"));
  if (setting.toUpper() != QLatin1String("YES")) return;
  auto isDigit = [](const QByteArray& text) { return !text.isEmpty() && text[0] >= '0' && text[0] <= '9'; };
  const bool canadian = !isDigit(originZip) && !isDigit(destZip);
  frmRatingForm& form = RatingForm();
  form.Label3->setVisible(true);
  form.Label3->setEnabled(true);
  form.Label3->setText(canadian ? QStringLiteral("Rates and charges are in Canadian dollars")
                                : QStringLiteral("Rates and charges are in US dollars"));
}

#include "ratingui/pending_commands.h"

#include "output/frm_save_setup.h"
#include "platform/interaction.h"
#include "ratingui/frm_advanced_discount.h"
#include "ratingui/frm_profile_edit_form.h"
#include "ratingui/frm_rating_form.h"

namespace {

void notAvailable(const QString& function) {
  platform::MsgBox(function + " is not available in this version.", platform::MsgButtons::OK,
                   platform::MsgIcon::Information, function);
}

}  // namespace

void ShowPrintShipment() { notAvailable(QStringLiteral("Print Shipment")); }
void ShowSaveSetup() { ShowSaveSetupForm(); }
void FillRateView() { notAvailable(QStringLiteral("View Rates")); }
void FillPackageRateView() { notAvailable(QStringLiteral("View Package Rates")); }
void ShowProfileEditForm() { ShowProfileEditor(); }
void ShowAdvancedDiscount() { ShowAdvancedDiscountWindow(&RatingForm()); }

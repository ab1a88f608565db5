#include "ratingui/pending_commands.h"

#include "output/frm_print_shipment.h"
#include "output/frm_save_setup.h"
#include "platform/interaction.h"

namespace {

void notAvailable(const QString& function) {
  platform::MsgBox(function + " is not available in this version.", platform::MsgButtons::OK,
                   platform::MsgIcon::Information, function);
}

}  // namespace

void ShowPrintShipment() { ShowPrintShipmentForm(); }
void ShowSaveSetup() { ShowSaveSetupForm(); }
void ShowProfileEditForm() { notAvailable(QStringLiteral("Profile Editor")); }
void ShowAdvancedDiscount() { notAvailable(QStringLiteral("Advanced Discounts")); }

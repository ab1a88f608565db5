#include "ratingui/pending_commands.h"

#include "output/frm_print_shipment.h"
#include "output/frm_save_setup.h"
#include "ratingui/frm_advanced_discount.h"
#include "ratingui/frm_profile_edit_form.h"
#include "ratingui/frm_rating_form.h"

void ShowPrintShipment() { ShowPrintShipmentForm(); }
void ShowSaveSetup() { ShowSaveSetupForm(); }
void ShowProfileEditForm() { ShowProfileEditor(); }
void ShowAdvancedDiscount() { ShowAdvancedDiscountWindow(&RatingForm()); }

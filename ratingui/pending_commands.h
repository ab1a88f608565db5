#pragma once
// The rating window's commands that open the windows of other parts of the program: the print
// dialog (output/frm_print_shipment.h), the save setup window (output/frm_save_setup.h), the
// rate views (output/frm_rate_view.h), the profile editor (ratingui/frm_profile_edit_form.h) and
// the advanced discount window (ratingui/frm_advanced_discount.h).
#include "profiles/advanced_discounts.h"

#include <QString>

class RatingWindow;

void ShowPrintShipment(RatingWindow& window);       // frmPrintShipment, modal
void ShowSaveSetup(RatingWindow& window);           // frmSaveSetup, modal
void FillRateView();            // rates of the current lane by class and weight group
void FillPackageRateView();     // package rates of the current lane
void ShowProfileEditForm(RatingWindow& window);     // frmProfileEditForm, modal
void ShowAdvancedDiscount(RatingWindow& window);    // frmAdvancedDiscount, modal

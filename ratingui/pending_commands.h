#pragma once
// Commands of the rating window whose windows are not part of this version: the print dialog and
// the rate views. Each tells the user that the function is not available yet. ShowSaveSetup opens
// the save setup window (output/frm_save_setup.h), ShowProfileEditForm the profile editor
// (ratingui/frm_profile_edit_form.h), ShowAdvancedDiscount the advanced discount window
// (ratingui/frm_advanced_discount.h).
#include "profiles/advanced_discounts.h"

#include <QString>

void ShowPrintShipment();       // frmPrintShipment, modal
void ShowSaveSetup();           // frmSaveSetup, modal
void FillRateView();            // rates of the current lane by class and weight group
void FillPackageRateView();     // package rates of the current lane
void ShowProfileEditForm();     // frmProfileEditForm, modal
void ShowAdvancedDiscount();    // frmAdvancedDiscount, modal

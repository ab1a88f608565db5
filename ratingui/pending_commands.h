#pragma once
// Commands of the rating window whose windows are not part of this version: the print dialog,
// the saved-shipment setup, the rate views, the profile editor, the advanced discounts and the
// fuel surcharge window. Each tells the user that the function is not available yet.
#include <QString>

void ShowPrintShipment();       // frmPrintShipment, modal
void ShowSaveSetup();           // frmSaveSetup, modal
void FillRateView();            // rates of the current lane by class and weight group
void FillPackageRateView();     // package rates of the current lane
void ShowProfileEditForm();     // frmProfileEditForm, modal
void ShowAdvancedDiscount();    // frmAdvancedDiscount, modal
void ShowRatingFuel();          // frmRatingFuel, modal

// The caller of the advanced discount window: "PUT" stores it ("RATING" or "PROFILE"); always
// answers the stored caller.
QString AdvancedDiscountCaller(const QString& caller, const QString& request);

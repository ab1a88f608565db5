#include "ratingui/pending_commands.h"

#include "output/frm_print_shipment.h"
#include "output/frm_save_setup.h"
#include "ratingui/frm_advanced_discount.h"
#include "ratingui/frm_profile_edit_form.h"
#include "ratingui/frm_rating_form.h"

#include <QAction>
#include <QDialog>
#include <QPushButton>

void ShowPrintShipment() { ShowPrintShipmentForm(&RatingForm()); }

void ShowSaveSetup() {
  if (ShowSaveSetupForm(&RatingForm()) != QDialog::Accepted) return;
  // A layout is stored: shipments can be saved now.
  frmRatingForm& form = RatingForm();
  form.cmdRatingSave->setVisible(true);
  form.mnuRatingOptionsSaveAll->setEnabled(true);
}
void ShowProfileEditForm() { ShowProfileEditor(); }
void ShowAdvancedDiscount() { ShowAdvancedDiscountWindow(&RatingForm()); }

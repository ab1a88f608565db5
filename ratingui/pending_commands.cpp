/*
 * Forwards the rating window's commands to the functions that open the forms; only saving a setup
 * has a follow-up here, which depends on the dialog's answer.
 */
#include "ratingui/pending_commands.h"

#include "output/frm_print_shipment.h"
#include "output/frm_save_setup.h"
#include "ratingui/frm_advanced_discount.h"
#include "ratingui/frm_profile_edit_form.h"
#include "ratingui/rating_window.h"

#include <QAction>
#include <QDialog>
#include <QPushButton>

void ShowPrintShipment(RatingWindow& window) { ShowPrintShipmentForm(&window.dialogOwner()); }

void ShowSaveSetup(RatingWindow& window) {
  // Any answer but Accepted, such as a cancelled dialog, ends here without offering to save.
  if (ShowSaveSetupForm(&window.dialogOwner()) != QDialog::Accepted) return;
  // A layout is stored: shipments can be saved now.
  window.offerSaving();
}
void ShowProfileEditForm(RatingWindow& window) { ShowProfileEditor(window); }
void ShowAdvancedDiscount(RatingWindow& window) { ShowAdvancedDiscountWindow(window, &window.dialogOwner()); }

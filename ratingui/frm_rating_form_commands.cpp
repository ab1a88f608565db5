/*
 * Answers the rating window's buttons and menu entries, mostly by passing each one on to a dialog,
 * a help page or another program. Compute and Save belong together: Compute validates the boxes,
 * rates the shipment and enables the output commands if a charge shows, and Save then uses up that
 * one result. The enabled state of cmdRatingSave carries this between them, and the Save menu
 * entry obeys it too. The option entries flip their own check mark and write the new state to the
 * settings.
 */
#include "ratingui/frm_rating_form_commands.h"

#include "common/help_viewer.h"
#include "common/program_launcher.h"
#include "engine/accessorials.h"
#include "engine/built_in_discounts.h"
#include "engine/lane_rates.h"
#include "engine/main_module.h"
#include "engine/settings_getters.h"
#include "engine/shipment_fields.h"
#include "geo/frm_service_info.h"
#include "geo/frm_zip_vu.h"
#include "geo/us_city.h"
#include "output/save_shipment_line.h"
#include "platform/gui/printer.h"
#include "platform/interaction.h"
#include "platform/kept_files.h"
#include "platform/numbers.h"
#include "platform/settings.h"
#include "ratingui/compute_rating.h"
#include "ratingui/frm_about_box.h"
#include "ratingui/frm_about_company.h"
#include "ratingui/frm_accessorials.h"
#include "ratingui/frm_curr_conv.h"
#include "ratingui/frm_density.h"
#include "ratingui/frm_discount_options.h"
#include "ratingui/frm_help_desk.h"
#include "ratingui/frm_rating_form.h"
#include "ratingui/frm_rating_form_toolbar.h"
#include "ratingui/pending_commands.h"
#include "ratingui/profile_application.h"
#include "ratingui/rating_results.h"
#include "webupdate/web_updates.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// Lets a caller unload the dialog without including the dialog's own header.
void unloadAccessorialDialog() { frmAccessorials::unload(); }

namespace {

void focusOrigin(frmRatingForm& form) {
  form.focusPoint(PointEnd::Origin);
}

}  // namespace

// While a charge is showing, a click only moves the focus, so the same input is not rated twice.
// The shown result has to be cleared first, which the edit handlers of the input boxes do.
void frmRatingForm::cmdRatingCompute_Click() {
  const platform::KeptFileCheck check;  // the checks and the rating see one version of each file
  if (showsRatedCharge()) {
    focusOrigin(*this);
    return;
  }
  if (ValidateRatingInput(*this)) {
    int32_t specialServices = 0;
    ComputeRating(*this, shipmentAsTyped(), specialServices);
    // Only a rating that shows a result makes the output commands available.
    if (showsRatedCharge()) {
      // With "Save All" checked or the Save button hidden, a new result does not open the manual
      // Save. isHidden() is true only for a widget that was itself hidden, so a window not yet on
      // screen does not count as a hidden button.
      if (!mnuRatingOptionsSaveAll->isChecked() && !cmdRatingSave->isHidden()) {
        cmdRatingSave->setEnabled(true);
        mnuRatingFileSave->setEnabled(true);
        loadPictureFile(Picture2, "SaveSSUp.bmp");
      }
      mnuRatingFilePrint->setEnabled(true);
      loadPictureFile(Picture3, "PrntSSUp.bmp");
      if (UseAccessorialsEnabled()) cmdRatingAccessorials->setEnabled(true);
    }
  }
  // Runs after a failed validation as well. Going through the class check again brings short forms
  // such as "77" to "77.5" and refreshes each row's exception mark; its verdict is not used here.
  for (int i = 0; i < kArticleRows; ++i) {
    if (!txtRatingClass[i]->text().trimmed().isEmpty()) txtRatingClass_LostFocus(i);
  }
}

void frmRatingForm::cmdRatingSave_Click() {
  // One save per shown result, whichever way Save was asked for.
  if (!cmdRatingSave->isEnabled()) return;
  lblRatingSave->setText("Saving...");
  lblRatingSave->setVisible(true);
  // The save runs inside this handler, before the event loop can paint again, so without an
  // immediate repaint "Saving..." would not be seen.
  lblRatingSave->repaint();
  // Disabled before the outcome is known, so the button is off after "Not Saved" too. Among these
  // handlers only Compute enables it again.
  cmdRatingSave->setEnabled(false);
  int16_t flag = 0;
  lblRatingSave->setText(SaveShipmentLine(flag) ? "Saved" : "Not Saved");
  focusOrigin(*this);
}

void frmRatingForm::cmdRatingExit_Click() { close(); }

void frmRatingForm::cmdRatingAccessorials_Click() { ShowAccessorials(*this); }

void frmRatingForm::cmdRatingAdvanced_Click() {
  // The caller is set first, so that it is already in place when the dialog opens.
  AdvancedDiscountCaller("PUT", "RATING");
  ShowAdvancedDiscount(*this);
}

void frmRatingForm::cmdRatingViewRates_Click() { FillRateView(); }

void frmRatingForm::cmdReload_Click() {
  ReloadRatingForm(*this, cboRatingProfile->currentText().trimmed());
  // Disabled last, so that an enabling set off while the reload runs does not outlast it.
  cmdReload->setEnabled(false);
}

void frmRatingForm::cboRatingProfile_Click() { SelectRatingProfile(*this, cboRatingProfile->currentText().trimmed()); }

void frmRatingForm::cboRatingProfileSortCombo_Change() { cmdReload->setEnabled(true); }

void frmRatingForm::chkHazMat_Click() { ClearRatingResults(*this, "CLEAR"); }

// Enter moves on to the first weight. A digit, the period (46) or Backspace (8) clears the shown
// rating; other keys are dropped by setting the code to 0.
void frmRatingForm::chkHazMat_KeyPress(int& keyAscii) {
  if (keyAscii == 13) {
    txtRatingFormWeight[0]->setFocus();
    keyAscii = 0;
  } else if (keyAscii == 46 || keyAscii == 8 || (keyAscii >= 48 && keyAscii <= 57)) {
    ClearRatingResults(*this, "CLEAR");
  } else {
    keyAscii = 0;
  }
}

void frmRatingForm::mnuRatingFileSaveIn_Click() { ShowSaveSetup(*this); }

// A save does not disable this entry, so the test of cmdRatingSave at the top of the handler is
// what stops a second save from the menu.
void frmRatingForm::mnuRatingFileSave_Click() { cmdRatingSave_Click(); }

void frmRatingForm::mnuRatingfileSetup_Click() { platform::ShowPrinterSetup(this); }

void frmRatingForm::mnuRatingFilePrint_Click() {
  ShowPrintShipment(*this);
  focusOrigin(*this);
}

void frmRatingForm::mnyRatingFileExit_Click() { cmdRatingExit_Click(); }

void frmRatingForm::mnuRatingFuel_Click() { ShowRatingFuel(); }

void frmRatingForm::mnuCurrencyConversion_Click() { ShowCurrConv(*this); }

void frmRatingForm::mnuRatingDiscounts_Click() { ShowDiscountOptions(*this); }

void frmRatingForm::mnuRatingOptionsSaveAll_Click() {
  // The handler flips the mark itself and so relies on the trigger not having flipped it already.
  // The setting is written from the new state: off before the click becomes "YES".
  mnuRatingOptionsSaveAll->setChecked(!mnuRatingOptionsSaveAll->isChecked());
  platform::writeSetting("Save Shipments", "Save All Shipments", mnuRatingOptionsSaveAll->isChecked() ? "YES" : "NO");
}

void frmRatingForm::mnuShowCityState_Click() {
  if (!mnuShowCityState->isEnabled()) return;
  // The wanted state is the opposite of the present mark, and the mark itself follows only after
  // the switch is made.
  const bool show = !mnuShowCityState->isChecked();
  if (!show) {
    // Without city display the current shipment carries no city names.
    putShipmentField(ShipmentSlot::DestCity, " ");
    putShipmentField(ShipmentSlot::OriginCity, " ");
  }
  SetShowCityName(show, 1);
  mnuShowCityState->setChecked(show);
}

void frmRatingForm::mnuRatingOptionsService_Click() { ShowServiceInfo(this); }

void frmRatingForm::mnuCityZipLookup_Click() { ShowZipVu(this); }

void frmRatingForm::mnuAccessEditor_Click() { StartProgramReporting("AccSetup.exe"); }

void frmRatingForm::mnuRatingProfile_Click() { ShowProfileEditForm(*this); }

void frmRatingForm::mnuRatingDensity_Click() { ShowDensity(*this); }

void frmRatingForm::mnuRatingUpdate_Click() { ShowUpdatePrompt(); }

void frmRatingForm::mnuRatingAutoUpdate_Click() {
  mnuRatingAutoUpdate->setChecked(!mnuRatingAutoUpdate->isChecked());
  platform::writeSetting("Rating", "Rater Update Enabled", mnuRatingAutoUpdate->isChecked() ? "YES" : "NO");
}

void frmRatingForm::mnuBOL_Click() { LaunchCompanionProgram("BillOfLading"); }

// The border pass entry stands in for the bill of lading entry and starts the same program.
void frmRatingForm::MNUBorderPass_Click() { mnuBOL_Click(); }

// The guide's file name is looked up but the page is fixed, so a guide put in its place needs a
// page of this name.
void frmRatingForm::mnuRatingService_Click() { ShowHelpTopic(GetServiceGuideFile(), "html\\vrnl56eo.htm"); }

void frmRatingForm::mnuServiceTime_Click() { LaunchCompanionProgram("SERVICETIME"); }

void frmRatingForm::mnuRatingSpeedSheet1_Click() { LaunchCompanionProgram("SpeedSheet1"); }

void frmRatingForm::mnuRatingSpeedSheet2_Click() { LaunchCompanionProgram("SpeedSheet2"); }

void frmRatingForm::mnuRatingRules_Click() { ShowHelpTopic(GetRulesTariffFile(), "html\\cover.htm"); }

void frmRatingForm::mnuRatingContents_Click() { ShowHelpTopic(GetHelpFileName(), "html\\rate7cdj.htm"); }

void frmRatingForm::mnuHelpAbout_Click() { ShowAboutBox(*this); }

void frmRatingForm::mnuAboutCompany_Click() { ShowAboutCompany(*this); }

void frmRatingForm::mnuHelpDesk_Click() { ShowHelpDesk(*this, true); }

void frmRatingForm::mnuRatingWebSite_Click() { LaunchWebSite(); }

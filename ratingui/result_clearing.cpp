#include "ratingui/result_clearing.h"

#include "platform/kept_files.h"
#include "platform/program_state.h"

#include "engine/direct_points.h"
#include "engine/shipment_fields.h"
#include "ratingui/charge_breakdown.h"
#include "ratingui/direct_point_labels.h"
#include "ratingui/frm_rating_form.h"
#include "ratingui/frm_rating_form_toolbar.h"
#include "ratingui/frm_rating_form_commands.h"
#include "ratingui/rating_results.h"
#include "engine/settings_getters.h"

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace {

// True means the element is already clear; all start False so the first "CLEAR" acts.
struct ModuleState {
  bool resultsCleared = false;
  bool originTermCleared = false;
  bool destTermCleared = false;
  bool originCityCleared = false;
  bool destCityCleared = false;
  bool lanePicturesCleared = false;
};

void resetResultClearing();

ModuleState& moduleState() {
  static ModuleState s = (platform::registerStateReset(resetResultClearing), ModuleState());
  return s;
}

const QString kClear = QStringLiteral("CLEAR");

void blankOnce(const QString& request, bool& cleared, QLabel* label) {
  if (request != kClear) {
    cleared = false;
    return;
  }
  if (cleared) return;
  label->clear();
  cleared = true;
}

// A result label emptied; one already empty is left alone, since clearing it again lays it out
// and repaints it (typing a lane clears a result area that may hold nothing).
void emptyLabel(QLabel* label) {
  if (!label->text().isEmpty()) label->clear();
}

void clearResultArea() {
  const platform::KeptFileCheck check;  // the pictures' files looked at once for the whole clearing
  frmRatingForm& form = RatingForm();
  emptyLabel(form.lblCOD);
  emptyLabel(form.lblDeclared);
  emptyLabel(form.lblHazMat);
  for (int row = 0; row < frmRatingForm::kArticleRows; ++row) {
    emptyLabel(form.lblRatingFormRate[row]);
    emptyLabel(form.lblRatingFormCharge[row]);
    emptyLabel(form.lblExcClass[row]);
  }
  for (QLabel* label : {form.lblRatingTotalWeight, form.lblRatingChargeSum, form.lblRatingDeficitWeight,
                        form.lblRatingDeficitClass, form.lblRatingDeficitRate, form.lblRatingDeficitCharge,
                        form.lblRatingRatedAsWeight, form.lblRatingRatedAsLit, form.lblRatingRatedAsAmt}) {
    emptyLabel(label);
  }
  for (int line = 0; line < frmRatingForm::kDescriptionLines; ++line) {
    emptyLabel(form.lblRatingDescription[line]);
    emptyLabel(form.lblRatingAmount[line]);
  }
  form.linRatingLine1->hide();
  form.linRatingLine2->hide();
  form.lblRatingSave->hide();
  // Save, Print and the accessorial charges act on a shown result only. The Save button goes too,
  // so that one result is saved at most once whichever way Save is reached.
  form.mnuRatingFileSave->setEnabled(false);
  form.cmdRatingSave->setEnabled(false);
  loadPictureFile(form.Picture2, QStringLiteral("SaveSSGy.bmp"));
  form.mnuRatingFilePrint->setEnabled(false);
  loadPictureFile(form.Picture3, QStringLiteral("PrntSSGy.bmp"));
  form.cmdRatingAccessorials->setEnabled(false);
  QLabel* note = form.lblRatesAreDiscounted;
  note->move(resultAreaPoint(327, 0).x(), note->y());
  note->hide();
  form.Label3->clear();
  form.picHJQ->hide();
  form.picHJQ->setEnabled(false);
  putShipmentField(ShipmentSlot::AccessorialTotal, QStringLiteral("0.00"));
  // The services ticked for the shown result go with it.
  unloadAccessorialDialog();
  putShipmentField(ShipmentSlot::DeliverySurcharge, QStringLiteral("0"));
}

}  // namespace

int16_t ClearRatingResults(const QString& request) {
  if (request == kClear) {
    if (!moduleState().resultsCleared) {
      clearResultArea();
      moduleState().resultsCleared = true;
    }
  } else if (request == QLatin1String("NOT CLEARED")) {
    moduleState().resultsCleared = false;
  }
  return 0;
}

void ClearOriginTermLabel(const QString& request) {
  blankOnce(request, moduleState().originTermCleared, RatingForm().lblRatingOriginTerm);
}
void ClearDestTermLabel(const QString& request) { blankOnce(request, moduleState().destTermCleared, RatingForm().lblRatingDestTerm); }
void ClearOriginCityStateLabel(const QString& request) {
  blankOnce(request, moduleState().originCityCleared, RatingForm().lblRatingOriginCityState);
}
void ClearDestCityStateLabel(const QString& request) {
  blankOnce(request, moduleState().destCityCleared, RatingForm().lblRatingDestCityState);
}

void ResetLanePictures(const QString& request) {
  if (request == QLatin1String("NOT CLEARED")) {
    moduleState().lanePicturesCleared = false;
    return;
  }
  if (request != kClear || moduleState().lanePicturesCleared) return;
  const platform::KeptFileCheck check;  // the logo's setting and file looked at once
  frmRatingForm& form = RatingForm();
  form.lblRatingServiceTime->clear();
  form.picHJQ->hide();
  form.picHJQ->setEnabled(false);
  form.Label3->clear();
  const QString logo = GetPictureFileName().trimmed();
  if (logo != QLatin1String("NONE")) {
    form.Picture1->setEnabled(true);
    form.Picture1->show();
    loadPictureFile(form.Picture1, logo);
  } else {
    form.Picture1->setEnabled(false);
    form.Picture1->hide();
  }
  moduleState().lanePicturesCleared = true;
}

namespace {
void resetResultClearing() { moduleState() = ModuleState(); }
}  // namespace

void ClearPointLabels() {
  ClearOriginDPLabel(kClear);
  ClearOriginTermLabel(kClear);
  ClearOriginCityStateLabel(kClear);
  ClearDestDPLabel(kClear);
  ClearDestTermLabel(kClear);
  ClearDestCityStateLabel(kClear);
  ResetLanePictures(kClear);
}

/*
 * Moves point codes from the search window and dialogs into the rating form's boxes, and from the
 * boxes into the current shipment.
 */
#include "ratingui/rating_input.h"

#include "engine/shipment_fields.h"
#include "geo/frm_zip_vu.h"
#include "geo/state_city_search.h"
#include "profiles/profile_record.h"
#include "ratingui/frm_rating_form.h"

#include <QLineEdit>

namespace {

// Writes the cleaned text back before storing it, so box and slot agree: " k1a 0b6 " becomes "K1A
// 0B6" in both. An empty box is accepted and stored as empty text.
bool acceptPointBox(QLineEdit* box, int16_t slot) {
  const QString code = box->text().trimmed().toUpper();
  box->setText(code);
  putShipmentField(slot, code);
  return true;
}

}  // namespace

bool ValidateOriginZip() { return acceptPointBox(RatingForm().txtRatingFormOriginZip, 1); }

bool ValidateDestZip() { return acceptPointBox(RatingForm().txtRatingFormDestZip, 5); }

void SetOriginZipText(const QString& code) { RatingForm().txtRatingFormOriginZip->setText(code); }

void InsertDestZipFromSearch(QByteArray code) {
  if (!ResolveZipRangePick(code)) return;
  RatingForm().txtRatingFormDestZip->setText(QString::fromLatin1(code));
  // Setting the text fills only the box; this call stores the code in slot 5.
  ValidateDestZip();
  DisableZipVuInsert2();
}

void DiscountOptionsOK() {
  ProfileRecord record;
  ProfileHandler(kProfileGetCurrent, record);
}

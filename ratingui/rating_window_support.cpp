#include "ratingui/rating_window_support.h"

#include "engine/freight_classes.h"
#include "platform/interaction.h"
#include "platform/numbers.h"
#include "platform/settings.h"
#include "profiles/profile_lists.h"
#include "profiles/profile_record.h"
#include "ratingui/frm_rating_form.h"
#include "ratingui/rating_results.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace {

// The rating window's two profile lists as the profile store fills them.
class RatingProfileList : public ProfileListSink {
public:
  void clearProfiles() override {
    RatingForm().cboRatingProfile->clear();
    RatingForm().cboRatingProfileSortCombo->clear();
  }
  void setSortedProfiles(const QStringList& sorted) override { RatingForm().cboRatingProfileSortCombo->addItems(sorted); }
  void addProfile(const QString& name) override { RatingForm().cboRatingProfile->addItem(name); }
  QString selectedProfile() const override {
    return frmRatingForm::isLoaded() ? RatingForm().cboRatingProfile->currentText() : QString();
  }
};

void makeProfileCurrent(const QString& profileName) {
  ProfileRecord record = newProfileRecord(profileName.toLatin1());
  ProfileHandler(kProfileLoad, record);
  ClearRatingResults(QStringLiteral("CLEAR"));
}

}  // namespace

void FillRatingProfileCombo() {
  static RatingProfileList list;
  registerProfileListSink(ProfileListKind::Rating, &list);
  // Filling the list must not choose a profile on its way: the caller selects one afterwards.
  QComboBox* combo = RatingForm().cboRatingProfile;
  const bool blocked = combo->blockSignals(true);
  ProfileRecord record;
  ProfileHandler(kProfileFillRatingList, record);
  combo->blockSignals(blocked);
}

void SelectRatingProfile(const QString& profileName) { makeProfileCurrent(profileName); }

void ReloadRatingForm(const QString& profileName) { makeProfileCurrent(profileName); }

// The class check of one article row: no weight empties the class; "77"/"92" (with or without a
// point) become "77.5"/"92.5"; a class not in the class list is refused; the row's exception mark
// shows "E" when the profile in use rates its class at another class.
void frmRatingForm::txtRatingClass_LostFocus(int index) {
  if (index < 0 || index >= kArticleRows) return;
  QLineEdit* box = txtRatingClass[index];
  if (platform::numericValue(txtRatingFormWeight[index]->text()) == 0) box->clear();
  const QString text = box->text();
  if (text == QLatin1String("77") || text == QLatin1String("77.")) box->setText("77.5");
  if (text == QLatin1String("92") || text == QLatin1String("92.")) box->setText("92.5");

  int position = -1;
  if (!box->text().isEmpty()) {
    QStringList classes;
    int16_t count = 0;
    LoadFreightClasses(classes, count, platform::iniFilePath());
    for (int k = 0; k < count && k < classes.size(); ++k) {
      if (classes[k].trimmed() == box->text().trimmed()) {
        position = k;
        break;
      }
    }
    if (position < 0) {
      platform::MsgBox("          Invalid Class          ");
      box->setFocus();
    }
  }
  ProfileRecord profile;
  ProfileHandler(kProfileGetCurrent, profile);
  const bool exception = position >= 0 && position + 1 <= 18 && profile.ClassException[position + 1] != position + 1;
  if (lblExcClass[index]) lblExcClass[index]->setText(exception ? "E" : "");
}

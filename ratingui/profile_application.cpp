/*
 * Makes a profile the one in use and brings its discounts, and on request its default point, to
 * the rating window. The functions share the profile store's current record through ProfileHandler
 * and work on copies, so a changed copy takes effect only after kProfileSetCurrent.
 * ApplyProfileToRatingForm is the common path for a pick, a reload, a pair's profile and a lane
 * without a match. ApplyLaneDiscount lays a lane's discounts over the current record and notes
 * their source, which currentDiscountSource reports until a profile is applied again.
 */
#include "ratingui/profile_application.h"

#include "engine/direct_points.h"
#include "engine/settings_getters.h"
#include "engine/shipment_fields.h"
#include "platform/program_state.h"
#include "platform/text1252.h"
#include "profiles/lane_files.h"
#include "profiles/lane_lookup.h"
#include "profiles/profile_handler.h"
#include "profiles/profile_lists.h"
#include "profiles/profile_store.h"
#include "ratingui/discount_display.h"
#include "ratingui/rating_window.h"
#include "ratingui/lane_set_up.h"
#include "ratingui/point_labels.h"
#include "ratingui/rating_results.h"
#include "ratingui/result_clearing.h"

#include <QPointer>
#include <QWidget>

namespace {

// The rating window's two profile lists as the profile store fills them: the window's whose list
// was filled last, for as long as that window lives.
class RatingProfileList : public ProfileListSink {
public:
  void attach(RatingWindow& window) {
    window_ = &window;
    // The owner widget stands in for the window's lifetime: this pointer turns null when the
    // widget is destroyed, and the calls below then do nothing.
    alive_ = &window.dialogOwner();
  }
  void clearProfiles() override {
    if (alive_) window_->clearProfileLists();
  }
  void setSortedProfiles(const QStringList& sorted) override {
    if (alive_) window_->addSortedProfiles(sorted);
  }
  void addProfile(const QString& name) override {
    if (alive_) window_->addProfile(name);
  }
  QString selectedProfile() const override { return alive_ ? window_->profileName() : QString(); }

private:
  RatingWindow* window_ = nullptr;
  QPointer<QWidget> alive_;
};

// The lane whose discounts the profile in use carries; empty when they are the stored profile's.
struct LaneInUse {
  QString file;
  QString pair;
};

// Declared ahead because laneInUse hands it to the program state, while its body calls laneInUse.
void forgetLaneInUse();

LaneInUse& laneInUse() {
  static platform::ProgramState<LaneInUse> lane(forgetLaneInUse);
  return lane.value();
}
void forgetLaneInUse() { laneInUse() = LaneInUse(); }

}  // namespace

void FillRatingProfileCombo(RatingWindow& window) {
  // Registered by address, so it has to outlive this call; filling another window's list redirects
  // the same object.
  static RatingProfileList list;
  list.attach(window);
  registerProfileListSink(ProfileListKind::Rating, &list);
  // Signals are held while entries are cleared and added, so that filling does not act as a pick;
  // the value returned here is put back afterwards.
  const bool blocked = window.holdProfileListSignals(true);
  ProfileRecord record;
  ProfileHandler(kProfileFillRatingList, record);
  window.holdProfileListSignals(blocked);
}

bool SelectRatingProfile(RatingWindow& window, const QString& name) {
  const QString alt = GetHjqAltLogo();
  ProfileRecord current;
  ProfileHandler(kProfileGetCurrent, current);
  // Picking the profile in use ends here, before anything is cleared, so a shown result and lane
  // discounts stay.
  if (name == platform::fromWindows1252(current.Name).trimmed()) return true;
  forgetLaneSetUp();
  ClearRatingResults(window, QStringLiteral("CLEAR"));
  // The default point is asked for, and the old labels blanked, only without an alternative logo;
  // otherwise the typed points and their labels stay.
  if (alt.trimmed() == QLatin1String("NONE")) {
    ClearPointLabels(window);
    bool applyDefaultZip = true;
    ApplyProfileToRatingForm(window, name, applyDefaultZip);
  } else {
    bool applyDefaultZip = false;
    ApplyProfileToRatingForm(window, name, applyDefaultZip);
  }
  return true;
}

bool ReloadRatingForm(RatingWindow& window, const QString& name) {
  // Applying the stored profile drops the lane's discounts, so the same pair must count as new for
  // them to be looked up again.
  forgetLaneSetUp();
  ClearRatingResults(window, QStringLiteral("CLEAR"));
  ClearPointLabels(window);
  bool applyDefaultZip = false;
  ApplyProfileToRatingForm(window, name, applyDefaultZip);
  return true;
}

bool ApplyProfileToRatingForm(RatingWindow& window, const QString& name, bool& applyDefaultZip) {
  // A name the store does not hold is applied as a new profile with the defaults of a new record.
  // The name as the profile list shows it: back to the bytes the store keys on.
  ProfileRecord record = newProfileRecord(platform::toWindows1252(name));
  ProfileHandler(kProfileLoad, record);
  ProfileHandler(kProfileGetCurrent, record);
  // From here the discounts are the profile's own, so the note of an earlier lane must go.
  forgetLaneInUse();

  const QString zip = QString::fromLatin1(record.DefaultZip).trimmed();
  if (zip.isEmpty()) applyDefaultZip = false;
  if (applyDefaultZip) {
    // An end other than "O" counts as the destination. The opposite box is emptied so that the
    // default point does not form a pair with an old one.
    if (record.DefaultZipEnd == "O") {
      window.setPointText(PointEnd::Origin, zip);
      putShipmentField(ShipmentSlot::OriginZip, zip);
      ShowPointLabels(window, PointEnd::Origin, zip);
      window.clearPointText(PointEnd::Dest);
    } else {
      window.setPointText(PointEnd::Dest, zip);
      putShipmentField(ShipmentSlot::DestZip, zip);
      ShowPointLabels(window, PointEnd::Dest, zip);
      window.clearPointText(PointEnd::Origin);
    }
  }
  ShowDiscountFields(window, record);
  window.setReloadEnabled(false);
  return false;
}

bool ApplyProfileDefaultClass(RatingWindow& window, int index) {
  if (index < 0 || index >= kRatingArticleRows) return true;
  ProfileRecord current;
  ProfileHandler(kProfileGetCurrent, current);
  // Padded or cut to exactly four characters, so "70" becomes "70" and two blanks, and a missing
  // class becomes four blanks, which leave the box alone.
  const QByteArray cls = current.DefaultClass.leftJustified(4, ' ', true);
  if (cls != "    ") window.setArticleClassText(index, QString::fromLatin1(cls));
  return true;
}

void ApplyPairProfile(RatingWindow& window, const QString& name) {
  // Unlike a pick by the user, this keeps the remembered pair; forgetting it would make leaving
  // the origin box set the same lane up again.
  ClearRatingResults(window, QStringLiteral("CLEAR"));
  bool applyDefaultZip = false;
  ApplyProfileToRatingForm(window, name, applyDefaultZip);
}

void ApplyLaneDiscount(RatingWindow& window, const QString& origin, const QString& dest) {
  ProfileRecord profile;
  ProfileHandler(kProfileGetCurrent, profile);
  LaneDiscountRecord lane;
  switch (FindLaneForPair(profile.Name, origin, dest, lane)) {
  case LaneMatch::NoLaneFile:
    return;
  case LaneMatch::Found: {
    const LaneGroups groups = LaneGroupTexts(lane);
      window.setDiscountText(DiscountBox::MC, groups.MC);
    window.setDiscountText(DiscountBox::LTL, groups.LTL);
    window.setDiscountText(DiscountBox::TL, groups.TL);
    window.setDiscountText(DiscountBox::AMC, groups.AMC);
    ApplyLaneToProfile(profile, lane);
    // The boxes only show the discounts; the changed copy must go back to the store for later
    // readers of the current profile.
    ProfileHandler(kProfileSetCurrent, profile);
    laneInUse() = {laneFileName(profile.Name), QStringLiteral("for ") + origin + QStringLiteral(" to ") + dest};
    ClearRatingResults(window, QStringLiteral("CLEAR"));
    return;
  }
  case LaneMatch::NoMatch: {
    // An earlier lane may have replaced the current discounts, so the profile is loaded again,
    // without its default point, which would overwrite a point of this pair.
    bool applyDefaultZip = false;
    ApplyProfileToRatingForm(window, platform::fromWindows1252(profile.Name), applyDefaultZip);
    return;
  }
  }
}

DiscountSource currentDiscountSource() {
  // A noted file name means that a lane's discounts are in use; the last value tells the two
  // sources apart.
  if (!laneInUse().file.isEmpty()) return {laneInUse().file, laneInUse().pair, true};
  ProfileRecord profile;
  ProfileHandler(kProfileGetCurrent, profile);
  return {kProfileFileName, QStringLiteral("of profile ") + platform::fromWindows1252(profile.Name).trimmed(), false};
}

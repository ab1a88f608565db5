#include "profiles/lane_lookup.h"

#include "platform/files.h"
#include "platform/text1252.h"
#include "profiles/lane_files.h"
#include "ratingui/frm_rating_form.h"
#include "ratingui/profile_application.h"
#include "ratingui/rating_results.h"

#include <QLineEdit>

LaneMatch FindLaneForPair(const QByteArray& profileName, const QString& origin, const QString& dest,
                          LaneDiscountRecord& lane) {
  const QString file = laneFileName(profileName);
  if (!platform::fileExists(file)) return LaneMatch::NoLaneFile;
  const QByteArray o = origin.toLatin1();
  const QByteArray d = dest.toLatin1();
  for (const LaneDiscountRecord& record : readLaneFile(file)) {
    if (record.FromLow.trimmed() <= o && o <= record.FromHigh.trimmed() && record.ToLow.trimmed() <= d &&
        d <= record.ToHigh.trimmed()) {
      lane = record;
      return LaneMatch::Found;
    }
  }
  return LaneMatch::NoMatch;
}

void ApplyLaneToProfile(ProfileRecord& profile, const LaneDiscountRecord& lane) {
  for (int k = 0; k <= 10; ++k) {
    profile.SingleLine[k] = lane.SingleLine[k] * 100;
    profile.JointLine[k] = lane.JointLine[k] * 100;
  }
  profile.SingleLineAMC = lane.SingleLineAMC * 100;
  profile.JointLineAMC = lane.JointLineAMC * 100;
}

void ApplyLaneDiscount(const QString& origin, const QString& dest) {
  ProfileRecord profile;
  ProfileHandler(kProfileGetCurrent, profile);
  LaneDiscountRecord lane;
  switch (FindLaneForPair(profile.Name, origin, dest, lane)) {
  case LaneMatch::NoLaneFile:
    return;
  case LaneMatch::Found: {
    const LaneGroups groups = LaneGroupTexts(lane);
    frmRatingForm& form = RatingForm();
    form.txtRatingMCDiscount->setText(groups.MC);
    form.txtRatingLTLDiscount->setText(groups.LTL);
    form.txtRatingTLDiscount->setText(groups.TL);
    form.txtRatingAMC->setText(groups.AMC);
    ApplyLaneToProfile(profile, lane);
    ProfileHandler(kProfileSetCurrent, profile);
    ClearRatingResults(QStringLiteral("CLEAR"));
    return;
  }
  case LaneMatch::NoMatch: {
    bool applyDefaultZip = false;
    ApplyProfileToRatingForm(platform::fromWindows1252(profile.Name), applyDefaultZip);
    return;
  }
  }
}

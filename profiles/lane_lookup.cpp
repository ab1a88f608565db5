#include "profiles/lane_lookup.h"

#include "platform/files.h"
#include "profiles/lane_files.h"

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

#include "profiles/lane_lookup.h"

#include "platform/files.h"
#include "platform/kept_files.h"
#include "platform/numbers.h"
#include "profiles/lane_files.h"

LaneMatch FindLaneForPair(const QByteArray& profileName, const QString& origin, const QString& dest,
                          LaneDiscountRecord& lane) {
  const QString file = laneFileName(profileName);
  // The lanes of each version of a lane file, decoded once: every lane set-up and every bill
  // looks them up, and a file replaced on disk is read anew.
  static platform::PerFileVersion<QList<LaneDiscountRecord>> laneFiles(decodeLaneFile);
  const std::shared_ptr<const QList<LaneDiscountRecord>> lanes = laneFiles.get(file);
  // A file that is there but cannot be read has no lane that matches.
  if (!lanes) return platform::fileExists(file) ? LaneMatch::NoMatch : LaneMatch::NoLaneFile;
  const QByteArray o = origin.toLatin1();
  const QByteArray d = dest.toLatin1();
  for (const LaneDiscountRecord& record : *lanes) {
    if (record.FromLow.trimmed() <= o && o <= record.FromHigh.trimmed() && record.ToLow.trimmed() <= d &&
        d <= record.ToHigh.trimmed()) {
      lane = record;
      return LaneMatch::Found;
    }
  }
  return LaneMatch::NoMatch;
}

void ApplyLaneToProfile(ProfileRecord& profile, const LaneDiscountRecord& lane) {
  // A damaged lane may hold any 32-bit number; beyond the range it stays at the bound, where the
  // rating refuses it.
  auto hundredths = [](int32_t whole) { return platform::clampToInt32(int64_t(whole) * 100); };
  for (int k = 0; k <= 10; ++k) {
    profile.SingleLine[k] = hundredths(lane.SingleLine[k]);
    profile.JointLine[k] = hundredths(lane.JointLine[k]);
  }
  profile.SingleLineAMC = hundredths(lane.SingleLineAMC);
  profile.JointLineAMC = hundredths(lane.JointLineAMC);
}

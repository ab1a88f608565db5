#include "profiles/lane_lookup.h"

#include "platform/files.h"
#include "platform/kept_files.h"
#include "platform/numbers.h"
#include "profiles/lane_files.h"

LaneMatch FindLaneForPair(const QByteArray& profileName, const QString& origin, const QString& dest,
                          LaneDiscountRecord& lane) {
  const QString file = laneFileName(profileName);
  // A file that is there but cannot be read has no lane that matches.
  platform::KeptFile reader;
  QByteArray content;
  if (!reader.open(file) || !reader.readAt(0, reader.size(), content))
    return platform::fileExists(file) ? LaneMatch::NoMatch : LaneMatch::NoLaneFile;
  const QList<LaneDiscountRecord> lanes = decodeLaneFile(content);
  const QByteArray o = origin.toLatin1();
  const QByteArray d = dest.toLatin1();
  for (const LaneDiscountRecord& record : lanes) {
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

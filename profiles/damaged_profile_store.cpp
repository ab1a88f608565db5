#include "profiles/damaged_profile_store.h"

#include "platform/kept_files.h"
#include "profiles/lane_files.h"
#include "profiles/lane_record.h"
#include "profiles/profile_store.h"

QString damagedProfileStore(const QByteArray& profileName) {
  // The profile and lane stores are whole records, one after another, with nothing else.
  const std::pair<QString, qint64> stores[] = {{kProfileFileName, ProfileRecord::kRecordLength},
                                               {laneFileName(profileName), LaneDiscountRecord::kRecordLength}};
  for (const auto& [name, recordLength] : stores) {
    platform::KeptFile store;
    if (store.open(name) && store.size() % recordLength != 0) return name;
  }
  return {};
}

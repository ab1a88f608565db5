#include "profiles/profile_handler.h"

#include "profiles/profile_lists.h"
#include "profiles/profile_record.h"

namespace {

ProfileRecord& currentProfile() {
  static ProfileRecord record;
  return record;
}

ProfileListSink* loadListSink = nullptr;
ProfileListSink* ratingListSink = nullptr;

}  // namespace

void registerProfileListSink(ProfileListKind kind, ProfileListSink* sink) {
  (kind == ProfileListKind::Load ? loadListSink : ratingListSink) = sink;
}

ProfileListSink* profileListSink(ProfileListKind kind) {
  return kind == ProfileListKind::Load ? loadListSink : ratingListSink;
}

int32_t ProfileHandler(int32_t action, ProfileRecord& record) {
  switch (action) {
  case kProfileSetCurrent:
    currentProfile() = record;
    return 0;
  case kProfileGetCurrent:
    record = currentProfile();
    return 0;
  default:
    return 0;
  }
}

void resetProfileHandlerForTests() { currentProfile() = ProfileRecord(); }

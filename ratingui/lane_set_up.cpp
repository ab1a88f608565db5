#include "ratingui/lane_set_up.h"

#include "platform/program_state.h"

LaneSetUp& lastLaneSetUp() {
  static LaneSetUp s = (platform::registerStateReset(forgetLaneSetUp), LaneSetUp());
  return s;
}

void forgetLaneSetUp() {
  lastLaneSetUp().laneOrigin.clear();
  lastLaneSetUp().laneDest.clear();
}

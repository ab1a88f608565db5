/*
 * Holds the single shared lane pair; emptying both codes makes the next accepted pair new.
 */
#include "ratingui/lane_set_up.h"

#include "platform/program_state.h"

LaneSetUp& lastLaneSetUp() {
  static platform::ProgramState<LaneSetUp> s(forgetLaneSetUp);
  return s.value();
}

void forgetLaneSetUp() {
  lastLaneSetUp().laneOrigin.clear();
  lastLaneSetUp().laneDest.clear();
}

#pragma once
// The pair whose lane the point boxes last set up: leaving the same pair again changes nothing,
// and a profile chosen by the user forgets it.
#include <QString>

struct LaneSetUp {
  QString laneOrigin, laneDest;
};
LaneSetUp& lastLaneSetUp();

// A profile chosen by the user: the next accepted origin sets the lane up again even for the same
// pair, so that the new profile's lane discounts apply.
void forgetLaneSetUp();

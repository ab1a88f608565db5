#pragma once
// The lane discounts of a point pair: the first lane of the profile's lane file whose origin
// range holds the origin and whose destination range holds the destination.
#include "engine/profile_record.h"
#include "profiles/lane_record.h"

#include <QString>

enum class LaneMatch { NoLaneFile, NoMatch, Found };

// Looks the pair up in "<profile>.lan"; on Found, lane receives the matching record. Bounds are
// trimmed and compared as texts by character code.
LaneMatch FindLaneForPair(const QByteArray& profileName, const QString& origin, const QString& dest,
                          LaneDiscountRecord& lane);

// The lane's discounts put into a profile record: whole percent to hundredths, whole dollars to
// cents; slot 0 too, every other field left alone.
void ApplyLaneToProfile(ProfileRecord& profile, const LaneDiscountRecord& lane);

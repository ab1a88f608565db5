#pragma once
// Every program-wide state that a rating reads or keeps back to its start, for tests that rate
// shipments through the rating run: "-Default-" as the current profile, no rating window loaded.
#include "engine/direct_points.h"
#include "engine/rating_input.h"
#include "engine/shipment_fields.h"
#include "engine/startup_tables.h"
#include "engine/tariff_spec.h"
#include "profiles/profile_handler.h"
#include "profiles/profile_record.h"
#include "profiles/profile_store.h"
#include "ratingui/frm_rating_form.h"
#include "ratingui/rating_results.h"
#include "ratingui/settings_getters.h"

inline void resetRatingState() {
  resetTariffSpecCache();
  resetLaneRateCacheForTests();
  resetDirectPointsForTests();
  resetSettingsGettersForTests();
  resetShipmentFieldsForTests();
  resetStartupTablesForTests();
  resetProfileStoreForTests();
  resetProfileHandlerForTests();
  resetRatingResultsForTests();
  ProfileRecord profile = newProfileRecord("-Default-");
  ProfileHandler(kProfileSetCurrent, profile);
  frmRatingForm::unload();
}

#pragma once
// Shared by the tests that rate shipments through the rating run.
#include "engine/direct_points.h"
#include "engine/lane_rates.h"
#include "engine/settings_getters.h"
#include "engine/shipment_fields.h"
#include "engine/startup_tables.h"
#include "engine/tariff_spec.h"
#include "platform/program_state.h"
#include "profiles/profile_handler.h"
#include "profiles/profile_store.h"
#include "ratingui/frm_rating_form.h"
#include "ratingui/rating_results.h"

#include <QByteArray>

// "-Default-" as the current profile, as a rating starts from it.
inline void useDefaultProfile() {
  ProfileRecord profile = newProfileRecord("-Default-");
  ProfileHandler(kProfileSetCurrent, profile);
}

// Every program-wide state that a rating reads or keeps back to its start, with "-Default-" as the
// current profile.
inline void resetRatingState() {
  platform::resetProgramState();
  useDefaultProfile();
}

// A package tariff for the pair 10001 - 30303 (zone 1): step j from 50 (j - 1) lb at 400 j cents
// in every zone.
inline QByteArray smallPackageTariff() {
  QByteArray d =
      "@package_qualify VARNELDP.DAT\n10001 1\n30303 1\n"
      "@package_zones VNLPKGZB.261\n10001 1\n30303 2\n"
      "@package_matrix VNLPKGMX.261\nrow length = 2\n1 2 1\n"
      "@package_zip_keys VNLPKGAZ.261\n99999 0\n"
      "@package_areas VNLPKGAA.261\n"  // no areas
      "@package_rates VNLPKGRT.261\n";
  for (int j = 1; j <= 19; ++j) {
    d += QByteArray::number(50 * (j - 1));
    for (int z = 1; z <= 8; ++z) d += ' ' + QByteArray::number(400 * j);
    d += '\n';
  }
  return d;
}

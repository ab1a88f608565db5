#include "output/save_shipment_line.h"

// The saved-shipment layout is not part of this build yet: nothing is saved, and the caller says so.
bool SaveShipmentLine(int16_t& flag) {
  (void)flag;
  return false;
}

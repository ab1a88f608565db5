#pragma once
// Appending the rated shipment to the saved-shipment file.
#include <cstdint>

// Appends one line built from the current shipment record to the file of [Save Shipments]
// "Save Shipments In"; true when the line was saved. flag is not read.
bool SaveShipmentLine(int16_t& flag);

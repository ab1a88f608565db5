#pragma once
// Appending the rated shipment to the saved-shipment file.
#include <cstdint>
#include <functional>

// Appends one line built from the current shipment record to the file of [Save Shipments]
// "Save Shipments In"; true when the line was saved. flag is not read.
bool SaveShipmentLine(int16_t& flag);

// For tests of the callers: answers SaveShipmentLine in place of the file (an empty function
// restores the real save).
void setSaveShipmentLineForTests(std::function<bool()> save);

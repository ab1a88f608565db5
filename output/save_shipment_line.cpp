#include "output/save_shipment_line.h"

#include <utility>

namespace {
std::function<bool()>& testSave() {
  static std::function<bool()> save;
  return save;
}
}  // namespace

// The saved-shipment layout is not part of this build yet: nothing is saved, and the caller says so.
bool SaveShipmentLine(int16_t& flag) {
  (void)flag;
  if (testSave()) return testSave()();
  return false;
}

void setSaveShipmentLineForTests(std::function<bool()> save) { testSave() = std::move(save); }

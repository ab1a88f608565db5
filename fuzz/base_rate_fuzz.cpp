// The base rate file with what a base-rate lane reads after it: the MC and CM text tables, the
// lane adjustment file and map, under the family rules of a tariff code taken from the input.
#include "engine/base_rates.h"
#include "engine/min_charge_tables.h"
#include "platform/program_state.h"
#include "fuzz/fuzz_folder.h"

#include <fuzzer/FuzzedDataProvider.h>

namespace {

const char* const kFamilies[] = {"ABC", "JEV", "QOB", "keq", "KEQ", "ZUV", "FYX", "xru"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = (fuzzing::enterScratchFolder(), true);
  (void)ready;
  FuzzedDataProvider input(data, size);
  const QByteArray family = kFamilies[input.ConsumeIntegralInRange<int>(0, 7)];
  BaseRateLane lane;
  lane.brFileName = family + "001BR.261";
  lane.mcFileName = "FUZ001MC.261";
  lane.aeFileName = "FUZ001AE.261";
  lane.laFileName = "FUZ001LA.261";
  lane.cmFileName = "FUZ001CM.261";
  lane.originZip = fuzzing::zipText(input.ConsumeIntegral<uint32_t>());
  lane.destZip = fuzzing::zipText(input.ConsumeIntegral<uint32_t>());
  lane.dateCode = QByteArray::fromStdString(input.ConsumeBytesAsString(6));
  lane.laneNumber = input.ConsumeIntegralInRange<int32_t>(-1, 300);
  lane.pairRateBaseOffset = input.ConsumeIntegral<uint8_t>();
  lane.rateBaseStep1Sum = int32_t(input.ConsumeIntegral<int16_t>()) + input.ConsumeIntegral<int16_t>();
  lane.rateBaseStep2Sum = int32_t(input.ConsumeIntegral<int16_t>()) + input.ConsumeIntegral<int16_t>();
  lane.pairMinChargeColumn = input.ConsumeIntegral<uint8_t>();
  lane.originAdjustRecord = input.ConsumeIntegralInRange<int16_t>(-1, 6);
  lane.destAdjustRecord = input.ConsumeIntegralInRange<int16_t>(-1, 6);
  // The text tables and the adjustment file are present or not as the input says.
  const uint8_t present = input.ConsumeIntegral<uint8_t>();
  const std::string mc = input.ConsumeRandomLengthString(2000);
  const std::string cm = input.ConsumeRandomLengthString(2000);
  const std::string ae = input.ConsumeRandomLengthString(8000);
  const std::string map = input.ConsumeRandomLengthString(64);
  if (present & 1) fuzzing::writeFile("FUZ001MC.261", mc); else fuzzing::removeFile("FUZ001MC.261");
  if (present & 2) fuzzing::writeFile("FUZ001CM.261", cm); else fuzzing::removeFile("FUZ001CM.261");
  if (present & 4) fuzzing::writeFile("FUZ001AE.261", ae); else fuzzing::removeFile("FUZ001AE.261");
  if (present & 8) fuzzing::writeFile("FUZ001LA.261", map); else fuzzing::removeFile("FUZ001LA.261");
  fuzzing::writeFile(lane.brFileName.constData(), input.ConsumeRemainingBytesAsString());

  platform::resetProgramState();
  RateTable table;
  int32_t rateBase = 0;
  const QByteArray code = ReadBaseRates(lane, rateBase, table);
  if (code != "0" && code != "2" && code != "05" && code != "06") std::abort();
  fuzzing::removeFile(lane.brFileName.constData());
  return 0;
}

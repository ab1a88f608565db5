// The exception rate file and the lane adjustments an exception lane takes.
#include "engine/exception_rates.h"
#include "fuzz/fuzz_folder.h"

#include <fuzzer/FuzzedDataProvider.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Runs once per process: the folder must be current before the first write by bare name, and the
  // comma expression only gives the static its value.
  static const bool ready = (fuzzing::enterScratchFolder(), true);
  (void)ready;
  FuzzedDataProvider input(data, size);
  const QByteArray erName = input.ConsumeBool() ? "QOB001ER.261" : "ABC001ER.261";
  const QByteArray origin = fuzzing::zipText(input.ConsumeIntegral<uint32_t>());
  const QByteArray dest = fuzzing::zipText(input.ConsumeIntegral<uint32_t>());
  const int32_t laneNumber = input.ConsumeIntegralInRange<int32_t>(-1, 8);
  const int16_t adjust1 = input.ConsumeIntegralInRange<int16_t>(-1, 6);
  const int16_t adjust2 = input.ConsumeIntegralInRange<int16_t>(-1, 6);
  const bool withAdjustments = input.ConsumeBool();
  // Ends at 8000 bytes or at a backslash not followed by a second one; what is left over becomes
  // the rate file.
  const std::string ae = input.ConsumeRandomLengthString(8000);
  // The folder outlives each input, so an adjustment file left by an earlier one is deleted to
  // make its absence real.
  if (withAdjustments) fuzzing::writeFile("FUZ001AE.261", ae); else fuzzing::removeFile("FUZ001AE.261");
  fuzzing::writeFile(erName.constData(), input.ConsumeRemainingBytesAsString());

  RateTable table;
  int32_t rateBase = 0;
  // Nothing in this target writes the map, FUZ001LA.261.
  const QByteArray code = ReadExceptionRates(erName, "FUZ001AE.261", "FUZ001LA.261", origin, dest, laneNumber, adjust1,
                                             adjust2, rateBase, table);
  if (code != "0" && code != "05" && code != "06") std::abort();
  fuzzing::removeFile(erName.constData());
  return 0;
}

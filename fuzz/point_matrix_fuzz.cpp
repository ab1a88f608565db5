// The point-pair matrix: any header and sections, any point numbers of the two ZIPs.
#include "engine/point_matrix.h"
#include "fuzz/fuzz_folder.h"

#include <fuzzer/FuzzedDataProvider.h>

namespace {

// Mostly small point numbers, whose bytes short inputs can hold; now and then any 16-bit value.
int16_t pointNumber(FuzzedDataProvider& input) {
  return input.ConsumeBool() ? input.ConsumeIntegralInRange<int16_t>(-2, 40) : input.ConsumeIntegral<int16_t>();
}

ZipPointRecord points(FuzzedDataProvider& input) {
  ZipPointRecord record;
  record.PointA = pointNumber(input);
  record.PointB = pointNumber(input);
  record.PointC = pointNumber(input);
  record.PointD = pointNumber(input);
  return record;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = (fuzzing::enterScratchFolder(), true);
  (void)ready;
  FuzzedDataProvider input(data, size);
  const ZipPointRecord origin = points(input);
  const ZipPointRecord dest = points(input);
  fuzzing::writeFile("FUZ001MX.261", input.ConsumeRemainingBytesAsString());
  PointPairLane lane;
  const QByteArray code = LookupPointMatrix("FUZ001MX.261", origin, dest, lane);
  if (code == "0" && lane.LaneType != 'B' && lane.LaneType != 'E') std::abort();
  if (code != "0" && code != "05") std::abort();
  return 0;
}

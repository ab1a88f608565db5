// The lane adjustment file and map: any records applied to any cells, through a map of the one
// length that is used (its byte for the pair taken from the input) or of any other length.
#include "engine/lane_adjustments.h"
#include "fuzz/fuzz_folder.h"

#include <QFile>
#include <fuzzer/FuzzedDataProvider.h>

namespace {

constexpr char kMap[] = "FUZ001LA.261";
constexpr char kAdjust[] = "FUZ001AE.261";

// A map of the exact length, all zero; one byte is set for an input and cleared after it, so
// that the megabyte is not written for every input.
void makeFullMap() { fuzzing::writeFile(kMap, QByteArray(kLaneAdjustMapLength, '\0')); }

void setMapByte(int64_t k, uint8_t value) {
  if (k < 1 || k > kLaneAdjustMapLength) return;
  QFile file(QString::fromLatin1(kMap));
  if (!file.open(QIODevice::ReadWrite) || !file.seek(k - 1) || file.write(QByteArray(1, char(value))) != 1) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = (fuzzing::enterScratchFolder(), makeFullMap(), true);
  (void)ready;
  FuzzedDataProvider input(data, size);
  RateTable table;
  for (auto& row : table.cell) {
    for (int32_t& cell : row) cell = input.ConsumeIntegral<int32_t>() % 10000000;
  }
  const int32_t recordNumber = input.ConsumeIntegralInRange<int32_t>(-1, 6);
  const QByteArray origin = fuzzing::zipText(input.ConsumeIntegral<uint32_t>());
  const QByteArray dest = fuzzing::zipText(input.ConsumeIntegral<uint32_t>());
  const uint8_t mapByte = input.ConsumeIntegral<uint8_t>();
  const bool shortMap = input.ConsumeBool();
  const std::string shortMapBytes = input.ConsumeRandomLengthString(64);
  fuzzing::writeFile(kAdjust, input.ConsumeRemainingBytesAsString());

  QByteArray code = ApplyLaneAdjustment(kAdjust, recordNumber, table);
  if (code != "0" && code != "05") std::abort();

  if (shortMap) {
    fuzzing::writeFile("SHORT.LA", shortMapBytes);
    if (ApplyZip3PairAdjustment("SHORT.LA", kAdjust, origin, dest, table) != "0") std::abort();
    return 0;
  }
  const int64_t k = laneAdjustMapRecord(origin, dest);
  setMapByte(k, mapByte);
  code = ApplyZip3PairAdjustment(kMap, kAdjust, origin, dest, table);
  setMapByte(k, 0);
  if (code != "0" && code != "05") std::abort();
  return 0;
}

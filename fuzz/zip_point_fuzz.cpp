// The ZIP point file: any bytes, any two ZIP texts.
#include "engine/zip_point_file.h"
#include "fuzz/fuzz_folder.h"

#include <fuzzer/FuzzedDataProvider.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = (fuzzing::enterScratchFolder(), true);
  (void)ready;
  FuzzedDataProvider input(data, size);
  // With limit 300 a value of 4789 gives "00299", whose record ends at byte 4186, so short inputs
  // can reach it.
  const QByteArray origin = fuzzing::zipText(input.ConsumeIntegral<uint32_t>(), 300);
  const QByteArray dest = fuzzing::zipText(input.ConsumeIntegral<uint32_t>(), 300);
  // Integers are taken from the input's end, so its front bytes form the file, the record of ZIP
  // 00001 first.
  fuzzing::writeFile("FUZ001ZB.261", input.ConsumeRemainingBytesAsString());
  ZipPointRecord originRecord, destRecord;
  const QByteArray code = LookupZipPoints(origin, dest, "FUZ001ZB.261", originRecord, destRecord);
  if (code != "0" && code != "03" && code != "04") std::abort();
  return 0;
}

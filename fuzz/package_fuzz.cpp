// The package tariff's six files: qualification bytes, zone points, zone matrix, weight-step
// rates, area keys (text) and area additions, each cut from the input.
#include "engine/package_tariff.h"
#include "fuzz/fuzz_folder.h"

#include <fuzzer/FuzzedDataProvider.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = (fuzzing::enterScratchFolder(), true);
  (void)ready;
  FuzzedDataProvider input(data, size);
  // Small ZIP numbers keep the per-ZIP files within reach of short inputs.
  const uint32_t originValue = input.ConsumeIntegral<uint8_t>() % 64;
  const uint32_t destValue = input.ConsumeIntegral<uint8_t>() % 64;
  const QByteArray origin = input.ConsumeBool() ? fuzzing::zipText(originValue) : QByteArray::number(originValue).rightJustified(5, '0');
  const QByteArray dest = input.ConsumeBool() ? fuzzing::zipText(destValue) : QByteArray::number(destValue).rightJustified(5, '0');
  fuzzing::writeFile("VARNELDP.DAT", input.ConsumeRandomLengthString(128));
  fuzzing::writeFile("VNLPKGZB.261", input.ConsumeRandomLengthString(256));
  fuzzing::writeFile("VNLPKGMX.261", input.ConsumeRandomLengthString(512));
  fuzzing::writeFile("VNLPKGRT.261", input.ConsumeRandomLengthString(19 * 36 + 8));
  fuzzing::writeFile("VNLPKGAZ.261", input.ConsumeRandomLengthString(256));
  fuzzing::writeFile("VNLPKGAA.261", input.ConsumeRemainingBytesAsString());

  PackageRateTable table;
  QByteArray code;
  QueryPackageTariff("R", kPackageTariffId, "260105", origin, dest, 0, table, code);
  if (code == "0" && (table.at(0, 0) < 1 || table.at(0, 0) > 8)) std::abort();
  if (code != "0" && table.at(0, 0) != 0) std::abort();
  return 0;
}

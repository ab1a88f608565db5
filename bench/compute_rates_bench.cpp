// ComputeRates for a seven-article shipment over a full rate table, with a settled settings file:
// the figure is the computation, the settings served from their cache.
#include "engine/rate_computation.h"
#include "platform/settings.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <thread>

namespace {

struct Inputs {
  ArticleTable articles;
  RateTable rates;
  PackageRateTable packageRates;
  TariffSpec spec;
  ProfileRecord profile;
};

Inputs makeInputs() {
  Inputs in;
  const char* classes[] = {"100", "85", "77.5", "250", "50", "92.5", "175"};
  const char* weights[] = {"1200", "340", "75", "2210", "18", "640", "999"};
  for (int row = 1; row <= 7; ++row) {
    in.articles.at(row, ArticleTable::FreightClass) = QString::fromLatin1(classes[row - 1]).leftJustified(4);
    in.articles.at(row, ArticleTable::Weight) = QString::fromLatin1(weights[row - 1]);
  }
  for (int row = 2; row <= 10; ++row)
    for (int column = 1; column <= 18; ++column) in.rates.at(row, column) = 12000 - row * 900 - column * 150;
  in.rates.at(1, 22) = 9500;
  in.spec.TariffId = "KST001";
  in.spec.EffectiveDate = 20260105;
  in.spec.DeficitRateBasis = "L";
  in.spec.AbsoluteMinimumCharge = 7500;
  in.spec.WeightMinimumFlag = "N";
  in.profile.DiscountsApply = "C";
  for (int j = 0; j <= 18; ++j) in.profile.ClassException[j] = static_cast<int16_t>(j);
  in.profile.SingleLine = {0, 1000, 4500, 4500, 5000, 5000, 5500, 5500, 6000, 6000, 6000};
  return in;
}

// A settings file written once and left alone, as in use: the settings cache trusts a file only once
// its last change lies safely in the past, so a file written just before the loop would be read
// again on every rating and the loop would time those reads instead of the computation.
bool settledSettings() {
  static QTemporaryDir dir;
  static const bool ready = [] {
    QFile ini(dir.filePath("KOLT.INI"));
    if (!ini.open(QIODevice::WriteOnly)) return false;
    ini.write("[Rating]\nLTL Fuel Surcharge=12.5\nTL Fuel Surcharge=10\n");
    ini.close();
    platform::setIniFilePath(ini.fileName());
    std::this_thread::sleep_for(std::chrono::milliseconds(2500));
    platform::readSetting("Rating", "LTL Fuel Surcharge", "0");
    return true;
  }();
  return ready;
}

void BM_ComputeRates(benchmark::State& state) {
  if (!settledSettings()) {
    state.SkipWithError("cannot write the settings file");
    return;
  }

  const Inputs in = makeInputs();
  for (auto _ : state) {
    ArticleTable articles = in.articles;
    RatedCharges result;
    ComputeRates(articles, in.rates, 100, in.packageRates, "S", in.spec, result, in.profile, false);
    benchmark::DoNotOptimize(result);
  }
}
BENCHMARK(BM_ComputeRates);

}  // namespace

BENCHMARK_MAIN();

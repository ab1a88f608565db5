// One full rating of the rating window (the input check, then the rating run to the last slot) on
// the demo tariff and on a large builder-made tariff: once for the same pair again and again (the
// lane rates come from the one-pair cache) and once for two pairs taken in turn (every rating
// queries the tariff and the package tariff). Beside them the bare QueryTariff of the same pairs,
// and the charge breakdown display alone, which the rating run ends with and which is not part of
// the rating's own cost. After the benchmarks a summary gives the cache-miss rating, display
// taken off, as a multiple of the bare query. Typing one lane (both ZIP checks and the rating)
// also reports its system calls per lane.
//
// What these figures are: the rating engine's own costs, in a folder that holds the tariff, the
// start-up tables and KOLT.INI only (no service guide, city, direct-point or profile files), with
// the window's handlers called directly. "The Compute click" here is the input check and the
// rating on a lane already rated, not the button (which, with a result on screen, only moves the
// focus); the cache miss alternates two lanes without their set-up, which the window never does.
// The user's own path, in a copy of the full demo folder through the window's events and the
// real Compute button, is measured by bench/user_path_bench.cpp.
#include "bench/large_tariff.h"
#include "bench/resident_memory.h"
#include "bench/system_calls.h"
#include "engine/built_in_discounts.h"
#include "engine/lane_rates.h"
#include "engine/package_tariff.h"
#include "engine/startup_tables.h"
#include "engine/tariff_query.h"
#include "engine/tariff_spec.h"
#include "platform/gui/desktop_handlers.h"
#include "platform/kept_files.h"
#include "platform/program_state.h"
#include "platform/settings.h"
#include "profiles/profile_handler.h"
#include "ratingui/compute_rating.h"
#include "ratingui/frm_rating_form.h"
#include "tests/ratingui/frm_rating_form_test_access.h"
#include "ratingui/rating_results.h"
#include "ratingui/result_clearing.h"
#include "tools/builder/builder.h"
#include "platform/working_folder.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <thread>

namespace {

struct Pair {
  const char* origin;
  const char* dest;
};

QString sampleDir() { return QStringLiteral(KOLT_SOURCE_DIR "/sample"); }

QByteArray readFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
    std::exit(1);
  }
  return file.readAll();
}

void build(const QByteArray& description, const QString& dir) {
  QString error;
  if (!builder::buildFromDescription(description, dir, error)) {
    std::fprintf(stderr, "cannot build: %s\n", qPrintable(error));
    std::exit(1);
  }
}

// A program folder with its tariff, made once per tariff and made the working folder on use.
struct Folder {
  QTemporaryDir dir;
  QByteArray tariffId;
  Pair pairs[2];
};

std::unique_ptr<Folder> makeDemo() {
  auto f = std::make_unique<Folder>();
  for (const char* desc : {"spec.desc", "tariff.desc"}) build(readFile(sampleDir() + "/" + desc), f->dir.path());
  for (const char* plain : {"KOLT.INI", "AMC.TXT", "PACKAGEMC.DAT", "DREKSAMC.DAT", "PELLWOCHG.DAT"}) {
    QFile out(f->dir.filePath(QLatin1String(plain)));
    if (!out.open(QIODevice::WriteOnly)) std::exit(1);
    out.write(readFile(sampleDir() + "/" + plain));
  }
  f->tariffId = "KST001";
  f->pairs[0] = {"10001", "30303"};  // base-rate lane with MC minimums, package lane
  f->pairs[1] = {"60601", "75201"};  // base-rate lane with CM minimums
  return f;
}

std::unique_ptr<Folder> makeLarge() {
  auto f = std::make_unique<Folder>();
  build(largeTariff(), f->dir.path());
  QFile ini(f->dir.filePath(QStringLiteral("KOLT.INI")));
  if (!ini.open(QIODevice::WriteOnly)) std::exit(1);
  ini.write("[Rating]\nTariff Spec File=BEN001.SPC\nLTL Fuel Surcharge=12.5\nTL Fuel Surcharge=10\n");
  f->tariffId = "BEN001";
  f->pairs[0] = {"14950", "89950"};  // base-rate lane
  f->pairs[1] = {"49950", "89950"};  // exception lane
  return f;
}

Folder& demo() {
  static std::unique_ptr<Folder> f = makeDemo();
  return *f;
}
Folder& large() {
  static std::unique_ptr<Folder> f = makeLarge();
  return *f;
}

// Makes the folder current: working directory, settings, tariff, start-up tables, empty cache and
// the window's article rows (seven articles, 4100 lb in all).
void use(Folder& f) {
  platform::setWorkingFolder(f.dir.path());
  platform::setIniFilePath(f.dir.filePath(QStringLiteral("KOLT.INI")));
  platform::resetProgramState();
  QString error;
  if (QFile::exists(QStringLiteral("PACKAGEMC.DAT")) && !LoadStartupTables(error)) {
    std::fprintf(stderr, "%s\n", qPrintable(error));
    std::exit(1);
  }
  ProfileRecord profile = newProfileRecord("-Default-");
  ProfileHandler(kProfileSetCurrent, profile);
  frmRatingFormTestAccess form = RatingFormControls();
  const char* classes[] = {"100", "85", "77.5", "250", "50", "92.5", "175"};
  const char* weights[] = {"1200", "340", "75", "2210", "18", "640", "999"};
  for (int r = 0; r < 7; ++r) {
    form.txtRatingFormWeight[r]->setText(weights[r]);
    form.txtRatingClass[r]->setText(classes[r]);
  }
}

// The input check and the rating as the Compute button runs them: in one check scope, so that
// each file and the settings are looked at once for the click.
bool rateOnce(const Pair& pair) {
  const platform::KeptFileCheck check;
  frmRatingFormTestAccess form = RatingFormControls();
  form.txtRatingFormOriginZip->setText(pair.origin);
  form.txtRatingFormDestZip->setText(pair.dest);
  if (!ValidateRatingInput(RatingForm())) return false;
  int32_t total = 0;
  return ComputeRating(RatingForm(), RatingForm().shipmentAsTyped(), total);
}

// The Compute click on a lane already in the boxes and rated before (a cache hit): leaving the
// origin box for the button takes its selection away, then the input check and the rating, which
// selects the box again.
bool clickCompute() {
  frmRatingFormTestAccess form = RatingFormControls();
  form.txtRatingFormOriginZip->deselect();
  const platform::KeptFileCheck check;
  if (!ValidateRatingInput(RatingForm())) return false;
  int32_t total = 0;
  return ComputeRating(RatingForm(), RatingForm().shipmentAsTyped(), total);
}

// Typing one lane as the window takes it: each ZIP box's check as focus leaves it (which queries
// the tariff for the points), then the rating the Compute button runs, with the window's texts.
bool typeLane(const Pair& pair) {
  frmRatingFormTestAccess form = RatingFormControls();
  form.txtRatingFormOriginZip->setText(pair.origin);
  if (!form.window.txtRatingFormOriginZip_LostFocus()) return false;
  form.txtRatingFormDestZip->setText(pair.dest);
  if (!form.window.txtRatingFormDestZip_LostFocus()) return false;
  const platform::KeptFileCheck check;  // the Compute button's
  if (!ValidateRatingInput(RatingForm())) return false;
  int32_t total = 0;
  return ComputeRating(RatingForm(), RatingForm().shipmentAsTyped(), total);
}

// The system calls of typing count lanes (the two pairs in turn), in a traced copy of this process.
SystemCallCount typingSystemCalls(Folder& f, int lanes) {
  use(f);
  typeLane(f.pairs[0]);
  typeLane(f.pairs[1]);
  return countSystemCalls([&f](int i) { typeLane(f.pairs[i % 2]); }, lanes);
}

void BM_TypeOneLane(benchmark::State& state, Folder& (*folder)()) {
  Folder& f = folder();
  use(f);
  int turn = 0;
  for (auto _ : state) {
    if (!typeLane(f.pairs[turn])) state.SkipWithError("typing the lane failed");
    turn = 1 - turn;
  }
  const SystemCallCount calls = typingSystemCalls(f, 50);
  state.counters["syscalls"] = calls.all;
  state.counters["file_syscalls"] = calls.files;
}

QByteArray queryOnce(const Folder& f, const Pair& pair) {
  RateTable table;
  int32_t rateBase = 0;
  return QueryTariff("R", f.tariffId, "260105", pair.origin, pair.dest, rateBase, table);
}

// The package tariff's query that a cache-miss rating makes beside the tariff query.
QByteArray packageQueryOnce(const Pair& pair) {
  PackageRateTable table;
  int32_t rateBase = 0;
  QByteArray code;
  QueryPackageTariff("R", kPackageTariffId, "260105", pair.origin, pair.dest, rateBase, table, code);
  return code;
}

void BM_Rating_CacheHit(benchmark::State& state, Folder& (*folder)()) {
  Folder& f = folder();
  use(f);
  if (!rateOnce(f.pairs[0])) state.SkipWithError("rating failed");
  for (auto _ : state) benchmark::DoNotOptimize(rateOnce(f.pairs[0]));
}

void BM_Rating_ComputeClick(benchmark::State& state, Folder& (*folder)()) {
  Folder& f = folder();
  use(f);
  if (!rateOnce(f.pairs[0])) state.SkipWithError("rating failed");
  for (auto _ : state) benchmark::DoNotOptimize(clickCompute());
}

void BM_Rating_CacheMiss(benchmark::State& state, Folder& (*folder)()) {
  Folder& f = folder();
  use(f);
  int turn = 0;
  for (auto _ : state) {
    if (!rateOnce(f.pairs[turn])) state.SkipWithError("rating failed");
    turn = 1 - turn;
  }
}

void BM_QueryTariff_SamePairs(benchmark::State& state, Folder& (*folder)()) {
  Folder& f = folder();
  use(f);
  int turn = 0;
  for (auto _ : state) {
    if (queryOnce(f, f.pairs[turn]) != "0") state.SkipWithError("query failed");
    turn = 1 - turn;
  }
}

void BM_ShowRatingResults(benchmark::State& state, Folder& (*folder)()) {
  Folder& f = folder();
  use(f);
  rateOnce(f.pairs[0]);
  for (auto _ : state) benchmark::DoNotOptimize(ShowRatingResults(RatingForm(), QStringLiteral("0")));
}

// One read of a setting outside any check scope, as a lone window event makes it: each read looks
// at the settings file's stamp (one system call) before answering from the content kept.
void BM_ReadSetting(benchmark::State& state, Folder& (*folder)()) {
  use(folder());
  for (auto _ : state) benchmark::DoNotOptimize(platform::readSetting("Rating", "LTL Fuel Surcharge", "0"));
}

// The reads of a setting that a rating makes after its first: inside one check scope, answered from
// the content read then, with no system call. The keys are those a rating asks for.
void BM_ReadSetting_InScope(benchmark::State& state, Folder& (*folder)()) {
  use(folder());
  const platform::KeptFileCheck check;
  const QString rating = QStringLiteral("Rating");
  const QString keys[] = {QStringLiteral("LTL Fuel Surcharge"), QStringLiteral("Conversion Value"),
                          QStringLiteral("Show US/Canadian Dollars Label")};
  const QString fallback = QStringLiteral("0");
  int turn = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(platform::readSetting(rating, keys[turn], fallback));
    turn = turn == 2 ? 0 : turn + 1;
  }
}

BENCHMARK_CAPTURE(BM_ReadSetting, demo, demo);
BENCHMARK_CAPTURE(BM_ReadSetting_InScope, demo, demo);
BENCHMARK_CAPTURE(BM_Rating_CacheHit, demo, demo);
BENCHMARK_CAPTURE(BM_Rating_ComputeClick, demo, demo);
BENCHMARK_CAPTURE(BM_Rating_CacheMiss, demo, demo);
BENCHMARK_CAPTURE(BM_QueryTariff_SamePairs, demo, demo);
BENCHMARK_CAPTURE(BM_ShowRatingResults, demo, demo);
BENCHMARK_CAPTURE(BM_Rating_CacheHit, large, large);
BENCHMARK_CAPTURE(BM_Rating_ComputeClick, large, large);
BENCHMARK_CAPTURE(BM_Rating_CacheMiss, large, large);
BENCHMARK_CAPTURE(BM_QueryTariff_SamePairs, large, large);
BENCHMARK_CAPTURE(BM_ShowRatingResults, large, large);
BENCHMARK_CAPTURE(BM_TypeOneLane, demo, demo);
BENCHMARK_CAPTURE(BM_TypeOneLane, large, large);

// Mean seconds of one call of work over a fixed count after a warm-up.
template <typename Work>
double meanSeconds(int count, Work work) {
  for (int i = 0; i < count / 10 + 1; ++i) work(i);
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < count; ++i) work(i);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / count;
}

// The display as a missed rating makes it: in the rating's check scope, every result label set
// again after typing the lane cleared them. Only the display is timed.
double clearedDisplaySeconds(int count) {
  using Clock = std::chrono::steady_clock;
  Clock::duration total{};
  const int warmUp = count / 10 + 1;
  for (int i = 0; i < warmUp + count; ++i) {
    ClearRatingResults(RatingForm(), QStringLiteral("CLEAR"));
    const platform::KeptFileCheck check;
    const auto start = Clock::now();
    ShowRatingResults(RatingForm(), QStringLiteral("0"));
    if (i >= warmUp) total += Clock::now() - start;
  }
  return std::chrono::duration<double>(total).count() / count;
}

// The best of several rounds of each measurement, so that a busy machine disturbs the ratio less.
void summary(const char* name, Folder& f, int count) {
  use(f);
  double miss = 1e9, hit = 1e9, click = 1e9, display = 1e9, query = 1e9, package = 1e9, typing = 1e9;
  for (int round = 0; round < 5; ++round) {
    miss = std::min(miss, meanSeconds(count, [&f](int i) { rateOnce(f.pairs[i % 2]); }));
    // The two ZIP boxes given the other lane, as each missed rating above begins: the user's typing
    // (and the results it clears), not the rating's work.
    typing = std::min(typing, meanSeconds(count, [&f](int i) {
                        frmRatingFormTestAccess form = RatingFormControls();
                        form.txtRatingFormOriginZip->setText(f.pairs[i % 2].origin);
                        form.txtRatingFormDestZip->setText(f.pairs[i % 2].dest);
                      }));
    hit = std::min(hit, meanSeconds(count, [&f](int) { rateOnce(f.pairs[0]); }));
    click = std::min(click, meanSeconds(count, [](int) { clickCompute(); }));
    display = std::min(display, clearedDisplaySeconds(count));
    query = std::min(query, meanSeconds(count, [&f](int i) { queryOnce(f, f.pairs[i % 2]); }));
    package = std::min(package, meanSeconds(count, [&f](int i) { packageQueryOnce(f.pairs[i % 2]); }));
  }
  std::printf("%-5s  query %8.1f us, package query %8.1f us  rating: hit %8.1f us (re-rating a lane on screen %.1f us),"
              " miss %8.1f us, display (as a miss makes it) %8.1f us, setting the two ZIP texts %8.1f us;  miss without display / query = %.2f,"
              " / (query + package query) = %.2f;  without typing and display / (query + package query) = %.2f\n",
              name, query * 1e6, package * 1e6, hit * 1e6, click * 1e6, miss * 1e6, display * 1e6, typing * 1e6,
              (miss - display) / query, (miss - display) / (query + package),
              (miss - typing - display) / (query + package));
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  platform::installDesktopHandlers();
  // The folders are made and used once first (which adds the profile file), then left alone for
  // a few seconds: in use, the settings file and the program folder were written long before a
  // rating, and the program trusts what it read from a file or folder only once its last change
  // lies well in the past.
  use(demo());
  use(large());
  std::this_thread::sleep_for(std::chrono::milliseconds(2500));
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // Left out when the benchmarks run under a profiler, whose counts the summary would swamp.
  if (qEnvironmentVariableIsEmpty("KOLT_BENCH_NO_SUMMARY")) {
    std::printf("\nSummary (best of five rounds of repeated calls; the engine in a folder of the tariff alone, handlers\n"
                "called directly: see bench/user_path_bench for the user's path in the full demo folder):\n");
    summary("demo", demo(), 200);
    summary("large", large(), 200);
    // Memory over many ratings: what a long day at the window does to it.
    Folder& f = demo();
    use(f);
    const double before = residentMegabytes();
    for (int i = 0; i < 20000; ++i) rateOnce(f.pairs[i % 2]);
    std::printf("memory  resident %.1f MB, after 20,000 more ratings %.1f MB\n", before, residentMegabytes());
  }
  platform::resetProgramState();
  return 0;
}

// The tariff query on a tariff of realistic size, beside a floor that does only the opens, seeks,
// reads and closes of the files the same query touches. The query's cost is read as a multiple
// of that floor.
#include "bench/large_tariff.h"
#include "engine/min_charge_tables.h"
#include "engine/tariff_query.h"
#include "tools/builder/builder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

struct BenchFolder {
  QTemporaryDir dir;
  BenchFolder() {
    QString error;
    if (!builder::buildFromDescription(largeTariff(), dir.path(), error)) {
      std::fprintf(stderr, "cannot build the tariff: %s\n", qPrintable(error));
      std::exit(1);
    }
    QDir::setCurrent(dir.path());
  }
};

BenchFolder& folder() {
  static BenchFolder instance;
  return instance;
}

// ZIP 14950 is point 150, 89950 point 900, 49950 point 500.
const QByteArray kBaseOrigin = "14950";
const QByteArray kBaseDest = "89950";
const QByteArray kExceptionOrigin = "49950";

// The floor: the same files opened by their exact names, the same byte ranges read, the same
// text lines read, nothing decoded.
QByteArray readAt(const char* name, qint64 offset, qint64 count) {
  QFile file(QString::fromLatin1(name));
  file.open(QIODevice::ReadOnly);
  file.seek(offset);
  return file.read(count);
}

void readLines(const char* name, int count) {
  QFile file(QString::fromLatin1(name));
  file.open(QIODevice::ReadOnly);
  char buffer[256];
  for (int i = 0; i < count; ++i) benchmark::DoNotOptimize(file.readLine(buffer, sizeof buffer));
}

// The byte of points p <= q in a section of n points laid out row by row from start.
qint64 sectionOffset(qint64 start, qint64 n, qint64 p, qint64 q) {
  const qint64 rowsBefore = (p - 1) * n - (p - 1) * (p - 2) / 2;
  return start + rowsBefore + (q - p);
}

// ZIP z is point (z - 1) / 100 + 1 in every section; the four sections of 1000 points follow the
// 300-byte header.
void zipAndMatrixReads(int originZip, int destZip) {
  QFile zb(QStringLiteral("BEN001ZB.261"));
  zb.open(QIODevice::ReadOnly);
  zb.seek((originZip - 1) * 14);
  benchmark::DoNotOptimize(zb.read(14));
  zb.seek((destZip - 1) * 14);
  benchmark::DoNotOptimize(zb.read(14));
  zb.close();
  const qint64 p = (std::min(originZip, destZip) - 1) / 100 + 1, q = (std::max(originZip, destZip) - 1) / 100 + 1;
  QFile mx(QStringLiteral("BEN001MX.261"));
  mx.open(QIODevice::ReadOnly);
  benchmark::DoNotOptimize(mx.read(300));
  for (int section = 0; section < 4; ++section) {
    mx.seek(sectionOffset(300 + section * 500500, 1000, p, q));
    benchmark::DoNotOptimize(mx.read(1));
  }
}

void floorBaseLane() {
  zipAndMatrixReads(14950, 89950);
  {
    QFile br(QStringLiteral("BEN001BR.261"));
    br.open(QIODevice::ReadOnly);
    benchmark::DoNotOptimize(br.read(300));
    br.seek(300 + 1892 * 60);
    benchmark::DoNotOptimize(br.read(60));
    br.seek(300 + 2000 * 60 + 43 * 1080);
    benchmark::DoNotOptimize(br.read(1080));
  }
  readLines("BEN001MC.261", 573);  // rate base 2893: the line of bound 2900 and two more
  benchmark::DoNotOptimize(readAt("BEN001LA.261", 149898, 1));
  readLines("AFSFILE.DAT", 1);
}

void floorExceptionLane() {
  zipAndMatrixReads(49950, 89950);
  benchmark::DoNotOptimize(readAt("BEN001ER.261", 6 * 1144, 1144));
  benchmark::DoNotOptimize(readAt("BEN001LA.261", 499898, 1));
  benchmark::DoNotOptimize(readAt("BEN001AE.261", 2 * 1716, 1716));
  readLines("AFSFILE.DAT", 1);
}

// The mean time of one call of the floor, measured just before the query's own loop so that
// both see the same page cache and machine load.
double floorNanoseconds(void (*floorReads)()) {
  constexpr int kRounds = 500;
  for (int i = 0; i < 50; ++i) floorReads();
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < kRounds; ++i) floorReads();
  return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() / kRounds;
}

// Runs the query loop and reports its cost as a multiple of the floor ("x_floor").
template <typename Query>
void measureAgainstFloor(benchmark::State& state, void (*floorReads)(), Query query) {
  folder();
  const double floor = floorNanoseconds(floorReads);
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) query();
  const double perQuery =
      std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() / double(state.iterations());
  state.counters["floor_ns"] = floor;
  state.counters["x_floor"] = perQuery / floor;
}

void BM_QueryTariff_BaseLane(benchmark::State& state) {
  RateTable table;
  int32_t rateBase = 0;
  measureAgainstFloor(state, floorBaseLane, [&] {
    const QByteArray code = QueryTariff("R", "BEN001", "260105", kBaseOrigin, kBaseDest, rateBase, table);
    // Lane 1893 (section A byte 8, B byte 100) is rate base 2893, whose minimum charges come from
    // the MC table: column 3 of the third line, 7900, scaled by AFSFILE.DAT to 8098.
    if (code != "0" || rateBase != 2893 || table.at(1, 24) != 8098) state.SkipWithError("query failed");
    benchmark::DoNotOptimize(table);
  });
}
BENCHMARK(BM_QueryTariff_BaseLane);

void BM_QueryTariff_ExceptionLane(benchmark::State& state) {
  RateTable table;
  int32_t rateBase = 0;
  measureAgainstFloor(state, floorExceptionLane, [&] {
    const QByteArray code = QueryTariff("R", "BEN001", "260105", kExceptionOrigin, kBaseDest, rateBase, table);
    if (code != "0" || rateBase != 9107) state.SkipWithError("query failed");
    benchmark::DoNotOptimize(table);
  });
}
BENCHMARK(BM_QueryTariff_ExceptionLane);

void BM_FileFloor_BaseLane(benchmark::State& state) {
  folder();
  for (auto _ : state) floorBaseLane();
}
BENCHMARK(BM_FileFloor_BaseLane);

void BM_FileFloor_ExceptionLane(benchmark::State& state) {
  folder();
  for (auto _ : state) floorExceptionLane();
}
BENCHMARK(BM_FileFloor_ExceptionLane);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

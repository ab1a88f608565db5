// The tariff query on a tariff of realistic size and on the demo tariff, with floors measured beside
// it in the same run. The floor the query is judged by: the preads of exactly the records the query
// itself reads from the files, on the query's own open files, taken from a traced run of the query
// (what it answers from memory, the headers kept with each file and the tables parsed once per file
// version, is no read). On the large tariff also the earlier floors, kept for comparison: the bare
// POSIX open, pread and close of the byte ranges the lane's data needs, and the same preads on files
// already open; both include the matrix and base rate headers, the MC lines and AFSFILE.DAT, which
// the query answers from memory. Beside them the MC table's lookup on tables of 300 to 4800 lines,
// which should not grow with the table. Each query is a lane asked for the first time: the records
// kept from the scope before it are forgotten first, as they would be for a new lane.
#include "bench/large_tariff.h"
#include "bench/system_calls.h"
#include "engine/min_charge_tables.h"
#include "engine/tariff_query.h"
#include "platform/files.h"
#include "platform/kept_files.h"
#include "tools/builder/builder.h"
#include "platform/working_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <map>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kMinTableSizes[] = {300, 1200, 4800};

QByteArray minTableDescription(int lines) {
  QByteArray d = "@mintable SIZE" + QByteArray::number(lines) + ".MC\n";
  for (int line = 0; line < lines; ++line) {
    d += QByteArray::number(1000 + 10 * (line / 3));
    for (int column = 1; column <= 10; ++column) d += " " + QByteArray::number(7000 + 100 * column + line % 3);
    d += "\n";
  }
  return d;
}

QByteArray sampleFile(const char* name) {
  QFile file(QStringLiteral(KOLT_SOURCE_DIR "/sample/") + QLatin1String(name));
  if (!file.open(QIODevice::ReadOnly)) {
    std::fprintf(stderr, "cannot read %s\n", name);
    std::exit(1);
  }
  return file.readAll();
}

struct BenchFolder {
  QTemporaryDir dir;
  explicit BenchFolder(const QByteArray& description) {
    QString error;
    if (!builder::buildFromDescription(description, dir.path(), error)) {
      std::fprintf(stderr, "cannot build the tariff: %s\n", qPrintable(error));
      std::exit(1);
    }
  }
};

QByteArray largeDescription() {
  QByteArray description = largeTariff();
  for (int lines : kMinTableSizes) description += minTableDescription(lines);
  return description;
}

// Both folders are made at the first use of either and then left alone: in use, the tariff was
// installed long before a rating, and the tables parsed per version of their file are kept only
// once the file's last change lies safely in the past.
struct Folders {
  BenchFolder large{largeDescription()};
  BenchFolder demo{sampleFile("spec.desc") + "\n" + sampleFile("tariff.desc")};
  Folders() { std::this_thread::sleep_for(std::chrono::milliseconds(2500)); }
};

Folders& folders() {
  static Folders instance;
  return instance;
}

// Makes the large tariff's folder the working folder.
BenchFolder& folder() {
  BenchFolder& large = folders().large;
  platform::setWorkingFolder(large.dir.path());
  return large;
}

BenchFolder& demoFolder() {
  BenchFolder& demo = folders().demo;
  platform::setWorkingFolder(demo.dir.path());
  return demo;
}

// ZIP 14950 is point 150, 89950 point 900, 49950 point 500.
const QByteArray kBaseOrigin = "14950";
const QByteArray kBaseDest = "89950";
const QByteArray kExceptionOrigin = "49950";

struct Read {
  std::string file;
  off_t offset;
  size_t length;
};

// The byte of points p <= q in a section of n points laid out row by row from start.
off_t sectionOffset(off_t start, off_t n, off_t p, off_t q) {
  const off_t rowsBefore = (p - 1) * n - (p - 1) * (p - 2) / 2;
  return start + rowsBefore + (q - p);
}

// ZIP z is point (z - 1) / 100 + 1 in every section; the four sections of 1000 points follow the
// 300-byte header. An exception lane needs only its lane from sections A and B: C and D hold values
// for base-rate lanes.
void zipAndMatrixReads(std::vector<Read>& reads, int originZip, int destZip, int sections) {
  reads.push_back({"BEN001ZB.261", off_t(originZip - 1) * 14, 14});
  reads.push_back({"BEN001ZB.261", off_t(destZip - 1) * 14, 14});
  const off_t p = (std::min(originZip, destZip) - 1) / 100 + 1, q = (std::max(originZip, destZip) - 1) / 100 + 1;
  reads.push_back({"BEN001MX.261", 0, 300});
  for (int section = 0; section < sections; ++section)
    reads.push_back({"BEN001MX.261", sectionOffset(300 + section * 500500, 1000, p, q), 1});
}

qint64 fileSize(const char* name) { return QFile(QString::fromLatin1(name)).size(); }

// The three MC lines from the first whose bound reaches rateBase, as one range.
Read minTableLines(const char* name, int rateBase) {
  QFile file(QString::fromLatin1(name));
  file.open(QIODevice::ReadOnly);
  const QByteArray content = file.readAll();
  qsizetype at = 0;
  while (at < content.size() && content.mid(at, 6).trimmed().toInt() < rateBase) at = content.indexOf('\n', at) + 1;
  qsizetype end = at;
  for (int i = 0; i < 3; ++i) end = content.indexOf('\n', end) + 1;
  return {name, off_t(at), size_t(end - at)};
}

std::vector<Read> baseLaneReads() {
  std::vector<Read> reads;
  zipAndMatrixReads(reads, 14950, 89950, 4);
  reads.push_back({"BEN001BR.261", 0, 300});
  reads.push_back({"BEN001BR.261", 300 + 1892 * 60, 60});
  reads.push_back({"BEN001BR.261", 300 + 2000 * 60 + 43 * 1080, 1080});
  reads.push_back(minTableLines("BEN001MC.261", 2893));  // the line of bound 2900 and two more
  reads.push_back({"BEN001LA.261", 149898, 1});
  reads.push_back({"AFSFILE.DAT", 0, size_t(fileSize("AFSFILE.DAT"))});
  return reads;
}

std::vector<Read> exceptionLaneReads() {
  std::vector<Read> reads;
  zipAndMatrixReads(reads, 49950, 89950, 2);
  reads.push_back({"BEN001ER.261", 6 * 1144, 1144});
  reads.push_back({"BEN001LA.261", 499898, 1});
  reads.push_back({"BEN001AE.261", 2 * 1716, 1716});
  reads.push_back({"AFSFILE.DAT", 0, size_t(fileSize("AFSFILE.DAT"))});
  return reads;
}

char buffer[64 * 1024];

// Each file opened, its ranges read and closed, file by file in the query's order.
void openReadClose(const std::vector<Read>& reads) {
  for (size_t i = 0; i < reads.size();) {
    const int fd = ::open(reads[i].file.c_str(), O_RDONLY | O_CLOEXEC);
    size_t j = i;
    for (; j < reads.size() && reads[j].file == reads[i].file; ++j)
      benchmark::DoNotOptimize(::pread(fd, buffer, reads[j].length, reads[j].offset));
    ::close(fd);
    i = j;
  }
}

// The same ranges from files opened once.
struct OpenFiles {
  std::map<std::string, int> fds;
  explicit OpenFiles(const std::vector<Read>& reads) {
    for (const Read& read : reads)
      if (!fds.count(read.file)) fds[read.file] = ::open(read.file.c_str(), O_RDONLY | O_CLOEXEC);
  }
  ~OpenFiles() {
    for (const auto& [name, fd] : fds) ::close(fd);
  }
  void readAll(const std::vector<Read>& reads) const {
    for (const Read& read : reads)
      benchmark::DoNotOptimize(::pread(fds.at(read.file), buffer, read.length, read.offset));
  }
};

// The mean nanoseconds of one call over a fixed count after a warm-up.
template <typename Work>
double meanNanoseconds(Work work) {
  constexpr int kRounds = 2000;
  for (int i = 0; i < 200; ++i) work();
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < kRounds; ++i) work();
  return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() / kRounds;
}

// The query's own reads: the preads of one warm run of the query, traced, made again on the same
// open files. Also counts the query's system calls.
template <typename Query>
void measureOwnReads(benchmark::State& state, Query query, double perQuery) {
  for (int i = 0; i < 100; ++i) query();
  const SystemCallCount calls = countSystemCalls([&query](int) { query(); }, 1, true);
  size_t bytes = 0;
  for (const PositionedRead& read : calls.reads) bytes += read.count;
  const double ownFloor = preadSeconds(calls.reads, 2000) * 1e9;
  state.counters["own_reads"] = double(calls.reads.size());
  state.counters["own_read_bytes"] = double(bytes);
  state.counters["syscalls"] = calls.all;
  state.counters["own_pread_ns"] = ownFloor;
  state.counters["x_own_pread_floor"] = perQuery / ownFloor;
}

template <typename Query>
double timeQueries(benchmark::State& state, Query query) {
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) query();
  const double perQuery =
      std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() / double(state.iterations());
  state.counters["query_ns"] = perQuery;
  return perQuery;
}

// Runs the query loop with the floors measured just before and after it, so that all see the same
// page cache and machine load. reads: the byte ranges the lane's data needs (the earlier floors).
template <typename Query>
void measureAgainstFloors(benchmark::State& state, const std::vector<Read>& reads, Query query) {
  folder();
  const OpenFiles open(reads);
  const double openFloor = meanNanoseconds([&] { openReadClose(reads); });
  const double preadFloor = meanNanoseconds([&] { open.readAll(reads); });
  const double perQuery = timeQueries(state, query);
  state.counters["open_pread_close_ns"] = openFloor;
  state.counters["pread_ns"] = preadFloor;
  state.counters["x_open_floor"] = perQuery / openFloor;
  state.counters["x_pread_floor"] = perQuery / preadFloor;
  measureOwnReads(state, query, perQuery);
}

void BM_QueryTariff_BaseLane(benchmark::State& state) {
  folder();
  RateTable table;
  int32_t rateBase = 0;
  measureAgainstFloors(state, baseLaneReads(), [&] {
    platform::forgetEarlierReads();
    const QByteArray code = QueryTariff("R", "BEN001", "260105", kBaseOrigin, kBaseDest, rateBase, table);
    // Lane 1893 (section A byte 8, B byte 100) is rate base 2893, whose minimum charges come from
    // the MC table: column 3 of the third line, 7900, scaled by AFSFILE.DAT to 8098.
    if (code != "0" || rateBase != 2893 || table.at(1, 24) != 8098) state.SkipWithError("query failed");
    benchmark::DoNotOptimize(table);
  });
}
BENCHMARK(BM_QueryTariff_BaseLane);

void BM_QueryTariff_ExceptionLane(benchmark::State& state) {
  folder();
  RateTable table;
  int32_t rateBase = 0;
  measureAgainstFloors(state, exceptionLaneReads(), [&] {
    platform::forgetEarlierReads();
    const QByteArray code = QueryTariff("R", "BEN001", "260105", kExceptionOrigin, kBaseDest, rateBase, table);
    if (code != "0" || rateBase != 9107) state.SkipWithError("query failed");
    benchmark::DoNotOptimize(table);
  });
}
BENCHMARK(BM_QueryTariff_ExceptionLane);

// The demo tariff's lanes against the query's own reads; a rate base of -1 is not checked.
void demoLane(benchmark::State& state, const QByteArray& dest, int32_t expectedRateBase) {
  demoFolder();
  RateTable table;
  int32_t rateBase = 0;
  const auto query = [&] {
    platform::forgetEarlierReads();
    const QByteArray code = QueryTariff("R", "KST001", "260105", "10001", dest, rateBase, table);
    if (code != "0" || (expectedRateBase >= 0 && rateBase != expectedRateBase)) state.SkipWithError("query failed");
    benchmark::DoNotOptimize(table);
  };
  measureOwnReads(state, query, timeQueries(state, query));
}

// 10001 -> 30303: rate base 2500, minimum charges from the MC table.
void BM_QueryTariff_Demo_BaseLane(benchmark::State& state) { demoLane(state, "30303", 2500); }
BENCHMARK(BM_QueryTariff_Demo_BaseLane);

// 10001 -> 60601: an exception lane with its ZIP3-pair adjustment.
void BM_QueryTariff_Demo_ExceptionLane(benchmark::State& state) { demoLane(state, "60601", -1); }
BENCHMARK(BM_QueryTariff_Demo_ExceptionLane);

// The lookup near the end of the table, where a scan from the top would cost most.
void BM_MinChargeTable(benchmark::State& state) {
  folder();
  const int lines = int(state.range(0));
  const QByteArray name = "SIZE" + QByteArray::number(lines) + ".MC";
  const int32_t rateBase = 1000 + 10 * (lines / 3 - 1);
  RateTable table;
  for (auto _ : state) {
    if (ReadMinChargeTable(name, rateBase, 3, table) != "0") state.SkipWithError("lookup failed");
    benchmark::DoNotOptimize(table);
  }
}
BENCHMARK(BM_MinChargeTable)->Arg(kMinTableSizes[0])->Arg(kMinTableSizes[1])->Arg(kMinTableSizes[2]);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

// The address books of Ladvex at 1,000, 10,000 and 100,000 addresses, through the handlers the
// buttons run, on a copy of the demo program folder whose shipper and consignee books the builder
// makes at that size (the demo's own three at the end, where a search in file order finds them
// last):
//   - Load...: the load dialog made and filled with the consignee book;
//   - Load..., a name typed, OK;
//   - Details...: the detail dialog made and filled from the current consignee's record;
//   - OK in Details... for a consignee of the book, and for a new one;
//   - Print's assembly and rating of the demo bill (Harbor Supply Co to Magnolia Garden Center,
//     1000 lb class 85), without the printing, which reads no book; each run checks that the bill
//     was rated, to the $163.81 it comes to, with no message shown.
// Details... and the bill are timed with the books' key index built by an earlier look-up, and
// also as the first look-up after a start and the first after another program changed the book,
// which read the whole book.
// Beside each figure the floor it stands on, measured in the same run: a sequential read of the
// book's bytes for a list, a pread of the records read for a look-up, one pwrite and fsync of a
// record for a save. After the benchmarks a summary sets each figure against its floor and the
// sizes against each other, and the peak memory of the operations at each size.
#include "bench/resident_memory.h"
#include "engine/main_module.h"
#include "engine/tariff_spec.h"
#include "lading/address_book.h"
#include "lading/address_lists.h"
#include "lading/bol_stores.h"
#include "tests/lading/frm_bol_test_access.h"
#include "lading/frm_details.h"
#include "lading/frm_load.h"
#include "ladingprint/bill_of_lading_assembly.h"
#include "ladingprint/bill_rating.h"
#include "platform/interaction.h"
#include "platform/program_state.h"
#include "platform/settings.h"
#include "tools/builder/builder.h"
#include "platform/working_folder.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <map>
#include <memory>
#include <sys/stat.h>
#include <type_traits>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kSizes[] = {1000, 10000, 100000};
constexpr int kRecord = AddressRecord::kRecordLength;

// The demo's own consignee, the one looked up, chosen and billed.
const QString kConsignee = QStringLiteral("Magnolia Garden Center");
const QString kConsigneeCity = QStringLiteral("MAGNOLIA CITY");

// Made-up customers: a name of a made-up word (three syllables of twenty, so that names share
// their first letters as a real book's do), a trade, a company form and a number; the cities and
// ZIPs of the demo's points.
QByteArray madeUpRecords(int count, int salt) {
  static const char* syllables[] = {"Al", "Bor", "Can", "Del", "Ev", "Far", "Gran", "Hol", "Is", "Jen",
                                    "Kar", "Lin", "Mor", "Nor", "Ol", "Pen", "Quin", "Ros", "Sal", "Tor"};
  static const char* second[] = {"Supply", "Hardware", "Foods", "Lumber", "Paper", "Plastics", "Steel", "Textiles",
                                 "Farm", "Auto Parts", "Electric", "Chemical", "Glass", "Furniture", "Tools"};
  static const char* third[] = {"Co", "Inc", "LLC", "Corp", "Distributors", "Wholesale", "& Sons", "Group"};
  static const char* cities[][3] = {{"HARBOR CITY", "NY", "10001"},      {"MAGNOLIA CITY", "GA", "30303"},
                                    {"LAKESHORE CITY", "IL", "60601"},   {"TRINITY CROSSING", "TX", "75201"},
                                    {"BRONX", "NY", "10451"},            {"ATHENS", "GA", "30601"},
                                    {"EVANSTON", "IL", "60706"},         {"DENTON", "TX", "75401"}};
  QByteArray out;
  out.reserve(qsizetype(count) * 110);
  quint32 seed = 2166136261u ^ quint32(salt);
  const auto next = [&seed](quint32 bound) {
    seed = seed * 1664525u + 1013904223u;
    return (seed >> 8) % bound;
  };
  for (int n = 0; n < count; ++n) {
    const auto& city = cities[next(8)];
    out += "record \"";
    for (int k = 0; k < 3; ++k) out += k ? QByteArray(syllables[next(20)]).toLower() : QByteArray(syllables[next(20)]);
    out += ' ';
    out += second[next(15)];
    out += ' ';
    out += third[next(8)];
    out += ' ';
    out += QByteArray::number(next(1000));
    out += "\"\ncity = \"";
    out += city[0];
    out += "\"\nstate = ";
    out += city[1];
    out += "\nzip = ";
    out += city[2];
    out += "\naddress = \"";
    out += QByteArray::number(next(9000) + 100);
    out += " Commerce Drive\"\nphone = 555-0100\n";
  }
  return out;
}

// The demo's books after size - 3 made-up records of each.
QByteArray books(int size) {
  QFile description(QStringLiteral(KOLT_SOURCE_DIR "/sample/addresses.desc"));
  const QByteArray demo = description.open(QIODevice::ReadOnly) ? description.readAll() : QByteArray();
  if (!demo.contains("@thirdparties")) {
    std::fprintf(stderr, "cannot read %s\n", qPrintable(description.fileName()));
    std::exit(1);
  }
  const qsizetype shippers = demo.indexOf("@shippers"), consignees = demo.indexOf("@consignees"),
                  thirdParties = demo.indexOf("@thirdparties");
  // The records of a block, after its "@" line.
  const auto records = [&demo](qsizetype block, qsizetype next) {
    const qsizetype start = demo.indexOf('\n', block) + 1;
    return demo.mid(start, next - start);
  };
  return "@shippers SHIPPER.DAT\n" + madeUpRecords(size - 3, 1) + records(shippers, consignees) +
         "@consignees CONSIGNE.DAT\n" + madeUpRecords(size - 3, 2) + records(consignees, thirdParties) +
         demo.mid(thirdParties);
}

struct Folder {
  QTemporaryDir dir;
  int size = 0;
};

std::unique_ptr<Folder> makeFolder(int size) {
  auto f = std::make_unique<Folder>();
  f->size = size;
  int copied = 0;
  for (QDirIterator it(QStringLiteral(KOLT_DEMO_DIR), QDir::Files); it.hasNext(); ++copied) {
    const QString source = it.next();
    if (!QFile::copy(source, f->dir.filePath(it.fileName()))) std::exit(1);
  }
  if (copied < 10) {
    std::fprintf(stderr, "demo folder not built: %s\n", KOLT_DEMO_DIR);
    std::exit(1);
  }
  QString error;
  if (!builder::buildFromDescription(books(size), f->dir.path(), error)) {
    std::fprintf(stderr, "cannot build the books: %s\n", qPrintable(error));
    std::exit(1);
  }
  return f;
}

Folder& folder(int size) {
  static std::map<int, std::unique_ptr<Folder>> folders;
  auto& f = folders[size];
  if (!f) f = makeFolder(size);
  return *f;
}

int messagesShown = 0;

// The detail dialog of the demo consignee with its address changed, or of a new consignee typed:
// what OK saves. A child of the bill of lading window, so gone before the window goes.
std::unique_ptr<frmDetails> details;

// The demo bill on the bill of lading window: its shipper and consignee current, one article line,
// the shipper number naming its profile. What a save of a new consignee changed is put back.
void setDemoBill() {
  frmBOLTestAccess form = BolControls();
  QString shipper = QStringLiteral("Harbor Supply Co"), shipperCity = QStringLiteral("HARBOR CITY");
  QString consignee = kConsignee, consigneeCity = kConsigneeCity;
  CurrentShipperKey("PUT", shipper, shipperCity);
  CurrentConsigneeKey("PUT", consignee, consigneeCity);
  form.txtShipperName->setText(shipper);
  form.txtConsigneeName->setText(consignee);
  form.txtShipperNo->setText(shipper);
  QString packages = "1", hm, description = "Hardware, boxed", weight = "1000", freightClass = "85";
  ArticleLineStore("PUT", 0, packages, hm, description, weight, freightClass);
}

// Makes the folder the program folder and loads the bill of lading window on it, with the demo bill.
void use(const QString& path) {
  details.reset();
  platform::resetProgramState();
  // A reset brings back the splash window's three seconds; a start here measures the look-ups.
  frmBOL::setSplashMinimumForTests(0);
  platform::setWorkingFolder(path);
  platform::setIniFilePath(QDir(path).filePath(QStringLiteral("KOLT.INI")));
  frmBOL::instance().Form_Load();
  setDemoBill();
}

void setMode(const char* mode) {
  QString m = QString::fromLatin1(mode);
  PassFormMode("PUT", m);
}

// ---- The handlers ----------------------------------------------------------------------------

int fillLoadList() {
  setMode("CONSIGNEE");
  frmLoad dialog(frmBOL::instance());
  dialog.Form_Load();
  return dialog.ListForDisplay->count();
}

bool chooseTyped() {
  setMode("CONSIGNEE");
  frmLoad dialog(frmBOL::instance());
  dialog.Form_Load();
  dialog.txtName->setText(kConsignee + " : " + kConsigneeCity);
  dialog.cmdOK_Click();
  return dialog.result() == QDialog::Accepted;
}

bool showDetails() {
  setMode("CONSIGNEE_DETAILS");
  frmDetails dialog(frmBOL::instance());
  return dialog.Form_Load() && !dialog.txtAddress->text().isEmpty();
}

// The demo bill's total with fuel: a bill refused ("consignee ZIP Code is not valid") or rated
// otherwise is no measure of a rating.
constexpr int32_t kDemoBillCents = 16381;

bool assembleAndRate() {
  const int messages = messagesShown;
  frmBOL& window = frmBOL::instance();
  AssembledBill bill;
  if (!AssembleBillOfLading(window.billAsTyped(), bill)) return false;
  BillRating rating;
  if (!RateBillOfLading(bill, rating, window)) return false;
  FillRatedCharges(bill, rating, window);
  return rating.charges.ChargeWithFuel == kDemoBillCents && messagesShown == messages;
}

// Another program's save into the book: one record written over with its own bytes, which leaves
// the book's content as it was and its times new, as the other program leaves them.
void changeBookElsewhere(const char* file) {
  // The time a file system keeps moves in steps: a change within the step of the last one would
  // keep the book's stamp, which no user's pace meets.
  ::usleep(10000);
  const int fd = ::open(file, O_RDWR);
  char buffer[kRecord];
  if (fd < 0 || ::pread(fd, buffer, kRecord, 0) != kRecord || ::pwrite(fd, buffer, kRecord, 0) != kRecord) {
    std::fprintf(stderr, "cannot write %s\n", file);
    std::exit(1);
  }
  ::close(fd);
}

// The first look-up after a start: the program state as a start leaves it, the window loaded.
void freshStart() { use(QDir::currentPath()); }

void bothBooksChangedElsewhere() {
  changeBookElsewhere("SHIPPER.DAT");
  changeBookElsewhere("CONSIGNE.DAT");
}

// ---- The floors --------------------------------------------------------------------------------

// The book's bytes read in order, in the blocks the lists read.
double sequentialReadSeconds(const char* file) {
  const auto start = Clock::now();
  const int fd = ::open(file, O_RDONLY);
  static std::unique_ptr<char[]> buffer(new char[1 << 20]);
  qint64 total = 0;
  for (ssize_t n; (n = ::read(fd, buffer.get(), 1 << 20)) > 0;) total += n;
  ::close(fd);
  benchmark::DoNotOptimize(total);
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// The records a look-up needs: one pread of each.
double recordReadsSeconds(std::initializer_list<std::pair<const char*, qint64>> records) {
  const auto start = Clock::now();
  char buffer[kRecord];
  for (const auto& [file, index] : records) {
    const int fd = ::open(file, O_RDONLY);
    benchmark::DoNotOptimize(::pread(fd, buffer, kRecord, off_t(index * kRecord)));
    ::close(fd);
  }
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// One record written and made lasting, in a scratch file beside the book (writing the book itself
// would be another program's change to it): over a record of ten, or after the last.
double recordWriteSeconds(bool append) {
  static char buffer[kRecord];
  const char* file = append ? "FLOOR_ADD.DAT" : "FLOOR.DAT";
  const int fd = ::open(file, O_RDWR | O_CREAT, 0666);
  struct stat st;
  ::fstat(fd, &st);
  if (!append && st.st_size < 10 * kRecord) {
    for (int n = 0; n < 10; ++n) benchmark::DoNotOptimize(::write(fd, buffer, kRecord));
    ::fsync(fd);
  }
  const off_t at = append ? st.st_size : 5 * kRecord;
  const auto start = Clock::now();
  benchmark::DoNotOptimize(::pwrite(fd, buffer, kRecord, at));
  ::fsync(fd);
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  ::close(fd);
  return seconds;
}

// ---- The benchmarks ----------------------------------------------------------------------------

// Runs the handler in the timed loop and, between iterations and untimed, what the user does
// before it (prepare) and its floor; reports the floor's mean.
template <typename Prepare, typename Handler, typename Floor>
void measure(benchmark::State& state, Prepare prepare, Handler handler, Floor floor) {
  use(folder(int(state.range(0))).dir.path());
  messagesShown = 0;
  prepare();
  if (!handler()) state.SkipWithError("the handler failed");
  floor();
  double floorSeconds = 0;
  for (auto _ : state) {
    state.PauseTiming();
    floorSeconds += floor();
    prepare();
    state.ResumeTiming();
    if (!handler()) state.SkipWithError("the handler failed");
  }
  if (messagesShown) state.SkipWithError("a message was shown");
  state.counters["floor_ms"] = floorSeconds / double(state.iterations()) * 1e3;
}

void nothing() {}

void BM_LoadListFill(benchmark::State& state) {
  measure(state, nothing, [] { return fillLoadList() > 0; }, [] { return sequentialReadSeconds("CONSIGNE.DAT"); });
}

void BM_LoadTypeNameOK(benchmark::State& state) {
  measure(state, nothing, chooseTyped, [] { return sequentialReadSeconds("CONSIGNE.DAT"); });
}

void BM_DetailsRecordRead(benchmark::State& state) {
  const qint64 last = state.range(0) - 3;
  measure(state, nothing, showDetails, [last] { return recordReadsSeconds({{"CONSIGNE.DAT", last}}); });
}

int turn = 0;

void openDetailsChanged() {
  setMode("CONSIGNEE_DETAILS");
  details = std::make_unique<frmDetails>(frmBOL::instance());
  details->Form_Load();
  details->txtAddress->setText(turn++ % 2 ? "1550 Peachtree Way" : "1552 Peachtree Way");
}

void openDetailsNew() {
  setMode("CONSIGNEE_NEW");
  details = std::make_unique<frmDetails>(frmBOL::instance());
  details->Form_Load();
  details->txtName->setText(QStringLiteral("New Customer %1").arg(turn++));
  details->txtCity->setText(QStringLiteral("ATHENS"));
}

bool clickDetailsOK() {
  details->cmdOK_Click();
  return details->result() == QDialog::Accepted;
}

void BM_SaveExistingAddress(benchmark::State& state) {
  measure(state, openDetailsChanged, clickDetailsOK, [] { return recordWriteSeconds(false); });
}

void BM_SaveNewAddress(benchmark::State& state) {
  measure(state, openDetailsNew, clickDetailsOK, [] { return recordWriteSeconds(true); });
}

void BM_BillAssemblyAndRating(benchmark::State& state) {
  const qint64 last = state.range(0) - 3;
  measure(state, nothing, assembleAndRate,
          [last] { return recordReadsSeconds({{"SHIPPER.DAT", last}, {"CONSIGNE.DAT", last}}); });
}

// The first look-ups, which read the whole book: their floor is the book read in order.
double consigneeBookSeconds() { return sequentialReadSeconds("CONSIGNE.DAT"); }
double bothBooksSeconds() { return sequentialReadSeconds("SHIPPER.DAT") + sequentialReadSeconds("CONSIGNE.DAT"); }

void BM_DetailsFirstAfterStart(benchmark::State& state) {
  measure(state, freshStart, showDetails, consigneeBookSeconds);
}

void BM_DetailsAfterChangeElsewhere(benchmark::State& state) {
  measure(state, [] { changeBookElsewhere("CONSIGNE.DAT"); }, showDetails, consigneeBookSeconds);
}

void BM_BillFirstAfterStart(benchmark::State& state) {
  measure(state, freshStart, assembleAndRate, bothBooksSeconds);
}

void BM_BillAfterChangeElsewhere(benchmark::State& state) {
  measure(state, bothBooksChangedElsewhere, assembleAndRate, bothBooksSeconds);
}

void sizes(benchmark::internal::Benchmark* b) {
  for (const int size : kSizes) b->Arg(size);
  b->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_LoadListFill)->Apply(sizes);
BENCHMARK(BM_LoadTypeNameOK)->Apply(sizes);
BENCHMARK(BM_DetailsRecordRead)->Apply(sizes);
BENCHMARK(BM_SaveExistingAddress)->Apply(sizes);
BENCHMARK(BM_SaveNewAddress)->Apply(sizes);
BENCHMARK(BM_BillAssemblyAndRating)->Apply(sizes);
BENCHMARK(BM_DetailsFirstAfterStart)->Apply(sizes);
BENCHMARK(BM_DetailsAfterChangeElsewhere)->Apply(sizes);
BENCHMARK(BM_BillFirstAfterStart)->Apply(sizes);
BENCHMARK(BM_BillAfterChangeElsewhere)->Apply(sizes);

// ---- The summary -------------------------------------------------------------------------------

// An operation and its floor taken in turn, count times, so that both meet the same moments of a
// busy machine and disk: the median of each and of their ratios.
struct Figure {
  double value = 0, floor = 0, ratio = 0;
};

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

template <typename Handler, typename Floor>
Figure figure(int count, Handler handler, Floor floor) {
  std::vector<double> values, floors, ratios;
  for (int i = 0; i < count; ++i) {
    const double f = floor();
    const double v = handler();
    values.push_back(v);
    floors.push_back(f);
    ratios.push_back(v / f);
  }
  return {median(values), median(floors), median(ratios)};
}

// The handler's time; a handler that answers whether it did its work and did not stops the run.
template <typename Handler>
double timed(Handler handler) {
  const auto start = Clock::now();
  const auto done = handler();
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  if constexpr (std::is_same_v<decltype(done), const bool>) {
    if (!done) {
      std::fprintf(stderr, "a measured operation failed: its figure would measure something else\n");
      std::exit(1);
    }
  }
  benchmark::DoNotOptimize(done);
  return seconds;
}

struct Row {
  Figure list, listAlone, choose, details, saveOld, saveNew, bill;
  Figure detailsAfterStart, detailsAfterChange, billAfterStart, billAfterChange;
};

Row measureRow(int size) {
  use(folder(size).dir.path());
  const int count = size >= 100000 ? 15 : 41;
  const qint64 last = size - 3;
  const auto readBook = [] { return sequentialReadSeconds("CONSIGNE.DAT"); };
  const auto readRecord = [last] { return recordReadsSeconds({{"CONSIGNE.DAT", last}}); };
  Row r;
  r.list = figure(count, [] { return timed(fillLoadList); }, readBook);
  // The list box filled alone, without making the dialog around it.
  r.listAlone = figure(count, [] {
    AddressListBox box;
    return timed([&box] {
      FillAddressList(box, kConsigneeFile);
      return box.count();
    });
  }, readBook);
  r.choose = figure(count, [] { return timed(chooseTyped); }, readBook);
  r.details = figure(41, [] { return timed(showDetails); }, readRecord);
  r.saveOld = figure(41, [] {
    openDetailsChanged();
    return timed(clickDetailsOK);
  }, [] { return recordWriteSeconds(false); });
  r.saveNew = figure(41, [] {
    openDetailsNew();
    return timed(clickDetailsOK);
  }, [] { return recordWriteSeconds(true); });
  // The saves left a new consignee without a ZIP current: the bill is the demo's again.
  setDemoBill();
  r.bill = figure(41, [] { return timed(assembleAndRate); },
                  [last] { return recordReadsSeconds({{"SHIPPER.DAT", last}, {"CONSIGNE.DAT", last}}); });
  const int coldCount = size >= 100000 ? 9 : 21;
  r.detailsAfterStart = figure(coldCount, [] {
    freshStart();
    return timed(showDetails);
  }, consigneeBookSeconds);
  r.detailsAfterChange = figure(coldCount, [] {
    changeBookElsewhere("CONSIGNE.DAT");
    return timed(showDetails);
  }, consigneeBookSeconds);
  r.billAfterStart = figure(coldCount, [] {
    freshStart();
    return timed(assembleAndRate);
  }, bothBooksSeconds);
  r.billAfterChange = figure(coldCount, [] {
    bothBooksChangedElsewhere();
    return timed(assembleAndRate);
  }, bothBooksSeconds);
  return r;
}

// Peak memory of one of each operation at a size, in a program of its own started for it (this
// one made the books): the same start at every size.
void runOnce(const QString& path) {
  use(path);
  fillLoadList();
  chooseTyped();
  showDetails();
  assembleAndRate();
  openDetailsChanged();
  clickDetailsOK();
  openDetailsNew();
  clickDetailsOK();
  details.reset();
}

double peakMegabytes(int size) {
  QProcess child;
  child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--peak"), folder(size).dir.path()});
  if (!child.waitForFinished(600000)) return -1;
  return child.readAllStandardOutput().trimmed().toDouble();
}

void summary() {
  std::printf("\nSummary (medians of the operation and its floor taken in turn): ms (floor ms, median ratio)\n");
  const char* columns[] = {"Load... list fill", "the list alone", "+ a name, OK", "Details... read",
                           "save, existing", "save, new", "bill assembly + rating"};
  const char* firstColumns[] = {"Details..., after a start", "Details..., book changed", "bill, after a start",
                                "bill, books changed"};
  std::printf("%-9s", "addresses");
  for (const char* c : columns) std::printf(" %-27s", c);
  std::printf("\n");
  std::map<int, Row> rows;
  for (const int size : kSizes) {
    const Row r = rows[size] = measureRow(size);
    std::printf("%-9d", size);
    for (const Figure& f : {r.list, r.listAlone, r.choose, r.details, r.saveOld, r.saveNew, r.bill})
      std::printf(" %8.2f (%7.3f, %6.2fx)", f.value * 1e3, f.floor * 1e3, f.ratio);
    std::printf("\n");
  }
  std::printf("The first look-ups, against the book (or both books) read in order:\n%-9s", "addresses");
  for (const char* c : firstColumns) std::printf(" %-27s", c);
  std::printf("\n");
  for (const int size : kSizes) {
    const Row& r = rows[size];
    std::printf("%-9d", size);
    for (const Figure& f : {r.detailsAfterStart, r.detailsAfterChange, r.billAfterStart, r.billAfterChange})
      std::printf(" %8.2f (%7.3f, %6.2fx)", f.value * 1e3, f.floor * 1e3, f.ratio);
    std::printf("\n");
  }
  const Row& small = rows[kSizes[0]];
  const Row& large = rows[kSizes[2]];
  // A save's time follows the disk's moment more than anything: its flatness is that of its ratio to
  // the floor taken beside it.
  std::printf("100,000 / 1,000: Details... %.2fx, bill %.2fx; against their floors: save existing %.2fx, "
              "save new %.2fx\n",
              large.details.value / small.details.value, large.bill.value / small.bill.value,
              large.saveOld.ratio / small.saveOld.ratio, large.saveNew.ratio / small.saveNew.ratio);
  std::printf("peak memory of one of each operation, in a program of its own:");
  for (const int size : kSizes) std::printf("  %d: %.1f MB", size, peakMegabytes(size));
  std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  platform::setMessageHandler([](const platform::MessageRequest& request) {
    ++messagesShown;
    std::fprintf(stderr, "Message [%s]: %s\n", qPrintable(request.title), qPrintable(request.text));
    return platform::MsgResult::OK;
  });
  ProgramSection("BOL", "SET");
  if (argc == 3 && QByteArray(argv[1]) == "--peak") {
    runOnce(QString::fromLocal8Bit(argv[2]));
    std::printf("%.1f\n", peakResidentMegabytes());
    platform::resetProgramState();
    return 0;
  }
  for (const int size : kSizes) folder(size);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (qEnvironmentVariableIsEmpty("KOLT_BENCH_NO_SUMMARY")) summary();
  details.reset();
  platform::resetProgramState();
  return 0;
}

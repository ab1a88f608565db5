// The user's own path through the rating window, in a copy of the full demo program folder (its
// tariff with the service guide, city, direct-point and profile files, the lane files and the
// profile control file) and in the same folder with the large builder-made tariff in place of the
// demo tariff. The programs are started as they start, on the copy, and everything is driven as the
// user drives it:
// - typing a lane: a click into the origin box, its ZIP typed and Enter, the destination's ZIP
//   typed and Enter, as key events through the window's installed handlers (the origin's check, then
//   the destination's check with the whole lane set-up); two lanes in turn, each with its profile;
// - the real Compute button after an edit (a weight typed anew, not timed): the handler the button
//   runs, without and with the repaint the event loop makes after it;
// - the rating run alone on the same lane after the same edit: the input check and the rating as
//   the button runs them, from the lane-rate cache that the lane's set-up filled, and without it;
// - Ladvex's rating of a bill of the same lane, profile and articles: the rating and the charges
//   written into the print record, with the records earlier bills read forgotten first.
// Each reports its system calls (all, those that touch files, and opens), counted in a traced copy
// of the process. A summary gives the figures side by side with the ratios they are judged by.
#include "bench/large_tariff.h"
#include "bench/resident_memory.h"
#include "bench/system_calls.h"
#include "engine/lane_rates.h"
#include "engine/main_module.h"
#include "engine/shipment_fields.h"
#include "tests/lading/frm_bol_test_access.h"
#include "ladingprint/bill_of_lading_assembly.h"
#include "ladingprint/bill_rating.h"
#include "platform/gui/desktop_handlers.h"
#include "platform/interaction.h"
#include "platform/kept_files.h"
#include "platform/program_state.h"
#include "ratingui/compute_rating.h"
#include "ratingui/frm_rating_form.h"
#include "tests/ratingui/frm_rating_form_test_access.h"
#include "ratingui/frm_rating_form_commands.h"
#include "ratingui/rating_program.h"
#include "tools/builder/builder.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <thread>

namespace {

// A lane and the profile both programs rate it with: the rating window takes the profile from the
// profile control file, Ladvex from the shipper number.
struct Lane {
  const char* origin;
  const char* dest;
  const char* profile;
};
// Harbor Supply Co with a lane of its lane file; Prairie Feed & Grain, which has none.
constexpr Lane kLanes[2] = {{"10001", "30303", "Harbor Supply Co"}, {"75201", "60601", "Prairie Feed & Grain"}};

// Seven articles, 4100 lb in all; a weight box's two texts, typed in turn as the edit.
const char* const kClasses[] = {"100", "85", "77.5", "250", "50", "92.5", "175"};
const char* const kWeights[] = {"1200", "340", "75", "2210", "18", "640", "999"};
const char* const kEditedWeights[] = {"1250", "1200"};

[[noreturn]] void fail(const char* what) {
  std::fprintf(stderr, "%s\n", what);
  std::exit(1);
}

// A copy of the built demo program folder, made once per kind.
struct Folder {
  QTemporaryDir dir;
  const char* name;
};

void copyDemoFolder(const QString& to) {
  int copied = 0;
  for (QDirIterator it(KOLT_DEMO_DIR, QDir::Files); it.hasNext();) {
    const QString from = it.next();
    if (!QFile::copy(from, QDir(to).filePath(it.fileName()))) fail("cannot copy the demo folder");
    ++copied;
  }
  if (copied < 10) fail("the demo folder is not built: " KOLT_DEMO_DIR);
}

// Replaces a line of KOLT.INI's [Rating] section by key, before the program starts.
void setRatingSetting(const Folder& f, const QByteArray& key, const QByteArray& value) {
  QFile ini(f.dir.filePath(QStringLiteral("KOLT.INI")));
  if (!ini.open(QIODevice::ReadOnly)) fail("no KOLT.INI");
  QList<QByteArray> lines = ini.readAll().split('\n');
  ini.close();
  bool replaced = false;
  for (QByteArray& line : lines) {
    if (line.startsWith(key + '=')) {
      line = key + '=' + value + (line.endsWith('\r') ? "\r" : "");
      replaced = true;
    }
  }
  if (!replaced) fail("no such setting in KOLT.INI");
  if (!ini.open(QIODevice::WriteOnly | QIODevice::Truncate)) fail("cannot write KOLT.INI");
  ini.write(lines.join('\n'));
}

std::unique_ptr<Folder> makeFolder(const char* name, bool largeTariff) {
  auto f = std::make_unique<Folder>();
  f->name = name;
  copyDemoFolder(f->dir.path());
  // Nobody to close the help desk at every start.
  setRatingSetting(*f, "Help Desk On Startup", "NO");
  if (largeTariff) {
    QString error;
    if (!builder::buildFromDescription(::largeTariff(), f->dir.path(), error)) fail(qPrintable(error));
    setRatingSetting(*f, "Tariff Spec File", "BEN001.SPC");
  }
  return f;
}

Folder& demo() {
  static std::unique_ptr<Folder> f = makeFolder("demo", false);
  return *f;
}
Folder& large() {
  static std::unique_ptr<Folder> f = makeFolder("large", true);
  return *f;
}

// Every message box is a failure of the run: no lane here should raise one.
int messagesShown = 0;

frmRatingForm& form() { return RatingForm(); }

// Starts the rating program on the folder as it starts (settings, start-up tables, tariff, the
// window shown and active), unless it runs there already; then puts in the articles.
void use(Folder& f) {
  static Folder* running = nullptr;
  if (running == &f) return;
  platform::resetProgramState();
  platform::setMessageHandler([](const platform::MessageRequest& request) {
    std::fprintf(stderr, "message: %s\n", qPrintable(request.text));
    ++messagesShown;
    return platform::MsgResult::OK;
  });
  platform::setModalHandler([](QDialog&) {
    ++messagesShown;
    return 0;
  });
  setSplashMinimumForTests(0);  // the start-up is not measured here
  if (MainModuleMain(f.dir.path()) != StartupStatus::Running) fail("the rating program did not start");
  QApplication::setActiveWindow(&form());
  if (!QTest::qWaitForWindowActive(&form())) fail("the rating window is not active");
  for (int r = 0; r < 7; ++r) {
    RatingFormControls().txtRatingFormWeight[r]->setText(kWeights[r]);
    RatingFormControls().txtRatingClass[r]->setText(kClasses[r]);
  }
  running = &f;
}

// A click into the box: the focus moves there and its text is selected for typing over.
void clickInto(QLineEdit* box) {
  box->setFocus(Qt::MouseFocusReason);
  box->selectAll();
}

// A point typed into its box: every key an event, or (everyKey false) the first key an event, which
// runs the box's key handler (the edit that clears the labels and the result), and the rest put in
// as text, so that Qt's own handling of the further keys is left out.
void typePoint(QLineEdit* box, const char* code, bool everyKey) {
  if (everyKey) {
    QTest::keyClicks(box, QLatin1String(code));
  } else {
    QTest::keyClick(box, code[0]);
    box->insert(QLatin1String(code + 1));
  }
}

// Origin box, Enter, destination box, Enter: the checks and the lane set-up run as the window runs
// them. True when the lane was taken (the destination in its slot, the focus moved on, no message).
bool typeLane(const Lane& lane, bool everyKey = true) {
  frmRatingFormTestAccess w = RatingFormControls();
  const int messages = messagesShown;
  clickInto(w.txtRatingFormOriginZip);
  typePoint(w.txtRatingFormOriginZip, lane.origin, everyKey);
  QTest::keyClick(w.txtRatingFormOriginZip, Qt::Key_Return);
  typePoint(w.txtRatingFormDestZip, lane.dest, everyKey);
  QTest::keyClick(w.txtRatingFormDestZip, Qt::Key_Return);
  return messagesShown == messages && QApplication::focusWidget() != w.txtRatingFormDestZip &&
         shipmentFieldText(ShipmentSlot::DestZip) == QLatin1String(lane.dest);
}

// The edit before a Compute: the first weight typed anew, which clears the result; the pending
// repaint is made here too, so that each timed part starts from a painted window.
void editWeight(int turn) {
  QLineEdit* box = RatingFormControls().txtRatingFormWeight[0];
  clickInto(box);
  QTest::keyClicks(box, QLatin1String(kEditedWeights[turn % 2]));
  QCoreApplication::processEvents();
}

// The rating run alone: the input check and the rating, as the Compute button runs them.
bool rateAlone() {
  const platform::KeptFileCheck check;
  if (!ValidateRatingInput(RatingForm())) return false;
  int32_t specialServices = 0;
  return ComputeRating(RatingForm(), RatingForm().shipmentAsTyped(), specialServices);
}

bool resultShown() { return !RatingFormControls().lblRatingRatedAsAmt->text().isEmpty(); }

// The bill of lading of the lane as the assembly leaves it, with the same articles.
AssembledBill billOf(const Lane& lane) {
  AssembledBill b;
  b.shipperZip = lane.origin;
  b.consigneeZip = lane.dest;
  for (int i = 0; i < 10; ++i) {
    for (BolField field : {BolField::NumberOfPackages, BolField::Description, BolField::Weight, BolField::Class})
      b.record.setText(field, "", i);
    b.record.setText(BolField::HazardousMaterial, " ", i);
  }
  for (int i = 0; i < 7; ++i) {
    b.record.setText(BolField::Weight, kWeights[i], i);
    b.record.setText(BolField::Class, kClasses[i], i);
  }
  b.record.setFlag(BolField::FreightChargePrepaidFlag, true);
  b.record.setFlag(BolField::FreightChargeCollectFlag, false);
  b.record.setFlag(BolField::FreightChargeThirdPartyFlag, false);
  b.record.setFlag(BolField::CODFeePrepaidFlag, false);
  b.record.setFlag(BolField::CODFeeCollectFlag, false);
  return b;
}

// Ladvex's rating of the bill, with the profile named by the shipper number.
bool rateBill(const Lane& lane, const AssembledBill& bill) {
  frmBOL& window = BolControls().window;
  AssembledBill filled = bill;
  filled.shipperNumber = QLatin1String(lane.profile);
  BillRating rating;
  if (!RateBillOfLading(filled, rating, window)) return false;
  FillRatedCharges(filled, rating, window);
  return true;
}

// What each iteration of a measured step does before its timed part, and the timed part.
enum class Step { ComputeClick, ComputeClickRepaint, RateAlone, RateAloneNoCache, LadvexBill };

bool prepare(Step step, int i) {
  if (step == Step::LadvexBill) {
    // Each bill is printed once: the records an earlier print of the same bill read are not at hand.
    platform::forgetEarlierReads();
    return true;
  }
  editWeight(i);
  if (step == Step::RateAloneNoCache) resetLaneRateCache();
  return !resultShown();
}

bool timedPart(Step step, const Lane& lane, const AssembledBill& bill) {
  switch (step) {
  case Step::ComputeClick:
    RatingFormControls().cmdRatingCompute->click();
    return resultShown();
  case Step::ComputeClickRepaint:
    RatingFormControls().cmdRatingCompute->click();
    QCoreApplication::processEvents();
    return resultShown();
  case Step::RateAlone:
  case Step::RateAloneNoCache:
    return rateAlone() && resultShown();
  case Step::LadvexBill:
    return rateBill(lane, bill);
  }
  return false;
}

// Mean seconds of the step's timed part over count iterations on the lane (typed first), after a
// warm-up; false in ok when an iteration failed.
double stepSeconds(Step step, const Lane& lane, int count, bool& ok) {
  if (!typeLane(lane)) ok = false;
  const AssembledBill bill = billOf(lane);
  using Clock = std::chrono::steady_clock;
  Clock::duration total{};
  const int warmUp = count / 10 + 1;
  for (int i = 0; i < warmUp + count; ++i) {
    if (!prepare(step, i)) ok = false;
    const auto start = Clock::now();
    if (!timedPart(step, lane, bill)) ok = false;
    if (i >= warmUp) total += Clock::now() - start;
  }
  return std::chrono::duration<double>(total).count() / count;
}

// The step's system calls per timed part, on each lane in turn.
SystemCallCount stepSystemCalls(Step step, int runs) {
  typeLane(kLanes[0]);
  const AssembledBill bills[2] = {billOf(kLanes[0]), billOf(kLanes[1])};
  return countSystemCalls(
      [step, &bills](int i) {
        const int lane = (i / 4) % 2;  // a few runs on each lane, each lane typed first
        if (i % 4 == 0) typeLane(kLanes[lane]);
        prepare(step, i);
        countFrom();
        timedPart(step, kLanes[lane], bills[lane]);
        countUntil();
      },
      runs, false, true);
}

SystemCallCount typingSystemCalls(int runs) {
  return countSystemCalls([](int i) { typeLane(kLanes[i % 2]); }, runs);
}

// The floor the typed lane's calls stand on: one look at each kept file the lane reads, the files
// noted as the same lanes are typed (in this process, right after their calls were counted).
double typedLaneFloor(int runs) {
  platform::noteKeptFilesOpened(true);
  qsizetype looks = 0;
  for (int i = 0; i < runs; ++i) {
    typeLane(kLanes[i % 2]);
    looks += platform::takeKeptFilesOpened().size();
  }
  platform::noteKeptFilesOpened(false);
  return double(looks) / runs;
}

void reportCalls(benchmark::State& state, const SystemCallCount& calls) {
  state.counters["syscalls"] = calls.all;
  state.counters["file_syscalls"] = calls.files;
  state.counters["opens"] = calls.opens;
}

void BM_TypeLane(benchmark::State& state, Folder& (*folder)(), bool everyKey) {
  use(folder());
  int turn = 0;
  for (auto _ : state) {
    if (!typeLane(kLanes[turn], everyKey)) state.SkipWithError("typing the lane failed");
    turn = 1 - turn;
  }
  reportCalls(state, typingSystemCalls(20));
}

// A step with its untimed preparation, the two lanes in turn every few iterations.
void BM_Step(benchmark::State& state, Folder& (*folder)(), Step step) {
  use(folder());
  const AssembledBill bills[2] = {billOf(kLanes[0]), billOf(kLanes[1])};
  int64_t i = 0;
  for (auto _ : state) {
    const int lane = int((i / 16) % 2);
    if (i % 16 == 0 && !typeLane(kLanes[lane])) state.SkipWithError("typing the lane failed");
    if (!prepare(step, int(i))) state.SkipWithError("the edit left a result shown");
    const auto start = std::chrono::steady_clock::now();
    if (!timedPart(step, kLanes[lane], bills[lane])) state.SkipWithError("the step failed");
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    ++i;
  }
  reportCalls(state, stepSystemCalls(step, 16));
}

void registerBenchmarks(const char* name, Folder& (*folder)()) {
  const std::string suffix = std::string("/") + name;
  benchmark::RegisterBenchmark(("BM_TypeLane" + suffix).c_str(), BM_TypeLane, folder, true);
  benchmark::RegisterBenchmark(("BM_TypeLane_FirstKeyThenText" + suffix).c_str(), BM_TypeLane, folder, false);
  const std::pair<const char*, Step> steps[] = {{"BM_ComputeClickAfterEdit", Step::ComputeClick},
                                                {"BM_ComputeClickAfterEdit_Repaint", Step::ComputeClickRepaint},
                                                {"BM_RatingRunAlone", Step::RateAlone},
                                                {"BM_RatingRunAlone_NoLaneCache", Step::RateAloneNoCache},
                                                {"BM_LadvexBillRating", Step::LadvexBill}};
  for (const auto& [stepName, step] : steps)
    benchmark::RegisterBenchmark((stepName + suffix).c_str(), BM_Step, folder, step)->UseManualTime();
}

// Mean seconds of typing the two lanes in turn.
double typingSeconds(int count, bool everyKey, bool& ok) {
  for (int i = 0; i < count / 10 + 1; ++i) ok = typeLane(kLanes[i % 2], everyKey) && ok;
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < count; ++i) ok = typeLane(kLanes[i % 2], everyKey) && ok;
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / count;
}

// Both lanes' mean of a step.
double bothLanes(Step step, int count, bool& ok) {
  return (stepSeconds(step, kLanes[0], count, ok) + stepSeconds(step, kLanes[1], count, ok)) / 2;
}

// One line of the summary: the figure, its system calls when counted, and its ratio to another.
void printFigure(const char* what, double seconds, const SystemCallCount* calls, const char* against, double ratio) {
  std::printf("  %-32s %8.1f us", what, seconds * 1e6);
  if (calls) std::printf("  %5.1f system calls (%4.1f on files, %4.1f opens)", calls->all, calls->files, calls->opens);
  else std::printf("%46s", "");
  if (against) std::printf("  / %s %5.2f", against, ratio);
  std::printf("\n");
}

// The best of five rounds of each measurement, so that a busy machine disturbs the ratios less.
void summary(Folder& f, int count) {
  use(f);
  bool ok = true;
  double typing = 1e9, handlers = 1e9, click = 1e9, clickPaint = 1e9, alone = 1e9, noCache = 1e9, bill = 1e9;
  for (int round = 0; round < 5; ++round) {
    typing = std::min(typing, typingSeconds(count, true, ok));
    handlers = std::min(handlers, typingSeconds(count, false, ok));
    click = std::min(click, bothLanes(Step::ComputeClick, count, ok));
    clickPaint = std::min(clickPaint, bothLanes(Step::ComputeClickRepaint, count, ok));
    alone = std::min(alone, bothLanes(Step::RateAlone, count, ok));
    noCache = std::min(noCache, bothLanes(Step::RateAloneNoCache, count, ok));
    bill = std::min(bill, bothLanes(Step::LadvexBill, count, ok));
  }
  const SystemCallCount typingCalls = typingSystemCalls(20);
  const double typingFloor = typedLaneFloor(20);
  const SystemCallCount clickCalls = stepSystemCalls(Step::ComputeClick, 16);
  const SystemCallCount billCalls = stepSystemCalls(Step::LadvexBill, 16);
  const SystemCallCount noCacheCalls = stepSystemCalls(Step::RateAloneNoCache, 16);
  std::printf("%-5s%s\n", f.name, ok ? "" : "  (SOME STEPS FAILED: figures not valid)");
  printFigure("typing a lane", typing, &typingCalls, "rating run alone", typing / alone);
  // Each kept file looked at once in each of the lane's scopes, and nothing opened anew.
  constexpr double kTypedLaneBound = 60;
  std::printf("  %-32s %11s  %5.1f system calls at most, no open: %s\n", "  the typed lane's bound", "", kTypedLaneBound,
              typingCalls.all <= kTypedLaneBound && typingCalls.opens == 0 ? "met" : "NOT MET");
  std::printf("  %-32s %11s  %5.1f file looks, one at each kept file the lane reads\n", "  the typed lane's floor", "",
              typingFloor);
  printFigure("  the first key, then the text", handlers, nullptr, "rating run alone", handlers / alone);
  printFigure("Compute button after an edit", click, &clickCalls, "rating run alone", click / alone);
  printFigure("  with the repaint", clickPaint, nullptr, "rating run alone", clickPaint / alone);
  printFigure("rating run alone, lane cached", alone, nullptr, nullptr, 0);
  printFigure("Tarvex rating, no lane cache", noCache, &noCacheCalls, nullptr, 0);
  printFigure("Ladvex rating of the bill", bill, &billCalls, "Tarvex without its lane cache", bill / noCache);
}

// Each part counted by an instruction counter in a function of its own, so that the count takes
// the part alone, without the edits that prepare it:
//   valgrind --tool=callgrind --toggle-collect='*counted*' user_path_bench  (KOLT_BENCH_INSTRUCTIONS=demo)
// Instructions are repeatable on a busy machine where times are not; system calls are counted above.
Q_NEVER_INLINE void countedTyping(const Lane& lane) { typeLane(lane, true); }
Q_NEVER_INLINE void countedTypingFirstKey(const Lane& lane) { typeLane(lane, false); }
Q_NEVER_INLINE void countedComputeClick() { RatingFormControls().cmdRatingCompute->click(); }
Q_NEVER_INLINE void countedRatingRunAlone() { rateAlone(); }

// Types each lane as the user would and rates it by the button and alone, ten times each; the
// folder has been left alone long enough that the program trusts what it reads there.
void instructionCountRun(Folder& f) {
  use(f);
  for (int i = 0; i < 10; ++i) typeLane(kLanes[i % 2]);
  std::this_thread::sleep_for(std::chrono::milliseconds(2500));
  for (int i = 0; i < 10; ++i) typeLane(kLanes[i % 2]);
  for (int i = 0; i < 10; ++i) {
    countedTyping(kLanes[i % 2]);
    countedTypingFirstKey(kLanes[i % 2]);
  }
  for (int i = 0; i < 10; ++i) {
    if (i % 5 == 0) typeLane(kLanes[(i / 5) % 2]);
    editWeight(i);
    countedComputeClick();
    editWeight(i + 1);
    countedRatingRunAlone();
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  platform::installDesktopHandlers();
  // Both copies are made first and left alone for a few seconds: in use, the program folder was
  // written long before a rating, and the program trusts what it read from a file only once its
  // last change lies well in the past.
  demo();
  large();
  const QByteArray instructions = qgetenv("KOLT_BENCH_INSTRUCTIONS");
  if (!instructions.isEmpty()) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2500));
    instructionCountRun(instructions == "large" ? large() : demo());
    frmBOL::unload();
    frmRatingForm::unload();
    return messagesShown == 0 ? 0 : 1;
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(2500));
  registerBenchmarks("demo", demo);
  registerBenchmarks("large", large);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (qEnvironmentVariableIsEmpty("KOLT_BENCH_NO_SUMMARY")) {
    std::printf("\nSummary (best of five rounds; each step's mean over both lanes):\n");
    summary(demo(), 200);
    summary(large(), 200);
    use(demo());
    const double before = residentMegabytes();
    for (int i = 0; i < 2000; ++i) typeLane(kLanes[i % 2]);
    std::printf("memory  resident %.1f MB, after 2,000 more lanes typed %.1f MB\n", before, residentMegabytes());
  }
  platform::resetProgramState();
  return messagesShown == 0 ? 0 : 1;
}

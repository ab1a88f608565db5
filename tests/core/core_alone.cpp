// The core both programs share, built alone: platform/, engine/ and profiles/ with Qt Core and
// nothing else. The program links only if no code of the core reaches a widget, a picture, the
// printer or the network, and it checks at run time that no other Qt library was loaded with it.
// It rates one lane of a copy of the demo program folder as both programs rate it.
#include "engine/lane_rating.h"
#include "engine/main_module.h"
#include "platform/interaction.h"
#include "platform/working_folder.h"
#include "profiles/profile_handler.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

namespace {

int faults = 0;

void expect(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "FAILED: %s\n", what);
  ++faults;
}

// The shared libraries of the process, as the system mapped them.
QByteArray mappedFiles() {
  QFile maps(QStringLiteral("/proc/self/maps"));
  return maps.open(QIODevice::ReadOnly) ? maps.readAll() : QByteArray();
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  platform::setMessageHandler([](const platform::MessageRequest& request) {
    std::fprintf(stderr, "message: %s\n", qPrintable(request.text));
    ++faults;
    return platform::MsgResult::OK;
  });

  QTemporaryDir folder;
  int copied = 0;
  for (QDirIterator it(KOLT_DEMO_DIR, QDir::Files); it.hasNext();) {
    const QString file = it.next();
    if (QFile::copy(file, QDir(folder.path()).filePath(it.fileName()))) ++copied;
  }
  if (copied < 10) {
    std::fprintf(stderr, "the demo folder is not built: %s\n", KOLT_DEMO_DIR);
    return 1;
  }
  const QString previous = QDir::currentPath();
  QString error;
  expect(LoadProgramData(folder.path(), error), "the program data loads");

  // Trinity Crossing to Lakeshore City, 1000 lb of class 85 for a customer whose discounts are
  // built into the rates: the 1M rate 52.20 less the single-line 55 % is 23.49 a hundred, 234.90,
  // and the 18.5 % fuel surcharge on it is 43.4565, 43.46.
  ProfileRecord profile;
  profile.Name = "Prairie Feed & Grain";
  expect(ProfileHandler(kProfileLoad, profile) != 0, "the profile loads");
  ArticleTable articles;
  articles.at(1, ArticleTable::FreightClass) = "85";
  articles.at(1, ArticleTable::Weight) = "1000";
  LaneRatingChoices choices;
  choices.laneCache = true;
  choices.canadianLanes = true;
  choices.amcTable = AmcTableStep::DirectWhenSingleLine;
  choices.profile = [&profile] { return profile; };
  const LaneRating rating = RateLane("75201", "60601", articles, choices);
  expect(rating.stop == LaneRatingStop::Rated, "the lane is rated");
  expect(rating.discountsInRates, "the discounts are built into the rates");
  expect(rating.charges.RatedCharge == 23490, "the charge is 234.90");
  expect(rating.charges.FuelSurcharge == 4346, "the fuel surcharge is 43.46");

  const QByteArray mapped = mappedFiles();
  expect(mapped.contains("libQt6Core"), "Qt Core is loaded");
  for (const char* other : {"libQt6Gui", "libQt6Widgets", "libQt6PrintSupport", "libQt6Network"}) {
    if (mapped.contains(other)) {
      std::fprintf(stderr, "loaded: %s\n", other);
      ++faults;
    }
  }
  platform::setWorkingFolder(previous);
  if (faults == 0) std::printf("the core alone rates the lane, with Qt Core only\n");
  return faults == 0 ? 0 : 1;
}

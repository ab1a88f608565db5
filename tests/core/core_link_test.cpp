// The shared core that the bill of lading program links: the engine, the profile store and the
// common helpers, linked here without the rating window, the city data, the shipment output or the
// web updates. This executable stops linking as soon as one of these services reaches a rating
// window symbol again. It runs in a copy of the demo program folder.
#include "common/frm_splash.h"
#include "engine/built_in_discounts.h"
#include "engine/charges_after_rating.h"
#include "engine/declared_value.h"
#include "engine/direct_points.h"
#include "engine/lane_rates.h"
#include "engine/main_module.h"
#include "engine/rate_computation.h"
#include "engine/tariff_spec.h"
#include "platform/files.h"
#include "platform/gui/twips.h"
#include "platform/settings.h"
#include "profiles/lane_lookup.h"
#include "profiles/profile_handler.h"
#include "platform/working_folder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <cstdlib>

namespace {

class CoreLinkTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    previousFolder = new QString(QDir::currentPath());
    folder = new QTemporaryDir;
    int copied = 0;
    for (QDirIterator it(KOLT_DEMO_DIR, QDir::Files); it.hasNext();) {
      const QString file = it.next();
      if (QFile::copy(file, QDir(folder->path()).filePath(it.fileName()))) ++copied;
    }
    ASSERT_GT(copied, 10) << "demo folder not built: " KOLT_DEMO_DIR;
  }
  // Each test starts the program on the folder.
  void SetUp() override {
    QString error;
    ASSERT_TRUE(LoadProgramData(folder->path(), error)) << error.toStdString();
  }
  static void TearDownTestSuite() {
    platform::setWorkingFolder(*previousFolder);
    delete folder;
    delete previousFolder;
  }

  static ProfileRecord loadProfile(const QByteArray& name) {
    ProfileRecord profile;
    profile.Name = name;
    ProfileHandler(kProfileLoad, profile);
    return profile;
  }

  static QString* previousFolder;
  static QTemporaryDir* folder;
};

QString* CoreLinkTest::previousFolder = nullptr;
QTemporaryDir* CoreLinkTest::folder = nullptr;

// Trinity Crossing to Lakeshore City, 1000 lb of class 85 for a customer whose discounts are built
// into the rates: the 1M rate 52.20 less the single-line 55 % is 23.49 a hundred, 234.90 for the
// line, and the 18.5 % fuel surcharge on it is 43.4565, 43.46. Without the discount step the line
// is charged at the tariff's rate: 522.00 and 96.57 of fuel.
TEST_F(CoreLinkTest, TheBuiltInDiscountStepThenTheRatingOfTheShipment) {
  struct Case {
    bool builtIn;
    const char* lineRate;
    const char* lineCharge;
    int32_t charge;
    int32_t fuel;
  };
  const Case cases[] = {
      {true, "  2349", "    23490", 23490, 4346},
      {false, "  5220", "    52200", 52200, 9657},
  };
  const ProfileRecord profile = loadProfile("Prairie Feed & Grain");
  ASSERT_EQ(profile.DiscountsApply, "R");
  TariffSpec spec;
  GetTariffSpec(spec);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.builtIn ? "built-in discounts" : "tariff rates");
    int32_t rateBase = 0;
    RateTable rates;
    PackageRateTable packageRates;
    QByteArray result;
    GetLaneRates("75201", "60601", rateBase, rates, packageRates, result);
    ASSERT_EQ(result, "0");
    const bool singleLine = DirectPointDiscountsApply("75201", "60601");
    EXPECT_TRUE(singleLine);
    if (c.builtIn) { EXPECT_TRUE(BuildDiscountsIntoRates(rates, profile, singleLine)); }

    ArticleTable articles;
    articles.at(1, ArticleTable::FreightClass) = "85  ";
    articles.at(1, ArticleTable::Weight) = "1000";
    RatedCharges charges;
    ComputeRates(articles, rates, rateBase, packageRates, "S", spec, charges, profile, false);
    ApplyPackageMinimum(charges, "75201", "60601");
    ApplyLaneMinimum(charges, "75201", "60601");

    EXPECT_EQ(charges.RatedAs, "A");
    EXPECT_EQ(articles.at(1, ArticleTable::Rate), c.lineRate);
    EXPECT_EQ(articles.at(1, ArticleTable::Charge), c.lineCharge);
    EXPECT_EQ(charges.RatedCharge, c.charge);
    EXPECT_EQ(charges.FuelPercent, 1850);
    EXPECT_EQ(charges.FuelSurcharge, c.fuel);
  }
}

TEST_F(CoreLinkTest, TheDiscountStepLeavesRatesAloneForAProfileThatDoesNotBuildThemIn) {
  int32_t rateBase = 0;
  RateTable rates;
  PackageRateTable packageRates;
  QByteArray result;
  GetLaneRates("75201", "60601", rateBase, rates, packageRates, result);
  const RateTable before = rates;
  EXPECT_FALSE(BuildDiscountsIntoRates(rates, loadProfile("Harbor Supply Co"), true));
  for (int row = 0; row <= 10; ++row)
    for (int column = 0; column <= 25; ++column) EXPECT_EQ(rates.at(row, column), before.at(row, column));
}

TEST_F(CoreLinkTest, ProfilesAreLoadedByName) {
  ProfileRecord harbor;
  harbor.Name = "Harbor Supply Co";
  EXPECT_EQ(ProfileHandler(kProfileLoad, harbor), 2);
  ProfileRecord nobody;
  nobody.Name = "NOBODY";
  EXPECT_EQ(ProfileHandler(kProfileLoad, nobody), 0);
}

TEST_F(CoreLinkTest, TheLaneOfAPairComesFromTheProfilesLaneFile) {
  LaneDiscountRecord lane;
  ASSERT_EQ(FindLaneForPair("Harbor Supply Co", "10001", "30303", lane), LaneMatch::Found);
  EXPECT_EQ(lane.SingleLine[2], 68);
  ProfileRecord profile = loadProfile("Harbor Supply Co");
  ApplyLaneToProfile(profile, lane);
  EXPECT_EQ(profile.SingleLine[2], 6800);
}

TEST_F(CoreLinkTest, SingleLineDiscountsApplyBetweenTwoDirectPointsOnly) {
  EXPECT_TRUE(DirectPointDiscountsApply("10001", "30303"));
  // 75401 is a Partner point: the pair is not one of "1,1".
  EXPECT_FALSE(DirectPointDiscountsApply("75401", "30303"));
}

// A class field wider than 4 characters ("85" and 13 blanks) is matched in the trimmed mode: 1000 lb
// of class 85 covers 12000 dollars, more than the 10000 declared. The exact mode finds no class
// and charges 0.85 a hundred on the whole 10000.
TEST_F(CoreLinkTest, TheDeclaredValueChargeMatchesClassesAsItIsTold) {
  ArticleTable articles;
  articles.at(1, ArticleTable::FreightClass) = "85" + QString(13, ' ');
  articles.at(1, ArticleTable::Weight) = "1000";
  EXPECT_EQ(CalcDeclaredValueCharge("1000", "10000", "A", articles, {}, ClassMatch::Trimmed), 0);
  EXPECT_EQ(CalcDeclaredValueCharge("1000", "10000", "A", articles, {}, ClassMatch::Exact), 8500);
  EXPECT_EQ(CalcDeclaredValueCharge("1000", "10000", "A", articles), 8500);
}

// Removes [BOL] "Splash Screen Width" and "Splash Screen Height" from the program folder's
// KOLT.INI, which the demo sets.
void dropBolSplashSize() {
  QFile file(platform::iniFilePath());
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  QList<QByteArray> kept;
  bool inBol = false;
  for (const QByteArray& line : file.readAll().split('\n')) {
    if (line.startsWith('[')) inBol = line.trimmed() == "[BOL]";
    if (inBol && (line.startsWith("Splash Screen Width=") || line.startsWith("Splash Screen Height="))) continue;
    kept.append(line);
  }
  file.close();
  ASSERT_TRUE(platform::writeFileAtomically(platform::iniFilePath(), kept.join('\n')));
}

// The bill of lading program's splash window reads its own section; the demo's [Rating] sizes
// (6600 x 4500) are not used.
TEST_F(CoreLinkTest, TheSplashWindowTakesItsSizeFromTheProgramsSection) {
  struct Case {
    const char* width;  // [BOL] keys written, nullptr for none
    const char* height;
    int widthTwips;
    int heightTwips;
  };
  const Case cases[] = {{nullptr, nullptr, 7590, 5775}, {"6000", "3000", 6000, 3000}};
  // Without its size keys the section gives the window's own size.
  dropBolSplashSize();
  ProgramSection("BOL", "SET");
  const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.widthTwips);
    if (c.width) {
      platform::writeSetting("BOL", "Splash Screen Width", c.width);
      platform::writeSetting("BOL", "Splash Screen Height", c.height);
    }
    frmmainmenu& splash = frmmainmenu::showSplash();
    EXPECT_EQ(splash.width(), platform::twipsToPixels(c.widthTwips));
    EXPECT_EQ(splash.height(), platform::twipsToPixels(c.heightTwips));
    EXPECT_LE(std::abs(splash.x() + splash.width() / 2 - screen.width() / 2), 1);
    EXPECT_LE(std::abs(splash.y() + splash.height() / 2 - screen.height() / 2), 1);
    frmmainmenu::unloadSplash();
  }
  ProgramSection("", "SET");
}

}  // namespace

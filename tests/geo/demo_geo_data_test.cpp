// The demo program folder's city and service data, checked against itself: every ZIP of the demo
// tariff has a city and a terminal and, with the demo's own settings and direct points, a service
// time to each of the cities Kestrel serves itself; the state-city search names the same cities as
// the city-state file.
#include "engine/direct_points.h"
#include "geo/cda_city.h"
#include "geo/direct_point_link.h"
#include "geo/service_guide.h"
#include "geo/state_city_search.h"
#include "geo/us_city.h"
#include "platform/files.h"
#include "platform/program_state.h"
#include "tests/support/program_folder.h"

#include <gtest/gtest.h>

namespace {

QByteArray sampleFile(const char* name) {
  QByteArray content;
  EXPECT_TRUE(platform::readWholeFile(QStringLiteral(KOLT_SOURCE_DIR "/sample/") + QLatin1String(name), content))
      << name;
  return content;
}

const QList<QByteArray> kTariffZips = {
    "10001", "10010", "10016", "10019", "10036", "10451", "10502", "10701", "10801", "10901", "30002", "30030", "30303",
    "30305", "30309", "30458", "30501", "30601", "30701", "30901", "60007", "60018", "60601", "60606", "60614", "60706",
    "60804", "60901", "75001", "75201", "75204", "75230", "75401", "75501", "75601", "75701", "75901"};

class DemoGeoDataTest : public ::testing::Test {
protected:
  void SetUp() override {
    DirectPointLink link;
    link.originCode = GetOriginDirectCode;
    link.destCode = GetDestDirectCode;
    setDirectPointLink(link);
    folder.build(sampleFile("geo.desc"));
    folder.build(sampleFile("directpoints.desc"));
    folder.writeIni(sampleFile("KOLT.INI"));
  }
  ProgramFolder folder;
};

TEST_F(DemoGeoDataTest, EveryTariffZipHasACityATerminalAndServiceTimes) {
  for (QByteArray zip : kTariffZips) {
    const QByteArray city = GetCityForZip(zip);
    EXPECT_FALSE(city.startsWith("-1") || city.startsWith("No Associated") || city.startsWith("* No"))
        << zip.constData() << " " << city.constData();
    EXPECT_GE(GetOriginTerminalNumber(zip), 1) << zip.constData();
    for (const QByteArray& dest : {QByteArray("10001"), QByteArray("30303"), QByteArray("60601")})
      EXPECT_GE(ComputeServiceDays(zip, dest), 1) << zip.constData() << " -> " << dest.constData();
  }
  EXPECT_EQ(FormatOriginTerminal("30303"), "MAGNOLIA CITY, GA 404-555-0172");
}

TEST_F(DemoGeoDataTest, ServiceTimesFollowTheDirectPointCodesOfTheLane) {
  const struct {
    const char* origin;
    const char* dest;
    int days;  // -1: none given
  } lanes[] = {
      {"10001", "10451", 1},   // Direct to Not Direct, one terminal
      {"10001", "30303", 3},   // Direct to Direct
      {"75201", "60601", 4},   // Dallas adds two days
      {"75401", "10001", 5},   // Partner to Direct
      {"10001", "75401", 5},   // Direct to Partner
      {"60706", "75401", -1},  // Not Direct to Partner
      {"10451", "60706", -1},  // Not Direct to Not Direct
  };
  for (const auto& lane : lanes) {
    EXPECT_EQ(ComputeServiceDays(lane.origin, lane.dest), lane.days) << lane.origin << " -> " << lane.dest;
  }
}

TEST_F(DemoGeoDataTest, CanadianAreasWithTheirRange) {
  QByteArray code = "K7L 1A5";
  EXPECT_EQ(GetCityForZip(code), "FROSTBURG, ON                 ");
  EXPECT_EQ(code, "K7L1A1");
  EXPECT_EQ(GetOriginTerminalNumber("H3Z 2C5"), 1);
  EXPECT_EQ(GetOriginExtraDays("H3Z 2C5"), 3);
  EXPECT_EQ(ComputeServiceDays("H3Z2C5", "30303"), 3 + 3 + 0);
  QList<QByteArray> lines;
  EXPECT_EQ(FindCdaPostalCodeCities("K7L1A3", lines), 1);
  EXPECT_EQ(lines, QList<QByteArray>{"FROSTBURG, ON  K7L 1A1-K7L 1A9"});
}

TEST_F(DemoGeoDataTest, StateCitySearchAgreesWithTheCityFiles) {
  ASSERT_TRUE(OpenStateCityFiles());
  int checked = 0;
  for (const QByteArray state : {"NY", "GA", "IL", "TX", "ON", "PQ"}) {
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
      QByteArray st = state;
      QList<QByteArray> lines;
      if (FindCityZips(QByteArray(1, letter), st, lines) == 0) continue;
      for (const QByteArray& line : lines) {
        QByteArray code = InsertPickedZip(line);
        const QByteArray picked = CdaCityCacheValue("GET", {});
        code = code.left(code.contains(' ') ? 7 : 5);
        platform::resetProgramState(); // forget the pick, so that the file is read
        OpenStateCityFiles();
        EXPECT_EQ(GetCityForZip(code), picked) << line.constData();
        ++checked;
      }
    }
  }
  EXPECT_GT(checked, 50);
}

}  // namespace

// The rules of the lane's labels worked out without a window: the service time and its next-day
// look, the direct-point label and its letter, the city of a lookup's answer and the next-day
// terminals.
#include "ratingui/lane_display.h"

#include <gtest/gtest.h>

#include <ostream>

inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace {

TEST(LaneDisplayTest, ServiceTimeOfTheDaysAndTheNextDayLane) {
  struct Case {
    const char* name;
    int16_t days;
    bool nextDayTerminals;
    bool altLogoSet;
    QString text;
    ServiceTimeLook look;
    bool nextDayLane;
    QString slot;
    bool keepsResult;
  };
  const Case cases[] = {
      {"unknown days", 0, false, false, "Service Time:  N/A", ServiceTimeLook::Kept, false, " ", false},
      {"unknown days between next-day terminals", 0, true, true, "Service Time:  N/A", ServiceTimeLook::Kept, false,
       " ", false},
      {"not shown", -1, false, true, "", ServiceTimeLook::Kept, false, " ", false},
      {"one day", 1, false, false, "Service Time:  1 day", ServiceTimeLook::Days, false, "1", true},
      {"one day between next-day terminals without the alternative logo", 1, true, false, "Service Time:  1 day",
       ServiceTimeLook::Days, false, "1", true},
      {"one day with the alternative logo, terminals not listed", 1, false, true, "Service Time:  1 day",
       ServiceTimeLook::Days, false, "1", true},
      {"next-day lane", 1, true, true, "NEXT DAY LANE", ServiceTimeLook::NextDay, true, "1", true},
      {"two days between next-day terminals", 2, true, true, "Service Time:  2 days", ServiceTimeLook::Days, false,
       "2", true},
      {"twelve days", 12, false, false, "Service Time:  12 days", ServiceTimeLook::Days, false, "12", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ServiceTimeShown shown = serviceTimeShown(c.days, c.nextDayTerminals, c.altLogoSet);
    EXPECT_EQ(shown.display.text, c.text);
    EXPECT_EQ(shown.display.look, c.look);
    EXPECT_EQ(shown.display.nextDayLane, c.nextDayLane);
    EXPECT_EQ(shown.slot, c.slot);
    EXPECT_EQ(shown.keepsResult, c.keepsResult);
  }
  // An emptied service time is no next-day lane and leaves the look.
  EXPECT_EQ(serviceTimeCleared(), (ServiceTimeDisplay{"", ServiceTimeLook::Kept, false}));
}

TEST(LaneDisplayTest, DirectPointLabelAndItsLetter) {
  struct Case {
    bool shown;
    QString label;
    QString text;
    QString slot;
  };
  const Case cases[] = {
      {true, "Direct", "Direct", "D"},
      {true, "direct service", "direct service", "D"},
      {true, "Not Direct", "Not Direct", "N"},
      {true, "", "", ""},                 // a code without a label
      {false, "Direct", "", " "},         // direct points not shown
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label.toStdString() + (c.shown ? " shown" : " not shown"));
    const DirectPointShown direct = directPointShown(c.shown, c.label);
    EXPECT_EQ(direct.text, c.text);
    EXPECT_EQ(direct.slot, c.slot);
  }
}

TEST(LaneDisplayTest, CityOfALookupAnswer) {
  EXPECT_EQ(cityShown("HARBOR CITY, NY"), QString("HARBOR CITY, NY"));
  EXPECT_EQ(cityShown("  PEACH CITY, GA"), QString("  PEACH CITY, GA"));
  EXPECT_EQ(cityShown("MONTR\xc9" "AL, QC"), QString::fromUtf8("MONTRÉAL, QC"));  // Windows-1252
  EXPECT_EQ(cityShown("-1"), std::nullopt);
  EXPECT_EQ(cityShown("-1 not found"), std::nullopt);
  EXPECT_EQ(cityShown(""), QString(""));
}

TEST(LaneDisplayTest, NextDayTerminalsByTheirLineUpToTheState) {
  const QList<QByteArray> listed = {"MAGNOLIA CITY, GA", "HARBOR CITY, NY", "MONTR\xc9" "AL, QC"};
  struct Case {
    QString terminal;
    bool nextDay;
  };
  const Case cases[] = {
      {"HARBOR CITY, NY 212-555-0140", true},
      {"MAGNOLIA CITY, GA 404-555-0172", true},
      {QString::fromUtf8("MONTRÉAL, QC 514-555-0100"), true},
      {"HARBOR CITY, NJ 201-555-0100", false},  // another state
      {"Harbor City, NY 212-555-0140", false},  // the case counts
      {"HARBOR CITY NY 212-555-0140", false},   // no comma
      {"", false},                              // no terminal shown
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.terminal.toStdString());
    EXPECT_EQ(isNextDayTerminal(c.terminal, listed), c.nextDay);
  }
}

TEST(LaneDisplayTest, LabelsOfEachEnd) {
  LaneDisplay lane;
  lane.point(PointEnd::Origin).text(PointLabel::Terminal) = "HARBOR CITY, NY 212-555-0140";
  lane.point(PointEnd::Dest).text(PointLabel::City) = "MAGNOLIA CITY, GA";
  lane.point(PointEnd::Dest).text(PointLabel::Direct) = "Partner";
  EXPECT_EQ(lane.origin, (PointLabels{"", "HARBOR CITY, NY 212-555-0140", ""}));
  EXPECT_EQ(lane.dest, (PointLabels{"Partner", "", "MAGNOLIA CITY, GA"}));
}

}  // namespace

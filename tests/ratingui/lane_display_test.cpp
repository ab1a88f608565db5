// The rules of the lane's labels worked out without a window: the service time and its next-day
// look, the direct-point label and its letter, the city of a lookup's answer and the next-day
// terminals.
#include "ratingui/lane_display.h"

#include <gtest/gtest.h>

#include <ostream>

// Tables of inputs and expected results drive most of these tests: each row goes through a
// function that turns lookup results into label text, flags and a slot string, and the loop
// compares the outcome. The functions return plain values, so no window or settings file has to be
// set up. The tests share no fixture and can run in whatever order. The last test covers the
// structure that holds the label texts of both ends of a lane.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace {

TEST(LaneDisplayTest, ServiceTimeOfTheDaysAndTheNextDayLane) {
  struct Case {
    const char* name;
    // Two values are not day counts: 0 means unknown and gives the N/A text, -1 means not shown
    // and gives an empty text.
    int16_t days;
    bool nextDayTerminals;
    bool altLogoSet;
    QString text;
    ServiceTimeLook look;
    bool nextDayLane;
    // Holds the bare number for a known service time, so 12 days gives "12", and a single blank,
    // not an empty string, for 0 and -1.
    QString slot;
    bool keepsResult;
  };
  // The next-day look needs three things at once: exactly 1 day, next-day terminals and the
  // alternative logo. The rows take one away at a time: with 1, true, false the text stays
  // "Service Time:  1 day", and with 2, true, true it is "Service Time:  2 days".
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
    // A failed EXPECT does not stop the loop, so the trace is what tells which row a failure
    // belongs to.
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

// Each label of a point by what its lookup found; nothing found means the setting does not show
// that label.
TEST(LaneDisplayTest, PointLabelsByWhatTheLookupsFound) {
  using Change = PointLabelShown::Change;
  // An empty optional differs from an optional holding empty text: it stands for a label that is
  // switched off, and the result must equal a default PointLabelShown.
  const std::optional<QByteArray> notShown;
  struct Case {
    const char* name;
    // Computed while the table is being built, before the loop sets its trace, so the loop itself
    // only compares.
    PointLabelShown shown;
    PointLabelShown expected;
  };
  // The slot of a direct label is its first letter in upper case, so "direct service" gives "D",
  // and an empty label gives an empty slot, while a switched-off one gives a blank. Terminal and
  // city slots repeat the whole text. A city answer beginning with "-1" counts as not found,
  // whatever follows it.
  const Case cases[] = {
      {"direct point", directPointShown(true, "Direct"), {Change::Show, "Direct", true, "D"}},
      {"direct point of a configured label", directPointShown(true, "direct service"),
       {Change::Show, "direct service", true, "D"}},
      {"not direct", directPointShown(true, "Not Direct"), {Change::Show, "Not Direct", true, "N"}},
      {"a direct code without a label", directPointShown(true, ""), {Change::Show, "", true, ""}},
      // Switched off, the label is emptied without re-arming its blank-once flag.
      {"direct points not shown", directPointShown(false, "Direct"), {Change::Show, "", false, " "}},
      {"terminal", terminalShown(QByteArray("HARBOR CITY, NY 212-555-0140")),
       {Change::Show, "HARBOR CITY, NY 212-555-0140", true, "HARBOR CITY, NY 212-555-0140"}},
      {"terminal of a Windows-1252 name", terminalShown(QByteArray("MONTR\xc9" "AL, QC 514-555-0100")),
       {Change::Show, QString::fromUtf8("MONTRÉAL, QC 514-555-0100"), true,
        QString::fromUtf8("MONTRÉAL, QC 514-555-0100")}},
      {"terminals not shown", terminalShown(notShown), {}},
      {"city", cityShown(QByteArray("  HARBOR CITY, NY")),
       {Change::Show, "  HARBOR CITY, NY", true, "  HARBOR CITY, NY"}},
      {"city of a Windows-1252 name", cityShown(QByteArray("MONTR\xc9" "AL, QC")),
       {Change::Show, QString::fromUtf8("MONTRÉAL, QC"), true, QString::fromUtf8("MONTRÉAL, QC")}},
      {"city not found", cityShown(QByteArray("-1")), {Change::BlankOnce, "", false, " "}},
      {"city lookup failed with a reason", cityShown(QByteArray("-1 no such ZIP")), {Change::BlankOnce, "", false, " "}},
      {"city names not shown", cityShown(notShown), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.shown.change, c.expected.change);
    EXPECT_EQ(c.shown.text, c.expected.text);
    EXPECT_EQ(c.shown.rearms, c.expected.rearms);
    EXPECT_EQ(c.shown.slot, c.expected.slot);
  }
}

TEST(LaneDisplayTest, NextDayTerminalsByTheirLineUpToTheState) {
  // The literal is split after \xc9 because a hex escape takes in every hex digit that follows,
  // and the A would become part of it.
  const QList<QByteArray> listed = {"MAGNOLIA CITY, GA", "HARBOR CITY, NY", "MONTR\xc9" "AL, QC"};
  struct Case {
    QString terminal;
    bool nextDay;
  };
  // The listed names carry no phone number, so "HARBOR CITY, NY 212-555-0140" matches through its
  // part up to the state, "HARBOR CITY, NY". The accented row also checks that Unicode label text
  // matches a name listed in Windows-1252 bytes.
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
  // Writing through text() must change just the addressed label of the addressed end. The expected
  // values list direct, terminal and city in that order, and the labels not written stay empty.
  lane.point(PointEnd::Origin).text(PointLabel::Terminal) = "HARBOR CITY, NY 212-555-0140";
  lane.point(PointEnd::Dest).text(PointLabel::City) = "MAGNOLIA CITY, GA";
  lane.point(PointEnd::Dest).text(PointLabel::Direct) = "Partner";
  EXPECT_EQ(lane.origin, (PointLabels{"", "HARBOR CITY, NY 212-555-0140", ""}));
  EXPECT_EQ(lane.dest, (PointLabels{"Partner", "", "MAGNOLIA CITY, GA"}));
}

}  // namespace

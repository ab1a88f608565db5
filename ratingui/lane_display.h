#pragma once
// What the labels of the lane show beside and below the point boxes, worked out without the
// window: each point's direct-point label, servicing terminal and city, and the lane's service
// time with its next-day look. The lookups (ratingui/point_labels.cpp,
// ratingui/direct_point_labels.cpp) find the facts, the functions here turn them into texts, and
// the window draws the value as given (RatingWindow::showPointLabels, showServiceTime).
#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

// The two ends of the lane, and their point boxes.
enum class PointEnd { Origin, Dest };

// The three labels of a point.
enum class PointLabel { Direct, Terminal, City };

struct PointLabels {
  QString direct;
  QString terminal;
  QString city;

  QString& text(PointLabel label);
  const QString& text(PointLabel label) const;
  bool operator==(const PointLabels&) const = default;
};

// The service time label's look: plain for a count of days, bold red for the next-day mark. "N/A"
// and an emptied label keep whatever look the label has.
enum class ServiceTimeLook { Kept, Days, NextDay };

struct ServiceTimeDisplay {
  QString text;
  ServiceTimeLook look = ServiceTimeLook::Kept;
  // The lane is a next-day lane: the next-day offer goes with its rating.
  bool nextDayLane = false;
  bool operator==(const ServiceTimeDisplay&) const = default;
};

// The lane's labels as a whole.
struct LaneDisplay {
  PointLabels origin;
  PointLabels dest;
  ServiceTimeDisplay serviceTime;

  PointLabels& point(PointEnd end) { return end == PointEnd::Origin ? origin : dest; }
  const PointLabels& point(PointEnd end) const { return end == PointEnd::Origin ? origin : dest; }
};

// What becomes of one label of a point, and what the shipment record keeps of it.
struct PointLabelShown {
  enum class Change {
    Keep,       // the label is left as it stands
    Show,       // the label shows text
    BlankOnce,  // the label is emptied once between two displays (ratingui/lane_labels.h)
  };
  Change change = Change::Keep;
  QString text;
  // Showing the label re-arms its blank-once flag.
  bool rearms = false;
  // The text for the point's shipment slot; nothing leaves the slot.
  std::optional<QString> slot;
  bool operator==(const PointLabelShown&) const = default;
};

// The direct-point label: the label text of the point's code and its first letter, upper-cased,
// while direct points are shown; else an empty label and a single blank.
PointLabelShown directPointShown(bool directPointsShown, const QString& label);
// The terminal label: the terminal's line (Windows-1252) while service terminals are shown
// (nothing otherwise); the slot keeps the same text.
PointLabelShown terminalShown(const std::optional<QByteArray>& terminalLine);
// The city and state label: the city lookup's answer (Windows-1252) while city names are shown
// (nothing otherwise). The city services begin a failure with -1: the label is blanked once and
// the slot keeps a single blank.
PointLabelShown cityShown(const std::optional<QByteArray>& lookupAnswer);

// Whether a terminal label names a next-day terminal: its start up to the comma, a blank and the
// two-letter state is one of the lines of the next-day terminal list (Windows-1252 bytes).
bool isNextDayTerminal(const QString& terminalLabel, const QList<QByteArray>& nextDayTerminals);

// The service time of a lane of days (0 unknown, -1 not shown) and what the shipment record keeps
// of it. A one-day lane between two next-day terminals, while the alternative logo is set, is a
// next-day lane: "NEXT DAY LANE" in the next-day look.
struct ServiceTimeShown {
  ServiceTimeDisplay display;
  QString slot;
  // A service time of days keeps a shown result (the result clearing re-armed).
  bool keepsResult = false;
};
ServiceTimeShown serviceTimeShown(int16_t days, bool nextDayTerminals, bool altLogoSet);

// The service time label emptied: no longer a next-day lane.
ServiceTimeDisplay serviceTimeCleared();

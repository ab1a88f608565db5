/*
 * Turns lookup results into label texts, shipment slot texts and show, keep or blank instructions,
 * without touching the window or any stored state. A lookup without an answer gives a default
 * result, which changes neither label nor slot.
 */
#include "ratingui/lane_display.h"

#include "platform/numbers.h"
#include "platform/text1252.h"

QString& PointLabels::text(PointLabel label) {
  switch (label) {
  case PointLabel::Direct:
    return direct;
  case PointLabel::Terminal:
    return terminal;
  case PointLabel::City:
    break;
  }
  return city;
}

const QString& PointLabels::text(PointLabel label) const { return const_cast<PointLabels*>(this)->text(label); }

PointLabelShown directPointShown(bool directPointsShown, const QString& label) {
  if (!directPointsShown) return {PointLabelShown::Change::Show, QString(), false, QStringLiteral(" ")};
  return {PointLabelShown::Change::Show, label, true, label.left(1).toUpper()};
}

PointLabelShown terminalShown(const std::optional<QByteArray>& terminalLine) {
  if (!terminalLine) return {};
  const QString text = platform::fromWindows1252(*terminalLine);
  return {PointLabelShown::Change::Show, text, true, text};
}

PointLabelShown cityShown(const std::optional<QByteArray>& lookupAnswer) {
  if (!lookupAnswer) return {};
  // Only the first two characters are read, so an error text after the -1 does not matter.
  if (platform::numericValue(lookupAnswer->left(2)) == -1)
    return {PointLabelShown::Change::BlankOnce, QString(), false, QStringLiteral(" ")};
  const QString text = platform::fromWindows1252(*lookupAnswer);
  return {PointLabelShown::Change::Show, text, true, text};
}

bool isNextDayTerminal(const QString& terminalLabel, const QList<QByteArray>& nextDayTerminals) {
  const int comma = terminalLabel.indexOf(QLatin1Char(','));
  if (comma < 0) return false;
  // Keeps the comma and three more characters: in "Akron, OH 555" the comma is at 5, so the key is
  // the first 9, "Akron, OH".
  const QByteArray key = platform::toWindows1252(terminalLabel.left(comma + 1 + 3));
  return nextDayTerminals.contains(key);
}

ServiceTimeShown serviceTimeShown(int16_t days, bool nextDayTerminals, bool altLogoSet) {
  if (days == 0) return {{QStringLiteral("Service Time:  N/A"), ServiceTimeLook::Kept, false}, QStringLiteral(" "), false};
  // Tested before the plain count, which would otherwise show "1 day". If either condition fails,
  // one day gets the ordinary text.
  if (altLogoSet && days == 1 && nextDayTerminals)
    return {{QStringLiteral("NEXT DAY LANE"), ServiceTimeLook::NextDay, true}, QStringLiteral("1"), true};
  if (days == -1) return {{QString(), ServiceTimeLook::Kept, false}, QStringLiteral(" "), false};
  // 1 gives "Service Time:  1 day", 3 gives "Service Time:  3 days"; the slot keeps the bare
  // number.
  return {{QStringLiteral("Service Time:  %1 day%2").arg(days).arg(days > 1 ? "s" : ""), ServiceTimeLook::Days, false},
          QString::number(days),
          true};
}

ServiceTimeDisplay serviceTimeCleared() { return {}; }

#include "ratingui/point_labels.h"

#include "engine/settings_getters.h"
#include "engine/shipment_fields.h"
#include "engine/tariff_files.h"
#include "geo/service_guide.h"
#include "geo/us_city.h"
#include "platform/interaction.h"
#include "platform/kept_files.h"
#include "platform/program_state.h"
#include "platform/settings.h"
#include "platform/text_line_reader.h"
#include "ratingui/direct_point_labels.h"
#include "ratingui/lane_labels.h"
#include "ratingui/rating_results.h"
#include "ratingui/rating_window.h"

#include <QHash>
#include <QStringList>

namespace {

constexpr int kMaxNextDayTerminals = 100;

struct CityCache {
  QString code;
  QByteArray city;
  bool used = false;
};
struct ModuleState {
  CityCache city[2];  // by PointEnd
  QList<QByteArray> nextDayTerminals;
  QHash<QString, quint64> toldDamaged;  // each damaged label file told, with the version told
};

void resetPointLabels();

ModuleState& moduleState() {
  static platform::ProgramState<ModuleState> s(resetPointLabels);
  return s.value();
}

// A file that only shows text beside the points (terminals, service times, city names) never
// stops a rating: what it would show stays blank, and its damage is told once for each version of
// the file, naming it.
void tellDamagedLabelFile(const QString& file, const QString& what) {
  if (file.isEmpty()) return;
  platform::KeptFile kept;
  const quint64 version = kept.open(file) ? kept.version() : 0;
  auto& told = moduleState().toldDamaged;
  const auto it = told.constFind(file);
  if (it != told.constEnd() && it.value() == version) return;
  told.insert(file, version);
  platform::MsgBox(withDamagedFileLine(what, file), platform::MsgButtons::OK, platform::MsgIcon::Exclamation,
                   QStringLiteral("Error"));
}

void tellDamagedServiceGuide() {
  tellDamagedLabelFile(damagedServiceGuideFile(), QStringLiteral("Terminals and service times cannot be shown"));
}

// The point's terminal line, while service terminals are shown.
std::optional<QByteArray> terminalLine(PointEnd end, const QString& code) {
  if (!IsServiceTerminalShown()) return std::nullopt;
  tellDamagedServiceGuide();
  return end == PointEnd::Origin ? FormatOriginTerminal(code.toLatin1()) : FormatDestTerminal(code.toLatin1());
}

// The city services' answer for the point, while city names are shown.
std::optional<QByteArray> cityAnswer(PointEnd end, const QString& code) {
  if (!GetShowCityName(1)) return std::nullopt;
  if (!code.isEmpty() && code[0].isDigit())
    tellDamagedLabelFile(damagedCityStateFile(), QStringLiteral("City names cannot be shown"));
  CityCache& cache = moduleState().city[int(end)];
  if (!cache.used || code != cache.code) {
    QByteArray lookup = code.toLatin1();
    cache.city = GetCityForZip(lookup);
    cache.code = code;
    cache.used = true;
  }
  return cache.city;
}

void readNextDayTerminals() {
  platform::TextLineReader reader;
  if (!reader.open(QStringLiteral("SSTERMS.TXT"))) return;
  QByteArray line;
  while (moduleState().nextDayTerminals.size() < kMaxNextDayTerminals && reader.next(line)) moduleState().nextDayTerminals.append(line);
  reader.close();
}

}  // namespace

void ShowPointLabels(RatingWindow& window, PointEnd end, const QString& code) {
  ShowDirectPointLabel(window, end, code.toLatin1());
  ApplyPointLabel(window, end, PointLabel::Terminal, terminalShown(terminalLine(end, code)));
  ApplyPointLabel(window, end, PointLabel::City, cityShown(cityAnswer(end, code)));
}

void ShowServiceTime(RatingWindow& window, const QString& origin, const QString& dest) {
  if (IsServiceTimeShown()) tellDamagedServiceGuide();
  const int16_t days = ComputeServiceDays(origin.toLatin1(), dest.toLatin1());
  // The alternative logo's setting and the next-day terminals matter only for a lane with days.
  QString alt;
  bool altLogoSet = false;
  bool nextDayTerminals = false;
  if (days != 0) {
    alt = platform::trimBlanks(GetHjqAltLogo());
    altLogoSet = alt != QLatin1String("NONE");
    if (altLogoSet) {
      if (moduleState().nextDayTerminals.isEmpty()) readNextDayTerminals();
      const QList<QByteArray>& listed = moduleState().nextDayTerminals;
      nextDayTerminals = days == 1 && isNextDayTerminal(shownLane().origin.terminal, listed) &&
                         isNextDayTerminal(shownLane().dest.terminal, listed);
    }
  }
  const ServiceTimeShown shown = serviceTimeShown(days, nextDayTerminals, altLogoSet);
  ShowLaneServiceTime(window, shown.display);
  if (shown.keepsResult) ClearRatingResults(window, QStringLiteral("NOT CLEARED"));
  putShipmentField(ShipmentSlot::ServiceTime, shown.slot);
  if (shown.display.nextDayLane) window.showLogo(alt);
}

namespace {
void resetPointLabels() {
  moduleState().city[0] = {};
  moduleState().city[1] = {};
  moduleState().nextDayTerminals.clear();
}
}  // namespace

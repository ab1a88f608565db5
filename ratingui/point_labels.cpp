#include "ratingui/point_labels.h"

#include "engine/settings_getters.h"
#include "engine/shipment_fields.h"
#include "engine/tariff_files.h"
#include "geo/service_guide.h"
#include "geo/us_city.h"
#include "platform/interaction.h"
#include "platform/kept_files.h"
#include "platform/numbers.h"
#include "platform/program_state.h"
#include "platform/settings.h"
#include "platform/text1252.h"
#include "platform/text_line_reader.h"
#include "ratingui/rating_window.h"
#include "ratingui/rating_results.h"
#include "ratingui/result_clearing.h"

#include <QHash>
#include <QLabel>
#include <QStringList>

namespace {

constexpr int kMaxNextDayTerminals = 100;

struct CityCache {
  QString code;
  QByteArray city;
  bool used = false;
};
struct ModuleState {
  CityCache originCity, destCity;
  QList<QByteArray> nextDayTerminals;
  QHash<QString, quint64> toldDamaged;  // each damaged label file told, with the version told
};

void resetPointLabels();

ModuleState& moduleState() {
  static platform::ProgramState<ModuleState> s(resetPointLabels);
  return s.value();
}

// The two looks of the service time label. A font and a style sheet set again cost the label its
// whole style and layout, so each is set only when the look changes.
enum class ServiceTimeLook { Unset, NextDay, Days };
constexpr char kServiceTimeLook[] = "serviceTimeLook";

void setServiceTimeLook(QLabel* label, ServiceTimeLook look) {
  if (label->property(kServiceTimeLook).toInt() == int(look)) return;
  const bool nextDay = look == ServiceTimeLook::NextDay;
  QFont font = label->font();
  font.setBold(nextDay);
  label->setFont(font);
  label->setStyleSheet(nextDay ? QStringLiteral("QLabel { color: #c00000; }") : QStringLiteral("QLabel { color: #120800; }"));
  label->setProperty(kServiceTimeLook, int(look));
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

void showCity(RatingWindow& window, const QString& code, CityCache& cache, QLabel* label,
              void (*clear)(RatingWindow&, const QString&), int16_t slot) {
  if (!GetShowCityName(1)) return;
  if (!code.isEmpty() && code[0].isDigit())
    tellDamagedLabelFile(damagedCityStateFile(), QStringLiteral("City names cannot be shown"));
  if (!cache.used || code != cache.code) {
    QByteArray lookup = code.toLatin1();
    cache.city = GetCityForZip(lookup);
    cache.code = code;
    cache.used = true;
  }
  // The city services report a failure by a text beginning with -1.
  if (platform::numericValue(cache.city.left(2)) != -1) {
    clear(window, QStringLiteral("NOT CLEAR"));
    const QString text = platform::fromWindows1252(cache.city);
    label->setText(text);
    putShipmentField(slot, text);
  } else {
    clear(window, QStringLiteral("CLEAR"));
    putShipmentField(slot, QStringLiteral(" "));
  }
}

void readNextDayTerminals() {
  platform::TextLineReader reader;
  if (!reader.open(QStringLiteral("SSTERMS.TXT"))) return;
  QByteArray line;
  while (moduleState().nextDayTerminals.size() < kMaxNextDayTerminals && reader.next(line)) moduleState().nextDayTerminals.append(line);
  reader.close();
}

// A terminal label names a next-day terminal when its start up to the comma, a blank and the
// two-letter state is a line of SSTERMS.TXT.
bool isNextDayTerminal(const QString& label) {
  const int comma = label.indexOf(QLatin1Char(','));
  if (comma < 0) return false;
  const QByteArray key = platform::toWindows1252(label.left(comma + 1 + 3));
  return moduleState().nextDayTerminals.contains(key);
}

}  // namespace

void ShowTermLabel(RatingWindow& window, const QString& end, const QString& code) {
  if (!IsServiceTerminalShown()) return;
  tellDamagedServiceGuide();
  LaneLabelControls& form = window.laneLabels();
  if (end == QLatin1String("O")) {
    form.lblRatingOriginTerm->setText(platform::fromWindows1252(FormatOriginTerminal(code.toLatin1())));
    ClearOriginTermLabel(window, QStringLiteral("NOT CLEAR"));
    putShipmentField(ShipmentSlot::OriginTerminal, form.lblRatingOriginTerm->text());
  } else {
    form.lblRatingDestTerm->setText(platform::fromWindows1252(FormatDestTerminal(code.toLatin1())));
    ClearDestTermLabel(window, QStringLiteral("NOT CLEAR"));
    putShipmentField(ShipmentSlot::DestTerminal, form.lblRatingDestTerm->text());
  }
}

void ShowOriginCityState(RatingWindow& window, const QString& code) {
  showCity(window, code, moduleState().originCity, window.laneLabels().lblRatingOriginCityState,
           ClearOriginCityStateLabel, ShipmentSlot::OriginCity);
}

void ShowDestCityState(RatingWindow& window, const QString& code) {
  showCity(window, code, moduleState().destCity, window.laneLabels().lblRatingDestCityState, ClearDestCityStateLabel,
           ShipmentSlot::DestCity);
}

void ShowServiceTime(RatingWindow& window, const QString& origin, const QString& dest) {
  LaneLabelControls& form = window.laneLabels();
  QLabel* label = form.lblRatingServiceTime;
  if (IsServiceTimeShown()) tellDamagedServiceGuide();
  const int16_t days = ComputeServiceDays(origin.toLatin1(), dest.toLatin1());
  if (days == 0) {
    label->setText(QStringLiteral("Service Time:  N/A"));
    putShipmentField(ShipmentSlot::ServiceTime, QStringLiteral(" "));
    return;
  }
  const QString alt = platform::trimBlanks(GetHjqAltLogo());
  if (alt != QLatin1String("NONE")) {
    if (moduleState().nextDayTerminals.isEmpty()) readNextDayTerminals();
    if (days == 1 && isNextDayTerminal(form.lblRatingOriginTerm->text()) &&
        isNextDayTerminal(form.lblRatingDestTerm->text())) {
      label->setText(QStringLiteral("NEXT DAY LANE"));
      setServiceTimeLook(label, ServiceTimeLook::NextDay);
      ClearRatingResults(window, QStringLiteral("NOT CLEARED"));
      putShipmentField(ShipmentSlot::ServiceTime, QStringLiteral("1"));
      window.showLogo(alt);
      return;
    }
  }
  if (days == -1) {
    label->clear();
    putShipmentField(ShipmentSlot::ServiceTime, QStringLiteral(" "));
    return;
  }
  label->setText(QStringLiteral("Service Time:  %1 day%2").arg(days).arg(days > 1 ? "s" : ""));
  setServiceTimeLook(label, ServiceTimeLook::Days);
  ClearRatingResults(window, QStringLiteral("NOT CLEARED"));
  putShipmentField(ShipmentSlot::ServiceTime, QString::number(days));
}

namespace {
void resetPointLabels() {
  moduleState().originCity = {};
  moduleState().destCity = {};
  moduleState().nextDayTerminals.clear();
}
}  // namespace

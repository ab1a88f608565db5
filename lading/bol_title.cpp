/*
 * Builds the bill of lading titles; both functions share tariffName, which trims the stored
 * Windows-1252 bytes before converting them.
 */
#include "lading/bol_title.h"

#include "engine/tariff_spec.h"
#include "lading/bol_window.h"
#include "platform/settings.h"
#include "platform/text1252.h"

namespace {

QString tariffName(const TariffSpec& spec) { return platform::fromWindows1252(platform::trimText(spec.TariffName)); }

}  // namespace

QString ComposeBolTitle(const TariffSpec& spec) {
  // The comparison is case-sensitive: a setting of "No" gives the tariff name.
  if (platform::readSetting("BOL", "Rating Button", "NO") == QLatin1String("NO"))
    return QStringLiteral("Bill of Lading : " KOLT_SUITE_NAME);
  return "Bill of Lading : " + tariffName(spec);
}

void SetBOLCaption(BolWindow& window) {
  TariffSpec spec;
  GetTariffSpec(spec);
  window.setTitle("Bill of Lading : " + tariffName(spec));
}

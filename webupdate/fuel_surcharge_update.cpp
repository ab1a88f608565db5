#include "webupdate/fuel_surcharge_update.h"

#include "engine/settings_getters.h"
#include "platform/interaction.h"
#include "platform/numbers.h"
#include "platform/settings.h"
#include "platform/text1252.h"
#include "webupdate/web_request.h"
#include "webupdate/web_updates.h"

#include <algorithm>

namespace {

const QString kSection = QStringLiteral("Rating");
const QString kLtlKey = QString::fromLatin1(kLtlFuelSurchargeKey);
const QString kTlKey = QString::fromLatin1(kTlFuelSurchargeKey);

const QString kCodeKey = QStringLiteral("Fuel Surcharge Update Code");

// The reply is "LTL,TL" and a line end: a few bytes. Anything longer is no fuel reply.
constexpr qint64 kFuelReplyBound = 256;

QString updateCode() { return platform::readSetting(kSection, kCodeKey, "NONE"); }

// A percentage as the server must send it: a valid percentage with at least one digit, so that
// "." or "" is never stored as a surcharge of 0.
bool isReceivedPercentage(const QString& text) {
  return IsValidSurchargeText(text) && std::any_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); });
}

// "LTL,TL": both parts numbers, line ends and blanks around them dropped, so that a server's error
// page or a stray line break is never stored.
bool parseFuelReply(const WebReply& reply, QString& ltl, QString& tl) {
  if (isWebPage(reply)) return false;
  const QByteArray text = trimReplyText(reply.body);
  const qsizetype comma = text.indexOf(',');
  if (comma < 0) return false;
  ltl = platform::fromWindows1252(trimReplyText(text.left(comma)));
  tl = platform::fromWindows1252(trimReplyText(text.mid(comma + 1)));
  return isReceivedPercentage(ltl) && isReceivedPercentage(tl);
}

QString changeLine(const QString& kind, const QString& stored, const QString& received) {
  if (stored == received) return "No change to " + kind + " surcharge.";
  return kind + " surcharge changed from " + stored + "% to " + received + "%";
}

}  // namespace

QString missingFuelUpdateSetting() { return missingUpdateSetting(kCodeKey); }

bool FuelUpdateConfigured() { return missingFuelUpdateSetting().isEmpty(); }

bool IsValidSurchargeText(const QString& text) {
  int points = 0;
  for (const QChar c : text) {
    if (c == '.') ++points;
    else if (c < '0' || c > '9') return false;
  }
  return points <= 1 && platform::numericValue(QStringView(text)) <= 99;
}

QString fuelPercentBoxText(const QString& text) {
  const double value = platform::numericValue(QStringView(text));
  return value == 0 ? QString() : platform::formatMask(value, u"##.####");
}

int16_t UpdateFuelSurchargeFromWeb(const QString& mode, const FuelPercentBoxes& intoBoxes) {
  const QString storedLtl = GetFuelSurcharge(kLtlKey);
  const QString storedTl = GetFuelSurcharge(kTlKey);
  // Without a server or a code no request is sent and nothing is said: there is nothing to fail.
  if (!FuelUpdateConfigured()) return 0;
  const QUrl url = serviceUrl(updateServerAddress(), "/raterupdate/fuelsurcharge.asp", "FC", updateCode());
  const WebReply reply = webGet(url, fuelRequestTimeoutMs(), kFuelReplyBound);
  QString ltl;
  QString tl;
  if (!reply.succeeded() || !parseFuelReply(reply, ltl, tl)) return 99;

  if (mode == QLatin1String("RATING")) {
    if (ltl != storedLtl && !platform::writeSetting(kSection, kLtlKey, ltl)) return 99;
    if (tl != storedTl && !platform::writeSetting(kSection, kTlKey, tl)) return 99;
  } else if (intoBoxes) {
    intoBoxes(ltl, tl);
  }

  if (ltl == storedLtl && tl == storedTl) return 0;
  platform::MsgBox("Automatic fuel surcharge update was successful.\r\n\r\n" + changeLine("LTL", storedLtl, ltl) +
                       "\r\n" + changeLine("TL", storedTl, tl),
                   platform::MsgButtons::OK, platform::MsgIcon::None, "Fuel Surcharge Update");
  return 1;
}

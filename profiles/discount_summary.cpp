#include "profiles/discount_summary.h"

#include "engine/profile_record.h"
#include "engine/settings_getters.h"
#include "engine/tariff_spec.h"
#include "platform/numbers.h"

namespace {

QString percentText(int32_t hundredths) { return platform::formatMask(hundredths / 100.0, u"#0.00"); }

// The last LTL slot: the tariff's LTL weight groups plus one, 7 when the count is not 1 to 8.
int lastLtlSlot() {
  TariffSpec spec;
  bool missing = false;
  GetTariffSpec(spec, &missing);
  const int groups = spec.LtlWeightGroupCount;
  if (missing || groups < 1 || groups > 8) return 7;
  return groups + 1;
}

// The text of slots first..last: one value when they agree (in both line sets while direct
// points make the joint line matter), else "VAR".
QString groupText(const ProfileRecord& r, int first, int last, bool direct, QString& marker) {
  bool same = true, singleFlat = true, jointFlat = true;
  for (int s = first; s <= last; ++s) {
    same = same && r.SingleLine[s] == r.JointLine[s];
    singleFlat = singleFlat && r.SingleLine[s] == r.SingleLine[first];
    jointFlat = jointFlat && r.JointLine[s] == r.JointLine[first];
  }
  if ((same && singleFlat && jointFlat) || (!direct && singleFlat)) return percentText(r.SingleLine[first]);
  marker = QStringLiteral("X");
  return QStringLiteral("VAR");
}

}  // namespace

void FormatProfileDiscounts(const ProfileRecord& r, QString& mcText, QString& ltlText, QString& tlText,
                            QString& amcText, QString& marker) {
  marker.clear();
  const bool direct = GetDirectPointsFileName() != QLatin1String("NONE");
  const int last = lastLtlSlot();

  if (r.SingleLine[1] == r.JointLine[1] || !direct) {
    mcText = percentText(r.SingleLine[1]);
  } else {
    mcText = QStringLiteral("VAR");
    marker = QStringLiteral("X");
  }
  ltlText = groupText(r, 2, last, direct, marker);
  tlText = groupText(r, last + 1, 10, direct, marker);
  if (r.SingleLineAMC == r.JointLineAMC || !direct) {
    amcText = platform::formatMask(r.SingleLineAMC / 100.0, u"##0.00");
  } else {
    amcText = QStringLiteral("VAR");
    marker = QStringLiteral("X");
  }
}

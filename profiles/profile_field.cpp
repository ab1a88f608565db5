/*
 * Turns a value typed into a named box into the matching field of the current profile. The profile
 * is fetched as a copy, one field or one run of slots in it is changed, and the whole copy is
 * handed back to ProfileHandler. Percentages and dollars are stored as whole hundredths, texts at
 * the fixed width the record gives them.
 */
#include "profiles/profile_field.h"

#include "engine/tariff_spec.h"
#include "platform/numbers.h"
#include "platform/settings.h"
#include "platform/text1252.h"
#include "profiles/profile_handler.h"

#include <optional>

namespace {

// A typed number: blanks, tabs and line feeds anywhere are ignored, then the leading number is
// read; no number gives 0.
double typedNumber(const QString& value) {
  QString compact = value;
  compact.remove(QLatin1Char(' '));
  compact.remove(QLatin1Char('\t'));
  compact.remove(QLatin1Char('\n'));
  return platform::numericValue(compact);
}

// Hundredths (of a percent or of a dollar), an exact half to the even number.
std::optional<int32_t> hundredths(const QString& value) { return platform::toInt32(typedNumber(value) * 100.0); }

// An empty range writes nothing: with nine LTL groups the TL range would run from 11 to 10.
void setSlots(ProfileRecord& record, int first, int last, int32_t value) {
  for (int k = first; k <= last; ++k) {
    record.SingleLine[k] = value;
    record.JointLine[k] = value;
  }
}

// The conversion comes first, so that width counts the one-byte characters the record holds.
QByteArray fixedText(const QString& value, int width) {
  return platform::padText(platform::toWindows1252(value), width);
}

}  // namespace

bool SetProfileField(const QString& fieldName, const QString& value, const QString& displayMode) {
  ProfileRecord record;
  ProfileHandler(kProfileGetCurrent, record);

  const QString mode = !displayMode.isEmpty() ? displayMode
                                              : platform::readSetting(QStringLiteral("Rating"),
                                                                      QStringLiteral("Discount Display"),
                                                                      QStringLiteral("3"));
  TariffSpec spec;
  GetTariffSpec(spec);
  // Slot 1 is the minimum charge, so four LTL groups fill slots 2 to 5 and leave 6 to 10 for TL.
  const int lastLtl = ltlWeightGroups(spec) + 1;  // slots 2..lastLtl are the LTL weight groups

  if (fieldName == QLatin1String("MC") || fieldName == QLatin1String("LTL") || fieldName == QLatin1String("TL")) {
    // A number too large for the record is not stored: the slots keep their values.
    if (const std::optional<int32_t> v = hundredths(value)) {
      if (fieldName == QLatin1String("MC")) {
        // Mode "1" lets MC fill all ten slots, mode "2" the minimum charge and the LTL groups, any
        // other mode slot 1 alone.
        const int last = mode == QLatin1String("1") ? 10 : mode == QLatin1String("2") ? lastLtl : 1;
        setSlots(record, 1, last, *v);
      } else if (fieldName == QLatin1String("LTL")) {
        // In mode "2" the LTL slots belong to MC, and this box fills the slots above them.
        if (mode == QLatin1String("2")) setSlots(record, lastLtl + 1, 10, *v);
        else setSlots(record, 2, lastLtl, *v);
      } else {
        setSlots(record, lastLtl + 1, 10, *v);
      }
    }
  } else if (fieldName == QLatin1String("AMC")) {
    if (const std::optional<int32_t> v = hundredths(value)) {
      record.SingleLineAMC = *v;
      record.JointLineAMC = *v;
    }
  } else if (fieldName == QLatin1String("DISCOUNTS_APPLY")) {
    record.DiscountsApply = fixedText(value, 1);
  } else if (fieldName == QLatin1String("EXC_CLASS")) {
    for (int k = 1; k <= 18; ++k) {
      // Two characters per class: k = 1 reads characters 0 and 1, k = 18 reads 34 and 35. Past the
      // end of a short text mid() gives an empty text, which counts as 0.
      const std::optional<int16_t> slot = platform::toInt16(typedNumber(value.mid(2 * k - 2, 2)));
      record.ClassException[k] = slot.value_or(0);
    }
  } else if (fieldName == QLatin1String("DEFAULT_ZIP_TYPE")) {
    record.DefaultZipEnd = fixedText(value, 1);
  } else if (fieldName == QLatin1String("DEFAULT_ZIP")) {
    record.DefaultZip = fixedText(value, 6);
  } else if (fieldName == QLatin1String("DEFAULT_CLASS")) {
    record.DefaultClass = fixedText(value, 4);
  } else if (fieldName == QLatin1String("DESCRIPTION")) {
    record.Description = fixedText(value, 255);
  }

  ProfileHandler(kProfileSetCurrent, record);
  return true;
}

/*
 * Builds the messages shown when a typed value is refused, each made of the refusal and a line
 * saying what the box accepts. The class and ZIP lines are put together from the settings at each
 * call, so they name what the program accepts at that moment.
 */
#include "ratingui/refusal_texts.h"

#include "engine/freight_classes.h"
#include "platform/settings.h"
#include "ratingui/point_checks.h"

#include <QStringList>

QString discountTakesLine() {
  return QStringLiteral("Type a discount from 0 to 99 percent, in digits with at most one decimal point, or VAR.");
}

QString classesTakenLine() {
  QStringList classes;
  int16_t count = 0;
  LoadFreightClasses(classes, count, platform::iniFilePath());
  QStringList shown;
  // Stops at the shorter of the reported count and the list itself, so no index runs past the end.
  for (int k = 0; k < count && k < classes.size(); ++k) shown << classes[k].trimmed();
  return "Type one of the classes " + shown.join(QStringLiteral(", ")) + ".";
}

QString zipFormsTakenLine() {
  // The flags stand for USA3, USA5, CAN3 and CAN6, in this order.
  static const char* const kForms[] = {"a 3-digit US ZIP Code prefix (100)", "a 5-digit US ZIP Code (10001)",
                                       "a 3-character Canadian postal code prefix (K1A)",
                                       "a 6-character Canadian postal code (K1A 0B1)"};
  const QString flags = GetValidZipTypes();
  QStringList allowed;
  // A flag missing from a short setting reads as empty and so as not allowed: YNY allows the two
  // three-character forms only.
  for (int k = 0; k < 4; ++k)
    if (flags.mid(k, 1) == QLatin1String("Y")) allowed << QString::fromLatin1(kForms[k]);
  const QString setting = QStringLiteral("[Rating] \"Valid Zip Code Types\" in KOLT.INI");
  if (allowed.isEmpty()) return setting + " allows no form of ZIP or postal code (USA3, USA5, CAN3, CAN6).";
  // The last form is taken off to be joined with "or", as in "A, B or C"; the return above keeps
  // takeLast from an empty list.
  QString forms = allowed.takeLast();
  if (!allowed.isEmpty()) forms = allowed.join(QStringLiteral(", ")) + " or " + forms;
  return "Type " + forms + ": the forms " + setting + " allows.";
}

QString refusalWithWhatIsTaken(const QString& refusal, const QString& takes) { return refusal + "\n\n" + takes; }

QString invalidDiscountMessage() { return refusalWithWhatIsTaken(kInvalidDiscountText, discountTakesLine()); }

QString invalidZipCodeMessage() { return refusalWithWhatIsTaken(kInvalidZipCodeText, zipFormsTakenLine()); }

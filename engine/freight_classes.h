#pragma once
// The three short lists of the settings file that the rating core and several windows share:
// freight classes in rate-column order, weight-break upper bounds and weight-break labels; and
// CVL, four bytes of a data file read as a 32-bit integer.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>

// One weight-group label: exactly 6 characters, cut or padded with blanks.
struct WeightBreakLabel {
  QString Label;
};

// Each reader parses its key's ";"-separated list (default when the key is missing), replaces the
// list with the entries and sets count to their number. A trailing ";" adds no entry; an empty
// value gives one empty entry.

// [Classes] "Classes": the class texts as written ("92.5", "77.5").
void LoadFreightClasses(QStringList& classes, int16_t& count, const QString& settingsPath);
// True when the class text, read as the rate computation reads it ("77.50" is "77.5"), is one of
// the first count classes of the list; a blank text is no class.
bool isListedFreightClass(const QString& classText, const QStringList& classes, int16_t count);
// The class text as the class list is searched for it: the plain decimal text of its numeric value
// ("77.50" and "77.5  " give "77.5", "85  " gives "85").
QString freightClassKey(const QString& classText);
// The place in classes of the class text's key (freightClassKey), -1 when it is not listed.
qsizetype freightClassIndex(const QString& classText, const QStringList& classes);
// [Weights] "High Weights": the upper bound in pounds of weight groups 1, 2, ..., each entry's
// numeric value rounded to the nearest whole number (a half to the even one).
void GetWeightBreaks(QList<int32_t>& breaks, int16_t& count, const QString& settingsPath);
// [Weights] "Labels".
void GetWeightBreakLabels(QList<WeightBreakLabel>& labels, int16_t& count, const QString& settingsPath);

// The four bytes as a little-endian signed 32-bit integer, the first byte lowest. Any other length
// is a caller error: it shows "Illegal CVL Function Call. x>4" and answers 0.
int32_t CVL(const QByteArray& text);

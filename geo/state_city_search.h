#pragma once
// The city-name search of the search window over the two state-city files (US and Canadian),
// the code of a picked result line, the completion of a picked range to one code, and the
// one-entry cache of the last picked line's city.
//
// Widget-free: the window hands in its texts and shows the result lines. Messages and the range
// prompt go through the interaction seam.
#include <QByteArray>
#include <QList>
#include <QString>

// Opens [Zip Viewer] "State-City File" and, when it is set and exists, "CDA State-City File",
// read-only, for as long as the search window is loaded. Answers whether the Canadian file is
// open (the window then offers the Canadian provinces).
bool OpenStateCityFiles();
// Closes both files (the window's Exit).
void CloseStateCityFiles();
bool IsStateCityFileOpen();
bool IsCdaStateCityFileOpen();

// Where a refused search puts the focus.
enum class SearchFocus { None, Criteria, State };

// The most result lines a city-name search lists.
constexpr int kMaxCitySearchLines = 32000;

// The one line of a search that found nothing.
inline const QByteArray kNoMatchFound = "No Match Found";

// Lists "NAME, ST CODE" for every city of the state whose name begins with the criteria
// (upper-cased and trimmed): a US ZIP as 5 digits, a US range as ZZZZZ-EE, a Canadian code as
// "K1A 0B1" and a Canadian range as "K1A 0B1-K1A 0B9". The state is trimmed and upper-cased in
// place. Answers 0 when it listed the single line "No Match Found", else -1. A missing state or
// criteria is refused with a message, the lines untouched and focus telling the field.
int FindCityZips(const QByteArray& criteria, QByteArray& state, QList<QByteArray>& lines,
                 SearchFocus* focus = nullptr);

// The code of a picked result line (5 digits at least; a range as listed); empty, after a
// message, when the line holds no code. The line's code and city go into the pick cache.
QByteArray InsertPickedZip(const QByteArray& pickedLine);

// A picked range asks for one code of it ("Unique Zip Entry") until the answer lies in the range
// or the user gives none; the code then becomes that one code. True when the code may be pasted,
// false when the user cancelled. A code without "-" is accepted unchanged.
bool ResolveZipRangePick(QByteArray& code);

// Upper-cases the text in place; true when it lies from "A" to "Z".
bool IsLetterAtoZ(QByteArray& text);

// The pick cache: with the request "PUT" (any case) the text is stored first; the stored text
// is answered.
QByteArray CdaCityCacheKey(const QString& request, const QByteArray& text);
QByteArray CdaCityCacheValue(const QString& request, const QByteArray& text);

#pragma once
// The lane files of the profiles: "<profile>.lan" holds a profile's stored lanes, TEMPLANE.DAT
// the working copy that every lane edit changes, LANEDELE.DAT the scratch file of a rebuild.
// Records are LaneDiscountRecords; a partial record at the end of a file is not read, and the next
// rewrite drops it. Every rewrite is complete in a scratch file before it replaces the old file.
#include "profiles/lane_record.h"

#include <QByteArray>
#include <QList>
#include <QString>

inline const QString kWorkingLaneFileName = QStringLiteral("TEMPLANE.DAT");
inline const QString kLaneScratchFileName = QStringLiteral("LANEDELE.DAT");
// Beyond this many lanes a file is not added to.
inline constexpr int kMaxLanes = 32767;

// "<name without outer blanks>.lan". Path separators and drive colons in a name become "_", so a
// profile name never reaches outside the program folder.
QString laneFileName(const QByteArray& profileName);

// The whole records of a lane file, in file order; empty when the file is missing.
QList<LaneDiscountRecord> readLaneFile(const QString& name);

// Normalises a typed range bound; end "L" is a low bound, anything else a high bound. US codes
// ("123" -> "12300"/"12399", five digits from 01000 to 99499) and Canadian codes ("K1A" ->
// "K1A0A0"/"K1A9Z9", "k1a 0b1" -> "K1A0B1"). False (code untouched) when it is not a valid bound.
bool NormalizeLaneZip(QString& code, const QString& end);

// The lane being added or edited, kept for the whole run.
LaneDiscountRecord& EditedLane();

// The four bounds as the lane edit window's boxes hold them, or as a lane list line shows them.
struct LaneBounds {
  QString FromLow, FromHigh, ToLow, ToHigh;
};
// The bound columns 1-6, 8-13, 15-20 and 22-27 of a lane list line.
LaneBounds laneBoundsOfListLine(const QString& line);

// Appends EditedLane with the typed bounds to TEMPLANE.DAT (created when missing). False when the
// ranges are improper or empty (with a message), when the lane overlaps a stored lane or the file
// is full (no message: the caller reports the conflict), or when the file cannot be written: the
// user has then been told why ("Cannot save TEMPLANE.DAT: ...") and writeFailed, when given, is
// set, so that the caller does not report a conflict.
bool AppendLane(const LaneBounds& boxes, bool* writeFailed = nullptr);
// Stores EditedLane for the lane of the selected list line: in place when the typed bounds equal
// the line's columns, else by rebuilding TEMPLANE.DAT without the old lane and with the edited
// one last (no overlap allowed). False as for AppendLane.
bool ReplaceLane(const LaneBounds& boxes, const QString& selectedListLine, bool* writeFailed = nullptr);
// Removes every lane with the bounds of the selected list line from TEMPLANE.DAT. False (the user
// told, TEMPLANE.DAT as it was) when the file cannot be written.
bool DeleteLane(const QString& selectedListLine);

// The group texts a lane shows as: MC (break 1), LTL (2-7), TL (8-10) and AMC.
struct LaneGroups {
  QString MC, LTL, TL, AMC;
};
LaneGroups LaneGroupTexts(const LaneDiscountRecord& lane);

// For tests: EditedLane back to a new lane.
void resetLaneFilesForTests();

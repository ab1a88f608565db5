#pragma once
// The lane files of the profiles: "<profile>.lan" holds a profile's stored lanes, TEMPLANE.DAT
// the working copy that every lane edit changes, LANEDELE.DAT the scratch file of a rebuild.
// Records are LaneDiscountRecords; a partial record at the end of a file is not read, and the next
// rewrite drops it. Every rewrite is complete in a scratch file before it replaces the old file.
#include "engine/profile_record.h"
#include "profiles/lane_record.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

inline const QString kWorkingLaneFileName = QStringLiteral("TEMPLANE.DAT");
inline const QString kLaneScratchFileName = QStringLiteral("LANEDELE.DAT");
// Beyond this many lanes a file is not added to.
inline constexpr int kMaxLanes = 32767;


// The whole records of a lane file, in file order; empty when the file is missing.
QList<LaneDiscountRecord> readLaneFile(const QString& name);
// The whole records of a lane file's content, in file order.
QList<LaneDiscountRecord> decodeLaneFile(const QByteArray& content);

// Normalises a typed range bound; end "L" is a low bound, anything else a high bound. US codes
// ("123" -> "12300"/"12399", five digits from 01000 to 99499) and Canadian codes ("K1A" ->
// "K1A0A0"/"K1A9Z9", "k1a 0b1" -> "K1A0B1"). False (code untouched) when it is not a valid bound.
bool NormalizeLaneZip(QString& code, const QString& end);
// Tells the user a range bound is not a ZIP or postal code ("Invalid ZIP or Postal Code").
void TellInvalidLaneZip();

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
// is full (no message: the caller reports the conflict), or when the file cannot be read, locked
// (file_lock.h: held from the read to the rename) or written: the user has then been told why
// ("Cannot save TEMPLANE.DAT: ...") and writeFailed, when given, is set, so that the caller does
// not report a conflict; the file keeps its bytes.
bool AppendLane(const LaneBounds& boxes, bool* writeFailed = nullptr);
// Stores EditedLane for the lane of the selected list line: in place when the typed bounds equal
// the line's columns, else by rebuilding TEMPLANE.DAT without the old lane and with the edited
// one last (no overlap allowed). False as for AppendLane.
bool ReplaceLane(const LaneBounds& boxes, const QString& selectedListLine, bool* writeFailed = nullptr);
// Removes every lane with the bounds of the selected list line from TEMPLANE.DAT. False (the user
// told, TEMPLANE.DAT as it was) when the file cannot be read, locked or written.
bool DeleteLane(const QString& selectedListLine);

// The group texts a lane shows as: MC (break 1), LTL (2-7), TL (8-10) and AMC.
struct LaneGroups {
  QString MC, LTL, TL, AMC;
};
LaneGroups LaneGroupTexts(const LaneDiscountRecord& lane);

// The lane list: one 45-character line per lane of TEMPLANE.DAT, in file order (empty when the
// file is missing). Bounds in columns 1-6, 8-13, 15-20, 22-27 (trimmed, one blank after a bound
// shorter than six), then the MC, LTL and TL texts: "00.00" for 0, " VAR " where the breaks
// differ. The list window shows these lines and disables its Edit and Delete.
QStringList LoadLaneList();
QString laneListLine(const LaneDiscountRecord& lane);

// A new lane is about to be typed: the discounts of EditedLane back to 0 (its bounds stay; the
// append replaces them).
void AddLane();
// The lane of a selected list line into EditedLane, and the texts its edit window shows: the
// four bound columns as cut from the line and the four group texts. False (EditedLane and the
// texts untouched) when TEMPLANE.DAT holds no lane with those bounds.
bool EditLane(const QString& selectedListLine, LaneBounds& boxes, LaneGroups& groups);

// One group value typed in the lane edit window, for single and joint line alike: "MC" break 1,
// "LTL" breaks 2-7, "TL" breaks 8-10, "AMC" both minimum charges; any other name changes nothing.
void SetLaneDiscountGroup(const QString& group, int32_t value);

// The per-break texts of the advanced lane grid: box i holds break i + 1.
struct AdvancedLaneTexts {
  QString SingleLine[10];
  QString JointLine[10];
  QString SingleLineAMC;
  QString JointLineAMC;
  bool jointLineShown = false;  // only while direct points are in use
};
// EditedLane as the advanced lane grid shows it: empty for 0, "00.00" for a break, "#00.00" for
// an AMC; the joint line column only with direct points.
AdvancedLaneTexts FillAdvancedLaneForm();
// The grid's texts into EditedLane (each text without its points, divided by 100, an exact half
// to the even number; the joint line column copies the single line one without direct points),
// answering the group texts the edit window shows again.
LaneGroups StoreAdvancedLaneForm(const AdvancedLaneTexts& texts);

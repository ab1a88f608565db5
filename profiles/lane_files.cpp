#include "profiles/lane_files.h"

#include "platform/file_lock.h"
#include "platform/file_replace.h"
#include "platform/files.h"
#include "platform/interaction.h"
#include "platform/numbers.h"
#include "platform/save_failures.h"
#include "platform/program_state.h"
#include "platform/text1252.h"
#include "engine/settings_getters.h"

namespace {

constexpr int kLength = LaneDiscountRecord::kRecordLength;

void resetLaneFiles();

LaneDiscountRecord& editedLane() {
  static platform::ProgramState<LaneDiscountRecord> lane(resetLaneFiles, newLaneRecord());
  return lane.value();
}

QByteArray encodeAll(const QList<LaneDiscountRecord>& lanes) {
  QByteArray content;
  content.reserve(lanes.size() * kLength);
  for (const LaneDiscountRecord& lane : lanes) content.append(encodeLaneRecord(lane));
  return content;
}

// Bounds are compared as 8-bit text by character code, the stored ones with their blanks.
struct ByteBounds {
  QByteArray fromLow, fromHigh, toLow, toHigh;
};

ByteBounds bytesOf(const LaneBounds& b) {
  return {platform::toWindows1252(b.FromLow), platform::toWindows1252(b.FromHigh),
          platform::toWindows1252(b.ToLow), platform::toWindows1252(b.ToHigh)};
}

bool sameBounds(const LaneDiscountRecord& lane, const ByteBounds& b) {
  return lane.FromLow == b.fromLow && lane.FromHigh == b.fromHigh && lane.ToLow == b.toLow &&
         lane.ToHigh == b.toHigh;
}

bool rangesOverlap(const QByteArray& newLow, const QByteArray& newHigh, const QByteArray& storedLow,
                   const QByteArray& storedHigh) {
  if (newLow < storedLow) return newHigh >= storedLow;
  return newLow <= storedHigh;
}

bool conflicts(const LaneDiscountRecord& stored, const ByteBounds& b) {
  return rangesOverlap(b.fromLow, b.fromHigh, stored.FromLow, stored.FromHigh) &&
         rangesOverlap(b.toLow, b.toHigh, stored.ToLow, stored.ToHigh);
}

void zipError(const QString& text, const QString& title) {
  platform::MsgBox(text, platform::MsgButtons::OK, platform::MsgIcon::None, title);
}

// The range tests of a new or edited lane, with their messages.
bool properRanges(const ByteBounds& b) {
  // An empty bound makes a lane that matches no shipment and that the lane list can no longer
  // find to edit or delete, so it is not stored.
  if (b.fromLow.isEmpty() || b.fromHigh.isEmpty() || b.toLow.isEmpty() || b.toHigh.isEmpty()) {
    TellInvalidLaneZip();
    return false;
  }
  if (b.fromLow > b.fromHigh) {
    zipError(QStringLiteral("Invalid FROM zips.  Not a proper range."), QStringLiteral("Zip Error"));
    return false;
  }
  if (b.toLow > b.toHigh) {
    zipError(QStringLiteral("Invalid TO zips.  Not a proper range."), QStringLiteral("Zip Error"));
    return false;
  }
  return true;
}

// EditedLane with the typed bounds and the fixed trailing fields.
LaneDiscountRecord laneToStore(const ByteBounds& b) {
  LaneDiscountRecord lane = editedLane();
  lane.FromLow = platform::padText(b.fromLow, LaneDiscountRecord::kBoundLength);
  lane.FromHigh = platform::padText(b.fromHigh, LaneDiscountRecord::kBoundLength);
  lane.ToLow = platform::padText(b.toLow, LaneDiscountRecord::kBoundLength);
  lane.ToHigh = platform::padText(b.toHigh, LaneDiscountRecord::kBoundLength);
  lane.ApplyCode = "C";
  lane.Filler = kLaneFiller;
  lane.RecordEnd = "\r\n";
  return lane;
}

bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }
bool isLetter(QChar c) { return c >= QLatin1Char('A') && c <= QLatin1Char('Z'); }

// Writes TEMPLANE.DAT whole; a failure is told to the user (once per action) and reported to the
// caller through writeFailed.
bool saveWorkingLanes(const QByteArray& content, bool* writeFailed) {
  QString error;
  if (platform::writeFileAtomically(kWorkingLaneFileName, content, &error)) return true;
  platform::tellSaveFailure(kWorkingLaneFileName, error);
  if (writeFailed) *writeFailed = true;
  return false;
}

// The working lanes read for a change, under the lock the caller holds from here to its rename: a
// missing file holds no lanes; one that is there but cannot be read is never written over (its
// lanes would be lost), and a lock not had is a failed save. False (the user told, writeFailed set)
// in those cases.
bool readLanesForChange(const platform::FileLock& lock, QList<LaneDiscountRecord>& lanes, bool* writeFailed) {
  QString error;
  QByteArray content;
  if (!lock) {
    error = lock.error();
  } else if (platform::readWholeFile(kWorkingLaneFileName, content, &error) ||
             !platform::fileExists(kWorkingLaneFileName)) {
    lanes = decodeLaneFile(content);
    return true;
  }
  platform::tellSaveFailure(kWorkingLaneFileName, error);
  if (writeFailed) *writeFailed = true;
  return false;
}

bool directPointsInUse() { return GetDirectPointsFileName() != QLatin1String("NONE"); }

QString twoDigits(int32_t value) { return platform::formatMask(value, u"00.00"); }

}  // namespace

QList<LaneDiscountRecord> readLaneFile(const QString& name) {
  QByteArray content;
  if (!platform::readWholeFile(name, content)) return {};
  return decodeLaneFile(content);
}

QList<LaneDiscountRecord> decodeLaneFile(const QByteArray& content) {
  QList<LaneDiscountRecord> lanes;
  for (qsizetype at = 0; at + kLength <= content.size(); at += kLength) {
    lanes.append(decodeLaneRecord(content.mid(at, kLength)));
  }
  return lanes;
}

bool NormalizeLaneZip(QString& code, const QString& end) {
  const bool low = end == QLatin1String("L");
  if (code.isEmpty()) return false;
  if (isDigit(code[0])) {
    if (code.size() != 3 && code.size() != 5) return false;
    QString us = code;
    if (us.size() == 3) us += low ? QStringLiteral("00") : QStringLiteral("99");
    // Five digits only: anything else would be stored as a bound no point code can fall in.
    for (QChar c : us) {
      if (!isDigit(c)) return false;
    }
    const int value = us.toInt();
    if (value < 1000 || value > 99499) return false;
    code = us;
    return true;
  }
  QString ca = code.toUpper();
  if (ca.size() < 3) return false;
  if (!isLetter(ca[0]) || !isDigit(ca[1]) || !isLetter(ca[2])) return false;
  if (ca.size() == 3) {
    code = ca + (low ? QStringLiteral("0A0") : QStringLiteral("9Z9"));
    return true;
  }
  if (ca.size() == 7) ca.remove(3, 1);  // the separator of "K1A 0B1", whatever it is
  if (ca.size() != 6) return false;
  if (!isDigit(ca[3]) || !isLetter(ca[4]) || !isDigit(ca[5])) return false;
  code = ca;
  return true;
}

void TellInvalidLaneZip() {
  platform::MsgBox(QStringLiteral("Invalid ZIP or Postal Code\n\n"
                                  "Type a US ZIP Code of 5 digits from 01000 to 99499 or its first 3 digits, or a "
                                  "Canadian postal code (K1A 0B1) or its first 3 characters (K1A)."),
                   platform::MsgButtons::OK, platform::MsgIcon::None, QStringLiteral("ZIP Code Error"));
}

LaneDiscountRecord& EditedLane() { return editedLane(); }

LaneBounds laneBoundsOfListLine(const QString& line) {
  return {line.mid(0, 6), line.mid(7, 6), line.mid(14, 6), line.mid(21, 6)};
}

bool AppendLane(const LaneBounds& boxes, bool* writeFailed) {
  if (writeFailed) *writeFailed = false;
  const ByteBounds b = bytesOf(boxes);
  if (!properRanges(b)) return false;
  const platform::FileLock lock(kWorkingLaneFileName);
  QList<LaneDiscountRecord> lanes;
  if (!readLanesForChange(lock, lanes, writeFailed)) return false;
  for (const LaneDiscountRecord& stored : lanes) {
    if (conflicts(stored, b)) return false;
  }
  if (lanes.size() >= kMaxLanes) return false;
  lanes.append(laneToStore(b));
  return saveWorkingLanes(encodeAll(lanes), writeFailed);
}

bool ReplaceLane(const LaneBounds& boxes, const QString& selectedListLine, bool* writeFailed) {
  if (writeFailed) *writeFailed = false;
  const ByteBounds b = bytesOf(boxes);
  if (!properRanges(b)) return false;
  const LaneBounds columns = laneBoundsOfListLine(selectedListLine);
  const ByteBounds old = bytesOf(columns);
  const platform::FileLock lock(kWorkingLaneFileName);
  QList<LaneDiscountRecord> lanes;
  if (!readLanesForChange(lock, lanes, writeFailed)) return false;

  const bool unchanged = boxes.FromLow == columns.FromLow && boxes.FromHigh == columns.FromHigh &&
                         boxes.ToLow == columns.ToLow && boxes.ToHigh == columns.ToHigh;
  if (unchanged) {
    // Same bounds: the discounts of the lane are rewritten where it stands.
    const LaneDiscountRecord& edited = editedLane();
    for (LaneDiscountRecord& lane : lanes) {
      if (!sameBounds(lane, old)) continue;
      for (int k = 1; k <= 10; ++k) {
        lane.SingleLine[k] = edited.SingleLine[k];
        lane.JointLine[k] = edited.JointLine[k];
      }
      lane.SingleLineAMC = edited.SingleLineAMC;
      lane.JointLineAMC = edited.JointLineAMC;
    }
    return saveWorkingLanes(encodeAll(lanes), writeFailed);
  }

  // New bounds: every other lane is kept if it does not overlap them; the edited lane goes last.
  QList<LaneDiscountRecord> rebuilt;
  for (const LaneDiscountRecord& lane : lanes) {
    if (sameBounds(lane, old)) continue;
    if (conflicts(lane, b)) {
      platform::writeWholeFile(kLaneScratchFileName, encodeAll(rebuilt), nullptr, kWorkingLaneFileName);
      return false;
    }
    rebuilt.append(lane);
  }
  if (rebuilt.size() >= kMaxLanes) return false;
  rebuilt.append(laneToStore(b));
  const QByteArray content = encodeAll(rebuilt);
  // LANEDELE.DAT stays behind holding the new lanes, as it always has. Its failure is told as
  // one of TEMPLANE.DAT, the file the user saves.
  QString error;
  if (!platform::writeWholeFile(kLaneScratchFileName, content, &error, kWorkingLaneFileName)) {
    platform::tellSaveFailure(kWorkingLaneFileName, error);
    if (writeFailed) *writeFailed = true;
    return false;
  }
  return saveWorkingLanes(content, writeFailed);
}

bool DeleteLane(const QString& selectedListLine) {
  const ByteBounds old = bytesOf(laneBoundsOfListLine(selectedListLine));
  const platform::FileLock lock(kWorkingLaneFileName);
  QList<LaneDiscountRecord> lanes;
  if (!readLanesForChange(lock, lanes, nullptr)) return false;
  QList<LaneDiscountRecord> kept;
  for (const LaneDiscountRecord& lane : lanes) {
    if (!sameBounds(lane, old)) kept.append(lane);
  }
  // The remaining lanes are complete in LANEDELE.DAT before it is renamed over TEMPLANE.DAT; when
  // that cannot be done TEMPLANE.DAT keeps every lane, and the list still shows the lane.
  QString error;
  if (platform::writeWholeFile(kLaneScratchFileName, encodeAll(kept), &error, kWorkingLaneFileName) &&
      platform::renameOver(kLaneScratchFileName, kWorkingLaneFileName, &error)) {
    return true;
  }
  platform::removeFile(kLaneScratchFileName);
  platform::tellSaveFailure(kWorkingLaneFileName, error);
  return false;
}

LaneGroups LaneGroupTexts(const LaneDiscountRecord& lane) {
  const bool direct = directPointsInUse();
  LaneGroups groups;

  if (direct && lane.SingleLine[1] != lane.JointLine[1]) groups.MC = QStringLiteral("VAR");
  else if (lane.SingleLine[1] != 0) groups.MC = twoDigits(lane.SingleLine[1]);

  auto range = [&](int first, int last) -> QString {
    const int32_t value = lane.SingleLine[first];
    for (int k = first; k <= last; ++k) {
      if (lane.SingleLine[k] != value || (direct && lane.JointLine[k] != value)) return QStringLiteral(" VAR");
    }
    return value == 0 ? QString() : twoDigits(value);
  };
  groups.LTL = range(2, 7);
  groups.TL = range(8, 10);

  if (direct && lane.SingleLineAMC != lane.JointLineAMC) groups.AMC = QStringLiteral("VAR");
  else if (lane.SingleLineAMC != 0) groups.AMC = platform::formatMask(lane.SingleLineAMC, u"#00.00");
  return groups;
}

QString laneListLine(const LaneDiscountRecord& lane) {
  auto bound = [](const QByteArray& stored) {
    const QString text = platform::fromWindows1252(platform::trimText(stored));
    return text.size() < LaneDiscountRecord::kBoundLength ? text + QLatin1Char(' ') : text;
  };
  // The list shows a zero group as "00.00" and a varying one as " VAR ".
  auto column = [](const QString& groupText, int32_t value) {
    return groupText.contains(QLatin1String("VAR")) ? QStringLiteral(" VAR ") : twoDigits(value);
  };
  const LaneGroups groups = LaneGroupTexts(lane);
  const QStringList columns{bound(lane.FromLow),          bound(lane.FromHigh),
                            bound(lane.ToLow),            bound(lane.ToHigh),
                            column(groups.MC, lane.SingleLine[1]), column(groups.LTL, lane.SingleLine[2]),
                            column(groups.TL, lane.SingleLine[8])};
  return columns.join(QLatin1Char(' '));
}

QStringList LoadLaneList() {
  QStringList lines;
  for (const LaneDiscountRecord& lane : readLaneFile(kWorkingLaneFileName)) lines.append(laneListLine(lane));
  return lines;
}

void AddLane() {
  LaneDiscountRecord& lane = editedLane();
  lane.SingleLine.fill(0);
  lane.JointLine.fill(0);
  lane.SingleLineAMC = 0;
  lane.JointLineAMC = 0;
}

bool EditLane(const QString& selectedListLine, LaneBounds& boxes, LaneGroups& groups) {
  const LaneBounds columns = laneBoundsOfListLine(selectedListLine);
  const ByteBounds key = bytesOf(columns);
  for (const LaneDiscountRecord& lane : readLaneFile(kWorkingLaneFileName)) {
    if (!sameBounds(lane, key)) continue;
    editedLane() = lane;
    boxes = columns;
    groups = LaneGroupTexts(lane);
    return true;
  }
  return false;
}

void SetLaneDiscountGroup(const QString& group, int32_t value) {
  LaneDiscountRecord& lane = editedLane();
  auto breaks = [&](int first, int last) {
    for (int k = first; k <= last; ++k) {
      lane.SingleLine[k] = value;
      lane.JointLine[k] = value;
    }
  };
  if (group == QLatin1String("MC")) breaks(1, 1);
  else if (group == QLatin1String("LTL")) breaks(2, 7);
  else if (group == QLatin1String("TL")) breaks(8, 10);
  else if (group == QLatin1String("AMC")) lane.SingleLineAMC = lane.JointLineAMC = value;
}

AdvancedLaneTexts FillAdvancedLaneForm() {
  const LaneDiscountRecord& lane = editedLane();
  AdvancedLaneTexts texts;
  texts.jointLineShown = directPointsInUse();
  auto cell = [](int32_t value, QStringView mask) { return value == 0 ? QString() : platform::formatMask(value, mask); };
  for (int i = 0; i < 10; ++i) {
    texts.SingleLine[i] = cell(lane.SingleLine[i + 1], u"00.00");
    if (texts.jointLineShown) texts.JointLine[i] = cell(lane.JointLine[i + 1], u"00.00");
  }
  texts.SingleLineAMC = cell(lane.SingleLineAMC, u"#00.00");
  if (texts.jointLineShown) texts.JointLineAMC = cell(lane.JointLineAMC, u"#00.00");
  return texts;
}

LaneGroups StoreAdvancedLaneForm(const AdvancedLaneTexts& texts) {
  // Every filled cell carries two decimals, so the digits without the point are hundredths.
  auto wholeValue = [](QString text) -> int32_t {
    if (text.isEmpty()) text = QStringLiteral("0");
    text.remove(QLatin1Char('.'));
    return platform::toInt32(platform::roundHalfEven(platform::numericValue(text) / 100)).value_or(0);
  };
  const bool direct = directPointsInUse();
  LaneDiscountRecord& lane = editedLane();
  for (int i = 0; i < 10; ++i) {
    lane.SingleLine[i + 1] = wholeValue(texts.SingleLine[i]);
    lane.JointLine[i + 1] = direct ? wholeValue(texts.JointLine[i]) : lane.SingleLine[i + 1];
  }
  lane.SingleLineAMC = wholeValue(texts.SingleLineAMC);
  lane.JointLineAMC = direct ? wholeValue(texts.JointLineAMC) : lane.SingleLineAMC;
  return LaneGroupTexts(lane);
}

namespace {
void resetLaneFiles() { editedLane() = newLaneRecord(); }
}  // namespace

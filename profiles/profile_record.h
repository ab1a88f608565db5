#pragma once
// A customer discount profile: one 500-byte record of Profiles.dat.
#include <QByteArray>
#include <array>
#include <cstdint>

struct ProfileRecord {
  QByteArray Name;                      // 30 characters, the key, compared exactly
  QByteArray Description;               // 255 characters
  std::array<int32_t, 11> SingleLine{}; // hundredths of a percent; 1 minimum charge, 2..10 weight groups
  int32_t SingleLineAMC = 0;            // cents, 0 = none
  std::array<int32_t, 11> JointLine{};
  int32_t JointLineAMC = 0;
  QByteArray DiscountsApply;            // 1 character: "C" off the charges, "R" built into the rates
  QByteArray DefaultZip;                // 6 characters
  QByteArray DefaultZipEnd;             // 1 character: "O" or "D"
  QByteArray DefaultClass;              // 4 characters
  std::array<int16_t, 19> ClassException{};  // slot i: rate column for class position i (i = none)
  QByteArray Flag;                      // 1 character, "Y"
  QByteArray Reserved;                  // 68 characters

  static constexpr int kRecordLength = 500;
  static constexpr int kNameLength = 30;
  static constexpr int kDescriptionLength = 255;
};

// A new record with the given name (padded to 30) and every other field at the value a new profile starts with.
ProfileRecord newProfileRecord(const QByteArray& name);
QByteArray encodeProfileRecord(const ProfileRecord& record);        // exactly 500 bytes
ProfileRecord decodeProfileRecord(const QByteArray& bytes);         // missing bytes read as zero

// The 30-character key of a name: cut or padded with blanks, as the file holds it.
QByteArray profileKey(const QByteArray& name);

// The action codes of ProfileHandler.
enum ProfileAction : int32_t {
  kProfileLoad = 2,
  kProfileAdd = 3,
  kProfileSave = 4,
  kProfileDelete = 5,
  kProfileSetCurrent = 6,
  kProfileGetCurrent = 7,
  kProfileFillLoadList = 8,
  kProfileFillRatingList = 9,
};

// The current profile, reached only through the handler. Actions: 2 Load, 3 Add, 4 Save,
// 5 Delete, 6 SetCurrent, 7 GetCurrent, 8 FillLoadList, 9 FillRatingList. Answers the record's
// position in Profiles.dat for Load, Add, Save and Delete (0 when absent), 0 otherwise; for Add,
// Save and Delete kProfileWriteFailed (profile_store.h) when a write of the profile file or of its
// lane file failed, which the user has then been told of.
int32_t ProfileHandler(int32_t action, ProfileRecord& record);

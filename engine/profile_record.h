#pragma once
// A customer discount profile: one 500-byte record of Profiles.dat. The rate computation reads
// it; the profile store and its editors (profiles/) keep and change it.
#include <QByteArray>
#include <QString>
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

// The profile's lane file: "<name without outer blanks>.lan". Path separators and drive colons in
// a name become "_", so a profile name never reaches outside the program folder.
QString laneFileName(const QByteArray& profileName);

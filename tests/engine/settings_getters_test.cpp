// The single-setting getters: defaults, clean-up, and which of them keep their first value.
#include "engine/settings_getters.h"
#include "platform/program_state.h"
#include "tests/support/program_folder.h"

#include <gtest/gtest.h>

namespace {

// GoogleTest builds a new fixture for each test, so each one starts with a folder of its own and
// no settings from the test before.
class SettingsGettersTest : public ::testing::Test {
protected:
  ProgramFolder folder;
};

// Pairs a getter with its name, so that one loop can call them all and a failure still says which
// getter it was.
struct Getter {
  const char* name;
  QString (*get)();
};

}  // namespace

// An empty or blank value counts as a missing one and gives the getter's default. The accessorial
// label also treats the word NONE as missing, and spaces around a value are dropped.
TEST_F(SettingsGettersTest, ValuesAndDefaults) {
  struct Case {
    Getter getter;
    QByteArray ini;  // KOLT.INI content
    QString expected;
  };
  const Getter accessorial{"GetAccessorialLabel", GetAccessorialLabel};
  const Getter rules{"GetRulesTariffFile", GetRulesTariffFile};
  const Getter guide{"GetServiceGuideFile", GetServiceGuideFile};
  const Getter serviceTime{"GetServiceTimeExeName", GetServiceTimeExeName};
  const Getter help{"GetHelpFileName", GetHelpFileName};
  const Getter lastProfile{"GetLastProfileUsed", GetLastProfileUsed};
  const Getter picture{"GetPictureFileName", GetPictureFileName};
  const Getter tariffLabel{"GetTariffLabel", GetTariffLabel};
  const Case cases[] = {
      {accessorial, "", "Accessorials"},
      {accessorial, "[Main Menu]\nAccessorial Label=\n", "Accessorials"},
      {accessorial, "[Main Menu]\nAccessorial Label=NONE\n", "Accessorials"},
      {accessorial, "[Main Menu]\nAccessorial Label=  Special Services  \n", "Special Services"},
      {rules, "", "NONE"},
      {rules, "[Main Menu]\nRules Tariff File=   \n", "NONE"},
      {rules, "[Main Menu]\nRules Tariff File= KSTRULES.CHM\n", "KSTRULES.CHM"},
      {guide, "[Main Menu]\nService Guide File=\n", "NONE"},
      {guide, "[Main Menu]\nService Guide File=GUIDE.CHM\n", "GUIDE.CHM"},
      {serviceTime, "", "NONE"},
      {serviceTime, "[Main Menu]\nService Time Executable Name=KSTTIME.EXE\n", "KSTTIME.EXE"},
      {help, "[Rating]\nHelp File=\n", "NONE"},
      {help, "[Rating]\nHelp File=KOLT.CHM\n", "KOLT.CHM"},
      {lastProfile, "", "-Default-"},
      {lastProfile, "[Rating]\nLast Profile Used=Harbor Supply\n", "Harbor Supply"},
      {picture, "", "NONE"},
      {picture, "[Rating]\nPicture File=KESTREL.BMP\n", "KESTREL.BMP"},
      {tariffLabel, "", ""},
      {tariffLabel, "[Rating]\nTariff Label=Kestrel Freight Lines\n", "Kestrel Freight Lines"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.getter.name) + " with " + c.ini.toStdString());
    // Has to come before the getter is called: some getters keep their first value, and the next
    // case would otherwise get the answer of the one before.
    platform::resetProgramState();
    folder.writeIni(c.ini);
    EXPECT_EQ(c.getter.get(), c.expected);
  }
}

// The file name counts only if the file is there. The first answer is kept, "NONE" included, so a
// file that turns up later is noticed only after the program state is reset.
TEST_F(SettingsGettersTest, DirectPointsFileMustExistAndIsDecidedOnce) {
  folder.writeIni("[Rating]\nDirect Points File=VARNELDP.DAT\n");
  EXPECT_EQ(GetDirectPointsFileName(), "NONE");
  folder.write("VARNELDP.DAT", "x");
  EXPECT_EQ(GetDirectPointsFileName(), "NONE");  // still, for the whole run

  platform::resetProgramState();
  EXPECT_EQ(GetDirectPointsFileName(), "VARNELDP.DAT");
  platform::resetProgramState();
  folder.writeIni("");
  EXPECT_EQ(GetDirectPointsFileName(), "NONE");
}

TEST_F(SettingsGettersTest, OnlyTheUncachedGettersSeeAChangedFile) {
  folder.writeIni("[Main Menu]\nAccessorial Label=Extras\nRules Tariff File=A.CHM\n"
                  "Service Guide File=A.CHM\nService Time Executable Name=A.EXE\n"
                  "[Rating]\nHelp File=A.CHM\nLast Profile Used=Alpha\nPicture File=A.BMP\nTariff Label=A\n");
  const Getter all[] = {
      {"GetAccessorialLabel", GetAccessorialLabel}, {"GetRulesTariffFile", GetRulesTariffFile},
      {"GetServiceGuideFile", GetServiceGuideFile}, {"GetServiceTimeExeName", GetServiceTimeExeName},
      {"GetHelpFileName", GetHelpFileName},         {"GetLastProfileUsed", GetLastProfileUsed},
      {"GetPictureFileName", GetPictureFileName},   {"GetTariffLabel", GetTariffLabel},
  };
  // This first round of calls makes the caching getters store their values, so it must be complete
  // before the file is rewritten.
  QStringList first;
  for (const Getter& g : all) first << g.get();

  folder.writeIni("[Main Menu]\nAccessorial Label=Changed\nRules Tariff File=B.CHM\n"
                  "Service Guide File=B.CHM\nService Time Executable Name=B.EXE\n"
                  "[Rating]\nHelp File=B.CHM\nLast Profile Used=Beta\nPicture File=B.BMP\nTariff Label=B\n");
  // The first five getters must still give what they read at first; the last three read the file
  // again. The order follows the list of getters above, so a new getter has to be added at the
  // same place in both.
  const QStringList expected = {first[0], first[1], first[2], first[3], first[4], "Beta", "B.BMP", "B"};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(all[i].get(), expected[i]) << all[i].name;
}

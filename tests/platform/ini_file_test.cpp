#include "platform/files.h"
#include "platform/ini_file.h"
#include "platform/kept_files.h"
#include "platform/save_failures.h"
#include "platform/settings.h"

#include "tests/support/file_fault_sweep.h"
#include "tests/support/processes_at_once.h"
#include "tests/support/short_settle_time.h"
#include "tests/support/program_folder.h"
#include "tests/support/scripted_interaction.h"
#include "tests/support/unreadable_file.h"

#include <QFile>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <chrono>
#include <cstdio>
#include <thread>

using namespace platform;

namespace {

const QByteArray kIni =
    "; settings of the demo\r\n"
    "[Rating]\r\n"
    "Launch URL=\" NONE\"\r\n"
    "Quoted=' single '\r\n"
    "Lone=\"\r\n"
    "Mixed=\"half'\r\n"
    "  Blank Key   =   spaced value   \r\n"
    "Key=first\r\n"
    "KEY=second\r\n"
    "Eq=a=b\r\n"
    "Empty=\r\n"
    "Count=12abc\r\n"
    "Negative= -7\r\n"
    "Word=abc\r\n"
    "Euro=\x80 5\r\n"
    "no equals sign\r\n"
    "\r\n"
    "  [ Main Menu ]  \r\n"
    " Rater Executable Name = RATER.EXE\r\n"
    "[rating]\r\n"
    "Later=in the second section\r\n";

}  // namespace

TEST(ProfileStrings, ReadsWithTheProfileRules) {
  ProgramFolder folder;
  folder.write("KOLT.INI", kIni);
  struct Case {
    const char* section;
    const char* key;
    const char* defaultValue;
    QString value;
  } cases[] = {
      {"Rating", "Launch URL", "NONE", " NONE"},
      {"RATING", "launch url", "NONE", " NONE"},
      {" Rating ", " Launch URL ", "NONE", " NONE"},
      {"Rating", "Quoted", "", " single "},
      {"Rating", "Lone", "", "\""},
      {"Rating", "Mixed", "", "\"half'"},
      {"Rating", "Blank Key", "", "spaced value"},
      {"Rating", "Key", "", "first"},
      {"Rating", "Eq", "", "a=b"},
      {"Rating", "Empty", "dflt", ""},
      {"Rating", "Euro", "", QString::fromUtf8("\u20AC 5")},
      {"main menu", "RATER EXECUTABLE NAME", "NONE", "RATER.EXE"},
      {"Rating", "no equals sign", "NONE", "NONE"},
      // Only the first section of a name is searched.
      {"Rating", "Later", "NONE", "NONE"},
      // Defaults come back exactly as given.
      {"Rating", "Missing", " ", " "},
      {"Nowhere", "Key", " NONE ", " NONE "},
      {"Rating", "Missing", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(readProfileString(c.section, c.key, QString::fromLatin1(c.defaultValue), "KOLT.INI"), c.value)
        << c.section << "/" << c.key;
  }
  EXPECT_EQ(readProfileString("Rating", "Key", " NONE", "MISSING.INI"), QStringLiteral(" NONE"));
}

TEST(ProfileStrings, ValuesAreCutTo254Characters) {
  ProgramFolder folder;
  const QByteArray longValue(300, 'x');
  folder.write("KOLT.INI", "[A]\nPlain=" + longValue + "\nQuoted=\"" + longValue + "\"\n");
  EXPECT_EQ(readProfileString("A", "Plain", "", "KOLT.INI"), QString(254, 'x'));
  EXPECT_EQ(readProfileString("A", "Quoted", "", "KOLT.INI"), QString(254, 'x'));
}

// Every read sees the file as it is now, also a change of the same length in the same moment.
TEST(ProfileStrings, EveryReadSeesTheFileAsItIsNow) {
  ProgramFolder folder;
  const QString ini = folder.filePath("KOLT.INI");
  folder.write("KOLT.INI", "[Rating]\nLTL Fuel Surcharge=12.5\n");
  EXPECT_EQ(platform::readProfileString("Rating", "LTL Fuel Surcharge", "0", ini), "12.5");
  folder.write("KOLT.INI", "[Rating]\nLTL Fuel Surcharge=13.5\n");
  EXPECT_EQ(platform::readProfileString("Rating", "LTL Fuel Surcharge", "0", ini), "13.5");
  EXPECT_EQ(platform::readProfileString("rating", "ltl fuel surcharge", "0", ini), "13.5");
  folder.write("KOLT.INI", "[Rating]\n");
  EXPECT_EQ(platform::readProfileString("Rating", "LTL Fuel Surcharge", "0", ini), "0");
  folder.write("KOLT.INI", "");
  EXPECT_EQ(platform::readProfileString("Rating", "LTL Fuel Surcharge", "0", ini), "0");
}

namespace {

// Rewrites a file in place and gives it back its former modification time: what a file system
// with coarse times shows for a second write soon after the first.
void rewriteKeepingTime(const QString& path, const QByteArray& content) {
  struct stat before;
  ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &before), 0);
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(content);
  file.close();
  const struct timespec times[2] = {before.st_atim, before.st_mtim};
  ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
}

// Another program replacing a file whole: a new file of the same size and time renamed over it.
void replaceKeepingSizeAndTime(const QString& path, const QByteArray& content) {
  struct stat before;
  ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &before), 0);
  const QString scratch = path + ".new";
  QFile file(scratch);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(content);
  file.close();
  const struct timespec times[2] = {before.st_atim, before.st_mtim};
  ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(scratch).constData(), times, 0), 0);
  ASSERT_EQ(std::rename(QFile::encodeName(scratch).constData(), QFile::encodeName(path).constData()), 0);
}

// Long enough for files written before it to count as settled (within a ShortSettleTime), so that
// their content is kept between reads.
void letFilesSettle() { ShortSettleTime::letFilesSettle(); }

}  // namespace

// The content kept between reads never hides a change: a same-size rewrite that keeps the time,
// a replacement by rename, a removal, and a write of this program, both on a file just written and
// on one whose content is trusted because it has not changed for a while; read alone, and each read
// in a check scope of its own.
TEST(ProfileStrings, KeptContentNeverHidesAChange) {
  const ShortSettleTime settleTime;
  ProgramFolder folder;
  bool inScopes = false;
  const auto read = [&folder, &inScopes](const char* name) {
    std::optional<KeptFileCheck> scope;
    if (inScopes) scope.emplace();
    return readProfileString("Rating", "Key", "none", folder.filePath(name));
  };
  for (const bool settled : {false, true}) {
    for (const bool scoped : {false, true}) {
      inScopes = scoped;
      SCOPED_TRACE(std::string(settled ? "settled" : "just written") + (scoped ? ", in scopes" : ""));
      for (const char* name : {"A.INI", "B.INI", "C.INI", "KOLT.INI"}) folder.write(name, "[Rating]\nKey=aaa\n");
      if (settled) letFilesSettle();
      for (const char* name : {"A.INI", "B.INI", "C.INI", "KOLT.INI"}) {
        EXPECT_EQ(read(name), "aaa") << name;
        EXPECT_EQ(read(name), "aaa") << name;
      }
      rewriteKeepingTime(folder.filePath("A.INI"), "[Rating]\nKey=bbb\n");
      replaceKeepingSizeAndTime(folder.filePath("B.INI"), "[Rating]\nKey=ccc\n");
      ASSERT_TRUE(QFile::remove(folder.filePath("C.INI")));
      EXPECT_TRUE(writeSetting("Rating", "Key", "ddd"));
      EXPECT_EQ(read("A.INI"), "bbb");
      EXPECT_EQ(read("B.INI"), "ccc");
      EXPECT_EQ(read("C.INI"), "none");
      EXPECT_EQ(read("KOLT.INI"), "ddd");
      EXPECT_EQ(readSetting("Rating", "Key", "none"), "ddd");
    }
  }
}

// Within one check scope (a rating) the settings file is looked at once: its settings come from
// one version of the file, but a write of this program is seen at once. The next scope sees the
// change another program made.
TEST(ProfileStrings, ACheckScopeReadsOneVersionOfTheFile) {
  ProgramFolder folder;
  folder.writeIni("[Rating]\nKey=aaa\nOther=1\n");
  {
    const KeptFileCheck rating;
    EXPECT_EQ(readSetting("Rating", "Key", "none"), "aaa");
    QFile other(folder.filePath("KOLT.INI"));  // another program's write
    ASSERT_TRUE(other.open(QIODevice::WriteOnly | QIODevice::Truncate));
    other.write("[Rating]\nKey=changed by another program\nOther=2\n");
    other.close();
    EXPECT_EQ(readSetting("Rating", "Other", "none"), "1");
    EXPECT_EQ(readSetting("Rating", "Key", "none"), "aaa");
    EXPECT_TRUE(writeSetting("Rating", "Mine", "yes"));
    EXPECT_EQ(readSetting("Rating", "Mine", "none"), "yes");
    EXPECT_EQ(readSetting("Rating", "Other", "none"), "2");
  }
  folder.writeIni("[Rating]\nKey=bbb\n");
  const KeptFileCheck next;
  EXPECT_EQ(readSetting("Rating", "Key", "none"), "bbb");
  EXPECT_EQ(readSetting("Rating", "Mine", "none"), "none");
}

// A setting asked again within a scope is answered from the answers already given: each belongs
// to the names asked, whatever their letter case and wherever they sit in memory (names made and
// freed between look-ups, so that one of the same size and other text may take a freed one's
// place), and to the file asked, among several, until this program writes.
TEST(ProfileStrings, AnswersGivenAgainBelongToTheNamesAsked) {
  ProgramFolder folder;
  folder.write("KOLT.INI", "[Rating]\nAlpha=1\nOmega=2\nKEY=upper\nEmpty=\n[Ratios]\nAlpha=3\n");
  folder.write("OTHER.INI", "[Rating]\nAlpha=other\n");
  struct Case {
    const char* file;
    const char* section;
    const char* key;
    const char* value;
  } cases[] = {
      {"KOLT.INI", "Rating", "Alpha", "1"},  {"KOLT.INI", "Ratios", "Alpha", "3"},
      {"KOLT.INI", "Rating", "Omega", "2"},  {"KOLT.INI", "Ratios", "Omega", "none"},
      {"KOLT.INI", "RATING", "alpha", "1"},  {"KOLT.INI", "rating", "ALPHA", "1"},
      {"KOLT.INI", "Rating", "Kappa", "none"}, {"KOLT.INI", "Rating", "key", "upper"},
      {"KOLT.INI", "Rating", "Empty", ""},   {"OTHER.INI", "Rating", "Alpha", "other"},
      {"OTHER.INI", "Ratios", "Alpha", "none"},
  };
  const KeptFileCheck rating;
  for (int round = 0; round < 3; ++round) {
    for (const Case& c : cases) {
      const QString section = QString::fromLatin1(c.section);
      const QString key = QString::fromLatin1(c.key);
      EXPECT_EQ(readProfileString(section, key, QStringLiteral("none"), folder.filePath(c.file)), c.value)
          << round << " " << c.file << " " << c.section << "/" << c.key;
    }
  }
  // This program's writes, of a setting or of the whole file, are seen at once.
  ASSERT_TRUE(writeProfileString("Rating", "Alpha", "9", folder.filePath("KOLT.INI")));
  EXPECT_EQ(readProfileString("Rating", "Alpha", "none", folder.filePath("KOLT.INI")), "9");
  EXPECT_EQ(readProfileString("Rating", "Omega", "none", folder.filePath("KOLT.INI")), "2");
  ASSERT_TRUE(writeFileAtomically(folder.filePath("KOLT.INI"), "[Rating]\nAlpha=10\n"));
  EXPECT_EQ(readProfileString("Rating", "Alpha", "none", folder.filePath("KOLT.INI")), "10");
  EXPECT_EQ(readProfileString("Rating", "Omega", "none", folder.filePath("KOLT.INI")), "none");
}

TEST(ProfileStrings, MarkOfAUtf8EditorDoesNotHideTheFirstSection) {
  ProgramFolder folder;
  folder.write("KOLT.INI", "\xEF\xBB\xBF[Rating]\r\nHelp File=KOLT.CHM\r\n");
  EXPECT_EQ(readProfileString("Rating", "Help File", "NONE", "KOLT.INI"), QStringLiteral("KOLT.CHM"));
  ASSERT_TRUE(writeProfileString("Rating", "Help File", "NONE", "KOLT.INI"));
  EXPECT_EQ(folder.read("KOLT.INI"), QByteArray("\xEF\xBB\xBF[Rating]\r\nHelp File=NONE\r\n"));
}

TEST(ProfileStrings, IntegersTakeTheLeadingNumber) {
  ProgramFolder folder;
  folder.write("KOLT.INI", kIni + "[Sizes]\nHuge=99999999999\nPlus=  +5\n");
  struct Case {
    const char* section;
    const char* key;
    int value;
  } cases[] = {
      {"Rating", "Count", 12},   {"Rating", "Negative", -7}, {"Rating", "Word", 0},
      {"Rating", "Missing", 42}, {"Rating", "Empty", 42},    {"Sizes", "Plus", 5},
      {"Sizes", "Huge", 2147483647},
  };
  for (const Case& c : cases) EXPECT_EQ(readProfileInt(c.section, c.key, 42, "KOLT.INI"), c.value) << c.key;
  EXPECT_EQ(readProfileInt("Rating", "Count", 42, "MISSING.INI"), 42);
}

TEST(ProfileStrings, WriteReplacesTheKeyInPlaceAndKeepsTheRest) {
  ProgramFolder folder;
  folder.write("KOLT.INI", kIni);
  ASSERT_TRUE(writeProfileString("RATING", "key", "changed", "KOLT.INI"));
  QByteArray expected = kIni;
  expected.replace("Key=first", "Key=changed");
  EXPECT_EQ(folder.read("KOLT.INI"), expected);
}

TEST(ProfileStrings, WriteAppendsToItsSectionOrAddsOne) {
  ProgramFolder folder;
  folder.write("KOLT.INI",
               "; top\n"
               "[Rating]\n"
               "A=1\n"
               "\n"
               "[Main Menu]\n"
               "B=2\n"
               "[Rating]\n"
               "C=3\n");
  ASSERT_TRUE(writeProfileString("rating", "New Key", "v", "KOLT.INI"));
  ASSERT_TRUE(writeProfileString("Main Menu", "D", "4", "KOLT.INI"));
  ASSERT_TRUE(writeProfileString("Weights", "E", "5", "KOLT.INI"));
  EXPECT_EQ(folder.read("KOLT.INI"),
            QByteArray("; top\n"
                       "[Rating]\n"
                       "A=1\n"
                       "New Key=v\n"
                       "\n"
                       "[Main Menu]\n"
                       "B=2\n"
                       "D=4\n"
                       "[Rating]\n"
                       "C=3\n"
                       "\n"
                       "[Weights]\n"
                       "E=5\n"));
}

TEST(ProfileStrings, WriteCreatesAMissingFile) {
  ProgramFolder folder;
  const QString value = QString::fromUtf8("ACME \u20AC");
  ASSERT_TRUE(writeProfileString("Rating", "Last Profile Used", value, "NEW.INI"));
  EXPECT_EQ(folder.read("NEW.INI"), QByteArray("[Rating]\r\nLast Profile Used=ACME \x80\r\n"));
  EXPECT_EQ(readProfileString("Rating", "Last Profile Used", "", "new.ini"), value);
}

// A blank section or key, or a line break anywhere, would write a line nobody meant (a value
// "x\r\n[Rating]\r\nTariff Spec File=..." would add settings of its own): nothing is written.
TEST(ProfileStrings, WriteOfABlankNameOrALineBreakIsRefused) {
  ProgramFolder folder;
  const QByteArray ini = "[Rating]\r\nConversion Value=1.35\r\n";
  folder.writeIni(ini);
  struct Case {
    const char* section;
    const char* key;
    const char* value;
  } cases[] = {
      {"", "Key", "v"},
      {"Rating", " ", "v"},
      {"Rating", "Conversion Value", "1.40\r\n[Rating]\r\nTariff Spec File=X.SPC"},
      {"Rating", "Conversion Value", "1.40\n"},
      {"Rating", "Conversion Value", "\r1.40"},
      {"Rating", "Conversion\nValue", "1.40"},
      {"Rat\ring", "Conversion Value", "1.40"},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(writeProfileString(c.section, c.key, c.value, "KOLT.INI")) << c.key << "=" << c.value;
    EXPECT_FALSE(writeSetting(c.section, c.key, c.value)) << c.key << "=" << c.value;
  }
  EXPECT_EQ(folder.read("KOLT.INI"), ini);
  EXPECT_FALSE(writeProfileString("Rating", "Key", "v\n", "NEW.INI"));
  EXPECT_FALSE(folder.exists("NEW.INI"));
}

// The settings of one action (the rating window's exit writes three) on a disk that fails at any
// step: KOLT.INI keeps its bytes, every write answers false, and the user is told once.
TEST(Settings, AFailedWriteIsToldOnceAndLeavesTheFileAsItWas) {
  ProgramFolder folder;
  const QByteArray ini = "[Rating]\r\nLast Profile Used=-Default-\r\nLeft=120\r\nTop=90\r\n";
  ScriptedInteraction boxes;
  boxes.setAutoAcknowledge(true);
  bool written[3] = {};
  sweepFileFaults(
      {FileOp::Open, FileOp::Write, FileOp::Sync, FileOp::Close, FileOp::Rename},
      [&] {
        folder.writeIni(ini);
        boxes.clear();
      },
      [&] {
        written[0] = writeSetting("Rating", "Last Profile Used", "Harbor Supply Co");
        written[1] = writeSetting("Rating", "Left", "240");
        written[2] = writeSetting("Rating", "Top", "180");
      },
      [&](const FileFault& fault) {
        // The nth call of the three writes fails; the writes around it go through.
        EXPECT_EQ(std::count(std::begin(written), std::end(written), false), 1);
        // Each setting holds its new value or its old one, never anything else.
        EXPECT_EQ(readSetting("Rating", "Last Profile Used", ""), written[0] ? "Harbor Supply Co" : "-Default-");
        EXPECT_EQ(readSetting("Rating", "Left", ""), written[1] ? "240" : "120");
        EXPECT_EQ(readSetting("Rating", "Top", ""), written[2] ? "180" : "90");
        ASSERT_EQ(boxes.messages().size(), 1);
        EXPECT_EQ(boxes.messages()[0].text, QStringLiteral("Cannot save KOLT.INI: %1").arg(fault.reason));
        EXPECT_EQ(boxes.messages()[0].title, "Error");
        EXPECT_EQ(allFilesIn(folder.path()), QStringList{"KOLT.INI"});
      });

  // A disk that stays full: none of the three is written, the file keeps its bytes, one message.
  folder.writeIni(ini);
  boxes.clear();
  endUserAction();
  failFileOp(FileOp::Write, 1, ENOSPC, FaultSpan::FromThenOn);
  EXPECT_FALSE(writeSetting("Rating", "Last Profile Used", "Harbor Supply Co"));
  EXPECT_FALSE(writeSetting("Rating", "Left", "240"));
  EXPECT_FALSE(writeSetting("Rating", "Top", "180"));
  clearFileFaults();
  EXPECT_EQ(folder.read("KOLT.INI"), ini);
  EXPECT_EQ(boxes.messageTexts(), QStringList{"Cannot save KOLT.INI: No space left on device"});
}

TEST(Settings, ReadAndWriteTheProgramSettingsFile) {
  ProgramFolder folder;
  folder.writeIni("[Rating]\nLaunch URL=\" NONE\"\nSplash Width = 4500\n");
  EXPECT_EQ(readSetting("Rating", "Launch URL", "NONE"), QStringLiteral(" NONE"));
  EXPECT_EQ(readSettingTrimmed("Rating", "Launch URL", "NONE"), QStringLiteral("NONE"));
  EXPECT_EQ(readSetting("Rating", "Missing", " NONE"), QStringLiteral(" NONE"));
  EXPECT_EQ(readSettingInt("Rating", "Splash Width", 0), 4500);
  EXPECT_TRUE(writeSetting("Rating", "Last Profile Used", "ACME"));
  EXPECT_EQ(readSetting("RATING", "last profile used", "-Default-"), QStringLiteral("ACME"));
  EXPECT_EQ(folder.read("KOLT.INI"),
            QByteArray("[Rating]\nLaunch URL=\" NONE\"\nSplash Width = 4500\nLast Profile Used=ACME\n"));
}

// A save that cannot read the file it rewrites, or cannot have its lock while the other program
// saves, writes nothing: KOLT.INI keeps its bytes and the user is told why.
TEST(Settings, ASaveThatCannotReadOrLockTheFileLeavesItAsItWas) {
  ProgramFolder folder;
  const QByteArray ini = "[BOL]\r\nLast Shipper Name=Harbor Supply Co\r\nLast Shipper City=Harbor City\r\n";
  ScriptedInteraction boxes;
  boxes.setAutoAcknowledge(true);
  for (const UnreadableFile::Cause cause : UnreadableFile::causes()) {
    SCOPED_TRACE(UnreadableFile::describe(cause));
    folder.writeIni(ini);
    boxes.clear();
    endUserAction();
    {
      const UnreadableFile unreadable(cause, folder.filePath("KOLT.INI"));
      EXPECT_FALSE(writeSettings("BOL", {{"Last Shipper Name", "Birch Mills"}, {"Last Shipper City", "Lakeshore City"}}));
    }
    EXPECT_EQ(folder.read("KOLT.INI"), ini);
    EXPECT_EQ(boxes.messageTexts(), QStringList{"Cannot save KOLT.INI: " + UnreadableFile::reason(cause)});
  }
}

// Keys that belong together are written in one go: on a disk that fails at any step both keep
// their old values or both take the new ones.
TEST(Settings, KeysWrittenTogetherAreAllWrittenOrNone) {
  ProgramFolder folder;
  const QByteArray ini = "[BOL]\r\nLast Shipper Name=Harbor Supply Co\r\nLast Shipper City=Harbor City\r\n";
  ScriptedInteraction boxes;
  boxes.setAutoAcknowledge(true);
  bool written = false;
  sweepFileFaults(
      {FileOp::Read, FileOp::Write, FileOp::Sync, FileOp::Close, FileOp::Rename},
      [&] { folder.writeIni(ini); },
      [&] {
        written = writeSettings("BOL", {{"Last Shipper Name", "Birch Mills"}, {"Last Shipper City", "Lakeshore City"}});
      },
      [&](const FileFault&) {
        EXPECT_FALSE(written);
        EXPECT_EQ(folder.read("KOLT.INI"), ini);
      });
  EXPECT_TRUE(writeSettings("BOL", {{"Last Shipper Name", "Birch Mills"}, {"Last Shipper City", "Lakeshore City"}}));
  EXPECT_EQ(folder.read("KOLT.INI"),
            QByteArray("[BOL]\r\nLast Shipper Name=Birch Mills\r\nLast Shipper City=Lakeshore City\r\n"));
}

// Two programs on one folder each saving 300 settings at once: every one of the 600 is kept.
TEST(Settings, TwoProgramsSavingAtOnceKeepEachOthersSettings) {
  ProgramFolder folder;
  folder.writeIni("[Rating]\r\nLast Profile Used=-Default-\r\n");
  constexpr int kEach = 300;
  EXPECT_TRUE(runInProcessesAtOnce(2, [&](int program) {
    const QString section = program == 0 ? "Tarvex" : "Ladvex";
    bool written = true;
    for (int i = 0; i < kEach; ++i) {
      written = writeProfileString(section, "Key " + QString::number(i), QString::number(i * 7), "KOLT.INI") && written;
    }
    return written;
  }));
  int kept = 0;
  for (const char* section : {"Tarvex", "Ladvex"}) {
    for (int i = 0; i < kEach; ++i) {
      kept += readSetting(section, "Key " + QString::number(i), "") == QString::number(i * 7);
    }
  }
  EXPECT_EQ(kept, 2 * kEach);
  EXPECT_EQ(readSetting("Rating", "Last Profile Used", ""), "-Default-");
}

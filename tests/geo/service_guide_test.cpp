#include "geo/direct_point_link.h"
#include "geo/service_guide.h"
#include "platform/program_state.h"
#include "platform/settings.h"
#include "tests/support/allowed_file_forms.h"
#include "tests/support/program_folder.h"

#include <QMap>
#include <cstring>
#include <gtest/gtest.h>

namespace {

// ZIP 100 is left out on purpose: a literal reading would give prefix 100 the slot of ZIP 00100.
// Row 0 of the matrix is filled so that a point without a terminal would find a service time.
const QByteArray kServiceFiles = R"(
@zipterminals ZIPTERM.DAT
zip 501 7 0
zip 10000-10099 1 1
zip 20000 32 32
zip 30000-30099 2 0
zip 60000-60099 3 0
zip 75000-75099 12 0
zip 99999 9 3
can K1A 4 2
@terminals TERMDATA.DAT
1 ALP ALPHA ZZ 1234567890
2 BET BETA ZZ 0000000000
3 GAM "" ZZ 5555555555
4 OTT "MAPLE BAY" ON 6135550199
@servicematrix SVCTIME.DAT
1 2 3
1 4 2
3 2 5
12 9 4
0 2 6
)";

const QByteArray kIni =
    "[Rating]\nZIP Terminal File=ZIPTERM.DAT\nTerminal Data File=TERMDATA.DAT\nService Time Matrix File=SVCTIME.DAT\n";

class ServiceGuideTest : public ::testing::Test {
protected:
  void SetUp() override {
    setDirectPointLink({});
    folder.build(kServiceFiles);
    folder.writeIni(kIni);
  }
  // Every point is direct (code 1) unless listed.
  void directCodes(const QMap<QByteArray, int16_t>& codes) {
    DirectPointLink link;
    link.originCode = [codes](const QByteArray& c) { return codes.value(c, 1); };
    link.destCode = link.originCode;
    setDirectPointLink(link);
  }
  ProgramFolder folder;
};

TEST_F(ServiceGuideTest, TerminalAndExtraDaysOfAPoint) {
  const struct {
    QByteArray code;
    int terminal;
    int days;
  } cases[] = {
      {"00501", 7, 0},  // the slot at offset 1000
      {"10012", 1, 1},
      {" 99999 ", 9, 3},  // the slot at offset 199996
      {"K1A 0B1", 4, 2},  // slot 11101 at offset 222199
      {"K1A0B1", 4, 2},
      {"k1a", 4, 2},
      {"100", 0, 0},     // a prefix is not a ZIP
      {"501", 0, 0},
      {"20000", 0, 0},   // an entry of blanks
      {"Z9Z9Z9", 0, 0},  // beyond the end of the file
      {"00000", 0, 0},
      {"", 0, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(GetOriginTerminalNumber(c.code), c.terminal) << c.code.constData();
    EXPECT_EQ(GetDestTerminalNumber(c.code), c.terminal) << c.code.constData();
    EXPECT_EQ(GetOriginExtraDays(c.code), c.days) << c.code.constData();
    EXPECT_EQ(GetDestExtraDays(c.code), c.days) << c.code.constData();
  }
  EXPECT_EQ(GetZipTerminalEntry("Z9Z9Z9"), "   ");
}

TEST_F(ServiceGuideTest, UsSlotsAtAndBeyondTheEndOfAShortFile) {
  // The file ends with ZIP 99999's two bytes: the third byte of the read is not there.
  folder.build("@zipterminals ZIPTERM.DAT\nzip 99999 9 3\n");
  EXPECT_EQ(GetOriginTerminalNumber("99999"), 9);
  EXPECT_EQ(GetOriginExtraDays("99999"), 3);
  platform::resetProgramState();
  folder.build("@zipterminals ZIPTERM.DAT\nzip 10 5 1\nsize = 100\n");
  EXPECT_EQ(GetOriginTerminalNumber("00010"), 5);
  EXPECT_EQ(GetOriginTerminalNumber("10012"), 0);
  EXPECT_EQ(GetOriginTerminalNumber("K1A0B1"), 0);
}

TEST_F(ServiceGuideTest, CanadianCodesThroughTheIndex) {
  folder.build(R"(
@canzipterminals CANTERM.DAT
index = CANZIP.IDX
H2X1Y4 3 D 1
K1A0B1 5 D 1
K1A0B9 6 X 0
K1A0C1 0 D 0
K1A0C3 300 D 0
)");
  folder.writeIni(kIni + "CAN ZIP Index File=CANZIP.IDX\nCAN ZIP Terminal File=CANTERM.DAT\n");
  const QByteArray none = QByteArray(2, '\0') + 'I';
  const struct {
    QByteArray code;
    QByteArray entry;
  } cases[] = {
      {"K1A 0B1", QByteArray("\x05\x01") + 'D'},
      {"K1A0B9", QByteArray(1, '\x06') + '\0' + 'X'},
      {"H2X1Y4", QByteArray("\x03\x01") + 'D'},
      {"K1A0B5", none},  // the area's records end at the file's end
      {"K1A0C1", none},  // terminal 0
      {"K1A0C3", none},  // a terminal no entry byte can carry
      {"M5V1A1", none},  // not in the index
  };
  for (const auto& c : cases) EXPECT_EQ(GetZipTerminalEntry(c.code), c.entry) << c.code.constData();
  EXPECT_EQ(GetOriginTerminalNumber("K1A0B1"), 5);
  EXPECT_EQ(GetDestExtraDays("K1A 0B1"), 1);
}

// The terminal files are whole records (the ZIP terminal file whole slots): one cut inside a
// record is named; files that are not configured are not looked at.
TEST_F(ServiceGuideTest, ATerminalFileCutInsideARecordIsNamed) {
  folder.build("@canzipterminals CANTERM.DAT\nindex = CANZIP.IDX\nK1A0B1 5 D 1\n");
  EXPECT_EQ(damagedServiceGuideFile(), "");
  folder.writeIni(kIni + "CAN ZIP Index File=CANZIP.IDX\nCAN ZIP Terminal File=CANTERM.DAT\n");
  EXPECT_EQ(damagedServiceGuideFile(), "");
  for (const char* name : {"CANTERM.DAT", "TERMDATA.DAT", "ZIPTERM.DAT"}) {
    const QByteArray whole = folder.read(name);
    folder.write(name, whole.chopped(1));
    EXPECT_EQ(damagedServiceGuideFile(), name);
    folder.write(name, whole);
  }
}

// The Canadian files are read as their layouts read them: the index as text lines of any line-end
// form, the terminal file's last record without the two bytes no reader reads. Digits where the
// layouts have digits: anything else names the file and gives no terminal.
TEST_F(ServiceGuideTest, CanadianFilesInTheFormsTheirLayoutsAllowAndTheirDamages) {
  const QByteArray none = QByteArray(2, '\0') + 'I';
  const QByteArray found = QByteArray("\x05\x01") + 'D';
  const auto bytesAt = [](qsizetype at, const char* bytes) {
    return [at, bytes](const QByteArray& c) { return QByteArray(c).replace(at, qsizetype(strlen(bytes)), bytes); };
  };
  const struct {
    const char* what;
    const char* file;
    std::function<QByteArray(const QByteArray&)> form;
    const char* named;  // empty: whole
  } cases[] = {
      {"index with LF line ends, none after its last line", "CANZIP.IDX",
       [](const QByteArray& c) { return withoutLastLineEnd(withLfLineEnds(c)); }, ""},
      {"index with a blank line at its end", "CANZIP.IDX", withBlankLastLine, ""},
      {"terminal file's last record without its unread bytes", "CANTERM.DAT",
       [](const QByteArray& c) { return c.chopped(2); }, ""},
      {"a letter in an index record number", "CANZIP.IDX", bytesAt(8, "X"), "CANZIP.IDX"},
      {"letters for a terminal number", "CANTERM.DAT", bytesAt(13 + 6, "AB5"), "CANTERM.DAT"},
      {"a letter for the extra days", "CANTERM.DAT", bytesAt(13 + 10, "X"), "CANTERM.DAT"},
      {"terminal file with LF line ends (12-byte records)", "CANTERM.DAT", withLfLineEnds, "CANTERM.DAT"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    platform::resetProgramState();
    setDirectPointLink({});
    folder.build("@canzipterminals CANTERM.DAT\nindex = CANZIP.IDX\nH2X1Y4 3 D 1\nK1A0B1 5 D 1\n");
    folder.writeIni(kIni + "CAN ZIP Index File=CANZIP.IDX\nCAN ZIP Terminal File=CANTERM.DAT\n");
    folder.write(c.file, c.form(folder.read(c.file)));
    EXPECT_EQ(damagedServiceGuideFile(), c.named);
    EXPECT_EQ(GetZipTerminalEntry("K1A 0B1"), QByteArray(c.named).isEmpty() ? found : none);
  }
}

TEST_F(ServiceGuideTest, TerminalTexts) {
  // Origin and destination alternate: each side keeps its own last answer.
  EXPECT_EQ(FormatOriginTerminal("10012"), "ALPHA, ZZ 123-456-7890");
  EXPECT_EQ(FormatDestTerminal("30012"), "BETA, ZZ ");
  EXPECT_EQ(FormatOriginTerminal("60012"), "GAM");
  EXPECT_EQ(FormatDestTerminal("K1A 0B1"), "MAPLE BAY, ON 613-555-0199");
  EXPECT_EQ(FormatOriginTerminal("00501"), "   ");  // terminal 7 lies beyond the file
  EXPECT_EQ(FormatDestTerminal("100"), "   ");
  EXPECT_EQ(FormatOriginTerminal("10012"), "ALPHA, ZZ 123-456-7890");

  TerminalRecord record;
  EXPECT_TRUE(ReadTerminalRecord(4, record));
  EXPECT_EQ(record.City, "MAPLE BAY           ");
  EXPECT_EQ(record.State, "ON");
  EXPECT_EQ(record.Phone, "6135550199");
  for (int t : {0, 5}) {
    EXPECT_FALSE(ReadTerminalRecord(t, record));
    EXPECT_EQ(record.TerminalCode, "   ");
    EXPECT_EQ(record.City, QByteArray(20, ' '));
  }
}

TEST_F(ServiceGuideTest, ServiceDaysOfALane) {
  const struct {
    QByteArray settings;
    QByteArray origin;
    QByteArray dest;
    int days;
  } cases[] = {
      {"", "10012", "30012", 3 + 1 + 0},
      {"", "10012", "K1A 0B1", 2 + 1 + 2},
      {"Add Extra Days For=origin\n", "10012", "K1A0B1", 2 + 1},
      {"Add Extra Days For=Dest\n", "10012", "K1A0B1", 2 + 2},
      {"Add Extra Days For=NONE\n", "10012", "K1A0B1", 2},
      {"", "75012", "99999", 4 + 0 + 3},  // position 12009
      {"", "30012", "10012", -1},         // not served
      {"", "100", "30012", -1},           // no terminal for a prefix
      {"", "10012", "Z9Z9Z9", -1},
      // origin 60012 has direct-point code 0
      {"", "60012", "30012", -1},
      {"Service Time Shown For=1,1; 0,1\n", "60012", "30012", 5},
      {"Service Time Shown For=1,1;0,1\n", "60012", "30012", -1},
      {"Show Service Time=No\n", "10012", "30012", -1},
      {"Service Time Matrix File=NOSUCH.DAT\n", "10012", "30012", -1},
  };
  for (const auto& c : cases) {
    platform::resetProgramState();
    directCodes({{"60012", 0}});
    // The first value of a key wins, so the case's settings come first.
    folder.writeIni("[Rating]\n" + c.settings + kIni.mid(9));
    EXPECT_EQ(ComputeServiceDays(c.origin, c.dest), c.days)
        << c.settings.constData() << c.origin.constData() << " -> " << c.dest.constData();
  }
}

TEST_F(ServiceGuideTest, SameLaneAskedAgainIsNotReadAgain) {
  directCodes({});
  EXPECT_EQ(ComputeServiceDays("10012", "30012"), 4);
  folder.build("@servicematrix SVCTIME.DAT\n1 2 9\n");
  EXPECT_EQ(ComputeServiceDays("10012", "30012"), 4);
  EXPECT_EQ(ComputeServiceDays("10012", "K1A0B1"), -1);
  EXPECT_EQ(ComputeServiceDays("10012", "30012"), 9 + 1);
}

TEST_F(ServiceGuideTest, DisplaySwitchesNeedTheirFiles) {
  const struct {
    QByteArray settings;
    bool time;
    bool terminal;
  } cases[] = {
      {"", true, true},
      {"Show Service Time=no\n", false, true},
      {"Show Service Term=NO\n", true, false},
      {"Terminal Data File=NONE\n", true, false},
      {"ZIP Terminal File=MISSING.DAT\n", true, false},
      {"Service Time Matrix File=NONE\n", false, true},
  };
  for (const auto& c : cases) {
    platform::resetProgramState();
    folder.writeIni("[Rating]\n" + c.settings + kIni.mid(9));
    EXPECT_EQ(IsServiceTimeShown(), c.time) << c.settings.constData();
    EXPECT_EQ(IsServiceTerminalShown(), c.terminal) << c.settings.constData();
  }
  EXPECT_EQ(GetServiceTimeMatrixPath(), "NONE");
  EXPECT_EQ(GetZipTerminalFilePath(), "ZIPTERM.DAT");

  // Names that are not configured or name no file are never created by a lookup.
  platform::resetProgramState();
  directCodes({});
  folder.writeIni(
      "[Rating]\nZIP Terminal File=NOZIP.DAT\nTerminal Data File=NOTERM.DAT\nService Time Matrix File=NOTIME.DAT\n"
      "CAN ZIP Index File=NOIDX.TXT\nCAN ZIP Terminal File=NOCAN.DAT\n");
  EXPECT_EQ(GetOriginTerminalNumber("10012"), 0);
  EXPECT_EQ(GetDestTerminalNumber("K1A0B1"), 0);
  EXPECT_EQ(FormatOriginTerminal("10012"), "   ");
  EXPECT_EQ(ComputeServiceDays("10012", "30012"), -1);
  for (const char* name : {"NOZIP.DAT", "NOTERM.DAT", "NOTIME.DAT", "NOIDX.TXT", "NOCAN.DAT", "NONE"})
    EXPECT_FALSE(folder.exists(name)) << name;

  const struct {
    int checkValue;
    const char* written;
  } writes[] = {{1, "YES"}, {0, "NO"}, {2, "NO"}};
  for (const auto& w : writes) {
    EXPECT_TRUE(SetServiceTimeShown(w.checkValue));
    EXPECT_TRUE(SetServiceTerminalShown(w.checkValue));
    EXPECT_EQ(platform::readSetting("Rating", "Show Service Time", ""), w.written);
    EXPECT_EQ(platform::readSetting("Rating", "Show Service Term", ""), w.written);
  }
}

}  // namespace

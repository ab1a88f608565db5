/*
 * Checks the search for cities by the first letters of their name, and what becomes of the line
 * picked from its list. The fixture builds the city files from one text description; tests that
 * search then write the settings and open the files. FindCityZips tidies the state, fills the list
 * and answers with a number. InsertPickedZip takes a listed line apart and leaves code and city in
 * a cache that GetCityForZip can answer from, and ResolveZipRangePick narrows a range to one code
 * by asking.
 */
#include "geo/cda_city.h"
#include "geo/state_city_search.h"
#include "geo/us_city.h"
#include "tests/support/program_folder.h"
#include "tests/support/scripted_interaction.h"
#include "platform/program_state.h"
#include "tools/builder/builder.h"

#include <gtest/gtest.h>

namespace {

// The cities stand out of name order and ALDER CREEK appears twice, so the sorted lists expected
// below cannot come from the order given here. The postal range turns the code H2X1Y4 of
// RIVIERE-DES-BOIS into H2X 1Y4-H2X 1Y8, while ROCHE-GRISE at H2X1Y9 lies past it and stays a
// single code. The accented line is an ordinary literal because a raw string would keep the escape
// as four characters.
const QByteArray kStateCityFiles = R"(
@statecity STCITY.DAT
country = US
state NY
"ALDER CREEK" 10012
"ASH GROVE" 10040
"ALDEN" 10020-25
"ALDER CREEK" 10031
"BIRCH HOLLOW" 10050
state GA
"PEACH VALE" 30010
@statecity CDASTCTY.DAT
country = CA
state ON
"MAPLE BAY" K1A0B1
state PQ
"RIVIERE-DES-BOIS" H2X1Y4
"ROCHE-GRISE" H2X1Y9
)"
    // Names are Windows-1252 bytes: É is 0xC9.
    "\"SAINT-ALB\xC9RIC\" H2X2C5\n"
    R"(
@postalranges Range.txt
H2X1Y4 H2X1Y8
)";

class StateCitySearchTest : public ::testing::Test {
protected:
  // Leaves the settings unwritten, so that each test decides which files the program is told of.
  void SetUp() override {
    folder.build(kStateCityFiles);
  }
  // The result of OpenStateCityFiles follows the Canadian file: with STCITY.DAT alone it is false,
  // yet IsStateCityFileOpen is true. The Canadian name is set in small letters though the file is
  // built as CDASTCTY.DAT, so it must be found regardless of case.
  void open(bool withCanadian) {
    folder.writeIni(withCanadian ? "[Zip Viewer]\nState-City File=STCITY.DAT\nCDA State-City File=cdastcty.dat\n"
                                 : "[Zip Viewer]\nState-City File=STCITY.DAT\n");
    EXPECT_EQ(OpenStateCityFiles(), withCanadian);
    EXPECT_TRUE(IsStateCityFileOpen());
  }
  ProgramFolder folder;
};

// The cases without a match differ in cause: ALB sorts before the first A city of NY, AM falls
// between ALDER CREEK and ASH GROVE, 1 is no letter, C has no cities in NY, and TX is a valid
// state without any. The last case repeats the first after PQ, so a bucket still held from another
// state would show.
TEST_F(StateCitySearchTest, ListsCitiesBeginningWithThePrefix) {
  open(true);
  // One sequence, so that the kept letter index and bucket must follow the state and letter.
  const struct {
    QByteArray criteria;
    QByteArray state;
    QList<QByteArray> lines;
  } cases[] = {
      {"a", "NY", {"ALDEN, NY 10020-25", "ALDER CREEK, NY 10012", "ALDER CREEK, NY 10031", "ASH GROVE, NY 10040"}},
      {"ALDER ", "NY", {"ALDER CREEK, NY 10012", "ALDER CREEK, NY 10031"}},
      {"ALB", "NY", {"No Match Found"}},
      {"AM", "NY", {"No Match Found"}},
      {"B", "NY", {"BIRCH HOLLOW, NY 10050"}},
      {"1", "NY", {"No Match Found"}},
      {"C", "NY", {"No Match Found"}},
      {"P", "GA", {"PEACH VALE, GA 30010"}},
      {"AS", "NY", {"ASH GROVE, NY 10040"}},
      {"A", "TX", {"No Match Found"}},
      {"m", "on", {"MAPLE BAY, ON K1A 0B1"}},
      {"R", "PQ", {"RIVIERE-DES-BOIS, PQ H2X 1Y4-H2X 1Y8", "ROCHE-GRISE, PQ H2X 1Y9"}},
      // an accented letter typed in small letters finds its capital
      {"saint-alb\xe9", "pq", {"SAINT-ALB\xC9RIC, PQ H2X 2C5"}},
      {"SAINT-ALBE", "PQ", {"No Match Found"}},
      {"A", "NY", {"ALDEN, NY 10020-25", "ALDER CREEK, NY 10012", "ALDER CREEK, NY 10031", "ASH GROVE, NY 10040"}},
  };
  for (const auto& c : cases) {
    QByteArray state = c.state;
    // The list starts filled because a search must replace its content, not add to it.
    QList<QByteArray> lines{"stale"};
    const int result = FindCityZips(c.criteria, state, lines);
    EXPECT_EQ(lines, c.lines) << c.criteria.constData() << " in " << c.state.constData();
    // -1 means that cities were listed, 0 that the list holds just the no-match line.
    EXPECT_EQ(result, c.lines == QList<QByteArray>{"No Match Found"} ? 0 : -1) << c.criteria.constData();
  }
}

// With no file open, a search in NY counts as no match; it is not refused as ON is when the
// Canadian file is absent.
TEST_F(StateCitySearchTest, FilesNotConfiguredOrMissingAreNotCreated) {
  for (const QByteArray& ini : {QByteArray("[Zip Viewer]\n"),
                                QByteArray("[Zip Viewer]\nState-City File=NOUS.DAT\nCDA State-City File=NOCA.DAT\n")}) {
    // Fresh program state, so that nothing read under the first settings carries over to the
    // second.
    platform::resetProgramState();
    folder.writeIni(ini);
    EXPECT_FALSE(OpenStateCityFiles());
    EXPECT_FALSE(IsStateCityFileOpen());
    QByteArray state = "NY";
    QList<QByteArray> lines;
    EXPECT_EQ(FindCityZips("A", state, lines), 0);
    EXPECT_EQ(lines, QList<QByteArray>{"No Match Found"});
    CloseStateCityFiles();
  }
  EXPECT_FALSE(folder.exists("NOUS.DAT"));
  EXPECT_FALSE(folder.exists("NOCA.DAT"));
  // GetCityStateFileName answers NONE when there is no file; such a placeholder must not turn into
  // a file on disk.
  EXPECT_FALSE(folder.exists("NONE"));
}

TEST_F(StateCitySearchTest, BucketEndingInsideAnEntryListsOnlyTheWholeEntries) {
  open(false);
  // Move NY's end of the last bucket two bytes back, into BIRCH HOLLOW's code field.
  QByteArray data = folder.read("STCITY.DAT");
  // The file begins with a four-byte position per state. NY is number 35 in the state table, so
  // its entry lies at byte 136; the stored position counts from 1, hence the last -1 to get an
  // offset into data.
  const qint64 letterIndex = builder::getInt32(data, (35 - 1) * 4) - 1;
  QByteArray end;
  // The letter index has 26 entries for A to Z and a closing one 104 bytes in. C to Z have no
  // cities in NY, so the closing entry is where the bucket of B ends. Four bytes replace four,
  // which keeps the rest of the file in place.
  builder::putInt32(end, builder::getInt32(data, letterIndex + 26 * 4) - 2);
  data.replace(letterIndex + 26 * 4, 4, end);
  folder.write("STCITY.DAT", data);
  // Opened again so that the search works from the altered file, not from an index it may already
  // hold.
  CloseStateCityFiles();
  OpenStateCityFiles();
  QByteArray state = "NY";
  QList<QByteArray> lines;
  EXPECT_EQ(FindCityZips("B", state, lines), 0);
  EXPECT_EQ(lines, QList<QByteArray>{"No Match Found"});
  // The bucket of A is untouched, so its cities are still found.
  EXPECT_EQ(FindCityZips("ALDEN", state, lines), -1);
  EXPECT_EQ(lines, QList<QByteArray>{"ALDEN, NY 10020-25"});
}

// The state is an in-out argument, which is why the tables' states are copied to a variable before
// each call.
TEST_F(StateCitySearchTest, StateIsTrimmedAndUpperCasedInPlace) {
  open(false);
  QByteArray state = " ny ";
  QList<QByteArray> lines;
  FindCityZips("b", state, lines);
  EXPECT_EQ(state, "NY");
  EXPECT_EQ(lines, QList<QByteArray>{"BIRCH HOLLOW, NY 10050"});
}

// A refusal returns -1, the same number as a search that found cities; the message, the focus and
// the untouched list tell the two apart.
TEST_F(StateCitySearchTest, RefusesMissingStateOrCriteria) {
  open(false);
  const struct {
    QByteArray criteria;
    QByteArray state;
    QString message;
    SearchFocus focus;
  } cases[] = {
      {"A", "", "Invalid or missing State Abbreviation", SearchFocus::State},
      {"A", "XX", "Invalid or missing State Abbreviation", SearchFocus::State},
      // a Canadian province without the Canadian file
      {"M", "ON", "Invalid or missing State Abbreviation", SearchFocus::State},
      {"  ", "NY", "City Name Must be given", SearchFocus::Criteria},
  };
  for (const auto& c : cases) {
    ScriptedInteraction boxes;
    boxes.answerNext(platform::MsgResult::OK);
    QByteArray state = c.state;
    QList<QByteArray> lines{"kept"};
    SearchFocus focus = SearchFocus::None;
    EXPECT_EQ(FindCityZips(c.criteria, state, lines, &focus), -1);
    ASSERT_EQ(boxes.messages().size(), 1);
    EXPECT_EQ(boxes.messages()[0].text, c.message);
    EXPECT_EQ(boxes.messages()[0].title, "Error Message");
    EXPECT_EQ(focus, c.focus);
    EXPECT_EQ(lines, QList<QByteArray>{"kept"});
  }
}

TEST_F(StateCitySearchTest, TooManyNamesAreCutWithOneMessage) {
  // 32,003 cities of one letter: the list stops after 32,001 lines with a single message.
  QByteArray description = "@statecity MANY.DAT\nstate IL\n";
  // Padding to five digits makes name order equal number order, KX00000 to KX32002.
  for (int i = 0; i < 32003; ++i) description += "\"KX" + QByteArray::number(i).rightJustified(5, '0') + "\" 60000\n";
  folder.build(description);
  folder.writeIni("[Zip Viewer]\nState-City File=MANY.DAT\n");
  OpenStateCityFiles();
  ScriptedInteraction boxes;
  boxes.setAutoAcknowledge(true);
  QByteArray state = "IL";
  QList<QByteArray> lines;
  EXPECT_EQ(FindCityZips("K", state, lines), -1);
  // Two cities are left out, so a message for each of them would count as two.
  EXPECT_EQ(lines.size(), 32001);
  ASSERT_EQ(boxes.messages().size(), 1);
  EXPECT_EQ(boxes.messages()[0].text,
            "Too many city names were found to display. Please refine your search using more letters.");
  EXPECT_EQ(boxes.messages()[0].title, "To Many Returned Names Error");
}

// A city and a Canadian code can both hold blanks: cutting the MAPLE BAY line at its last blank
// would give 0B1 instead of K1A 0B1.
TEST_F(StateCitySearchTest, PickedLineGivesItsCodeAndCity) {
  const struct {
    QByteArray line;
    QByteArray code;
    QByteArray city;
  } cases[] = {
      {"ALDER CREEK, NY 10012", "10012", "ALDER CREEK, NY"},
      {"ALDEN, NY 10020-25   ", "10020-25", "ALDEN, NY"},
      {"MAPLE BAY, ON K1A 0B1", "K1A 0B1", "MAPLE BAY, ON"},
      {"RIVIERE-DES-BOIS, PQ H2X 1Y4-H2X 1Y8", "H2X 1Y4-H2X 1Y8", "RIVIERE-DES-BOIS, PQ"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(InsertPickedZip(c.line), c.code);
    // The pick stays in the cache, where the verb works in capitals or small letters and the city
    // is padded to 30 characters.
    EXPECT_EQ(CdaCityCacheKey("GET", {}), c.code);
    EXPECT_EQ(CdaCityCacheValue("get", {}), c.city.leftJustified(30, ' '));
  }
  ScriptedInteraction boxes;
  boxes.answerNext(platform::MsgResult::OK);
  EXPECT_EQ(InsertPickedZip("NOCODEHERE"), "");
  ASSERT_EQ(boxes.messages().size(), 1);
  EXPECT_EQ(boxes.messages()[0].text, "ZIP Code could not be parsed from selected item");
  EXPECT_EQ(boxes.messages()[0].title, "Insertion Error");
}

// The cached pick alone must answer here. The code is typed without its blank, so it has to be
// brought to the form K1A 0B1 to meet the cached key.
TEST_F(StateCitySearchTest, PickedCanadianCityIsShownWithoutTheCityFile) {
  folder.writeIni("[Rating]\n");  // no Canadian city-state file at all
  InsertPickedZip("MAPLE BAY, ON K1A 0B1");
  QByteArray code = "K1A0B1";
  EXPECT_EQ(GetCityForZip(code), "MAPLE BAY, ON                 ");
  EXPECT_EQ(code, "K1A 0B1");
}

TEST_F(StateCitySearchTest, UsRangePickAsksForTheLastTwoDigits) {
  ScriptedInteraction boxes;
  boxes.setAutoAcknowledge(true);
  // A single code passes unasked; the count of five inputs further down includes this call.
  QByteArray code = "10012";
  EXPECT_TRUE(ResolveZipRangePick(code));
  EXPECT_EQ(code, "10012");

  code = "10020-25";
  // Below the range, too short, not a number, above the range, then 23 with blanks to trim: four
  // errors and one success, giving 100 and 23 as 10023.
  for (const char* answer : {"19", "2", "2a", "26", " 23 "}) boxes.answerNextInput(answer);
  EXPECT_TRUE(ResolveZipRangePick(code));
  EXPECT_EQ(code, "10023");
  ASSERT_EQ(boxes.inputs().size(), 5);
  EXPECT_EQ(boxes.inputs()[0].prompt,
            "The selection you have made contains a range of ZIP Codes.  ( 10020-25 )     A unique ZIP Code is "
            "required.\r\n\r\n\r\n\r\nEnter the last two digits of the ZIP Code you wish to use.");
  EXPECT_EQ(boxes.inputs()[0].title, "Unique Zip Entry");
  EXPECT_EQ(boxes.inputs()[0].defaultText, "20");
  ASSERT_EQ(boxes.messages().size(), 4);
  EXPECT_EQ(boxes.messages()[0].text, "Entry must be last two digits that are within the range of the selected ZIP");
  EXPECT_EQ(boxes.messages()[0].title, "Entry Error");

  // A blank answer keeps nothing.
  code = "10020-25";
  boxes.answerNextInput("  ");
  EXPECT_FALSE(ResolveZipRangePick(code));
  EXPECT_EQ(code, "10020-25");
}

// H2X 1Y9 lies past the end and is asked again; h2x1y6 is accepted and returned in capitals with
// its blank.
TEST_F(StateCitySearchTest, CanadianRangePickAsksForACodeInTheRange) {
  ScriptedInteraction boxes;
  boxes.setAutoAcknowledge(true);
  QByteArray code = "H2X 1Y4-H2X 1Y8";
  boxes.answerNextInput("H2X 1Y9");
  boxes.answerNextInput("h2x1y6");
  EXPECT_TRUE(ResolveZipRangePick(code));
  EXPECT_EQ(code, "H2X 1Y6");
  EXPECT_EQ(boxes.inputs()[0].defaultText, "H2X 1Y4");
  EXPECT_TRUE(boxes.inputs()[0].prompt.endsWith("\r\n\r\n\r\n\r\nEnter the Canadian Postal Code you wish to use."));
  ASSERT_EQ(boxes.messages().size(), 1);
  EXPECT_EQ(boxes.messages()[0].text, "Entry must 6 character Postal Code that is within the range of the selected ZIP");

  // Across areas a character in place of the blank would still sort inside the range.
  code = "H2X 1Y4-H2Z 1Y8";
  // H2YX1Y5 sorts between the two ends by its third letter, Y between X and Z, so comparing alone
  // would accept it. It adds the second message; the empty answer then gives up without another.
  boxes.answerNextInput("H2YX1Y5");
  boxes.answerNextInput("");
  EXPECT_FALSE(ResolveZipRangePick(code));
  EXPECT_EQ(code, "H2X 1Y4-H2Z 1Y8");
  EXPECT_EQ(boxes.messages().size(), 2);
}

// The test also capitalises the text in place. The bracket is the character right after Z, so it
// catches a limit set one too high.
TEST_F(StateCitySearchTest, LetterTestAndPickCache) {
  const struct {
    QByteArray text;
    bool letter;
    QByteArray after;
  } cases[] = {{"a", true, "A"}, {"Z", true, "Z"}, {"[", false, "["}, {"1", false, "1"}, {"", false, ""}};
  for (const auto& c : cases) {
    QByteArray text = c.text;
    EXPECT_EQ(IsLetterAtoZ(text), c.letter) << c.text.constData();
    EXPECT_EQ(text, c.after);
  }
  EXPECT_EQ(CdaCityCacheKey("Put", "K1A 0B1"), "K1A 0B1");
  // A read ignores the value passed along and leaves the stored one.
  EXPECT_EQ(CdaCityCacheKey("GET", "IGNORED"), "K1A 0B1");
}

}  // namespace

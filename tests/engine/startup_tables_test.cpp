#include "engine/startup_tables.h"
#include "platform/program_state.h"

#include "tests/support/program_folder.h"

#include <gtest/gtest.h>

namespace {

// Seven fixed lines: free text, direct amount, two free lines, default amount, two free lines.
const QByteArray kAmcHead = "ABSOLUTE MINIMUM CHARGES\r\n 6500 \r\nx\r\nx\r\n8500\r\nx\r\nx\r\n";

class StartupTablesTest : public ::testing::Test {
protected:
  ProgramFolder folder;
};

TEST_F(StartupTablesTest, AmcOfExactlySevenLinesGivesBothAmountsAndNoRows) {
  folder.write("AMC.TXT", kAmcHead);
  StartupTables tables;
  QString error;
  ASSERT_TRUE(loadAmcTable(tables, error)) << error.toStdString();
  EXPECT_EQ(tables.AmcDirectAmount, 6500);
  EXPECT_EQ(tables.AmcDefaultAmount, 8500);
  EXPECT_EQ(tables.AmcRowCount, 0);
  EXPECT_TRUE(tables.AmcOriginLow.isEmpty());
}

TEST_F(StartupTablesTest, AmcRowsAreReadByColumnsAndBlankOrShortLinesStillCount) {
  folder.write("AMC.TXT", kAmcHead +
                              "10010930030907500\r\n"  // a full row
                              "\r\n"                   // a blank row: all zero
                              "1001\r\n"               // short: columns past the end are absent
                              "ABC109300309  2.5\r\n"  // not a number gives 0; 2.5 rounds to even
                              "100109300309  3.5\r\n");
  StartupTables tables;
  QString error;
  ASSERT_TRUE(loadAmcTable(tables, error)) << error.toStdString();
  ASSERT_EQ(tables.AmcRowCount, 5);
  EXPECT_EQ(tables.AmcOriginLow, (QList<int16_t>{100, 0, 100, 0, 100}));
  EXPECT_EQ(tables.AmcOriginHigh, (QList<int16_t>{109, 0, 1, 109, 109}));
  EXPECT_EQ(tables.AmcDestLow, (QList<int16_t>{300, 0, 0, 300, 300}));
  EXPECT_EQ(tables.AmcDestHigh, (QList<int16_t>{309, 0, 0, 309, 309}));
  EXPECT_EQ(tables.AmcAmount, (QList<int32_t>{7500, 0, 0, 2, 4}));
}

TEST_F(StartupTablesTest, PackageMinimumsTakeColumnsFourToNineAndTrimTheZips) {
  folder.write("PACKAGEMC.DAT", "PMC002500XYZ\r\nnot read\r\n 30301 \r\n10001\r\n\r\n");
  StartupTables tables;
  QString error;
  ASSERT_TRUE(loadPackageMinimums(tables, error)) << error.toStdString();
  EXPECT_EQ(tables.PackageMinCharge, 2500);
  EXPECT_EQ(tables.PackageMinCount, 3);
  EXPECT_EQ(tables.PackageMinZips, (QList<QByteArray>{"30301", "10001", ""}));
}

TEST_F(StartupTablesTest, PackageMinimumsOfTwoLinesHaveNoZips) {
  folder.write("PACKAGEMC.DAT", "PMC001200\r\nZIPS\r\n");
  StartupTables tables;
  QString error;
  ASSERT_TRUE(loadPackageMinimums(tables, error));
  EXPECT_EQ(tables.PackageMinCharge, 1200);
  EXPECT_EQ(tables.PackageMinCount, 0);
}

TEST_F(StartupTablesTest, LaneMinimumZipTextsKeepTheirBlanks) {
  folder.write("DREKSAMC.DAT", "  100  199  600  69909500\r\n1000010099\r\n");
  StartupTables tables;
  QString error;
  ASSERT_TRUE(loadLaneMinimums(tables, error)) << error.toStdString();
  ASSERT_EQ(tables.LaneMinCount, 2);
  EXPECT_EQ(tables.LaneMinOriginLow[0], "  100");
  EXPECT_EQ(tables.LaneMinOriginHigh[0], "  199");
  EXPECT_EQ(tables.LaneMinDestLow[0], "  600");
  EXPECT_EQ(tables.LaneMinDestHigh[0], "  699");
  EXPECT_EQ(tables.LaneMinCharge[0], 9500);
  // A short row keeps the columns it has; the rest are empty and the charge 0.
  EXPECT_EQ(tables.LaneMinOriginHigh[1], "10099");
  EXPECT_EQ(tables.LaneMinDestLow[1], "");
  EXPECT_EQ(tables.LaneMinCharge[1], 0);
}

TEST_F(StartupTablesTest, DeliverySurchargesKeepTextsAndATrailingBlankLineAddsARow) {
  folder.write("PELLWOCHG.DAT", "75204 20.00\r\n30305x 12.5 \r\n\r\n");
  StartupTables tables;
  QString error;
  ASSERT_TRUE(loadDeliverySurcharges(tables, error)) << error.toStdString();
  ASSERT_EQ(tables.DeliverySurchargeCount, 3);
  EXPECT_EQ(tables.DeliverySurchargeZips, (QList<QByteArray>{"75204", "30305", ""}));
  EXPECT_EQ(tables.DeliverySurchargeAmounts, (QList<QByteArray>{"20.00", " 12.5 ", ""}));
}

// A row that ends inside its columns was cut there: the rows still load as above, and the table
// is named as damaged so that nothing is rated from it. Blank lines carry nothing and cut nothing.
TEST_F(StartupTablesTest, ARowEndingInsideItsColumnsMarksTheTableDamaged) {
  const struct {
    const char* file;
    QByteArray content;
    bool (*load)(StartupTables&, QString&);
    bool damaged;
  } cases[] = {
      {"AMC.TXT", kAmcHead + "10010930030907500\r\n\r\n   \r\n", loadAmcTable, false},
      {"AMC.TXT", kAmcHead + "10010930030907500\r\n1001093003090750", loadAmcTable, true},
      {"PACKAGEMC.DAT", "PMC002500\r\nZIPS\r\n10001\r\n", loadPackageMinimums, false},
      // A ZIP that is no five digits: not whole. A last line without its end, LF line ends, a
      // blank line after the last row: whole.
      {"PACKAGEMC.DAT", "PMC002500\r\nZIPS\r\n1\r\n", loadPackageMinimums, true},
      {"PACKAGEMC.DAT", "PMC002500\r\nZIPS\r\n10001", loadPackageMinimums, false},
      {"PACKAGEMC.DAT", "PMC002500\nZIPS\n10001\n\n", loadPackageMinimums, false},
      {"PACKAGEMC.DAT", "PMC00250\r\nZIPS\r\n", loadPackageMinimums, true},
      {"DREKSAMC.DAT", "1000010099600006009909500\r\n\r\n", loadLaneMinimums, false},
      {"DREKSAMC.DAT", "1000010099600006009909500\r\n100001009960000600990950", loadLaneMinimums, true},
      {"PELLWOCHG.DAT", "75204 2\r\n\r\n", loadDeliverySurcharges, false},
      {"PELLWOCHG.DAT", "75204 2000\r\n30305 ", loadDeliverySurcharges, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.content.toStdString());
    folder.write(c.file, c.content);
    StartupTables tables;
    QString error;
    ASSERT_TRUE(c.load(tables, error)) << error.toStdString();
    EXPECT_EQ(tables.DamagedFile, c.damaged ? c.file : "");
  }
  // The first damaged table of a load is the one named.
  folder.write("AMC.TXT", kAmcHead + "100");
  folder.write("PACKAGEMC.DAT", "PMC002500\r\nZIPS\r\n");
  folder.write("DREKSAMC.DAT", "100");
  folder.write("PELLWOCHG.DAT", "");
  folder.writeIni("[Rating]\r\nUse Varnel AMC Table=YES\r\n");
  QString error;
  ASSERT_TRUE(LoadStartupTables(error)) << error.toStdString();
  EXPECT_EQ(startupTables().DamagedFile, "AMC.TXT");
}

TEST_F(StartupTablesTest, TooFewFixedLinesOrAMissingFileFail) {
  struct Case {
    const char* file;
    QByteArray content;  // empty: the file is not written
    bool (*load)(StartupTables&, QString&);
    const char* message;
  };
  const Case cases[] = {
      {"AMC.TXT", "a\r\n1\r\nb\r\nc\r\n2\r\nd\r\n", loadAmcTable, "Input past end of file: AMC.TXT"},
      {"PACKAGEMC.DAT", "PMC001500\r\n", loadPackageMinimums, "Input past end of file: PACKAGEMC.DAT"},
      {"AMC.TXT", "", loadAmcTable, "File not found: AMC.TXT"},
      {"PACKAGEMC.DAT", "", loadPackageMinimums, "File not found: PACKAGEMC.DAT"},
      {"DREKSAMC.DAT", "", loadLaneMinimums, "File not found: DREKSAMC.DAT"},
      {"PELLWOCHG.DAT", "", loadDeliverySurcharges, "File not found: PELLWOCHG.DAT"},
  };
  for (const Case& c : cases) {
    ProgramFolder own;
    if (!c.content.isEmpty()) own.write(c.file, c.content);
    StartupTables tables;
    QString error;
    EXPECT_FALSE(c.load(tables, error)) << c.file;
    EXPECT_EQ(error.toStdString(), c.message);
  }
}

TEST_F(StartupTablesTest, MoreRowsThanASixteenBitCountFailsCleanly) {
  QByteArray rows;
  for (int i = 0; i < 32767; ++i) rows += "75204 20.00\n";
  folder.write("PELLWOCHG.DAT", rows);
  StartupTables tables;
  QString error;
  ASSERT_TRUE(loadDeliverySurcharges(tables, error));
  EXPECT_EQ(tables.DeliverySurchargeCount, 32767);

  folder.write("PELLWOCHG.DAT", rows + "75205 20.00\n");
  StartupTables again;
  EXPECT_FALSE(loadDeliverySurcharges(again, error));
  EXPECT_EQ(error.toStdString(), "Overflow: PELLWOCHG.DAT has more than 32767 rows");
}

TEST_F(StartupTablesTest, ANumberBeyondItsIntegerTypeFailsInsteadOfWrapping) {
  folder.write("AMC.TXT", kAmcHead + "1e9109300309 7500\r\n");
  StartupTables tables;
  QString error;
  EXPECT_FALSE(loadAmcTable(tables, error));
  EXPECT_EQ(error.toStdString(), "Overflow: AMC.TXT, line 8");
}

// Only the exact text "NO" (blanks around it ignored) keeps AMC.TXT closed; a missing key is "NO".
TEST_F(StartupTablesTest, TheAmcSwitchOfTheSettings) {
  struct Case {
    QByteArray ini;
    bool loaded;
  };
  const Case cases[] = {
      {"", false},
      {"[Rating]\r\nUse Varnel AMC Table=NO\r\n", false},
      {"[Rating]\r\nUse Varnel AMC Table=  NO  \r\n", false},
      {"[Rating]\r\nUse Varnel AMC Table=no\r\n", true},
      {"[Rating]\r\nUse Varnel AMC Table=No\r\n", true},
      {"[Rating]\r\nUse Varnel AMC Table=YES\r\n", true},
      {"[Rating]\r\nUse Varnel AMC Table=\r\n", true},
  };
  for (const Case& c : cases) {
    ProgramFolder own;
    own.writeIni(c.ini);
    own.write("PACKAGEMC.DAT", "PMC001500\r\nZIPS\r\n10001\r\n");
    own.write("DREKSAMC.DAT", "");
    own.write("PELLWOCHG.DAT", "");
    // Unreadable as a table: loading it would fail start-up, so a switched-off table must not be opened.
    own.write("AMC.TXT", "too short\r\n");
    platform::resetProgramState();
    QString error;
    EXPECT_EQ(LoadStartupTables(error), !c.loaded) << c.ini.toStdString();
    if (c.loaded) {
      EXPECT_EQ(error.toStdString(), "Input past end of file: AMC.TXT");
      // A failed load leaves the program-wide tables as they were.
      EXPECT_EQ(startupTables().PackageMinCount, 0);
      own.write("AMC.TXT", kAmcHead + "10010930030907500\r\n");
      ASSERT_TRUE(LoadStartupTables(error)) << error.toStdString();
      EXPECT_EQ(startupTables().AmcRowCount, 1);
      EXPECT_EQ(startupTables().AmcDirectAmount, 6500);
    } else {
      EXPECT_EQ(startupTables().AmcRowCount, 0);
      EXPECT_EQ(startupTables().AmcDirectAmount, 0);
    }
    EXPECT_EQ(startupTables().PackageMinCount, 1);
  }
}

}  // namespace

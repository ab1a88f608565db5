// Compute on the demo program folder with damaged data: a value that would make a price negative
// or turn a discount into a surcharge, and a tariff file that is missing or cut short. The user is
// told which file or setting holds what, and the window shows no figures.
#include "tests/ratingui/input_fixture.h"
#include "tests/support/allowed_file_forms.h"
#include "platform/numbers.h"
#include "tests/support/file_cuts.h"

#include <QAction>
#include <QLabel>

namespace {

FileCut bytesAt(qsizetype at, const QByteArray& bytes) {
  return [at, bytes](const QByteArray& content) { return QByteArray(content).replace(at, bytes.size(), bytes); };
}
const FileCut nulFilled = [](const QByteArray& content) { return QByteArray(content.size(), '\0'); };

class ComputeRatingTest : public RatingInputTest {
protected:
  // A fresh window on a fresh copy of the demo folder, after damage() has had its say.
  void startOver(const std::function<void()>& damage) {
    resetRatingProgramState();
    useDemoFolder();
    if (damage) damage();
    loadActive();
    ui.clear();
  }

  // Types the pair and one article row as a user does, and computes with Enter on the empty row.
  void rate(const QString& origin, const QString& dest, const QString& weight, const QString& cls) {
    typeInto(RatingFormControls().txtRatingFormOriginZip, origin);
    enter(RatingFormControls().txtRatingFormOriginZip);
    typeInto(RatingFormControls().txtRatingFormDestZip, dest);
    enter(RatingFormControls().txtRatingFormDestZip);
    typeInto(RatingFormControls().txtRatingFormWeight[0], weight);
    enter(RatingFormControls().txtRatingFormWeight[0]);
    type(focused(), cls);
    enter(focused());
    ASSERT_EQ(focused(), RatingFormControls().txtRatingFormWeight[1]);
    enter(focused());
  }

  static bool figuresShown() {
    return !RatingFormControls().lblRatingRatedAsAmt->text().isEmpty() || !shipmentFieldText(0).isEmpty() ||
           RatingFormControls().mnuRatingFilePrint->isEnabled();
  }
};

TEST_F(ComputeRatingTest, ADamagedValueIsNamedWithItsFileAndNoFiguresAreShown) {
  const auto ini = [this](const char* key, const char* value) {
    return [this, key, value] { setting("Rating", key, value); };
  };
  const QByteArray tenPercent = "1000 1000 1000 1000 1000 1000 1000 1000 1000 1000";
  const auto defaultDiscounts = [this](const QByteArray& discounts) {
    return [this, discounts] {
      folder.build("@profiles Profiles.dat\nprofile -Default-\nsingle = " + discounts + "\njoint = " + discounts +
                   "\n");
    };
  };
  const auto harborLane = [this](const char* ltl) {
    return [this, ltl] {
      folder.build(QByteArray("@lanes Harbor Supply Co.lan\nlane 10001 10099 30002 30399\nmc = 25\nltl = ") + ltl +
                   "\ntl = 45\namc = 80\n");
    };
  };
  struct Case {
    const char* what;
    std::function<void()> damage;
    const char* origin;
    const char* dest;
    const char* weight;
    QString message;  // empty: the shipment is rated
  };
  const Case cases[] = {
      {"sound demo data", {}, "10001", "30305", "500", {}},
      {"delivery surcharge below 0",
       [this] { folder.write("PELLWOCHG.DAT", "10003 1500\r\n30305 -99999\r\n60614 1800\r\n"); }, "10001", "30305",
       "500", "PELLWOCHG.DAT: delivery surcharge -99999 for 30305 is not valid"},
      {"a delivery surcharge of 0 is no surcharge", [this] { folder.write("PELLWOCHG.DAT", "30305      0\r\n"); },
       "10001", "30305", "500", {}},
      {"lane discount above 100 %", harborLane("150"), "10001", "30305", "500",
       "Harbor Supply Co.lan: discount 150 % for 10001 to 30305 is not valid"},
      {"lane discount below 0", harborLane("-20"), "10001", "30305", "500",
       "Harbor Supply Co.lan: discount -20 % for 10001 to 30305 is not valid"},
      {"lane discount of 100 %", harborLane("100"), "10001", "30305", "500", {}},
      {"profile discount below 0", defaultDiscounts("0 -500 -500 -500 -500 -500 -500 -500 -500 -500"), "30303",
       "10001", "500", "Profiles.dat: discount -5 % of profile -Default- is not valid"},
      {"profile discount above 100 %", defaultDiscounts("0 10050 10050 10050 10050 10050 10050 0 0 0"), "30303",
       "10001", "500", "Profiles.dat: discount 100.5 % of profile -Default- is not valid"},
      {"sound profile discounts", defaultDiscounts(tenPercent), "30303", "10001", "500", {}},
      {"fuel percent that is no number", ini("LTL Fuel Surcharge", "abc"), "10001", "10451", "500",
       "KOLT.INI: LTL Fuel Surcharge abc is not valid"},
      {"fuel percent below 0", ini("LTL Fuel Surcharge", "-2"), "10001", "10451", "500",
       "KOLT.INI: LTL Fuel Surcharge -2 is not valid"},
      {"truckload fuel percent with a comma", ini("TL Fuel Surcharge", "12,5"), "10001", "10451", "20000",
       "KOLT.INI: TL Fuel Surcharge 12,5 is not valid"},
      {"a damaged truckload percent does not stop a lighter shipment", ini("TL Fuel Surcharge", "abc"), "10001",
       "10451", "500", {}},
      {"an empty fuel percent is no surcharge", ini("LTL Fuel Surcharge", ""), "10001", "10451", "500", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    startOver(c.damage);
    rate(c.origin, c.dest, c.weight, "70");
    if (c.message.isEmpty()) {
      EXPECT_TRUE(ui.messages().isEmpty()) << ui.messageTexts().join("|").toStdString();
      EXPECT_TRUE(figuresShown());
      continue;
    }
    ASSERT_EQ(ui.messages().size(), 1) << ui.messageTexts().join("|").toStdString();
    EXPECT_EQ(ui.messages()[0].text, c.message);
    EXPECT_EQ(ui.messages()[0].title, "Error");
    EXPECT_FALSE(figuresShown());
    EXPECT_FALSE(RatingFormControls().cmdRatingSave->isEnabled());
    EXPECT_EQ(focused(), RatingFormControls().txtRatingFormOriginZip);
  }
}

// A lane whose data file is missing or cut short names the file after "Rates not found", when the
// destination is checked and again on Compute; a pair the tariff does not rate names none. The
// tariff specification, AFSFILE.DAT and the package tariff count with the lane's files.
TEST_F(ComputeRatingTest, ADamagedLaneFileIsNamedWhereTheLaneHasNoRates) {
  const QString notFound = "Rates not found for this pair of ZIP Codes";
  struct Case {
    const char* file;
    FileCut cut;
    const char* origin;
    const char* dest;
    const char* named;  // empty: no file named
  };
  const Case cases[] = {
      {"KST001BR.261", kFileRemoved, "10001", "10451", "KST001BR.261"},
      {"KST001BR.261", firstBytes(299), "10001", "10451", "KST001BR.261"},
      {"KST001ER.261", firstBytes(1140), "10001", "60601", "KST001ER.261"},
      {"KST001MX.261", firstBytes(300), "10001", "10451", "KST001MX.261"},
      {"KST001CM.261", kFileRemoved, "60601", "75201", "KST001CM.261"},
      {"KST001ER.261", kFileRemoved, "30303", "30601", ""},  // no rate for the pair: nothing is damaged
      // The record's deficit basis and the tariff's absolute minimum lie beyond byte 183.
      {"KST001.SPC", firstBytes(183), "10001", "30303", "KST001.SPC"},
      {"KST001.SPC", firstBytes(187), "10001", "30303", "KST001.SPC"},
      // A factor file without its factor would scale every rate to nothing.
      {"AFSFILE.DAT", firstBytes(0), "10001", "30303", "AFSFILE.DAT"},
      {"KST001AE.261", allButLastBytes(100), "75201", "10001", "KST001AE.261"},
      {"KST001LA.261", allButLastBytes(1), "10001", "10451", "KST001LA.261"},
      // The lane's minimum charges on lines 4 to 6 of the MC table.
      {"KST001MC.261", firstBytes(5 * 26), "10001", "30303", "KST001MC.261"},
      {"VNLPKGRT.261", allButLastBytes(36), "10001", "30303", "VNLPKGRT.261"},
      {"VNLPKGAA.261", allButLastBytes(20), "30303", "10016", "VNLPKGAA.261"},
      // Values the layouts rule out, in a file the lane reads.
      {"KST001.SPC", bytesAt(183, QByteArray(1, '\0')), "10001", "30303", "KST001.SPC"},  // deficit basis
      {"KST001.SPC", bytesAt(184, "\xFF\xFF\xFF\xFF"), "10001", "30303", "KST001.SPC"},  // minimum below 0
      {"KST001ER.261", nulFilled, "60601", "10001", "KST001ER.261"},
      {"KST001AE.261", nulFilled, "75201", "60601", "KST001AE.261"},
      {"VNLPKGAA.261", nulFilled, "30303", "10016", "VNLPKGAA.261"},
      {"VNLPKGAZ.261", bytesAt(0, "X"), "30303", "10016", "VNLPKGAZ.261"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " " + c.origin + " " + c.dest);
    startOver([&] { cutFile(folder, c.file, c.cut); });
    // A damaged specification is named already by the check of the points, which cannot read the
    // ZIP point file it names.
    const QString refused = QByteArray(c.file) == "KST001.SPC"
                                ? QString(10, ' ') + "Not served by Kestrel Freight Lines" + QString(8, ' ')
                                : notFound;
    const QString expected = QByteArray(c.named).isEmpty() ? notFound : refused + "\n" + c.named + " is missing or damaged.";
    // Compute on a shipment whose points were filled in without their checks.
    RatingFormControls().txtRatingFormOriginZip->setText(c.origin);
    RatingFormControls().txtRatingFormDestZip->setText(c.dest);
    RatingFormControls().txtRatingFormWeight[0]->setText("500");
    RatingFormControls().txtRatingClass[0]->setText("70");
    RatingFormControls().cmdRatingCompute->click();
    EXPECT_EQ(ui.messageTexts(), QStringList{expected});
    EXPECT_FALSE(figuresShown());

    // The destination check of the same pair (from the lane cache) says the same.
    ui.clear();
    RatingFormControls().txtRatingFormOriginZip->clear();
    RatingFormControls().txtRatingFormDestZip->clear();
    typeInto(RatingFormControls().txtRatingFormOriginZip, c.origin);
    enter(RatingFormControls().txtRatingFormOriginZip);
    typeInto(RatingFormControls().txtRatingFormDestZip, c.dest);
    enter(RatingFormControls().txtRatingFormDestZip);
    ASSERT_FALSE(ui.messages().isEmpty());
    for (const QString& text : ui.messageTexts()) EXPECT_EQ(text, expected);
    EXPECT_FALSE(figuresShown());
  }
}

// The other data files of a rating, cut short, stop Compute with the file named; whole files rate.
TEST_F(ComputeRatingTest, ADamagedDataFileIsNamedAndNoFiguresAreShown) {
  struct Case {
    const char* file;  // nullptr: the demo folder as built
    FileCut cut;
    const char* origin;
    const char* dest;
  };
  const Case cases[] = {
      {nullptr, {}, "75201", "60601"},
      {"DIRECTPT.DAT", firstBytes(74999), "75201", "60601"},
      {"DIRECTPT.DAT", firstBytes(0), "75201", "60601"},
      {"Profiles.dat", allButLastBytes(100), "10001", "30303"},
      {"Harbor Supply Co.lan", allButLastBytes(10), "10001", "30303"},
      {"AMC.TXT", allButLastBytes(5), "30303", "10001"},
      {"DREKSAMC.DAT", allButLastBytes(3), "10001", "10451"},
      {"PELLWOCHG.DAT", allButLastBytes(8), "10001", "10451"},
      // A letter where a point code's digits are.
      {"Harbor Supply Co.lan", bytesAt(0, "X"), "10001", "30303"},
      {"PROFCTL.TXT", bytesAt(0, "X"), "10001", "30303"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file ? c.file : "whole files");
    startOver([&] {
      if (c.file) cutFile(folder, c.file, c.cut);
    });
    rate(c.origin, c.dest, "1000", "85");
    if (!c.file) {
      EXPECT_TRUE(ui.messages().isEmpty()) << ui.messageTexts().join("|").toStdString();
      EXPECT_TRUE(figuresShown());
      continue;
    }
    ASSERT_EQ(ui.messages().size(), 1) << ui.messageTexts().join("|").toStdString();
    EXPECT_EQ(ui.messages()[0].text, QString("Cannot rate this shipment\n") + c.file + " is missing or damaged.");
    EXPECT_EQ(ui.messages()[0].title, "Error");
    EXPECT_FALSE(figuresShown());
    EXPECT_EQ(focused(), RatingFormControls().txtRatingFormOriginZip);
  }
}

// Charges the quote cannot print whole are refused in the weight box, naming the largest weight
// this lane and class take there: here the Canadian total of 999,999 lb of class 500 at three
// Canadian dollars to the US dollar ($367,487.63 US with its discount and fuel surcharge). The weight named rates, with every figure whole; a pound more
// is refused again.
TEST_F(ComputeRatingTest, AWeightWhoseChargesDoNotFitIsRefusedNamingTheLargestItTakes) {
  startOver([this] { setting("Rating", "Conversion Value", "3"); });
  const QRegularExpression refusal("^Weight can be at most ([0-9,]+) lb on this lane, the largest weight whose charges "
                                   "the quote prints whole \\(at most \\$999,999\\.99\\)\\.$");
  QLineEdit* box = RatingFormControls().txtRatingFormWeight[0];
  const auto expectRefused = [&] {
    EXPECT_EQ(ui.messages().size(), 1u) << ui.messageTexts().join("|").toStdString();
    EXPECT_EQ(ui.messages().value(0).title, "Error");
    // No figures of the refused rating (the earlier shipment's record may stay behind the window).
    EXPECT_TRUE(RatingFormControls().lblRatingRatedAsAmt->text().isEmpty());
    EXPECT_FALSE(RatingFormControls().mnuRatingFilePrint->isEnabled());
    EXPECT_EQ(focused(), box);
    EXPECT_EQ(box->selectedText(), box->text());
    return refusal.match(ui.messages().value(0).text);
  };

  rate("10001", "30303", "999999", "500");
  const QRegularExpressionMatch named = expectRefused();
  ASSERT_TRUE(named.hasMatch()) << ui.messageTexts().join("|").toStdString();
  const qint64 largest = named.captured(1).remove(',').toLongLong();
  ASSERT_GT(largest, 100000);
  ASSERT_LT(largest, 999999);

  ui.clear();
  rate("10001", "30303", QString::number(largest), "500");
  EXPECT_TRUE(ui.messages().isEmpty()) << ui.messageTexts().join("|").toStdString();
  EXPECT_TRUE(figuresShown());
  const double canadian = shipmentFieldValue(67);
  EXPECT_LE(canadian, 999999.99);
  // Within a pound's charge of the field's end, at about $1.10 a pound in Canadian dollars.
  EXPECT_GT(canadian, 999999.99 - 10);

  ui.clear();
  rate("10001", "30303", QString::number(largest + 1), "500");
  EXPECT_EQ(expectRefused().captured(1).remove(',').toLongLong(), largest);
}

// A file that only shows text beside the points never stops a rating: what it would show stays
// blank, and its damage is told once for each version of the file, naming it.
TEST_F(ComputeRatingTest, ADamagedTerminalOrCityFileIsToldOnceAndTheLaneIsRated) {
  for (const bool cityFile : {false, true}) {
    const char* file = cityFile ? "USCITY.DAT" : "TERMDATA.DAT";
    SCOPED_TRACE(file);
    const QString told = QString(cityFile ? "City names cannot be shown" : "Terminals and service times cannot be shown") +
                         "\n" + file + " is missing or damaged.";
    startOver([&] { cutFile(folder, file, allButLastBytes(1)); });
    QLabel* const label =
        cityFile ? RatingFormControls().lblRatingOriginCityState : RatingFormControls().lblRatingOriginTerm;
    rate("10001", "10451", "1000", "85");
    EXPECT_EQ(ui.messageTexts(), QStringList{told});
    EXPECT_TRUE(figuresShown());
    EXPECT_TRUE(label->text().trimmed().isEmpty()) << label->text().toStdString();

    ui.clear();
    rate("10001", "30303", "1000", "85");
    EXPECT_TRUE(ui.messages().isEmpty()) << ui.messageTexts().join("|").toStdString();
    EXPECT_TRUE(figuresShown());

    // Another version of the file is told again.
    cutFile(folder, file, allButLastBytes(1));
    ui.clear();
    rate("10001", "10451", "1000", "85");
    EXPECT_EQ(ui.messageTexts(), QStringList{told});
    EXPECT_TRUE(figuresShown());
  }
}

// A data file in a form its layout allows (free bytes filled, columns that are not read written,
// the other line-end forms of a text table) rates every lane exactly as the demo folder's: the
// whole shipment record, every figure and text of it, is the same.
TEST_F(ComputeRatingTest, FilesInEveryFormTheirLayoutAllowsRateAsTheDemo) {
  struct Lane {
    const char* origin;
    const char* dest;
    const char* weight;
    const char* cls;
  };
  const Lane lanes[] = {
      {"10001", "30303", "1000", "85"},  // base rates, the Harbor Supply Co lane
      {"75201", "60601", "1000", "85"},  // discounts built into the rates, adjustment record
      {"60601", "10001", "1000", "85"},  // an exception lane
      {"30303", "10001", "500", "70"},   // -Default- with the AMC table
      {"10001", "30305", "500", "70"},   // a delivery surcharge
      {"60601", "75201", "10", "50"},    // the lane minimum
      {"10001", "60606", "3", "70"},     // a package lane with an area
  };
  const auto shipmentRecords = [&] {
    QStringList records;
    for (const Lane& lane : lanes) {
      ui.clear();
      RatingFormControls().txtRatingFormOriginZip->clear();
      RatingFormControls().txtRatingFormDestZip->clear();
      RatingFormControls().txtRatingFormWeight[0]->clear();
      RatingFormControls().txtRatingClass[0]->clear();
      rate(lane.origin, lane.dest, lane.weight, lane.cls);
      QStringList fields;
      // The delivery surcharge is the text of its columns, blanks kept: its value is compared.
      for (int16_t slot = 0; slot < 69; ++slot) fields << shipmentFieldText(slot);
      fields << QString::number(platform::numericValue(shipmentFieldText(69)));
      records << QString(lane.origin) + "-" + lane.dest + ": " + ui.messageTexts().join("|") + " " + fields.join("|");
    }
    return records;
  };
  startOver({});
  const QStringList plain = shipmentRecords();
  startOver({});
  rate("10001", "30303", "1000", "85");
  EXPECT_EQ(shipmentFieldText(66), "163.81");

  const auto onFile = [this](const char* name, const FileForm& form) {
    return [this, name, form] { folder.write(name, form(folder.read(name))); };
  };
  struct Variant {
    std::string what;
    std::function<void()> apply;
  };
  std::vector<Variant> variants = {
      {"60 NUL bytes before the class factor tables",
       onFile("KST001BR.261", [](const QByteArray& c) { return withFillerBeforeFactorTables(c, 60, '\0'); })},
      {"61 0xFF bytes before the class factor tables",
       onFile("KST001BR.261", [](const QByteArray& c) { return withFillerBeforeFactorTables(c, 61, '\xFF'); })},
      {"a star in column 6 of every delivery surcharge row", onFile("PELLWOCHG.DAT", withColumn(6, '*'))},
      {"text in the columns no reader reads",
       [&] {
         onFile("PELLWOCHG.DAT", withTextAfter(12))();
         onFile("KST001MC.261", withColumn(8, 'X'))();
         onFile("AMC.TXT", withTextAfter(17, 8))();
         onFile("DREKSAMC.DAT", withTextAfter(25))();
         onFile("VNLPKGAZ.261", withTextAfter(11))();
         onFile("PROFCTL.TXT", withTextAfter(24))();
         onFile("KST001.SPC", [](const QByteArray& c) { return c + "NOT READ"; })();
       }},
  };
  for (const TextTableForm& form : textTableForms()) {
    variants.push_back({std::string("every text table with ") + form.what, [&, form] {
                          for (const char* table : demoTextTables()) onFile(table, form.form)();
                        }});
  }
  for (const Variant& variant : variants) {
    SCOPED_TRACE(variant.what);
    startOver(variant.apply);
    const QStringList records = shipmentRecords();
    for (qsizetype i = 0; i < plain.size(); ++i) EXPECT_EQ(records[i], plain[i]);
  }
}

}  // namespace

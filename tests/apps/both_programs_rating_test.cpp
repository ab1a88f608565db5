// Both programs rate a shipment through the one lane rating: the same shipments rated on the demo
// program folder through each program as its user rates them (Tarvex's window typed and computed,
// Ladvex's bill printed with rates on the recording printer) must give the same figures to the cent
// or both refuse.
#include "engine/main_module.h"
#include "engine/startup_tables.h"
#include "lading/bol_stores.h"
#include "tests/lading/frm_bol_test_access.h"
#include "ladingprint/frm_print.h"
#include "platform/gui/printer.h"
#include "platform/numbers.h"
#include "platform/program_state.h"
#include "tests/ratingui/input_fixture.h"
#include "tests/support/data_file_damages.h"
#include "tests/support/recording_printer.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QSet>
#include <QRegularExpression>
#include <cctype>
#include <cmath>
#include <map>
#include <vector>

namespace {

struct Article {
  const char* weight;
  const char* cls;
};

struct Shipment {
  const char* what;
  const char* origin;
  const char* dest;
  std::vector<Article> articles;
};

// Every point of the shipments below, in both address books of Ladvex.
const char* const kPoints[] = {"10001", "10010", "10451", "30303", "30305", "30601", "60601", "60606",
                               "60614", "60706", "75201", "75204", "75401", "K7L 1A1"};

QByteArray addressBooks() {
  QByteArray records;
  for (const char* zip : kPoints) {
    records += QByteArray("record \"POINT ") + zip + "\"\ncity = \"CITY " + zip + "\"\nstate = NY\nzip = \"" + zip +
               "\"\n";
  }
  return "@shippers SHIPPER.DAT\n" + records + "@consignees CONSIGNE.DAT\n" + records;
}

// An amount in cents from a dollar text of the current shipment record ("432", "43.2", ".5").
int64_t slotCents(int16_t slot) { return std::llround(platform::numericValue(shipmentFieldText(slot)) * 100); }

// An amount as the bill prints it ("$1,234.50", "$293.76-"); 0 for blanks.
int64_t printedCents(const QString& text) {
  static const QRegularExpression amount(QStringLiteral("\\$([0-9,]+)\\.([0-9]{2})"));
  const QRegularExpressionMatch m = amount.match(text);
  if (!m.hasMatch()) return 0;
  return QString(m.captured(1)).remove(',').toLongLong() * 100 + m.captured(2).toLongLong();
}

// The figures a user reads of a rated shipment, in one line to compare.
struct Figures {
  QString ratedAs;
  QList<int64_t> lines;  // rate and charge of each article, cents; none for a package, 0 and 0 for
                         // an article without a charge of its own (a minimum charge)
  int64_t subtotal = 0;
  int64_t discountPercent = 0;  // hundredths
  int64_t discount = 0;
  int64_t fuel = 0;
  int64_t delivery = 0;
  int64_t total = 0;

  std::string text() const {
    QStringList amounts;
    for (int64_t cents : lines) amounts << QString::number(cents);
    return QStringLiteral("rated as %1 | lines %2 | subtotal %3 | discount %4 %5 | fuel %6 | delivery %7 | total %8")
        .arg(ratedAs, amounts.join(' '))
        .arg(subtotal)
        .arg(discountPercent)
        .arg(discount)
        .arg(fuel)
        .arg(delivery)
        .arg(total)
        .toStdString();
  }
};

const std::string kNoFigures = "no figures";

class LaneRatingTest : public RatingInputTest {
protected:
  void SetUp() override {
    RatingInputTest::SetUp();
    useDemoFolder();
    folder.build(addressBooks());
    installBillOfLadingPrinting();
    frmBOL::setSplashMinimumForTests(0);
  }
  // What the user was told, but for the notices of files that only show text beside the points,
  // which never stop a rating.
  QStringList refusals() const {
    QStringList texts = ui.messageTexts();
    texts.removeIf([](const QString& text) {
      return text.startsWith(QStringLiteral("Terminals and service times cannot be shown")) ||
             text.startsWith(QStringLiteral("City names cannot be shown"));
    });
    return texts;
  }

  // Ladvex started afresh on the folder, as its start-up does, printing on the recording printer.
  void startLadvex() {
    platform::resetProgramState();
    QString error;
    ASSERT_TRUE(LoadProgramData(folder.path(), error)) << error.toStdString();
    ProgramSection("BOL", "SET");
    installBillOfLadingPrinting();
    frmBOL::setSplashMinimumForTests(0);
    platform::setPrinterForTests(&printer);
  }

  // Tarvex started afresh: the points typed and each ended by Enter, the articles typed row by
  // row with Enter, and Enter on the first empty box computes. The profile the pair chose is
  // given back.
  std::string rateInTarvex(const Shipment& s, QString& profile) {
    resetRatingProgramState();
    loadActive();
    ui.clear();
    typePair(s.origin, s.dest);
    profile = RatingFormControls().cboRatingProfile->currentText();
    // A lane refused when its points are checked is not rated.
    if (refusals().isEmpty()) {
      for (size_t row = 0; row < s.articles.size(); ++row) {
        typeInto(RatingFormControls().txtRatingFormWeight[row], s.articles[row].weight);
        enter(focused());
        // The class box, selected whole, may show the profile's default class: typed over, or
        // deleted for a shipment without classes, whose empty class box computes at once.
        if (!*s.articles[row].cls) QTest::keyClick(focused(), Qt::Key_Delete);
        else type(focused(), s.articles[row].cls);
        enter(focused());
      }
      if (*s.articles.back().cls) enter(focused());  // the next, empty, weight box computes
    }
    if (RatingFormControls().lblRatingRatedAsAmt->text().isEmpty()) {
      EXPECT_FALSE(refusals().isEmpty());
      return kNoFigures;
    }
    EXPECT_TRUE(refusals().isEmpty()) << refusals().join('|').toStdString();

    static const QHash<QString, QString> words = {
        {"A", "ACTUAL"}, {"D", "DEFICIT"}, {"M", "MINIMUM"}, {"B", "ABSOLUTE MC"}, {"P", "PACKAGE"}};
    Figures f;
    f.ratedAs = words.value(shipmentFieldText(ShipmentSlot::RatedAs), shipmentFieldText(ShipmentSlot::RatedAs));
    if (f.ratedAs != "PACKAGE") {
      for (int n = 1; n <= int(s.articles.size()); ++n) {
        f.lines << slotCents(ShipmentSlot::articleRate(n)) << slotCents(ShipmentSlot::articleCharge(n));
      }
    }
    f.subtotal = slotCents(ShipmentSlot::RatedAsCharge);
    f.discountPercent = slotCents(ShipmentSlot::DiscountPercent);
    f.discount = slotCents(ShipmentSlot::DiscountAmount);
    f.fuel = slotCents(ShipmentSlot::FuelSurcharge);
    f.delivery = std::llround(platform::numericValue(shipmentFieldText(ShipmentSlot::DeliverySurcharge)));
    f.total = (f.fuel != 0 ? slotCents(ShipmentSlot::ChargeWithFuel) : slotCents(ShipmentSlot::RatedCharge)) +
              f.delivery;
    return f.text();
  }

  // Ladvex's bill of the pair with the articles and the shipper number of the profile, printed
  // with rates: Print, and OK in the print dialog.
  std::string rateInLadvex(const Shipment& s, const QString& profile) {
    startLadvex();
    ui.clear();
    frmBOLTestAccess form = BolControls();
    form.window.Form_Load();
    QApplication::setActiveWindow(&form.window);
    EXPECT_TRUE(QTest::qWaitForWindowActive(&form.window));
    for (auto [party, zip] : {std::pair{&CurrentShipperKey, s.origin}, std::pair{&CurrentConsigneeKey, s.dest}}) {
      QString name = QStringLiteral("POINT ") + zip, city = QStringLiteral("CITY ") + zip;
      party("PUT", name, city);
    }
    form.txtShipperName->setText(QStringLiteral("POINT ") + s.origin);
    form.txtConsigneeName->setText(QStringLiteral("POINT ") + s.dest);
    for (int i = 0; i < 10; ++i) {
      const bool article = i < int(s.articles.size());
      QString packages = article ? "1" : "", mark, description = article ? QString("CRATES %1").arg(QChar('A' + i)) : "",
              weight = article ? s.articles[i].weight : "", cls = article ? s.articles[i].cls : "";
      ArticleLineStore("PUT", i, packages, mark, description, weight, cls);
    }
    form.txtShipperNo->setFocus(Qt::MouseFocusReason);
    form.txtShipperNo->selectAll();
    QTest::keyClicks(form.txtShipperNo, profile == "-Default-" ? QString() : profile);
    form.cmdPrint->setEnabled(true);

    printer.clearLog();
    ui.answerNextModal([](QDialog& dialog) {
      QTest::mouseClick(static_cast<frmPrint&>(dialog).cmdOK, Qt::LeftButton);
      return dialog.result();
    });
    QTest::mouseClick(form.cmdPrint, Qt::LeftButton);
    const QStringList printed = printer.printedLines();
    if (printed.isEmpty()) {
      EXPECT_FALSE(ui.messages().isEmpty());
      return kNoFigures;
    }
    EXPECT_TRUE(ui.messages().isEmpty()) << ui.messageTexts().join('|').toStdString();

    const auto on = [&printed](const QString& start) {
      const QStringList found = printed.filter(QRegularExpression("^" + QRegularExpression::escape(start)));
      return found.isEmpty() ? QString() : found.first().mid(start.size());
    };
    Figures f;
    static const QRegularExpression ratedAs(QStringLiteral("Rated as *(.*)$"));
    for (const QString& line : printed) {
      const QRegularExpressionMatch m = ratedAs.match(line);
      if (m.hasMatch()) f.ratedAs = m.captured(1).trimmed();
    }
    if (f.ratedAs != "PACKAGE") {
      static const QRegularExpression amounts(QStringLiteral("\\$[0-9,]+\\.[0-9]{2}"));
      for (int i = 0; i < int(s.articles.size()); ++i) {
        const QStringList line = printed.filter(QString("CRATES %1").arg(QChar('A' + i)));
        EXPECT_EQ(line.size(), 1);
        QList<int64_t> rateAndCharge;
        for (QRegularExpressionMatchIterator it = amounts.globalMatch(line.value(0)); it.hasNext();) {
          rateAndCharge << printedCents(it.next().captured());
        }
        f.lines << (rateAndCharge.size() == 2 && rateAndCharge[1] != 0 ? rateAndCharge : QList<int64_t>{0, 0});
      }
    }
    f.subtotal = printedCents(on("Line-haul charges"));
    const QString discountLine = on("Discount ");
    const QRegularExpressionMatch percent = QRegularExpression("^([0-9.]+)%").match(discountLine);
    f.discountPercent = percent.hasMatch() ? std::llround(percent.captured(1).toDouble() * 100) : 0;
    f.discount = printedCents(discountLine);
    f.fuel = printedCents(on("Fuel surcharge"));
    f.delivery = printedCents(on("Delivery surcharge"));
    f.total = printedCents(on("TOTAL CHARGES"));
    return f.text();
  }

  // Each shipment through both programs: the same figures, or no figures from either.
  void expectEqualFigures(const std::vector<Shipment>& shipments) {
    for (const Shipment& s : shipments) {
      SCOPED_TRACE(std::string(s.what) + ": " + s.origin + " to " + s.dest);
      QString profile;
      const std::string tarvex = rateInTarvex(s, profile);
      const std::string ladvex = rateInLadvex(s, profile);
      EXPECT_EQ(tarvex, ladvex) << "profile " << profile.toStdString();
    }
  }

  RecordingPrinter printer;
};

// The README's lanes to try, each as the README rates it or at 1000 lb of class 85.
TEST_F(LaneRatingTest, TheReadmeLanesGiveTheSameFiguresInBothPrograms) {
  expectEqualFigures({
      {"a next-day lane under -Default- and the AMC table's default", "10001", "10451", {{"1000", "85"}}},
      {"Harbor Supply Co's lane, 68 % off", "10001", "30303", {{"1000", "85"}}},
      {"Prairie Feed & Grain's discounts built into the rates", "75201", "60601", {{"1000", "85"}}},
      {"from a partner point, joint line", "75401", "60601", {{"1000", "85"}}},
      {"partner to not direct", "75401", "60706", {{"1000", "85"}}},
      {"direct to not direct", "75201", "60706", {{"1000", "85"}}},
      {"-Default- between two direct points", "30303", "10001", {{"1000", "85"}}},
      {"a package raised to the package minimum", "10001", "30303", {{"3", ""}}},
      {"raised to the lane minimum", "60601", "75201", {{"10", "50"}}},
      {"a pair without rates", "30303", "30601", {{"1000", "85"}}},
      {"a Canadian postal code the demo tariff does not serve", "10001", "K7L 1A1", {{"1000", "85"}}},
  });
}

// Shipments the README does not name: other pairs, weights across the groups, several articles,
// deficit weight, truckload weights, class exceptions, package weights, a delivery surcharge and
// articles neither program rates.
TEST_F(LaneRatingTest, OtherShipmentsGiveTheSameFiguresInBothPrograms) {
  expectEqualFigures({
      {"deficit weight with a discount", "10001", "30303", {{"480", "150"}}},
      {"deficit weight without one", "30303", "10001", {{"480", "85"}}},
      {"the minimum charge with a discount", "10001", "60601", {{"250", "50"}}},
      {"Harbor Supply Co's second lane", "10001", "30601", {{"2500", "70"}}},
      {"two articles", "10001", "10451", {{"500", "70"}, {"250", "92.5"}}},
      {"five articles in four classes", "10001", "30303",
       {{"120", "55"}, {"75", "100"}, {"1200", "70"}, {"60", "250"}, {"900", "70"}}},
      {"a class rated as another for the profile", "75201", "60601", {{"1000", "77.5"}}},
      {"truckload weight, the truckload fuel percent", "75201", "60601", {{"20000", "85"}}},
      {"the heaviest group", "60601", "10001", {{"42000", "50"}}},
      {"just below truckload fuel", "10001", "30303", {{"19999", "65"}}},
      {"a package", "10001", "30303", {{"50", ""}}},
      {"the heaviest package", "30303", "10010", {{"200", ""}}},
      {"a package between ZIPs without its minimum", "30303", "10010", {{"3", ""}}},
      {"the lane minimum the other way round", "75204", "60614", {{"10", "50"}}},
      {"a delivery surcharge", "10001", "30305", {{"1000", "100"}}},
      {"a package with a delivery surcharge", "10001", "30305", {{"10", ""}}},
      {"a pound with a class rated as a package", "60601", "30303", {{"1", "50"}}},
      {"the absolute minimum of the profile's lane", "10001", "30303", {{"250", "85"}}},
      {"Lone Star Fixtures' profile", "75201", "30303", {{"700", "85"}}},
      {"no class and too heavy for a package", "10001", "30303", {{"201", ""}}},
  });
}

// With half off every rate of -Default-, a light shipment falls below the AMC table's amount of
// its pair: the direct amount between two direct points, a row's, the default.
TEST_F(LaneRatingTest, TheAmcTableGivesTheSameMinimumInBothPrograms) {
  const QByteArray half = "5000 5000 5000 5000 5000 5000 5000 5000 5000 5000";
  folder.build("@profiles Profiles.dat\nprofile -Default-\nsingle = " + half + "\njoint = " + half + "\n");
  expectEqualFigures({
      {"two direct points", "30303", "10001", {{"210", "50"}}},
      {"a row of the table", "60706", "10001", {{"210", "50"}}},
      {"no row", "10001", "10451", {{"210", "50"}}},
      {"above the table's amount", "30303", "10001", {{"2000", "85"}}},
  });
}

// Each damage of each data file a rating reads, rated on lanes that read that file, against the
// whole folder's figures: each program either refuses and names the damaged file, or gives the
// whole folder's figures. Files that only show text beside the points never stop a rating.
// One case a data file, so that the cases share out among the test runs.

const Shipment kHarborLane = {"Harbor Supply Co's lane, a lane file and the MC table", "10001", "30303",
                              {{"1000", "85"}}};
const Shipment kPrairieLane = {"Prairie Feed & Grain's lane between direct points", "75201", "60601",
                               {{"1000", "85"}}};
const Shipment kExceptionLane = {"an exception lane with the prefix-pair adjustment", "10001", "60601",
                                 {{"1000", "85"}}};
const Shipment kDallasAdjustLane = {"the Dallas points' adjustment record", "75201", "10001", {{"1000", "85"}}};
const Shipment kPackageLane = {"a package raised to the package minimum", "10001", "30303", {{"3", ""}}};
const Shipment kLastPackageZipLane = {"a package to the last qualifying ZIP", "10001", "60606", {{"3", ""}}};
const Shipment kPackageAreaLane = {"a package to a ZIP with an area addition", "30303", "10010", {{"3", ""}}};
const Shipment kLaneMinimumLane = {"the CM table and the lane minimum", "60601", "75201", {{"10", "50"}}};
const Shipment kDeliveryLane = {"a delivery surcharge", "10001", "30305", {{"1000", "100"}}};
const Shipment kLoneStarLane = {"Lone Star Fixtures' lane", "75201", "30303", {{"700", "85"}}};
const Shipment kDefaultLane = {"-Default- between direct points with the AMC table", "30303", "10001",
                               {{"210", "50"}}};

struct FileLanes {
  const char* file;
  std::vector<Shipment> lanes;
};

// The lanes that read each file.
const std::vector<FileLanes>& lanesReading() {
  static const std::vector<FileLanes> table = {
      {"KST001.SPC", {kHarborLane}},
      {"KST001ZB.261", {kHarborLane}},
      {"KST001MX.261", {kExceptionLane}},
      {"KST001BR.261", {kHarborLane}},
      {"KST001ER.261", {kExceptionLane}},
      {"KST001AE.261", {kExceptionLane, kDallasAdjustLane}},
      {"KST001LA.261", {kExceptionLane}},
      {"KST001MC.261", {kHarborLane}},
      {"KST001CM.261", {kLaneMinimumLane}},
      {"AFSFILE.DAT", {kHarborLane}},
      {"VNLPKGZB.261", {kLastPackageZipLane}},
      {"VNLPKGMX.261", {kPackageLane}},
      {"VNLPKGRT.261", {kPackageLane}},
      {"VNLPKGAA.261", {kPackageAreaLane}},
      {"VNLPKGAZ.261", {kPackageAreaLane}},
      {"VARNELDP.DAT", {kLastPackageZipLane}},
      {"AMC.TXT", {kDefaultLane}},
      {"PACKAGEMC.DAT", {kPackageLane}},
      {"DREKSAMC.DAT", {kLaneMinimumLane}},
      {"PELLWOCHG.DAT", {kDeliveryLane}},
      {"DIRECTPT.DAT", {kPrairieLane}},
      {"Profiles.dat", {kPrairieLane, kLoneStarLane}},
      {"Harbor Supply Co.lan", {kHarborLane}},
      {"PROFCTL.TXT", {kPrairieLane}},
      // Files that only show text: terminals, service times, city names.
      {"TERMDATA.DAT", {kHarborLane}},
      {"ZIPTERM.DAT", {kHarborLane}},
      {"CANTERM.DAT", {kHarborLane}},
      {"USCITY.DAT", {kHarborLane}},
  };
  return table;
}

bool onlyShowsText(const QString& file) {
  return file == "TERMDATA.DAT" || file == "ZIPTERM.DAT" || file == "CANTERM.DAT" || file == "USCITY.DAT";
}

// The record length of a file for the generic damages (text tables 0, files of bytes 1).
DemoDataFile demoDataFile(const char* name) {
  for (const DemoDataFile& file : demoDataFiles())
    if (QByteArrayView(file.name) == name) return file;
  if (QByteArrayView(name) == "TERMDATA.DAT") return {name, 200, -1};
  if (QByteArrayView(name) == "CANTERM.DAT") return {name, 13, -1};
  return {name, 1, -1};  // ZIPTERM.DAT, USCITY.DAT
}

// The damages of a file: those of its layout, and the ones a lane of it cannot be told apart from
// whole but for the record it is pointed to.
std::vector<DataFileDamage> damagesOf(const DemoDataFile& file, const QByteArray& whole) {
  std::vector<DataFileDamage> damages = dataFileDamages(file, whole);
  const QByteArrayView name(file.name);
  if (name == "KST001LA.261") damages.push_back({"one byte longer", whole + QByteArray(1, '\0')});
  if (name == "Profiles.dat") damages.push_back({"cut to its first two profiles", whole.left(1000)});
  // The last qualifying ZIP, 60606, is cut off.
  if (name == "VARNELDP.DAT") damages.push_back({"cut before ZIP 60606", whole.left(60605)});
  if (name == "VNLPKGZB.261") damages.push_back({"cut before ZIP 60606", whole.left(60605 * 2)});
  return damages;
}

// A line of the messages that names the file as damaged ("X is missing or damaged.", "X or Y is
// missing or damaged.").
bool namesDamagedFile(const QString& told, const QString& file) {
  for (const QString& line : told.split('\n')) {
    if (line.endsWith(QStringLiteral(" is missing or damaged.")) && line.contains(file)) return true;
  }
  return false;
}

// Damages the layout cannot tell from a whole file, with the lanes whose figures they change: a
// table cut after a whole line or record, a value changed to another valid one. Both programs
// still rate them alike.
bool undetectable(const QString& file, const QString& damage) {
  static const QSet<QString> cases = {
      // A table of ranges cut after a whole line: the lines left are a whole table that lacks the
      // lane's minimum.
      "DREKSAMC.DAT: cut before its last line",
      // Area keys cut after a whole line, or none at all: a whole table without the
      // destination's area.
      "VNLPKGAZ.261: cut before its last line",
      "VNLPKGAZ.261: empty",
      // A map of zeros is a map of prefix pairs without adjustments.
      "KST001LA.261: NUL-filled",
  };
  return cases.contains(file + ": " + damage);
}

class DamagedDataFileTest : public LaneRatingTest, public ::testing::WithParamInterface<size_t> {
protected:
  struct Whole {
    std::string tarvex, ladvex;
    QString profile;
  };
  // The whole folder's figures of a lane, rated once for the run.
  Whole wholeFigures(const Shipment& lane) {
    static std::map<std::string, Whole> rated;
    const std::string key = std::string(lane.origin) + ">" + lane.dest + " " + lane.articles.front().weight + "/" +
                            lane.articles.front().cls;
    auto it = rated.find(key);
    if (it == rated.end()) {
      Whole whole;
      whole.tarvex = rateInTarvex(lane, whole.profile);
      whole.ladvex = rateInLadvex(lane, whole.profile);
      EXPECT_NE(whole.tarvex, kNoFigures) << key;
      EXPECT_EQ(whole.tarvex, whole.ladvex) << key;
      it = rated.emplace(key, whole).first;
    }
    return it->second;
  }
};

TEST_P(DamagedDataFileTest, IsNamedOrRatesAsTheWholeFolder) {
  const FileLanes& entry = lanesReading().at(GetParam());
  const QString name = QString::fromLatin1(entry.file);
  std::vector<Whole> whole;
  for (const Shipment& lane : entry.lanes) whole.push_back(wholeFigures(lane));
  const QByteArray content = folder.read(name);
  ASSERT_FALSE(content.isEmpty()) << entry.file;

  std::vector<DataFileDamage> damages = damagesOf(demoDataFile(entry.file), content);
  // A file that cannot be read where a missing one has a meaning of its own (none, no factor, no
  // adjustment, no lanes, the profile the user chose).
  static const QSet<QString> missingMeansNone = {
      "DIRECTPT.DAT", "AFSFILE.DAT",  "KST001LA.261", "VNLPKGZB.261", "VNLPKGAA.261", "VARNELDP.DAT",
      "Profiles.dat", "PROFCTL.TXT",  "Harbor Supply Co.lan", "TERMDATA.DAT", "USCITY.DAT"};
  if (missingMeansNone.contains(name)) damages.push_back({"a folder in its place", {}});
  for (const DataFileDamage& damage : damages) {
    SCOPED_TRACE(std::string(entry.file) + ": " + damage.what.toStdString());
    if (damage.what == "a folder in its place") {
      QFile::remove(folder.filePath(name));
      ASSERT_TRUE(QDir(folder.path()).mkdir(name));
    } else {
      folder.write(name, damage.content);
    }
    platform::resetProgramState();
    QString error;
    // Both programs start through this one load: when it fails neither starts, and it names the file.
    if (!LoadProgramData(folder.path(), error)) {
      EXPECT_TRUE(error.contains(name)) << error.toStdString();
    } else {
      for (size_t l = 0; l < entry.lanes.size(); ++l) {
        const Shipment& lane = entry.lanes[l];
        SCOPED_TRACE(std::string(lane.what) + ": " + lane.origin + " to " + lane.dest);
        QString profile;
        const std::string tarvex = rateInTarvex(lane, profile);
        const QString tarvexTold = ui.messageTexts().join('\n');
        const std::string ladvex = rateInLadvex(lane, whole[l].profile);
        const QString ladvexTold = ui.messageTexts().join('\n');
        if (onlyShowsText(name)) {
          EXPECT_EQ(tarvex, whole[l].tarvex) << tarvexTold.toStdString();
          EXPECT_EQ(ladvex, whole[l].ladvex) << ladvexTold.toStdString();
          EXPECT_LE(tarvexTold.count(name), 1) << tarvexTold.toStdString();
          continue;
        }
        if (undetectable(name, damage.what)) {
          EXPECT_EQ(tarvex, ladvex);
          if (tarvex == kNoFigures) EXPECT_TRUE(namesDamagedFile(tarvexTold, name)) << tarvexTold.toStdString();
          continue;
        }
        if (tarvex != whole[l].tarvex)
          EXPECT_EQ(tarvex, kNoFigures) << "Tarvex priced a damaged file: " << tarvexTold.toStdString();
        if (tarvex == kNoFigures)
          EXPECT_TRUE(namesDamagedFile(tarvexTold, name)) << "Tarvex: " << tarvexTold.toStdString();
        if (ladvex != whole[l].ladvex)
          EXPECT_EQ(ladvex, kNoFigures) << "Ladvex priced a damaged file: " << ladvexTold.toStdString();
        if (ladvex == kNoFigures)
          EXPECT_TRUE(namesDamagedFile(ladvexTold, name)) << "Ladvex: " << ladvexTold.toStdString();
      }
    }
    QDir(folder.filePath(name)).removeRecursively();
    folder.write(name, content);
  }
}

INSTANTIATE_TEST_SUITE_P(EachDataFile, DamagedDataFileTest, ::testing::Range(size_t(0), lanesReading().size()),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                           std::string name = lanesReading().at(info.param).file;
                           for (char& c : name)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name;
                         });

}  // namespace

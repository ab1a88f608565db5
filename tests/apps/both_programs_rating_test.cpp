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

#include <QHash>
#include <QRegularExpression>
#include <cctype>
#include <cmath>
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
const char* const kPoints[] = {"10001", "10010", "10451", "30303", "30305", "30601", "60601", "60614",
                               "60706", "75201", "75204", "75401", "K7L 1A1"};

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
    if (ui.messages().isEmpty()) {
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
      EXPECT_FALSE(ui.messages().isEmpty());
      return kNoFigures;
    }
    EXPECT_TRUE(ui.messages().isEmpty()) << ui.messageTexts().join('|').toStdString();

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

// Each damage of each data file a rating reads, on the lane that reads most of them (a profile
// picked by the control file, with a lane file, between two direct points): both programs refuse
// and name the damaged file, or, where the layout cannot tell the damage from a whole file, both
// give the same figures.
// One case a data file, so that the cases share out among the test runs.
class DamagedDataFileTest : public LaneRatingTest, public ::testing::WithParamInterface<size_t> {};

TEST_P(DamagedDataFileTest, IsNamedByBothProgramsOrRatesAlikeInBoth) {
  const Shipment lane = {"Harbor Supply Co's lane", "10001", "30303", {{"1000", "85"}}};
  {
    const DemoDataFile& file = demoDataFiles().at(GetParam());
    // The accessorial file is read by the accessorial dialog alone.
    if (QByteArrayView(file.name) == "ACCESS.DAT") GTEST_SKIP() << "read by the accessorial dialog alone";
    const QByteArray whole = folder.read(file.name);
    const QString named = QString::fromLatin1(file.name) + " is missing or damaged.";
    for (const DataFileDamage& damage : dataFileDamages(file, whole)) {
      SCOPED_TRACE(std::string(file.name) + ": " + damage.what.toStdString());
      folder.write(file.name, damage.content);
      // Both programs start through this one load: when it fails neither starts, and it names the file.
      platform::resetProgramState();
      QString error;
      if (!LoadProgramData(folder.path(), error)) {
        EXPECT_TRUE(error.contains(QString::fromLatin1(file.name))) << error.toStdString();
      } else {
        QString profile;
        const std::string tarvex = rateInTarvex(lane, profile);
        const QString tarvexTold = ui.messageTexts().join('\n');
        const std::string ladvex = rateInLadvex(lane, QStringLiteral("Harbor Supply Co"));
        const QString ladvexTold = ui.messageTexts().join('\n');
        if (tarvex == kNoFigures || ladvex == kNoFigures) {
          EXPECT_EQ(tarvex, kNoFigures);
          EXPECT_EQ(ladvex, kNoFigures);
          EXPECT_TRUE(tarvexTold.contains(named)) << "Tarvex: " << tarvexTold.toStdString();
          EXPECT_TRUE(ladvexTold.contains(named)) << "Ladvex: " << ladvexTold.toStdString();
        } else {
          EXPECT_EQ(tarvex, ladvex);
        }
      }
      folder.write(file.name, whole);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EachDataFile, DamagedDataFileTest, ::testing::Range(size_t(0), demoDataFiles().size()),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                           std::string name = demoDataFiles().at(info.param).name;
                           for (char& c : name)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name;
                         });

}  // namespace

// The address books on disk: record layouts byte for byte, replace in place and append, article
// templates, lookups that miss, removal, the lists the dialogs show, and saves that cannot read,
// lock or write the book.
#include "lading/address_book.h"
#include "lading/address_lists.h"
#include "lading/bol_stores.h"
#include "platform/file_lock.h"
#include "platform/file_ops.h"
#include "platform/save_failures.h"
#include "tests/support/file_fault_sweep.h"
#include "tests/support/program_folder.h"
#include "tests/support/scripted_interaction.h"

#include <QFile>
#include <cerrno>
#include <sys/file.h>
#include <sys/wait.h>
#include <csignal>
#include <fcntl.h>
#include <future>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A record as the layout says: texts blank-padded at their offsets, blanks elsewhere.
QByteArray blankRecord(int length) { return QByteArray(length, ' '); }
void place(QByteArray& record, int offset, const QByteArray& text) { record.replace(offset, text.size(), text); }

const AddressDetails kAcme{"ACME SUPPLY", "100 MAIN ST", "DALLAS", "TX", "75201-1234", "214-555-0100", QString()};

// Three shippers, built by the builder, in this file order.
const QByteArray kThreeShippers =
    "@shippers SHIPPER.DAT\n"
    "record \"Zenith Tools\"\ncity = \"HARBOR CITY\"\naddress = \"1 Dock St\"\n"
    "record \"acme supply\"\ncity = \"DALLAS\"\naddress = \"2 Elm St\"\n"
    "record \"Birch Mills\"\ncity = \"MAGNOLIA CITY\"\naddress = \"3 Oak Ave\"\n";

class AddressBookTest : public ::testing::Test {
protected:
  void SetUp() override {
    resetBolStoresForTests();
    registerAddressBookEvents({[this](AddressSide side, const QString& name) { saved << sideName(side) + ":" + name; },
                               [this](AddressSide side) { removed << sideName(side); },
                               [this](AddressSide side) { emptied << sideName(side); }});
  }
  void TearDown() override {
    registerAddressBookEvents({});
    resetBolStoresForTests();
  }
  static QString sideName(AddressSide side) { return side == AddressSide::Shipper ? "shipper" : "consignee"; }

  static void putShipper(QString name, QString city) { CurrentShipperKey("PUT", name, city); }
  static std::pair<QString, QString> shipperKey() {
    QString name, city;
    CurrentShipperKey("GET", name, city);
    return {name, city};
  }
  static void putLine(int line, QString packages, QString hm, QString description, QString weight, QString cls) {
    ArticleLineStore("PUT", line, packages, hm, description, weight, cls);
  }
  static QStringList getLine(int line) {
    QString p, h, d, w, c;
    ArticleLineStore("GET", line, p, h, d, w, c);
    return {p, h, d, w, c};
  }
  static QStringList texts(const AddressList& list) {
    QStringList all;
    for (qsizetype i = 0; i < list.size(); ++i) all << list.text(i);
    return all;
  }
  static QList<AddressListEntry> entries(const AddressList& list) {
    QList<AddressListEntry> all;
    for (qsizetype i = 0; i < list.size(); ++i) all << list.entry(i);
    return all;
  }
  QByteArray record(const QString& file, int n, int length = AddressRecord::kRecordLength) const {
    return folder.read(file).mid((n - 1) * length, length);
  }

  ProgramFolder folder;
  ScriptedInteraction boxes;
  QStringList saved, removed, emptied;
};

TEST_F(AddressBookTest, ANewShipperIsWrittenFieldByFieldIntoAnEmptyBook) {
  ASSERT_TRUE(SaveAddressDetails("SHIPPER.DAT", kAcme));

  QByteArray expected = blankRecord(2800);
  place(expected, 0, "ACME SUPPLY");
  place(expected, 30, "100 MAIN ST");
  place(expected, 65, "DALLAS");
  place(expected, 85, "TX");
  place(expected, 87, "75201-1234");
  place(expected, 100, "214-555-0100");
  EXPECT_EQ(folder.read("SHIPPER.DAT"), expected);
  EXPECT_EQ(shipperKey(), std::make_pair(QString("ACME SUPPLY"), QString("DALLAS")));
  EXPECT_EQ(saved, QStringList{"shipper:ACME SUPPLY"});
}

TEST_F(AddressBookTest, SavingAgainKeepsTheTemplatesAndANewCityAppendsABlankOne) {
  ASSERT_TRUE(SaveAddressDetails("SHIPPER.DAT", kAcme));
  putLine(0, "3", "XY", "CARTONS OF WIDGETS", "120", "70");
  putLine(20, "", "", "LAST LINE", "", "92.5");
  ASSERT_EQ(SaveArticles("SHIPPER.DAT"), SaveArticlesResult::Saved);
  const QByteArray withTemplates = record("SHIPPER.DAT", 1);
  // Descriptions at 320 (100 each), classes at 2420 (15 each), marks at 2735: first character, or
  // a blank for none; packages and weights are not kept.
  EXPECT_EQ(withTemplates.mid(320, 100), "CARTONS OF WIDGETS" + QByteArray(82, ' '));
  EXPECT_EQ(withTemplates.mid(2420, 15), "70" + QByteArray(13, ' '));
  EXPECT_EQ(withTemplates.mid(2735, 1), "X");
  EXPECT_EQ(withTemplates.mid(320 + 2000, 100), "LAST LINE" + QByteArray(91, ' '));
  EXPECT_EQ(withTemplates.mid(2420 + 300, 15), "92.5" + QByteArray(11, ' '));
  EXPECT_EQ(withTemplates.mid(2755, 1), " ");
  EXPECT_EQ(withTemplates.indexOf("120"), -1);

  AddressDetails moved = kAcme;
  moved.Address = "200 ELM ST";
  ASSERT_TRUE(SaveAddressDetails("SHIPPER.DAT", moved));
  ASSERT_EQ(folder.read("SHIPPER.DAT").size(), 2800);
  EXPECT_EQ(record("SHIPPER.DAT", 1).mid(30, 35), "200 ELM ST" + QByteArray(25, ' '));
  EXPECT_EQ(record("SHIPPER.DAT", 1).mid(320), withTemplates.mid(320));

  AddressDetails otherCity = kAcme;
  otherCity.City = "FORT WORTH";
  ASSERT_TRUE(SaveAddressDetails("SHIPPER.DAT", otherCity));
  ASSERT_EQ(folder.read("SHIPPER.DAT").size(), 5600);
  EXPECT_EQ(record("SHIPPER.DAT", 1).mid(320), withTemplates.mid(320));
  EXPECT_EQ(record("SHIPPER.DAT", 2).mid(65, 20), "FORT WORTH" + QByteArray(10, ' '));
  EXPECT_EQ(record("SHIPPER.DAT", 2).mid(120), blankRecord(2680));
  EXPECT_EQ(shipperKey(), std::make_pair(QString("ACME SUPPLY"), QString("FORT WORTH")));
}

TEST_F(AddressBookTest, ArticleTemplatesLoadIntoTheStoreWithEmptyPackagesAndWeights) {
  folder.build("@consignees CONSIGNE.DAT\nrecord \"Lakeshore Hardware\"\ncity = \"LAKESHORE CITY\"\n"
               "article 0 = \"Paint, in cans\" 55 X\narticle 20 = \"Ladders\" 85\n");
  putLine(0, "9", "", "TYPED", "500", "100");
  QString name = "Lakeshore Hardware", city = "LAKESHORE CITY";
  CurrentConsigneeKey("PUT", name, city);

  ASSERT_TRUE(LoadConsigneeArticles());
  EXPECT_EQ(getLine(0), (QStringList{"", "X", "Paint, in cans", "", "55"}));
  EXPECT_EQ(getLine(1), (QStringList{"", "", "", "", ""}));
  EXPECT_EQ(getLine(20), (QStringList{"", "", "Ladders", "", "85"}));
}

TEST_F(AddressBookTest, ReadAddressRecordGivesThePrintedLines) {
  ASSERT_TRUE(SaveAddressDetails("SHIPPER.DAT", kAcme));
  AddressDetails plainZip = kAcme;
  plainZip.Name = "BIRCH MILLS";
  plainZip.Zip = "30303";
  ASSERT_TRUE(SaveAddressDetails("SHIPPER.DAT", plainZip));

  QByteArray address, line, phone, zip;
  ASSERT_TRUE(ReadAddressRecord("SHIPPER.DAT", "ACME SUPPLY", "DALLAS", address, line, phone, zip));
  EXPECT_EQ(address, "100 MAIN ST" + QByteArray(24, ' '));
  EXPECT_EQ(line, "DALLAS,TX  75201-1234" + QByteArray(17, ' '));
  EXPECT_EQ(phone, "214-555-0100" + QByteArray(8, ' '));
  EXPECT_EQ(zip, "75201");

  ASSERT_TRUE(ReadAddressRecord("SHIPPER.DAT", "BIRCH MILLS", "DALLAS", address, line, phone, zip));
  EXPECT_EQ(line, "DALLAS,TX  30303" + QByteArray(22, ' '));
  EXPECT_EQ(zip, "30303");
}

TEST_F(AddressBookTest, ThirdPartiesAreWrittenAndReplacedByName) {
  ASSERT_TRUE(SaveThirdParty("THIRDPTY.DAT", {"ACME FREIGHT", "", "", ""}));
  QByteArray expected = blankRecord(120);
  place(expected, 0, "ACME FREIGHT");
  EXPECT_EQ(folder.read("THIRDPTY.DAT"), expected);

  ASSERT_TRUE(SaveThirdParty("THIRDPTY.DAT", {"ACME FREIGHT  ", "1 BILLING WAY", "DALLAS, TX  75201", "214-555-0199"}));
  ASSERT_EQ(folder.read("THIRDPTY.DAT").size(), 120);
  ThirdPartyDetails loaded;
  ASSERT_TRUE(LoadThirdPartyRecord(" ACME FREIGHT ", loaded));
  EXPECT_EQ(loaded.Address, "1 BILLING WAY");
  EXPECT_EQ(loaded.CityStateZip, "DALLAS, TX  75201");
  EXPECT_EQ(loaded.Phone, "214-555-0199");
  EXPECT_FALSE(LoadThirdPartyRecord("NOBODY", loaded));
}

// Runs a lookup with a time limit: a search that does not stop at the end of the book hangs.
template <typename Lookup>
bool endsInTime(Lookup lookup) {
  auto result = std::async(std::launch::async, lookup);
  if (result.wait_for(std::chrono::seconds(30)) != std::future_status::ready) {
    ADD_FAILURE() << "the search did not end";
    std::_Exit(1);
  }
  return result.get();
}

TEST_F(AddressBookTest, AKeyTheBookDoesNotHoldFillsNothingAndWritesNothing) {
  folder.build(kThreeShippers);
  const QByteArray before = folder.read("SHIPPER.DAT");
  putShipper("acme supply", "HARBOR CITY");  // a name of one record with the city of another
  putLine(0, "1", "X", "TYPED", "10", "50");

  AddressDetails details{"kept", "", "", "", "", "", ""};
  EXPECT_FALSE(endsInTime([&] { return LoadAddressDetails("SHIPPER.DAT", details); }));
  EXPECT_EQ(details.Name, "kept");
  EXPECT_FALSE(endsInTime([] { return LoadShipperArticles(); }));
  EXPECT_EQ(getLine(0), (QStringList{"1", "X", "TYPED", "10", "50"}));
  EXPECT_TRUE(endsInTime([] { return SaveArticles("SHIPPER.DAT") == SaveArticlesResult::NotInBook; }));
  EXPECT_EQ(folder.read("SHIPPER.DAT"), before);
  QByteArray a, l, p, z;
  EXPECT_FALSE(endsInTime([&] { return ReadAddressRecord("SHIPPER.DAT", "Nobody", "", a, l, p, z); }));
  // A lookup in a missing book finds nothing and does not create the book.
  EXPECT_FALSE(ReadAddressRecord("CONSIGNE.DAT", "Nobody", "", a, l, p, z));
  EXPECT_FALSE(folder.exists("CONSIGNE.DAT"));

  boxes.setAutoAcknowledge(true);
  ShowAddressMiss("SHIPPER.DAT");
  ASSERT_EQ(boxes.messages().size(), 1);
  EXPECT_EQ(boxes.messages()[0].text, "acme supply : HARBOR CITY is not in SHIPPER.DAT.");
  EXPECT_EQ(boxes.messages()[0].title, "Error");
}

TEST_F(AddressBookTest, RemovalKeepsTheOtherRecordsByteForByte) {
  folder.build(kThreeShippers);
  const QByteArray before = folder.read("SHIPPER.DAT");
  // A scratch copy left by an earlier crash holds a record that must not come back.
  folder.write("SHIPCON.TMP", before.mid(2800, 2800));
  putShipper("Zenith Tools", "HARBOR CITY");

  AddressList kept;
  ASSERT_TRUE(RemoveAddressRecord("SHIPPER.DAT", {{"acme supply : DALLAS", "acme supply", "DALLAS"}}, kept));
  EXPECT_EQ(folder.read("SHIPPER.DAT"), before.left(2800) + before.mid(5600, 2800));
  EXPECT_FALSE(folder.exists("SHIPCON.TMP"));
  EXPECT_EQ(texts(kept), QStringList({"Birch Mills : MAGNOLIA CITY", "Zenith Tools : HARBOR CITY"}));
  EXPECT_EQ(shipperKey(), std::make_pair(QString("Zenith Tools"), QString("HARBOR CITY")));
  EXPECT_TRUE(removed.isEmpty());
  EXPECT_TRUE(emptied.isEmpty());
}

TEST_F(AddressBookTest, RemovingTheCurrentRecordAndThenTheRestEmptiesTheSide) {
  folder.build(kThreeShippers);
  putShipper("Birch Mills", "MAGNOLIA CITY");
  AddressList kept;
  ASSERT_TRUE(RemoveAddressRecord("SHIPPER.DAT", {{"", "Birch Mills", "MAGNOLIA CITY"}}, kept));
  EXPECT_EQ(shipperKey(), std::make_pair(QString(), QString()));
  EXPECT_EQ(removed, QStringList{"shipper"});
  EXPECT_TRUE(emptied.isEmpty());

  ASSERT_TRUE(RemoveAddressRecord("SHIPPER.DAT", entries(kept), kept));
  EXPECT_FALSE(folder.exists("SHIPPER.DAT"));
  EXPECT_TRUE(kept.isEmpty());
  EXPECT_EQ(emptied, QStringList{"shipper"});

  // The next save creates the book again.
  ASSERT_TRUE(SaveAddressDetails("SHIPPER.DAT", kAcme));
  EXPECT_EQ(folder.read("SHIPPER.DAT").size(), 2800);
}

// A folder in which no file can be created, replaced or deleted: read-only for a user, immutable
// for root (which read-only modes do not stop). False when neither can be had here.
class UnwritableFolder {
public:
  explicit UnwritableFolder(const QString& path) : path_(QFile::encodeName(path)) {
    if (geteuid() != 0) {
      locked_ = chmod(path_.constData(), 0555) == 0;
      return;
    }
    const int fd = open(path_.constData(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    int flags = 0;
    if (ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
      flags |= FS_IMMUTABLE_FL;
      locked_ = ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    close(fd);
  }
  ~UnwritableFolder() {
    if (!locked_) return;
    if (geteuid() != 0) {
      chmod(path_.constData(), 0755);
      return;
    }
    const int fd = open(path_.constData(), O_RDONLY | O_DIRECTORY);
    int flags = 0;
    if (fd >= 0 && ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
      flags &= ~FS_IMMUTABLE_FL;
      ioctl(fd, FS_IOC_SETFLAGS, &flags);
    }
    if (fd >= 0) close(fd);
  }
  bool locked() const { return locked_; }

private:
  QByteArray path_;
  bool locked_ = false;
};

TEST_F(AddressBookTest, ARemovalThatCannotWriteTheBookLeavesItWhole) {
  folder.build(kThreeShippers);
  const QByteArray before = folder.read("SHIPPER.DAT");
  putShipper("Zenith Tools", "HARBOR CITY");
  boxes.setAutoAcknowledge(true);

  AddressList kept;
  QString error;
  ASSERT_TRUE(listAddressBook("SHIPPER.DAT", kept, error));
  {
    const UnwritableFolder locked(folder.path());
    if (!locked.locked()) GTEST_SKIP() << "no way to make the folder unwritable here";
    EXPECT_FALSE(RemoveAddressRecord("SHIPPER.DAT", {{"", "Zenith Tools", "HARBOR CITY"}}, kept));
    // With nothing kept the book would be deleted: that fails the same way.
    platform::endUserAction();
    EXPECT_FALSE(RemoveAddressRecord("SHIPPER.DAT", entries(kept), kept));
  }
  EXPECT_EQ(folder.read("SHIPPER.DAT"), before);
  EXPECT_EQ(kept.size(), 3);
  EXPECT_EQ(shipperKey(), std::make_pair(QString("Zenith Tools"), QString("HARBOR CITY")));
  EXPECT_TRUE(removed.isEmpty());
  const QString reason = geteuid() == 0 ? "Operation not permitted" : "Permission denied";
  EXPECT_EQ(boxes.messageTexts(), QStringList(2, "Cannot save SHIPPER.DAT: " + reason));
}

// No file of the process may grow past this size: longer writes fail part way, as on a full disk.
class FileSizeLimit {
public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &old_);
    previous_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = old_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, previous_);
  }

private:
  rlimit old_{};
  void (*previous_)(int) = nullptr;
};

// A write cut short by the file size limit, as on a disk that fills up part way, leaves the book
// as it was and answers not saved: a new record at the end, and one written over the last.
TEST_F(AddressBookTest, ASaveThatRunsOutOfRoomLeavesTheBookWhole) {
  folder.build(kThreeShippers);
  // A partial record at the end, which a new record takes the place of.
  const QByteArray before = folder.read("SHIPPER.DAT") + QByteArray(100, 'Q');
  const AddressDetails last{"Birch Mills", "9 New Rd", "MAGNOLIA CITY", "", "", "", ""};
  const struct {
    rlim_t limit;
    const AddressDetails& details;
  } cases[] = {{4000, kAcme}, {9000, kAcme}, {4000, last}};
  boxes.setAutoAcknowledge(true);
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.limit << " " << c.details.Name.toStdString());
    folder.write("SHIPPER.DAT", before);
    platform::endUserAction();
    boxes.clear();
    bool saved = true;
    {
      const FileSizeLimit limit(c.limit);
      saved = SaveAddressDetails("SHIPPER.DAT", c.details);
    }
    EXPECT_FALSE(saved);
    EXPECT_EQ(folder.read("SHIPPER.DAT"), before);
    EXPECT_EQ(boxes.messageTexts(), QStringList{"Cannot save SHIPPER.DAT: File too large"});
    EXPECT_FALSE(folder.exists(".SHIPPER.DAT.journal"));
  }
}

TEST_F(AddressBookTest, RemovingTheCurrentThirdPartyEmptiesItsState) {
  folder.build("@thirdparties THIRDPTY.DAT\nrecord \"North Billing\"\nrecord \"South Billing\"\n");
  const QByteArray before = folder.read("THIRDPTY.DAT");
  QString name = "South Billing  ", address = "9 Road", line = "X", phone = "1";
  ThirdPartyState("SAVE", name, address, line, phone);
  folder.write("THIRD.TMP", before.left(120));

  AddressList kept;
  ASSERT_TRUE(RemoveThirdPartyRecord("THIRDPTY.DAT", {{"South Billing", "South Billing", ""}}, kept));
  EXPECT_EQ(folder.read("THIRDPTY.DAT"), before.left(120));
  EXPECT_FALSE(folder.exists("THIRD.TMP"));
  ThirdPartyState("GET", name, address, line, phone);
  EXPECT_EQ(QStringList({name, address, line, phone}), QStringList({"", "", "", ""}));

  ASSERT_TRUE(RemoveThirdPartyRecord("THIRDPTY.DAT", entries(kept), kept));
  EXPECT_FALSE(folder.exists("THIRDPTY.DAT"));
}

TEST_F(AddressBookTest, ListsAreSortedWithoutRegardToCaseAndCarryEachRecordsKey) {
  folder.build(kThreeShippers + "record \":LEAD\"\ncity = TULSA\naddress = \"4 Colon Rd\"\n"
                                "record \"A:B\"\ncity = C\naddress = \"5 Colon Rd\"\n");
  // A partial record after the last whole one is never listed.
  folder.write("SHIPPER.DAT", folder.read("SHIPPER.DAT") + QByteArray(100, 'Q'));
  folder.build("@thirdparties THIRDPTY.DAT\nrecord \"beta\"\nrecord \"Alpha: East\"\n");

  // A box filled twice shows the second book after the first.
  AddressListBox box;
  FillThirdPartyList(box, "THIRDPTY.DAT");
  FillAddressList(box, "SHIPPER.DAT");
  QStringList shown;
  for (int i = 0; i < box.count(); ++i) shown << box.text(i);
  EXPECT_EQ(shown, (QStringList{"Alpha: East", "beta", ":LEAD : TULSA", "A:B : C", "acme supply : DALLAS",
                                "Birch Mills : MAGNOLIA CITY", "Zenith Tools : HARBOR CITY"}));
  EXPECT_EQ(box.entry(0).name, "Alpha: East");
  EXPECT_EQ(box.entry(0).city, "");

  const struct {
    int row;
    const char* address;
  } cases[] = {{2, "4 Colon Rd"}, {3, "5 Colon Rd"}, {4, "2 Elm St"}};
  for (const auto& c : cases) {
    const AddressListEntry entry = box.entry(c.row);
    SCOPED_TRACE(entry.text.toStdString());
    QByteArray address, line, phone, zip;
    ASSERT_TRUE(ReadAddressRecord("SHIPPER.DAT", entry.name, entry.city, address, line, phone, zip));
    EXPECT_EQ(address.trimmed(), c.address);
  }

  AddressListBox none;
  FillAddressList(none, "CONSIGNE.DAT");
  EXPECT_EQ(none.count(), 0);
}

}  // namespace

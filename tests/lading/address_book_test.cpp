// The address books on disk: record layouts byte for byte, replace in place and append, article
// templates, lookups that miss, removal, the lists the dialogs show, and saves that cannot read,
// lock or write the book.
#include "lading/address_book.h"
#include "lading/address_lists.h"
#include "lading/bol_stores.h"
#include "platform/file_lock.h"
#include "platform/file_ops.h"
#include "platform/program_state.h"
#include "platform/record_journal.h"
#include "platform/save_failures.h"
#include "platform/files.h"
#include "platform/text1252.h"
#include "tests/support/file_fault_sweep.h"
#include "tests/support/other_user.h"
#include "tests/support/processes_at_once.h"
#include "tests/support/program_folder.h"
#include "tests/support/scripted_interaction.h"
#include "tests/support/unreadable_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <sys/file.h>
#include <sys/wait.h>
#include <optional>
#include <thread>
#include <csignal>
#include <fcntl.h>
#include <future>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

// QString in test failure messages.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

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
    registerAddressBookEvents({[this](AddressSide side, const QString& name) { saved << sideName(side) + ":" + name; },
                               [this](AddressSide side) { removed << sideName(side); },
                               [this](AddressSide side) { emptied << sideName(side); }});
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


// ---- Saves in place -----------------------------------------------------------------------------

// A save writes its one record: over the record of its key, or after the last whole record; every
// other byte of the book stays as it was, a partial record at the end included.
TEST_F(AddressBookTest, ASaveChangesItsOneRecordAndLeavesEveryOtherByteAlone) {
  const QByteArray thirdParties = "@thirdparties THIRDPTY.DAT\nrecord \"North\"\nrecord \"Middle\"\nrecord \"South\"\n";
  const AddressDetails middle{"acme supply", "9 New Rd", "DALLAS", "TX", "", "", ""};
  const struct {
    const char* what;
    const char* file;
    int length;
    int tail;
    std::function<bool()> save;
    int position;  // 0-based; the count of whole records for a new one
  } cases[] = {
      {"first shipper", "SHIPPER.DAT", 2800, 100,
       [] { return SaveAddressDetails("SHIPPER.DAT", {"Zenith Tools", "9 Pier", "HARBOR CITY", "", "", "", ""}); }, 0},
      {"middle shipper", "SHIPPER.DAT", 2800, 100, [&] { return SaveAddressDetails("SHIPPER.DAT", middle); }, 1},
      {"middle templates", "SHIPPER.DAT", 2800, 100,
       [] { return SaveArticles("SHIPPER.DAT") == SaveArticlesResult::Saved; }, 1},
      {"last shipper", "SHIPPER.DAT", 2800, 0,
       [] { return SaveAddressDetails("SHIPPER.DAT", {"Birch Mills", "9 Mill", "MAGNOLIA CITY", "", "", "", ""}); }, 2},
      {"new shipper", "SHIPPER.DAT", 2800, 0, [] { return SaveAddressDetails("SHIPPER.DAT", kAcme); }, 3},
      {"new shipper over a partial record", "SHIPPER.DAT", 2800, 100,
       [] { return SaveAddressDetails("SHIPPER.DAT", kAcme); }, 3},
      {"middle third party", "THIRDPTY.DAT", 120, 50,
       [] { return SaveThirdParty("THIRDPTY.DAT", {"Middle", "9 New Rd", "", ""}); }, 1},
      {"new third party", "THIRDPTY.DAT", 120, 0, [] { return SaveThirdParty("THIRDPTY.DAT", {"West", "", "", ""}); }, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    folder.build(kThreeShippers + thirdParties);
    const QByteArray before = folder.read(c.file) + QByteArray(c.tail, 'Q');
    folder.write(c.file, before);
    putShipper("acme supply", "DALLAS");
    putLine(0, "", "X", "NEW TEMPLATE", "", "70");
    ASSERT_TRUE(c.save());

    const QByteArray after = folder.read(c.file);
    const qsizetype at = qsizetype(c.position) * c.length;
    const qsizetype whole = before.size() - c.tail;
    if (at < whole) {
      ASSERT_EQ(after.size(), before.size());
      EXPECT_EQ(after.left(at), before.left(at));
      EXPECT_EQ(after.mid(at + c.length), before.mid(at + c.length));
      EXPECT_NE(after.mid(at, c.length), before.mid(at, c.length));
    } else {
      // One record more, in the place after the last whole one.
      ASSERT_EQ(after.size(), whole + c.length);
      EXPECT_EQ(after.left(whole), before.left(whole));
    }
    EXPECT_FALSE(platform::hasPendingJournal(c.file));
  }
}

// A name (or city) longer than its field is stored cut to the field's width, and the next save of
// the same text finds that record instead of adding another.
TEST_F(AddressBookTest, ATextLongerThanItsFieldFindsTheRecordItWasSavedAs) {
  const QString longName = "ACME SUPPLY AND WAREHOUSING COMPANY";  // 35 letters, the field 30
  const QString longCity = "LAKESHORE CITY HEIGHTS NORTH";       // 28 letters, the field 20
  const struct {
    const char* what;
    const char* file;
    int length;
    std::function<bool(int)> save;
  } cases[] = {
      {"long name", "SHIPPER.DAT", 2800,
       [&](int n) { return SaveAddressDetails("SHIPPER.DAT", {longName, QString::number(n), "DALLAS", "", "", "", ""}); }},
      {"long city", "CONSIGNE.DAT", 2800,
       [&](int n) { return SaveAddressDetails("CONSIGNE.DAT", {"ACME", QString::number(n), longCity, "", "", "", ""}); }},
      {"long third party", "THIRDPTY.DAT", 120,
       [&](int n) { return SaveThirdParty("THIRDPTY.DAT", {longName, QString::number(n), "", ""}); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (int n = 1; n <= 3; ++n) ASSERT_TRUE(c.save(n));
    const QByteArray book = folder.read(c.file);
    ASSERT_EQ(book.size(), c.length);
    EXPECT_EQ(book.mid(30, 1), "3");
  }
  EXPECT_EQ(shipperKey(), std::make_pair(longName.left(30), QString("DALLAS")));
}

// A book that cannot be read is never written: the save stops with the read's reason and every
// book stays as it was, whatever the procedure. Another program's save holding the book is told
// the same way, in a test of its own below (it is waited for first).
TEST_F(AddressBookTest, ABookThatCannotBeReadIsNeverWritten) {
  const QByteArray books = kThreeShippers + "@thirdparties THIRDPTY.DAT\nrecord \"North\"\nrecord \"South\"\n";
  const struct {
    const char* what;
    const char* file;
    std::function<bool()> save;
  } saves[] = {
      {"a new shipper", "SHIPPER.DAT", [] { return SaveAddressDetails("SHIPPER.DAT", kAcme); }},
      {"a shipper in the book", "SHIPPER.DAT",
       [] { return SaveAddressDetails("SHIPPER.DAT", {"Birch Mills", "9 Mill", "MAGNOLIA CITY", "", "", "", ""}); }},
      {"article templates", "SHIPPER.DAT", [] { return SaveArticles("SHIPPER.DAT") != SaveArticlesResult::Failed; }},
      {"a removal", "SHIPPER.DAT",
       [] {
         AddressList kept;
         return RemoveAddressRecord("SHIPPER.DAT", {{"", "Birch Mills", "MAGNOLIA CITY"}}, kept);
       }},
      {"a new third party", "THIRDPTY.DAT", [] { return SaveThirdParty("THIRDPTY.DAT", {"West", "", "", ""}); }},
      {"a third party removal", "THIRDPTY.DAT",
       [] {
         AddressList kept;
         return RemoveThirdPartyRecord("THIRDPTY.DAT", {{"North", "North", ""}}, kept);
       }},
  };
  // The shared causes, and a book the system will not open, which root meets too.
  struct Cause {
    std::optional<UnreadableFile::Cause> shared;
    QString reason;
  };
  QList<Cause> causes;
  for (const UnreadableFile::Cause cause : UnreadableFile::causes()) {
    if (cause != UnreadableFile::Cause::AnotherProgramSaving) causes.append({cause, UnreadableFile::reason(cause)});
  }
  causes.append({std::nullopt, "Permission denied"});
  boxes.setAutoAcknowledge(true);
  for (const Cause& cause : causes) {
    for (const auto& save : saves) {
      SCOPED_TRACE(testing::Message() << save.what << ", "
                                      << (cause.shared ? UnreadableFile::describe(*cause.shared) : "a refused open"));
      platform::resetProgramState();  // no look-up made yet in this run
      folder.build(books);
      putShipper("Birch Mills", "MAGNOLIA CITY");
      const QByteArray before = folder.read(save.file);
      const QStringList files = allFilesIn(folder.path());
      platform::endUserAction();
      boxes.clear();
      bool saved = true;
      if (cause.shared) {
        const UnreadableFile unreadable(*cause.shared, folder.filePath(save.file));
        saved = save.save();
      } else {
        platform::failFileOp(platform::FileOp::Open, 1, EACCES);
        saved = save.save();
        platform::clearFileFaults();
      }
      EXPECT_FALSE(saved);
      EXPECT_EQ(folder.read(save.file), before);
      EXPECT_EQ(boxes.messageTexts(), QStringList{QStringLiteral("Cannot save %1: %2").arg(save.file, cause.reason)});
      EXPECT_EQ(allFilesIn(folder.path()), files);
      EXPECT_EQ(shipperKey(), std::make_pair(QString("Birch Mills"), QString("MAGNOLIA CITY")));
    }
  }
}

// Every call of a save failing in turn, as a full, failing or pulled disk makes it fail: the book
// as it was, nothing left beside it, the user told the reason. Only the journal's done mark and
// its close come after the record is lasting (the third write and the second close of a save): the
// save is made whatever becomes of them.
TEST_F(AddressBookTest, ASaveFailingAtAnyStepLeavesTheBookAsItWas) {
  const AddressDetails existing{"acme supply", "9 New Rd", "DALLAS", "TX", "", "", ""};
  boxes.setAutoAcknowledge(true);
  for (const AddressDetails* details : {&existing, &kAcme}) {
    SCOPED_TRACE(details->Name.toStdString());
    QByteArray before, after;
    bool saved = true;
    const auto prepare = [&] {
      platform::resetProgramState();
      folder.build(kThreeShippers);
      before = folder.read("SHIPPER.DAT");
      boxes.clear();
    };
    prepare();
    ASSERT_TRUE(SaveAddressDetails("SHIPPER.DAT", *details));
    after = folder.read("SHIPPER.DAT");
    sweepFileFaults(
        {platform::FileOp::Open, platform::FileOp::Read, platform::FileOp::Write, platform::FileOp::Sync,
         platform::FileOp::Close},
        prepare, [&] { saved = SaveAddressDetails("SHIPPER.DAT", *details); },
        [&](const FileFault& fault) {
          const bool afterTheRecord = (fault.op == platform::FileOp::Write && fault.nth == 3) ||
                                      (fault.op == platform::FileOp::Close && fault.nth == 2);
          if (afterTheRecord) {
            EXPECT_TRUE(saved);
            EXPECT_EQ(folder.read("SHIPPER.DAT"), after);
            EXPECT_TRUE(boxes.messageTexts().isEmpty());
            AddressList list;
            QString error;
            ASSERT_TRUE(listAddressBook("SHIPPER.DAT", list, error));  // recovers the journal
            EXPECT_EQ(folder.read("SHIPPER.DAT"), after);
          } else {
            EXPECT_FALSE(saved);
            EXPECT_EQ(folder.read("SHIPPER.DAT"), before);
            EXPECT_EQ(boxes.messageTexts(), QStringList{QString("Cannot save SHIPPER.DAT: ") + fault.reason});
          }
          EXPECT_EQ(allFilesIn(folder.path()), QStringList{"SHIPPER.DAT"});
        });
  }
}

// A copy of the program killed while it saved leaves its journal pending; the next look at the
// book recovers it: the book as it was before that save when the kill came before the record was
// written, with the new record when after (the journal not yet marked done).
TEST_F(AddressBookTest, ASaveKilledBeforeItEndedIsRecoveredBeforeTheBookIsRead) {
  const struct {
    const char* what;
    int write;  // the write killed at: the journal's, the record's, the done mark
    qsizetype listed;
  } cases[] = {{"before the record", 2, 3}, {"after the record", 3, 4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    platform::resetProgramState();
    folder.build(kThreeShippers);
    const QByteArray before = folder.read("SHIPPER.DAT");
    const pid_t child = ::fork();
    if (child == 0) {
      platform::clearFileFaults();
      platform::killAtFileOp(platform::FileOp::Write, c.write);
      SaveAddressDetails("SHIPPER.DAT", kAcme);
      ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_TRUE(platform::hasPendingJournal("SHIPPER.DAT"));

    AddressList list;
    QString error;
    ASSERT_TRUE(listAddressBook("SHIPPER.DAT", list, error));
    EXPECT_EQ(list.size(), c.listed);
    EXPECT_EQ(folder.read("SHIPPER.DAT").left(before.size()), before);
    EXPECT_EQ(folder.read("SHIPPER.DAT").size(), c.listed * 2800);
    EXPECT_FALSE(platform::hasPendingJournal("SHIPPER.DAT"));

    // A removal rewrites the book whole: the journal goes for good with the file it was kept for.
    AddressList kept;
    ASSERT_TRUE(RemoveAddressRecord("SHIPPER.DAT", {{"", "Birch Mills", "MAGNOLIA CITY"}}, kept));
    EXPECT_EQ(kept.size(), c.listed - 1);
    EXPECT_FALSE(folder.exists(".SHIPPER.DAT.journal"));
  }
}

// Another user's program holding the book's lock: a save waits for it, and is given up, told and
// not made when the lock is not had in time.
TEST_F(AddressBookTest, ASaveWaitsForAnotherUsersSaveAndIsToldWhenItCannot) {
  folder.build(kThreeShippers);
  const QByteArray before = folder.read("SHIPPER.DAT");
  boxes.setAutoAcknowledge(true);
  {
    const UnreadableFile saving(UnreadableFile::Cause::AnotherProgramSaving, folder.filePath("SHIPPER.DAT"));
    EXPECT_FALSE(SaveAddressDetails("SHIPPER.DAT", kAcme));
  }
  EXPECT_EQ(folder.read("SHIPPER.DAT"), before);
  EXPECT_EQ(boxes.messageTexts(), QStringList{"Cannot save SHIPPER.DAT: " +
                                              UnreadableFile::reason(UnreadableFile::Cause::AnotherProgramSaving)});

  // Released while this one waits: the save is made.
  const int fd = ::open(QFile::encodeName(platform::lockFilePath("SHIPPER.DAT")).constData(), O_RDWR | O_CREAT, 0666);
  ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
  std::thread other([fd] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ::close(fd);
  });
  EXPECT_TRUE(SaveAddressDetails("SHIPPER.DAT", kAcme));
  other.join();
  EXPECT_EQ(folder.read("SHIPPER.DAT").size(), 4 * 2800);
}

// Two copies of the program saving shippers at the same time keep every one of them.
TEST_F(AddressBookTest, TwoCopiesSavingAtOnceKeepEverySave) {
  boxes.setAutoAcknowledge(true);
  const auto saveHundred = [](const char* who) {
    int failed = 0;
    for (int n = 0; n < 100; ++n) {
      const QString name = QStringLiteral("%1 %2").arg(QLatin1String(who)).arg(n, 3, 10, QChar('0'));
      if (!SaveAddressDetails("SHIPPER.DAT", {name, "", "DALLAS", "", "", "", ""})) ++failed;
    }
    return failed;
  };
  EXPECT_TRUE(runInProcessesAtOnce(2, [&](int program) { return saveHundred(program ? "THIS" : "OTHER") == 0; }));

  AddressList list;
  QString error;
  ASSERT_TRUE(listAddressBook("SHIPPER.DAT", list, error));
  ASSERT_EQ(list.size(), 200);
  EXPECT_EQ(folder.read("SHIPPER.DAT").size(), 200 * 2800);
  EXPECT_EQ(list.text(0), "OTHER 000 : DALLAS");
  EXPECT_EQ(list.text(199), "THIS 099 : DALLAS");
}

// The look-ups of a book changed by someone else since this program looked: another user's new
// record, a removal that rewrote the book, a copy put in its place.
TEST_F(AddressBookTest, LookUpsFollowTheBookAsOthersChangeIt) {
  folder.build(kThreeShippers);
  AddressList list;
  QString error;
  ASSERT_TRUE(listAddressBook("SHIPPER.DAT", list, error));

  // Another user's new shipper: saving the same name and city replaces it.
  AddressRecord theirs;
  theirs.Name = "Cedar Works";
  theirs.City = "TULSA";
  theirs.Address = "theirs";
  QFile book(folder.filePath("SHIPPER.DAT"));
  ASSERT_TRUE(book.open(QIODevice::Append));
  book.write(encodeAddressRecord(theirs));
  book.close();
  ASSERT_TRUE(SaveAddressDetails("SHIPPER.DAT", {"Cedar Works", "mine", "TULSA", "", "", "", ""}));
  EXPECT_EQ(folder.read("SHIPPER.DAT").size(), 4 * 2800);
  EXPECT_EQ(record("SHIPPER.DAT", 4).mid(30, 4), "mine");

  // The book rewritten in another order (a removal elsewhere), then overwritten in place with
  // yet another (a copy put back): each look-up reads its own record.
  const QByteArray now = folder.read("SHIPPER.DAT");
  const QByteArray reordered = now.mid(8400, 2800) + now.mid(5600, 2800) + now.left(5600);
  ASSERT_TRUE(platform::writeFileAtomically("SHIPPER.DAT", reordered));
  putShipper("Birch Mills", "MAGNOLIA CITY");
  AddressDetails details;
  ASSERT_TRUE(LoadAddressDetails("SHIPPER.DAT", details));
  EXPECT_EQ(details.Address, "3 Oak Ave");
  folder.write("SHIPPER.DAT", now.left(2800) + now.mid(8400, 2800));
  EXPECT_FALSE(LoadAddressDetails("SHIPPER.DAT", details));
  putShipper("Cedar Works", "TULSA");
  ASSERT_TRUE(LoadAddressDetails("SHIPPER.DAT", details));
  EXPECT_EQ(details.Address, "mine");
}

// A book of ten thousand addresses: the list holds every whole record once, in the order of the
// texts compared without regard to case as the list boxes compare them (file order among equal
// texts), and each entry's key reads the first record of that key.
TEST_F(AddressBookTest, ALargeBookListsAndFindsEveryRecord) {
  // Names that differ in case, in letters beyond ASCII, in blanks before them, that share their
  // first twenty letters, and keys that repeat; Windows-1252 bytes as the records hold them.
  const QList<QByteArray> words = {"Acme",  "acme",      "ACME",    "\xC4pfel", "\xE4pfel", "Zenith",
                                   "\x8Aki", "\x9Aki",   "\x9F" "ber", "\xFF" "ber", "Birch",
                                   "\xB5" "Tech", "Stra\xDF" "e", "  Lead", "A:B", "Ma\xF1" "ana", "O'Neil",
                                   "Consolidated Freight", "consolidated FREIGHT"};
  const QList<QByteArray> cities = {"DALLAS", "dallas", "TULSA", "HARBOR CITY", "Z\xFCRICH", ""};
  QByteArray description = "@consignees CONSIGNE.DAT\n";
  for (int n = 0; n < 10000; ++n) {
    const QByteArray name = words[n % words.size()] + " " + QByteArray::number((n * 7919) % 1500);
    description += "record \"" + name + "\"\ncity = \"" + cities[(n / 3) % cities.size()] + "\"\naddress = \"" +
                   QByteArray::number(n) + "\"\n";
  }
  folder.build(description);
  folder.write("CONSIGNE.DAT", folder.read("CONSIGNE.DAT") + QByteArray(1000, 'Q'));

  // What the list must be, worked from the records one by one.
  struct Expected {
    QString text, name, city;
    QByteArray address;
  };
  QList<Expected> expected;
  const QByteArray data = folder.read("CONSIGNE.DAT");
  for (qsizetype at = 0; at + 2800 <= data.size(); at += 2800) {
    const QString name = platform::fromWindows1252(data.mid(at, 30).trimmed());
    const QString city = platform::fromWindows1252(data.mid(at + 65, 20).trimmed());
    expected.append({name + " : " + city, name, city, data.mid(at + 30, 35)});
  }
  ASSERT_EQ(expected.size(), 10000);
  // The first record of each key, as the search in file order finds it.
  QHash<QString, QByteArray> firstAddress;
  for (auto e = expected.rbegin(); e != expected.rend(); ++e) firstAddress.insert(e->name + '\n' + e->city, e->address);
  QList<Expected> sorted = expected;
  std::stable_sort(sorted.begin(), sorted.end(), [](const Expected& a, const Expected& b) {
    return QString::compare(a.text, b.text, Qt::CaseInsensitive) < 0;
  });

  AddressList list;
  QString error;
  ASSERT_TRUE(listAddressBook("CONSIGNE.DAT", list, error));
  ASSERT_EQ(list.size(), 10000);
  for (qsizetype i = 0; i < list.size(); ++i) {
    const AddressListEntry entry = list.entry(i);
    ASSERT_EQ(entry.text, sorted[i].text) << i;
    ASSERT_EQ(entry.name, sorted[i].name) << i;
    ASSERT_EQ(entry.city, sorted[i].city) << i;
    QByteArray address, line, phone, zip;
    ASSERT_TRUE(ReadAddressRecord("CONSIGNE.DAT", entry.name, entry.city, address, line, phone, zip)) << i;
    ASSERT_EQ(address, firstAddress.value(entry.name + '\n' + entry.city)) << i;
  }
}

}  // namespace

// A folder in a book's place is no empty book: its list says it cannot be read, and a save is told.
TEST_F(AddressBookTest, AFolderInABooksPlaceIsToldAsUnreadable) {
  boxes.setAutoAcknowledge(true);
  ASSERT_TRUE(QDir(folder.path()).mkdir("SHIPPER.DAT"));
  AddressList list;
  QString error;
  EXPECT_FALSE(listAddressBook("SHIPPER.DAT", list, error));
  EXPECT_EQ(error, "Is a directory");
  EXPECT_EQ(list.size(), 0);
  platform::endUserAction();
  EXPECT_FALSE(SaveAddressDetails("SHIPPER.DAT", kAcme));
  EXPECT_EQ(boxes.messageTexts(), QStringList{"Cannot save SHIPPER.DAT: Is a directory"});
  EXPECT_TRUE(QFileInfo(folder.filePath("SHIPPER.DAT")).isDir());
}

// Two members of a group sharing the folder (root:group 0770, no set-group-id bit), under a loose
// and a tight umask: each saves and removes shippers and third parties after the other, and the
// books stay the group's. A book of one member that the others may not write is neither saved to
// nor rewritten by a removal, nor deleted by removing its last entry: the same refusal each time.
TEST_F(AddressBookTest, GroupMembersShareTheBooksAndAMembersOwnBookIsNotTakenOver) {
  if (!canBeOtherUsers()) GTEST_SKIP() << "needs root to be two users";
  boxes.setAutoAcknowledge(true);
  for (const mode_t mask : {mode_t(022), mode_t(077)}) {
    SCOPED_TRACE(testing::Message() << "umask " << std::oct << mask);
    for (const char* name : {"SHIPPER.DAT", ".SHIPPER.DAT.journal", ".SHIPPER.DAT.lock", "THIRDPTY.DAT"})
      QFile::remove(folder.filePath(name));
    GroupDesks desks(folder.path(), mask);
    ASSERT_TRUE(desks.ok);
    const auto saveAndRemove = [this](const QString& who) {
      return [this, who](QString& said) {
        AddressList kept;
        const bool ok = SaveAddressDetails("SHIPPER.DAT", {who + " SUPPLY", "1 MAIN ST", "DALLAS", "TX", "75201", "", ""}) &&
                        SaveAddressDetails("SHIPPER.DAT", {who + " GONE", "2 MAIN ST", "DALLAS", "TX", "75201", "", ""}) &&
                        RemoveAddressRecord("SHIPPER.DAT", {{who + " GONE : DALLAS", who + " GONE", "DALLAS"}}, kept) &&
                        SaveThirdParty("THIRDPTY.DAT", {who + " FREIGHT", "", "", ""});
        said = boxes.messageTexts().join('\n');
        return ok;
      };
    };
    QString said;
    ASSERT_TRUE(runAs(desks.a, saveAndRemove("A"), &said)) << said.toStdString();
    ASSERT_TRUE(runAs(desks.b, saveAndRemove("B"), &said)) << said.toStdString();
    ASSERT_TRUE(runAs(desks.a, saveAndRemove("C"), &said)) << said.toStdString();
    AddressList list;
    QString error;
    ASSERT_TRUE(listAddressBook("SHIPPER.DAT", list, error));
    EXPECT_EQ(texts(list), QStringList({"A SUPPLY : DALLAS", "B SUPPLY : DALLAS", "C SUPPLY : DALLAS"}));
    for (const char* name : {"SHIPPER.DAT", ".SHIPPER.DAT.lock", "THIRDPTY.DAT", ".THIRDPTY.DAT.lock"}) {
      SCOPED_TRACE(name);
      EXPECT_EQ(ownershipOf(folder.filePath(name)).gid, GroupDesks::kGroup);
      EXPECT_EQ(ownershipOf(folder.filePath(name)).bits, 0660u);
    }

    // A's books, 0644: B's save, removal and removal of the last entry are refused alike.
    folder.write("THIRDPTY.DAT", QByteArray());
    ASSERT_TRUE(SaveThirdParty("THIRDPTY.DAT", {"ONLY FREIGHT", "", "", ""}));
    for (const char* name : {"SHIPPER.DAT", "THIRDPTY.DAT"}) {
      const QByteArray path = QFile::encodeName(folder.filePath(name));
      ASSERT_EQ(::chown(path.constData(), desks.a.uid, desks.a.gid), 0);
      ASSERT_EQ(::chmod(path.constData(), 0644), 0);
    }
    const QByteArray shippers = folder.read("SHIPPER.DAT");
    const QByteArray thirdParties = folder.read("THIRDPTY.DAT");
    const struct {
      const char* what;
      const char* file;
      std::function<bool()> change;
    } refused[] = {
        {"save", "SHIPPER.DAT", [] { return SaveAddressDetails("SHIPPER.DAT", {"B SUPPLY", "9 ELM", "DALLAS", "TX", "75201", "", ""}); }},
        {"removal", "SHIPPER.DAT",
         [] {
           AddressList kept;
           return RemoveAddressRecord("SHIPPER.DAT", {{"A SUPPLY : DALLAS", "A SUPPLY", "DALLAS"}}, kept);
         }},
        {"removal of the last entry", "THIRDPTY.DAT",
         [] {
           AddressList kept;
           return RemoveThirdPartyRecord("THIRDPTY.DAT", {{"ONLY FREIGHT", "ONLY FREIGHT", ""}}, kept);
         }},
    };
    for (const auto& r : refused) {
      SCOPED_TRACE(r.what);
      boxes.clear();
      EXPECT_FALSE(runAs(desks.b, [&](QString& told) {
        const bool ok = r.change();
        told = boxes.messageTexts().join('\n');
        return ok;
      }, &said));
      EXPECT_EQ(said, QStringLiteral("Cannot save %1: Permission denied").arg(r.file));
      EXPECT_EQ(folder.read("SHIPPER.DAT"), shippers);
      EXPECT_EQ(folder.read("THIRDPTY.DAT"), thirdParties);
      EXPECT_EQ(ownershipOf(folder.filePath(r.file)).uid, desks.a.uid);
    }
  }
}

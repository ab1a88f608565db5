// A real full disk: a small tmpfs mounted by the test (as root), holding a program folder, filled
// to its last byte. Every save of a session fails, every file keeps its bytes, and each action
// tells the user once. Skipped, saying why, where the test cannot mount.
#include "platform/files.h"
#include "platform/save_failures.h"
#include "platform/settings.h"
#include "platform/text1252.h"
#include "profiles/lane_files.h"
#include "profiles/profile_handler.h"
#include "profiles/profile_store.h"
#include "engine/settings_getters.h"
#include "tests/support/file_fault_sweep.h"
#include "tests/support/program_folder.h"
#include "tests/support/scripted_interaction.h"
#include "tools/builder/builder.h"
#include "platform/working_folder.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {

const QByteArray kFixtures =
    "@profiles Profiles.dat\n"
    "profile -Default-\n"
    "profile \"Harbor Supply Co\"\n"
    "single = 2000 6250 6250 6250 6250 6250 6250 4000 4000 4000\n"
    "profile \"Prairie Feed & Grain\"\n"
    "profile \"Lone Star Fixtures\"\n"
    "@lanes Harbor Supply Co.lan\n"
    "lane 10001 10099 30002 30399\n"
    "lane 10001 10099 30400 30999\n"
    "@lanes TEMPLANE.DAT\n"
    "lane 10001 10099 30002 30399\n"
    "lane 10001 10099 30400 30999\n"
    "lane 10001 10999 60000 60999\n";

// A settings file of about 12 KB, as an installation with many settings has.
QByteArray settingsFile() {
  QByteArray ini = "[Rating]\r\nTariff Spec File=KST001.SPC\r\nLast Profile Used=-Default-\r\nLeft=1200\r\nTop=900\r\n"
                   "[Main Menu]\r\nLeft=2400\r\nTop=1800\r\n";
  for (int i = 0; ini.size() < 12 * 1024; ++i) ini += "; accessorial note " + QByteArray::number(i) + " kept by the carrier\r\n";
  return ini;
}

// A tmpfs of 1 MB mounted on a folder of the test's program folder, which becomes the working
// directory; unmounted when it goes.
class SmallDisk {
public:
  explicit SmallDisk(const QString& at) : path_(at) {
    QDir().mkpath(path_);
    if (::geteuid() != 0) {
      reason_ = "not running as root";
      return;
    }
    if (::mount("tmpfs", QFile::encodeName(path_).constData(), "tmpfs", MS_NOSUID | MS_NODEV, "size=1m,mode=0755") != 0) {
      reason_ = std::string("mount failed: ") + std::strerror(errno);
      return;
    }
    mounted_ = true;
    previous_ = QDir::currentPath();
    platform::setWorkingFolder(path_);
    platform::setIniFilePath(QDir(path_).filePath("KOLT.INI"));
  }
  ~SmallDisk() {
    if (!mounted_) return;
    platform::setWorkingFolder(previous_);
    if (::umount(QFile::encodeName(path_).constData()) != 0) ::umount2(QFile::encodeName(path_).constData(), MNT_DETACH);
  }
  bool mounted() const { return mounted_; }
  const std::string& reason() const { return reason_; }

  // Fills the disk, then frees all but `free` bytes of it.
  void fill(qint64 free) {
    const QByteArray name = QFile::encodeName(QDir(path_).filePath("filler"));
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    const QByteArray block(4096, 'f');
    qint64 size = 0;
    for (ssize_t n; (n = ::write(fd, block.constData(), size_t(block.size()))) > 0;) size += n;
    // Once no block is left, the byte-wise tail of the last page too.
    for (ssize_t n; (n = ::write(fd, block.constData(), 1)) > 0;) size += n;
    ASSERT_EQ(errno, ENOSPC);
    if (free > 0) { ASSERT_EQ(::ftruncate(fd, size - free), 0); }
    ::close(fd);
  }
  qint64 freeBytes() const {
    struct statvfs st;
    return ::statvfs(QFile::encodeName(path_).constData(), &st) == 0 ? qint64(st.f_bavail) * qint64(st.f_bsize) : -1;
  }

private:
  QString path_;
  QString previous_;
  bool mounted_ = false;
  std::string reason_;
};

class FullDiskTest : public ::testing::Test {
protected:
  void SetUp() override {
    boxes.setAutoAcknowledge(true);
  }
  ProgramFolder folder;
  ScriptedInteraction boxes;
};

QStringList diskFiles(const QString& path) {
  QStringList files = allFilesIn(path);
  files.removeAll("filler");
  return files;
}

}  // namespace

TEST_F(FullDiskTest, ASessionOnAFullDiskLosesNothingAndSaysSoOncePerAction) {
  SmallDisk disk(folder.filePath("disk"));
  if (!disk.mounted()) GTEST_SKIP() << "cannot mount a small tmpfs to fill (" << disk.reason() << ")";
  const QString at = QDir::currentPath();
  QString error;
  ASSERT_TRUE(builder::buildFromDescription(kFixtures, at, error)) << error.toStdString();
  QFile ini(QDir(at).filePath("KOLT.INI"));
  ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
  ini.write(settingsFile());
  ini.close();

  const QStringList names = diskFiles(at);
  QList<QByteArray> contents;
  for (const QString& name : names) {
    QByteArray content;
    ASSERT_TRUE(platform::readWholeFile(name, content));
    contents.append(content);
  }
  disk.fill(0);
  ASSERT_LT(disk.freeBytes(), 4096);

  // Start: the splash window keeps its place.
  EXPECT_FALSE(platform::writeSetting("Main Menu", "Left", "2500"));
  EXPECT_FALSE(platform::writeSetting("Main Menu", "Top", "1900"));
  platform::endUserAction();

  // A lane added in the profile editor, and the profile saved with it.
  bool writeFailed = false;
  EXPECT_FALSE(AppendLane({"20000", "20999", "40000", "40999"}, &writeFailed));
  EXPECT_TRUE(writeFailed);
  platform::endUserAction();
  ProfileRecord harbor;
  harbor.Name = platform::padText("Harbor Supply Co", 30);
  ASSERT_EQ(ProfileHandler(kProfileLoad, harbor), 2);
  harbor.SingleLine[2] = 7000;
  ProfileHandler(kProfileSetCurrent, harbor);
  EXPECT_FALSE(SaveCurrentProfile());
  platform::endUserAction();
  ProfileRecord added = newProfileRecord("Quarry Lane");
  EXPECT_EQ(ProfileHandler(kProfileAdd, added), kProfileWriteFailed);
  platform::endUserAction();
  ProfileRecord gone = newProfileRecord("Lone Star Fixtures");
  EXPECT_EQ(ProfileHandler(kProfileDelete, gone), kProfileWriteFailed);
  platform::endUserAction();

  // Exit: the last profile and the window's place.
  EXPECT_FALSE(platform::writeSetting("Rating", "Last Profile Used", "Harbor Supply Co"));
  EXPECT_FALSE(platform::writeSetting("Rating", "Left", "1300"));
  EXPECT_FALSE(platform::writeSetting("Rating", "Top", "1000"));

  EXPECT_EQ(diskFiles(at), names);
  for (qsizetype i = 0; i < names.size(); ++i) {
    QByteArray now;
    ASSERT_TRUE(platform::readWholeFile(names[i], now));
    EXPECT_EQ(now, contents[i]) << names[i].toStdString();
  }
  const QString full = QStringLiteral(": No space left on device");
  EXPECT_EQ(boxes.messageTexts(), (QStringList{"Cannot save KOLT.INI" + full, "Cannot save TEMPLANE.DAT" + full,
                                               "Cannot save Profiles.dat" + full, "Cannot save Profiles.dat" + full,
                                               "Cannot save Profiles.dat" + full, "Cannot save KOLT.INI" + full}));
}

// With a little room left, a larger settings file is never committed cut at the room there was;
// and a first run never leaves an empty profile file.
TEST_F(FullDiskTest, NoFileIsCutShortOrCreatedEmpty) {
  SmallDisk disk(folder.filePath("disk"));
  if (!disk.mounted()) GTEST_SKIP() << "cannot mount a small tmpfs to fill (" << disk.reason() << ")";
  const QString at = QDir::currentPath();
  const QByteArray ini = settingsFile();
  QFile file(QDir(at).filePath("KOLT.INI"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(ini);
  file.close();
  disk.fill(8192);
  ASSERT_GE(disk.freeBytes(), 8192);
  ASSERT_LT(disk.freeBytes(), qint64(ini.size()));

  EXPECT_FALSE(platform::writeSetting("Rating", "Left", "1300"));
  QByteArray now;
  ASSERT_TRUE(platform::readWholeFile("KOLT.INI", now));
  EXPECT_EQ(now, ini);

  // No room at all: the first run's default profile file is not made, not even empty.
  disk.fill(0);
  platform::endUserAction();
  EXPECT_FALSE(EnsureProfileFile());
  EXPECT_FALSE(QFile::exists(QDir(at).filePath("Profiles.dat")));
  EXPECT_EQ(diskFiles(at), QStringList{"KOLT.INI"});
  EXPECT_EQ(boxes.messageTexts(), (QStringList{"Cannot save KOLT.INI: No space left on device",
                                               "Cannot save Profiles.dat: No space left on device"}));
}

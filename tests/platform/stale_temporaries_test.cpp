// Scratch files of saves and downloads whose program was killed are removed at start-up, in the
// program folder and its Backup folder; a running program's, fresh ones, a user's file of the same
// shape and every other file of the folder are kept.
#include "platform/stale_temporaries.h"

#include "tests/support/program_folder.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

namespace {

// The id of a process that has ended.
pid_t endedProcess() {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  int status = 0;
  ::waitpid(child, &status, 0);
  return child;
}

// A file last written the given number of seconds ago.
void writeAged(const ProgramFolder& folder, const QString& name, int secondsAgo) {
  folder.write(name, "partial");
  QFile file(folder.filePath(name));
  ASSERT_TRUE(file.open(QIODevice::ReadWrite));
  ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-secondsAgo), QFileDevice::FileModificationTime));
}

}  // namespace

TEST(StaleTemporaries, OnlyTheScratchFilesOfEndedProgramsAreRemoved) {
  ProgramFolder folder;
  const QString gone = QString::number(endedProcess());
  const QString running = QString::number(::getppid());
  struct Case {
    QString name;
    int secondsAgo;
    bool removed;
  };
  const Case cases[] = {
      {".SHIPPER.DAT." + gone + "-0.tmp", 3600, true},        // a save killed an hour ago
      {".KST001AE.261.upd." + gone + "-2.tmp", 120, true},    // a download killed
      {".KOLT.INI." + running + "-0.tmp", 3600, false},       // a running program's
      {".Profiles.dat." + gone + "-1.tmp", 5, false},         // still being written elsewhere, maybe
      {"SHIPPER.DAT", 3600, false},
      {".SHIPPER.DAT.lock", 3600, false},
      {"Profiles.tmp", 3600, false},
      {".notes.tmp", 3600, false},
      {".SHIPPER.DAT.12ab-0.tmp", 3600, false},
      {"SHIPPER.DAT." + gone + "-0.tmp", 3600, false},         // not hidden: not one of ours
      // Of the shape, but naming no file the programs write: the user's own.
      {".notes.2024-12.tmp", 3600, false},
      {".report.20241213-1.tmp", 3600, false},
      {".notes." + gone + "-0.tmp", 3600, false},
      // A stored profile's lane file and an installed data file, in another letter case.
      {".acme.LAN." + gone + "-3.tmp", 3600, true},
      {".kst001ae.261." + gone + "-4.tmp", 3600, true},
      {".PROFCTL.TXT." + gone + "-0.tmp", 3600, true},
      // Files that are there but that the programs do not write: a user's, a lane file of no
      // stored profile; and a download of no installed data file.
      {"notes.txt", 3600, false},
      {".notes.txt." + gone + "-12.tmp", 3600, false},
      {"my lanes.lan", 3600, false},
      {".my lanes.lan." + gone + "-12.tmp", 3600, false},
      {".holiday photos.upd." + gone + "-1.tmp", 3600, false},
      {"stock.lbl", 3600, false},
      {".STOCK.LBL." + gone + "-0.tmp", 3600, false},
      // Inside the Backup folder: the update's copies and its record.
      {"Backup/.CONSIGNE.DAT." + gone + "-0.tmp", 3600, true},
      {"Backup/..UPDATE.JNL." + gone + "-5.tmp", 3600, true},
      {"Backup/.KST001AE.261." + gone + "-1.tmp", 3600, true},
      {"Backup/.notes.2024-12.tmp", 3600, false},
  };
  ASSERT_TRUE(QDir(folder.path()).mkpath("Backup"));
  for (const Case& c : cases) writeAged(folder, c.name, c.secondsAgo);
  ASSERT_TRUE(QDir(folder.path()).mkdir(".Backup." + gone + "-0.tmp"));

  EXPECT_EQ(platform::removeStaleTemporaries(folder.path(), {"acme.lan"}, {"KST001AE.261"}), 8);
  for (const Case& c : cases) EXPECT_EQ(folder.exists(c.name), !c.removed) << c.name.toStdString();
  EXPECT_TRUE(QDir(folder.filePath(".Backup." + gone + "-0.tmp")).exists());
}

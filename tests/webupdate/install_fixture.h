#pragma once
// A program folder with the demo tariff, a server in the test offering newer versions of some of
// its data files, and what the installation tests look at: every file of the folder by its hash,
// and the kept list of files to install.
#include "tests/ratingui/rating_window_fixture.h"
#include "tests/webupdate/update_server.h"
#include "platform/file_ops.h"
#include "tools/builder/builder.h"
#include "webupdate/rater_update_check.h"
#include "webupdate/web_request.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QMap>
#include <QTemporaryDir>

// Every file under the folder, hidden ones and those of the Backup folder included, by its path
// in the folder, with the SHA-256 of its bytes.
inline QMap<QString, QByteArray> folderHashes(const QString& folder) {
  QMap<QString, QByteArray> hashes;
  QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    hashes.insert(QDir(folder).relativeFilePath(path), QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256));
  }
  return hashes;
}

// The same without the Backup folder: the program's own files.
inline QMap<QString, QByteArray> programFileHashes(const QString& folder) {
  QMap<QString, QByteArray> hashes = folderHashes(folder);
  for (auto it = hashes.begin(); it != hashes.end();) {
    if (it.key().startsWith("Backup/", Qt::CaseInsensitive)) it = hashes.erase(it);
    else ++it;
  }
  return hashes;
}

// The files added, removed or changed between two sets of hashes; empty when the folder is
// byte-identical.
inline QStringList changedFiles(const QMap<QString, QByteArray>& before, const QMap<QString, QByteArray>& after) {
  QStringList changed;
  for (auto it = before.cbegin(); it != before.cend(); ++it)
    if (after.value(it.key()) != it.value()) changed << it.key();
  for (auto it = after.cbegin(); it != after.cend(); ++it)
    if (!before.contains(it.key())) changed << it.key();
  return changed;
}

// The files the demo descriptions build, with edits made to the descriptions first. Each set is
// built once per test program.
inline QMap<QString, QByteArray> builtDemoFiles(const QList<std::pair<QByteArray, QByteArray>>& edits = {}) {
  static QMap<QList<std::pair<QByteArray, QByteArray>>, QMap<QString, QByteArray>> builtSets;
  if (builtSets.contains(edits)) return builtSets.value(edits);
  QTemporaryDir built;
  for (const char* desc : {"sample/spec.desc", "sample/tariff.desc", "sample/accessorials.desc"}) {
    QByteArray description = sourceFile(desc);
    for (const auto& [from, to] : edits) description.replace(from, to);
    QString error;
    EXPECT_TRUE(builder::buildFromDescription(description, built.path(), error)) << error.toStdString();
  }
  QMap<QString, QByteArray> files;
  for (const QString& name : QDir(built.path()).entryList(QDir::Files)) {
    QFile file(built.filePath(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    files.insert(name, file.readAll());
  }
  builtSets.insert(edits, files);
  return files;
}

// Sets the kept list of files to install, as a check leaves it.
inline void pend(const QList<std::pair<QByteArray, QByteArray>>& files) {
  QList<QByteArray> names;
  QList<QByteArray> versions;
  for (const auto& [name, version] : files) {
    names.append(name);
    versions.append(version);
  }
  int16_t count = int16_t(files.size());
  PendingUpdateList("SAVE", names, versions, count);
}

// The demo lane 10001 -> 10451 is base-rate lane 1200: class 100 below 500 lb at $52.00 a
// hundredweight. The new base rate file makes it $60.00.
inline const QList<std::pair<QByteArray, QByteArray>> kNewBaseRates = {{"groups 5200 4700", "groups 6000 4700"}};

class InstallTest : public RatingWindowTest {
protected:
  // The deadline of the requests: generous, but for the tests that run into it.
  static constexpr int kGenerousMs = 10000;

  void SetUp() override {
    RatingWindowTest::SetUp();
    setWebRequestsForTests(kGenerousMs, kGenerousMs);
    demo = builtDemoFiles();
    writeDemoTariff(folder);
    folder.write("ACCESS.DAT", demo.value("ACCESS.DAT"));
    writeIni(server.address().toLatin1() + "/upd");
    folder.write(kFileVersionsName, kVersions);
    // The new versions the server offers: a lane adjustment and an exception record more, and
    // new base rates.
    newFiles.insert("KST001AE.261", demo.value("KST001AE.261") + QByteArray(1716, '\0'));
    newFiles.insert("KST001ER.261", demo.value("KST001ER.261") + QByteArray(1144, '\0'));
    newFiles.insert("KST001BR.261", builtDemoFiles(kNewBaseRates).value("KST001BR.261"));
    for (auto it = newFiles.cbegin(); it != newFiles.cend(); ++it) serve(it.key().toLatin1(), it.value());
  }
  void writeIni(const QByteArray& webAddress) {
    folder.writeIni("[Rating]\r\nTariff Spec File=KST001.SPC\r\nUse Varnel AMC Table=YES\r\nHelp Desk On Startup=NO\r\n"
                    "Accessorial File=ACCESS.DAT\r\nUpdate Server=" + server.address().toLatin1() +
                    "\r\nRater Update Code=R9\r\nRater Update Web Address=" + webAddress + "\r\n");
  }
  void serve(const QByteArray& name, const QByteArray& bytes) {
    server.script("/upd/" + name, textReply(bytes, 200, "application/octet-stream"));
  }
  QByteArray old(const QString& name) const { return demo.value(name); }

  static inline const QByteArray kVersions =
      "KST001AE.261,1\r\nKST001ER.261,1\r\nKST001BR.261,1\r\nKST001.SPC,1\r\nKST001ZB.261,1\r\n";

  UpdateServer server;
  QMap<QString, QByteArray> demo;      // the installed files, as the demo builds them
  QMap<QString, QByteArray> newFiles;  // the server's newer versions of three of them
};

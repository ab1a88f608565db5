#include "webupdate/rater_update_install.h"

#include "engine/direct_points.h"
#include "engine/main_module.h"
#include "engine/min_charge_tables.h"
#include "engine/lane_rates.h"
#include "engine/startup_tables.h"
#include "engine/tariff_spec.h"
#include "platform/files.h"
#include "platform/kept_files.h"
#include "platform/settings.h"
#include "platform/text1252.h"
#include "webupdate/rater_update_check.h"
#include "webupdate/update_file_ops.h"
#include "webupdate/web_request.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {

constexpr int kShortestDownload = 9;

// The backup folder "Backup" of the program folder, found in any letter case, created when
// missing. Empty when it cannot be had.
QString backupFolder(UpdateFileOps& ops) {
  const QString folder = platform::resolveFile("Backup");
  const QFileInfo info(folder);
  if (info.isDir()) return folder;
  if (info.exists() || !ops.makeFolder(folder)) return {};
  return folder;
}

// One file: download, check, scratch copy, backup, rename over the installed file. The installed
// file and its backup are each at every moment either whole and old or whole and new.
bool installFile(UpdateFileOps& ops, const QString& base, const QString& backups, const QString& name) {
  const QUrl url = fileUrl(base, name);
  if (!url.isValid()) return false;
  const WebReply reply = webGet(url, updateRequestTimeoutMs());
  if (!isDataFileDownload(reply)) return false;
  // The installed file whatever its letter case, so that an update never leaves two files whose
  // names differ only in case.
  const QString local = platform::existingFile(name);
  if (local.isEmpty()) return false;

  const QString download = local + ".upd";
  if (!ops.write(download, reply.body)) {
    ops.remove(download);
    return false;
  }
  // The old backup goes only when a whole new one is in place.
  const QString backup = platform::resolveFile(backups + '/' + name);
  const QString backupScratch = backup + ".tmp";
  if (!ops.copy(local, backupScratch) || !ops.rename(backupScratch, backup)) {
    ops.remove(backupScratch);
    ops.remove(download);
    return false;
  }
  if (!ops.rename(download, local)) {
    ops.remove(download);
    return false;
  }
  return true;
}

}  // namespace

bool isDataFileDownload(const WebReply& reply) {
  if (!reply.succeeded() || reply.body.size() < kShortestDownload) return false;
  const QByteArray mediaType = reply.contentType.split(';').first().trimmed().toLower();
  if (mediaType == "text/html") return false;
  QByteArray start = reply.body.left(512);
  if (start.startsWith("\xEF\xBB\xBF")) start.remove(0, 3);  // a page saved with a byte-order mark
  start = trimReplyText(start).left(9).toLower();
  return !start.startsWith("<!doctype") && !start.startsWith("<html");
}

InstallOutcome installPendingUpdates(const std::function<void(int)>& progress) {
  UpdateFileOps& ops = updateFileOps();
  QList<QByteArray> lines;
  if (!readFileVersionLines(lines)) return InstallOutcome::Failed;
  QList<FileVersion> entries;
  for (const QByteArray& line : lines) {
    FileVersion entry;
    if (!splitFileVersionLine(line, entry)) return InstallOutcome::Failed;
    entries.append(entry);
  }

  QString base = platform::readSetting("Rating", "Rater Update Web Address", "NONE");
  if (base.trimmed().isEmpty() || base.trimmed().compare(QLatin1String("NONE"), Qt::CaseInsensitive) == 0)
    return InstallOutcome::Failed;
  if (!base.endsWith('/')) base += '/';
  const QString backups = backupFolder(ops);
  if (backups.isEmpty()) return InstallOutcome::Failed;

  QList<QByteArray> names;
  QList<QByteArray> versions;
  int16_t count = 0;
  PendingUpdateList("GET", names, versions, count);
  for (int i = 1; i <= count; ++i) {
    const QByteArray name = platform::trimText(names.value(i - 1));
    if (!isPlainFileName(name)) return InstallOutcome::Failed;
    if (!installFile(ops, base, backups, platform::fromWindows1252(name))) return InstallOutcome::Failed;
    for (FileVersion& entry : entries) {
      if (entry.name == name) {
        entry.version = versions.value(i - 1);
        break;
      }
    }
    if (progress) progress(i / count * 100);
    QCoreApplication::processEvents();
  }

  // Only after the last file: after a failure the old versions stay listed and the next check
  // offers the files again.
  const QString versionsFile = platform::resolveFile(kFileVersionsName);
  if (!ops.write(versionsFile, fileVersionsText(entries))) return InstallOutcome::Failed;
  return reloadRatingDataFiles() ? InstallOutcome::Installed : InstallOutcome::InstalledReloadFailed;
}

bool reloadRatingDataFiles() {
  // Replaced files are read anew: kept-open data files and every table read from them.
  platform::dropKeptFiles();
  resetTariffSpecCache();
  resetLaneRateCacheForTests();
  resetRbMinChargeCacheForTests();
  resetDirectPointsForTests();
  QString error;
  const bool tablesLoaded = LoadStartupTables(error);
  TariffSpec spec;
  bool specMissing = false;
  GetTariffSpec(spec, &specMissing);
  InitTariffFiles();
  return tablesLoaded && !specMissing;
}

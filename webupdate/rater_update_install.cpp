#include "webupdate/rater_update_install.h"

#include "engine/direct_points.h"
#include "engine/install_rollback.h"
#include "engine/installed_set.h"
#include "engine/lane_rates.h"
#include "engine/main_module.h"
#include "engine/min_charge_tables.h"
#include "engine/settings_getters.h"
#include "engine/startup_tables.h"
#include "engine/tariff_spec.h"
#include "platform/file_lock.h"
#include "platform/file_ops.h"
#include "platform/file_replace.h"
#include "platform/files.h"
#include "platform/kept_files.h"
#include "platform/save_failures.h"
#include "platform/settings.h"
#include "platform/text1252.h"
#include "webupdate/rater_update_check.h"
#include "webupdate/update_file_checks.h"
#include "webupdate/update_refusals.h"
#include "webupdate/web_request.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <fcntl.h>
#include <unistd.h>

namespace {

// One file of the update, from its name to its place.
struct UpdateFile {
  QByteArray name;     // as the server names it
  QByteArray version;  // the version it is installed in
  QString local;       // the installed file, in its own letter case
  QString scratch;     // the download, until it is renamed over the installed file
};

QString displayName(const QByteArray& name) { return platform::fromWindows1252(name); }

InstallResult failed(const QString& problem) { return {InstallOutcome::Failed, problem}; }

// The download of one file, written to its scratch file beside the installed file as it arrives
// (never held whole in memory) through the checked file calls.
class ScratchDownload {
public:
  explicit ScratchDownload(const QString& local) {
    static quint32 serial = 0;  // this process's downloads, numbered
    // The name the start-up clean-up knows as a download's: removed once this process is gone.
    const QFileInfo info(local);
    path_ = QStringLiteral("%1/.%2.upd.%3-%4.tmp")
                .arg(info.path(), info.fileName())
                .arg(::getpid())
                .arg(serial++);
  }
  ~ScratchDownload() {
    if (fd_ >= 0) ::close(fd_);
  }
  ScratchDownload(const ScratchDownload&) = delete;
  ScratchDownload& operator=(const ScratchDownload&) = delete;

  const QString& path() const { return path_; }
  const QByteArray& head() const { return head_; }
  const QString& error() const { return error_; }

  bool open() {
    // Never through a link put in the scratch name's place.
    fd_ = platform::openFile(path_, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0666);
    if (fd_ < 0 && errno == EEXIST && QFileInfo(path_).isSymLink()) {
      error_ = platform::besideFileErrorText(ELOOP, path_);
      return false;
    }
    return fd_ >= 0 || note(errno);
  }
  // The bytes are written in blocks of a fixed size, whatever pieces the network hands over: a
  // download makes the same file calls however its bytes arrive.
  bool append(QByteArrayView piece) {
    // The first bytes tell a web page from a data file.
    if (head_.size() < kHeadBytes) head_.append(piece.first(qMin<qsizetype>(piece.size(), kHeadBytes - head_.size())));
    while (!piece.isEmpty()) {
      const qsizetype taken = qMin(piece.size(), kBlockBytes - block_.size());
      block_.append(piece.first(taken));
      piece = piece.sliced(taken);
      if (block_.size() == kBlockBytes && !writeBlock()) return false;
    }
    return true;
  }
  // On disk in full before it may be renamed over anything.
  bool finish() {
    if (!block_.isEmpty() && !writeBlock()) {
      platform::closeFile(fd_);
      fd_ = -1;
      return false;
    }
    int code = platform::syncFile(fd_) == 0 ? 0 : errno;
    if (platform::closeFile(fd_) != 0 && code == 0) code = errno;
    fd_ = -1;
    return code == 0 || note(code);
  }

private:
  static constexpr qsizetype kHeadBytes = 512;
  static constexpr qsizetype kBlockBytes = 64 * 1024;
  bool writeBlock() {
    const bool written = platform::writeAll(fd_, block_.constData(), size_t(block_.size()));
    const int code = errno;
    block_.resize(0);
    return written || note(code);
  }
  bool note(int code) {
    error_ = platform::systemErrorText(code);
    return false;
  }
  QString path_;
  QByteArray head_;
  QByteArray block_;
  QString error_;
  int fd_ = -1;
};

// Scratch files of an update not installed: removed whatever the file calls answer, as a failed
// save's temporary file is.
void discardScratch(QList<UpdateFile>& files) {
  for (UpdateFile& file : files) {
    if (!file.scratch.isEmpty()) ::unlink(QFile::encodeName(file.scratch).constData());
    file.scratch.clear();
  }
}

// A server's error page in place of the file: by its type, or by how it begins (after a
// byte-order mark, blanks and line ends, in any case).
bool isWebPageDownload(const WebReply& reply, const QByteArray& head) {
  if (isWebPage(reply)) return true;
  QByteArray start = head;
  if (start.startsWith("\xEF\xBB\xBF")) start.remove(0, 3);
  start = trimReplyText(start).left(9).toLower();
  return start.startsWith("<!doctype") || start.startsWith("<html");
}

// Downloads one file into its scratch file and checks it; the problem as the user is told it, or
// empty. file.scratch names the scratch file once there is one.
QString download(const QString& base, UpdateFile& file, bool& cancelled) {
  const QString name = displayName(file.name);
  const QUrl url = fileUrl(base, name);
  if (!url.isValid()) return QStringLiteral("%1 cannot be downloaded from \"%2\".").arg(name, base);
  ScratchDownload scratch(file.local);
  if (!scratch.open()) return platform::saveFailureText(name, scratch.error());
  file.scratch = scratch.path();
  const int timeoutMs = updateRequestTimeoutMs();
  const WebReply reply = webGet(url, timeoutMs, downloadBound(file.name),
                                [&scratch](QByteArrayView piece) { return scratch.append(piece); });
  if (reply.failure == WebFailure::Cancelled) {
    cancelled = true;
    return {};
  }
  if (reply.failure == WebFailure::NotStored) return platform::saveFailureText(name, scratch.error());
  if (reply.failure == WebFailure::TooLarge) return QStringLiteral("%1 is larger than any file of its kind.").arg(name);
  if (!reply.succeeded()) return QStringLiteral("%1 could not be downloaded: %2.").arg(name, webFailureText(reply, timeoutMs));
  if (!scratch.finish()) return platform::saveFailureText(name, scratch.error());
  if (reply.bodySize < shortestDownload(file.name)) return QStringLiteral("%1 could not be downloaded: the reply is too short.").arg(name);
  if (isWebPageDownload(reply, scratch.head())) {
    return QStringLiteral("%1 could not be downloaded: the server sent a web page instead of the file.").arg(name);
  }
  const QString program = downloadedProgramProblem(scratch.head());
  if (!program.isEmpty()) return QStringLiteral("%1 %2.").arg(name, program);
  const QString problem = downloadedFileProblem(file.name, file.scratch);
  return problem.isEmpty() ? QString() : QStringLiteral("%1 %2.").arg(name, problem);
}

// The installed versions as FILE_VERSIONS.TXT holds them; the problem, or empty.
QString readInstalledVersions(QList<FileVersion>& entries) {
  QList<QByteArray> lines;
  if (!readFileVersionLines(lines)) return QStringLiteral("%1 is missing or cannot be read.").arg(kFileVersionsName);
  entries.clear();
  for (const QByteArray& line : lines) {
    FileVersion entry;
    if (!splitFileVersionLine(line, entry)) return QStringLiteral("%1 has a line without a comma.").arg(kFileVersionsName);
    entries.append(entry);
  }
  return {};
}

// The download address: [Rating] "Rater Update Web Address" with a "/" at its end.
QString downloadAddress() {
  QString base = platform::readSetting("Rating", "Rater Update Web Address", "NONE");
  if (base.trimmed().isEmpty() || base.trimmed().compare(QLatin1String("NONE"), Qt::CaseInsensitive) == 0) return {};
  if (!base.endsWith('/')) base += '/';
  return base;
}

// The files of the kept list, each a plain name of an installed file that an update may replace;
// the problems, one line for each file refused, or empty.
QString plannedFiles(QList<UpdateFile>& files) {
  QList<QByteArray> names;
  QList<QByteArray> versions;
  int16_t count = 0;
  PendingUpdateList("GET", names, versions, count);
  QStringList refused;
  for (int i = 0; i < count; ++i) {
    UpdateFile file;
    file.name = platform::trimText(names.value(i));
    file.version = versions.value(i);
    if (!isPlainFileName(file.name) || !isPlainVersion(file.version))
      return QStringLiteral("The update names a file that is not a plain file name of the program folder.");
    QString problem = refusedUpdateName(file.name);
    if (problem.isEmpty()) {
      // The installed file whatever its letter case, so that an update never leaves two files
      // whose names differ only in case.
      file.local = platform::existingFile(displayName(file.name));
      problem = file.local.isEmpty() ? QStringLiteral("is not installed here") : installedProgramProblem(file.local);
    }
    // Every file refused is named, so that one look tells what the update may not do.
    if (!problem.isEmpty()) {
      refused << displayName(file.name) + ' ' + problem + '.';
      continue;
    }
    // A file named again (in any letter case) is fetched and put in place once, in its first
    // version: a list cannot make the program download one file over and over.
    const bool again = std::any_of(files.begin(), files.end(), [&file](const UpdateFile& earlier) {
      return QFileInfo(earlier.local).canonicalFilePath() == QFileInfo(file.local).canonicalFilePath();
    });
    if (!again) files.append(file);
  }
  return refused.join("\r\n");
}

int pendingCount() {
  QList<QByteArray> names;
  QList<QByteArray> versions;
  int16_t count = 0;
  PendingUpdateList("GET", names, versions, count);
  return count;
}

bool isStartupTable(const UpdateFile& file) {
  const QByteArray upper = file.name.toUpper();
  return upper == "AMC.TXT" || upper == "PACKAGEMC.DAT" || upper == "DREKSAMC.DAT" || upper == "PELLWOCHG.DAT";
}

// The start-up tables read as the next start reads them, without touching the program's own; the
// table that would stop it is told as a damaged data file is everywhere else.
QString startupTablesProblem() {
  StartupTables tables;
  QString error;
  const struct {
    const char* name;
    bool (*load)(StartupTables&, QString&);
  } loaders[] = {{"AMC.TXT", loadAmcTable},
                 {"PACKAGEMC.DAT", loadPackageMinimums},
                 {"DREKSAMC.DAT", loadLaneMinimums},
                 {"PELLWOCHG.DAT", loadDeliverySurcharges}};
  for (const auto& loader : loaders) {
    if (loader.load == loadAmcTable && !GetUseAmcTable()) continue;
    if (!loader.load(tables, error)) return QStringLiteral("%1 is missing or damaged.").arg(loader.name);
  }
  if (!tables.DamagedFile.isEmpty()) return QStringLiteral("%1 is missing or damaged.").arg(tables.DamagedFile);
  return {};
}

// The specification file [Rating] "Tariff Spec File" names, by its bare name in any letter case.
bool isTariffSpecFileName(const QByteArray& name) {
  QString setting = GetTariffSpecFile().trimmed();
  setting.replace('\\', '/');
  return QString::fromLatin1(name).compare(setting.mid(setting.lastIndexOf('/') + 1), Qt::CaseInsensitive) == 0;
}

// The tariff specification of the update, when it brings one, must name the data files of the
// folder as the update leaves it: the installed ones (an update replaces only installed files).
QString specificationSetProblem(const QList<UpdateFile>& files) {
  for (const UpdateFile& file : files) {
    if (!isTariffSpecFileName(file.name)) continue;
    QByteArray record;
    if (!platform::readFileStart(file.scratch, TariffSpec::kRecordLength, record))
      return QStringLiteral("%1 cannot be read back.").arg(displayName(file.name));
    const QString problem = tariffSetProblem(decodeTariffSpec(record), displayName(file.name));
    if (!problem.isEmpty()) return QStringLiteral("The update is not installed: %1").arg(problem);
  }
  return {};
}

// The Backup folder of one installation. It is made only when files are put in place; when this
// installation made it and then put nothing in place, the copies it wrote there and the folder go
// again, so that an update that installed nothing leaves no trace in the program folder.
class BackupFolder {
public:
  explicit BackupFolder(const QString& path) : path_(path) {}
  bool make(QString& error) {
    madeHere_ = !QFileInfo(path_).isDir();
    return platform::makeFolder(path_, &error);
  }
  void noteCopy(const QString& backup) { copies_ << backup; }
  void dropIfMadeHere() {
    if (!madeHere_) return;
    for (const QString& copy : copies_) platform::removeFile(copy);
    // Only an empty folder is removed: anything else in it is not this installation's.
    QDir().rmdir(path_);
  }

private:
  QString path_;
  QStringList copies_;
  bool madeHere_ = false;
};

// Puts the checked downloads in place, all or nothing; the problem, or empty.
QString putInPlace(QList<UpdateFile>& files) {
  // The roll-backs below take the same lock again, nested in this one.
  const platform::FileLock lock(kFileVersionsName);
  if (!lock) return platform::saveFailureText(kFileVersionsName, lock.error());
  QString error;
  // An installation cut off earlier in this run is undone before this one starts.
  if (rollBackUnfinishedInstall(0, error) == RollBackOutcome::Failed) return error;

  // Read again under the lock: another copy may have installed meanwhile.
  QList<FileVersion> entries;
  const QString unreadable = readInstalledVersions(entries);
  if (!unreadable.isEmpty()) return unreadable;
  for (const UpdateFile& file : files) {
    for (FileVersion& entry : entries) {
      if (entry.name == file.name) {
        entry.version = file.version;
        break;
      }
    }
  }
  const QByteArray versions = fileVersionsText(entries);

  const QString backups = platform::resolveFile("Backup");
  BackupFolder folder(backups);
  if (!folder.make(error)) return platform::saveFailureText(backups, error);
  InstallJournal journal;
  journal.versionsDigest = fileVersionsDigest(versions);
  for (const UpdateFile& file : files) {
    const QString backup = platform::resolveFile(backups + '/' + displayName(file.name));
    InstallJournal::Entry entry{QFileInfo(file.local).fileName(), QFileInfo(backup).fileName(), 0, {}};
    if (!fileLengthAndDigest(file.local, entry.length, entry.digest)) {
      folder.dropIfMadeHere();
      return QStringLiteral("%1 cannot be read.").arg(QDir::toNativeSeparators(file.local));
    }
    if (!platform::copyToOwnFile(file.local, backup, &error)) {
      folder.dropIfMadeHere();
      return platform::saveFailureText(backup, error);
    }
    folder.noteCopy(backup);
    // The copy proves itself before any file is replaced: a copy that is not the file could never
    // be written back.
    qint64 length = 0;
    QByteArray digest;
    if (!fileLengthAndDigest(backup, length, digest) || length != entry.length || digest != entry.digest) {
      folder.dropIfMadeHere();
      return QStringLiteral("The backup copy of %1 in the Backup folder is not the file it copied.")
          .arg(QFileInfo(file.local).fileName());
    }
    journal.files.append(entry);
  }
  if (!writeInstallJournal(journal, error)) {
    folder.dropIfMadeHere();
    return platform::saveFailureText(installJournalPath(), error);
  }

  // From here on a failure puts the old files back.
  auto undo = [&](const QString& problem) {
    discardScratch(files);
    QString rollBackError;
    if (rollBackUnfinishedInstall(0, rollBackError) == RollBackOutcome::Failed)
      return problem + "\r\n" + rollBackError + " The next start of the rater tries again.";
    folder.dropIfMadeHere();
    return problem;
  };
  for (UpdateFile& file : files) {
    if (!platform::renameOver(file.scratch, file.local, &error))
      return undo(platform::saveFailureText(file.local, error));
    file.scratch.clear();
  }
  if (std::any_of(files.begin(), files.end(), isStartupTable)) {
    const QString problem = startupTablesProblem();
    if (!problem.isEmpty()) return undo(problem);
  }
  if (!platform::writeFileAtomically(kFileVersionsName, versions, &error))
    return undo(platform::saveFailureText(kFileVersionsName, error));
  // The installation is complete; a record left here is removed by the next start.
  platform::removeFile(installJournalPath());
  return {};
}

}  // namespace

InstallResult installPendingUpdates(const std::function<void(int)>& progress, const std::function<bool()>& cancelRequested) {
  // Everything that can be known before a request is checked before any is sent.
  QList<FileVersion> entries;
  const QString unreadable = readInstalledVersions(entries);
  if (!unreadable.isEmpty()) return failed(unreadable);
  const QString base = downloadAddress();
  if (base.isEmpty())
    return failed(QStringLiteral("No download address is configured: [Rating] \"Rater Update Web Address\" is not set in KOLT.INI."));
  const QFileInfo backups(platform::resolveFile("Backup"));
  if (backups.exists() && !backups.isDir())
    return failed(QStringLiteral("The Backup folder cannot be made: a file of that name is in its place."));
  if (pendingCount() > entries.size())
    return failed(QStringLiteral("The update lists %1 files, more than the %2 that %3 names: it is refused.")
                      .arg(pendingCount())
                      .arg(entries.size())
                      .arg(kFileVersionsName));
  QList<UpdateFile> files;
  const QString unplanned = plannedFiles(files);
  if (!unplanned.isEmpty()) return failed(unplanned);

  const auto stopped = [&] { return cancelRequested && cancelRequested(); };
  for (qsizetype i = 0; i < files.size(); ++i) {
    bool cancelled = stopped();
    const QString problem = cancelled ? QString() : download(base, files[i], cancelled);
    if (cancelled || !problem.isEmpty()) {
      discardScratch(files);
      return cancelled ? InstallResult{InstallOutcome::Cancelled, {}} : failed(problem);
    }
    if (progress) progress(int((i + 1) / files.size() * 100));
    QCoreApplication::processEvents();
  }
  if (stopped()) {
    discardScratch(files);
    return {InstallOutcome::Cancelled, {}};
  }

  const QString setProblem = specificationSetProblem(files);
  if (!setProblem.isEmpty()) {
    discardScratch(files);
    return failed(setProblem);
  }

  // Held from the first backup copy to the new set's loading, so that this program notes the set
  // it loads, and no other copy's installation comes between.
  const platform::FileLock lock(kFileVersionsName);
  if (!lock) {
    discardScratch(files);
    return failed(platform::saveFailureText(kFileVersionsName, lock.error()));
  }
  const QString problem = putInPlace(files);
  discardScratch(files);
  if (!problem.isEmpty()) return failed(problem);
  return {reloadRatingDataFiles() ? InstallOutcome::Installed : InstallOutcome::InstalledReloadFailed, {}};
}

bool reloadRatingDataFiles() {
  // Replaced files are read anew: kept-open data files and every table read from them.
  platform::dropKeptFiles();
  resetTariffSpecCache();
  resetLaneRateCache();
  resetRbMinChargeCache();
  resetDirectPoints();
  QString error;
  const bool tablesLoaded = LoadStartupTables(error);
  TariffSpec spec;
  bool specMissing = false;
  GetTariffSpec(spec, &specMissing);
  InitTariffFiles();
  if (!tablesLoaded || specMissing) return false;
  // The new set is this program's from here on; the installation's lock is held, so no other
  // copy's can have come between.
  return noteLoadedSet(installedSetStamp());
}

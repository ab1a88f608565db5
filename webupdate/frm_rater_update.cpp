/*
 * Runs a modal window that searches for newer rater data files and installs them. ShowUpdatePrompt
 * opens it ready to search and ShowUpdatesAvailable ready to install; a search that finds files
 * moves it from the first state to the second. Both jobs run between setBusy(true) and
 * setBusy(false), and events are handled meanwhile, so a cancel just sets a flag and stops the web
 * request. The closing setBusy(false) then closes the window, and the job's method must return
 * without showing a result.
 */
#include "webupdate/frm_rater_update.h"

#include "platform/gui/twips.h"
#include "platform/gui/window_placement.h"
#include "platform/interaction.h"
#include "webupdate/rater_update_check.h"
#include "webupdate/rater_update_install.h"
#include "webupdate/update_windows_link.h"
#include "webupdate/web_request.h"
#include "webupdate/web_updates.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>

namespace {

const QString kUpdatesAvailable = QStringLiteral(
    "There are updates available for this rater.\r\n\r\nClick Install below to download and install the updates now.");
const QString kInstallFailed =
    QStringLiteral("Rater Update is unable to download the updates at this time.  Please try again later.");

// The QPointer turns null by itself when the window is destroyed, so loaded() never hands out a
// dangling pointer. The constructor registers each new window here.
QPointer<frmRaterUpdate>& loadedWindow() {
  static QPointer<frmRaterUpdate> window;
  return window;
}

// Search and Install share one place, so that one of the two is seen there.
constexpr int kSharedButtonLeft = 1200;
constexpr int kSharedButtonTop = 2760;

void showControl(QWidget* control, bool on) {
  control->setVisible(on);
  control->setEnabled(on);
}

}  // namespace

frmRaterUpdate::frmRaterUpdate(QWidget* owner) : QDialog(owner) {
  setObjectName("frmRaterUpdate");
  setWindowTitle("Rater Update");
  Label1 = new QLabel("Label1", this);
  Label1->setWordWrap(true);
  Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  cmdSearch = new QPushButton("&Search for Updates", this);
  cmdInstall = new QPushButton("&Install Updates", this);
  cmdCancel = new QPushButton("&Cancel", this);
  ProgressBar1 = new QProgressBar(this);
  // The range matches the percentages that installPendingUpdates reports.
  ProgressBar1->setRange(0, 100);
  ProgressBar1->setTextVisible(false);

  platform::placeInTwips(Label1, 240, 240, 5520, 1680);
  platform::placeInTwips(ProgressBar1, 240, 2160, 5520, 300);
  platform::placeInTwips(cmdInstall, kSharedButtonLeft, kSharedButtonTop, 1800, 420);
  platform::placeInTwips(cmdSearch, kSharedButtonLeft, kSharedButtonTop, 1800, 420);
  platform::placeInTwips(cmdCancel, 3240, kSharedButtonTop, 1800, 420);
  setFixedSize(platform::twipsToPixels(6000), platform::twipsToPixels(3600));

  connect(cmdSearch, &QPushButton::clicked, this, &frmRaterUpdate::cmdSearch_Click);
  connect(cmdInstall, &QPushButton::clicked, this, &frmRaterUpdate::cmdInstall_Click);
  connect(cmdCancel, &QPushButton::clicked, this, &frmRaterUpdate::cmdCancel_Click);
  loadedWindow() = this;
}

frmRaterUpdate* frmRaterUpdate::loaded() { return loadedWindow().data(); }

void frmRaterUpdate::Form_Load() {
  if (const QWidget* over = updateWindowsOwner()) platform::centreOver(*this, *over);
}

void frmRaterUpdate::showSearchState() {
  showControl(cmdInstall, false);
  showControl(cmdSearch, true);
  showControl(ProgressBar1, false);
  Label1->setText("Click Search below to look for online updates.");
}

void frmRaterUpdate::showInstallState() {
  showControl(cmdInstall, true);
  showControl(cmdSearch, false);
  showControl(ProgressBar1, false);
  Label1->setText(kUpdatesAvailable);
}

// The caller disables Search or Install itself; this sets the text and turns Cancel into Close.
void frmRaterUpdate::endWith(const QString& text) {
  cmdCancel->setText("&Close");
  Label1->setText(text);
}

void frmRaterUpdate::cmdSearch_Click() {
  if (busy_) return;
  const QString missing = missingRaterUpdateSetting();
  if (!missing.isEmpty()) {
    cmdSearch->setEnabled(false);
    endWith(missing);
    return;
  }
  setBusy(true);
  const int16_t found = CheckForRaterUpdates();
  // True means a cancel came during the search and the window is already closed, so the result is
  // dropped.
  if (setBusy(false)) return;
  if (found >= 1) {
    showInstallState();
    return;
  }
  // This has to follow setBusy(false), which enables the visible button again. A result of 0 means
  // nothing new, and a negative one that the search failed.
  cmdSearch->setEnabled(false);
  endWith(found == 0 ? QStringLiteral("There are no updates available.")
                     : QStringLiteral("Unable to search for updates at this time.  Please try again later."));
}

void frmRaterUpdate::cmdInstall_Click() {
  if (busy_) return;
  // The call comes back to installAndReport on this window through loaded().
  InstallRaterUpdates();
}

void frmRaterUpdate::cmdCancel_Click() {
  if (busy_) cancelRunningWork();
  else done(QDialog::Rejected);
}

void frmRaterUpdate::cancelRunningWork() {
  // The request in flight stops at once; the window closes when the search or installation has
  // cleaned up after itself.
  cancelRequested_ = true;
  cancelWebRequest();
}

bool frmRaterUpdate::setBusy(bool on) {
  // While a search or an installation runs, the window's events run too: Search and Install must
  // not start a second one, while Cancel, Escape and the close box stop it.
  busy_ = on;
  if (on) {
    // Cleared at each start, so that a cancel of an earlier run cannot close the window after this
    // one.
    cancelRequested_ = false;
    cmdSearch->setEnabled(false);
    cmdInstall->setEnabled(false);
    return false;
  }
  // isHidden() tells which of the two stacked buttons the current state shows; just that one is
  // enabled again.
  cmdSearch->setEnabled(!cmdSearch->isHidden());
  cmdInstall->setEnabled(!cmdInstall->isHidden());
  if (!cancelRequested_) return false;
  done(QDialog::Rejected);
  return true;
}

// Escape arrives here, and so does the close box when idle, because QDialog::closeEvent calls
// reject().
void frmRaterUpdate::reject() {
  if (busy_) cancelRunningWork();
  else QDialog::reject();
}

void frmRaterUpdate::closeEvent(QCloseEvent* event) {
  if (!busy_) {
    QDialog::closeEvent(event);
    return;
  }
  // An accepted event would close the window while the job's method is still running on it.
  event->ignore();
  cancelRunningWork();
}

void frmRaterUpdate::installAndReport() {
  showControl(ProgressBar1, true);
  ProgressBar1->setValue(ProgressBar1->minimum());
  setBusy(true);
  // The second callback lets the installer ask for the cancel flag while it works. The flag is
  // reset by setBusy(true), which therefore has to come first.
  const InstallResult result = installPendingUpdates([this](int percent) { ProgressBar1->setValue(percent); },
                                                     [this] { return cancelRequested_; });
  if (setBusy(false)) return;
  ProgressBar1->setValue(ProgressBar1->maximum());
  cmdInstall->setEnabled(false);
  switch (result.outcome) {
    case InstallOutcome::Installed:
      endWith("Your rater has been successfully updated.");
      break;
    case InstallOutcome::InstalledReloadFailed:
      endWith("Your rater has been successfully updated.\r\n\r\nPlease restart the rater.");
      break;
    case InstallOutcome::Failed:
    case InstallOutcome::Cancelled:
      endWith(result.problem.isEmpty() ? kInstallFailed : kInstallFailed + "\r\n\r\n" + result.problem);
      // Returns before the rating result is cleared, since a failed installation gives no reason
      // to drop it.
      return;
  }
  // A result rated with the old files must not stay on the screen: the next Compute rates anew.
  clearStaleRatingResult();
}

void InstallRaterUpdates() {
  if (frmRaterUpdate* window = frmRaterUpdate::loaded()) window->installAndReport();
}

namespace {

void showUpdateWindow(bool installState) {
  frmRaterUpdate window(updateWindowsOwner());
  window.Form_Load();
  // One of the states must be set before showing: the constructor leaves Search and Install on top
  // of each other and the label without a real text.
  if (installState) window.showInstallState();
  else window.showSearchState();
  platform::showModal(window);
}

}  // namespace

void ShowUpdatePrompt() { showUpdateWindow(false); }
void ShowUpdatesAvailable() { showUpdateWindow(true); }

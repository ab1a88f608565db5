#pragma once
// The data update window "Rater Update": a search for newer data files on the update server, and
// their installation with a progress bar. Its states: search (Search shown), install (Install
// shown), and ended (Search or Install disabled, Cancel captioned "&Close"). Cancel, Escape and the
// close box work at every moment: during a search or an installation they stop it.
#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

class frmRaterUpdate : public QDialog {
  Q_OBJECT
public:
  explicit frmRaterUpdate(QWidget* owner = nullptr);

  // The window while it exists, else null.
  static frmRaterUpdate* loaded();

  QLabel* Label1 = nullptr;
  QPushButton* cmdSearch = nullptr;
  QPushButton* cmdInstall = nullptr;
  QPushButton* cmdCancel = nullptr;
  QProgressBar* ProgressBar1 = nullptr;

  // Centres the window over the rating window.
  void Form_Load();
  // The search state: "Click Search below to look for online updates."
  void showSearchState();
  // The install state: "There are updates available for this rater." and how to install them.
  void showInstallState();
  // Runs the update check: the install state when files are offered, else the ended state with
  // what the check found.
  void cmdSearch_Click();
  // Runs the installation (InstallRaterUpdates).
  void cmdInstall_Click();
  // Closes the window; during a search or an installation, stops it first (nothing of the update
  // is installed) and closes the window when it has stopped.
  void cmdCancel_Click();
  // The installation of the kept files with the progress bar, ended with its outcome in Label1.
  void installAndReport();

  void reject() override;

protected:
  void closeEvent(QCloseEvent* event) override;

private:
  void endWith(const QString& text);
  // Marks a search or installation running or ended. At its end, answers true when a cancel
  // came meanwhile: the window has then been closed.
  bool setBusy(bool on);
  void cancelRunningWork();
  bool busy_ = false;
  bool cancelRequested_ = false;
};

// Installs the files kept by the last check and reports through the open update window.
void InstallRaterUpdates();

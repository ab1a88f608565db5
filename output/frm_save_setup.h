#pragma once
// The save setup window: the target file of saved shipments, the text delimiter, the field
// separator, and the fields of the saved line with their order. OK stores the layout in the
// [Save Shipments] settings; the window that opened it then switches saving on.
//
// Every list line carries the number of the field it stands for, so that two fields of one name
// stay two fields.
#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;

class frmSaveSetup : public QDialog {
  Q_OBJECT
public:
  explicit frmSaveSetup(QWidget* owner = nullptr);

  QLineEdit* txtSaveSetupFile = nullptr;
  QPushButton* cmdSaveSetupBrowse = nullptr;
  QComboBox* cboSaveSetupDelimiter = nullptr;
  QComboBox* cboSaveSetupSeparator = nullptr;
  QListWidget* lstSaveSetupFromList = nullptr;  // offered, not saved; several lines selectable
  QListWidget* lstSaveSetupToList = nullptr;    // saved, in line order
  QPushButton* cmdSaveSetupAdd = nullptr;
  QPushButton* cmdSaveSetupAddAll = nullptr;
  QPushButton* cmdSaveSetupRemove = nullptr;
  QPushButton* cmdSaveSetupRemoveAll = nullptr;
  QPushButton* cmdSaveSetupUp = nullptr;
  QPushButton* cmdSaveSetupDown = nullptr;
  QPushButton* cmdSaveSetupOK = nullptr;
  QPushButton* cmdSaveSetupCancel = nullptr;
  QPushButton* cmdSaveSetupHelp = nullptr;
  QProgressBar* guageSaveSetup = nullptr;
  QLabel* lblSaveSetupGuage = nullptr;

  // Places the window, shows the stored path, delimiter and separator, and fills the lists.
  void Form_Load();
  // Fills both lists from the "Field NN" settings: the To list in position order (equal
  // positions in field order), the From list in field order. Fields whose data the installation
  // lacks or supplies otherwise are not offered.
  void FillSaveSetupFields();

  void cmdSaveSetupAdd_Click();
  void cmdSaveSetupAddAll_Click();
  void cmdSaveSetupRemove_Click();
  void cmdSaveSetupRemoveAll_Click();
  void cmdSaveSetupUp_Click();
  void cmdSaveSetupDown_Click();
  // The file box; Cancel leaves the path as it was.
  void cmdSaveSetupBrowse_Click();
  // Checks the path and the To list, then stores the layout: the To lines at positions 01, 02, ...
  // and every other field present in the settings at 0.
  void cmdSaveSetupOK_Click();
  void cmdSaveSetupCancel_Click();
  void cmdSaveSetupHelp_Click();
  // Enter (13) is swallowed: it neither beeps nor presses a button.
  void txtSaveSetupFile_KeyPress(int& keyAscii);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void updateMoveButtons();
  void storeLayout();
};

// Creates the window over its owner (the rating window), loads it and shows it modally. Answers
// QDialog::Accepted when OK stored the layout.
int ShowSaveSetupForm(QWidget* owner);

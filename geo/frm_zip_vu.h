#pragma once
// The city/ZIP search window: the city of a ZIP or postal code, the cities of a 3-digit ZIP
// prefix or a Canadian area, or the codes of cities whose names begin with given letters in one
// state or province; a code picked from a city-name search is pasted into the rating window as
// origin or destination. The two state-city files stay open while the window is loaded.
#include <QByteArray>
#include <QDialog>
#include <functional>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

class frmZipVu : public QDialog {
  Q_OBJECT
public:
  explicit frmZipVu(QWidget* owner = nullptr);
  ~frmZipVu() override;

  // The loaded window, or nullptr when none is.
  static frmZipVu* loaded();

  QRadioButton* Option1 = nullptr;  // city-name search
  QRadioButton* Option2 = nullptr;  // ZIP search
  QLabel* lblTextCriteria = nullptr;
  QLineEdit* txtCriteria = nullptr;
  QLabel* lblStateName = nullptr;
  QComboBox* cboStates = nullptr;
  QLabel* lblState = nullptr;
  QLineEdit* txtState = nullptr;
  QListWidget* lstData = nullptr;
  QPushButton* cmdFind = nullptr;
  QGroupBox* fraInsert = nullptr;
  QPushButton* cmdInsert1 = nullptr;
  QPushButton* cmdInsert2 = nullptr;
  QPushButton* cmdExit = nullptr;
  QPushButton* cndHelp = nullptr;

  // Positions the window, opens the state-city files and fills the state list.
  void Form_Load();
  // Closes the state-city files (whichever way the window goes) and writes its position.
  void Form_Unload();

  void Option1_Click();
  void Option2_Click();
  // An option button that gets or loses the focus applies the mode that is set, as its click does.
  void Option1_GotFocus();
  void Option1_LostFocus();
  void Option2_GotFocus();
  void Option2_LostFocus();
  void cmdFind_Click();
  void lstData_Click(int index);
  void cmdInsert1_Click();
  void cmdInsert2_Click();
  void cmdExit_Click();
  void cndHelp_Click();
  // Takes the abbreviation of the selected state into the abbreviation box (also Change and Click).
  void cboStates_LostFocus();
  // A new state, criteria or abbreviation clears the result lines.
  void cboStates_Change();
  void cboStates_Click();
  void txtCriteria_Change();
  void txtState_Change();
  // The boxes select their whole text when they get the focus; the state list keeps its own.
  void txtCriteria_GotFocus();
  void txtState_GotFocus();
  void cboStates_GotFocus() {}
  // Selects the state of the typed abbreviation; false when it was refused (after a message).
  bool txtState_LostFocus();
  // Enter (13) runs the search; the key is swallowed.
  void txtCriteria_KeyPress(int& keyAscii);
  void cboStates_KeyPress(int& keyAscii);
  void txtState_KeyPress(int& keyAscii);

  // The index of the picked result line, -1 before a pick.
  int SelectedZipListIndex = -1;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void done(int result) override;
  // The close box unloads the window as Exit does.
  void closeEvent(QCloseEvent* event) override;

private:
  void applySearchMode();
  void showLines(const QList<QByteArray>& lines);
  void refuse(const QString& text, const QString& title, QWidget* focus);

  bool unloaded_ = true;
};

// "&Origin" and "&Destination": the captions of the paste buttons.
QString GetOriginCaption();
QString GetDestinationCaption();
// The destination paste button of the loaded search window (nothing when none is loaded).
void EnableZipVuInsert2();
void DisableZipVuInsert2();

// Where a picked code is pasted: the rating program links its point boxes at start-up (without a
// link nothing is pasted). The origin gets a code already narrowed to one ZIP; the destination
// gets the picked line's code and narrows a range itself.
struct ZipPasteTargets {
  std::function<void(const QByteArray& code)> origin;
  std::function<void(const QByteArray& code)> destination;
};
void setZipPasteTargets(ZipPasteTargets targets);

// Creates the window, loads it and shows it modally; it is unloaded when it closes.
int ShowZipVu(QWidget* owner = nullptr);

#pragma once
// The lane list of the profile being edited: the lanes of the working lane file TEMPLANE.DAT, one
// line each, with Edit, Delete, Add and Exit. Every change goes to the working file at once; the
// profile editor's Save decides whether it reaches the profile's own lane file.
#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;

class frmLaneDiscounts : public QDialog {
  Q_OBJECT
public:
  explicit frmLaneDiscounts(QWidget* owner = nullptr);

  QLabel* lblHeading[7] = {};  // "From Low Zip" ... "TL%"
  QListWidget* List1 = nullptr;
  QPushButton* cmdEdit = nullptr;
  QPushButton* cmdDelete = nullptr;
  QPushButton* cmdAdd = nullptr;
  QPushButton* cmdExit = nullptr;

  // Centred over the owner (the profile editor), then the list filled.
  void Form_Load();
  void List1_Click();
  void cmdAdd_Click();
  void cmdEdit_Click();
  void cmdDelete_Click();
  void cmdExit_Click();

  // Refills the list from the working file: no line selected, Edit and Delete disabled.
  void refillList();
  // The selected line, empty when none.
  QString selectedLine() const;

private:
  // Puts each heading label over the first character of its column of the list's lines.
  void placeHeadings(QWidget* headingRow);

  bool filling_ = false;
};

// Loads the window and shows it modally over the owner; it is unloaded when it closes.
void ShowLaneDiscounts(QWidget* owner);

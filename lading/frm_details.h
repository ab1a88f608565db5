#pragma once
// The shipper or consignee detail dialog: adds an entry to SHIPPER.DAT or CONSIGNE.DAT, or edits
// the current one. What it is for comes from PassFormMode: "SHIPPER_NEW", "SHIPPER_DETAILS",
// "CONSIGNEE_NEW" or "CONSIGNEE_DETAILS".
#include <QDialog>

class BolWindow;
class BoxEvents;
class QLineEdit;
class QPushButton;

class frmDetails : public QDialog {
  Q_OBJECT
public:
  // Opens over the bill of lading window, which shows the party it saves.
  explicit frmDetails(BolWindow& owner);

  QLineEdit* txtName = nullptr;
  QLineEdit* txtAddress = nullptr;
  QLineEdit* txtCity = nullptr;
  QLineEdit* txtState = nullptr;
  QLineEdit* txtZip = nullptr;
  QLineEdit* txtPhone = nullptr;
  QLineEdit* txtSpecial = nullptr;
  QPushButton* cmdOK = nullptr;
  QPushButton* cmdCancel = nullptr;

  // Places the dialog and sets its caption and fields by the mode. False, after a message, when
  // the current entry to edit is not in its book: there is nothing to show then.
  bool Form_Load();
  // Saves the fields to the mode's book (a name is needed) and closes.
  void cmdOK_Click();
  void cmdCancel_Click();
  // Every box selects its text on gaining the focus; Enter moves to the next box.
  void txtField_GotFocus();
  void txtField_KeyPress(int& keyAscii);

private:
  BolWindow& owner_;
  QString mode_;
  BoxEvents* boxEvents_ = nullptr;
};

// Creates the dialog in the stored mode, loads it and shows it modally over its owner.
int ShowDetails(BolWindow& owner);

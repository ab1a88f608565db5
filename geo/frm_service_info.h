#pragma once
// The service information options: three switches of the rating window's displays (service
// time, servicing terminals, direct-point indication), kept in [Rating] of the settings file.
// A switch whose data file is not configured is offered unticked and disabled.
#include <QDialog>

class QCheckBox;
class QPushButton;

class frmServiceInfo : public QDialog {
  Q_OBJECT
public:
  // The owner (the rating window) places the dialog; without one it stays where Qt puts it.
  explicit frmServiceInfo(QWidget* owner = nullptr);

  QCheckBox* chkServiceTime = nullptr;
  QCheckBox* chkServiceTerminal = nullptr;
  QCheckBox* chkServiceDirect = nullptr;
  QPushButton* cmdServiceOK = nullptr;
  QPushButton* cmdServiceCancel = nullptr;

  // Places the window and sets the three boxes from the settings and the configured files.
  void Form_Load();
  // Writes the three switches from the boxes as they stand, disabled boxes included, and closes.
  void cmdServiceOK_Click();
  // Closes without writing.
  void cmdServiceCancel_Click();

private:
  QWidget* owner_ = nullptr;
};

// Creates the dialog, loads it and shows it modally over the owner; answers the dialog's result.
int ShowServiceInfo(QWidget* owner);

#pragma once
// The accessorial details window: a read-only listing of every service of the accessorial file
// with its description.
#include <QDialog>
#include <QString>

class QPlainTextEdit;
class QPushButton;

class frmAccessorialDetails : public QDialog {
  Q_OBJECT
public:
  explicit frmAccessorialDetails(QWidget* owner = nullptr);

  QPlainTextEdit* txtAccDetails = nullptr;
  QPushButton* cmdAccDetails = nullptr;  // Close

  // Builds the listing of the configured accessorial file.
  void Form_Load();
  void cmdAccDetails_Click();
};

// The listing of a file: each service's name, its description one indented line per ";"-separated
// piece, and an empty line; lines end with CR LF. Empty when the file is "NONE" or cannot be read.
QString AccessorialDetailsText(const QString& file);

// Creates the window, loads it and shows it modally; it is unloaded when it closes.
int ShowAccessorialDetails(QWidget* owner);

#pragma once
// The open-profile dialog of the profile editor: the stored names, "-Default-" first, and the
// name to open.
#include <QDialog>

#include <functional>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

class frmLoadProfile : public QDialog {
  Q_OBJECT
public:
  // open: shows the chosen name in the editor, before the dialog closes.
  explicit frmLoadProfile(QWidget* owner = nullptr, std::function<void(const QString& name)> open = {});
  ~frmLoadProfile() override;

  QListWidget* ListForDisplay = nullptr;
  QListWidget* ListForSorting = nullptr;  // hidden; the names without regard to case
  QLabel* lblProfileName = nullptr;
  QLineEdit* txtProfileName = nullptr;
  QPushButton* cmdOK = nullptr;
  QPushButton* cmdCancel = nullptr;

  // 855 twips right of and 1305 below the editor's corner; the list filled, the name empty.
  void Form_Load();
  void ListForDisplay_Click();
  void ListForDisplay_DblClick();
  void cmdOK_Click();
  void cmdCancel_Click();

private:
  // The list's current name into the name box.
  void pickCurrentName();
  class Sink;
  Sink* sink_ = nullptr;
  std::function<void(const QString& name)> open_;
};

// Fills ListForDisplay through the profile handler.
void FillLoadProfileList();

// Loads the dialog over the editor and shows it modally; unloaded when it closes. open shows the
// name chosen.
void ShowLoadProfile(QWidget* editor, std::function<void(const QString& name)> open);

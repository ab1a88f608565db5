#pragma once
// The help desk window: the text of the file named by [Rating] "Help Desk File", shown at the
// rating window's start-up (with a check box to stop that) and from its Help menu.
#include <QDialog>

class QCheckBox;
class RatingWindow;
class QPlainTextEdit;
class QPushButton;

class frmHelpDesk : public QDialog {
  Q_OBJECT
public:
  // The window is owned by the rating window and placed over it.
  explicit frmHelpDesk(RatingWindow& window);

  QPlainTextEdit* txtHelpDesk = nullptr;
  QCheckBox* chkDontShow = nullptr;
  QPushButton* cmdOK = nullptr;

  // Places the window, sets its title from [Rating] "Help Desk" and fills the text.
  void Form_Load();
  // Stores the start-up choice when the check box is shown, then closes the window.
  void cmdOK_Click();

private:
  RatingWindow& window_;
};

// The title of a "Help Desk" value: the text without its first "&", or empty when it has none.
QString helpDeskTitle(const QString& value);

// Creates, loads and shows the window modally; from the Help menu the check box is hidden.
int ShowHelpDesk(RatingWindow& window, bool fromMenu);

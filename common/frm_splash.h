#pragma once
// The splash window shown while a program's main window loads. Its size, position and picture
// come from the settings section the program stored at start-up (ProgramSection: "Rating" in the
// rating program), in twips.
#include <QWidget>

class QElapsedTimer;

class QLabel;

class frmmainmenu : public QWidget {
  Q_OBJECT
public:
  // Creates the window, loads it (Form_Load) and shows it without waiting.
  static frmmainmenu& showSplash();
  static bool isLoaded();
  // Unloads the window (Form_Unload) and destroys it.
  static void unloadSplash();
  static frmmainmenu* loaded();
  // Returns once the splash window's minimum time (3000 ms) has passed on clock (started when the
  // window was shown); the window is painted meanwhile, and no input is taken.
  static void waitMinimumTime(const QElapsedTimer& clock);
  // For tests: the minimum time in milliseconds, until the program state is reset.
  static void setMinimumTimeForTests(int ms);

  QLabel* Picture1 = nullptr;

  // Size, position and picture from the settings.
  void Form_Load();
  // Writes [Main Menu] "Left" and "Top" (twips).
  void Form_Unload();

private:
  frmmainmenu();
};

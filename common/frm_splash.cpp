#include "common/frm_splash.h"

#include "common/picture_file.h"
#include "engine/main_module.h"
#include "platform/gui/twips.h"
#include "platform/gui/window_placement.h"
#include "platform/program_state.h"
#include "platform/settings.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QThread>

namespace {

void dropSplash();

frmmainmenu*& storedSplash() {
  static platform::ProgramState<frmmainmenu*> splash(dropSplash);
  return splash.value();
}

// The window gone without its unload, which would store its place in the settings.
void dropSplash() {
  delete storedSplash();
  storedSplash() = nullptr;
}

}  // namespace

frmmainmenu::frmmainmenu() : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint) {
  setObjectName("frmmainmenu");
  setAttribute(Qt::WA_DeleteOnClose, false);
  setStyleSheet("frmmainmenu { background: white; border: 1px solid #7a8a99; }");
  setAttribute(Qt::WA_StyledBackground, true);
  Picture1 = new QLabel(this);
  Picture1->setObjectName("Picture1");
  Picture1->setAlignment(Qt::AlignCenter);
}

frmmainmenu& frmmainmenu::showSplash() {
  unloadSplash();
  storedSplash() = new frmmainmenu;
  storedSplash()->Form_Load();
  storedSplash()->show();
  return *storedSplash();
}

bool frmmainmenu::isLoaded() { return storedSplash() != nullptr; }
frmmainmenu* frmmainmenu::loaded() { return storedSplash(); }

void frmmainmenu::unloadSplash() {
  frmmainmenu* splash = storedSplash();
  if (!splash) return;
  splash->Form_Unload();
  storedSplash() = nullptr;
  delete splash;
}

namespace {

// The splash window stays up at least this long, whichever program shows it; tests shorten it.
constexpr int kMinimumMs = 3000;

void restoreMinimumTime();

int& minimumMs() {
  static platform::ProgramState<int> ms(restoreMinimumTime, kMinimumMs);
  return ms.value();
}
void restoreMinimumTime() { minimumMs() = kMinimumMs; }

}  // namespace

void frmmainmenu::setMinimumTimeForTests(int ms) { minimumMs() = ms; }

void frmmainmenu::waitMinimumTime(const QElapsedTimer& clock) {
  while (clock.elapsed() < minimumMs()) {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    QThread::msleep(15);
  }
}

void frmmainmenu::Form_Load() {
  const QString section = ProgramSection(QString(), QStringLiteral("GET"));
  // Sizes no larger than the screen, positions within reach of it, before anything is worked out.
  const QSize screen = platform::screenTwips();
  const int height = platform::readSettingTwips(section, "Splash Screen Height", 5775, 0, screen.height());
  const int width = platform::readSettingTwips(section, "Splash Screen Width", 7590, 0, screen.width());
  setFixedSize(platform::twipsToPixels(width), platform::twipsToPixels(height));
  const int left = platform::readSettingTwips(section, "Splash Screen Left", platform::centredTwips(screen.width(), width));
  const int top = platform::readSettingTwips(section, "Splash Screen Top", platform::centredTwips(screen.height(), height));
  // No correction for a position off the screen: the settings place the window as they say.
  move(platform::twipsToPixels(left), platform::twipsToPixels(top));

  const int pictureHeight = platform::readSettingTwips(section, "Splash Screen Picture Height", 361, 0, screen.height());
  const int pictureWidth = platform::readSettingTwips(section, "Splash Screen Picture Width", 480, 0, screen.width());
  const QSize box(platform::twipsToPixels(pictureWidth), platform::twipsToPixels(pictureHeight));
  // The picture box stands in the middle of the window.
  Picture1->setGeometry((this->width() - box.width()) / 2, (this->height() - box.height()) / 2, box.width(),
                        box.height());
  const QString picture = platform::readSettingTrimmed(section, "Splash Screen", "NONE");
  if (picture != QLatin1String("NONE")) loadPictureFile(Picture1, picture);
}

void frmmainmenu::Form_Unload() {
  platform::saveWindowPlace(*this, "Main Menu");
}

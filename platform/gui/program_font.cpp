/*
 * Sets the application-wide font, with a sans-serif hint for systems that lack Liberation Sans.
 */
#include "platform/gui/program_font.h"

#include <QApplication>
#include <QFont>

namespace platform {

void useProgramFont() {
  QFont font(QStringLiteral("Liberation Sans"));
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(11);
  QApplication::setFont(font);
}

}  // namespace platform

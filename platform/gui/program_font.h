#pragma once
// The programs' windows are laid out in pixels for the 8-point sans-serif face of the desktop they
// were first drawn on. Liberation Sans at 11 pixels has its metrics, so captions fit the widths
// the windows give them whatever the desktop's own default font is.

namespace platform {

// Makes Liberation Sans at 11 pixels the application's font; call once the application exists.
void useProgramFont();

}  // namespace platform

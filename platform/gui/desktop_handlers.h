#pragma once
// The real boxes, dialogs and address opener behind the seams of platform/ (interaction.h,
// url_opener.h). Each program's start-up and the test main install them first thing; nothing
// installs them by itself.
namespace platform {

void installDesktopHandlers();

}  // namespace platform

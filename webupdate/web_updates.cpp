#include "webupdate/web_updates.h"

#include "platform/interaction.h"

int16_t UpdateFuelSurchargeFromWeb(const QString& mode) {
  Q_UNUSED(mode);
  return 0;
}

int16_t CheckForRaterUpdates() { return 0; }

void ShowUpdatesAvailable() {}

void ShowUpdatePrompt() {
  platform::MsgBox("Online updates are not available in this version.", platform::MsgButtons::OK,
                   platform::MsgIcon::Information, "Rater Update");
}

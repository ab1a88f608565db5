#include "ratingui/profile_selection.h"

#include "engine/settings_getters.h"
#include "platform/files.h"
#include "platform/kept_files.h"
#include "platform/numbers.h"
#include "ratingui/rating_window.h"
#include "ratingui/profile_application.h"

#include <QComboBox>

namespace {

// Ranges are compared as texts by character code: digits before capitals, a prefix first.
bool within(const QByteArray& low, const QByteArray& value, const QByteArray& high) {
  return low <= value && value <= high;
}

}  // namespace

void SelectProfileByZipPair(RatingWindow& window, const QString& origin, const QString& dest) {
  const QString controlFile = GetProfileControlFile();
  if (controlFile == QLatin1String("NONE")) return;
  // The lines of each version of the file, split once: every destination check scans them, and a
  // file replaced on disk is read anew.
  static platform::PerFileVersion<QList<QByteArray>> controlFiles(platform::splitLines);
  const std::shared_ptr<const QList<QByteArray>> lines = controlFiles.get(controlFile);
  // A control file that is not there leaves the profile as the user chose it.
  if (!lines) return;

  const QByteArray o = origin.toLatin1();
  const QByteArray d = dest.toLatin1();
  bool found = false;
  int position = 0;
  for (const QByteArray& line : *lines) {
    if (within(line.mid(0, 5), o, line.mid(5, 5)) && within(line.mid(10, 5), d, line.mid(15, 5))) {
      found = true;
      position = int(platform::numericValue(line.mid(20, 4)));
      break;
    }
  }

  if (!found) position = 0;
  // A position the list does not have changes nothing.
  if (position < 0 || position >= window.profileCount()) return;
  const QString entry = window.profileAt(position);
  if (window.profileName() == entry) return;
  window.selectProfileQuietly(position);
  ApplyPairProfile(window, entry.trimmed());
}

#include "common/picture_file.h"

#include "platform/kept_files.h"
#include "platform/program_state.h"

#include <QHash>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPointer>

namespace {

// What each box was last given: the file's name and the decoded picture (its image's key). The
// pointer tells a box from a later one at the same address. Window thread only.
struct Shown {
  QPointer<QLabel> box;
  QString fileName;
  qint64 pictureKey = 0;
};

void forgetShownPictures();

QHash<const QLabel*, Shown>& shownPictures() {
  static platform::ProgramState<QHash<const QLabel*, Shown>> shown(forgetShownPictures);
  return shown.value();
}
void forgetShownPictures() { shownPictures().clear(); }
}  // namespace

bool loadPictureFile(QLabel* box, const QString& fileName) {
  if (!box) return false;
  // Each version of a picture file decoded once (its format told by its content): the toolbar's
  // pictures change with every rating and every edit, and a file replaced on disk is decoded anew.
  static platform::PerFileVersion<QImage> pictures(
      [](const QByteArray& content) { return QImage::fromData(content); }, 64);
  const std::shared_ptr<const QImage> kept = pictures.get(fileName);
  const bool loaded = kept && !kept->isNull();
  // A box already showing this very picture is left alone: setting it again lays the box out and
  // repaints it.
  QHash<const QLabel*, Shown>& all = shownPictures();
  // Boxes of windows since closed go when the table grows.
  if (all.size() >= 256 && !all.contains(box)) all.removeIf([](const auto& entry) { return entry.value().box.isNull(); });
  Shown& shown = all[box];
  if (loaded && shown.box == box && shown.fileName == fileName && shown.pictureKey == kept->cacheKey()) return true;
  box->setPixmap(loaded ? QPixmap::fromImage(*kept) : QPixmap());
  shown = {box, loaded ? fileName : QString(), loaded ? kept->cacheKey() : 0};
  return loaded;
}

QString loadedPictureName(const QLabel* box) {
  const auto it = shownPictures().constFind(box);
  return it != shownPictures().constEnd() && it->box == box ? it->fileName : QString();
}

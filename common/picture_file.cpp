#include "common/picture_file.h"

#include "platform/kept_files.h"

#include <QImage>
#include <QLabel>
#include <QPixmap>

namespace {
constexpr char kPictureNameProperty[] = "pictureFile";
constexpr char kPictureKeyProperty[] = "pictureKey";  // the decoded picture the box shows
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
  if (loaded && box->property(kPictureNameProperty).toString() == fileName &&
      box->property(kPictureKeyProperty).toLongLong() == kept->cacheKey()) {
    return true;
  }
  box->setPixmap(loaded ? QPixmap::fromImage(*kept) : QPixmap());
  box->setProperty(kPictureNameProperty, loaded ? fileName : QString());
  box->setProperty(kPictureKeyProperty, loaded ? kept->cacheKey() : 0);
  return loaded;
}

QString loadedPictureName(const QLabel* box) { return box ? box->property(kPictureNameProperty).toString() : QString(); }

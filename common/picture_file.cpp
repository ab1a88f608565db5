#include "common/picture_file.h"

#include "platform/files.h"

#include <QLabel>
#include <QPixmap>

namespace {
constexpr char kPictureNameProperty[] = "pictureFile";
}  // namespace

bool loadPictureFile(QLabel* box, const QString& fileName) {
  if (!box) return false;
  QPixmap picture;
  const bool loaded = platform::fileExists(fileName) && picture.load(platform::resolveFile(fileName));
  box->setPixmap(picture);
  box->setProperty(kPictureNameProperty, loaded ? fileName : QString());
  return loaded;
}

QString loadedPictureName(const QLabel* box) { return box ? box->property(kPictureNameProperty).toString() : QString(); }

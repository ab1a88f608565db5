#include "common/picture_file.h"

#include "platform/files.h"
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

// What a load in a check scope found for each file name (the decoded picture, or none) and the
// working folder's entries it found it among: a picture is only decoration, so within scopes it is
// looked for again only once a file was put in, removed or renamed there (an update, a copied
// picture), not at every rating. A load outside any scope always looks.
struct Found {
  quint64 entries = 0;
  std::shared_ptr<const QImage> picture;
};

void forgetShownPictures();

QHash<const QLabel*, Shown>& shownPictures() {
  static platform::ProgramState<QHash<const QLabel*, Shown>> shown(forgetShownPictures);
  return shown.value();
}
void forgetFoundPictures();

QHash<QString, Found>& foundPictures() {
  static platform::ProgramState<QHash<QString, Found>> found(forgetFoundPictures);
  return found.value();
}
void forgetFoundPictures() { foundPictures().clear(); }

void forgetShownPictures() { shownPictures().clear(); }
}  // namespace

bool loadPictureFile(QLabel* box, const QString& fileName) {
  if (!box) return false;
  // Each version of a picture file decoded once (its format told by its content): the toolbar's
  // pictures change with every rating and every edit, and a file replaced on disk is decoded anew.
  static platform::PerFileVersion<QImage> pictures(
      [](const QByteArray& content) { return QImage::fromData(content); }, 64);
  const quint64 entries = platform::currentKeptFileCheck() != 0 ? platform::workingFolderEntries() : 0;
  QHash<QString, Found>& found = foundPictures();
  const auto it = found.constFind(fileName);
  std::shared_ptr<const QImage> kept;
  if (entries != 0 && it != found.constEnd() && it->entries == entries) {
    kept = it->picture;
  } else {
    kept = pictures.get(fileName);
    if (entries != 0) {
      if (found.size() >= 64) found.clear();
      found.insert(fileName, Found{entries, kept});
    }
  }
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

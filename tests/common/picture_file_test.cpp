// Pictures loaded by file name into picture boxes: each version of a file is what the box shows,
// so a picture replaced on disk is shown anew at its next load, and a removed one leaves the box
// without a picture.
#include "common/picture_file.h"

#include "platform/kept_files.h"
#include "tests/support/program_folder.h"
#include "tests/support/short_settle_time.h"

#include <QFile>
#include <QImage>
#include <QLabel>
#include <gtest/gtest.h>

namespace {

void writePicture(const ProgramFolder& folder, const QString& name, int width) {
  QImage image(width, 10, QImage::Format_RGB32);
  image.fill(Qt::gray);
  ASSERT_TRUE(image.save(folder.filePath(name), "BMP"));
}

TEST(PictureFile, ABoxShowsTheFileAsItIsNow) {
  ProgramFolder folder;
  QLabel box;
  writePicture(folder, "logo.bmp", 20);
  ASSERT_TRUE(loadPictureFile(&box, "LOGO.BMP"));  // any letter case
  EXPECT_EQ(box.pixmap().width(), 20);
  EXPECT_EQ(loadedPictureName(&box), "LOGO.BMP");
  ASSERT_TRUE(loadPictureFile(&box, "LOGO.BMP"));
  EXPECT_EQ(box.pixmap().width(), 20);

  writePicture(folder, "logo.bmp", 30);
  ASSERT_TRUE(loadPictureFile(&box, "LOGO.BMP"));
  EXPECT_EQ(box.pixmap().width(), 30);

  // Another box is given the picture too; a box given another file shows that one.
  QLabel other;
  ASSERT_TRUE(loadPictureFile(&other, "logo.bmp"));
  EXPECT_EQ(other.pixmap().width(), 30);
  writePicture(folder, "grey.bmp", 5);
  ASSERT_TRUE(loadPictureFile(&box, "grey.bmp"));
  EXPECT_EQ(box.pixmap().width(), 5);
  EXPECT_EQ(loadedPictureName(&box), "grey.bmp");

  ASSERT_TRUE(QFile::remove(folder.filePath("grey.bmp")));
  EXPECT_FALSE(loadPictureFile(&box, "grey.bmp"));
  EXPECT_TRUE(box.pixmap().isNull());
  EXPECT_EQ(loadedPictureName(&box), "");
  EXPECT_FALSE(loadPictureFile(&box, "NOSUCH.BMP"));
}

// Loads made in check scopes (the rating window's) look for a picture again only once the folder's
// entries changed: a picture put in, renamed over or removed is shown so at the next load, and a
// folder left alone costs no look at all.
TEST(PictureFile, InScopesAPictureFollowsTheFolder) {
  const ShortSettleTime settleTime;
  ProgramFolder folder;
  QLabel box;
  const auto loadInScope = [&box] {
    const platform::KeptFileCheck check;
    return loadPictureFile(&box, "LOGO.BMP") ? box.pixmap().width() : 0;
  };
  EXPECT_EQ(loadInScope(), 0);
  writePicture(folder, "logo.bmp", 20);
  EXPECT_EQ(loadInScope(), 20);
  ShortSettleTime::letFilesSettle();
  EXPECT_EQ(loadInScope(), 20);
  const quint64 looks = platform::keptFileStampCount();
  EXPECT_EQ(loadInScope(), 20);
  EXPECT_EQ(loadInScope(), 20);
  EXPECT_EQ(platform::keptFileStampCount(), looks);

  writePicture(folder, "new.bmp", 30);
  ASSERT_TRUE(QFile::remove(folder.filePath("logo.bmp")));
  ASSERT_TRUE(QFile::rename(folder.filePath("new.bmp"), folder.filePath("logo.bmp")));
  EXPECT_EQ(loadInScope(), 30);
  ASSERT_TRUE(QFile::remove(folder.filePath("logo.bmp")));
  EXPECT_EQ(loadInScope(), 0);
  EXPECT_TRUE(box.pixmap().isNull());
}

}  // namespace

// Pictures loaded by file name into picture boxes: each version of a file is what the box shows,
// so a picture replaced on disk is shown anew at its next load, and a removed one leaves the box
// without a picture.
#include "common/picture_file.h"

#include "tests/support/program_folder.h"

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

}  // namespace

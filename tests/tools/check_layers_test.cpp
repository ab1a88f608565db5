// The include check of the library folders, run as the build runs it on small trees of its own:
// a tree that keeps the order passes, and each include against it is named by file and line.
#include "tests/support/program_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

// Lowest first; "base/gui" is a layer of its own, above "core" though it lies inside "base". The
// program "Side" is built from the closed group: "top" lies below "side" but out of its reach.
const char* const kOrder = "base,core,base/gui,top,side";
const char* const kClosed = "base,core,base/gui,side";

// A tree that keeps the order: each file includes its own folder and what lies below it. The
// lines around the includes hold what must not throw the line count or the search off: ";" in
// code, an include written inside a comment, angle-bracket includes.
const struct {
  const char* path;
  const char* text;
} kTree[] = {
    {"base/files.h", "#pragma once\n#include <QString>\nint a; int b;\n"},
    {"base/files.cpp", "#include \"base/files.h\"\n\nint c = 0; // see #include \"top/window.h\"\n"},
    {"core/rating.cpp", "#include \"core/rating.h\"\n#include \"base/files.h\"\n  # include \"base/files.h\"\n"},
    {"core/rating.h", "#pragma once\n"},
    {"base/gui/boxes.cpp", "#include \"base/files.h\"\n#include \"core/rating.h\"\n"},
    {"top/window.h", "#pragma once\n#include \"base/gui/boxes.h\"\n#include \"core/rating.h\"\n"},
    {"side/bill.cpp", "#include \"side/bill.h\"\n#include \"base/gui/boxes.h\"\n#include \"core/rating.h\"\n"},
};

struct Check {
  int exitCode = -1;
  QString output;
};

void write(const ProgramFolder& folder, const QString& path, const QByteArray& text) {
  ASSERT_TRUE(QDir(folder.path()).mkpath(QFileInfo(path).path()));
  folder.write(path, text);
}

// The check on the tree, with one file planted in it (written over the tree's file of that name).
Check checkTree(const char* plantPath = nullptr, const char* plantText = nullptr) {
  ProgramFolder folder;
  for (const auto& file : kTree) write(folder, file.path, file.text);
  if (plantPath) write(folder, plantPath, plantText);
  QProcess cmake;
  cmake.setProcessChannelMode(QProcess::MergedChannels);
  cmake.start(QStringLiteral(KOLT_CMAKE_COMMAND),
              {"-DSOURCE_DIR=" + folder.path(), QStringLiteral("-DFOLDERS=") + kOrder,
               QStringLiteral("-DCLOSED=") + kClosed, "-DCLOSED_NAME=Side", "-P",
               QStringLiteral(KOLT_SOURCE_DIR "/tools/check_layers.cmake")});
  EXPECT_TRUE(cmake.waitForFinished(60000));
  return {cmake.exitCode(), QString::fromUtf8(cmake.readAll())};
}

TEST(CheckLayersTest, ATreeThatKeepsTheOrderPasses) {
  const Check check = checkTree();
  EXPECT_EQ(check.exitCode, 0) << check.output.toStdString();
}

TEST(CheckLayersTest, EachIncludeAgainstTheOrderIsNamedByFileAndLine) {
  const struct {
    const char* path;
    const char* text;
    const char* fault;
  } plants[] = {
      {"core/query.cpp", "#include \"core/rating.h\"\nint x; int y;\n\n#include \"top/window.h\"\n",
       "core/query.cpp:4: includes top/window.h: top/ lies above core/"},
      // The nested folder is matched by the longest folder: above core/, though inside base/.
      {"core/rating.h", "#pragma once\n#include \"base/gui/boxes.h\"\n",
       "core/rating.h:2: includes base/gui/boxes.h: base/gui/ lies above core/"},
      {"base/files.cpp", "#include \"base/files.h\"\n#include \"base/gui/boxes.h\"\n",
       "base/files.cpp:2: includes base/gui/boxes.h: base/gui/ lies above base/"},
      {"top/window.h", "#pragma once\n  #  include \"tests/support/fixture.h\"\n",
       "top/window.h:2: includes tests/support/fixture.h: lies outside the library folders"},
      {"top/window.h", "#pragma once\n#include \"window.h\"\n",
       "top/window.h:2: includes window.h: lies outside the library folders"},
      // Below in the order, but not a folder the closed group's program is built from.
      {"side/bill.cpp", "#include \"side/bill.h\"\n#include \"top/window.h\"\n",
       "side/bill.cpp:2: includes top/window.h: top/ is not a folder of Side"},
  };
  for (const auto& plant : plants) {
    const Check check = checkTree(plant.path, plant.text);
    EXPECT_NE(check.exitCode, 0) << plant.path;
    EXPECT_TRUE(check.output.contains(QString::fromLatin1(plant.fault))) << check.output.toStdString();
    EXPECT_TRUE(check.output.contains("1 include(s) against the order")) << check.output.toStdString();
  }
}

}  // namespace

// The include check of the library folders, run as the build runs it on small trees of its own:
// a tree that keeps the order passes, and each include against it is named by file and line. And
// the link check of the configuration, on a small project of its own.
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
// The folders that link Qt Core alone.
const char* const kCore = "base,core";

// A tree that keeps the order: each file includes its own folder and what lies below it. The
// lines around the includes hold what must not throw the line count or the search off: ";" in
// code, an include written inside a comment, angle-bracket includes of the system's and of Qt Core
// (by module path too), another Qt module's header in a folder that draws, a comment inside a
// directive, a path that goes up and back down below, a file named by a macro.
const struct {
  const char* path;
  const char* text;
} kTree[] = {
    {"base/files.h", "#pragma once\n#include <QString>\n#include <QtCore/QList>\n#include <sys/stat.h>\nint a; int b;\n"},
    {"base/files.cpp", "#include \"base/files.h\"\n\nint c = 0; // see #include \"top/window.h\"\n"},
    {"core/rating.cpp", "#include \"core/rating.h\"\n#include \"base/files.h\"\n  # include \"base/files.h\"\n"},
    {"core/rating.h", "#pragma once\n"},
    {"base/gui/boxes.cpp", "#include \"base/files.h\"\n#include <core/rating.h>\n#include <QtWidgets/QLineEdit>\n"},
    {"core/table.inl", "#include \"base/files.h\"\n"},
    {"core/cells.inc", "#include /* below */ \"../base/files.h\"\n#include <core/../base/files.h>\n#include CELLS\n"},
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
               QStringLiteral("-DCLOSED=") + kClosed, "-DCLOSED_NAME=Side", QStringLiteral("-DCORE=") + kCore, "-P",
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
      // A project path in angle brackets is a project path.
      {"core/query.cpp", "#include <top/window.h>\n", "core/query.cpp:1: includes top/window.h: top/ lies above core/"},
      // Headers of every kind are read.
      {"core/query.hpp", "#pragma once\n#include \"top/window.h\"\n",
       "core/query.hpp:2: includes top/window.h: top/ lies above core/"},
      {"base/table.inl", "#include \"base/gui/boxes.h\"\n",
       "base/table.inl:1: includes base/gui/boxes.h: base/gui/ lies above base/"},
      {"core/table.inc", "#include \"top/window.h\"\n", "core/table.inc:1: includes top/window.h: top/ lies above core/"},
      // A path is checked where it leads: ".." in it taken out, one that starts by going up taken
      // from the including file's folder.
      {"core/query.cpp", "#include \"core/../top/window.h\"\n",
       "core/query.cpp:1: includes core/../top/window.h (top/window.h): top/ lies above core/"},
      {"core/query.cpp", "#include <core/./../top/window.h>\n",
       "core/query.cpp:1: includes core/./../top/window.h (top/window.h): top/ lies above core/"},
      {"core/query.cpp", "#include \"../top/window.h\"\n",
       "core/query.cpp:1: includes ../top/window.h (top/window.h): top/ lies above core/"},
      {"base/gui/boxes.h", "#include \"../../top/window.h\"\n",
       "base/gui/boxes.h:1: includes ../../top/window.h (top/window.h): top/ lies above base/gui/"},
      {"core/query.cpp", "#include <QtCore/../QtWidgets/QLineEdit>\n",
       "core/query.cpp:1: includes QtCore/../QtWidgets/QLineEdit (QtWidgets/QLineEdit): QtWidgets is not Qt Core"},
      // Comments and continued lines inside a directive, and the other directives that include.
      {"core/query.cpp", "int x;\n#include /* the window */ \"top/window.h\"\n",
       "core/query.cpp:2: includes top/window.h: top/ lies above core/"},
      {"core/query.cpp", "/* a */ # /* b\n */ include/**/<top/window.h>\n",
       "core/query.cpp:2: includes top/window.h: top/ lies above core/"},
      {"core/query.cpp", "#include \\\n  \"top/window.h\"\n", "core/query.cpp:2: includes top/window.h: top/ lies above core/"},
      {"core/query.cpp", "#include_next \"top/window.h\"\n", "core/query.cpp:1: includes top/window.h: top/ lies above core/"},
      {"core/query.cpp", "#import <top/window.h>\n", "core/query.cpp:1: includes top/window.h: top/ lies above core/"},
      // Qt's base include folder lets a module path through where the module is not linked.
      {"core/rating.cpp", "#include \"core/rating.h\"\n#include <QtWidgets/QLineEdit>\n",
       "core/rating.cpp:2: includes QtWidgets/QLineEdit: QtWidgets is not Qt Core, all that core/ links"},
      {"base/files.cpp", "#include <QtGui/QImage>\n",
       "base/files.cpp:1: includes QtGui/QImage: QtGui is not Qt Core, all that base/ links"},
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

// The link check of the configuration on a project of interface libraries in the same order: its
// output and whether the configuration went through.
Check configureWithLinks(const char* links) {
  ProgramFolder folder;
  folder.write("CMakeLists.txt", QByteArray("cmake_minimum_required(VERSION 3.25)\n"
                                            "project(LinkCheck LANGUAGES NONE)\n"
                                            "set(KOLT_LIBRARIES base core top side)\n"
                                            "set(KOLT_LADVEX_LIBRARIES base core side)\n"
                                            "set(KOLT_CORE_LIBRARIES base core)\n"
                                            "foreach(library IN LISTS KOLT_LIBRARIES)\n"
                                            "  add_library(${library} INTERFACE)\n"
                                            "endforeach()\n"
                                            "target_link_libraries(core INTERFACE base Qt6::Core)\n"
                                            "target_link_libraries(top INTERFACE core Qt6::Widgets Qt6::Network)\n"
                                            "target_link_libraries(side INTERFACE core)\n") +
                                     links + "\ninclude(" KOLT_SOURCE_DIR "/tools/check_links.cmake)\nkolt_check_links()\n");
  QProcess cmake;
  cmake.setProcessChannelMode(QProcess::MergedChannels);
  cmake.start(QStringLiteral(KOLT_CMAKE_COMMAND), {"-S", folder.path(), "-B", folder.filePath("build")});
  EXPECT_TRUE(cmake.waitForFinished(60000));
  return {cmake.exitCode(), QString::fromUtf8(cmake.readAll())};
}

TEST(CheckLinksTest, EachLinkAgainstTheOrderIsNamed) {
  const Check kept = configureWithLinks("");
  EXPECT_EQ(kept.exitCode, 0) << kept.output.toStdString();

  const Check broken = configureWithLinks("target_link_libraries(core INTERFACE Qt6::Widgets top)\n"
                                          "target_link_libraries(base INTERFACE Qt::Gui)\n"
                                          "target_link_libraries(side INTERFACE top)\n");
  EXPECT_NE(broken.exitCode, 0);
  for (const char* fault : {"core links Qt6::Widgets, a Qt module other than Qt Core",
                            "base links Qt::Gui, a Qt module other than Qt Core",
                            "core links top, which does not lie below it",
                            "side links top, which is not a library of Ladvex", "4 link(s) against the order"}) {
    EXPECT_TRUE(broken.output.contains(QLatin1String(fault))) << fault << "\n" << broken.output.toStdString();
  }
}

}  // namespace

#pragma once
// The built demo program folder copied into a test's program folder, so that a test prints and
// rates on the demo's books, tariff and templates without changing the build's copy.
#include "tests/support/program_folder.h"

#include <QDirIterator>
#include <QFile>
#include <gtest/gtest.h>

inline void copyDemoFolder(const ProgramFolder& folder) {
  int copied = 0;
  for (QDirIterator it(KOLT_DEMO_DIR, QDir::Files); it.hasNext();) {
    const QString source = it.next();
    QFile::remove(folder.filePath(it.fileName()));
    ASSERT_TRUE(QFile::copy(source, folder.filePath(it.fileName()))) << source.toStdString();
    ++copied;
  }
  ASSERT_GT(copied, 10) << "demo folder not built: " KOLT_DEMO_DIR;
}

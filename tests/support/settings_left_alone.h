#pragma once
// The check that a program's start which changes no setting writes nothing: KOLT.INI, its time set
// an hour back after a first start, keeps its bytes and that time through a second start.
#include "tests/support/program_folder.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <gtest/gtest.h>

inline void expectSecondStartLeavesSettingsAlone(const ProgramFolder& folder, const std::function<void()>& start) {
  start();  // what a first start keeps (the window's place) is kept
  const QDateTime aged = QDateTime::currentDateTimeUtc().addSecs(-3600);
  {
    QFile ini(folder.filePath("KOLT.INI"));
    ASSERT_TRUE(ini.open(QIODevice::ReadWrite));
    ASSERT_TRUE(ini.setFileTime(aged, QFileDevice::FileModificationTime));
  }
  const QByteArray before = folder.read("KOLT.INI");
  start();
  EXPECT_EQ(folder.read("KOLT.INI"), before);
  EXPECT_EQ(QFileInfo(folder.filePath("KOLT.INI")).lastModified().toUTC(), aged);
}

#pragma once
// Runs a real program of the suite on a copy of the demo program folder, as a script would:
// offscreen, unattended, started from another folder.
#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

// Copies the built demo program folder, so that runs never change the build's demo; false when
// the folder or the program is not built.
inline bool copyDemoFolder(const QString& target, const QString& program) {
  const QDir source(KOLT_DEMO_DIR);
  if (!source.exists(program)) return false;
  QDirIterator it(source.path(), QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString from = it.next();
    const QString to = QDir(target).filePath(source.relativeFilePath(from));
    QDir().mkpath(QFileInfo(to).path());
    if (!QFile::copy(from, to)) return false;
    QFile::setPermissions(to, QFile::permissions(from));
  }
  return true;
}

inline void startProgram(QProcess& process, const QString& folder, const QString& program) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_QPA_PLATFORM", "offscreen");
  env.insert("KOLT_UNATTENDED", "1");
  env.insert("ASAN_OPTIONS", "detect_leaks=0");
  process.setProcessEnvironment(env);
  // Started from elsewhere: the program folder is the executable's folder, not the caller's.
  process.setWorkingDirectory(QDir::tempPath());
  process.start(QDir(folder).filePath(program), {});
}

// Waits until the process has written the text to standard error, or has ended.
inline bool waitForError(QProcess& process, const QByteArray& text, QByteArray& seen, int ms) {
  QDeadlineTimer deadline(ms);
  while (!deadline.hasExpired()) {
    seen += process.readAllStandardError();
    if (seen.contains(text)) return true;
    if (process.state() == QProcess::NotRunning) return false;
    process.waitForReadyRead(100);
  }
  return false;
}

// A later copy ends by itself with status 0, without a window and without a message.
inline void expectQuietSecondCopy(QProcess& second) {
  ASSERT_TRUE(second.waitForFinished(60000));
  EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(second.exitCode(), 0);
  const QByteArray secondErrors = second.readAllStandardError();
  EXPECT_FALSE(secondErrors.contains("Window:")) << secondErrors.toStdString();
  EXPECT_FALSE(secondErrors.contains("Message [")) << secondErrors.toStdString();
}

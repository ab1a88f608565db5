/*
 * Moves the process into a temporary folder for the life of one object and gives tests short ways
 * to fill and read it. The working folder and the settings path are state of the whole process, so
 * two of these should not overlap.
 */
#include "tests/support/program_folder.h"

#include "platform/settings.h"
#include "tools/builder/builder.h"
#include "platform/working_folder.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

ProgramFolder::ProgramFolder() : previous_(QDir::currentPath()) {
  platform::setWorkingFolder(dir_.path());
  platform::setIniFilePath(dir_.filePath("KOLT.INI"));
}

// The body runs before dir_ is destroyed, so the process has left the folder by the time it is
// deleted.
ProgramFolder::~ProgramFolder() { platform::setWorkingFolder(previous_); }

void ProgramFolder::write(const QString& name, const QByteArray& content) const {
  QFile file(dir_.filePath(name));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << name.toStdString();
  file.write(content);
}

QByteArray ProgramFolder::read(const QString& name) const {
  QFile file(dir_.filePath(name));
  // A file that cannot be opened reads as empty, like an empty one; exists() tells a missing file
  // apart.
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

bool ProgramFolder::exists(const QString& name) const { return QFile::exists(dir_.filePath(name)); }

void ProgramFolder::build(const QByteArray& description) const {
  QString error;
  ASSERT_TRUE(builder::buildFromDescription(description, dir_.path(), error)) << error.toStdString();
}

#pragma once
// A temporary program folder that becomes the working directory for one test, with KOLT.INI in
// it as the settings file. The previous working directory comes back when it goes.
#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

class ProgramFolder {
public:
  ProgramFolder();
  ~ProgramFolder();
  ProgramFolder(const ProgramFolder&) = delete;
  ProgramFolder& operator=(const ProgramFolder&) = delete;

  QString path() const { return dir_.path(); }
  QString filePath(const QString& name) const { return dir_.filePath(name); }

  // Writes a file of the folder (text as given, bytes unchanged).
  void write(const QString& name, const QByteArray& content) const;
  QByteArray read(const QString& name) const;
  bool exists(const QString& name) const;
  // Writes KOLT.INI.
  void writeIni(const QByteArray& content) const { write("KOLT.INI", content); }
  // Runs the builder on a description, writing its files into the folder; fails the test on error.
  void build(const QByteArray& description) const;

private:
  QTemporaryDir dir_;
  QString previous_;
};

#pragma once
// A value made from a settings file, kept for the rest of the check scope it was made in
// (platform::KeptFileCheck). Within one scope the settings are read from the one content looked
// at first, unless this program writes a file in between, so making the value again in the same
// scope, from the same file and with no write since, gives the same value: a rating asks for some
// settings twice (the input check and the computation, the slots and the display).
#include "platform/files.h"
#include "platform/kept_files.h"

#include <QString>
#include <optional>

template <typename T>
class ScopedSettingValue {
public:
  template <typename Make>
  T get(const QString& settingsPath, Make make) {
    const quint64 scope = platform::currentKeptFileCheck();
    const quint64 writes = platform::localWriteCount();
    if (scope != 0 && value_ && scope_ == scope && writes_ == writes && path_ == settingsPath) return *value_;
    T value = make();
    scope_ = scope;
    writes_ = writes;
    path_ = settingsPath;
    value_ = value;
    return value;
  }

private:
  quint64 scope_ = 0;
  quint64 writes_ = 0;
  QString path_;
  std::optional<T> value_;
};

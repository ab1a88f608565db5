#include "platform/single_instance.h"

namespace platform {

SingleInstance::SingleInstance(const QString& programName, const QString& programFolder, QObject* parent)
    : QObject(parent) {
  Q_UNUSED(programName);
  Q_UNUSED(programFolder);
}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::acquire() { return true; }

}  // namespace platform

#pragma once
// Captions taken from the settings file mark their access key with "&" ("&&" is a plain "&").
#include <QString>

namespace platform {

// The text a label shows for such a caption: each single "&" dropped, each "&&" shown as "&".
QString accessKeyDisplayText(const QString& caption);

}  // namespace platform

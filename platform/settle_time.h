#pragma once
// How long before a read a file's last change must lie for what was read to be trusted while the
// file's stamp stays the same (stampSettledBefore in files.h): two seconds.
#include <QtGlobal>

namespace platform {

// For tests: that time in milliseconds (2000 again with a negative value). Kept well above the file
// systems' timestamp steps, the rule holds as it does at two seconds, and a test of a settled file
// need not wait two seconds.
void setSettleTimeForTests(qint64 ms);

}  // namespace platform

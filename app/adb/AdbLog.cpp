#include "AdbLog.h"

namespace cordaway {

Q_LOGGING_CATEGORY(adbLog, "cordaway.adb", QtInfoMsg)

} // namespace cordaway

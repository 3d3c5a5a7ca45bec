#pragma once

#include <QtGlobal>

namespace cordaway {

// The port of the adb server that the user's own adb tools use: ANDROID_ADB_SERVER_PORT when it
// holds a valid port (1 to 65535, decimal), else 5037. An invalid value is ignored, as adb
// itself ignores it.
quint16 standardServerPort();

} // namespace cordaway

#include "StandardServerPort.h"

#include <QString>

namespace cordaway {

quint16 standardServerPort() {
    constexpr quint16 defaultPort = 5037;
    const QString text = qEnvironmentVariable("ANDROID_ADB_SERVER_PORT").trimmed();
    bool valid = false;
    const uint port = text.toUInt(&valid, 10);
    return valid && port > 0 && port <= 65535 ? quint16(port) : defaultPort;
}

} // namespace cordaway

#pragma once

#include "UsbDevice.h"

#include <QCoroTask>

#include <optional>

namespace cordaway {

// What the device page needs of the bridge; tests drive the page through a scripted bridge.
class AdbBridge {
public:
    virtual ~AdbBridge() = default;

    // The USB devices of the server in use; fails with AdbFailure.
    virtual QCoro::Task<Inventory> inventory() = 0;
    // Switches one listed device to TCP/IP mode; its Wi-Fi address with ":5555", or none when
    // the device switched without a usable address. Fails with AdbFailure.
    virtual QCoro::Task<std::optional<QString>> enable(UsbDevice device) = 0;
    // Ends every open exchange and stops a private server; later calls fail.
    virtual QCoro::Task<void> close() = 0;
};

} // namespace cordaway

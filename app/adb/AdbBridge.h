#pragma once

#include "AdbIssue.h"
#include "ConnectIssue.h"
#include "DisconnectOutcome.h"
#include "UsbDevice.h"
#include "WirelessDevice.h"

#include <QCoroTask>
#include <QString>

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
    // Connects the user's standard adb server to a switched device's address ("IP:5555"); none
    // once that server lists the device as ready. Expected failures are the returned issue.
    virtual QCoro::Task<std::optional<ConnectIssue>> connectWireless(QString address) = 0;
    // One connect request to a device remembered from before, only while the standard server
    // already runs, and no retry: a phone that restarted since no longer listens on its port.
    virtual QCoro::Task<std::optional<ConnectIssue>> connectWirelessOnce(QString address) = 0;
    // Ends that connection, or tells that the server has none to the address. Every other
    // answer, and no answer, fails with AdbFailure.
    virtual QCoro::Task<DisconnectOutcome> disconnectWireless(QString address) = 0;
    // The network devices the standard server lists; none when it does not run. Fails with
    // AdbFailure.
    virtual QCoro::Task<QList<WirelessDevice>> wirelessDevices() = 0;
    // Ends every open exchange and stops a private server; later calls fail.
    virtual QCoro::Task<void> close() = 0;
};

// What enabling one device came to: its address (none when it switched without one), or the
// expected failure. Any other error still propagates.
struct EnableOutcome {
    std::optional<QString> address;
    std::optional<AdbIssue> issue;
};

QCoro::Task<EnableOutcome> enableOutcome(AdbBridge& bridge, UsbDevice device);

} // namespace cordaway

#pragma once

#include "adb/AdbIssue.h"
#include "adb/ConnectIssue.h"
#include "adb/UsbDevice.h"

#include <QObject>
#include <QString>

#include <optional>

namespace cordaway {

// In a namespace of their own because moc gives each namespace one meta-object, the one that names
// the enumerators; the rest of the code says cordaway::Phase and cordaway::WirelessState.
namespace device_result {
Q_NAMESPACE

// Where one device stands in a batch of enable requests.
enum class Phase {
    queued,
    working,
    enabled,
    failed,
};
Q_ENUM_NS(Phase)

// This computer's connection to a switched device over Wi-Fi, held by the user's standard adb
// server.
enum class WirelessState {
    // Handed to the connect queue; its turn has not come yet.
    waiting,
    connecting,
    connected,
    // The user asked to end the connection; the server has not answered yet.
    disconnecting,
    // The attempt failed (it has an issue), or the user disconnected (it has none).
    notConnected,
    // It was connected, and the standard server no longer lists it.
    lost,
};
Q_ENUM_NS(WirelessState)

} // namespace device_result

using device_result::Phase;
using device_result::WirelessState;

struct WirelessLink {
    WirelessState state = WirelessState::connecting;
    std::optional<ConnectIssue> issue;
    // Tells the attempt that set the state from a later one for the same device.
    quint64 attempt = 0;
    // Connected still, because the last disconnect failed.
    bool disconnectFailed = false;

    bool operator==(const WirelessLink&) const = default;
};

// The outcome of the latest enable attempt for one device key.
struct DeviceResult {
    // Only with enabled: the Wi-Fi address with ":5555", none when the device reported none.
    std::optional<QString> address;
    // The device as listed when its batch started, so its row outlives its unplugging.
    UsbDevice device;
    // Only with failed.
    std::optional<AdbIssue> issue;
    Phase phase = Phase::queued;
    // Only with enabled and an address, once the device was handed to the connect queue.
    std::optional<WirelessLink> wireless;
};

// The phase's name (the enumerator's own), which is also the catalogue key of its status text.
// Failed has none: a failure shows its issue's.
const char* phaseName(Phase phase);

} // namespace cordaway

#pragma once

#include "adb/AdbIssue.h"
#include "adb/UsbDevice.h"

#include <QString>

#include <optional>

namespace cordaway {

// Where one device stands in a batch of enable requests.
enum class Phase {
    queued,
    working,
    enabled,
    failed,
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
};

// The phase's name, which is also the catalogue key of its status text.
const char* phaseName(Phase phase);

} // namespace cordaway

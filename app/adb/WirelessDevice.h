#pragma once

#include "UsbDevice.h"

#include <QString>

namespace cordaway {

// A network device the standard adb server lists: its address ("IP:port") and state, which has
// the same three values as a USB device's.
struct WirelessDevice {
    QString address;
    UsbState state = UsbState::ready;

    bool operator==(const WirelessDevice&) const = default;
};

} // namespace cordaway

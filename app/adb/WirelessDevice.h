#pragma once

#include "UsbDevice.h"

#include <QString>

#include <optional>

namespace cordaway {

// A network device the standard adb server lists: its address ("IP:port"), its state, which has
// the same three values as a USB device's, and its model name when the listing gives one.
struct WirelessDevice {
    QString address;
    UsbState state = UsbState::ready;
    std::optional<QString> model{};

    bool operator==(const WirelessDevice&) const = default;
};

} // namespace cordaway

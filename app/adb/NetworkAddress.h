#pragma once

#include <QString>

#include <optional>

namespace cordaway {

// The port adbd listens on after a switch to TCP/IP mode, and what an address without one means.
inline constexpr quint16 defaultWirelessPort = 5555;

// "host" or "host:port" as "host:port", the port 5555 when none is given; none when the text is
// not an IPv4 address or host name with an optional port from 1 to 65535. Whatever it accepts
// reaches the adb server as one address and nothing else.
std::optional<QString> networkAddress(const QString& text);

} // namespace cordaway

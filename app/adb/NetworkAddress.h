#pragma once

#include <QString>

#include <optional>

namespace cordaway {

// The port adbd listens on after a switch to TCP/IP mode, and what an address without one means.
inline constexpr quint16 defaultWirelessPort = 5555;

// "host" or "host:port" as "host:port", the port 5555 when none is given; an IPv6 literal in
// brackets with or without a port, or without brackets and without a port ("fe80::1%wlan0",
// the zone id kept), as "[literal]:port". None when the text is not one of these with a port
// from 1 to 65535. A host is a name of letters, digits and inner hyphens, or, when its last label
// is a number, four decimal octets from 0 to 255 ("10.1" and "2" are refused: a resolver would
// read them as 10.0.0.1 and 0.0.0.2). Whatever it accepts reaches the adb server as one address
// and nothing else.
std::optional<QString> networkAddress(const QString& text);

// adb names a device at "[::1]:5555" "::1:5555": the address with its brackets removed, which is
// how two spellings of one address compare.
QString withoutBrackets(const QString& address);

} // namespace cordaway

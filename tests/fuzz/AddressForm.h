#pragma once

#include <QString>

namespace cordaway::fuzz {

// Whether an address the app accepted is one the server can only read as that one address:
// "host:port" with a port from 1 to 65535, where the host is four decimal octets from 0 to 255,
// a valid IPv6 literal in brackets (a zone id after "%" allowed), or a valid host name that the
// resolver does not read as an IPv4 address of its own making ("10.1", "0x7f.1").
// Written apart from the app's own check, with the C library's readings, so that the two can
// disagree.
bool isAcceptableAddress(const QString& address);

} // namespace cordaway::fuzz

#pragma once

#include <chrono>

namespace cordaway {

// The time limits are part of the behaviour; tests shorten them to stay quick. Every wait on an
// adb server or an adb process is bounded by one of these.
struct AdbTimings {
    using Duration = std::chrono::milliseconds;
    Duration exchange{5000};
    Duration listing{1000};
    // The watch connection's connect, and then its first frame, each within this; the watch
    // itself has no limit.
    Duration watchFirstFrame{1000};
    Duration tcpipSwitch{20000};
    Duration startWait{650};
    Duration probeInterval{100};
    Duration probeTimeout{400};
    int probes = 20;
    int startAttempts = 3;
    Duration stopWait{1000};
    // After the private server stopped for the standard one the app started, that server's
    // listing may be empty until it has claimed the USB devices; for this long an empty listing
    // is no reason to start a private server again.
    Duration handOverGrace{10000};
};

// The limits of the Wi-Fi connections on the standard server.
struct WirelessTimings {
    using Duration = std::chrono::milliseconds;
    // adbd restarts after the switch and refuses connections until it listens again: refusals
    // are retried for at least the window, with a last attempt at its end.
    Duration refusalRetry{500};
    Duration refusalWindow{10000};
    // Above the 10 s after which adb itself gives up on an address that does not answer.
    Duration attemptLimit{12000};
    // An address that did not answer is tried this many times in all.
    int unreachableAttempts = 2;
    // A new connection is listed as offline until the device has answered.
    Duration verifyWindow{5000};
    Duration verifyInterval{250};
    // A listing or a disconnect request.
    Duration listing{2000};
    // The version request that tells whether a server answers on the standard port, connect
    // included.
    Duration probe{400};
    // A server start: the `adb start-server` client's run and the wait until the server
    // answers, together.
    Duration serverStartWindow{10000};
    Duration serverProbeInterval{100};
};

} // namespace cordaway

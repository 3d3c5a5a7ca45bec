#pragma once

#include <chrono>

namespace cordaway {

// The time limits are part of the behaviour; tests shorten them to stay quick.
struct AdbTimings {
    using Duration = std::chrono::milliseconds;
    Duration exchange{5000};
    Duration listing{1000};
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

} // namespace cordaway

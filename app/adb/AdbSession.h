#pragma once

#include <memory>

namespace cordaway {

// A handle of one adb server run. A fresh handle is made for every server start and every new
// look at the shared port, and handles are compared by identity, so a device listed by a server
// that has since been replaced (even on the same port) never passes for a current one.
struct AdbSession {
    int port = 0;
    bool shared = false;
};

using AdbSessionPtr = std::shared_ptr<const AdbSession>;

} // namespace cordaway

#pragma once

namespace cordaway {

// What a disconnect request came to when the standard server answered it as adb does.
enum class DisconnectOutcome {
    disconnected,
    // The server has no connection to the address: nothing was ended.
    notConnected,
};

} // namespace cordaway

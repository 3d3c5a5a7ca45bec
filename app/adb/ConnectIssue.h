#pragma once

namespace cordaway {

// Why this computer is not connected to a switched device over Wi-Fi.
enum class ConnectIssue {
    // The device switched but reported no address to connect to.
    missingAddress,
    // Nothing answers at the address, or it refuses for longer than adbd takes to restart.
    unreachable,
    // The device has not allowed this computer yet.
    unauthorized,
    // The standard adb server is not running and could not be started.
    serverUnavailable,
    // No adb executable to start the standard server from.
    missingAdb,
    // The server gave no answer within the attempt's limit.
    timedOut,
};

// The stable English identifier of an issue, for machine-readable output.
const char* connectIssueName(ConnectIssue issue);
// The catalogue key of the reason shown for an issue.
const char* connectIssueMessageKey(ConnectIssue issue);

} // namespace cordaway

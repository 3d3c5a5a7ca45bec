#pragma once

#include <QObject>

namespace cordaway {

// In a namespace of its own because moc gives each namespace one meta-object, the one that names
// the enumerators; the rest of the code says cordaway::ConnectIssue.
namespace connect_issue {
Q_NAMESPACE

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
    // ANDROID_ADB_SERVER_PORT holds a value adb refuses, so there is no standard server.
    invalidServerPort,
};
Q_ENUM_NS(ConnectIssue)

} // namespace connect_issue

using connect_issue::ConnectIssue;

// The stable English identifier of an issue, for machine-readable output: the enumerator's own
// name.
const char* connectIssueName(ConnectIssue issue);
// The catalogue key of the reason shown for an issue. Not the name throughout: "unauthorized" is
// the USB prompt's text, so the two Wi-Fi reasons have wording of their own ("wifi…"); the others
// share the server and address texts under their names.
const char* connectIssueMessageKey(ConnectIssue issue);

} // namespace cordaway

#pragma once

#include <exception>

namespace cordaway {

// The kinds of failure the bridge reports. The order is relied on by callers that index by it.
enum class AdbIssue {
    missingAdb,
    serverUnavailable,
    usbAccess,
    unauthorized,
    offline,
    deviceGone,
    timedOut,
    rejected,
};

// Every expected failure of the bridge arrives as this exception; anything else is a fault.
class AdbFailure : public std::exception {
public:
    explicit AdbFailure(AdbIssue issue)
        : issue(issue) {}
    const char* what() const noexcept override;

    AdbIssue issue;
};

// The stable English identifier of an issue, for logs and machine-readable output.
const char* issueName(AdbIssue issue);

} // namespace cordaway

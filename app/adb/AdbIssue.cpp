#include "AdbIssue.h"

namespace cordaway {

const char* AdbFailure::what() const noexcept {
    return issueName(issue);
}

const char* issueName(AdbIssue issue) {
    switch (issue) {
    case AdbIssue::missingAdb:
        return "missingAdb";
    case AdbIssue::serverUnavailable:
        return "serverUnavailable";
    case AdbIssue::usbAccess:
        return "usbAccess";
    case AdbIssue::unauthorized:
        return "unauthorized";
    case AdbIssue::offline:
        return "offline";
    case AdbIssue::deviceGone:
        return "deviceGone";
    case AdbIssue::timedOut:
        return "timedOut";
    case AdbIssue::rejected:
        return "rejected";
    }
    return "unknown";
}

} // namespace cordaway

#include "ConnectIssue.h"

namespace cordaway {

const char* connectIssueName(ConnectIssue issue) {
    switch (issue) {
    case ConnectIssue::missingAddress:
        return "missingAddress";
    case ConnectIssue::unreachable:
        return "unreachable";
    case ConnectIssue::unauthorized:
        return "unauthorized";
    case ConnectIssue::serverUnavailable:
        return "serverUnavailable";
    case ConnectIssue::missingAdb:
        return "missingAdb";
    case ConnectIssue::timedOut:
        return "timedOut";
    }
    return "unknown";
}

} // namespace cordaway

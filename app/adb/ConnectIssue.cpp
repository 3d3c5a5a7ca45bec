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

const char* connectIssueMessageKey(ConnectIssue issue) {
    switch (issue) {
    case ConnectIssue::unreachable:
        return "wifiUnreachable";
    case ConnectIssue::unauthorized:
        return "wifiUnauthorized";
    case ConnectIssue::missingAddress:
    case ConnectIssue::serverUnavailable:
    case ConnectIssue::missingAdb:
    case ConnectIssue::timedOut:
        // The server and address texts the catalogue already has.
        return connectIssueName(issue);
    }
    return "wifiUnreachable";
}

} // namespace cordaway

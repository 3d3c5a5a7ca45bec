#include "ConnectIssue.h"

#include <QMetaEnum>

namespace cordaway {

const char* connectIssueName(ConnectIssue issue) {
    return QMetaEnum::fromType<ConnectIssue>().valueToKey(int(issue));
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
    case ConnectIssue::invalidServerPort:
        // The server and address texts the catalogue already has.
        return connectIssueName(issue);
    }
    return "wifiUnreachable";
}

} // namespace cordaway

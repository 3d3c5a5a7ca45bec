#pragma once

#include <QObject>
#include <QString>

#include <exception>

namespace cordaway {

// In a namespace of its own because moc gives each namespace one meta-object, the one that names
// the enumerators; the rest of the code says cordaway::AdbIssue.
namespace adb_issue {
Q_NAMESPACE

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
Q_ENUM_NS(AdbIssue)

} // namespace adb_issue

using adb_issue::AdbIssue;

// Every expected failure of the bridge arrives as this exception; anything else is a fault.
class AdbFailure : public std::exception {
public:
    explicit AdbFailure(AdbIssue issue, QString serverMessage = {})
        : issue(issue)
        , serverMessage(std::move(serverMessage)) {}
    const char* what() const noexcept override;

    AdbIssue issue;
    // The text of the server's FAIL reply; empty when the failure was not one.
    QString serverMessage;
};

// Nothing listens on the server's port: the connect was refused. Only this tells that no server
// runs there; a port that accepts and then fails in any other way has an occupant.
class NothingListening : public AdbFailure {
public:
    NothingListening()
        : AdbFailure(AdbIssue::serverUnavailable) {}
};

// The stable English identifier of an issue, for logs and machine-readable output; it is also the
// catalogue key of the issue's message. The enumerator's own name.
const char* issueName(AdbIssue issue);

} // namespace cordaway

#pragma once

#include "adb/ConnectIssue.h"

#include <QString>

namespace cordaway {

// A status line as it crosses into the screens: its catalogue key, and the value of the key's
// one parameter for a text that has one (empty for the others).
struct StatusText {
    QString key;
    QString value;

    bool operator==(const StatusText&) const = default;
};

// How a card or the address field says why a connect failed.
StatusText connectIssueText(ConnectIssue issue);

} // namespace cordaway

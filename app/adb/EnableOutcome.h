#pragma once

#include "AdbBridge.h"
#include "AdbIssue.h"

#include <QCoroTask>
#include <QString>

#include <optional>

namespace cordaway {

// What enabling one device came to: its address (none when it switched without one), or the
// expected failure. Any other error still propagates.
struct EnableOutcome {
    std::optional<QString> address;
    std::optional<AdbIssue> issue;
};

QCoro::Task<EnableOutcome> enableOutcome(AdbBridge& bridge, UsbDevice device);

} // namespace cordaway

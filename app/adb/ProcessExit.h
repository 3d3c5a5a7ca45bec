#pragma once

#include <QCoroTask>
#include <QPointer>
#include <QProcess>

#include <chrono>
#include <optional>

namespace cordaway {

// Waits, on the event loop, until the process has ended or the limit has passed (none waits for
// good); whether it has ended. A process that is gone or never ran has ended.
QCoro::Task<bool> waitForExit(QPointer<QProcess> process,
                              std::optional<std::chrono::milliseconds> limit);

} // namespace cordaway

#include "ProcessExit.h"

#include "async/Deadline.h"
#include "async/PendingEvent.h"

namespace cordaway {

QCoro::Task<bool> waitForExit(QPointer<QProcess> process,
                              std::optional<std::chrono::milliseconds> limit) {
    if (!process || process->state() == QProcess::NotRunning) {
        co_return true;
    }
    PendingEvent settled;
    const auto connection = QObject::connect(process, &QProcess::finished, process,
                                             [settled]() mutable { settled.succeed(); });
    Deadline deadline(limit, [settled]() mutable { settled.succeed(); });
    [[maybe_unused]] const std::exception_ptr never = co_await settled;
    QObject::disconnect(connection);
    co_return !process || process->state() == QProcess::NotRunning;
}

} // namespace cordaway

#pragma once

#include "PendingEvent.h"

#include <QCoroTask>
#include <QTimer>

#include <chrono>

namespace cordaway {

// Waits at least the given time. QCoro's sleep uses a coarse timer, which may end up to 5 %
// early; the waits between server probes are minimums.
inline QCoro::Task<void> preciseSleep(std::chrono::milliseconds duration) {
    PendingEvent elapsed;
    QTimer timer;
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, [elapsed]() mutable { elapsed.succeed(); });
    timer.start(duration);
    [[maybe_unused]] const std::exception_ptr never = co_await elapsed;
}

} // namespace cordaway

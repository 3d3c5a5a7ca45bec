#pragma once

#include <QTimer>

#include <chrono>
#include <functional>
#include <optional>

namespace cordaway {

// A time limit on a stretch of asynchronous work: when it runs out it calls the given abort
// (which makes the pending read fail) and remembers that it did, so the failure can be reported
// as a time-out rather than as whatever the abort caused. The timer is precise: a coarse one
// fires up to 5 % early, and a limit is a minimum.
class Deadline {
public:
    Deadline(std::optional<std::chrono::milliseconds> limit, std::function<void()> abort) {
        if (!limit) {
            return;
        }
        m_timer.setSingleShot(true);
        m_timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_timer, &QTimer::timeout, [this, abort = std::move(abort)] {
            m_expired = true;
            abort();
        });
        m_timer.start(*limit);
    }

    Deadline(const Deadline&) = delete;
    Deadline& operator=(const Deadline&) = delete;

    void stop() { m_timer.stop(); }
    bool expired() const { return m_expired; }

private:
    QTimer m_timer;
    bool m_expired = false;
};

} // namespace cordaway

#pragma once

#include "PendingEvent.h"

#include <optional>

namespace cordaway {

// Lets a coroutine sleep until something it watches may have changed; it then looks again.
// QCoro's signal awaiter is not used for this: a signal emitted twice before the first queued
// resume runs resumes the coroutine twice.
class Wakeup {
public:
    void notify() {
        if (m_pending) {
            PendingEvent event = *m_pending;
            m_pending.reset();
            event.succeed();
        }
    }

    PendingEvent next() {
        if (!m_pending) {
            m_pending.emplace();
        }
        return *m_pending;
    }

private:
    std::optional<PendingEvent> m_pending;
};

} // namespace cordaway

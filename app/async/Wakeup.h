#pragma once

#include "PendingEvent.h"

#include <coroutine>
#include <utility>
#include <vector>

namespace cordaway {

// Lets coroutines sleep until something they watch may have changed; they then look again.
// QCoro's signal awaiter is not used for this: a signal emitted twice before its queued resume
// ran resumed the coroutine twice. The owner of a Wakeup outlives every wait on it.
class Wakeup {
public:
    void notify() {
        for (auto handle : std::exchange(m_waiters, {})) {
            resumeLater(handle);
        }
    }

    auto next() noexcept {
        struct Awaiter {
            Wakeup* wakeup;
            bool await_ready() const noexcept { return false; }
            void await_suspend(std::coroutine_handle<> handle) {
                wakeup->m_waiters.push_back(handle);
            }
            void await_resume() const noexcept {}
        };
        return Awaiter{this};
    }

private:
    std::vector<std::coroutine_handle<>> m_waiters;
};

} // namespace cordaway

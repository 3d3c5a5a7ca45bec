#pragma once

#include <QCoreApplication>
#include <QMetaObject>

#include <coroutine>
#include <exception>
#include <memory>
#include <utility>
#include <vector>

namespace cordaway {

// A one-time event that coroutines can wait for; it either happens or fails with an exception.
// Copies share the same event. Waiters resume from the event loop, never inside the call that
// settles the event, so a signal handler that settles it never sees its sender destroyed under it.
class PendingEvent {
    struct State {
        bool done = false;
        std::exception_ptr error;
        std::vector<std::coroutine_handle<>> waiters;
    };

public:
    bool isDone() const { return m_state->done; }
    void succeed() { settle(nullptr); }
    void fail(std::exception_ptr error) { settle(std::move(error)); }

    auto operator co_await() const noexcept {
        struct Awaiter {
            std::shared_ptr<State> state;
            bool await_ready() const noexcept { return state->done; }
            void await_suspend(std::coroutine_handle<> handle) { state->waiters.push_back(handle); }
            void await_resume() const {
                if (state->error) {
                    std::rethrow_exception(state->error);
                }
            }
        };
        return Awaiter{m_state};
    }

private:
    void settle(std::exception_ptr error) {
        if (m_state->done) {
            return;
        }
        m_state->done = true;
        m_state->error = std::move(error);
        for (auto handle : std::exchange(m_state->waiters, {})) {
            QMetaObject::invokeMethod(
                QCoreApplication::instance(), [handle] { handle.resume(); }, Qt::QueuedConnection);
        }
    }

    std::shared_ptr<State> m_state = std::make_shared<State>();
};

} // namespace cordaway

#pragma once

// The rules every coroutine in this code base keeps are in README.md beside this file.

#include <QCoreApplication>
#include <QMetaObject>

#include <coroutine>
#include <exception>
#include <memory>
#include <utility>
#include <vector>

namespace cordaway {

// Resumes a suspended coroutine from the event loop rather than inside the current call, so
// code that signals a waiter (often a Qt signal handler) never sees the waiter run under it.
inline void resumeLater(std::coroutine_handle<> handle) {
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [handle] { handle.resume(); }, Qt::QueuedConnection);
}

// A one-time event that coroutines can wait for; it either happens or fails with an exception.
// Copies share the same event; the awaited copy must outlive the wait, as a local or member does.
// Awaiting yields the exception (or null) rather than throwing it, and the awaiter holds a plain
// pointer: g++ 12 has destroyed a non-trivial awaiter twice when the coroutine threw later on.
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
            State* state;
            bool await_ready() const noexcept { return state->done; }
            void await_suspend(std::coroutine_handle<> handle) { state->waiters.push_back(handle); }
            [[nodiscard]] std::exception_ptr await_resume() const { return state->error; }
        };
        return Awaiter{m_state.get()};
    }

private:
    void settle(std::exception_ptr error) {
        if (m_state->done) {
            return;
        }
        m_state->done = true;
        m_state->error = std::move(error);
        for (auto handle : std::exchange(m_state->waiters, {})) {
            resumeLater(handle);
        }
    }

    std::shared_ptr<State> m_state = std::make_shared<State>();
};

} // namespace cordaway

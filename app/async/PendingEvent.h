#pragma once

// The coroutine helpers of this folder, and the rules every coroutine in this code base keeps.
// Everything runs on one Qt event loop; asynchronous code is QCoro coroutines. g++ 12 and
// QCoro 0.8 have sharp edges, each of which crashed this code once:
// - co_await inside a condition, a conditional expression or a larger expression is
//   miscompiled. Every co_await stands in a statement of its own (const auto x = co_await …;).
// - An argument converted into a coroutine's by-value parameter inside a co_await expression (a
//   lambda into std::function, a UsbDevice into std::optional<UsbDevice>) is destroyed twice.
//   Pass named locals of the parameter's own type.
// - QCoro moves from an lvalue given to co_return; return a copy of a member, never the member.
// - QCoro's qCoro(object, &Class::signal) resumes twice when the signal fires twice before its
//   queued resume runs. Wait with Wakeup or PendingEvent instead; their awaiters are trivially
//   destructible and resume from the event loop.
// - A lambda with captures must not itself be a coroutine; it may return one (call a function).
// - Work nobody awaits goes through fireAndForget, which reports an unexpected error instead of
//   losing it; tests run a task to its end with runTask (tests/support/TaskRunner.h), which
//   fails the test rather than hang when the task never ends.
// - Time limits are minimums: Deadline and preciseSleep use precise timers.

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

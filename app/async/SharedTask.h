#pragma once

#include "PendingEvent.h"

#include <QCoroTask>

#include <memory>
#include <optional>
#include <type_traits>

namespace cordaway {

// A pending result that any number of coroutines may await; each gets the same value or the
// same exception. A plain QCoro::Task hands its result to a single awaiter only.
template <typename T> class SharedTask {
    using Stored = std::conditional_t<std::is_void_v<T>, bool, T>;

    struct State {
        PendingEvent finished;
        std::optional<Stored> value;
    };

public:
    explicit SharedTask(QCoro::Task<T> task)
        : m_state(std::make_shared<State>()) {
        drive(m_state, std::move(task));
    }

    bool isDone() const { return m_state->finished.isDone(); }
    // Two copies of one pending result are equal.
    bool operator==(const SharedTask& other) const { return m_state == other.m_state; }

    QCoro::Task<T> result() const {
        const auto state = m_state;
        const std::exception_ptr error = co_await state->finished;
        if (error) {
            std::rethrow_exception(error);
        }
        if constexpr (!std::is_void_v<T>) {
            // QCoro moves from an lvalue given to co_return; every awaiter needs its own copy.
            co_return T(*state->value);
        }
    }

private:
    static QCoro::Task<void> drive(std::shared_ptr<State> state, QCoro::Task<T> task) {
        try {
            if constexpr (std::is_void_v<T>) {
                co_await std::move(task);
                state->value = true;
            } else {
                state->value = co_await std::move(task);
            }
        } catch (...) {
            state->finished.fail(std::current_exception());
            co_return;
        }
        state->finished.succeed();
    }

    std::shared_ptr<State> m_state;
};

} // namespace cordaway

#pragma once

#include "adb/AdbIssue.h"

#include <QCoroTask>
#include <QEventLoop>
#include <QTimer>

#include <chrono>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>

namespace cordaway::testing {

// Runs a task to its end in a nested event loop and hands back its value or rethrows its
// exception (QCoro::waitFor hangs when the task throws). A task that does not end within the
// limit is a failure of the test, not a hang of the suite.
template <typename T>
T runTask(QCoro::Task<T> task, std::chrono::milliseconds limit = std::chrono::seconds(30)) {
    using Stored = std::conditional_t<std::is_void_v<T>, bool, T>;
    struct Outcome {
        std::optional<Stored> value;
        std::exception_ptr error;
        QEventLoop loop;
    };
    auto outcome = std::make_shared<Outcome>();
    auto drive = [](QCoro::Task<T> inner, std::shared_ptr<Outcome> out) -> QCoro::Task<void> {
        try {
            if constexpr (std::is_void_v<T>) {
                co_await std::move(inner);
                out->value = true;
            } else {
                out->value = co_await std::move(inner);
            }
        } catch (...) {
            out->error = std::current_exception();
        }
        out->loop.quit();
    };
    drive(std::move(task), outcome);
    if (!outcome->value && !outcome->error) {
        QTimer::singleShot(limit, &outcome->loop, [outcome] { outcome->loop.quit(); });
        outcome->loop.exec();
    }
    if (outcome->error) {
        std::rethrow_exception(outcome->error);
    }
    if (!outcome->value) {
        throw std::runtime_error("the task did not finish in time");
    }
    if constexpr (!std::is_void_v<T>) {
        return std::move(*outcome->value);
    }
}

// The issue of the AdbFailure a task ends with, or none when it succeeds.
template <typename T> std::optional<AdbIssue> failureOf(QCoro::Task<T> task) {
    try {
        runTask(std::move(task));
    } catch (const AdbFailure& failure) {
        return failure.issue;
    }
    return std::nullopt;
}

} // namespace cordaway::testing

#pragma once

#include "adb/AdbBridge.h"
#include "adb/AdbIssue.h"
#include "async/PendingEvent.h"

#include <QList>
#include <QString>

#include <exception>
#include <memory>
#include <optional>

namespace cordaway::testing {

// A bridge whose every answer the test gives: each call stays pending until the test settles it,
// and every call is recorded.
class ScriptedBridge : public AdbBridge {
public:
    // Fails what is still pending and lets every waiting coroutine finish, so none is left
    // suspended (and leaked) when the test ends.
    ~ScriptedBridge() override;

    QCoro::Task<Inventory> inventory() override;
    QCoro::Task<std::optional<QString>> enable(UsbDevice device) override;
    QCoro::Task<void> close() override;

    int inventoryCalls() const { return int(m_inventories.size()); }
    // Settle the latest inventory call.
    void answerInventory(Inventory inventory);
    void failInventory(AdbIssue issue);
    void breakInventory();

    // The devices of the enable calls, in call order.
    QList<UsbDevice> enableCalls() const;
    QStringList enabledSerials() const;
    // Settle the enable call for this serial.
    void answerEnable(const QString& serial, std::optional<QString> address);
    void failEnable(const QString& serial, AdbIssue issue);
    void breakEnable(const QString& serial);

    int closeCalls() const { return m_closeCalls; }
    void finishClose() { m_closed.succeed(); }

private:
    // One pending answer; the awaiting side gets a copy of the value or the exception.
    template <typename T> struct Reply {
        struct State {
            PendingEvent settled;
            std::optional<T> value;
        };
        std::shared_ptr<State> state = std::make_shared<State>();

        static QCoro::Task<T> wait(std::shared_ptr<State> state) {
            const std::exception_ptr error = co_await state->settled;
            if (error) {
                std::rethrow_exception(error);
            }
            co_return T(*state->value);
        }
        void succeed(T value) {
            state->value = std::move(value);
            state->settled.succeed();
        }
        void fail(std::exception_ptr error) { state->settled.fail(std::move(error)); }
    };

    struct EnableCall {
        UsbDevice device;
        Reply<std::optional<QString>> reply;
    };

    Reply<Inventory>& latestInventory();
    EnableCall& enableCallFor(const QString& serial);

    QList<Reply<Inventory>> m_inventories;
    QList<EnableCall> m_enables;
    int m_closeCalls = 0;
    PendingEvent m_closed;
};

} // namespace cordaway::testing

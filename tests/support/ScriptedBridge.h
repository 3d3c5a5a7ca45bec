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
    QCoro::Task<std::optional<ConnectIssue>> connectWireless(QString address) override;
    QCoro::Task<std::optional<ConnectIssue>> connectWirelessOnce(QString address) override;
    QCoro::Task<DisconnectOutcome> disconnectWireless(QString address) override;
    QCoro::Task<QList<WirelessDevice>> wirelessDevices() override;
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

    // While false, every connect succeeds at once, so tests about enabling need not answer it.
    bool holdConnects = false;
    // The addresses of the connect and disconnect calls, in call order.
    QStringList connectCalls() const;
    QStringList disconnectCalls() const;
    // Settle the latest connect call for this address: connected when no issue is given.
    void answerConnect(const QString& address, std::optional<ConnectIssue> issue = std::nullopt);
    void answerDisconnect(const QString& address,
                          DisconnectOutcome outcome = DisconnectOutcome::disconnected);
    void failDisconnect(const QString& address, AdbIssue issue);
    // The single tries, which always wait for their answer.
    QStringList quietConnectCalls() const;
    void answerQuietConnect(const QString& address,
                            std::optional<ConnectIssue> issue = std::nullopt);
    int wirelessListingCalls() const { return int(m_wirelessListings.size()); }
    void answerWirelessDevices(QList<WirelessDevice> devices);
    void failWirelessDevices(AdbIssue issue);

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

    template <typename T> struct AddressCall {
        QString address;
        Reply<T> reply;
    };

    Reply<Inventory>& latestInventory();
    EnableCall& enableCallFor(const QString& serial);
    template <typename T>
    static Reply<T>& latestCallFor(QList<AddressCall<T>>& calls, const QString& address);
    static QCoro::Task<std::optional<ConnectIssue>> connectedAtOnce();

    QList<Reply<Inventory>> m_inventories;
    QList<EnableCall> m_enables;
    QList<AddressCall<std::optional<ConnectIssue>>> m_connects;
    QList<AddressCall<std::optional<ConnectIssue>>> m_quietConnects;
    QList<AddressCall<DisconnectOutcome>> m_disconnects;
    QList<Reply<QList<WirelessDevice>>> m_wirelessListings;
    int m_closeCalls = 0;
    PendingEvent m_closed;
};

} // namespace cordaway::testing

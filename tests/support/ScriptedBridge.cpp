/*
 * Records each bridge call next to a Reply and hands the caller a coroutine that waits on that
 * reply's shared state. The test later looks the reply up, by being the latest or by serial or
 * address, and settles it with a value or an exception, which resumes the caller. A call must
 * therefore be made before it can be answered; settling one that was never made throws
 * std::logic_error. Closing differs: its calls are only counted, and they wait on one common
 * event.
 */
#include "ScriptedBridge.h"

#include "EventLoopDrain.h"

#include <stdexcept>

namespace cordaway::testing {

namespace {

// The close never fails.
QCoro::Task<void> awaitEvent(PendingEvent event) {
    [[maybe_unused]] const std::exception_ptr error = co_await event;
}

// Deliberately not an AdbFailure, so handlers that catch only that type, such as failureOf, let it
// through.
std::exception_ptr unexpectedFault() {
    return std::make_exception_ptr(std::logic_error("scripted fault"));
}

} // namespace

ScriptedBridge::~ScriptedBridge() {
    const auto leftOver = std::make_exception_ptr(AdbFailure(AdbIssue::serverUnavailable));
    for (Reply<Inventory>& reply : m_inventories) {
        reply.fail(leftOver);
    }
    for (EnableCall& call : m_enables) {
        call.reply.fail(leftOver);
    }
    for (auto& call : m_connects) {
        call.reply.fail(leftOver);
    }
    for (auto& call : m_quietConnects) {
        call.reply.fail(leftOver);
    }
    for (auto& call : m_disconnects) {
        call.reply.fail(leftOver);
    }
    for (auto& reply : m_wirelessListings) {
        reply.fail(leftOver);
    }
    m_closed.succeed();
    // Comes last, once every list and the close event are settled, and still inside the destructor
    // body, while the members exist.
    drainEventLoop();
}

QCoro::Task<Inventory> ScriptedBridge::inventory() {
    m_inventories.append(Reply<Inventory>{});
    // The coroutine gets its own shared pointer to the state, so later appends may move the list's
    // elements without disturbing a waiting call.
    return Reply<Inventory>::wait(m_inventories.last().state);
}

QCoro::Task<std::optional<QString>> ScriptedBridge::enable(UsbDevice device) {
    // The empty braces build a fresh Reply with its own state, so two calls for the same device
    // are settled separately.
    m_enables.append(EnableCall{device, {}});
    return Reply<std::optional<QString>>::wait(m_enables.last().reply.state);
}

QCoro::Task<void> ScriptedBridge::close() {
    ++m_closeCalls;
    return awaitEvent(m_closed);
}

// Only the newest request can be settled; an earlier one left open stays pending until the
// destructor fails it.
ScriptedBridge::Reply<Inventory>& ScriptedBridge::latestInventory() {
    if (m_inventories.isEmpty()) {
        throw std::logic_error("no inventory was requested");
    }
    return m_inventories.last();
}

void ScriptedBridge::answerInventory(Inventory inventory) {
    latestInventory().succeed(std::move(inventory));
}

void ScriptedBridge::failInventory(AdbIssue issue) {
    latestInventory().fail(std::make_exception_ptr(AdbFailure(issue)));
}

void ScriptedBridge::breakInventory() {
    latestInventory().fail(unexpectedFault());
}

QList<UsbDevice> ScriptedBridge::enableCalls() const {
    QList<UsbDevice> devices;
    for (const EnableCall& call : m_enables) {
        devices.append(call.device);
    }
    return devices;
}

// A serial enabled twice is listed twice, so tests can count repeated calls.
QStringList ScriptedBridge::enabledSerials() const {
    QStringList serials;
    for (const EnableCall& call : m_enables) {
        serials.append(call.device.serial);
    }
    return serials;
}

// Searches from the newest call back: after enables of A, B and A, asking for A gives index 2 and
// asking for B gives index 1. The index is signed, so an empty list starts at -1 and goes straight
// to the throw. The reference holds only until the next enable call is appended.
ScriptedBridge::EnableCall& ScriptedBridge::enableCallFor(const QString& serial) {
    for (qsizetype index = m_enables.size() - 1; index >= 0; --index) {
        if (m_enables[index].device.serial == serial) {
            return m_enables[index];
        }
    }
    throw std::logic_error("no enable call for this serial");
}

// An empty address is still a success: the waiting caller receives nullopt rather than an
// exception.
void ScriptedBridge::answerEnable(const QString& serial, std::optional<QString> address) {
    enableCallFor(serial).reply.succeed(std::move(address));
}

void ScriptedBridge::failEnable(const QString& serial, AdbIssue issue) {
    enableCallFor(serial).reply.fail(std::make_exception_ptr(AdbFailure(issue)));
}

void ScriptedBridge::breakEnable(const QString& serial) {
    enableCallFor(serial).reply.fail(unexpectedFault());
}

// Has nothing to wait for, so the result is there without the test settling anything.
QCoro::Task<std::optional<ConnectIssue>> ScriptedBridge::connectedAtOnce() {
    co_return std::nullopt;
}

QCoro::Task<std::optional<ConnectIssue>> ScriptedBridge::connectWireless(QString address) {
    // Recorded in both modes, so connectCalls() also lists connects that succeed at once; in that
    // mode the stored reply has no one waiting on it.
    m_connects.append({address, {}});
    if (!holdConnects) {
        return connectedAtOnce();
    }
    return Reply<std::optional<ConnectIssue>>::wait(m_connects.last().reply.state);
}

QCoro::Task<std::optional<ConnectIssue>> ScriptedBridge::connectWirelessOnce(QString address) {
    // Kept in a list of its own and not affected by holdConnects, so an answer to one kind of
    // connect cannot settle the other.
    m_quietConnects.append({address, {}});
    return Reply<std::optional<ConnectIssue>>::wait(m_quietConnects.last().reply.state);
}

QCoro::Task<DisconnectOutcome> ScriptedBridge::disconnectWireless(QString address) {
    m_disconnects.append({address, {}});
    return Reply<DisconnectOutcome>::wait(m_disconnects.last().reply.state);
}

QCoro::Task<QList<WirelessDevice>> ScriptedBridge::wirelessDevices() {
    m_wirelessListings.append(Reply<QList<WirelessDevice>>{});
    return Reply<QList<WirelessDevice>>::wait(m_wirelessListings.last().state);
}

// Newest first, as for enables, so a retry to the same address is the one that gets settled. T
// follows from the list passed in: an optional issue for both kinds of connect, an outcome for
// disconnects.
template <typename T>
ScriptedBridge::Reply<T>& ScriptedBridge::latestCallFor(QList<AddressCall<T>>& calls,
                                                        const QString& address) {
    for (qsizetype index = calls.size() - 1; index >= 0; --index) {
        if (calls[index].address == address) {
            return calls[index].reply;
        }
    }
    throw std::logic_error("no call for this address");
}

QStringList ScriptedBridge::connectCalls() const {
    QStringList addresses;
    for (const auto& call : m_connects) {
        addresses.append(call.address);
    }
    return addresses;
}

QStringList ScriptedBridge::quietConnectCalls() const {
    QStringList addresses;
    for (const auto& call : m_quietConnects) {
        addresses.append(call.address);
    }
    return addresses;
}

QStringList ScriptedBridge::disconnectCalls() const {
    QStringList addresses;
    for (const auto& call : m_disconnects) {
        addresses.append(call.address);
    }
    return addresses;
}

// A refused connect also goes through succeed, because the issue is an ordinary result of the task
// and not an exception.
void ScriptedBridge::answerConnect(const QString& address, std::optional<ConnectIssue> issue) {
    latestCallFor(m_connects, address).succeed(issue);
}

void ScriptedBridge::answerQuietConnect(const QString& address, std::optional<ConnectIssue> issue) {
    latestCallFor(m_quietConnects, address).succeed(issue);
}

void ScriptedBridge::answerDisconnect(const QString& address, DisconnectOutcome outcome) {
    latestCallFor(m_disconnects, address).succeed(outcome);
}

// Unlike an outcome given to answerDisconnect, this makes the awaiting caller see a thrown
// AdbFailure.
void ScriptedBridge::failDisconnect(const QString& address, AdbIssue issue) {
    latestCallFor(m_disconnects, address).fail(std::make_exception_ptr(AdbFailure(issue)));
}

// Listings carry no key, so the latest one is settled, and asking before any was requested throws.
void ScriptedBridge::answerWirelessDevices(QList<WirelessDevice> devices) {
    if (m_wirelessListings.isEmpty()) {
        throw std::logic_error("no wireless listing was requested");
    }
    m_wirelessListings.last().succeed(std::move(devices));
}

void ScriptedBridge::failWirelessDevices(AdbIssue issue) {
    if (m_wirelessListings.isEmpty()) {
        throw std::logic_error("no wireless listing was requested");
    }
    m_wirelessListings.last().fail(std::make_exception_ptr(AdbFailure(issue)));
}

} // namespace cordaway::testing

#include "ScriptedBridge.h"

#include "EventLoopDrain.h"

#include <stdexcept>

namespace cordaway::testing {

namespace {

// The close never fails.
QCoro::Task<void> awaitEvent(PendingEvent event) {
    [[maybe_unused]] const std::exception_ptr error = co_await event;
}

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
    m_closed.succeed();
    drainEventLoop();
}

QCoro::Task<Inventory> ScriptedBridge::inventory() {
    m_inventories.append(Reply<Inventory>{});
    return Reply<Inventory>::wait(m_inventories.last().state);
}

QCoro::Task<std::optional<QString>> ScriptedBridge::enable(UsbDevice device) {
    m_enables.append(EnableCall{device, {}});
    return Reply<std::optional<QString>>::wait(m_enables.last().reply.state);
}

QCoro::Task<void> ScriptedBridge::close() {
    ++m_closeCalls;
    return awaitEvent(m_closed);
}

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

QStringList ScriptedBridge::enabledSerials() const {
    QStringList serials;
    for (const EnableCall& call : m_enables) {
        serials.append(call.device.serial);
    }
    return serials;
}

ScriptedBridge::EnableCall& ScriptedBridge::enableCallFor(const QString& serial) {
    for (qsizetype index = m_enables.size() - 1; index >= 0; --index) {
        if (m_enables[index].device.serial == serial) {
            return m_enables[index];
        }
    }
    throw std::logic_error("no enable call for this serial");
}

void ScriptedBridge::answerEnable(const QString& serial, std::optional<QString> address) {
    enableCallFor(serial).reply.succeed(std::move(address));
}

void ScriptedBridge::failEnable(const QString& serial, AdbIssue issue) {
    enableCallFor(serial).reply.fail(std::make_exception_ptr(AdbFailure(issue)));
}

void ScriptedBridge::breakEnable(const QString& serial) {
    enableCallFor(serial).reply.fail(unexpectedFault());
}

} // namespace cordaway::testing

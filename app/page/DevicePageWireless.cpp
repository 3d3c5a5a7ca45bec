// This computer's Wi-Fi connections to the switched devices: made through the connect queue
// right after the switch, again or ended on request, and followed on the poll while one is up.
#include "DevicePageState.h"

#include "async/FireAndForget.h"

#include "adb/AdbIssue.h"

#include <algorithm>

namespace cordaway {

void DevicePageState::connectWireless(const QString& key) {
    queueDeviceConnect(key);
}

void DevicePageState::disconnectWireless(const QString& key) {
    fireAndForget(disconnectDevice(key), "Disconnecting");
}

void DevicePageState::queueConnect(ConnectRequest request) {
    if (m_closing) {
        return;
    }
    const QPointer<DevicePageState> self(this);
    m_connects.add([self, request] { return runConnect(self, request); });
}

// Static: the page may be gone by the time the request's turn comes.
QCoro::Task<void> DevicePageState::runConnect(QPointer<DevicePageState> self,
                                              ConnectRequest request) {
    if (!isCurrent(self) || !request.begins()) {
        co_return;
    }
    const QString address = request.address;
    const std::optional<ConnectIssue> issue = co_await self->m_adb.connectWireless(address);
    if (isCurrent(self)) {
        request.settled(issue);
    }
}

void DevicePageState::queueDeviceConnect(const QString& key) {
    const DeviceResult* result = m_results.find(key);
    const bool connectable =
        result && result->phase == Phase::enabled && result->address &&
        (!result->wireless || result->wireless->state == WirelessState::notConnected ||
         result->wireless->state == WirelessState::lost);
    if (!connectable || m_closing) {
        return;
    }
    // One attempt number for the whole way through the queue: a later attempt, or a new batch
    // that records the device afresh, makes this one's updates miss.
    const quint64 attempt = ++m_wirelessAttempts;
    const WirelessLink waiting{WirelessState::waiting, std::nullopt, attempt};
    const WirelessLink connecting{WirelessState::connecting, std::nullopt, attempt};
    ConnectRequest request;
    request.address = *result->address;
    request.begins = [this, key, waiting, connecting] {
        if (!setWireless(key, waiting, connecting)) {
            return false;
        }
        publish();
        return true;
    };
    const UsbDevice device = result->device;
    request.settled = [this, key, connecting, device,
                       address = request.address](std::optional<ConnectIssue> issue) {
        const WirelessState state = issue ? WirelessState::notConnected : WirelessState::connected;
        if (!issue) {
            m_wifi->rememberConnected(address, device.model, device.serial);
        }
        updateWireless(key, connecting, WirelessLink{state, issue, connecting.attempt});
    };
    updateWireless(key, result->wireless.value_or(WirelessLink{}), waiting);
    queueConnect(std::move(request));
}

QCoro::Task<void> DevicePageState::disconnectDevice(QString key) {
    const DeviceResult* result = m_results.find(key);
    if (!result || !result->address || !result->wireless ||
        result->wireless->state != WirelessState::connected || m_closing) {
        co_return;
    }
    const QString address = *result->address;
    const WirelessLink connected = *result->wireless;
    const WirelessLink disconnecting{WirelessState::disconnecting, std::nullopt, connected.attempt};
    updateWireless(key, connected, disconnecting);
    const QPointer<DevicePageState> self(this);
    // Whether the server had the connection or not, it has none now.
    bool ended = true;
    try {
        co_await m_adb.disconnectWireless(address);
    } catch (const AdbFailure&) {
        // The connection may well still be up; the poll tells when it is not.
        ended = false;
    }
    if (isCurrent(self)) {
        const WirelessLink after =
            ended ? WirelessLink{WirelessState::notConnected, std::nullopt, connected.attempt}
                  : WirelessLink{WirelessState::connected, std::nullopt, connected.attempt, true};
        updateWireless(key, disconnecting, after);
    }
}

void DevicePageState::updateWireless(const QString& key, const WirelessLink& from,
                                     const WirelessLink& to) {
    if (setWireless(key, from, to)) {
        publish();
    }
}

bool DevicePageState::setWireless(const QString& key, const WirelessLink& from,
                                  const WirelessLink& to) {
    const DeviceResult* result = m_results.find(key);
    if (!result || result->wireless.value_or(WirelessLink{}) != from) {
        return false;
    }
    DeviceResult updated = *result;
    updated.wireless = to;
    m_results.insertOrAssign(key, updated);
    return true;
}

int DevicePageState::usbCardConnectedCount() const {
    const QList<DeviceResult>& results = m_results.values();
    return int(std::count_if(results.begin(), results.end(), [](const DeviceResult& result) {
        return result.wireless && result.wireless->state == WirelessState::connected;
    }));
}

QSet<QString> DevicePageState::usbCardAddresses() const {
    QSet<QString> addresses;
    for (const DeviceResult& result : m_results.values()) {
        if (result.address) {
            addresses.insert(*result.address);
        }
    }
    return addresses;
}

void DevicePageState::disconnectAllWireless() {
    for (const QString& key : m_results.keys()) {
        disconnectWireless(key);
    }
    for (const QString& address : m_wifi->connectedAddresses()) {
        m_wifi->disconnectDevice(address);
    }
}

// Every tick, for the Wi-Fi section as much as for the USB cards' connections.
void DevicePageState::startWirelessRefresh() {
    if (!m_refreshingWireless && !m_closing) {
        fireAndForget(refreshWireless(), "Following the Wi-Fi connections");
    }
}

QCoro::Task<void> DevicePageState::refreshWireless() {
    m_refreshingWireless = true;
    const QPointer<DevicePageState> self(this);
    std::optional<QList<WirelessDevice>> listed;
    try {
        listed = co_await m_adb.wirelessDevices();
    } catch (const AdbFailure&) {
        // A server that did not answer this time says nothing about the connections.
    }
    if (!self) {
        co_return;
    }
    m_refreshingWireless = false;
    if (isCurrent(self) && listed) {
        m_automatic.applyWireless(*listed);
        applyWirelessDevices(*listed);
        m_wifi->applyListing(*listed);
    }
}

// Marks every lost connection, then publishes once: each publish rebuilds every row.
void DevicePageState::applyWirelessDevices(const QList<WirelessDevice>& listed) {
    bool anyLost = false;
    for (const QString& key : m_results.keys()) {
        const DeviceResult* result = m_results.find(key);
        if (!result->wireless || result->wireless->state != WirelessState::connected) {
            continue;
        }
        const bool stillReady =
            std::any_of(listed.begin(), listed.end(), [&result](const WirelessDevice& device) {
                return device.address == *result->address && device.state == UsbState::ready;
            });
        if (!stillReady) {
            const WirelessLink connected = *result->wireless;
            anyLost |= setWireless(
                key, connected, WirelessLink{WirelessState::lost, std::nullopt, connected.attempt});
        }
    }
    if (anyLost) {
        publish();
    }
}

} // namespace cordaway

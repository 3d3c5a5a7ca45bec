// The values the screen derives from the page state, and their publication.
#include "DevicePageState.h"

#include "adb/AdbIssue.h"

#include <algorithm>
#include <utility>

namespace cordaway {

QList<UsbDevice> DevicePageState::selectableDevices() const {
    QList<UsbDevice> selectable;
    for (const UsbDevice& device : m_devices.values()) {
        if (canSelect(device.key())) {
            selectable.append(device);
        }
    }
    return selectable;
}

QList<UsbDevice> DevicePageState::selectedDevices() const {
    QList<UsbDevice> selected;
    for (const UsbDevice& device : selectableDevices()) {
        if (m_selected.contains(device.key())) {
            selected.append(device);
        }
    }
    return selected;
}

QList<UsbDevice> DevicePageState::failedDevices() const {
    QList<UsbDevice> failed;
    for (const UsbDevice& device : selectableDevices()) {
        const DeviceResult* result = m_results.find(device.key());
        if (result && result->phase == Phase::failed) {
            failed.append(device);
        }
    }
    return failed;
}

QStringList DevicePageState::connectFailedKeys() const {
    QStringList keys;
    for (const QString& key : rowKeys()) {
        const DeviceResult* result = m_results.find(key);
        if (result && result->phase == Phase::enabled && result->wireless &&
            result->wireless->state == WirelessState::notConnected && result->wireless->issue) {
            keys.append(key);
        }
    }
    return keys;
}

int DevicePageState::batchConnectedCount() const {
    int count = 0;
    for (const QString& key : m_batch) {
        const DeviceResult* result = m_results.find(key);
        if (result && result->wireless && result->wireless->state == WirelessState::connected) {
            ++count;
        }
    }
    return count;
}

int DevicePageState::batchCount(std::initializer_list<Phase> phases) const {
    int count = 0;
    for (const QString& key : m_batch) {
        const DeviceResult* result = m_results.find(key);
        if (result && std::find(phases.begin(), phases.end(), result->phase) != phases.end()) {
            ++count;
        }
    }
    return count;
}

// The attached devices in inventory order, then the devices known only from a result, in the
// order of their first result.
QStringList DevicePageState::rowKeys() const {
    QStringList keys = m_devices.keys();
    for (const QString& key : m_results.keys()) {
        if (!m_devices.contains(key)) {
            keys.append(key);
        }
    }
    return keys;
}

QList<DeviceRow> DevicePageState::currentRows(bool selectionEditable) const {
    QList<DeviceRow> rows;
    for (const QString& key : rowKeys()) {
        rows.append(deviceRow(key, m_devices.find(key), m_results.find(key),
                              m_selected.contains(key), selectionEditable));
    }
    return rows;
}

DevicePageView DevicePageState::currentView() const {
    DevicePageView view;
    view.loading = m_loading;
    view.busy = m_busy;
    view.retrying = m_retrying;
    view.pollIssue = m_pollIssue ? QString::fromLatin1(issueName(*m_pollIssue)) : QString();
    if (m_pollIssue) {
        view.failureIssue = view.pollIssue;
    } else if (m_permissionIssue) {
        view.failureIssue = QString::fromLatin1(issueName(AdbIssue::usbAccess));
    }
    view.placeholderVisible = !m_pollIssue && rowKeys().isEmpty();
    view.selectableCount = int(selectableDevices().size());
    view.selectedCount = int(selectedDevices().size());
    view.failedCount = int(failedDevices().size());
    view.allSelected = view.selectableCount > 0 && view.selectedCount == view.selectableCount;
    view.selectAllVisible = view.selectableCount > 1;
    view.selectionEditable = !m_busy && !m_pollIssue;
    view.canEnable = view.selectionEditable && view.selectedCount > 0;
    view.connectFailedCount = int(connectFailedKeys().size());
    view.retryFailedVisible = !m_busy && (view.failedCount > 0 || view.connectFailedCount > 0);
    view.retryFailedEnabled = !m_pollIssue;
    view.summaryVisible = m_summary && m_summary->total > 1;
    const AutomaticMode::State automatic = m_automatic.state();
    view.automaticOn = automatic != AutomaticMode::State::off;
    view.automaticElsewhere = automatic == AutomaticMode::State::elsewhere;
    view.automaticSummaryVisible = automatic == AutomaticMode::State::on;
    view.automaticSwitchedCount = m_automatic.switchedCount();
    view.automaticConnectedCount = automaticConnectedCount();
    view.statusVisible =
        view.automaticSummaryVisible ||
        (m_busy ? m_batch.size() > 1 : view.selectableCount > 0 || view.summaryVisible);
    view.doneCount = batchCount({Phase::enabled, Phase::failed});
    view.batchTotal = int(m_batch.size());
    view.summaryEnabledCount = m_summary ? m_summary->enabledCount : 0;
    view.summaryTotal = m_summary ? m_summary->total : 0;
    view.connectionSummaryVisible = view.summaryVisible && view.summaryEnabledCount > 0;
    view.summaryConnectedCount = batchConnectedCount();
    view.disconnectAllVisible = usbCardConnectedCount() + m_wifi->connectedCount() >= 2;
    return view;
}

void DevicePageState::publish() {
    const DevicePageView before = std::exchange(m_view, currentView());
    m_rows->update(currentRows(m_view.selectionEditable));
    m_wifi->setUsbCardAddresses(usbCardAddresses());
    if (m_view != before) {
        emit viewChanged();
    }
}

} // namespace cordaway

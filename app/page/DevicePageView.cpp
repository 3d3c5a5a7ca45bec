// The values the screen derives from the page state, and their publication.
#include "DevicePageState.h"

#include "adb/AdbIssue.h"

#include <algorithm>
#include <utility>

namespace cordaway {

namespace {

template <typename Value>
void notifyIfChanged(DevicePageState* page, const Value& before, const Value& after,
                     void (DevicePageState::*changed)()) {
    if (before != after) {
        emit(page->*changed)();
    }
}

} // namespace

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

DevicePageState::Shown DevicePageState::currentShown() const {
    Shown shown;
    shown.loading = m_loading;
    shown.busy = m_busy;
    shown.pollIssue = m_pollIssue ? QString::fromLatin1(issueName(*m_pollIssue)) : QString();
    shown.permissionIssue = m_permissionIssue;
    if (m_pollIssue) {
        shown.failureIssue = shown.pollIssue;
    } else if (m_permissionIssue) {
        shown.failureIssue = QString::fromLatin1(issueName(AdbIssue::usbAccess));
    }
    shown.placeholderVisible = !m_pollIssue && rowKeys().isEmpty();
    shown.selectableCount = int(selectableDevices().size());
    shown.selectedCount = int(selectedDevices().size());
    shown.failedCount = int(failedDevices().size());
    shown.allSelected = shown.selectableCount > 0 && shown.selectedCount == shown.selectableCount;
    shown.selectAllVisible = shown.selectableCount > 1;
    shown.selectionEditable = !m_busy && !m_pollIssue;
    shown.canEnable = shown.selectionEditable && shown.selectedCount > 0;
    shown.retryFailedVisible = !m_busy && shown.failedCount > 0;
    shown.retryFailedEnabled = !m_pollIssue;
    shown.summaryVisible = m_summary && m_summary->total > 1;
    shown.statusVisible =
        m_busy ? m_batch.size() > 1 : shown.selectableCount > 0 || shown.summaryVisible;
    shown.doneCount = batchCount({Phase::enabled, Phase::failed});
    shown.batchTotal = int(m_batch.size());
    shown.summaryEnabledCount = m_summary ? m_summary->enabledCount : 0;
    shown.summaryTotal = m_summary ? m_summary->total : 0;
    return shown;
}

void DevicePageState::publish() {
    const Shown before = std::exchange(m_shown, currentShown());
    m_rows->update(currentRows(m_shown.selectionEditable));
    const Shown& after = m_shown;
    notifyIfChanged(this, before.loading, after.loading, &DevicePageState::loadingChanged);
    notifyIfChanged(this, before.busy, after.busy, &DevicePageState::busyChanged);
    notifyIfChanged(this, before.pollIssue, after.pollIssue, &DevicePageState::pollIssueChanged);
    notifyIfChanged(this, before.permissionIssue, after.permissionIssue,
                    &DevicePageState::permissionIssueChanged);
    notifyIfChanged(this, before.failureIssue, after.failureIssue,
                    &DevicePageState::failureIssueChanged);
    notifyIfChanged(this, before.placeholderVisible, after.placeholderVisible,
                    &DevicePageState::placeholderVisibleChanged);
    notifyIfChanged(this, before.selectableCount, after.selectableCount,
                    &DevicePageState::selectableCountChanged);
    notifyIfChanged(this, before.selectedCount, after.selectedCount,
                    &DevicePageState::selectedCountChanged);
    notifyIfChanged(this, before.failedCount, after.failedCount,
                    &DevicePageState::failedCountChanged);
    notifyIfChanged(this, before.allSelected, after.allSelected,
                    &DevicePageState::allSelectedChanged);
    notifyIfChanged(this, before.selectAllVisible, after.selectAllVisible,
                    &DevicePageState::selectAllVisibleChanged);
    notifyIfChanged(this, before.selectionEditable, after.selectionEditable,
                    &DevicePageState::selectionEditableChanged);
    notifyIfChanged(this, before.canEnable, after.canEnable, &DevicePageState::canEnableChanged);
    notifyIfChanged(this, before.retryFailedVisible, after.retryFailedVisible,
                    &DevicePageState::retryFailedVisibleChanged);
    notifyIfChanged(this, before.retryFailedEnabled, after.retryFailedEnabled,
                    &DevicePageState::retryFailedEnabledChanged);
    notifyIfChanged(this, before.statusVisible, after.statusVisible,
                    &DevicePageState::statusVisibleChanged);
    notifyIfChanged(this, before.doneCount, after.doneCount, &DevicePageState::doneCountChanged);
    notifyIfChanged(this, before.batchTotal, after.batchTotal, &DevicePageState::batchTotalChanged);
    notifyIfChanged(this, before.summaryVisible, after.summaryVisible,
                    &DevicePageState::summaryVisibleChanged);
    notifyIfChanged(this, before.summaryEnabledCount, after.summaryEnabledCount,
                    &DevicePageState::summaryEnabledCountChanged);
    notifyIfChanged(this, before.summaryTotal, after.summaryTotal,
                    &DevicePageState::summaryTotalChanged);
}

} // namespace cordaway

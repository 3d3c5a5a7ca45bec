#include "DeviceRow.h"

#include "ConnectIssueText.h"

namespace cordaway {

namespace {

DeviceStatus::Value phaseStatus(Phase phase) {
    switch (phase) {
    case Phase::queued:
        return DeviceStatus::Queued;
    case Phase::working:
        return DeviceStatus::Working;
    case Phase::enabled:
        return DeviceStatus::Enabled;
    case Phase::failed:
        return DeviceStatus::Failed;
    }
    return DeviceStatus::Queued;
}

DeviceStatus::Value stateStatus(UsbState state) {
    switch (state) {
    case UsbState::ready:
        return DeviceStatus::Ready;
    case UsbState::unauthorized:
        return DeviceStatus::Unauthorized;
    case UsbState::offline:
        return DeviceStatus::Offline;
    }
    return DeviceStatus::Offline;
}

ColourRole::Value phaseColourRole(Phase phase) {
    switch (phase) {
    case Phase::queued:
        return ColourRole::Muted;
    case Phase::working:
        return ColourRole::Primary;
    case Phase::enabled:
        return ColourRole::Success;
    case Phase::failed:
        return ColourRole::Error;
    }
    return ColourRole::Muted;
}

QString modelName(const UsbDevice* attached, const DeviceResult* record) {
    if (attached && attached->model) {
        return *attached->model;
    }
    if (record && record->device.model) {
        return *record->device.model;
    }
    return {};
}

QString wirelessStatus(const WirelessLink& link, bool attached) {
    switch (link.state) {
    case WirelessState::waiting:
        return QStringLiteral("queued");
    case WirelessState::connecting:
        return QStringLiteral("wifiConnecting");
    case WirelessState::connected:
        // Once the cable is out, telling the user to unplug it would be odd.
        return attached ? QStringLiteral("wifiConnected") : QStringLiteral("wifiStillConnected");
    case WirelessState::disconnecting:
        return QStringLiteral("wifiDisconnecting");
    case WirelessState::notConnected:
        // Reached without an issue only by a disconnect; a failed connect shows on the status
        // line instead.
        return link.issue ? QString() : QStringLiteral("wifiDisconnected");
    case WirelessState::lost:
        return QStringLiteral("wifiConnectionLost");
    }
    return {};
}

void applyWireless(DeviceRow& row, const WirelessLink& link) {
    row.wirelessStatus = wirelessStatus(link, row.attached);
    row.wirelessBusy =
        link.state == WirelessState::connecting || link.state == WirelessState::disconnecting;
    row.canConnect = link.state == WirelessState::notConnected || link.state == WirelessState::lost;
    row.canDisconnect = link.state == WirelessState::connected;
    row.disconnecting = link.state == WirelessState::disconnecting;
    if (link.state == WirelessState::connected && link.disconnectFailed) {
        row.statusKey = QStringLiteral("wifiDisconnectFailed");
        row.colourRole = ColourRole::Error;
    }
    if (link.state == WirelessState::notConnected && link.issue) {
        row.status = DeviceStatus::ConnectFailed;
        const StatusText reason = connectIssueText(*link.issue);
        row.statusKey = reason.key;
        row.statusValue = reason.value;
        row.colourRole = ColourRole::Error;
    }
}

void applyRecord(DeviceRow& row, const DeviceResult& record) {
    row.status = phaseStatus(record.phase);
    row.statusKey =
        QString::fromLatin1(record.issue ? issueName(*record.issue) : phaseName(record.phase));
    row.colourRole = phaseColourRole(record.phase);
    row.address = record.address.value_or(QString());
    row.missingAddress = record.phase == Phase::enabled && !record.address;
    if (record.wireless) {
        applyWireless(row, *record.wireless);
    }
}

} // namespace

DeviceRow deviceRow(const QString& key, const UsbDevice* attached, const DeviceResult* record,
                    bool selected, bool selectionEditable) {
    const UsbDevice& shown = attached ? *attached : record->device;
    const bool ready = attached && attached->state == UsbState::ready;
    DeviceRow row;
    row.key = key;
    row.name = modelName(attached, record);
    row.serial = shown.serial;
    // Only the automatic mode's devices are in flight while the selection is editable.
    const bool inFlight =
        record && (record->phase == Phase::queued || record->phase == Phase::working);
    row.checkEnabled = selectionEditable && ready && !inFlight;
    row.selected = selected;
    row.attached = attached != nullptr;
    // A device that is attached but not ready shows its state, not an old result.
    const bool recordApplies = record && (!attached || ready);
    if (recordApplies) {
        applyRecord(row, *record);
    } else {
        row.status = stateStatus(shown.state);
        row.statusKey = QString::fromLatin1(stateName(shown.state));
        row.colourRole = ColourRole::Muted;
    }
    return row;
}

} // namespace cordaway

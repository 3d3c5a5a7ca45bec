#include "DeviceRow.h"

namespace cordaway {

namespace {

QString phaseColourRole(Phase phase) {
    switch (phase) {
    case Phase::queued:
        return QStringLiteral("muted");
    case Phase::working:
        return QStringLiteral("primary");
    case Phase::enabled:
        return QStringLiteral("success");
    case Phase::failed:
        return QStringLiteral("error");
    }
    return QStringLiteral("muted");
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
    case WirelessState::connecting:
        return QStringLiteral("wifiConnecting");
    case WirelessState::connected:
        // Once the cable is out, telling the user to unplug it would be odd.
        return attached ? QStringLiteral("wifiConnected") : QStringLiteral("wifiStillConnected");
    case WirelessState::notConnected:
        return link.issue ? QString::fromLatin1(connectIssueMessageKey(*link.issue)) : QString();
    case WirelessState::lost:
        return QStringLiteral("wifiConnectionLost");
    }
    return {};
}

void applyWireless(DeviceRow& row, const WirelessLink& link) {
    row.wirelessStatus = wirelessStatus(link, row.attached);
    row.wirelessBusy = link.state == WirelessState::connecting;
    row.canConnect = link.state == WirelessState::notConnected || link.state == WirelessState::lost;
    row.canDisconnect = link.state == WirelessState::connected;
}

void applyRecord(DeviceRow& row, const DeviceResult& record) {
    row.status = QString::fromLatin1(phaseName(record.phase));
    row.colourRole = phaseColourRole(record.phase);
    if (record.issue) {
        row.issue = QString::fromLatin1(issueName(*record.issue));
    }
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
    row.checkEnabled = selectionEditable && ready;
    row.selected = selected;
    row.attached = attached != nullptr;
    // A device that is attached but not ready shows its state, not an old result.
    const bool recordApplies = record && (!attached || ready);
    if (recordApplies) {
        applyRecord(row, *record);
    } else {
        row.status = QString::fromLatin1(stateName(shown.state));
        row.colourRole = QStringLiteral("muted");
    }
    return row;
}

} // namespace cordaway

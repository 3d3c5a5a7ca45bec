#pragma once

#include "DeviceResult.h"

#include "adb/UsbDevice.h"

#include <QString>

namespace cordaway {

// What one device card shows, derived from the attached device and the latest result under one
// device key. Texts that name catalogue keys are kept as keys; the screen looks them up.
struct DeviceRow {
    QString key;
    // The model name; empty when neither the inventory nor the record knows one.
    QString name;
    QString serial;
    // queued, working, enabled, failed, ready, unauthorized or offline.
    QString status;
    // With failed: the issue's name, which is the catalogue key of its message.
    QString issue;
    // muted, primary, success or error.
    QString colourRole;
    // Empty when there is no address to show.
    QString address;
    // Enabled, but the device gave no usable address.
    bool missingAddress = false;
    // After a switch with an address: the catalogue key of the Wi-Fi connection's status, empty
    // when there is none to show.
    QString wirelessStatus;
    // Connecting: the status shows progress.
    bool wirelessBusy = false;
    // Offers "Connect" (not connected) or "Disconnect" (connected).
    bool canConnect = false;
    bool canDisconnect = false;
    bool checkEnabled = false;
    bool selected = false;
    bool attached = false;

    bool operator==(const DeviceRow&) const = default;
};

// The row for a key; at least one of attached and record is set. selectionEditable is false
// while a batch runs or polling is paused by a failure.
DeviceRow deviceRow(const QString& key, const UsbDevice* attached, const DeviceResult* record,
                    bool selected, bool selectionEditable);

} // namespace cordaway

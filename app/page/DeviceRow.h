#pragma once

#include "DeviceResult.h"

#include "adb/UsbDevice.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace cordaway {

// Where a device card stands: the phase of the device's latest enable attempt, or, where no
// attempt applies, the state the device is attached in. ConnectFailed: the device switched, but
// this computer could not connect to it over Wi-Fi; that outcome, not the switch's, is what the
// user needs to see. The screens read DeviceStatus.Working.
namespace DeviceStatus {
Q_NAMESPACE
QML_ELEMENT
enum Value { Queued, Working, Enabled, Failed, ConnectFailed, Ready, Unauthorized, Offline };
Q_ENUM_NS(Value)
} // namespace DeviceStatus

// The colour role of a card's status line: ColourRole.Success.
namespace ColourRole {
Q_NAMESPACE
QML_ELEMENT
enum Value { Muted, Primary, Success, Error };
Q_ENUM_NS(Value)
} // namespace ColourRole

// What one device card shows, derived from the attached device and the latest result under one
// device key. The status text is kept as its catalogue key; the screen looks it up.
struct DeviceRow {
    QString key;
    // The model name; empty when neither the inventory nor the record knows one.
    QString name;
    QString serial;
    DeviceStatus::Value status = DeviceStatus::Ready;
    // The catalogue key of the status line: the with Failed and ConnectFailed, else the
    // phase's or state's.
    QString statusKey;
    // The value of the status text's one parameter, for a text that has one.
    QString statusValue;
    ColourRole::Value colourRole = ColourRole::Muted;
    // Empty when there is no address to show.
    QString address;
    // Enabled, but the device gave no usable address.
    bool missingAddress = false;
    // After a switch with an address: the catalogue key of the Wi-Fi connection's status, empty
    // when there is none to show (a failed connect shows on the status line).
    QString wirelessStatus;
    // Connecting or disconnecting: the status shows progress.
    bool wirelessBusy = false;
    // Offers "Connect" (not connected) or "Disconnect" (connected).
    bool canConnect = false;
    bool canDisconnect = false;
    // A disconnect is under way: "Disconnect" shows, but cannot be pressed again.
    bool disconnecting = false;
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

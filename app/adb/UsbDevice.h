#pragma once

#include "AdbSession.h"

#include <QList>
#include <QObject>
#include <QString>

#include <optional>

namespace cordaway {

// In a namespace of its own because moc gives each namespace one meta-object, the one that names
// the enumerators; the rest of the code says cordaway::UsbState.
namespace usb_device {
Q_NAMESPACE

enum class UsbState {
    ready,
    unauthorized,
    offline,
};
Q_ENUM_NS(UsbState)

} // namespace usb_device

using usb_device::UsbState;

// One Android device attached over USB, as one adb server listed it.
struct UsbDevice {
    QString serial;
    std::optional<QString> model;
    QString busAddress;
    qint64 transportId = 0;
    UsbState state = UsbState::ready;
    AdbSessionPtr session;

    // Identifies a device across listings: the same serial at another USB address is another
    // device.
    QString key() const { return busAddress + QChar(u'\0') + serial; }

    bool operator==(const UsbDevice&) const = default;
};

struct Inventory {
    QList<UsbDevice> devices;
    bool permissionIssue = false;
};

// The state's stable English identifier, for machine-readable output; it is also the catalogue key
// of its status text. The enumerator's own name.
const char* stateName(UsbState state);

} // namespace cordaway

#pragma once

#include "AdbSession.h"

#include <QList>
#include <QString>

#include <optional>

namespace cordaway {

enum class UsbState {
    ready,
    unauthorized,
    offline,
};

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

const char* stateName(UsbState state);

} // namespace cordaway

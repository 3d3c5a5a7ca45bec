#pragma once

#include "adb/UsbDevice.h"

#include <QList>
#include <QString>

#include <optional>

namespace cordaway::testing {

// A ready USB device at its own USB address unless one is given.
UsbDevice usbDevice(const QString& serial, UsbState state = UsbState::ready,
                    std::optional<QString> model = std::nullopt, QString busAddress = {});

// The devices of a listing of serials separated by spaces: "A" is a ready device, "A?" an
// unauthorized one, "A~" an offline one; "A=Model" gives the model name.
QList<UsbDevice> devicesFrom(const QString& listing);

// The key of the device that usbDevice makes for the serial.
QString keyOf(const QString& serial);

} // namespace cordaway::testing

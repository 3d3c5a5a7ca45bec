#include "DeviceListing.h"

namespace cordaway::testing {

UsbDevice usbDevice(const QString& serial, UsbState state, std::optional<QString> model,
                    QString busAddress) {
    UsbDevice device;
    device.serial = serial;
    device.model = std::move(model);
    device.busAddress = busAddress.isEmpty() ? QStringLiteral("1-") + serial : busAddress;
    device.state = state;
    return device;
}

QList<UsbDevice> devicesFrom(const QString& listing) {
    QList<UsbDevice> devices;
    for (QString token : listing.split(u' ', Qt::SkipEmptyParts)) {
        std::optional<QString> model;
        if (const qsizetype equals = token.indexOf(u'='); equals >= 0) {
            model = token.mid(equals + 1);
            token.truncate(equals);
        }
        UsbState state = UsbState::ready;
        if (token.endsWith(u'?')) {
            state = UsbState::unauthorized;
            token.chop(1);
        } else if (token.endsWith(u'~')) {
            state = UsbState::offline;
            token.chop(1);
        }
        devices.append(usbDevice(token, state, model));
    }
    return devices;
}

QString keyOf(const QString& serial) {
    return usbDevice(serial).key();
}

} // namespace cordaway::testing

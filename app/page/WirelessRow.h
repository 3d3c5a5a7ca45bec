#pragma once

#include "DeviceRow.h"
#include "RememberedDevices.h"

#include "adb/ConnectIssue.h"
#include "adb/WirelessDevice.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <optional>

namespace cordaway {

// A request of this app's to one Wi-Fi device, by its address: in flight, or how the last
// connect failed.
struct WirelessAttempt {
    enum class Step {
        connecting,
        disconnecting,
        // The disconnect failed: the connection may well still be up.
        disconnectFailed,
        failed,
        // The single try at start failed: the phone most likely restarted since.
        quietFailed,
    };
    Step step = Step::connecting;
    // With failed.
    std::optional<ConnectIssue> issue{};

    bool operator==(const WirelessAttempt&) const = default;
};

// Everything a Wi-Fi card is derived from.
struct WirelessSources {
    // What the standard adb server lists.
    QList<WirelessDevice> listed;
    QList<RememberedDevice> remembered;
    QHash<QString, WirelessAttempt> attempts;
    // Addresses the USB cards show: a device there is not shown twice.
    QSet<QString> inUsbCards;
    // False while the page closes: no request may start.
    bool actionsEnabled = true;
};

// What one Wi-Fi card shows. The state line is kept as its catalogue key; the screen looks it up.
struct WirelessRow {
    // The address, which is also what the buttons act on.
    QString key;
    // The listing's model, else the remembered one, else the address.
    QString name;
    QString address;
    QString stateKey;
    // The value of the state text's one parameter, for a text that has one.
    QString stateValue;
    ColourRole::Value colourRole = ColourRole::Muted;
    // The icon font's name of the state line's icon.
    QString stateIcon;
    // A request for it is in flight: the state line shows progress.
    bool busy = false;
    // Listed as ready by the standard server.
    bool connected = false;
    bool canConnect = false;
    bool canDisconnect = false;
    bool canForget = false;
    // A disconnect is under way: Disconnect shows, but cannot be pressed again.
    bool disconnecting = false;

    bool operator==(const WirelessRow&) const = default;
};

// One row per address the server lists or the app remembers, in address order (numbers as
// numbers), except those in USB cards.
QList<WirelessRow> wirelessRows(const WirelessSources& sources);

} // namespace cordaway

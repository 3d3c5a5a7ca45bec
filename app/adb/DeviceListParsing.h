#pragma once

#include "UsbDevice.h"

#include <QHash>
#include <QMap>
#include <QString>

#include <optional>

// Parsers of the adb server's two device lists. They never fail: lines and blocks that do not
// fit are skipped.
namespace cordaway::parsing {

// An entry without a USB location as the long listing gives it.
struct UnplacedEntry {
    UsbState state = UsbState::ready;
    std::optional<QString> model;
};

struct LongListing {
    QList<UsbDevice> devices;
    bool permissionIssue = false;
    // Entries without a USB location, by transport id; only the typed list can tell whether
    // they are USB devices.
    QMap<qint64, QString> unplacedSerials;
    // Those entries by serial, with or without a transport id; network devices are among them.
    QHash<QString, UnplacedEntry> unplacedEntries;
};

// One frame of "host:devices-l".
LongListing parseLongListing(const QString& text);
// One frame of "host:track-devices-proto-text".
Inventory parseTypedList(const QString& text);
// A string value of the protocol-buffer text format; none unless it is double-quoted.
std::optional<QString> protoString(const std::optional<QString>& value);

QStringList splitLines(const QString& text);

} // namespace cordaway::parsing

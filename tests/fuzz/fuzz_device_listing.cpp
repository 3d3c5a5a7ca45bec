// The server's two device listings, USB and Wi-Fi entries alike: whatever a frame holds, what
// is read from it, written back in the server's own form, reads back as the same entries.

#include "FuzzSupport.h"

#include "adb/DeviceListParsing.h"

namespace {

using namespace cordaway;
using namespace cordaway::parsing;

// Serves both the rewritten long listing and the failure details, so a changed word here shows in
// both.
const char* longStateWord(UsbState state) {
    switch (state) {
    case UsbState::ready:
        return "device";
    case UsbState::unauthorized:
        return "unauthorized";
    case UsbState::offline:
        return "offline";
    }
    // Reached only by a value outside the enumerators. With no default case, a compiler can warn
    // when a new state is not handled.
    return "";
}

// The typed list spells the same states in capitals, so a new state needs a word in both
// functions.
const char* typedStateWord(UsbState state) {
    switch (state) {
    case UsbState::ready:
        return "DEVICE";
    case UsbState::unauthorized:
        return "UNAUTHORIZED";
    case UsbState::offline:
        return "OFFLINE";
    }
    return "";
}

// A model name as the server writes it: one token, spaces as underscores.
QString modelToken(const std::optional<QString>& model) {
    // Without a model the whole field is left out. The copy is needed because replace() edits in
    // place: "Pixel 8" becomes " model:Pixel_8".
    return model ? QStringLiteral(" model:") + QString(*model).replace(u' ', u'_') : QString();
}

QString longListingText(const LongListing& listing) {
    QString text;
    for (const UsbDevice& device : listing.devices) {
        // Gives a line such as "abc device usb:1-1 model:Pixel_8 transport_id:3".
        text += device.serial + u' ' + QLatin1String(longStateWord(device.state)) + u' ' +
                device.busAddress + modelToken(device.model) + QStringLiteral(" transport_id:") +
                QString::number(device.transportId) + u'\n';
    }
    // One line per id an entry was listed with; repeating an entry changes nothing.
    for (auto it = listing.unplacedEntries.cbegin(); it != listing.unplacedEntries.cend(); ++it) {
        const QString line =
            it.key() + u' ' + QLatin1String(longStateWord(it->state)) + modelToken(it->model);
        // The line is written once without an id, so an entry that has none still appears. An
        // entry with ids 4 and 7 therefore takes three lines.
        text += line + u'\n';
        // The map runs from id to serial, so this is a reverse lookup of all ids that share the
        // serial.
        for (const qint64 id : listing.unplacedSerials.keys(it.key())) {
            text += line + QStringLiteral(" transport_id:") + QString::number(id) + u'\n';
        }
    }
    if (listing.permissionIssue) {
        // Only the flag is kept from the first reading, so a fixed line stands for it. It must set
        // the flag again without adding a device, as the devices are compared too.
        text += QStringLiteral("???????????? no permissions (missing udev rules?) usb:1-1\n");
    }
    return text;
}

// The protocol-buffer text format's string: every byte that is not printable ASCII, and the
// quote and backslash, as an octal escape.
QString protoQuoted(const QString& value) {
    QString text = QStringLiteral("\"");
    // Works on UTF-8 bytes, not characters, so "é" becomes two escapes, \303\251.
    for (const char byte : value.toUtf8()) {
        // Plain char may be signed, and a negative value would not give the right octal number.
        const auto code = static_cast<unsigned char>(byte);
        if (code < 0x20 || code >= 0x7f || byte == '"' || byte == '\\') {
            // Always three digits, so a digit that follows is not taken into the escape: a line
            // break and then "7" is written as \0127.
            text += QStringLiteral("\\%1").arg(code, 3, 8, QLatin1Char('0'));
        } else {
            text += QLatin1Char(byte);
        }
    }
    return text + u'"';
}

QString typedListText(const Inventory& inventory) {
    QString text;
    for (const UsbDevice& device : inventory.devices) {
        text += QStringLiteral("device {\n  serial: ") + protoQuoted(device.serial) +
                QStringLiteral("\n  state: ") + QLatin1String(typedStateWord(device.state)) +
                QStringLiteral("\n  bus_address: ") + protoQuoted(device.busAddress);
        // A missing model leaves the field out, which keeps it distinct from an empty one.
        if (device.model) {
            text += QStringLiteral("\n  model: ") + protoQuoted(*device.model);
        }
        text += QStringLiteral("\n  connection_type: USB\n  transport_id: ") +
                QString::number(device.transportId) + QStringLiteral("\n}\n");
    }
    if (inventory.permissionIssue) {
        // Stands for the permission flag alone; reading it back must not add a device to the list.
        text += QStringLiteral("device {\n  serial: \"?\"\n  state: NOPERMISSION\n"
                               "  connection_type: USB\n  transport_id: 1\n}\n");
    }
    return text;
}

QString described(const QList<UsbDevice>& devices) {
    QStringList lines;
    for (const UsbDevice& device : devices) {
        // Puts the compared fields on one line per device, so the two lists in a failure message
        // can be matched line by line.
        lines.append(device.serial + u'|' + device.model.value_or(QStringLiteral("(none)")) + u'|' +
                     device.busAddress + u'|' + QString::number(device.transportId) + u'|' +
                     QLatin1String(longStateWord(device.state)));
    }
    return lines.join(u'\n');
}

void checkLongListing(const QString& frame) {
    // The second reading is compared with the first, not with the frame, because a frame may hold
    // text that the parser does not keep.
    const LongListing first = parseLongListing(frame);
    for (const UsbDevice& device : first.devices) {
        // The size test means that "usb:" alone, four characters, is not enough as a location.
        fuzz::require(!device.serial.isEmpty() && device.transportId > 0 &&
                          device.busAddress.size() > 4,
                      "a USB entry has a serial, a transport id and a USB location");
    }
    const LongListing again = parseLongListing(longListingText(first));
    fuzz::require(again.devices == first.devices, "the long listing reads back the same devices",
                  described(first.devices) + QStringLiteral("\n--\n") + described(again.devices));
    fuzz::require(again.permissionIssue == first.permissionIssue,
                  "the long listing reads back the permission issue");
    fuzz::require(again.unplacedSerials == first.unplacedSerials,
                  "the long listing reads back the entries without a USB location by id");
    QStringList firstKeys = first.unplacedEntries.keys();
    QStringList againKeys = again.unplacedEntries.keys();
    // Sorted so that the comparison does not depend on the order in which each container hands out
    // its keys.
    firstKeys.sort();
    againKeys.sort();
    fuzz::require(againKeys == firstKeys,
                  "the long listing reads back the entries without a USB location",
                  firstKeys.join(u'\n') + QStringLiteral("\n--\n") + againKeys.join(u'\n'));
    for (auto it = first.unplacedEntries.cbegin(); it != first.unplacedEntries.cend(); ++it) {
        // The key lists are known to be equal by now, since a failed check aborts, so value()
        // finds a real entry and not a default one.
        const UnplacedEntry& read = again.unplacedEntries.value(it.key());
        fuzz::require(read.state == it->state && read.model == it->model,
                      "an entry without a USB location keeps its state and model", it.key());
    }
}

// The same round trip for the typed form, where models are quoted and so keep their spaces instead
// of turning them into underscores.
void checkTypedList(const QString& frame) {
    const Inventory first = parseTypedList(frame);
    const Inventory again = parseTypedList(typedListText(first));
    fuzz::require(again.devices == first.devices, "the typed list reads back the same devices",
                  described(first.devices) + QStringLiteral("\n--\n") + described(again.devices));
    fuzz::require(again.permissionIssue == first.permissionIssue,
                  "the typed list reads back the permission issue");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::Choice choice = fuzz::splitChoice(fuzz::bytesOf(data, size), 2);
    // Invalid UTF-8 turns into replacement characters here, so the parsers get valid text whatever
    // the bytes were.
    const QString frame = QString::fromUtf8(choice.rest);
    // An even first byte picks the long listing and an odd one the typed list; empty input checks
    // an empty long listing.
    if (choice.choice == 0) {
        checkLongListing(frame);
    } else {
        checkTypedList(frame);
    }
    return 0;
}

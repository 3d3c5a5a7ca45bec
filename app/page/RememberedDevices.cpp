/*
 * Keeps the Wi-Fi devices the app has met in memory and mirrors each to its own slot in the
 * preferences as a small JSON object. load() reads the slots once and sets aside those it cannot
 * use; after that remember() finds the entry a sighting belongs to, merges the two and writes that
 * slot, while forget() clears an address. Memory is changed before the matching store write
 * starts, and store errors are swallowed, so the list in use can be ahead of the one on disk. At
 * most one entry stands for an address, which dropOthersAt() enforces whenever a sighting is
 * stored.
 */
#include "RememberedDevices.h"

#include "adb/ControlCharacters.h"
#include "adb/NetworkAddress.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace cordaway {

namespace {

// None is written as an explicit null, which readOptionalText() reads back as none.
QJsonValue optionalText(const std::optional<QString>& text) {
    return text ? QJsonValue(*text) : QJsonValue(QJsonValue::Null);
}

// Written in UTC: 12:00 at +02:00 is stored as 10:00 with a Z.
QString timeText(const QDateTime& time) {
    return time.toUTC().toString(Qt::ISODateWithMs);
}

// Absent or null is none; a value of another kind makes the whole value unreadable.
bool readOptionalText(const QJsonObject& object, const QString& name,
                      std::optional<QString>& text) {
    const QJsonValue value = object.value(name);
    if (value.isUndefined() || value.isNull()) {
        // The caller's text is left untouched, so it must come in empty for none to mean none.
        return true;
    }
    if (!value.isString()) {
        return false;
    }
    text = value.toString();
    return true;
}

// None comes back both for an absent text and for one that is no valid time; a caller that must
// tell them apart has to look at the text as well.
std::optional<QDateTime> parseTime(const std::optional<QString>& text) {
    if (!text) {
        return std::nullopt;
    }
    const QDateTime time = QDateTime::fromString(*text, Qt::ISODateWithMs);
    return time.isValid() ? std::optional(time.toUTC()) : std::nullopt;
}

} // namespace

QString rememberedDeviceKey(int slot) {
    return QStringLiteral("wifiDevices/%1").arg(slot);
}

// The field names here must match those parseRememberedDevice() asks for: a renamed address or
// lastSeen would make stored values unreadable, a renamed optional field would be lost without
// notice.
QString rememberedDeviceText(const RememberedDevice& device) {
    const QJsonObject object{
        {QStringLiteral("address"), device.address},
        {QStringLiteral("model"), optionalText(device.model)},
        {QStringLiteral("usbSerial"), optionalText(device.usbSerial)},
        {QStringLiteral("lastSeen"), timeText(device.lastSeen)},
        {QStringLiteral("appConnected"), device.appConnected
                                             ? QJsonValue(timeText(*device.appConnected))
                                             : QJsonValue(QJsonValue::Null)},
    };
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

std::optional<RememberedDevice> parseRememberedDevice(const QString& text) {
    // Broken JSON gives a null document, which is not an object and so ends at the same check as a
    // JSON array.
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8());
    if (!document.isObject()) {
        return std::nullopt;
    }
    const QJsonObject object = document.object();
    std::optional<QString> address;
    std::optional<QString> lastSeen;
    std::optional<QString> appConnected;
    RememberedDevice device;
    const bool wellTyped =
        readOptionalText(object, QStringLiteral("address"), address) &&
        readOptionalText(object, QStringLiteral("model"), device.model) &&
        readOptionalText(object, QStringLiteral("usbSerial"), device.usbSerial) &&
        readOptionalText(object, QStringLiteral("lastSeen"), lastSeen) &&
        readOptionalText(object, QStringLiteral("appConnected"), appConnected);
    // Only an address the address field would take may reach the server from the preferences.
    if (!wellTyped || !address || networkAddress(*address) != address) {
        return std::nullopt;
    }
    // The last sighting is required, since sorting and eviction depend on it. The app's own
    // connect may be missing, but if a text is there it has to be a valid time.
    const std::optional<QDateTime> seen = parseTime(lastSeen);
    const std::optional<QDateTime> connected = parseTime(appConnected);
    if (!seen || (appConnected && !connected)) {
        return std::nullopt;
    }
    device.address = *address;
    if (device.model) {
        device.model = replacingControlCharacters(*device.model);
    }
    device.lastSeen = *seen;
    device.appConnected = connected;
    return device;
}

QCoro::Task<void> RememberedDevices::load() {
    m_entries.clear();
    m_unreadable.clear();
    for (int slot = 1; slot <= capacity; ++slot) {
        std::optional<QString> text;
        try {
            // A slot that fails to read is marked as taken and the loop goes on, so one bad value
            // costs only itself and slotFor() does not hand its slot out to be overwritten.
            text = co_await m_store.readText(rememberedDeviceKey(slot));
        } catch (const std::exception&) {
            m_unreadable.insert(slot);
            continue;
        }
        if (!text) {
            continue;
        }
        const std::optional<RememberedDevice> device = parseRememberedDevice(*text);
        // A second value for a device or address already read is as unreadable as a broken one.
        if (!device || isKnown(*device)) {
            // The lower slot wins: if slots 2 and 5 hold the same address, slot 2 becomes an entry
            // and the value in slot 5 stays on disk, unused.
            m_unreadable.insert(slot);
            continue;
        }
        m_entries.append({slot, *device});
    }
}

QList<RememberedDevice> RememberedDevices::devices() const {
    QList<RememberedDevice> devices;
    for (const Entry& entry : m_entries) {
        devices.append(entry.device);
    }
    // Sorts a copy, so the entries keep their own order; devices seen at the same instant stay in
    // that order too.
    std::stable_sort(devices.begin(), devices.end(),
                     [](const auto& a, const auto& b) { return a.lastSeen > b.lastSeen; });
    return devices;
}

// Serials count only when the new device has one; otherwise two devices without a serial would
// compare equal as none and none.
bool RememberedDevices::isKnown(const RememberedDevice& device) const {
    return std::any_of(m_entries.begin(), m_entries.end(), [&device](const Entry& entry) {
        return entry.device.address == device.address ||
               (device.usbSerial && entry.device.usbSerial == device.usbSerial);
    });
}

// Returns an index into m_entries, or -1. The serial is tried over all entries before any address,
// so a phone that moved to a new address is still found, even if another entry holds that address.
qsizetype RememberedDevices::matchOf(const RememberedDevice& seen) const {
    if (seen.usbSerial) {
        for (qsizetype index = 0; index < m_entries.size(); ++index) {
            if (m_entries[index].device.usbSerial == seen.usbSerial) {
                return index;
            }
        }
    }
    for (qsizetype index = 0; index < m_entries.size(); ++index) {
        const RememberedDevice& known = m_entries[index].device;
        // The first pass found no equal serial, so two known serials here must differ: the address
        // has passed to another device, and merging would mix the two.
        const bool otherDevice = seen.usbSerial && known.usbSerial;
        if (known.address == seen.address && !otherDevice) {
            return index;
        }
    }
    return -1;
}

QCoro::Task<void> RememberedDevices::remember(RememberedDevice seen) {
    const qsizetype match = matchOf(seen);
    if (match < 0) {
        const std::optional<int> slot = slotFor();
        if (!slot) {
            co_return;
        }
        // An entry may still hold this address under a different serial; matchOf() refused it, and
        // it has to go before the new one takes the address.
        co_await dropOthersAt(seen.address, std::nullopt);
        m_entries.append({*slot, seen});
        co_await write(m_entries.last());
        co_return;
    }
    const RememberedDevice& known = m_entries[match].device;
    RememberedDevice merged = seen;
    // What the new sighting does not know is kept from before, so a plain listing does not wipe
    // out a serial learnt over USB or the time of the app's own connect.
    merged.model = seen.model ? seen.model : known.model;
    merged.usbSerial = seen.usbSerial ? seen.usbSerial : known.usbSerial;
    // A sighting that arrives late cannot move the time backwards.
    merged.lastSeen = std::max(seen.lastSeen, known.lastSeen);
    merged.appConnected = seen.appConnected ? seen.appConnected : known.appConnected;
    if (merged == known) {
        co_return;
    }
    m_entries[match].device = merged;
    // Copied because dropOthersAt() removes entries, which shifts the indexes, and the list may
    // change while this coroutine is suspended.
    const Entry entry = m_entries[match];
    co_await dropOthersAt(merged.address, entry.slot);
    co_await write(entry);
}

// An address names one device at a time: the one just seen there.
QCoro::Task<void> RememberedDevices::dropOthersAt(QString address, std::optional<int> keptSlot) {
    // Entries leave memory first and their slots are collected, so the list is not being walked
    // while the store is awaited. Going backwards keeps the indexes still to visit valid after a
    // removal.
    QList<int> dropped;
    for (qsizetype index = m_entries.size() - 1; index >= 0; --index) {
        const Entry& entry = m_entries[index];
        // With no slot to keep, this comparison is true for each entry, so everything at the
        // address goes.
        if (entry.slot != keptSlot && entry.device.address == address) {
            dropped.append(entry.slot);
            m_entries.removeAt(index);
        }
    }
    for (const int slot : dropped) {
        co_await erase(slot);
    }
}

// Gives the lowest free slot. With none free it evicts the least recently seen entry from memory
// and returns its slot, whose stored value the caller then overwrites: 48 entries and 2 unreadable
// slots already fill the 50.
std::optional<int> RememberedDevices::slotFor() {
    for (int slot = 1; slot <= capacity; ++slot) {
        const bool taken = m_unreadable.contains(slot) ||
                           std::any_of(m_entries.begin(), m_entries.end(),
                                       [slot](const Entry& entry) { return entry.slot == slot; });
        if (!taken) {
            return slot;
        }
    }
    if (m_entries.isEmpty()) {
        // Every slot holds something unreadable: the remembering stops there.
        return std::nullopt;
    }
    const auto oldest =
        std::min_element(m_entries.begin(), m_entries.end(), [](const Entry& a, const Entry& b) {
            return a.device.lastSeen < b.device.lastSeen;
        });
    const int slot = oldest->slot;
    m_entries.erase(oldest);
    return slot;
}

// Takes the entry by value, so a change to the list during the write cannot touch what is being
// written.
QCoro::Task<void> RememberedDevices::write(Entry entry) {
    try {
        co_await m_store.writeText(rememberedDeviceKey(entry.slot),
                                   rememberedDeviceText(entry.device));
    } catch (const std::exception&) {
        // Kept for this session; the window does not depend on the preferences being writable.
    }
}

QCoro::Task<void> RememberedDevices::erase(int slot) {
    try {
        co_await m_store.remove(rememberedDeviceKey(slot));
    } catch (const std::exception&) {
        // The value stays on disk and the device comes back at the next start: a store that
        // cannot be written leaves nothing better to do.
    }
}

QCoro::Task<void> RememberedDevices::forget(QString address) {
    co_await dropOthersAt(address, std::nullopt);
}

} // namespace cordaway

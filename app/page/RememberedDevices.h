#pragma once

#include "platform/PreferencesStore.h"

#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>

#include <optional>

namespace cordaway {

// A device this app connected, or saw connected, over Wi-Fi.
struct RememberedDevice {
    // Where it was last seen, "host:port"; no two remembered devices share one.
    QString address{};
    std::optional<QString> model{};
    // Known when the app switched it over USB.
    std::optional<QString> usbSerial{};
    // When it was last seen connected.
    QDateTime lastSeen{};
    // When this app last connected it; none when only other tools did.
    std::optional<QDateTime> appConnected{};

    bool operator==(const RememberedDevice&) const = default;
};

// The remembered devices, kept with the other preferences: one value per device in numbered
// slots, so a value that cannot be read is skipped and never rewritten with the others. Nothing
// here fails: a store that cannot be written loses the change on disk, not in the window.
class RememberedDevices {
public:
    static constexpr int capacity = 50;

    explicit RememberedDevices(PreferencesStore& store)
        : m_store(store) {}

    QCoro::Task<void> load();
    // The most recently seen first.
    QList<RememberedDevice> devices() const;
    // Merges what was seen into the device it is (the same USB serial when both know one, else
    // the same address) or adds it, dropping the least recently seen one when all slots are
    // taken; writes only what changed.
    QCoro::Task<void> remember(RememberedDevice seen);
    QCoro::Task<void> forget(QString address);

private:
    struct Entry {
        int slot = 0;
        RememberedDevice device;
    };

    bool isKnown(const RememberedDevice& device) const;
    qsizetype matchOf(const RememberedDevice& seen) const;
    // Every device at the address but the one in keptSlot.
    QCoro::Task<void> dropOthersAt(QString address, std::optional<int> keptSlot);
    std::optional<int> slotFor();
    QCoro::Task<void> write(Entry entry);
    QCoro::Task<void> erase(int slot);

    PreferencesStore& m_store;
    QList<Entry> m_entries;
    // Slots that hold a value this app cannot read; they are left as they are while any other
    // slot is free.
    QSet<int> m_unreadable;
};

// The preferences key of a slot, from 1 to capacity.
QString rememberedDeviceKey(int slot);
// The stored form of a device, and the device of a stored form; none when it is not one.
QString rememberedDeviceText(const RememberedDevice& device);
std::optional<RememberedDevice> parseRememberedDevice(const QString& text);

} // namespace cordaway

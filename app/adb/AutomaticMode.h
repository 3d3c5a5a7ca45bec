#pragma once

#include "AdbBridge.h"
#include "AutomaticModeLock.h"
#include "UsbDevice.h"
#include "WirelessDevice.h"

#include <QCoroTask>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <memory>

namespace cordaway {

class WorkQueue;

// Switches, without a click, every USB device that becomes ready (newly attached, or
// unauthorized or offline before), under the rules of a batch: its switch goes through the
// switch queue the batches use, so their limit holds for both together. The window's automatic
// mode and `cordaway-cli watch` are this one object, fed with each listing by their own poll.
// Only one runs per user: while another holds the lock, this one waits and tries again at every
// listing.
class AutomaticMode {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    // adbd restarting in TCP mode drops the device off USB for a moment: a device back within this
    // time of its switch is not switched again.
    static constexpr std::chrono::seconds restartWindow{30};

    enum class State {
        off,
        on,
        // Asked to run while another runner holds the lock.
        elsewhere,
    };

    struct Hooks {
        // Whether the owner already has an outcome for the device (the window's cards); such a
        // device is left to the user, unless this mode switched it before.
        std::function<bool(const QString& key)> hasResult = [](const QString&) { return false; };
        // The device is taken and waits its turn in the switch queue.
        std::function<void(const UsbDevice&)> queued = [](const UsbDevice&) {};
        // Turned off before the device's turn came: it was not switched.
        std::function<void(const UsbDevice&)> dropped = [](const UsbDevice&) {};
        // Switches the device when its turn comes. The owner records and connects as it needs.
        std::function<QCoro::Task<EnableOutcome>(UsbDevice)> enable;
        // A switch has been counted.
        std::function<void()> counted = [] {};
    };

    // No lock folder: the user's runtime folder.
    AutomaticMode(WorkQueue& switches, Hooks hooks, const QString& lockFolder = {},
                  Clock clock = &std::chrono::steady_clock::now);
    ~AutomaticMode();
    AutomaticMode(const AutomaticMode&) = delete;
    AutomaticMode& operator=(const AutomaticMode&) = delete;

    // Turning it on takes the lock when it is free and, with it, the ready devices the owner has
    // no outcome for; turning it off drops the devices still waiting and releases the lock.
    void setWanted(bool wanted);
    State state() const;
    // Every listing of the USB devices; while the mode waits for the lock, also a try to take it.
    void applyUsb(const QList<UsbDevice>& devices);
    // Every listing of the standard server's network devices.
    void applyWireless(const QList<WirelessDevice>& devices);

    // Since it was last turned on.
    int switchedCount() const { return int(m_switchedSinceOn.size()); }
    // The keys of the devices it switched since it was last turned on.
    QStringList switchedKeys() const { return m_switchedSinceOn; }
    bool isInFlight(const QString& key) const { return m_inFlight.contains(key); }

private:
    struct Switched {
        std::chrono::steady_clock::time_point at;
        std::optional<QString> address;
    };
    // Shared with the queued work, which may run after this object is gone.
    struct Liveness {
        AutomaticMode* mode;
    };

    void turnOn();
    // The ready devices that were not ready (or not listed) before.
    void takeReady(const QHash<QString, UsbState>& before);
    // Turned on by its user: every ready device the owner has no outcome for, as the rules allow.
    void takeReadyWithoutResult();
    bool shouldSwitch(const UsbDevice& device) const;
    bool listedOverWifi(const QString& address) const;
    void queue(const UsbDevice& device);
    static QCoro::Task<void> run(std::shared_ptr<Liveness> liveness, quint64 generation,
                                 UsbDevice device);
    void finish(const UsbDevice& device, const EnableOutcome& outcome, quint64 generation);

    WorkQueue& m_switches;
    Hooks m_hooks;
    AutomaticModeLock m_lock;
    Clock m_clock;
    bool m_wanted = false;
    // Tells the work of one turning-on from that of a later one.
    quint64 m_generation = 0;
    QList<UsbDevice> m_usb;
    QList<WirelessDevice> m_wireless;
    // Taken and not yet ended, and of those the ones whose turn has not come.
    QSet<QString> m_inFlight;
    QHash<QString, UsbDevice> m_waiting;
    // By serial: a phone plugged back into another port is still the phone that was switched.
    QHash<QString, Switched> m_switched;
    QStringList m_switchedSinceOn;
    std::shared_ptr<Liveness> m_liveness;
};

} // namespace cordaway

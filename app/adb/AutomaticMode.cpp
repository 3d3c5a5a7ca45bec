#include "AutomaticMode.h"

#include "async/WorkQueue.h"

#include <algorithm>
#include <exception>

namespace cordaway {

AutomaticMode::AutomaticMode(WorkQueue& switches, Hooks hooks, const QString& lockFolder,
                             Clock clock)
    : m_switches(switches)
    , m_hooks(std::move(hooks))
    , m_lock(lockFolder)
    , m_clock(std::move(clock))
    , m_liveness(std::make_shared<Liveness>(Liveness{this})) {}

AutomaticMode::~AutomaticMode() {
    m_liveness->mode = nullptr;
}

void AutomaticMode::setWanted(bool wanted) {
    if (wanted == m_wanted) {
        return;
    }
    m_wanted = wanted;
    if (wanted) {
        if (m_lock.tryTake()) {
            turnOn();
            takeReadyWithoutResult();
        }
        return;
    }
    // The work already in the queue sees the new generation when its turn comes and ends there.
    ++m_generation;
    for (const UsbDevice& device : std::exchange(m_waiting, {})) {
        m_inFlight.remove(device.key());
        m_hooks.dropped(device);
    }
    m_lock.release();
}

AutomaticMode::State AutomaticMode::state() const {
    if (!m_wanted) {
        return State::off;
    }
    return m_lock.isHeld() ? State::on : State::elsewhere;
}

void AutomaticMode::turnOn() {
    ++m_generation;
    m_switchedSinceOn.clear();
}

void AutomaticMode::applyUsb(const QList<UsbDevice>& devices) {
    QHash<QString, UsbState> before;
    for (const UsbDevice& device : std::as_const(m_usb)) {
        before.insert(device.key(), device.state);
    }
    m_usb = devices;
    if (!m_wanted) {
        return;
    }
    // Taking over from another runner leaves it the devices that were ready already: they were
    // its to switch. What changes from the last listing on is this one's.
    if (!m_lock.isHeld()) {
        if (!m_lock.tryTake()) {
            return;
        }
        turnOn();
    }
    takeReady(before);
}

void AutomaticMode::applyWireless(const QList<WirelessDevice>& devices) {
    m_wireless = devices;
}

void AutomaticMode::takeReady(const QHash<QString, UsbState>& before) {
    for (const UsbDevice& device : std::as_const(m_usb)) {
        const bool wasReady =
            before.contains(device.key()) && before.value(device.key()) == UsbState::ready;
        if (device.state == UsbState::ready && !wasReady && shouldSwitch(device)) {
            queue(device);
        }
    }
}

void AutomaticMode::takeReadyWithoutResult() {
    for (const UsbDevice& device : std::as_const(m_usb)) {
        if (device.state == UsbState::ready && !m_hooks.hasResult(device.key()) &&
            shouldSwitch(device)) {
            queue(device);
        }
    }
}

bool AutomaticMode::shouldSwitch(const UsbDevice& device) const {
    if (m_inFlight.contains(device.key())) {
        return false;
    }
    const auto switched = m_switched.constFind(device.serial);
    if (switched == m_switched.constEnd()) {
        return !m_hooks.hasResult(device.key());
    }
    if (m_clock() - switched->at < restartWindow) {
        return false;
    }
    // Back later: a phone that restarted has left TCP/IP mode, one still on Wi-Fi has not.
    return !(switched->address && listedOverWifi(*switched->address));
}

bool AutomaticMode::listedOverWifi(const QString& address) const {
    return std::any_of(m_wireless.begin(), m_wireless.end(), [&address](const WirelessDevice& d) {
        return d.address == address && d.state == UsbState::ready;
    });
}

void AutomaticMode::queue(const UsbDevice& device) {
    m_inFlight.insert(device.key());
    m_waiting.insert(device.key(), device);
    m_hooks.queued(device);
    const std::shared_ptr<Liveness> liveness = m_liveness;
    const quint64 generation = m_generation;
    m_switches.add([liveness, generation, device] { return run(liveness, generation, device); });
}

// Static: the mode may be gone, or turned off, by the time the device's turn comes.
QCoro::Task<void> AutomaticMode::run(std::shared_ptr<Liveness> liveness, quint64 generation,
                                     UsbDevice device) {
    AutomaticMode* mode = liveness->mode;
    if (!mode || mode->m_generation != generation) {
        co_return;
    }
    mode->m_waiting.remove(device.key());
    std::optional<EnableOutcome> outcome;
    std::exception_ptr fault;
    try {
        outcome = co_await mode->m_hooks.enable(device);
    } catch (...) {
        fault = std::current_exception();
    }
    mode = liveness->mode;
    if (mode && outcome) {
        mode->finish(device, *outcome, generation);
    } else if (mode) {
        mode->m_inFlight.remove(device.key());
    }
    if (fault) {
        std::rethrow_exception(fault);
    }
}

void AutomaticMode::finish(const UsbDevice& device, const EnableOutcome& outcome,
                           quint64 generation) {
    m_inFlight.remove(device.key());
    if (outcome.issue) {
        return;
    }
    m_switched.insert(device.serial, Switched{m_clock(), outcome.address});
    if (generation == m_generation) {
        m_switchedSinceOn.append(device.key());
        m_hooks.counted();
    }
}

} // namespace cordaway

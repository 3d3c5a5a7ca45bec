// The automatic mode on the page: it feeds on the page's own listings, shows its devices on their
// cards as a batch does, and shares the batches' switch queue, but never their busy state,
// progress or summary.
#include "DevicePageState.h"

#include "async/FireAndForget.h"

namespace cordaway {

namespace {

const QString automaticKey = QStringLiteral("automaticMode");
const QString onValue = QStringLiteral("on");
const QString offValue = QStringLiteral("off");

} // namespace

AutomaticMode::Hooks DevicePageState::automaticHooks() {
    AutomaticMode::Hooks hooks;
    hooks.hasResult = [this](const QString& key) { return m_results.contains(key); };
    // The listing or the switch that caused these publishes the page once it is done.
    hooks.queued = [this](const UsbDevice& device) {
        m_selected.remove(device.key());
        record(device, Phase::queued);
    };
    hooks.dropped = [this](const UsbDevice& device) { m_results.remove(device.key()); };
    hooks.enable = [this](UsbDevice device) { return switchDevice(std::move(device)); };
    hooks.counted = [this] { publish(); };
    return hooks;
}

void DevicePageState::setAutomatic(bool on) {
    m_automaticChosen = true;
    if (m_closing) {
        return;
    }
    m_automatic.setWanted(on);
    publish();
    fireAndForget(saveAutomatic(on), "Saving the automatic mode's setting");
}

QCoro::Task<void> DevicePageState::saveAutomatic(bool on) {
    const QString value = on ? onValue : offValue;
    co_await m_preferences.writeText(automaticKey, value);
}

// Anything but the two values the page writes, and a store that cannot be read, leave it off.
QCoro::Task<void> DevicePageState::restoreAutomatic(PreferencesStore& preferences) {
    const QPointer<DevicePageState> self(this);
    std::optional<QString> saved;
    try {
        saved = co_await preferences.readText(automaticKey);
    } catch (const std::exception&) {
        co_return;
    }
    if (isCurrent(self) && !m_automaticChosen && saved == onValue) {
        m_automatic.setWanted(true);
        publish();
    }
}

int DevicePageState::automaticConnectedCount() const {
    int count = 0;
    for (const QString& key : m_automatic.switchedKeys()) {
        const DeviceResult* result = m_results.find(key);
        if (result && result->wireless && result->wireless->state == WirelessState::connected) {
            ++count;
        }
    }
    return count;
}

} // namespace cordaway
